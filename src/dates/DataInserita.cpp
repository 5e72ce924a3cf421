#include "dates/DataInserita.h"

#include "dates/FormaScritta.h"
#include "platform/vb/Vb.h"

#include <array>
#include <exception>

namespace stirpo {

namespace {

const std::array<const char*, kOpzioniQualificatore> kQualificatori = {
    "", "ABT", "EST", "CAL", "FROMTO", "FROM", "TO", "BETAND", "AFT", "BEF", "INT"};

const std::array<const char*, 7> kEscape = {"",           "@#DJULIAN@", "@#DHIJRI@", "@#DHEBREW@",
                                            "@#DFRENCH R@", "@#DROMAN@",  "@#DUNKNOWN@"};

// A box's whole number within a range; false for anything else.
bool numero(const QString& testo, int minimo, int massimo, int* valore) {
    bool ok = false;
    const int v = vb::Trim(testo).toInt(&ok);
    if (!ok || v < minimo || v > massimo) return false;
    *valore = v;
    return true;
}

bool giornoDi(const Variante& v, double* seriale) {
    if (!v.haValore()) return false;
    const QVariant& q = v.valore();
    if (q.typeId() == QMetaType::Bool) return false;
    if (q.typeId() == QMetaType::QString && q.toString().isEmpty()) return false;
    try {
        *seriale = vb::CDate(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// One date of the dialog as a serial, or the refusal.
bool serialeDi(int voce, const ParteData& p, double* seriale) {
    if (!p.completa() || voce < 0 || voce > 5) return false;
    const DataCalendarioRec r = DataInserita(voce, p);
    if (!r.Valida) return false;
    *seriale = r.Seriale;
    return true;
}

// The new value of a date variable: the serial, unless it already holds that day.
void aggiorna(Variante& variabile, double seriale, bool* modificata) {
    double vecchio = 0;
    if (giornoDi(variabile, &vecchio) && vecchio == seriale) return;
    variabile = seriale;
    *modificata = true;
}

}  // namespace

bool GiornoDellaData(const Variante& data, double* seriale) { return giornoDi(data, seriale); }

QString CodiceQualificatore(int opzione) {
    if (opzione < 0 || opzione >= kOpzioniQualificatore) return {};
    return QString::fromLatin1(kQualificatori[size_t(opzione)]);
}

int OpzioneQualificatore(const QString& codice) {
    for (int k = 1; k < kOpzioniQualificatore; ++k)
        if (codice.compare(QLatin1String(kQualificatori[size_t(k)]), Qt::CaseInsensitive) == 0) return k;
    return 0;
}

bool QualificatoreIntervallo(const QString& codice) {
    return codice.compare(QLatin1String("FROMTO"), Qt::CaseInsensitive) == 0 ||
           codice.compare(QLatin1String("BETAND"), Qt::CaseInsensitive) == 0;
}

QString EscapeCalendario(int voce) {
    if (voce < 0 || voce > kVoceSconosciuto) return {};
    return QString::fromLatin1(kEscape[size_t(voce)]);
}

int MesiCalendario(int voce) { return voce == 3 || voce == 4 ? 13 : 12; }

bool ParteData::completa() const {
    int v = 0;
    return mese > 0 && numero(giorno, 0, 255, &v) && numero(anno, -32768, 32767, &v);
}

bool ParteData::vuota() const { return vb::Trim(giorno).isEmpty() && mese == 0 && vb::Trim(anno).isEmpty(); }

DataCalendarioRec DataInserita(int calendario, const ParteData& parti) {
    DataCalendarioRec r;
    int giorno = 0, anno = 0;
    if (calendario < 0 || calendario > 5 || !numero(parti.giorno, 1, 31, &giorno) ||
        !numero(parti.anno, 1, 32767, &anno) || parti.mese < 1 || parti.mese > MesiCalendario(calendario))
        return r;
    // The Hijri conversion reports a day its month lacks itself: such a day is refused here
    // first, so the dialog shows its own message naming the date.
    if (calendario == 2 && (anno < 100 || anno > 9999 || giorno > vb::GiorniMeseHijri(anno, parti.mese))) return r;
    DataCalendarioRec d;
    d.Anno = qint16(anno);
    d.Mese = quint8(parti.mese);
    d.Giorno = quint8(giorno);
    r = DataDaCalendario(calendario, d);
    if (!r.Valida) return r;
    // The conversions roll a day past the month's end over into the next month; a day is
    // taken only when it reads back as typed.
    const DataCalendarioRec ritorno = DataInCalendario(calendario, r.Seriale);
    if (!ritorno.Valida || ritorno.Anno != d.Anno || ritorno.Mese != d.Mese || ritorno.Giorno != d.Giorno)
        r.Valida = false;
    return r;
}

bool ConvertiParteData(int da, int a, const ParteData& parti, ParteData* risultato) {
    const DataCalendarioRec g = DataInserita(da, parti);
    if (!g.Valida) return false;
    const DataCalendarioRec r = DataInCalendario(a, g.Seriale);
    if (!r.Valida) return false;
    risultato->giorno = QString::number(r.Giorno);
    risultato->mese = r.Mese;
    risultato->anno = QString::number(r.Anno);
    return true;
}

bool CompletaAnno(int voce, ParteData& data1, ParteData& data2) {
    int anno = 0;
    if (!numero(data1.anno, -32768, 32767, &anno)) return false;
    bool cambiata = false;
    if (vb::Trim(data2.anno).isEmpty()) {
        data2.anno = data1.anno;
        cambiata = true;
    }
    if (data1.anno != data2.anno || data1.mese != 0 || data2.mese != 0) return cambiata;
    const int ultimo = MesiCalendario(voce);
    data1.mese = 1;
    data2.mese = ultimo;
    data1.giorno = QStringLiteral("1");
    if (voce >= 0 && voce <= 4) {
        // The last day of the year's last month: Hijri and French republican years end on
        // a day that depends on the year.
        for (int g = 31; g >= 1; --g) {
            ParteData prova{QString::number(g), ultimo, data2.anno};
            if (DataInserita(voce, prova).Valida) {
                data2.giorno = prova.giorno;
                break;
            }
        }
    }
    return true;
}

int CellaLuna(const Variante& giorno) {
    double s = 0;
    if (!giornoDi(giorno, &s) || !vb::SerialeValido(s)) return -1;
    try {
        const int d = vb::PartiData(s, vb::Calendario::Hijri).giorno;
        return qBound(0, vb::CLng(d / 29.5 * 24) - 1, 23);
    } catch (const std::exception&) {
        return -1;
    }
}

bool LunaPerData(const QString& qualificatore, const QString& calendario) {
    if (calendario.compare(QLatin1String("@#DHIJRI@"), Qt::CaseInsensitive) == 0 ||
        calendario.compare(QLatin1String("@#DUNKNOWN@"), Qt::CaseInsensitive) == 0)
        return false;
    const int k = OpzioneQualificatore(qualificatore);
    const bool codiceNoto = qualificatore.isEmpty() || k != 0;
    return codiceNoto && (k <= 3 || k == 10);
}

bool CalendarioConFormaScritta(int voce) { return voce == 0 || voce == 1 || voce == 3 || voce == 4; }

namespace {

// One date of the dialog as a part of a written form: a whole day that exists, a year
// alone, or in the Gregorian calendar a month and year.
bool parteScritta(int voce, const ParteData& p, ParteScritta* out) {
    int anno = 0, giorno = 0;
    if (!numero(p.anno, 1, 9999, &anno)) return false;
    const bool senzaGiorno = vb::Trim(p.giorno).isEmpty();
    if (!senzaGiorno) {
        if (p.mese <= 0 || !numero(p.giorno, 1, 31, &giorno)) return false;
        if (!DataInserita(voce, p).Valida) return false;
    } else if (p.mese > 0 && voce != 0) {
        return false;  // a month without its day: the import reads it only in the Gregorian calendar
    }
    out->giorno = giorno;
    out->mese = senzaGiorno && p.mese <= 0 ? 0 : p.mese;
    out->anno = anno;
    out->annoTesto = QString::number(anno);
    return true;
}

bool stessoGiornoDi(const Variante& a, const Variante& b) {
    double x = 0, y = 0;
    const bool ha = giornoDi(a, &x), hb = giornoDi(b, &y);
    return ha == hb && (!ha || x == y);
}

// A date with its written form: what the import would store for the same text.
DataComposta componiScritta(const DataDigitata& in, const QString& qualificatoreCaricato, const Variante& testo,
                            const Variante& data1, const Variante& data2, const Variante& scritta) {
    DataComposta c;
    c.testo = testo;
    c.data1 = data1;
    c.data2 = data2;
    c.scritta = scritta;
    FormaScritta f;
    f.calendario = in.voce;
    f.escape = in.voce == 0 ? QString() : EscapeCalendario(in.voce);
    f.qualificatore = in.qualificatore.toUpper();
    f.date = QualificatoreIntervallo(in.qualificatore) ? 2 : 1;
    for (int i = 0; i < f.date; ++i) {
        if (!parteScritta(in.voce, in.data[i], &f.data[i])) {
            c.rifiutata = i + 1;
            // A whole first day already accepted stays, as the dialog has always kept it.
            double s = 0;
            if (i == 1 && f.data[0].intera() && serialeDi(in.voce, in.data[0], &s)) aggiorna(c.data1, s, &c.modificata);
            return c;
        }
    }
    const QString t = TestoFormaScritta(f);
    const DataMemorizzata m = MemorizzaDataGedcom(t);
    // A text that the import would hold as a phrase gives no day: the date is refused.
    if (m.data1.isNull() || m.testo.startsWith(QLatin1String("!!INT/"))) {
        c.rifiutata = 1;
        return c;
    }
    if (f.date == 2 && m.data2.isNull()) {
        c.rifiutata = 2;
        return c;
    }
    c.valida = true;
    c.testo = m.testo;
    c.data1 = m.data1.toDouble();
    c.data2 = m.data2.isNull() ? Variante() : Variante(m.data2.toDouble());
    // A whole Gregorian day says no more than its stored form: it keeps none, as the
    // import keeps none for it.
    c.scritta = f.escape.isEmpty() && !f.parziale() ? Variante() : Variante(t);
    c.modificata = in.qualificatore.compare(qualificatoreCaricato, Qt::CaseInsensitive) != 0 ||
                   !testo.haValore() || testo.toString() != m.testo || !stessoGiornoDi(data1, c.data1) ||
                   !stessoGiornoDi(data2, c.data2) || scritta.toString() != c.scritta.toString();
    return c;
}

}  // namespace

DataComposta ComponiDataDigitata(const DataDigitata& in, const QString& qualificatoreCaricato, const Variante& testo,
                                 const Variante& data1, const Variante& data2, int lunghezza, const Variante& scritta) {
    const bool interpretata = in.qualificatore.compare(QLatin1String("INT"), Qt::CaseInsensitive) == 0;
    // Whole Gregorian days keep the composition they always had (and no written form).
    // A date typed without its day: a year, or a month and year.
    auto parziale = [&](int i) { return vb::Trim(in.data[i].giorno).isEmpty() && !vb::Trim(in.data[i].anno).isEmpty(); };
    const bool senzaGiorno = parziale(0) || (QualificatoreIntervallo(in.qualificatore) && parziale(1));
    if (!interpretata && CalendarioConFormaScritta(in.voce) && (in.voce != 0 || senzaGiorno))
        return componiScritta(in, qualificatoreCaricato, testo, data1, data2, scritta);
    DataComposta c;
    c.testo = testo;
    c.data1 = data1;
    c.data2 = data2;
    // A written form loaded goes: a date saved without one loses it.
    c.modificata = in.qualificatore.compare(qualificatoreCaricato, Qt::CaseInsensitive) != 0 ||
                   !scritta.toString().isEmpty();

    double s = 0;
    if (interpretata && in.data[0].vuota()) {
        c.data1 = QString();
        c.modificata = true;
    } else if (serialeDi(in.voce, in.data[0], &s)) {
        aggiorna(c.data1, s, &c.modificata);
    } else {
        c.rifiutata = 1;
        return c;
    }

    if (QualificatoreIntervallo(in.qualificatore)) {
        if (!serialeDi(in.voce, in.data[1], &s)) {
            c.rifiutata = 2;
            return c;
        }
        aggiorna(c.data2, s, &c.modificata);
    } else {
        c.data2 = Variante();
    }

    c.valida = true;
    const QString prefisso = QStringLiteral("!!") + in.qualificatore + QStringLiteral("/$$");
    if (!interpretata) {
        c.testo = prefisso;
        return c;
    }
    QString t = prefisso + in.frase;
    if (t.size() > lunghezza) {
        c.troncata = true;
        t = prefisso + in.frase.left(qMax(0, lunghezza - int(prefisso.size())));
    }
    if (!testo.haValore() || t != testo.toString()) {
        c.testo = t;
        c.modificata = true;
    }
    return c;
}

}  // namespace stirpo
