#pragma once
// GEDCOM date values (ABT 1850, BET 12 JAN 1850 AND MAR 1851, @#DHEBREW@ 3 TSH 5600,
// INT 1850 (about then)) read into the variables of the date being edited, and the
// month codes of the GEDCOM calendars.

#include "platform/vb/Variante.h"

#include <QString>

namespace stirpo {

// One DATE value as read: the rest text (for a value held as text, the text to store),
// the qualifier, the calendar escape found, the number of dates (0 held as text, 1 or 2)
// and the days (day serials; false when no day could be taken).
struct DataGedcom {
    Variante Testo;
    QString Qualificatore;
    QString Calendario;
    quint8 NumeroValori = 0;
    Variante Data1, Data2;
};

// Reads one DATE value. Qualifier words count only as whole words; a phrase in brackets
// is kept word for word, and a date before it that no day can hold stays in front of it
// ("1850 (circa)"); a value held as text keeps its own words. Never fails: what cannot
// be read is held as text.
DataGedcom LeggiDataGedcom(const QString& Valore);

// LeggiDataGedcom into the variables of the date being edited: DataTesto,
// DataQualificatore, DataCalendario, DataNumeroValori, DataData1 and DataData2.
void GedLeggiData(const QString& Valore);

// First and last day of a bare year in the calendar of an escape ("" or Gregorian,
// Julian, Hebrew, French republican); day serial 0 for another escape. A year that does
// not give a day of years 100 to 9999 raises an error.
double GedPrimoGiorno(const QString& Calendario, const QString& Anno);
double GedUltimoGiorno(const QString& Calendario, const QString& Anno);

// The value as text without its leading dots.
QString TogliPuntiIniziali(const Variante& Valore);

// The month number of a month code of the Julian, Hebrew or French republican escape;
// 0 for an unknown code or calendar.
int NumeroMeseGedcom(const QString& Calendario, const QString& Mese);
// The month code of month number Mese in the calendar of an escape ("" or Gregorian and
// Julian: JAN to DEC; Hebrew: TSH to ELL; French republican: VEND to COMP); "" for
// another month or calendar.
QString CodiceMeseGedcom(const QString& Calendario, int Mese);

// For the GEDCOM writer: the first local month name MeseLocale in DataTesto becomes the
// code "JAN" to "DEC" of month Mese.
void MeseGedcom(const QString& MeseLocale, int Mese);

}  // namespace stirpo
