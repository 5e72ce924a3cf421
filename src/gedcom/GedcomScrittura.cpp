#include "gedcom/GedcomScrittura.h"

#include "dates/Calendari.h"
#include "dates/DateGedcom.h"
#include "gedcom/CodiciPagina.h"
#include "gedcom/Codifiche.h"
#include "gedcom/GedcomRighe.h"
#include "platform/jet/Jet.h"

#include <QSaveFile>
#include <algorithm>
#include <limits>

namespace stirpo {

namespace {

constexpr qsizetype kBlocco = 1 << 20;  // bytes gathered before each write to the file
constexpr int kBudgetMinimo = 8;        // room left for a value even after an absurdly long tag

bool blanco(QChar c) { return c == u' '; }
bool dentroCoppia(QStringView t, qsizetype i) { return i > 0 && i < t.size() && t[i - 1].isHighSurrogate() && t[i].isLowSurrogate(); }

// A text already in GEDCOM form (grezzo: its "@" doubled, a calendar escape as it
// stands) weighs one byte for each "@" it holds, and is never cut between two of them.
int peso(QChar c, bool utf8, bool grezzo) { return grezzo && c == u'@' ? 1 : PesoCarattere(c, utf8); }
bool spezzabile(QStringView t, qsizetype i, bool grezzo) {
    return !dentroCoppia(t, i) && !(grezzo && i > 0 && i < t.size() && t[i - 1] == u'@' && t[i] == u'@');
}

int pesoTesto(QStringView t, bool utf8, bool grezzo = false) {
    int totale = 0;
    for (QChar c : t) totale += peso(c, utf8, grezzo);
    return totale;
}

// The characters of t, from its start, that fit into budget bytes, never half a pair.
qsizetype adatta(QStringView t, int budget, bool utf8) {
    qsizetype i = 0;
    int peso = 0;
    while (i < t.size()) {
        const int w = PesoCarattere(t[i], utf8);
        if (peso + w > budget) break;
        peso += w;
        ++i;
    }
    if (dentroCoppia(t, i)) --i;
    return i;
}

// t at the end of out, each "@" doubled.
void accodaRaddoppiata(QString& out, QStringView t) {
    if (!t.contains(u'@')) {
        out += t;
        return;
    }
    for (QChar c : t) {
        out += c;
        if (c == u'@') out += c;
    }
}

QString raddoppia(QStringView t) {
    QString out;
    accodaRaddoppiata(out, t);
    return out;
}

// Cuts one line of a text (no line break in it) into pieces.
void tagliaLinea(QStringView linea, const QString& tagIniziale, int limite, int primo, int altri, bool utf8,
                 QVector<PezzoTesto>& out, bool grezzo = false) {
    const qsizetype n = linea.size();
    qsizetype p = 0;
    bool primoPezzo = true;
    do {
        const int budget = std::max(out.isEmpty() ? primo : altri, kBudgetMinimo);
        qsizetype e = p;
        int pesoPezzo = 0;
        while (e < n && e - p < limite) {
            const int w = peso(linea[e], utf8, grezzo);
            if (pesoPezzo + w > budget) break;
            pesoPezzo += w;
            ++e;
        }
        qsizetype taglio = n;
        if (e < n) {
            if (!spezzabile(linea, e, grezzo)) --e;
            if (e == p) e = spezzabile(linea, p + 1, grezzo) ? p + 1 : p + 2;  // always move on
            taglio = e;
            while (taglio > p && (blanco(linea[taglio - 1]) || blanco(linea[taglio]) || !spezzabile(linea, taglio, grezzo)))
                --taglio;
            // No place without a blank beside it: cut at the limit, between whole characters.
            if (taglio == p) taglio = e;
        }
        out.append({primoPezzo ? tagIniziale : QStringLiteral("CONC"), linea.mid(p, taglio - p).toString()});
        primoPezzo = false;
        p = taglio;
    } while (p < n);
}

// Calendar number of an escape for writing: 0 Gregorian (or none), 1 Julian, 3 Hebrew,
// 4 French republican; -1 for a calendar whose days are not written in it.
int calendarioScritto(const QString& escape) {
    if (escape.isEmpty() || escape.compare(u"@#DGREGORIAN@", Qt::CaseInsensitive) == 0) return 0;
    if (escape.compare(u"@#DJULIAN@", Qt::CaseInsensitive) == 0) return 1;
    if (escape.compare(u"@#DHEBREW@", Qt::CaseInsensitive) == 0) return 3;
    if (escape.compare(u"@#DFRENCH R@", Qt::CaseInsensitive) == 0) return 4;
    return -1;
}

bool haGiorno(const QVariant& v) {
    if (v.isNull()) return false;
    bool ok = false;
    v.toDouble(&ok);
    return ok && v.typeId() != QMetaType::QString;
}

// Every date row of an export passes here: the text is built in one string, with no
// temporary for each part.
void accodaNumero(QString& out, int n) {
    if (n < 0) {
        out += QString::number(n);
        return;
    }
    char16_t cifre[12];
    int k = 0;
    do {
        cifre[k++] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (k > 0) out += QChar(cifre[--k]);
}

// "d MMM yyyy" ("yyyy B.C." for a year before our era). The years come as the calendar
// counts them, with no year 0: -1 is 1 B.C., the year before A.D. 1.
QString testoGiorno(int g, const QString& mese, int a) {
    QString out;
    out.reserve(16);
    accodaNumero(out, g);
    out += u' ';
    out += mese;
    out += u' ';
    if (a > 0) {
        accodaNumero(out, a);
    } else {
        accodaNumero(out, a < 0 ? -a : 1);
        out += QLatin1String(" B.C.");
    }
    return out;
}

// A day as "d MMM yyyy": in the calendar of the escape, with the escape in front, when
// the calendar is one GEDCOM writes; otherwise Gregorian. "" for no day.
QString giorno(const QVariant& v, const QString& escape) {
    if (!haGiorno(v)) return {};
    const double seriale = v.toDouble();
    const int c = calendarioScritto(escape);
    if (c > 0) {
        const DataCalendarioRec r = DataInCalendario(c, seriale);
        const QString mese = CodiceMeseGedcom(escape, r.Mese);
        if (r.Valida && !mese.isEmpty()) return escape.toUpper() + u' ' + testoGiorno(r.Giorno, mese, r.Anno);
    }
    int a = 0, m = 0, g = 0;
    if (!jet::DateFromSerial(seriale, &a, &m, &g)) return {};
    return testoGiorno(g, CodiceMeseGedcom(QString(), m), a);
}

}  // namespace

int PesoCarattere(QChar c, bool utf8) {
    const char16_t u = c.unicode();
    if (u == u'@') return 2;
    if (u < 0x80 || !utf8) return 1;
    if (u < 0x800 || c.isSurrogate()) return 2;
    return 3;
}

QVector<PezzoTesto> SpezzaTestoGedcom(QStringView testo, int limite, int primo, int altri, bool utf8) {
    QVector<PezzoTesto> out;
    limite = std::max(limite, 1);
    const qsizetype n = testo.size();
    qsizetype i = 0;
    for (;;) {
        qsizetype fine = i;
        while (fine < n && testo[fine] != u'\r' && testo[fine] != u'\n') ++fine;
        tagliaLinea(testo.sliced(i, fine - i), out.isEmpty() ? QString() : QStringLiteral("CONT"), limite, primo, altri, utf8, out);
        if (fine >= n) break;
        i = fine + ((testo[fine] == u'\r' && fine + 1 < n && testo[fine + 1] == u'\n') ? 2 : 1);
    }
    return out;
}

QString ValoreDataGedcom(const QVariant& testo, const QVariant& data1, const QVariant& data2, bool utf8, int budget) {
    const QString t = testo.isNull() ? QString() : testo.toString();
    QString qualificatore, escape, frase;
    const qsizetype inizio = t.indexOf(QLatin1String("!!"));
    QString d1;
    if (inizio >= 0) {
        const qsizetype dopo = inizio + 2;
        const qsizetype dollari = t.indexOf(QLatin1String("$$"), dopo);
        const qsizetype finePrima = dollari < 0 ? t.size() : dollari;
        const qsizetype barra = t.indexOf(u'/', dopo);
        if (barra >= 0 && barra < finePrima) {
            qualificatore = t.mid(dopo, barra - dopo).trimmed().toUpper();
            escape = t.mid(barra + 1, finePrima - barra - 1).trimmed();
        } else {
            qualificatore = t.mid(dopo, finePrima - dopo).trimmed().toUpper();
        }
        if (dollari >= 0) frase = t.mid(dollari + 2);
        // A date kept as text with its calendar is an interpreted date.
        if (!escape.isEmpty()) qualificatore = QStringLiteral("INT");
        d1 = giorno(data1, escape);
    } else if (haGiorno(data1)) {
        d1 = giorno(data1, QString());
    } else {
        // A text that is no stored date goes out as it stands.
        return raddoppia(QStringView(t).first(adatta(t, budget, utf8)));
    }
    const QString d2 = giorno(data2, escape);

    if (qualificatore.isEmpty()) return d1;
    if (qualificatore == QLatin1String("FROMTO")) return QStringLiteral("FROM ") + d1 + QStringLiteral(" TO ") + d2;
    if (qualificatore == QLatin1String("BETAND")) return QStringLiteral("BET ") + d1 + QStringLiteral(" AND ") + d2;
    if (qualificatore != QLatin1String("INT")) return qualificatore + u' ' + d1;

    QString prima, dopo;
    const qsizetype aperta = frase.indexOf(u'(');
    const QString parteData = aperta > 0 && frase.endsWith(u')') ? frase.left(aperta).trimmed() : QString();
    if (d1.isEmpty() && !parteData.isEmpty() &&
        LeggiDataGedcom(escape + u' ' + parteData).NumeroValori > 0) {
        // A date no day could hold, kept in front of its phrase: "INT 1850 (circa)".
        prima = QStringLiteral("INT ");
        if (!escape.isEmpty()) prima += escape.toUpper() + u' ';
        prima += parteData + QStringLiteral(" (");
        frase = frase.mid(aperta + 1).chopped(1).trimmed();
        dopo = QStringLiteral(")");
    } else if (!escape.isEmpty() && d1.isEmpty()) {
        // Held only as text in its own calendar: the escape, then the text as read.
        prima = escape.toUpper();
        if (!frase.isEmpty()) prima += u' ';
    } else if (d1.isEmpty()) {
        // Held only as text: GEDCOM's date phrase; nothing for no text at all.
        if (frase.trimmed().isEmpty()) return {};
        prima = QStringLiteral("(");
        dopo = QStringLiteral(")");
    } else {
        prima = QStringLiteral("INT ") + d1 + QStringLiteral(" (");
        dopo = QStringLiteral(")");
    }
    const int resto = budget - pesoTesto(prima, utf8) - pesoTesto(dopo, utf8);
    return prima + raddoppia(QStringView(frase).first(adatta(frase, std::max(resto, 0), utf8))) + dopo;
}

QString ValoreDataScritta(const QString& scritta, bool utf8, int budget) {
    QString out;
    qsizetype i = 0;
    while (i < scritta.size()) {
        // A calendar escape, in front of the value or of each of its dates, as it stands.
        const qsizetype escape = scritta.indexOf(QLatin1String("@#D"), i, Qt::CaseInsensitive);
        const qsizetype fine = escape < 0 ? -1 : scritta.indexOf(u'@', escape + 1);
        if (fine < 0) {
            accodaRaddoppiata(out, QStringView(scritta).mid(i));
            break;
        }
        accodaRaddoppiata(out, QStringView(scritta).mid(i, escape - i));
        out += QStringView(scritta).mid(escape, fine + 1 - escape);
        i = fine + 1;
    }
    if (pesoTesto(out, utf8) > budget) return {};
    return out;
}

// ---------------------------------------------------------------- ScrittoreGedcom

ScrittoreGedcom::ScrittoreGedcom(bool utf8, int limiteTesto, int codicePagina)
    : utf8_(utf8), limiteTesto_(std::max(limiteTesto, 1)),
      pagina_(CodicePagina::DelNumero(codicePagina > 0 ? codicePagina : CodicePaginaAnsiInUso())) {
    if (!pagina_) pagina_ = CodicePagina::DelNumero(1252);
}

ScrittoreGedcom::~ScrittoreGedcom() { annulla(); }

bool ScrittoreGedcom::apri(const QString& percorso) {
    annulla();
    righe_ = records_ = 0;
    sostituiti_ = 0;
    errore_.clear();
    file_ = std::make_unique<QSaveFile>(percorso);
    if (!file_->open(QIODevice::WriteOnly)) {
        errore_ = file_->errorString();
        file_.reset();
        return false;
    }
    buffer_.reserve(kBlocco + 4096);
    if (utf8_) buffer_.append("\xEF\xBB\xBF");
    return true;
}

void ScrittoreGedcom::scarica() {
    if (!file_ || buffer_.isEmpty()) return;
    if (file_->write(buffer_) != buffer_.size()) {
        errore_ = file_->errorString();
        throw ErroreScritturaGedcom(errore_.toStdString());
    }
    buffer_.truncate(0);
}

bool ScrittoreGedcom::chiudi() {
    if (!file_) return false;
    try {
        scarica();
    } catch (const ErroreScritturaGedcom&) {
        annulla();
        return false;
    }
    const bool fatto = file_->commit();
    if (!fatto) errore_ = file_->errorString();
    file_.reset();
    buffer_.clear();
    return fatto;
}

void ScrittoreGedcom::annulla() {
    if (file_) file_->cancelWriting();
    file_.reset();  // a cancelled save file removes its temporary file
    buffer_.clear();
}

// A control character (a NUL, an escape, a stray line break) would break the line or
// the file: it goes out as a blank. Tab is text.
static bool controllo(QChar c) { return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F; }

void ScrittoreGedcom::emetti(QStringView riga) {
    if (std::any_of(riga.begin(), riga.end(), controllo)) {
        QString pulita = riga.toString();
        for (QChar& c : pulita)
            if (controllo(c)) c = u' ';
        emetti(pulita);
        return;
    }
    if (utf8_) AccodaUtf8(buffer_, riga);
    else pagina_->accoda(buffer_, riga, &sostituiti_, &mancanti_);
    buffer_.append("\r\n", 2);
    ++righe_;
    if (buffer_.size() >= kBlocco) scarica();
}

void ScrittoreGedcom::testa(int livello) {
    riga_.truncate(0);  // the line's buffer is kept from one line to the next
    if (livello >= 0 && livello <= 9) riga_ += QChar(u'0' + livello);
    else riga_ += QString::number(livello);
    riga_ += u' ';
}

void ScrittoreGedcom::pezzi(int livello, QStringView tag, QStringView testo, QStringView xref, int limite) {
    testa(livello);
    if (!xref.isEmpty()) {
        riga_ += u'@';
        riga_ += xref;
        riga_ += QStringLiteral("@ ");
    }
    riga_ += tag;
    const int primo = LunghezzaRigaGedcom - pesoTesto(riga_, utf8_) - 1;
    // Most values are one short line: one piece, no cut to look for.
    if (testo.size() <= limite && !testo.contains(u'\r') && !testo.contains(u'\n') && pesoTesto(testo, utf8_) <= primo) {
        if (!testo.isEmpty()) {
            riga_ += u' ';
            accodaRaddoppiata(riga_, testo);
        }
        emetti(riga_);
        return;
    }
    const QString testaSotto = QString::number(livello + 1) + u' ';
    const int altri = LunghezzaRigaGedcom - pesoTesto(testaSotto, utf8_) - 5;  // "CONC " or "CONT "
    const QVector<PezzoTesto> parti = SpezzaTestoGedcom(testo, limite, primo, altri, utf8_);
    // A line without a value ends with its tag.
    if (!parti.first().testo.isEmpty()) riga_ += u' ' + raddoppia(parti.first().testo);
    emetti(riga_);
    for (qsizetype k = 1; k < parti.size(); ++k) {
        QString sotto = testaSotto + parti[k].tag;
        if (!parti[k].testo.isEmpty()) sotto += u' ' + raddoppia(parti[k].testo);
        emetti(sotto);
    }
}

void ScrittoreGedcom::valore(int livello, QStringView tag, QStringView valore) {
    // A value that is a pointer as a whole (a link the archive keeps as text) stays one.
    if (PuntatoreGedcom(valore)) {
        grezza(livello, tag, valore);
        return;
    }
    pezzi(livello, tag, valore, {}, std::numeric_limits<int>::max());
}

void ScrittoreGedcom::letterale(int livello, QStringView tag, QStringView valore) {
    pezzi(livello, tag, valore, {}, std::numeric_limits<int>::max());
}

void ScrittoreGedcom::puntatoreSeguito(int livello, QStringView tag, QStringView id, QStringView seguito) {
    puntatore(livello, tag, id);
    if (seguito.isEmpty()) return;
    const QString testaSotto = QString::number(livello + 1) + u' ';
    const int budget = LunghezzaRigaGedcom - pesoTesto(testaSotto, utf8_) - 5;  // "CONC " or "CONT "
    const QVector<PezzoTesto> parti = SpezzaTestoGedcom(seguito, limiteTesto_, budget, budget, utf8_);
    for (qsizetype k = 0; k < parti.size(); ++k) {
        // The first piece goes on from the pointer's line; empty, a line break comes first.
        if (k == 0 && parti[k].testo.isEmpty()) continue;
        QString sotto = testaSotto + (k == 0 ? QStringLiteral("CONC") : parti[k].tag);
        if (!parti[k].testo.isEmpty()) sotto += u' ' + raddoppia(parti[k].testo);
        emetti(sotto);
    }
}

void ScrittoreGedcom::testo(int livello, QStringView tag, QStringView testo, QStringView xref) {
    if (!xref.isEmpty()) ++records_;
    pezzi(livello, tag, testo, xref, limiteTesto_);
}

void ScrittoreGedcom::puntatore(int livello, QStringView tag, QStringView id) {
    if (id.isEmpty()) {
        nuda(livello, tag);
        return;
    }
    testa(livello);
    riga_ += tag;
    riga_ += QStringLiteral(" @");
    riga_ += id;
    riga_ += u'@';
    emetti(riga_);
}

void ScrittoreGedcom::nuda(int livello, QStringView tag) {
    testa(livello);
    riga_ += tag;
    emetti(riga_);
}

void ScrittoreGedcom::record(QStringView id, QStringView tag) {
    ++records_;
    testa(0);
    riga_ += u'@';
    riga_ += id;
    riga_ += QStringLiteral("@ ");
    riga_ += tag;
    emetti(riga_);
}

void ScrittoreGedcom::grezza(int livello, QStringView tag, QStringView valore) {
    testa(livello);
    riga_ += tag;
    // No line ends with a blank ("FROM " of a range without its days).
    while (valore.endsWith(u' ')) valore.chop(1);
    const int primo = LunghezzaRigaGedcom - pesoTesto(riga_, utf8_) - 1;
    if (pesoTesto(valore, utf8_, true) <= primo) {
        if (!valore.isEmpty()) {
            riga_ += u' ';
            riga_ += valore;
        }
        emetti(riga_);
        return;
    }
    // Too long for one line (a long date phrase): the rest on CONC lines.
    const QString testaSotto = QString::number(livello + 1) + QStringLiteral(" CONC ");
    const int altri = LunghezzaRigaGedcom - pesoTesto(testaSotto, utf8_);
    QVector<PezzoTesto> parti;
    tagliaLinea(valore, QString(), std::numeric_limits<int>::max(), primo, altri, utf8_, parti, true);
    riga_ += u' ';
    riga_ += parti.first().testo;
    emetti(riga_);
    for (qsizetype k = 1; k < parti.size(); ++k) emetti(testaSotto + parti[k].testo);
}

void ScrittoreGedcom::riga(QStringView testo) {
    if (testo.startsWith(u"0 ") && testo != u"0 TRLR") ++records_;
    emetti(testo);
}

}  // namespace stirpo
