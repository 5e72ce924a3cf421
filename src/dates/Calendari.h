#pragma once
// Conversions between the stored day serials and the six calendars the dates are shown
// and entered in: 0 Gregorian, 1 Julian, 2 Hijri, 3 Hebrew, 4 French republican,
// 5 Roman (Julian with years ab urbe condita). Pure functions of their arguments, except
// that an invalid Hijri date entered is reported with message 70.

#include <QtGlobal>

namespace stirpo {

// A date of any calendar as the conversions hand it over.
struct DataCalendarioRec {
    qint16 Anno = 0;               // year of the calendar (Roman: ab urbe condita)
    quint8 Mese = 0;               // 1-12, or 1-13 (Hebrew fixed numbering; French 13 = complementary days)
    quint8 Giorno = 0;
    // Julian and Hijri: Monday = 1 to Sunday = 7; Hebrew: 0 = Sunday to 6 = Saturday;
    // French: day of the decade (0 = tenth); 0 for Gregorian and Roman.
    quint8 GiornoSettimana = 0;
    // The day serial; for Julian and Roman the serial of the Julian year, month and day
    // read as Gregorian (29 February of a Gregorian common year becomes 1 March).
    double Seriale = 0;
    bool Valida = false;
};

// The day in calendar 0-5; Valida false for another calendar or a day outside years
// 100 to 9999.
DataCalendarioRec DataInCalendario(int Calendario, double Giorno);
// The day serial (with its Gregorian year, month and day) of a date of calendar 0-5;
// Valida false for a date the calendar lacks (an invalid Hijri date after message 70).
DataCalendarioRec DataDaCalendario(int Calendario, const DataCalendarioRec& Data);

// Hebrew arithmetic. Times are counted in parts (1080 an hour, 25920 a day, the day
// beginning at 18 hours of the day before); day counts D start with D = 1 on 1 Tishri
// of year 1 (a Monday), D = day serial + 2067022.
struct CicloMolad {
    qint16 Ciclo = 0;              // 19-year cycle (0 for years 1-19)
    qint16 AnnoCiclo = 0;          // year of the cycle; 0 stands for the 19th
    qint32 Giorno = 0;             // day count of the molad
    qint32 Parti = 0;              // parts of that day, 0-25919
};
double MoladCiclo(int Ciclo);                       // molad of the start of a cycle, in days
int MesiPrimaDellAnno(int AnnoCiclo);               // months of a cycle before that year of it
int MesiAnnoEbraico(int AnnoCiclo);                 // 13 in leap years of the cycle, else 12
CicloMolad MoladTishri(int Anno);                   // molad of Tishri of a year
// Day count of 1 Tishri of the year whose molad is Giorno, Parti (postponements applied).
double CapodannoEbraico(int AnnoCiclo, qint32 Giorno, qint32 Parti);
// Molad of the year following, or starting, the year of day count D: year
// AnnoCiclo + 1 of cycle Ciclo.
CicloMolad AnnoEbraicoDaGiorno(qint32 D);

}  // namespace stirpo
