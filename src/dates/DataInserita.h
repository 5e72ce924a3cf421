#pragma once
// A date as the user enters it in the date dialog: qualifier options, the input
// calendars of the calendar list, day, month and year typed in one calendar and checked
// strictly, the completion of a range to a whole year, the moon picture of a day, and
// the stored date composed from what was entered. Pure functions: the dialog shows the
// messages and keeps the shared variables.

#include "dates/Calendari.h"
#include "platform/vb/Variante.h"

#include <QString>

namespace stirpo {

inline constexpr int kOpzioniQualificatore = 11;  // options 0 (exact) to 10 (interpreted)
inline constexpr int kVoceSconosciuto = 6;         // the unknown calendar in the calendar list

// The qualifier code of option 0-10 ("" exact, "ABT", ..., "INT").
QString CodiceQualificatore(int opzione);
// The option of a qualifier code (letter case ignored); 0 for a code of no option.
int OpzioneQualificatore(const QString& codice);
// "FROMTO" and "BETAND", the qualifiers that use a second date.
bool QualificatoreIntervallo(const QString& codice);

// The calendar escape of calendar-list entry 0-6 ("" Gregorian, "@#DJULIAN@", ...,
// "@#DUNKNOWN@").
QString EscapeCalendario(int voce);
// Month names a calendar list entry offers: 13 for Hebrew and French republican, else 12.
int MesiCalendario(int voce);

// Day, month and year as the boxes of one date hold them: the texts of the day and year
// boxes and the month number (list position + 1, 0 when no month is chosen).
struct ParteData {
    QString giorno;
    int mese = 0;
    QString anno;
    // Day and year hold numbers and a month is chosen.
    bool completa() const;
    // Day, month and year all empty.
    bool vuota() const;
};

// The day named by parts entered in calendar 0-5: its serial and Gregorian parts.
// Valida is false unless day and year are whole numbers and the parts name an existing
// day of that calendar between the years 100 and 9999 of the Gregorian calendar (no
// rolling over: 31 February is refused, not 3 March). No message is shown.
DataCalendarioRec DataInserita(int calendario, const ParteData& parti);

// The same day shown in another calendar (0-5); false when the parts do not name a day of
// calendar da or the day cannot be shown in calendar a.
bool ConvertiParteData(int da, int a, const ParteData& parti, ParteData* risultato);

// The completion of a range to a whole year: with the year of date 1 a number, an empty
// year 2 takes it; when both years are the same and neither date has a month, date 1
// becomes the first day of the first month and date 2 the last month with its day of
// the calendar of list entry voce (Gregorian and Julian 31, Hijri 28, Hebrew 29 of Elul,
// French 5 of the complementary days; the Roman and the unknown calendar get the months
// only). False when nothing changed.
bool CompletaAnno(int voce, ParteData& data1, ParteData& data2);

// The day serial a date variable holds; false for Empty, Null, "", false and a text that
// names no day.
bool GiornoDellaData(const Variante& data, double* seriale);

// The moon picture (0-23) of a day: from its day of the Hijri month, cell k standing
// for about (k + 1) x 29.5 / 24 days into the lunar month. -1 for a value that is no day.
int CellaLuna(const Variante& giorno);
// Whether the moon shows for a loaded date: a single date (exact, about, estimated,
// calculated or interpreted) in a calendar other than Hijri and unknown.
bool LunaPerData(const QString& qualificatore, const QString& calendario);

// What the user entered in the dialog.
struct DataDigitata {
    QString qualificatore;
    int voce = 0;                     // calendar list entry 0-6
    ParteData data[2];
    QString frase;                    // the phrase box
};

// The date composed from what was entered, against the date loaded.
struct DataComposta {
    bool valida = false;
    int rifiutata = 0;                // the date refused (1 or 2), 0 when accepted
    bool modificata = false;          // qualifier, a day, the phrase or the written form differs from what was loaded
    bool troncata = false;            // the phrase was cut to the text length
    Variante testo, data1, data2;     // DataTesto, DataData1, DataData2 afterwards
    Variante scritta;                 // DataScritta afterwards: the written form, Empty for none
};

// Checks and composes the date entered.
//
// In the calendars GEDCOM writes (Gregorian, Julian, Hebrew, French republican) every
// qualifier but the interpreted one takes a date as the genealogist has it: a whole day,
// a year alone, or (Gregorian) a month and year. The written form is the GEDCOM text of
// what was entered, only the parts given, with the calendar's escape ("ABT 1900",
// "MAR 1460", "@#DJULIAN@ 8 APR 1926", "BET 1850 AND 1860"); the stored form is what that
// text reads to, as the import stores it: a year is the range of its days, a month and
// year its first day, BEF and FROM a year from its first day, AFT and TO to its last.
// Days a day serial cannot hold (years before 100), a day without its month and a day
// that does not exist (31 February) are refused.
//
// Otherwise (the interpreted qualifier, the Hijri, Roman and unknown calendars): "!!"
// qualifier "/$$" (and the phrase of an interpreted date, the whole cut to lunghezza
// characters), date 1 and, for a range, date 2 as Gregorian serials, every date a whole
// day; no written form.
//
// Refused dates keep what was already accepted (a new first date stays when the second
// is refused).
DataComposta ComponiDataDigitata(const DataDigitata& ingresso, const QString& qualificatoreCaricato,
                                 const Variante& testo, const Variante& data1, const Variante& data2,
                                 int lunghezza, const Variante& scritta = Variante());

// The calendar list entries whose dates have a written form: Gregorian, Julian, Hebrew,
// French republican.
bool CalendarioConFormaScritta(int voce);

}  // namespace stirpo
