#include "dates/Calendari.h"

#include "dates/NomiDate.h"
#include "platform/vb/Vb.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"

#include <cmath>
#include <exception>

namespace stirpo {

namespace {

constexpr qint64 kPartiGiorno = 25920;
constexpr qint64 kPartiMese = 765433;              // 29 days 12 hours 793 parts
constexpr qint64 kPartiCiclo = 179876755;          // 235 months
constexpr qint64 kMoladZero = 31524;               // day 1, 5 hours 204 parts
constexpr qint32 kScartoEbraico = 2067022;         // day count D of day serial 0

bool bisestileCiclo(int annoCiclo) {
    switch (((annoCiclo % 19) + 19) % 19) {
    case 0: case 3: case 6: case 8: case 11: case 14: case 17: return true;
    default: return false;
    }
}

// Molad of the start of a cycle as whole days and parts (kept in integers: exact).
void moladInizioCiclo(qint64 ciclo, qint64* giorno, qint64* parti) {
    const qint64 totale = kMoladZero + ciclo * kPartiCiclo;
    *giorno = totale / kPartiGiorno;
    *parti = totale % kPartiGiorno;
}

void aggiungiMesi(qint64 mesi, qint32* giorno, qint32* parti) {
    const qint64 p = *parti + mesi * kPartiMese;
    *giorno += qint32(p / kPartiGiorno);
    *parti = qint32(p % kPartiGiorno);
}

// 1 Tishri of year anno.
qint32 capodanno(int anno) {
    const CicloMolad m = MoladTishri(anno);
    return qint32(CapodannoEbraico(anno % 19, m.Giorno, m.Parti));
}

// 1 Tishri of the year after the one whose molad is m (anno being that year).
qint32 capodannoSeguente(int anno, CicloMolad m) {
    aggiungiMesi(MesiAnnoEbraico(anno % 19), &m.Giorno, &m.Parti);
    return qint32(CapodannoEbraico((anno + 1) % 19, m.Giorno, m.Parti));
}

// Heshvan or Kislev from the day t counted from the end of Tishri, by the length of the
// year: a complete year (355 or 385 days) has 30 days in Heshvan.
void heshvanKislev(qint32 lunghezza, qint32 t, DataCalendarioRec* r) {
    const qint32 heshvan = (lunghezza == 355 || lunghezza == 385) ? 30 : 29;
    if (t > heshvan) {
        r->Mese = 3;
        r->Giorno = quint8(t - heshvan);
    } else {
        r->Mese = 2;
        r->Giorno = quint8(t);
    }
}

void giulianoDaSeriale(double giorno, int calendario, DataCalendarioRec* r) {
    const qint64 c = qint64(std::floor(giorno)) + 2415019 + 32082;  // Julian day number + 32082
    const qint64 d = (4 * c + 3) / 1461;
    const qint64 e = c - 1461 * d / 4;
    const qint64 m = (5 * e + 2) / 153;
    const int gg = int(e - (153 * m + 2) / 5 + 1);
    const int mm = int(m + 3 - 12 * (m / 10));
    const int aa = int(d - 4800 + m / 10);
    r->Anno = qint16(calendario == 5 ? aa + 753 : aa);
    r->Mese = quint8(mm);
    r->Giorno = quint8(gg);
    r->GiornoSettimana = calendario == 1 ? quint8(vb::Weekday(giorno, 2)) : 0;
    r->Seriale = vb::DateSerial(aa, mm, gg);
    r->Valida = true;
}

// Day serial of 1 Vendémiaire of a year: four-year cycles less the century years
// (y + 1 divisible by 100 and not by 400) that are not sextile.
qint64 inizioAnnoFrancese(qint64 anno) { return 1461 * anno / 4 - (anno / 100 - anno / 400) - 39544; }

void franceseDaSeriale(double giorno, DataCalendarioRec* r) {
    const qint64 s = vb::CLng(giorno);
    qint64 v = 4 * s + 158179;
    qint64 y = qint64(std::floor(double(v) / 1461));
    v += 4 * (y / 100 - y / 400);
    y = qint64(std::floor(double(v) / 1461));
    // The estimate can stand a day off around the century years; the year is the one
    // whose first day is the last not after the day. Days before An I give years of 0
    // and below, counted the same way.
    while (inizioAnnoFrancese(y + 1) <= s) ++y;
    while (inizioAnnoFrancese(y) > s) --y;
    const qint64 d = s - inizioAnnoFrancese(y);
    r->Anno = qint16(y);
    r->Mese = quint8(d / 30 + 1);
    r->Giorno = quint8(d % 30 + 1);
    r->GiornoSettimana = quint8(r->Giorno % 10);
    r->Valida = true;
}

// A day on or after the new year r1 of anno: Tishri, then Heshvan and Kislev, whose
// lengths depend on the year. The day of the month.
qint32 dopoCapodanno(qint32 D, qint32 r1, int anno, const CicloMolad& m, DataCalendarioRec* r) {
    if (D < r1 + 30) {
        r->Mese = 1;
        return D - r1 + 1;
    }
    if (D < r1 + 59) {
        r->Mese = 2;
        return D - r1 - 29;
    }
    heshvanKislev(capodannoSeguente(anno, m) - r1, D - r1 - 29, r);
    return r->Giorno;
}

// A day before the new year r1, counted back from it: Elul, Av, Tammuz, Sivan, Iyar,
// Nisan. The day of the month, -1 when the day is earlier.
qint32 primaDelCapodanno(qint32 D, qint32 r1, DataCalendarioRec* r) {
    struct Indietro { qint32 limite; quint8 mese; };
    static constexpr Indietro kMesi[] = {{30, 13}, {60, 12}, {89, 11}, {119, 10}, {148, 9}};
    for (const auto& k : kMesi) {
        if (D > r1 - k.limite) {
            r->Mese = k.mese;
            return D - r1 + k.limite;
        }
    }
    if (D >= r1 - 177) {
        r->Mese = 8;
        return D - r1 + 178;
    }
    return -1;
}

// A day before Nisan of anno: Adar (two of them in a leap year), Shevat, Tevet, then
// Kislev and Heshvan counted from the year's own new year. The day of the month.
qint32 primaDiNisan(qint32 D, qint32 r1, int anno, DataCalendarioRec* r) {
    qint32 e = D - r1 + 207;
    const bool bisestile = MesiAnnoEbraico(anno % 19) == 13;
    if (bisestile && e > 0) {
        r->Mese = 7;
        return e;
    }
    if (bisestile && e + 30 > 0) {
        r->Mese = 6;
        return e + 30;
    }
    if (!bisestile && e > 0) {
        r->Mese = 6;
        return e;
    }
    if (bisestile) e += 30;
    if (e + 30 > 0) {
        r->Mese = 5;
        return e + 30;
    }
    if (e + 59 > 0) {
        r->Mese = 4;
        return e + 59;
    }
    const CicloMolad m0 = AnnoEbraicoDaGiorno(r1 - 365);
    const qint32 r0 = qint32(CapodannoEbraico((m0.AnnoCiclo + 1) % 19, m0.Giorno, m0.Parti));
    heshvanKislev(r1 - r0, D - r0 - 29, r);
    return r->Giorno;
}

void ebraicoDaSeriale(double giorno, DataCalendarioRec* r) {
    const qint32 D = qint32(std::floor(giorno)) + kScartoEbraico;
    r->GiornoSettimana = quint8(D % 7);
    const CicloMolad m = AnnoEbraicoDaGiorno(D);
    const qint32 r1 = qint32(CapodannoEbraico((m.AnnoCiclo + 1) % 19, m.Giorno, m.Parti));
    qint32 g = -1;
    if (D >= r1) {
        const int anno = 19 * m.Ciclo + m.AnnoCiclo + 1;
        r->Anno = qint16(anno);
        g = dopoCapodanno(D, r1, anno, m, r);
    } else {
        const int anno = 19 * m.Ciclo + m.AnnoCiclo;
        r->Anno = qint16(anno);
        g = primaDelCapodanno(D, r1, r);
        if (g < 0) g = primaDiNisan(D, r1, anno, r);
    }
    r->Giorno = quint8(qMax(0, g));
    r->Seriale = giorno;
    r->Valida = g >= 0 && g <= 30;
}

double ebraicoASeriale(const DataCalendarioRec& d, bool* valida) {
    *valida = d.Anno > 0 && d.Giorno >= 1 && d.Giorno <= 30 && d.Mese >= 1 && d.Mese <= 13;
    if (!*valida) return 0;
    const int anno = d.Anno;
    const qint32 r = capodanno(anno);
    qint32 D = 0;
    if (d.Mese == 1) {
        D = r + d.Giorno - 1;
    } else if (d.Mese == 2) {
        D = r + 29 + d.Giorno;
    } else {
        const qint32 rSeguente = capodannoSeguente(anno, MoladTishri(anno));
        if (d.Mese == 3) {
            const qint32 lunghezza = rSeguente - r;
            D = r + d.Giorno + ((lunghezza == 355 || lunghezza == 385) ? 59 : 58);
        } else if (d.Mese <= 6) {
            const qint32 x = MesiAnnoEbraico(anno % 19) == 13 ? 59 : 29;
            static constexpr qint32 kDa[] = {237, 208, 178};  // Tevet, Shevat, Adar
            D = d.Giorno - x + rSeguente - kDa[d.Mese - 4];
        } else {
            static constexpr qint32 kDa[] = {207, 178, 148, 119, 89, 60, 30};  // Adar Sheni to Elul
            D = d.Giorno + rSeguente - kDa[d.Mese - 7];
        }
    }
    return double(D - kScartoEbraico);
}

void messaggioHijri() { Chiedi({.testo = 70, .icona = 2, .parametri = {QStringLiteral("")}}); }

}  // namespace

double MoladCiclo(int Ciclo) { return double(kMoladZero + qint64(Ciclo) * kPartiCiclo) / double(kPartiGiorno); }

int MesiPrimaDellAnno(int AnnoCiclo) {
    static constexpr int kMesi[] = {222, 0, 12, 24, 37, 49, 61, 74, 86, 99, 111, 123, 136, 148, 160, 173, 185, 197, 210, 222};
    return (AnnoCiclo >= 0 && AnnoCiclo <= 19) ? kMesi[AnnoCiclo] : 0;
}

int MesiAnnoEbraico(int AnnoCiclo) { return (AnnoCiclo == 19 || bisestileCiclo(AnnoCiclo)) ? 13 : 12; }

CicloMolad MoladTishri(int Anno) {
    CicloMolad r;
    r.Ciclo = qint16((Anno - 1) / 19);
    r.AnnoCiclo = qint16(Anno % 19);
    qint64 giorno, parti;
    moladInizioCiclo(r.Ciclo, &giorno, &parti);
    parti += MesiPrimaDellAnno(r.AnnoCiclo) * kPartiMese;
    r.Giorno = qint32(giorno + parti / kPartiGiorno);
    r.Parti = qint32(parti % kPartiGiorno);
    return r;
}

double CapodannoEbraico(int AnnoCiclo, qint32 Giorno, qint32 Parti) {
    const int w = Giorno % 7;  // 0 = Sunday
    const bool comune = !bisestileCiclo(AnnoCiclo);
    const bool precedenteBisestile = bisestileCiclo(AnnoCiclo - 1);
    qint32 giorno = Giorno;
    if (Parti >= 19440 || (w == 2 && Parti >= 9924 && comune) || (w == 1 && Parti >= 16789 && precedenteBisestile))
        ++giorno;
    const int w2 = giorno % 7;
    if (w2 == 0 || w2 == 3 || w2 == 5) ++giorno;
    return double(giorno);
}

CicloMolad AnnoEbraicoDaGiorno(qint32 D) {
    qint64 c = (qint64(D) + 310) / 6940;
    qint64 giorno, parti;
    moladInizioCiclo(c, &giorno, &parti);
    while (giorno < D - 6630) {
        parti += kPartiCiclo;
        ++c;
        giorno += parti / kPartiGiorno;
        parti %= kPartiGiorno;
    }
    int k = 0;
    while (!(D - 74 < giorno) && k < 19) {
        ++k;
        parti += MesiAnnoEbraico(k) * kPartiMese;
        giorno += parti / kPartiGiorno;
        parti %= kPartiGiorno;
    }
    CicloMolad r;
    r.Ciclo = qint16(c);
    r.AnnoCiclo = qint16(k);
    r.Giorno = qint32(giorno);
    r.Parti = qint32(parti);
    return r;
}

DataCalendarioRec DataInCalendario(int Calendario, double Giorno) {
    DataCalendarioRec r;
    if (Calendario < 0 || Calendario > 5 || !vb::SerialeValido(Giorno)) return r;
    try {
        switch (Calendario) {
        case 0:
        case 2: {
            const vb::Calendario c = Calendario == 2 ? vb::Calendario::Hijri : vb::Calendario::Gregoriano;
            const vb::Parti p = vb::PartiData(Giorno, c);
            r.Anno = qint16(p.anno);
            r.Mese = quint8(p.mese);
            r.Giorno = quint8(p.giorno);
            r.GiornoSettimana = Calendario == 2 ? quint8(vb::Weekday(Giorno, 2)) : 0;
            r.Seriale = Giorno;
            r.Valida = true;
            break;
        }
        case 1:
        case 5: giulianoDaSeriale(Giorno, Calendario, &r); break;
        case 4: franceseDaSeriale(Giorno, &r); break;
        case 3: ebraicoDaSeriale(Giorno, &r); break;
        }
    } catch (const std::exception&) {
        r.Valida = false;
    }
    return r;
}

DataCalendarioRec DataDaCalendario(int Calendario, const DataCalendarioRec& Data) {
    DataCalendarioRec r;
    if (Calendario < 0 || Calendario > 5) return r;
    try {
        double s = 0;
        bool valida = true;
        switch (Calendario) {
        case 0: s = vb::DateSerial(Data.Anno, Data.Mese, Data.Giorno); break;
        case 1:
        case 5: {
            const int anno = Calendario == 5 ? Data.Anno - 753 : Data.Anno;
            const int y = Data.Mese <= 2 ? anno - 1 : anno;
            s = vb::DateSerial(anno, Data.Mese, Data.Giorno) + (y / 100 - y / 400 - 2);
            break;
        }
        case 2:
            if (!OrdineDataSistema(QString::number(Data.Giorno), QString::number(Data.Mese), QString::number(Data.Anno),
                                   vb::Calendario::Hijri)) {
                messaggioHijri();
                return r;
            }
            s = vb::DateSerial(Data.Anno, Data.Mese, Data.Giorno, vb::Calendario::Hijri);
            break;
        case 4: {
            s = double(inizioAnnoFrancese(Data.Anno) + 30 * (Data.Mese - 1) + Data.Giorno - 1);
            break;
        }
        case 3: s = ebraicoASeriale(Data, &valida); break;
        }
        if (!valida || !vb::SerialeValido(s)) return r;
        const vb::Parti p = vb::PartiData(s);
        r.Anno = qint16(p.anno);
        r.Mese = quint8(p.mese);
        r.Giorno = quint8(p.giorno);
        r.Seriale = s;
        r.Valida = true;
    } catch (const std::exception&) {
        r.Valida = false;
    }
    return r;
}

}  // namespace stirpo
