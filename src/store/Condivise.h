#pragma once
// Program-wide variables of the record store: the workspace, the open archive and the
// module file, the current archive and folders, and the flags every data procedure
// reads and sets.

#include "platform/jet/Jet.h"
#include "platform/vb/Variante.h"
#include "settings/Impostazioni.h"

#include <QString>

namespace stirpo {

inline jet::Workspace WsArchivio;                 // the one workspace of the run
inline jet::DatabasePtr DbArchivio;               // the open archive (may be closed elsewhere)
inline jet::DatabasePtr DbModulo;                 // the module file
inline QString ArchivioCorrente;                  // full path of the current archive; "" when none
inline QString CartellaDati;                      // common data folder (holds Stirpo.mod)
inline QString CartellaArchivio;                  // archive folder in use
inline quint8 EsitoAnnullato = 0;                 // 0 done, 1 failed or cancelled
inline quint8 ArchivioModificato = 0;             // 1 when opened or changed since the last refresh
extern Opzione<quint8> LunghezzaMassimaTesto;    // text length of new archives (a setting, ImpostazioniArchivio.cpp)
inline int LunghezzaTesto = 80;                   // size of Dati.TagTesto in the open archive
inline qint32 NumeroIndividui = 0;                // working copies of the counters
inline qint32 NumeroFamiglie = 0;
inline quint8 Interruzione = 0;                   // abort flag, set by every "Interrompi"
extern Opzione<QString> CodiceLingua;            // interface language column ("1" Italian, "2" English); a setting

// The long job running now (see LavoroLungo): while it runs, the commands that would
// touch the archive, and every other long job, test it and step back.
struct StatoLavoroLungo {
    bool inCorso = false;
    int titolo = 0;                               // text number of the job's caption
};
inline StatoLavoroLungo LavoroInCorso;

// Program version: major, minor, revision.
inline constexpr int VersioneMaggiore = STIRPO_VERSION_MAJOR;
inline constexpr int VersioneMinore = STIRPO_VERSION_MINOR;
inline constexpr int VersioneRevisione = STIRPO_VERSION_REVISION;
QString VersioneProgramma();                      // "7.0.1205"

// The module file of the common data folder.
QString PercorsoModulo();

// The archive password and the older short one, settings of section "Generale".
QString PasswordArchivio();
QString PasswordVecchia();

// Closes every database and puts the variables back to their start values (tests).
void AzzeraCondiviseArchivio();

}  // namespace stirpo
