#pragma once
// The settings the dates read: the language of month and weekday names and the display
// calendar the Calendario menu chose last.

#include "dates/Condivise.h"
#include "settings/Impostazioni.h"

#include <QString>

namespace stirpo {

// CodiceLocale from its setting; without one, from the interface language. Shows the
// date language in status panel 8.
void LeggiLocaleImpostato(const QString& valore);

inline const RegistraImpostazioni ImpostazioniDate{
    FaseLettura::Calendario,
    {impostazione::Speciale(SezioneGenerale, "linca", &CodiceLocale, LeggiLocaleImpostato),
     // 0 Gregorian to 5 Roman.
     impostazione::Numero(SezioneGenerale, "cal", &CalendarioCorrente, "0", 0, 5)}};

}  // namespace stirpo
