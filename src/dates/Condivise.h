#pragma once
// Program-wide variables of the dates: the date being composed or edited, shared by the
// date display, the date dialog, the editors' date procedures and the GEDCOM reader and
// writer; the display calendar and the locale of the day and month names.

#include "platform/vb/Variante.h"
#include "settings/Impostazioni.h"

#include <QString>
#include <array>

namespace stirpo {

inline Variante DataTesto;                 // TagTesto of the date (or the rest text of a GEDCOM value)
inline Variante DataData1;                 // first day (a day serial), Null, Empty or false
inline Variante DataData2;                 // second day of a range, else Null or Empty
inline QString DataQualificatore;          // "", ABT, CAL, EST, BEF, AFT, FROM, TO, FROMTO, BETAND, INT
inline QString DataCalendario;             // calendar escape: the text between "/" and "$$"
inline Variante DataScritta;               // its written form (TagNota of the DATE row), Empty when none
inline quint8 DataNumeroValori = 0;        // GEDCOM value: 0 held as text, 1 or 2 dates
inline QString TestoComposto;              // the composed display text
// The two settings of the dates (ImpostazioniDate.cpp).
extern Opzione<quint8> CalendarioCorrente; // display calendar 0-5 (Gregorian at start)
extern Opzione<QString> CodiceLocale;      // Windows locale identifier of the names ("0410"); "" = system's
// Locale names for any identifier come from the built-in locale data, so the source of
// names that follows CodiceLocale is always there; false falls back to the system's names.
inline bool ExcelDisponibile = true;

// Results of the date dialog's OK command.
inline quint8 DataValida = 0;              // 1 when the date entered was accepted
inline quint8 ChiusuraDaComando = 0;       // 1 when the dialog wrote or handed back its date

// Qualifier words of the display text (texts 256-266), read once per run.
inline std::array<QString, 11> ParoleQualificatori;
inline bool ParoleQualificatoriCaricate = false;

// Puts the variables above back to their start values (tests).
void AzzeraCondiviseDate();

}  // namespace stirpo
