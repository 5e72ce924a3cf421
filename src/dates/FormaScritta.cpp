#include "dates/FormaScritta.h"

#include "dates/DataInserita.h"
#include "dates/DateGedcom.h"
#include "store/Condivise.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace stirpo {

namespace {

// The words a written form holds in capitals outside its phrase.
const char* const kParole[] = {
    "ABT",  "CAL",  "EST",  "BEF",  "AFT",  "FROM", "TO",   "BET",  "AND",  "INT",  "B.C.", "BC",
    "JAN",  "FEB",  "MAR",  "APR",  "MAY",  "JUN",  "JUL",  "AUG",  "SEP",  "OCT",  "NOV",  "DEC",
    "TSH",  "CSH",  "KSL",  "TVT",  "SHV",  "ADR",  "ADS",  "NSN",  "IYR",  "SVN",  "TMZ",  "AAV",
    "ELL",  "VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM", "FLOR", "PRAI", "MESS", "THER",
    "FRUC", "COMP"};

bool parolaNota(QStringView parola) {
    for (const char* p : kParole)
        if (parola.size() == qsizetype(std::strlen(p)) && parola.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool bianco(QChar c) { return c == u' ' || c == u'\t'; }

// The calendars a written form can have: 0, 1, 3, 4; -1 for any other escape.
int calendarioScritto(const QString& escape) {
    if (escape.isEmpty() || escape == QLatin1String("@#DGREGORIAN@")) return 0;
    if (escape == QLatin1String("@#DJULIAN@")) return 1;
    if (escape == QLatin1String("@#DHEBREW@")) return 3;
    if (escape == QLatin1String("@#DFRENCH R@")) return 4;
    return -1;
}

bool cifre(QStringView t) {
    if (t.isEmpty() || t.size() > 5) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool stessoGiorno(const QVariant& atteso, const Variante& dato) {
    double s = 0;
    const bool ha = GiornoDellaData(dato, &s);
    if (atteso.isNull()) return !ha;
    return ha && std::abs(s - atteso.toDouble()) < 1e-6;
}

// One date of a written form from its words: [day] [month code] year [B.C.].
bool leggiParte(const QStringList& parole, int calendario, ParteScritta* p) {
    QStringList w = parole;
    if (w.isEmpty()) return false;
    if (w.back().compare(QLatin1String("B.C."), Qt::CaseInsensitive) == 0 ||
        w.back().compare(QLatin1String("BC"), Qt::CaseInsensitive) == 0) {
        p->avantiCristo = true;
        w.removeLast();
    }
    if (w.isEmpty() || w.size() > 3) return false;
    const QString anno = w.back();
    const qsizetype barra = anno.indexOf(u'/');
    if (barra >= 0) {
        // A dual year of the Gregorian calendar: 1750/51.
        if (calendario != 0 || p->avantiCristo || !cifre(QStringView(anno).left(barra)) ||
            !cifre(QStringView(anno).mid(barra + 1)))
            return false;
        p->anno = anno.left(barra).toInt();
    } else {
        if (!cifre(anno)) return false;
        p->anno = anno.toInt();
    }
    if (p->anno < 1) return false;
    p->annoTesto = anno;
    if (w.size() >= 2) {
        p->mese = NumeroMeseGedcom(calendario == 0 ? QStringLiteral("@#DJULIAN@") : EscapeCalendario(calendario),
                                   w[w.size() - 2]);
        if (p->mese == 0) return false;
    }
    if (w.size() == 3) {
        if (!cifre(w[0])) return false;
        p->giorno = w[0].toInt();
        if (p->giorno < 1 || p->giorno > 31) return false;
    }
    return true;
}

QString testoParte(const ParteScritta& p, const QString& escape) {
    QString t;
    if (p.giorno > 0) t += QString::number(p.giorno) + u' ';
    if (p.mese > 0) t += CodiceMeseGedcom(escape, p.mese) + u' ';
    t += p.annoTesto.isEmpty() ? QString::number(p.anno) : p.annoTesto;
    if (p.avantiCristo) t += QStringLiteral(" B.C.");
    return t;
}

}  // namespace

DataMemorizzata MemorizzaDataGedcom(const QString& valore) {
    const DataGedcom d = LeggiDataGedcom(valore);
    auto giorno = [](const Variante& v, bool zeroNullo) -> QVariant {
        if (!v.haValore()) return {};
        const QVariant& x = v.valore();
        if (x.typeId() == QMetaType::Bool || x.typeId() == QMetaType::QString) return {};
        const double s = x.toDouble();
        if (zeroNullo && s == 0) return {};
        return s;
    };
    DataMemorizzata m;
    if (d.NumeroValori == 0) {
        m.testo = QStringLiteral("!!INT/") + d.Calendario + QStringLiteral("$$") + d.Testo.toString();
        m.data1 = giorno(d.Data1, true);
    } else {
        m.testo = QStringLiteral("!!") + d.Qualificatore + QStringLiteral("/$$");
        m.data1 = giorno(d.Data1, false);
        if (d.NumeroValori == 2) m.data2 = giorno(d.Data2, false);
    }
    return m;
}

QString NormalizzaDataScritta(const QString& valore) {
    const QString& v = valore;
    QString t = v;
    qsizetype i = 0;
    int parentesi = 0;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c == u'(') {
            ++parentesi;
            ++i;
        } else if (c == u')') {
            if (parentesi > 0) --parentesi;
            ++i;
        } else if (parentesi > 0 || bianco(c)) {
            ++i;
        } else if (c == u'@' && QStringView(t).mid(i).startsWith(QLatin1String("@#D"), Qt::CaseInsensitive)) {
            // The calendar escape, "@#DFRENCH R@" with its blank.
            const qsizetype fine = t.indexOf(u'@', i + 1);
            const qsizetype fineEscape = fine < 0 ? t.size() : fine + 1;
            for (qsizetype k = i; k < fineEscape; ++k) t[k] = t[k].toUpper();
            i = fineEscape;
        } else {
            qsizetype fine = i;
            while (fine < t.size() && !bianco(t[fine]) && t[fine] != u'(' && t[fine] != u')') ++fine;
            if (parolaNota(QStringView(t).mid(i, fine - i)))
                for (qsizetype k = i; k < fine; ++k) t[k] = t[k].toUpper();
            i = fine;
        }
    }
    if (t == v) return v;
    const DataMemorizzata a = MemorizzaDataGedcom(v);
    const DataMemorizzata b = MemorizzaDataGedcom(t);
    if (a.testo == b.testo && a.data1 == b.data1 && a.data2 == b.data2) return t;
    // A date the stored form holds only as text ("44 b.c.") is a date all the same: it is
    // kept in capitals, its text too. Free text whose words look like qualifiers is not.
    return LeggiFormaScritta(t).letta ? t : v;
}

bool DataScrittaValida(const QString& scritta, const Variante& testo, const Variante& data1, const Variante& data2,
                       int lunghezzaTesto) {
    if (scritta.trimmed().isEmpty()) return false;
    const DataMemorizzata m = MemorizzaDataGedcom(scritta);
    const QString t = testo.toString();
    const bool stessoTesto =
        m.testo == t ||
        (lunghezzaTesto > 0 && t.size() >= lunghezzaTesto && t.size() < m.testo.size() && m.testo.startsWith(t));
    return stessoTesto && stessoGiorno(m.data1, data1) && stessoGiorno(m.data2, data2);
}

bool ParteScritta::intera() const {
    return giorno > 0 && mese > 0 && !avantiCristo && !annoTesto.contains(u'/');
}

bool FormaScritta::parziale() const {
    for (int i = 0; i < date; ++i)
        if (!data[i].intera()) return true;
    return false;
}

namespace {

// The calendar escape taken out of the value, in front of the value or of each of its
// dates: one calendar for the whole value. False when an escape is not closed, or two
// differ.
bool togliEscape(QString& s, FormaScritta& f) {
    for (qsizetype i = s.indexOf(QLatin1String("@#D"), 0, Qt::CaseInsensitive); i >= 0;
         i = s.indexOf(QLatin1String("@#D"), i, Qt::CaseInsensitive)) {
        const qsizetype fine = s.indexOf(u'@', i + 1);
        if (fine < 0) return false;
        const QString escape = s.mid(i, fine + 1 - i).toUpper();
        if (!f.escape.isEmpty() && escape != f.escape) return false;
        f.escape = escape;
        s.replace(i, fine + 1 - i, QStringLiteral(" "));
    }
    return true;
}

// The phrase in brackets at the end taken out of the value, which is then interpreted.
// False when the brackets are anywhere else.
bool togliFrase(QString& s, FormaScritta& f) {
    if (s.endsWith(u')')) {
        const qsizetype aperta = s.indexOf(u'(');
        if (aperta < 0) return false;
        f.frase = s.mid(aperta + 1, s.size() - aperta - 2);
        s = s.left(aperta).trimmed();
        f.qualificatore = QStringLiteral("INT");
        return true;
    }
    return !s.contains(u'(') && !s.contains(u')');
}

bool parolaA(const QStringList& w, qsizetype k, const char* p) {
    return k < w.size() && w[k].compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
}

// "INT date (phrase)", or "(phrase)" alone.
bool leggiInterpretata(QStringList w, FormaScritta& f) {
    if (w.isEmpty()) return f.escape.isEmpty();
    if (!parolaA(w, 0, "INT")) return false;
    w.removeFirst();
    if (!leggiParte(w, f.calendario, &f.data[0])) return false;
    f.date = 1;
    return true;
}

// A range: its first word, the dates on either side of the word between them.
bool leggiIntervallo(const QStringList& w, const char* mezzo, const char* codice, FormaScritta& f) {
    qsizetype k = 1;
    while (k < w.size() && !parolaA(w, k, mezzo)) ++k;
    if (k >= w.size()) return false;
    if (!leggiParte(w.mid(1, k - 1), f.calendario, &f.data[0]) || !leggiParte(w.mid(k + 1), f.calendario, &f.data[1]))
        return false;
    f.qualificatore = QString::fromLatin1(codice);
    f.date = 2;
    return true;
}

// A range, or one date with or without its qualifier.
bool leggiQualificata(QStringList w, FormaScritta& f) {
    if (parolaA(w, 0, "FROM") && std::any_of(w.begin() + 1, w.end(), [](const QString& x) {
            return x.compare(QLatin1String("TO"), Qt::CaseInsensitive) == 0;
        }))
        return leggiIntervallo(w, "TO", "FROMTO", f);
    if (parolaA(w, 0, "BET")) return leggiIntervallo(w, "AND", "BETAND", f);
    for (const char* q : {"ABT", "CAL", "EST", "BEF", "AFT", "FROM", "TO"}) {
        if (parolaA(w, 0, q)) {
            f.qualificatore = QString::fromLatin1(q);
            w.removeFirst();
            break;
        }
    }
    if (!leggiParte(w, f.calendario, &f.data[0])) return false;
    f.date = 1;
    return true;
}

// The words of a written date: the runs between spaces and tabs, empty ones left out, by
// plain splitting rather than a pattern, since a chart reads the dates of every box it draws.
QStringList paroleScritte(QString s) {
    s.replace(u'\t', u' ');
    return s.split(u' ', Qt::SkipEmptyParts);
}

}  // namespace

FormaScritta LeggiFormaScritta(const QString& scritta) {
    FormaScritta f;
    QString s = scritta.trimmed();
    if (!togliEscape(s, f)) return f;
    s = s.trimmed();
    f.calendario = calendarioScritto(f.escape);
    if (f.calendario < 0 || s.contains(u'@')) return f;
    if (!togliFrase(s, f)) return f;
    const QStringList w = paroleScritte(s);
    f.letta = f.qualificatore == QLatin1String("INT") ? leggiInterpretata(w, f) : leggiQualificata(w, f);
    return f;
}

QString TestoFormaScritta(const FormaScritta& f) {
    const QString& escape = f.escape;
    // Each date with the escape of its calendar in front, as GEDCOM has it.
    const QString prima = escape.isEmpty() ? QString() : escape + u' ';
    const QString d1 = prima + testoParte(f.data[0], escape);
    const QString d2 = prima + testoParte(f.data[1], escape);
    const QString& q = f.qualificatore;
    QString t;
    if (q == QLatin1String("FROMTO")) t = QStringLiteral("FROM ") + d1 + QStringLiteral(" TO ") + d2;
    else if (q == QLatin1String("BETAND")) t = QStringLiteral("BET ") + d1 + QStringLiteral(" AND ") + d2;
    else if (q == QLatin1String("INT"))
        t = f.date == 0 ? QStringLiteral("(") + f.frase + u')'
                        : QStringLiteral("INT ") + d1 + QStringLiteral(" (") + f.frase + u')';
    else if (q.isEmpty()) t = d1;
    else t = q + u' ' + d1;
    return t;
}

}  // namespace stirpo
