#pragma once
// The run time's arithmetic, conversion and date functions the program's procedures
// rely on, in one place: rounding (CLng and CInt round halves to even, Int floors, Fix
// truncates), Val, day serials built from parts with roll-over, the tabular Hijri
// calendar, the system's date parser and short date order, and date Format.
//
// Day serials are those of the database layer: 0 = 30 December 1899, 2 = 1 January 1900.
// Errors are raised as jet::JetError carrying the run time's error numbers below.

#include "platform/vb/Variante.h"

#include <QLocale>
#include <QString>

namespace stirpo::vb {

namespace Err {
inline constexpr int InvalidCall = 5;        // invalid procedure call or argument
inline constexpr int Overflow = 6;
inline constexpr int TypeMismatch = 13;
inline constexpr int InvalidUseOfNull = 94;
}  // namespace Err

[[noreturn]] void Solleva(int numero);      // raises the run-time error of that number

// Rounding to whole numbers: halves go to the even neighbour (0.5 -> 0, 1.5 -> 2).
qint32 CLng(double v);                      // Overflow outside the 32-bit range
qint16 CInt(double v);                      // Overflow outside the 16-bit range
double Int(double v);                       // the largest whole number not above v
double Fix(double v);                       // v without its fraction (towards zero)

// The number at the start of a text: blanks, tabs and line feeds are skipped anywhere,
// "&H" and "&O" read hexadecimal and octal; 0 when no number begins the text.
double Val(const QString& testo);

// Trim, LTrim and RTrim of the run time: only blanks are removed, not tabs.
QString Trim(const QString& s);

// The calendars the run time knows.
enum class Calendario { Gregoriano, Hijri };

// Supported day serials: 1 January 100 to 31 December 9999.
inline constexpr double SerialeMinimo = -657434;
inline constexpr double SerialeMassimo = 2958465;
bool SerialeValido(double seriale);

// The day serial of year, month and day; months and days beyond their ends roll over
// (month 13 is January of the next year, month 0 December of the year before, day 0 the
// last day of the month before). Overflow when the day falls outside years 100 to 9999.
double DateSerial(int anno, int mese, int giorno, Calendario c = Calendario::Gregoriano);

struct Parti {
    int anno = 0, mese = 0, giorno = 0;
};
// Year, month and day of a serial in a calendar; InvalidCall outside the supported range.
Parti PartiData(double seriale, Calendario c = Calendario::Gregoriano);
int Year(double seriale);
int Month(double seriale);
int Day(double seriale);
// Day of the week: 1 for the first day (primoGiorno 1 = Sunday, 2 = Monday) to 7.
int Weekday(double seriale, int primoGiorno = 1);

// Tabular Hijri calendar (leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29 of each
// thirty) anchored so that 31 December 1899 is 28 Sha'ban 1317.
bool AnnoHijriBisestile(int anno);
int GiorniMeseHijri(int anno, int mese);

// The locale of the system's date texts (names, short date order). QLocale::system()
// unless set (tests set it to make the system's language explicit).
const QLocale& LocaleSistema();
void ImpostaLocaleSistema(const QLocale& locale);

// Field order of the system's short date.
enum class OrdineData { GMA, MGA, AMG };    // day-month-year, month-day-year, year-month-day
OrdineData OrdineBreve();

// The system's date parser: day, month and year as numbers in the short date order, or
// with a month name (the system's long or short name, or the English one) in any place;
// separators blank, "/", "-", ".", ",". Two-digit years fall in 1930-2029. A month name
// with a year alone, or a month number with a four-digit year, gives the first of the
// month. False for anything else, for a day that does not exist and outside years 100
// to 9999.
bool LeggiData(const QString& testo, double* seriale, Calendario c = Calendario::Gregoriano);
bool IsDate(const QString& testo);

// A value as a day serial: numbers are serials, texts are read by the system's parser,
// Empty is 0; Null raises InvalidUseOfNull, an unreadable text TypeMismatch.
double CDate(const Variante& v);

// A day formatted in the system's language: d dd ddd dddd, m mm mmm mmmm, yy yyyy;
// any other character is copied. InvalidCall outside the supported range.
QString Format(double seriale, const QString& formato);
// The same with the names of another locale.
QString Format(double seriale, const QString& formato, const QLocale& locale);

}  // namespace stirpo::vb
