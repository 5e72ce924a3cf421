#pragma once
// What the chronology and the individual sheets share: the family caption from its
// spouses' names, and the date lines.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace stirpo {

// The first two names joined by e; one name alone; "" for none.
QString UnisciConiugi(const QStringList& nomi, const QString& e);

// The words of a stored date (TagTesto, TagData1, TagData2, and its written form TagNota)
// in a calendar: a text not in the stored "!!" form is shown as its phrase; a date written
// with less than a whole day shows what was written. A malformed stored text throws.
QString TestoDataQualificata(const QVariant& testo, const QVariant& data1, const QVariant& data2, int calendario,
                             const QVariant& scritta = QVariant());

// The chronology's date line of a date in a calendar. With confronta, a day that is not
// GiornoOggi/MeseOggi of that calendar (not for the Gregorian, which the query selects)
// sets saltata and gives "". A day the calendar cannot hold gives text 745.
QString RigaDataCronologia(int calendario, const QVariant& testo, const QVariant& data1, const QVariant& data2,
                           bool confronta, bool* saltata, const QVariant& scritta = QVariant());

// The date text converti gives, or "Errore di conversione" when it throws; only the first
// failure while segnalato is false is reported (procedure, step), and it sets segnalato.
QString DataOErrore(const std::function<QString()>& converti, bool& segnalato, const QString& procedura, int passo);

}  // namespace stirpo
