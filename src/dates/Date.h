#pragma once
// The stored date of a DATE row: TagTesto "!!" + qualifier + "/" + calendar escape +
// "$$" + phrase, TagData1 the first day and TagData2 the second day of a range (day
// serials). Its display text and its writer.

#include "platform/vb/Variante.h"
#include "store/Transazioni.h"

#include <QString>

namespace stirpo {

// The display text of a stored date (TagTesto, TagData1, TagData2) in the display
// calendar; leaves the date in DataData1, DataData2, DataQualificatore, DataCalendario
// and TestoComposto, never changes DataTesto. "Errore di conversione" (reported) when
// the date cannot be composed. Scritta is the row's written form (TagNota of a DATE row):
// while it still says the stored date, a date written with less than a whole day shows
// only what was written ("1724", "circa mar 1460"), never a day or weekday of its own.
QString ComponiDate(const Variante& Testo, const Variante& Data1, const Variante& Data2,
                    const Variante& Scritta = Variante());

// Reads the qualifier of a date's stored text into DataQualificatore: none without text,
// "INT" for a phrase, and from the escape "!!QUAL/CAL$$" the qualifier, with the calendar
// escape in DataCalendario ("INT" again when it names one: such a date shows its phrase).
// False, with nothing set, when the escape is malformed.
bool LeggiQualificatore(const QString& testo);

// The display text of a date from its written form Scritta in calendar 0-5: "" when it
// has none, when it no longer says the stored date (Testo, Data1, Data2), or when every
// date of it has its whole day (the stored form shows those as they always have).
QString TestoDataScritta(const Variante& Testo, const Variante& Data1, const Variante& Data2, const Variante& Scritta,
                         int Calendario, bool Breve);

// Composes into TestoComposto the date held in DataQualificatore, DataData1, DataData2,
// the phrase of DataTesto and the written form DataScritta, in calendar 0-5; Breve asks
// for the short format. Errors rise to the caller.
void DataInLettere(int Calendario, bool Breve);

// Writes one DATE row of record Id when Cambiato is not 0: over the row of key Chiave
// (deleted with its subtree when Testo is empty or Null), or as a new row under Padre
// (a parent key, or the record for a top-level row; set to the record ID then), whose
// key it returns. TagData2 is Null unless Data2 holds a day; TagNota is the
// written form Scritta, Null without one (a date saved without its written form loses
// the old one). Errors rise to the caller; a key that cannot be given, or a row that may
// not be deleted, is Rifiutato and writes nothing.
// contesto: the context tag for the key calculator, "" for the record's own kind.
EsitoScrittura SalvaData(const QString& Id, Variante& Padre, qint32 Cambiato, const Variante& Testo, const Variante& Data1,
               const Variante& Data2, qint32 Chiave, const Variante& Scritta = Variante(),
               const QString& contesto = QString());

}  // namespace stirpo
