#include "platform/vb/Vb.h"

#include "platform/jet/JetErrors.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace stirpo::vb {

namespace {

QString descrizione(int numero) {
    switch (numero) {
    case Err::InvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case Err::Overflow: return QStringLiteral("Overflow");
    case Err::TypeMismatch: return QStringLiteral("Type mismatch");
    case Err::InvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

double arrotondaPari(double v) {
    const double r = std::floor(v);
    const double diff = v - r;
    if (diff > 0.5) return r + 1;
    if (diff < 0.5) return r;
    return std::fmod(r, 2.0) == 0 ? r : r + 1;
}

constexpr qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1 January 1970 of a proleptic Gregorian date, and back (valid for any year).
constexpr qint64 giorniDaCivile(qint64 y, qint64 m, qint64 d) {
    y -= m <= 2;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Parti civileDaGiorni(qint64 z) {
    z += 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    Parti p;
    p.giorno = int(doy - (153 * mp + 2) / 5 + 1);
    p.mese = int(mp < 10 ? mp + 3 : mp - 9);
    p.anno = int(yoe + era * 400 + (p.mese <= 2));
    return p;
}

constexpr qint64 kZeroSeriale = giorniDaCivile(1899, 12, 30);  // constant: usable during static set-up

// Tabular Hijri: serial of the day before 1 Muharram of year 1 plus the days elapsed.
constexpr std::array<int, 12> kGiorniPrimaDelMeseHijri = {0, 30, 59, 89, 118, 148, 177, 207, 236, 266, 295, 325};
constexpr qint64 kBaseHijri = -466581;      // makes 28 Sha'ban 1317 serial 1 (31 December 1899)
constexpr int kAnnoHijriMinimo = 100;
constexpr int kAnnoHijriMassimo = 9666;

constexpr qint64 inizioAnnoHijri(qint64 anno) { return 1 + 354 * (anno - 1) + floorDiv(3 + 11 * anno, 30) + kBaseHijri; }

Parti hijriDaSeriale(qint64 s) {
    qint64 anno = floorDiv(30 * (s - kBaseHijri), 10631) + 1;
    while (inizioAnnoHijri(anno + 1) <= s) ++anno;
    while (inizioAnnoHijri(anno) > s) --anno;
    const qint64 inizio = inizioAnnoHijri(anno);
    int mese = 12;
    while (inizio + kGiorniPrimaDelMeseHijri[mese - 1] > s) --mese;
    return {int(anno), mese, int(s - inizio - kGiorniPrimaDelMeseHijri[mese - 1] + 1)};
}

// Names of a locale, kept so the parser and Format do not rebuild them for every date.
struct Nomi {
    QString localeName;
    std::array<QString, 12> mesiLunghi, mesiBrevi, mesiAutonomi;
    std::array<QString, 7> giorniLunghi, giorniBrevi;  // Monday first
};

Nomi costruisciNomi(const QLocale& l) {
    Nomi n;
    n.localeName = l.name() + l.bcp47Name();
    for (int m = 1; m <= 12; ++m) {
        n.mesiLunghi[m - 1] = l.monthName(m, QLocale::LongFormat);
        n.mesiBrevi[m - 1] = l.monthName(m, QLocale::ShortFormat);
        n.mesiAutonomi[m - 1] = l.standaloneMonthName(m, QLocale::LongFormat);
    }
    for (int g = 1; g <= 7; ++g) {
        n.giorniLunghi[g - 1] = l.dayName(g, QLocale::LongFormat);
        n.giorniBrevi[g - 1] = l.dayName(g, QLocale::ShortFormat);
    }
    return n;
}

const Nomi& nomiDi(const QLocale& l) {
    thread_local Nomi cache;
    thread_local bool pronto = false;
    if (!pronto || cache.localeName != l.name() + l.bcp47Name()) {
        cache = costruisciNomi(l);
        pronto = true;
    }
    return cache;
}

// Month names of the system that are not plain words ("1月"): the parser reads them as
// the English short name before it splits the text, longest first ("11月" before "1月").
QList<std::pair<QString, QString>> nomiComposti(const Nomi& n) {
    QList<std::pair<QString, QString>> out;
    const QLocale inglese(QLocale::English, QLocale::UnitedStates);
    for (const auto* tabella : {&n.mesiLunghi, &n.mesiBrevi, &n.mesiAutonomi}) {
        for (int m = 0; m < 12; ++m) {
            const QString& nome = (*tabella)[m];
            bool parola = !nome.isEmpty();
            for (QChar c : nome) parola = parola && (c.isLetter() || c == QLatin1Char('.'));
            if (!parola && !nome.isEmpty())
                out.append({nome, QLatin1Char(' ') + inglese.monthName(m + 1, QLocale::ShortFormat) + QLatin1Char(' ')});
        }
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return out;
}

struct StatoSistema {
    QLocale locale = QLocale::system();
    Nomi nomi = costruisciNomi(QLocale::system());
    QList<std::pair<QString, QString>> composti = nomiComposti(nomi);
    Nomi inglesi = costruisciNomi(QLocale(QLocale::English, QLocale::UnitedStates));
    OrdineData ordine = OrdineData::GMA;
    bool ordinePronto = false;
};

StatoSistema& sistema() {
    static StatoSistema s;
    return s;
}

bool stessoNome(const QString& token, const QString& nome) {
    QString n = nome;
    while (n.endsWith(QLatin1Char('.'))) n.chop(1);
    return !n.isEmpty() && token.compare(n, Qt::CaseInsensitive) == 0;
}

int numeroMese(const QString& token) {
    const StatoSistema& s = sistema();
    for (int m = 0; m < 12; ++m) {
        if (stessoNome(token, s.nomi.mesiLunghi[m]) || stessoNome(token, s.nomi.mesiBrevi[m]) ||
            stessoNome(token, s.nomi.mesiAutonomi[m]) || stessoNome(token, s.inglesi.mesiLunghi[m]) ||
            stessoNome(token, s.inglesi.mesiBrevi[m]))
            return m + 1;
    }
    return 0;
}

struct Numero {
    int valore = 0;
    int cifre = 0;
    bool annoCerto() const { return cifre >= 3 || valore > 31; }
};

int annoDaDueCifre(const Numero& n) {
    if (n.cifre > 2) return n.valore;
    return n.valore < 30 ? 2000 + n.valore : 1900 + n.valore;
}

bool componiSeriale(int anno, int mese, int giorno, Calendario c, double* seriale) {
    if (mese < 1 || mese > 12 || giorno < 1) return false;
    if (c == Calendario::Hijri) {
        if (anno < kAnnoHijriMinimo || anno > kAnnoHijriMassimo || giorno > GiorniMeseHijri(anno, mese)) return false;
    } else {
        if (anno < 100 || anno > 9999 || giorno > QDate(anno, mese, 1).daysInMonth()) return false;
    }
    const double s = DateSerial(anno, mese, giorno, c);
    if (!SerialeValido(s)) return false;
    *seriale = s;
    return true;
}

}  // namespace

void Solleva(int numero) { throw jet::JetError(numero, descrizione(numero)); }

qint32 CLng(double v) {
    if (std::isnan(v)) Solleva(Err::Overflow);
    const double r = arrotondaPari(v);
    if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max()))
        Solleva(Err::Overflow);
    return qint32(r);
}

qint16 CInt(double v) {
    if (std::isnan(v)) Solleva(Err::Overflow);
    const double r = arrotondaPari(v);
    if (r < -32768.0 || r > 32767.0) Solleva(Err::Overflow);
    return qint16(r);
}

double Int(double v) { return std::floor(v); }
double Fix(double v) { return std::trunc(v); }

double Val(const QString& testo) {
    // The characters that count, without the blanks the run time skips.
    QString s;
    s.reserve(testo.size());
    for (QChar c : testo)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) s.append(c);

    if (s.startsWith(QLatin1Char('&'))) {
        int base = 8;
        qsizetype i = 1;
        if (i < s.size() && (s[i] == QLatin1Char('H') || s[i] == QLatin1Char('h'))) base = 16, ++i;
        else if (i < s.size() && (s[i] == QLatin1Char('O') || s[i] == QLatin1Char('o'))) ++i;
        qint64 v = 0;
        for (; i < s.size(); ++i) {
            const int d = s[i].isDigit() ? s[i].digitValue()
                        : (base == 16 && QStringLiteral("abcdefABCDEF").contains(s[i])) ? s[i].toLower().unicode() - 'a' + 10
                                                                                         : -1;
            if (d < 0 || d >= base) break;
            v = v * base + d;
        }
        return double(v);
    }

    QByteArray num;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) num.append(char(s[i++].unicode()));
    bool cifre = false, punto = false;
    for (; i < s.size(); ++i) {
        if (s[i].isDigit() && s[i].unicode() < 128) {
            num.append(char(s[i].unicode()));
            cifre = true;
        } else if (s[i] == QLatin1Char('.') && !punto) {
            num.append('.');
            punto = true;
        } else {
            break;
        }
    }
    if (!cifre) return 0;
    if (i < s.size() && QStringLiteral("eEdD").contains(s[i])) {
        QByteArray esp("e");
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+'))) esp.append(char(s[j++].unicode()));
        bool cifreEsp = false;
        for (; j < s.size() && s[j].isDigit() && s[j].unicode() < 128; ++j) {
            esp.append(char(s[j].unicode()));
            cifreEsp = true;
        }
        if (cifreEsp) num.append(esp);
    }
    return num.toDouble();
}

QString Trim(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == QLatin1Char(' ')) ++a;
    while (b > a && s[b - 1] == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
}

bool SerialeValido(double seriale) { return seriale >= SerialeMinimo && seriale < SerialeMassimo + 1; }

double DateSerial(int anno, int mese, int giorno, Calendario c) {
    const qint64 mesi = qint64(anno) * 12 + (mese - 1);
    const qint64 a = floorDiv(mesi, 12);
    const int m = int(mesi - a * 12) + 1;
    qint64 primo;
    if (c == Calendario::Hijri) {
        if (a < kAnnoHijriMinimo || a > kAnnoHijriMassimo) Solleva(Err::Overflow);
        primo = inizioAnnoHijri(a) + kGiorniPrimaDelMeseHijri[m - 1];
    } else {
        if (a < 99 || a > 10000) Solleva(Err::Overflow);
        primo = giorniDaCivile(a, m, 1) - kZeroSeriale;
    }
    const double s = double(primo + qint64(giorno) - 1);
    if (!SerialeValido(s)) Solleva(Err::Overflow);
    return s;
}

Parti PartiData(double seriale, Calendario c) {
    if (!SerialeValido(seriale)) Solleva(Err::InvalidCall);
    const qint64 s = qint64(std::floor(seriale));
    if (c == Calendario::Hijri) {
        const Parti p = hijriDaSeriale(s);
        if (p.anno < kAnnoHijriMinimo) Solleva(Err::InvalidCall);
        return p;
    }
    return civileDaGiorni(s + kZeroSeriale);
}

int Year(double seriale) { return PartiData(seriale).anno; }
int Month(double seriale) { return PartiData(seriale).mese; }
int Day(double seriale) { return PartiData(seriale).giorno; }

int Weekday(double seriale, int primoGiorno) {
    const qint64 s = qint64(std::floor(seriale));
    return int(((s - 1 - (primoGiorno - 1)) % 7 + 7) % 7) + 1;  // serial 1 is a Sunday
}

bool AnnoHijriBisestile(int anno) { return ((14 + 11 * qint64(anno)) % 30 + 30) % 30 < 11; }

int GiorniMeseHijri(int anno, int mese) {
    if (mese == 12) return AnnoHijriBisestile(anno) ? 30 : 29;
    return mese % 2 == 1 ? 30 : 29;
}

const QLocale& LocaleSistema() { return sistema().locale; }

void ImpostaLocaleSistema(const QLocale& locale) {
    StatoSistema& s = sistema();
    s.locale = locale;
    s.nomi = costruisciNomi(locale);
    s.composti = nomiComposti(s.nomi);
    s.ordinePronto = false;
}

OrdineData OrdineBreve() {
    StatoSistema& s = sistema();
    if (!s.ordinePronto) {
        const QString f = s.locale.dateFormat(QLocale::ShortFormat);
        const qsizetype d = f.indexOf(QLatin1Char('d')), m = f.indexOf(QLatin1Char('M')), y = f.indexOf(QLatin1Char('y'));
        if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m)) s.ordine = OrdineData::AMG;
        else if (m >= 0 && d >= 0 && m < d) s.ordine = OrdineData::MGA;
        else s.ordine = OrdineData::GMA;
        s.ordinePronto = true;
    }
    return s.ordine;
}

namespace {

// The parts of a typed date: up to three numbers and at most one month name.
struct DataDivisa {
    Numero numeri[3];
    int nNumeri = 0, mese = 0, nMesi = 0;
};

// The typed text cut into numbers and a month's name between separators; false on
// anything else, on a fourth number, a second name, or a name in the Hijri calendar.
bool dividiData(const QString& testo, Calendario c, DataDivisa& p) {
    qsizetype i = 0;
    const qsizetype n = testo.size();
    while (i < n) {
        const QChar ch = testo[i];
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('/') || ch == QLatin1Char('-') || ch == QLatin1Char('.') ||
            ch == QLatin1Char(',') || ch == QLatin1Char('\t')) {
            ++i;
        } else if (ch.isDigit()) {
            Numero num;
            while (i < n && testo[i].isDigit()) {
                if (num.cifre < 6) num.valore = num.valore * 10 + testo[i].digitValue();
                ++num.cifre;
                ++i;
            }
            if (p.nNumeri == 3) return false;
            p.numeri[p.nNumeri++] = num;
        } else if (ch.isLetter()) {
            const qsizetype inizio = i;
            while (i < n && testo[i].isLetter()) ++i;
            if (c == Calendario::Hijri) return false;
            p.mese = numeroMese(testo.mid(inizio, i - inizio));
            if (p.mese == 0 || ++p.nMesi > 1) return false;
        } else {
            return false;
        }
    }
    return true;
}

// The year, month and day the parts stand for, in the system's date order where the
// numbers leave it open; false when they cannot be told apart.
bool ordinaData(const DataDivisa& p, Calendario c, int& anno, int& mese, int& giorno) {
    const OrdineData ordine = OrdineBreve();
    const Numero* numeri = p.numeri;
    mese = p.mese;
    if (p.nMesi == 1 && p.nNumeri == 2) {
        const Numero& a = numeri[0];
        const Numero& b = numeri[1];
        if (a.annoCerto() && b.annoCerto()) return false;
        const bool primoAnno = a.annoCerto() || (!b.annoCerto() && ordine == OrdineData::AMG);
        anno = annoDaDueCifre(primoAnno ? a : b);
        giorno = (primoAnno ? b : a).valore;
    } else if (p.nMesi == 1 && p.nNumeri == 1) {
        if (!numeri[0].annoCerto()) return false;
        anno = annoDaDueCifre(numeri[0]);
        giorno = 1;
    } else if (p.nMesi == 0 && p.nNumeri == 3) {
        const int ia = ordine == OrdineData::AMG ? 0 : 2;
        const int im = ordine == OrdineData::MGA ? 0 : 1;
        const int ig = ordine == OrdineData::GMA ? 0 : (ordine == OrdineData::MGA ? 1 : 2);
        if (c == Calendario::Hijri && numeri[ia].cifre <= 2) return false;
        anno = annoDaDueCifre(numeri[ia]);
        mese = numeri[im].cifre <= 2 ? numeri[im].valore : 0;
        giorno = numeri[ig].cifre <= 2 ? numeri[ig].valore : 0;
    } else if (p.nMesi == 0 && p.nNumeri == 2) {
        const bool primoAnno = numeri[0].cifre >= 3;
        if (primoAnno == (numeri[1].cifre >= 3)) return false;
        anno = (primoAnno ? numeri[0] : numeri[1]).valore;
        mese = (primoAnno ? numeri[1] : numeri[0]).valore;
        giorno = 1;
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool LeggiData(const QString& testoDato, double* seriale, Calendario c) {
    QString testo = testoDato;
    for (const auto& [nome, inglese] : sistema().composti) testo.replace(nome, inglese, Qt::CaseInsensitive);
    DataDivisa parti;
    if (!dividiData(testo, c, parti)) return false;
    int anno = 0, mese = 0, giorno = 0;
    if (!ordinaData(parti, c, anno, mese, giorno)) return false;
    return componiSeriale(anno, mese, giorno, c, seriale);
}

bool IsDate(const QString& testo) {
    double s;
    return LeggiData(testo, &s);
}

double CDate(const Variante& v) {
    if (v.isEmpty()) return 0;
    if (v.isNull()) Solleva(Err::InvalidUseOfNull);
    const QVariant& q = v.valore();
    switch (q.typeId()) {
    case QMetaType::Bool: return q.toBool() ? -1 : 0;
    case QMetaType::QDate: {
        const QDate d = q.toDate();
        return DateSerial(d.year(), d.month(), d.day());
    }
    case QMetaType::QString: {
        double s;
        if (!LeggiData(q.toString(), &s)) Solleva(Err::TypeMismatch);
        return s;
    }
    default: {
        bool ok = false;
        const double s = q.toDouble(&ok);
        if (!ok) Solleva(Err::TypeMismatch);
        if (!SerialeValido(s)) Solleva(Err::Overflow);
        return s;
    }
    }
}

QString Format(double seriale, const QString& formato) { return Format(seriale, formato, LocaleSistema()); }

QString Format(double seriale, const QString& formato, const QLocale& locale) {
    const Parti p = PartiData(seriale);
    const Nomi& nomi = &locale == &LocaleSistema() ? sistema().nomi : nomiDi(locale);
    const int giornoQt = Weekday(seriale, 2);  // Monday = 1, as the names are kept
    const bool conGiorno = formato.contains(QLatin1Char('d'), Qt::CaseInsensitive);
    QString out;
    qsizetype i = 0;
    while (i < formato.size()) {
        const QChar c = formato[i].toLower();
        qsizetype k = i;
        while (k < formato.size() && formato[k].toLower() == c) ++k;
        const qsizetype run = k - i;
        if (c == QLatin1Char('d')) {
            if (run == 1) out += QString::number(p.giorno);
            else if (run == 2) out += QStringLiteral("%1").arg(p.giorno, 2, 10, QLatin1Char('0'));
            else if (run == 3) out += nomi.giorniBrevi[giornoQt - 1];
            else out += nomi.giorniLunghi[giornoQt - 1];
        } else if (c == QLatin1Char('m')) {
            if (run == 1) out += QString::number(p.mese);
            else if (run == 2) out += QStringLiteral("%1").arg(p.mese, 2, 10, QLatin1Char('0'));
            else if (run == 3) out += nomi.mesiBrevi[p.mese - 1];
            else out += conGiorno ? nomi.mesiLunghi[p.mese - 1] : nomi.mesiAutonomi[p.mese - 1];
        } else if (c == QLatin1Char('y') && run >= 2) {
            if (run == 2) out += QStringLiteral("%1").arg(p.anno % 100, 2, 10, QLatin1Char('0'));
            else out += QString::number(p.anno);
        } else {
            out += formato.mid(i, run);
        }
        i = k;
    }
    return out;
}

}  // namespace stirpo::vb
