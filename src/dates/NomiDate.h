#pragma once
// Day and month names of the six calendars, Roman numerals and day phrases, Gregorian
// dates in the language of the date locale CodiceLocale, and the helpers of date input:
// the system's field order and the GEDCOM month codes turned into local names.

#include "platform/vb/Vb.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace stirpo {

// The day in calendar 0-5 as shown in lists and editors; "" for another calendar,
// "Errore di conversione" (reported) when the day cannot be converted. The format
// ("dddd d mmm yyyy", "Long Date" or the short "d mmm yyyy") does not change the text.
QString FormatCal(int Calendario, double Giorno, const QString& Formato);

// The Gregorian day with the names of the date locale; Parte "mese" gives the month
// name alone.
QString FormatoGregoriano(double Giorno, const QString& Parte);

// Calendars 0-4: the name of weekday Giorno (DataCalendarioRec::GiornoSettimana).
// Calendar 5: the Roman phrase of day Giorno of month Mese of Julian year Anno; the
// flags tell whether the month takes the ablative and whether the phrase counts towards
// the Kalends of the next month.
QString NomeGiorno(int Calendario, int Giorno, int Mese, int Anno, bool* Ablativo = nullptr,
                   bool* Successivo = nullptr);

// The name of month Mese; for calendar 5 Successivo moves to the next month and Caso
// chooses the ablative (true) or the accusative (false).
QString NomeMese(int Calendario, int Mese, bool Caso, bool Successivo);

// N in Roman numerals (4000 and above with U+2181 for five thousand); the decimal text
// below 0 and above 8999; "" for 0.
QString PosToRom(int N);

// True when day, month and year, put in the field order of the system's short date,
// form a valid date of the calendar (Gregorian or Hijri).
bool OrdineDataSistema(const QString& Giorno, const QString& Mese, const QString& Anno,
                       vb::Calendario Calendario = vb::Calendario::Gregoriano);

// Turns the GEDCOM month codes "JAN" to "DEC" of DataTesto into the system's short month
// names, in place (at most two of them: a value holds at most two dates).
void MeseLocale();

// The language of the date-locale list entry of CodiceLocale, "" when none.
QString SegnaLocaleCorrente();
// The name status-bar panel 8 gives the date language: "Italiano" and "English UK" for
// the two interface languages' own locales, however they were chosen (at start-up, by
// "Default", from the list, by a change of the interface language), else the list's name.
QString NomeLinguaDate();

// The date-locale list, "0436,Afrikaans" to "046A,Yoruba", in menu order.
QStringList ElencoLocali();

// The locale whose names stand for a Windows locale identifier ("0410"); the program
// language's locale for an identifier without one.
QLocale LocaleDaCodice(const QString& codice);
// The locale of the program's language (the language table names it), whose day and
// month names stand in for an identifier without a locale of its own.
QLocale LocaleLingua();

}  // namespace stirpo
