#include "dates/DateGedcom.h"

#include "dates/Calendari.h"
#include "dates/Condivise.h"
#include "platform/vb/Vb.h"

#include <exception>
#include <optional>

namespace stirpo {

namespace {

const char* const kEscape[] = {"@#DGREGORIAN@", "@#DJULIAN@", "@#DHIJRI@", "@#DHEBREW@",
                               "@#DFRENCH R@",  "@#DROMAN@",  "@#DUNKNOWN@"};
const char* const kMesiGiuliani[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const kMesiEbraici[] = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS", "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
const char* const kMesiFrancesi[] = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                                     "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};

// Calendar number of an escape: 0 Gregorian (also no escape), 1 Julian, 3 Hebrew,
// 4 French republican; -1 for the calendars a value is only held in as text.
int calendarioDiEscape(const QString& escape) {
    if (escape.isEmpty() || escape.compare(QLatin1String(kEscape[0]), Qt::CaseInsensitive) == 0) return 0;
    if (escape.compare(QLatin1String(kEscape[1]), Qt::CaseInsensitive) == 0) return 1;
    if (escape.compare(QLatin1String(kEscape[3]), Qt::CaseInsensitive) == 0) return 3;
    if (escape.compare(QLatin1String(kEscape[4]), Qt::CaseInsensitive) == 0) return 4;
    return -1;
}

Variante falso() { return Variante(QVariant(false)); }

bool soloCifre(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A whole number where the run time's CInt needs one: blanks around it are allowed.
int intero(const QString& t, int massimo = 32767) {
    bool ok = false;
    const int v = vb::Trim(t).toInt(&ok);
    if (!ok) vb::Solleva(vb::Err::TypeMismatch);
    if (v < -32768 || v > massimo) vb::Solleva(vb::Err::Overflow);
    return v;
}

bool spazioTerzultimo(const QString& t) { return t.size() >= 3 && t[t.size() - 3] == QLatin1Char(' '); }

bool confine(const QString& t, qsizetype i) {
    if (i < 0 || i >= t.size()) return true;
    const QChar c = t[i];
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('(') || c == QLatin1Char(')') ||
           c == QLatin1Char('[') || c == QLatin1Char(']');
}

// Where a word stands on its own (bounded by the start, the end, a blank or a bracket),
// without regard to case: "TO" is no word of "Toronto", nor "INT" of "printed".
// Only the places where a word may start are compared.
qsizetype cercaParola(const QString& t, QLatin1String parola) {
    const qsizetype n = parola.size();
    const QStringView testo(t);
    for (qsizetype pos = 0; pos + n <= testo.size(); ++pos)
        if (confine(t, pos - 1) && confine(t, pos + n) && testo.sliced(pos, n).compare(parola, Qt::CaseInsensitive) == 0)
            return pos;
    return -1;
}

// Blanks out the first occurrence of a word (as many blanks as letters) and trims.
bool cancella(QString& t, QLatin1String parola) {
    const qsizetype pos = cercaParola(t, parola);
    if (pos < 0) return false;
    t.replace(pos, parola.size(), QString(parola.size(), QLatin1Char(' ')));
    t = vb::Trim(t);
    return true;
}

bool haGiorno(const Variante& v) {
    if (!v.haValore()) return false;
    const int tipo = v.valore().typeId();
    return tipo == QMetaType::Double || tipo == QMetaType::Int || tipo == QMetaType::LongLong;
}

// A date text of the system's parser as a day serial; the value unchanged otherwise.
Variante comeGiorno(const Variante& v) {
    double s = 0;
    if (v.valore().typeId() == QMetaType::QString && vb::LeggiData(v.toString(), &s)) return s;
    return v;
}

// A whole day, "12 JAN 1850": a year alone or a month and year are no day.
bool treParti(const QString& t) { return t.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() == 3; }

class Lettore {
public:
    explicit Lettore(const QString& valore) : t_(vb::Trim(valore)) {}

    DataGedcom leggi() {
        try {
            passi();
        } catch (const std::exception&) {
            d_.Qualificatore = QStringLiteral("INT");
            d_.NumeroValori = 0;
            d_.Data1 = falso();
        }
        if (frase_) {
            // A date before the phrase that gave no day stays in the text, in front of it.
            d_.Testo = haGiorno(d_.Data1) || parteData_.isEmpty() ? frase()
                                                                   : parteData_ + QStringLiteral(" (") + frase() + u')';
        } else if (d_.NumeroValori == 0 && !giornoTesto_) {
            d_.Testo = originale_;  // held as text: its own words, qualifiers and all
        } else {
            d_.Testo = giornoTesto_ ? Variante(*giornoTesto_) : Variante(t_);
        }
        return d_;
    }

private:
    QString frase() const { return t_; }

    void passi() {
        if (t_.contains(QLatin1Char('@'))) {
            for (const char* e : kEscape) {
                const qsizetype pos = t_.indexOf(QLatin1String(e), 0, Qt::CaseInsensitive);
                if (pos >= 0) {
                    // The same escape in front of the second date of a range goes as well:
                    // "BET @#DJULIAN@ 1700 AND @#DJULIAN@ 1701" is one Julian range.
                    const qsizetype n = qsizetype(qstrlen(e));
                    for (qsizetype p = pos; p >= 0; p = t_.indexOf(QLatin1String(e), p + n, Qt::CaseInsensitive))
                        t_.replace(p, n, QString(n, QLatin1Char(' ')));
                    t_ = vb::Trim(t_);
                    d_.Calendario = QString::fromLatin1(e);
                    break;
                }
            }
        }
        originale_ = t_;
        calendario_ = calendarioDiEscape(d_.Calendario);
        if (calendario_ < 0) return;  // Hijri, Roman, unknown: held as text with the escape
        gregoriano_ = calendario_ == 0;
        d_.NumeroValori = 1;
        // Gregorian month codes are read as they stand by the system's parser.

        if (cercaParola(t_, QLatin1String("INT")) >= 0 ||
            (t_.contains(QLatin1Char('(')) && t_.contains(QLatin1Char(')'))) ||
            t_.contains(QLatin1String("B.C."), Qt::CaseInsensitive) || t_.contains(QLatin1Char('/'))) {
            interpretata();
            if (frase_) {
                giornoFrase();
                return;
            }
        } else {
            qualificatori();
        }

        annoNudo();
        if (gregoriano_) gregoriana();
        else altroCalendario();
    }

    // INT and a phrase in brackets. The words before the bracket are the date; the
    // phrase is the text inside, as written (brackets inside it included).
    void interpretata() {
        d_.Qualificatore = QStringLiteral("INT");
        d_.NumeroValori = 0;
        const qsizetype aperta = t_.indexOf(QLatin1Char('('));
        QString prima = aperta >= 0 ? t_.left(aperta) : t_;
        cancella(prima, QLatin1String("INT"));
        prima = vb::Trim(prima);
        const QString dopo = aperta >= 0 ? vb::Trim(t_.mid(aperta + 1)) : QString();
        if (aperta >= 0 && dopo.endsWith(QLatin1Char(')'))) {
            frase_ = true;
            parteData_ = prima;
            d_.Data1 = prima;
            t_ = vb::Trim(dopo.chopped(1));
        } else {
            t_ = aperta >= 0 ? vb::Trim(t_) : prima;
        }
        if (parteData_.contains(QLatin1String("B.C."), Qt::CaseInsensitive) || parteData_.contains(QLatin1Char('/')) ||
            (!frase_ && (t_.contains(QLatin1String("B.C."), Qt::CaseInsensitive) || t_.contains(QLatin1Char('/')))))
            d_.Data1 = falso();
        if (gregoriano_ && d_.Data1.haValore()) {
            // Only a whole day goes into the day value; a year or a month stays text.
            const QString giorno = d_.Data1.toString();
            if (!treParti(giorno) || spazioTerzultimo(giorno)) d_.Data1 = falso();
            d_.Data1 = comeGiorno(d_.Data1);
            if (!haGiorno(d_.Data1)) d_.Data1 = falso();
        }
    }

    // The day before a phrase in another calendar.
    void giornoFrase() {
        if (gregoriano_ || haGiorno(d_.Data1)) return;
        if (parteData_.isEmpty() || !treParti(parteData_)) {
            d_.Data1 = falso();
            return;
        }
        const DataCalendarioRec r = converti(d_.Data1);
        d_.Data1 = r.Valida ? Variante(r.Seriale) : falso();
    }

    void qualificatori() {
        if (cancella(t_, QLatin1String("FROM"))) {
            d_.Qualificatore = QStringLiteral("FROM");
            if (cancella(t_, QLatin1String("TO"))) {
                d_.Qualificatore = QStringLiteral("FROMTO");
                d_.NumeroValori = 2;
                dividi();
            }
        } else if (cancella(t_, QLatin1String("BEF"))) {
            d_.Qualificatore = QStringLiteral("BEF");
        } else if (cancella(t_, QLatin1String("TO"))) {
            d_.Qualificatore = QStringLiteral("TO");
        } else if (cancella(t_, QLatin1String("AFT"))) {
            d_.Qualificatore = QStringLiteral("AFT");
        } else if (cancella(t_, QLatin1String("BET"))) {
            d_.Qualificatore = QStringLiteral("BET");
            if (cancella(t_, QLatin1String("AND"))) {
                d_.Qualificatore = QStringLiteral("BETAND");
                d_.NumeroValori = 2;
                dividi();
            } else {
                d_.Qualificatore = QStringLiteral("INT");
                d_.NumeroValori = 0;
            }
        } else {
            for (const char* q : {"ABT", "EST", "CAL"}) {
                if (cancella(t_, QLatin1String(q))) {
                    d_.Qualificatore = QString::fromLatin1(q);
                    break;
                }
            }
        }
    }

    // The two dates of a range, split where the blanked words were (a run of three blanks).
    void dividi() {
        const qsizetype pos = t_.indexOf(QLatin1String("   "));
        if (pos < 0) {
            d_.NumeroValori = 0;
            return;
        }
        const QString a = TogliPuntiIniziali(vb::Trim(t_.left(pos)));
        const QString b = TogliPuntiIniziali(vb::Trim(t_.mid(pos)));
        d_.Data1 = soloCifre(a) ? Variante(GedPrimoGiorno(d_.Calendario, a)) : comeGiorno(a);
        d_.Data2 = soloCifre(b) ? Variante(GedUltimoGiorno(d_.Calendario, b)) : comeGiorno(b);
        const bool valida = !spazioTerzultimo(a) && !spazioTerzultimo(b) && haGiorno(d_.Data1) && haGiorno(d_.Data2);
        if (!valida && gregoriano_) {
            d_.NumeroValori = 0;
            d_.Data1 = falso();  // a range that cannot be read gives no first day either
        }
    }

    void annoNudo() {
        t_ = vb::Trim(TogliPuntiIniziali(t_));
        const QString& q = d_.Qualificatore;
        if (soloCifre(t_)) {
            if (q.isEmpty() || q == QLatin1String("ABT") || q == QLatin1String("CAL") || q == QLatin1String("INT") ||
                q == QLatin1String("EST")) {
                d_.Qualificatore = QStringLiteral("BETAND");
                d_.Data1 = GedPrimoGiorno(d_.Calendario, t_);
                d_.Data2 = GedUltimoGiorno(d_.Calendario, t_);
                d_.NumeroValori = 2;
                giorniAnno_ = true;
            } else if (q == QLatin1String("BEF") || q == QLatin1String("TO") || q == QLatin1String("AFT") ||
                       q == QLatin1String("FROM")) {
                // A period or a limit given as a year: FROM and BEF from its first day, TO
                // and AFT from its last (TO 1860 ends where FROM 1850 TO 1860 does).
                const bool ultimo = q == QLatin1String("AFT") || q == QLatin1String("TO");
                const double g = ultimo ? GedUltimoGiorno(d_.Calendario, t_) : GedPrimoGiorno(d_.Calendario, t_);
                d_.Data1 = g;
                t_ = vb::Format(g, QStringLiteral("d mmm yyyy"));
                giorniAnno_ = true;
            }
        } else if (q.isEmpty() && d_.Calendario.isEmpty()) {
            if (soloCifre(vb::Trim(t_.right(3)))) {
                d_.Data1 = vb::CDate(Variante(t_));  // a month and year give the first of the month
            } else {
                d_.Qualificatore = QStringLiteral("INT");
                d_.NumeroValori = 0;
                d_.Data1 = falso();
            }
        }
    }

    void gregoriana() {
        const QString& q = d_.Qualificatore;
        const bool intervallo = q == QLatin1String("BETAND") || q == QLatin1String("FROMTO");
        double s = 0;
        const bool data = vb::LeggiData(t_, &s);
        if (t_.contains(QLatin1Char('/')) || t_.isEmpty() || spazioTerzultimo(t_) || (!intervallo && !data)) {
            // Held as text. An interpreted date keeps its day; a value that could not be
            // read (a two-digit year above all) gives none.
            if (q != QLatin1String("INT")) d_.Data1 = falso();
            d_.Qualificatore = QStringLiteral("INT");
            d_.NumeroValori = 0;
        } else if (data) {
            d_.Data1 = s;
        }
    }

    // Day, month code and year of a Julian, Hebrew or French republican date text.
    DataCalendarioRec converti(const Variante& v) const {
        const QString s = v.toString();
        const qsizetype p1 = s.indexOf(QLatin1Char(' '));
        const qsizetype p2 = p1 < 0 ? -1 : s.indexOf(QLatin1Char(' '), p1 + 1);
        if (p2 < 0) vb::Solleva(vb::Err::InvalidCall);
        DataCalendarioRec d;
        d.Giorno = quint8(intero(s.left(p1), 255));
        d.Mese = quint8(NumeroMeseGedcom(d_.Calendario, s.mid(p1 + 1, p2 - p1 - 1)));
        d.Anno = qint16(intero(s.mid(p2 + 1)));
        return DataDaCalendario(calendario_, d);
    }

    void altroCalendario() {
        const QString& q = d_.Qualificatore;
        if (q != QLatin1String("BETAND") && q != QLatin1String("FROMTO")) {
            if (giorniAnno_) return;
            const bool interpretata = q == QLatin1String("INT");
            if (!interpretata) d_.Data1 = t_;
            const DataCalendarioRec r = converti(d_.Data1);
            if (r.Valida) {
                d_.Data1 = r.Seriale;
                if (!interpretata) giornoTesto_ = r.Seriale;
            } else {
                d_.Qualificatore = QStringLiteral("INT");
                d_.NumeroValori = 0;
                d_.Data1 = falso();
            }
            return;
        }
        bool valida1 = haGiorno(d_.Data1);
        if (!valida1) {
            const DataCalendarioRec r = converti(d_.Data1);
            if ((valida1 = r.Valida)) d_.Data1 = r.Seriale;
        }
        bool valida2 = haGiorno(d_.Data2);
        if (!valida2) {
            const DataCalendarioRec r = converti(d_.Data2);
            if ((valida2 = r.Valida)) d_.Data2 = r.Seriale;
        }
        if (!valida1 || !valida2) {
            d_.Qualificatore = QStringLiteral("INT");
            d_.NumeroValori = 0;
            if (!valida1) d_.Data1 = falso();
        }
    }

    DataGedcom d_;
    QString t_;
    QString originale_;                   // the value without its escape, trimmed
    QString parteData_;                   // the words before a phrase in brackets
    bool frase_ = false;                  // the value ends with a phrase in brackets
    int calendario_ = 0;
    bool gregoriano_ = true;
    bool giorniAnno_ = false;             // a bare year already gave its days
    std::optional<double> giornoTesto_;   // the day that replaces the rest text
};

double giornoAnno(const QString& calendario, const QString& anno, bool ultimo) {
    const int c = calendarioDiEscape(calendario);
    if (c < 0) return 0;
    DataCalendarioRec d;
    d.Anno = qint16(intero(anno));
    d.Mese = 1;
    d.Giorno = 1;
    if (ultimo) {
        d.Mese = (c == 3 || c == 4) ? 13 : 12;
        d.Giorno = c == 3 ? 29 : c == 4 ? 5 : 31;
    }
    const DataCalendarioRec r = DataDaCalendario(c, d);
    if (!r.Valida) vb::Solleva(vb::Err::InvalidCall);
    return r.Seriale;
}

}  // namespace

DataGedcom LeggiDataGedcom(const QString& Valore) { return Lettore(Valore).leggi(); }

void GedLeggiData(const QString& Valore) {
    const DataGedcom d = LeggiDataGedcom(Valore);
    DataTesto = d.Testo;
    DataQualificatore = d.Qualificatore;
    DataCalendario = d.Calendario;
    DataNumeroValori = d.NumeroValori;
    DataData1 = d.Data1;
    DataData2 = d.Data2;
}

double GedPrimoGiorno(const QString& Calendario, const QString& Anno) { return giornoAnno(Calendario, Anno, false); }

double GedUltimoGiorno(const QString& Calendario, const QString& Anno) { return giornoAnno(Calendario, Anno, true); }

QString TogliPuntiIniziali(const Variante& Valore) {
    QString t = Valore.toString();
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char('.')) ++i;
    return t.mid(i);
}

int NumeroMeseGedcom(const QString& Calendario, const QString& Mese) {
    auto cerca = [&](const auto& tabella) {
        int n = 0;
        for (const char* codice : tabella) {
            ++n;
            if (Mese.compare(QLatin1String(codice), Qt::CaseInsensitive) == 0) return n;
        }
        return 0;
    };
    switch (calendarioDiEscape(Calendario)) {
    case 1: return cerca(kMesiGiuliani);
    case 3: return cerca(kMesiEbraici);
    case 4: return cerca(kMesiFrancesi);
    default: return 0;
    }
}

QString CodiceMeseGedcom(const QString& Calendario, int Mese) {
    const int c = calendarioDiEscape(Calendario);
    if (Mese < 1) return {};
    if ((c == 0 || c == 1) && Mese <= 12) return QString::fromLatin1(kMesiGiuliani[Mese - 1]);
    if (c == 3 && Mese <= 13) return QString::fromLatin1(kMesiEbraici[Mese - 1]);
    if (c == 4 && Mese <= 13) return QString::fromLatin1(kMesiFrancesi[Mese - 1]);
    return {};
}

void MeseGedcom(const QString& MeseLocale, int Mese) {
    if (MeseLocale.isEmpty() || Mese < 1 || Mese > 12) return;
    QString t = DataTesto.toString();
    const qsizetype pos = t.indexOf(MeseLocale, 0, Qt::CaseInsensitive);
    if (pos < 0) return;
    const QString codice = QString::fromLatin1(kMesiGiuliani[Mese - 1]);
    for (qsizetype i = 0; i < 3 && pos + i < t.size(); ++i) t[pos + i] = codice[i];
    DataTesto = t;
}

}  // namespace stirpo
