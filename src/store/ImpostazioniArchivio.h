#pragma once
// The settings the record store reads: the interface language, the start archive, the
// order of spouses in lists, the text length of new archives and the archive passwords.

#include "settings/Impostazioni.h"
#include "store/Condivise.h"

#include <QString>

namespace stirpo {

inline QString ArchivioPredefinito;               // start archive; "" when none usable now
inline QString OrdineListe;                       // spouse order by sex code: "ASC" or "DESC"

// The procedures of the settings judged by their own rule.
void LeggiLinguaImpostata(const QString& valore);       // CodiceLingua
void LeggiArchivioPredefinito(const QString& valore);   // ArchivioPredefinito
void LeggiOrdineListe(const QString& valore);           // OrdineListe

inline const RegistraImpostazioni ImpostazioniLingua{
    FaseLettura::Lingua, {impostazione::Speciale(SezioneGenerale, "lin", &CodiceLingua, LeggiLinguaImpostata)}};

inline const RegistraImpostazioni ImpostazioniArchivio{
    FaseLettura::Archivio,
    {impostazione::Speciale(SezioneGenerale, "arc", &ArchivioPredefinito, LeggiArchivioPredefinito),
     impostazione::Speciale(SezioneGenerale, "pum", &OrdineListe, LeggiOrdineListe)}};

inline const RegistraImpostazioni ImpostazioniTesti{
    FaseLettura::Testi,
    {impostazione::Numero(SezioneGenerale, "mlct", &LunghezzaMassimaTesto, "80", 30, impostazione::kByte)}};

// Read by PasswordArchivio and PasswordVecchia when an archive opens.
inline const RegistraImpostazioni ImpostazioniPassword{
    FaseLettura::Password,
    {impostazione::NonLetta(SezioneGenerale, QStringLiteral("pwa")),
     impostazione::NonLetta(SezioneGenerale, QStringLiteral("pwv"))}};

}  // namespace stirpo
