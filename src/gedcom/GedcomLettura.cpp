#include "gedcom/GedcomLettura.h"

#include "gedcom/Ansel.h"
#include "gedcom/CodiciPagina.h"
#include "gedcom/Codifiche.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Testi.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace stirpo {

namespace {

// The parts of the code page's report lines.
constexpr int kTestoPaginaOpzioni = 22202;    // the one set in Options
constexpr int kTestoPaginaDelFile = 22203;    // the one the file names at a line
constexpr int kTestoPaginaSuggerita = 22204;  // read in ^1^, the language suggests ^2^

QString codificaDaByte(QByteArrayView b) {
    auto inizia = [&](std::initializer_list<uchar> segno) {
        if (b.size() < qsizetype(segno.size())) return false;
        qsizetype i = 0;
        for (uchar c : segno)
            if (uchar(b[i++]) != c) return false;
        return true;
    };
    // In this order: FF FE 00 00 is UTF-32, not UTF-16.
    if (inizia({0xFF, 0xFE, 0x00, 0x00})) return QStringLiteral("UTF-32/UCS-4 little endian");
    if (inizia({0x00, 0x00, 0xFE, 0xFF})) return QStringLiteral("UTF-32/UCS-4 big endian");
    if (inizia({0xFF, 0xFE})) return QStringLiteral("UTF-16/UCS-2 little endian");
    if (inizia({0xFE, 0xFF})) return QStringLiteral("UTF-16/UCS-2 big endian");
    if (inizia({0xEF, 0xBB, 0xBF})) return QStringLiteral("UTF-8");
    // Without a mark: the "0 " of "0 HEAD" in the wide encodings.
    if (inizia({'0', 0x00, 0x00, 0x00})) return QStringLiteral("UTF-32/UCS-4 little endian");
    if (inizia({0x00, 0x00, 0x00, '0'})) return QStringLiteral("UTF-32/UCS-4 big endian");
    if (inizia({'0', 0x00, ' ', 0x00})) return QStringLiteral("UTF-16/UCS-2 little endian");
    if (inizia({0x00, '0', 0x00, ' '})) return QStringLiteral("UTF-16/UCS-2 big endian");
    return QStringLiteral("ANSI");
}

bool interruzione(char c) { return c == '\n' || c == '\r'; }

// The first CR or LF of d[i..n), or n; sixteen bytes at a time where the processor can.
qsizetype cercaInterruzione(const char* d, qsizetype i, qsizetype n) {
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (n - i >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const int trovati = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (trovati) return i + __builtin_ctz(unsigned(trovati));
        i += 16;
    }
#endif
    while (i < n && !interruzione(d[i])) ++i;
    return i;
}

bool uguale(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A tag compared with one of ours (ASCII, upper case), without regard to case.
bool eTag(QStringView tag, QStringView nostro) { return tag.size() == nostro.size() && uguale(tag, nostro); }

// Follows the first lines of a file given piece by piece, up to the end of its HEAD
// record, and tells whether the header names a character set: a level 1 CHAR line with
// a value, as the reader's CHAR switch takes it.
class TestaChar {
public:
    // False once the header has ended (the rest need not be given).
    bool aggiungi(QByteArrayView pezzo) {
        for (const char c : pezzo) {
            if (finita_) return false;
            if (!interruzione(c)) {
                if (linea_.size() < kInizio) linea_.append(c);
                continue;
            }
            linea();
            linea_.clear();
        }
        return !finita_;
    }
    // After the last piece: true when the header names a character set.
    bool nominaChar() {
        if (!finita_) linea();
        return char_;
    }

private:
    // Enough of a line for its level, tag and the start of its value.
    static constexpr qsizetype kInizio = 256;

    void linea() {
        qsizetype i = 0;
        const qsizetype n = linea_.size();
        while (i < n && uchar(linea_[i]) <= 0x20) ++i;
        if (i == n) return;
        const qsizetype livello = i;
        while (i < n && linea_[i] != ' ') ++i;
        while (i < n && linea_[i] == ' ') ++i;
        const qsizetype tag = i;
        while (i < n && linea_[i] != ' ') ++i;
        const QByteArrayView l(linea_);
        const QByteArrayView primo = l.sliced(livello, tag - livello).trimmed();
        const QByteArrayView t = l.sliced(tag, i - tag);
        const auto uguale = [](QByteArrayView a, const char* b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
        if (primo == "0") {
            // The first line opens the header when it is HEAD; any later level 0 line ends it.
            finita_ = righe_ > 0 || !uguale(t, "HEAD");
        } else if (primo == "1" && uguale(t, "CHAR")) {
            char_ = !l.sliced(i).trimmed().isEmpty();
            finita_ = char_;
        }
        ++righe_;
    }

    QByteArray linea_;
    qint64 righe_ = 0;
    bool finita_ = false;
    bool char_ = false;
};

// True for a file whose header names no character set and whose bytes are UTF-8
// throughout, some character taking more than one byte. Such a file is read through once
// before its lines are (a file whose header names its set is not read past the header).
bool utf8NonDichiarato(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return false;
    TestaChar testa;
    bool inTesta = true;
    ControlloUtf8 utf8;
    QByteArray pezzo(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 letti = f.read(pezzo.data(), pezzo.size());
        if (letti < 0) return false;
        if (letti == 0) break;
        const QByteArrayView v(pezzo.constData(), qsizetype(letti));
        if (inTesta) inTesta = testa.aggiungi(v);
        if (!inTesta && testa.nominaChar()) return false;
        if (!utf8.aggiungi(v)) return false;
    }
    return !testa.nominaChar() && utf8.valido() && utf8.multibyte();
}

}  // namespace

QString GedCodifica(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return codificaDaByte(f.read(4));
}

bool GedCodificaLeggibile(const QString& nome) {
    return nome == QLatin1String("ANSI") || nome == QLatin1String("UTF-8");
}

void GedCodificaRifiutata(const QString& nome) {
    Chiedi({.testo = 673, .parametri = {nome}});
}

QByteArray GedFineRiga(QByteArrayView testo) {
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (!interruzione(testo[i])) continue;
        const char dopo = i + 1 < testo.size() ? testo[i + 1] : '\0';
        if (testo[i] == '\r') return dopo == '\n' ? QByteArray("\r\n") : QByteArray("\r");
        return dopo == '\r' ? QByteArray("\n\r") : QByteArray("\n");
    }
    return {};
}

QString ProblemaRiga::descrizione() const { return VocStr(int(tipo)); }

LettoreGedcom::LettoreGedcom() : LettoreGedcom(Opzioni{}) {}

LettoreGedcom::LettoreGedcom(const Opzioni& opzioni) : o_(opzioni) {
    if (o_.blocco < 16) o_.blocco = 16;
}

LettoreGedcom::~LettoreGedcom() = default;

void LettoreGedcom::chiudi() {
    file_.reset();
    codifica_.clear();
    conversione_.clear();
    conv_ = Conversione::Ansi;
    paginaOpzioni_ = pagina_ = nullptr;
    rigaPagina_ = rigaLingua_ = 0;
    testoPagina_.clear();
    lingua_.clear();
    testoLingua_.clear();
    versAperto_ = altiAnsi_ = paginaDetta_ = false;
    term_ = Terminatore::Ignoto;
    buf_.clear();
    ricucita_.clear();
    attesa_.clear();
    presa_.clear();
    inAttesa_ = false;
    inizio_ = cerca_ = dati_ = 0;
    eof_ = fine_ = trlr_ = interrotta_ = charAperto_ = inTesta_ = false;
    livelloPrecedente_ = 0;
    righe_ = rigaFile_ = 0;
    lunghezza_ = 0;
    errore_.clear();
    problemi_.clear();
}

bool LettoreGedcom::apri(const QString& percorso) {
    chiudi();
    paginaOpzioni_ = CodicePagina::DelNumero(o_.codicePagina > 0 ? o_.codicePagina : CodicePaginaAnsiInUso());
    if (!paginaOpzioni_) paginaOpzioni_ = CodicePagina::DelNumero(1252);
    pagina_ = paginaOpzioni_;
    file_ = std::make_unique<QFile>(percorso);
    if (!file_->open(QIODevice::ReadOnly)) {
        errore_ = file_->errorString();
        fine_ = true;
        return false;
    }
    riempi();
    if (!errore_.isEmpty()) {
        file_.reset();
        fine_ = true;
        return false;
    }
    codifica_ = codificaDaByte(QByteArrayView(buf_.constData(), dati_));
    if (!GedCodificaLeggibile(codifica_)) {
        errore_ = QStringLiteral("%1: %2").arg(percorso, codifica_);
        file_.reset();
        fine_ = true;
        return false;
    }
    if (codifica_ == QLatin1String("UTF-8")) {
        impostaConversione(codifica_);
        inizio_ = cerca_ = 3;  // the byte-order mark never reaches the first line
    } else if (utf8NonDichiarato(percorso)) {
        impostaConversione(QStringLiteral("UTF-8"));
        ProblemaRiga p;
        p.tipo = ProblemaGedcom::Utf8SenzaChar;
        problemi_.append(p);
    } else {
        charAperto_ = o_.cambioChar;
    }
    return true;
}

bool LettoreGedcom::impostaConversione(const QString& nome) {
    conversione_ = nome;
    const auto tra = [&](std::initializer_list<const char16_t*> nomi) {
        for (const char16_t* n : nomi)
            if (uguale(nome, QStringView(n))) return true;
        return false;
    };
    conv_ = Conversione::Ansi;
    pagina_ = paginaOpzioni_;
    versAperto_ = false;
    if (tra({u"UTF-8", u"UTF8"})) conv_ = Conversione::Utf8;
    else if (tra({u"ANSEL"})) conv_ = Conversione::Ansel;
    else if (tra({u"IBMPC", u"IBM PC", u"IBM-PC", u"CP437", u"IBM437"})) conv_ = Conversione::Cp437;
    else if (tra({u"MACINTOSH", u"MACROMAN"})) conv_ = Conversione::MacRoman;
    else {
        const int numero = CodicePaginaDelNome(nome);
        if (numero < 0) return false;
        // "ANSI" alone leaves the code page to a VERS line under it, or to the options.
        versAperto_ = numero == 0;
        if (numero > 0) pagina_ = CodicePagina::DelNumero(numero);
    }
    return true;
}

QByteArray LettoreGedcom::fineRiga() const {
    switch (term_) {
    case Terminatore::Lf: return "\n";
    case Terminatore::Cr: return "\r";
    case Terminatore::CrLf: return "\r\n";
    case Terminatore::LfCr: return "\n\r";
    case Terminatore::Ignoto: break;
    }
    return {};
}

qint64 LettoreGedcom::posizione() const { return file_ ? file_->pos() - (dati_ - inizio_) : 0; }

qint64 LettoreGedcom::dimensione() const { return file_ ? file_->size() : 0; }

// Appends the next chunk behind the unread rest, which moves to the front: the buffer
// holds one line's start plus one chunk, and grows only for a line longer than that.
void LettoreGedcom::riempi() {
    if (eof_ || !file_) return;
    if (inizio_ > 0) {
        const qsizetype resto = dati_ - inizio_;
        if (resto > 0) std::memmove(buf_.data(), buf_.constData() + inizio_, size_t(resto));
        cerca_ -= inizio_;
        dati_ = resto;
        inizio_ = 0;
    }
    if (buf_.size() < dati_ + o_.blocco) buf_.resize(dati_ + o_.blocco);
    const qint64 letti = file_->read(buf_.data() + dati_, o_.blocco);
    if (letti < 0) {
        errore_ = file_->errorString();
        eof_ = true;
    } else if (letti == 0) {
        eof_ = true;
    } else {
        dati_ += qsizetype(letti);
    }
}

// The bytes of the next line, its terminator left out. Every CR, LF and CR LF ends a
// line (so does LF CR in a file whose lines end so), whatever the first line break was:
// a file with mixed line ends loses nothing, and the chunk boundaries fall anywhere.
bool LettoreGedcom::prossimaLinea(QByteArrayView* linea) {
    for (;;) {
        const char* d = buf_.constData();
        const qsizetype i = cercaInterruzione(d, cerca_, dati_);
        if (i < dati_ && (i + 1 < dati_ || eof_)) {
            const char c = d[i];
            const char dopo = i + 1 < dati_ ? d[i + 1] : '\0';
            if (term_ == Terminatore::Ignoto) {
                if (c == '\r') {
                    term_ = dopo == '\n' ? Terminatore::CrLf : Terminatore::Cr;
                } else {
                    term_ = dopo == '\r' ? Terminatore::LfCr : Terminatore::Lf;
                }
            }
            const bool coppia = (c == '\r' && dopo == '\n' && term_ != Terminatore::LfCr) ||
                                (c == '\n' && dopo == '\r' && term_ == Terminatore::LfCr);
            *linea = QByteArrayView(d + inizio_, i - inizio_);
            inizio_ = cerca_ = i + (coppia ? 2 : 1);
            return true;
        }
        if (eof_) {
            if (inizio_ >= dati_) return false;
            *linea = QByteArrayView(d + inizio_, dati_ - inizio_);
            inizio_ = cerca_ = dati_;
            return true;
        }
        // No line end yet, or a CR or LF that may be the first half of a pair: read on.
        cerca_ = i;
        riempi();
    }
}

bool LettoreGedcom::prendiLinea(QByteArrayView* linea) {
    if (!inAttesa_) return prossimaLinea(linea);
    inAttesa_ = false;
    presa_.swap(attesa_);
    *linea = presa_;
    return true;
}

namespace {

// The bytes the last character of a UTF-8 line lacks: its lead byte and the continuation
// bytes after it fall short of the length the lead byte gives; 0 for a line that ends
// with a whole character (or with bytes that are no UTF-8 at all).
int byteMancanti(QByteArrayView linea) {
    const auto* b = reinterpret_cast<const uchar*>(linea.data());
    const qsizetype n = linea.size();
    for (qsizetype dopo = 0; dopo < 3 && dopo < n; ++dopo) {
        const uchar c = b[n - 1 - dopo];
        if ((c & 0xC0) == 0x80) continue;
        const int lunghezza = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        return lunghezza > dopo + 1 ? int(lunghezza - dopo - 1) : 0;
    }
    return 0;
}

// Where the value of a CONC line begins ("2 CONC value", one blank after the tag); -1
// for any other line.
qsizetype valoreConc(QByteArrayView linea) {
    qsizetype i = 0;
    const qsizetype n = linea.size();
    while (i < n && uchar(linea[i]) <= 0x20) ++i;
    const qsizetype cifre = i;
    while (i < n && linea[i] >= '0' && linea[i] <= '9') ++i;
    if (i == cifre || i - cifre > 2) return -1;
    while (i < n && linea[i] == ' ') ++i;
    if (n - i < 5 || linea.sliced(i, 4).compare("CONC", Qt::CaseInsensitive) != 0 || linea[i + 4] != ' ') return -1;
    return i + 5;
}

}  // namespace

QByteArrayView LettoreGedcom::ricuciConc(QByteArrayView linea) {
    const int mancano = byteMancanti(linea);
    if (mancano == 0) return linea;
    // Reading on may move the buffer the line stands in: it is copied first.
    ricucita_ = linea.toByteArray();
    QByteArrayView dopo;
    if (!prossimaLinea(&dopo)) return ricucita_;
    attesa_ = dopo.toByteArray();
    inAttesa_ = true;
    const qsizetype v = valoreConc(attesa_);
    if (v < 0 || attesa_.size() - v < mancano) return ricucita_;
    for (qsizetype k = v; k < v + mancano; ++k)
        if ((uchar(attesa_[k]) & 0xC0) != 0x80) return ricucita_;
    ricucita_.append(attesa_.constData() + v, mancano);
    attesa_.remove(v, mancano);
    return ricucita_;
}

bool LettoreGedcom::leggi(RigaGedcom& riga) {
    while (!fine_) {
        if (Interruzione) {
            interrotta_ = true;
            fine_ = true;
            break;
        }
        QByteArrayView linea;
        if (!prendiLinea(&linea)) {
            fine_ = true;
            diciPagina();
            break;
        }
        ++rigaFile_;
        const char* s = linea.data();
        const char* e = s + linea.size();
        if (o_.togliControlli) {
            while (s < e && uchar(*s) <= 0x20) ++s;
        } else {
            while (s < e && *s == ' ') ++s;
        }
        if (s == e) continue;  // empty lines are neither taken nor counted
        if (conv_ == Conversione::Utf8) {
            const QByteArrayView intera = ricuciConc(QByteArrayView(s, e - s));
            s = intera.data();
            e = s + intera.size();
        }
        ++righe_;
        riga.numero = righe_;
        riga.rigaFile = rigaFile_;
        riga.livello = -1;
        riga.xref = riga.tag = riga.valore = riga.testo = QStringView();
        dividi(QByteArrayView(s, e - s), riga);
        if (o_.fermaATrlr && riga.livello == 0 && eTag(riga.tag, u"TRLR")) {
            trlr_ = true;
            fine_ = true;
            diciPagina();
        }
        return true;
    }
    return false;
}

void LettoreGedcom::segnala(const RigaGedcom& riga, ProblemaGedcom tipo) {
    ProblemaRiga p;
    p.numero = riga.numero;
    p.rigaFile = riga.rigaFile;
    p.livello = riga.livello;
    p.tag = riga.tag.toString();
    p.testo = QString(testo_.constData(), lunghezza_);
    p.tipo = tipo;
    problemi_.append(p);
}

// Control characters (but tab) from position da on become blanks: no NUL or escape
// reaches the archive, nor a file written from it.
bool LettoreGedcom::sostituisciControlli(qsizetype da) {
    if (!o_.togliControlli) return false;
    // Nearly every line holds none: it is only read, up to the first character below
    // a blank (a tab too) or DEL.
    const qsizetype fine = lunghezza_;
    const char16_t* t = reinterpret_cast<const char16_t*>(std::as_const(testo_).constData());
    qsizetype primo = da;
    while (primo < fine && t[primo] >= 0x20 && t[primo] != 0x7F) ++primo;
    if (primo == fine) return false;
    bool trovati = false;
    QChar* c = testo_.data();
    for (qsizetype i = primo; i < fine; ++i) {
        const char16_t u = c[i].unicode();
        if ((u < 0x20 && u != u'\t') || u == 0x7F) {
            c[i] = u' ';
            trovati = true;
        }
    }
    return trovati;
}

// The line decoded into a buffer kept from line to line (no string per line); true when
// UTF-8 met sequences it could not read.
bool LettoreGedcom::decodifica(QByteArrayView bytes) {
    if (testo_.size() < bytes.size()) testo_.resize(bytes.size() + bytes.size() / 2 + 64);
    int errate = 0;
    auto* d = reinterpret_cast<char16_t*>(testo_.data());
    lunghezza_ = bytes.size();
    switch (conv_) {
    case Conversione::Utf8: lunghezza_ = Utf8Scrivi(bytes, d, &errate); break;
    case Conversione::Cp437: Cp437Scrivi(bytes, d); break;
    case Conversione::MacRoman: MacRomanScrivi(bytes, d); break;
    case Conversione::Ansi:
        pagina_->scrivi(bytes, d);
        if (!altiAnsi_) altiAnsi_ = std::any_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) >= 0x80; });
        break;
    case Conversione::Ansel: AnsiScrivi(bytes, d); break;
    }
    return errate > 0;
}

// The value, from byte da on, read again as ANSEL over the one-byte reading; controlli
// set when it holds control characters. The numeric references it met.
int LettoreGedcom::convertiAnsel(QByteArrayView bytes, qsizetype da, bool& controlli, int& senzaVoce) {
    const QByteArrayView valore = bytes.sliced(da);
    // Plain ASCII without a numeric reference reads the same in ANSEL.
    const bool semplice = std::none_of(valore.begin(), valore.end(), [](char b) { return uchar(b) >= 0x80 || b == '&'; });
    if (semplice) return 0;
    int riferimenti = 0;
    const QString convertito = AnselUni(valore, &riferimenti, &senzaVoce);
    if (testo_.size() < da + convertito.size()) testo_.resize(da + convertito.size());
    std::copy(convertito.cbegin(), convertito.cend(), testo_.begin() + da);
    lunghezza_ = da + convertito.size();
    controlli = sostituisciControlli(da) || controlli;
    return riferimenti;
}

// Level, xref (level 0), tag and value of a cleaned line. Levels, tags and xrefs are
// ASCII in every encoding the program reads, so the split is the same for all of them.
void LettoreGedcom::dividi(QByteArrayView bytes, RigaGedcom& riga) {
    const bool utf8Errato = decodifica(bytes);
    bool controlli = sostituisciControlli(0);
    const QChar* c = testo_.constData();
    const qsizetype n = lunghezza_;

    qsizetype i = 0;
    int livello = 0;
    while (i < n && i < 3 && c[i] >= u'0' && c[i] <= u'9') livello = livello * 10 + (c[i++].unicode() - u'0');
    if (i == 0 || i == 3 || (i < n && c[i] != u' ')) {
        riga.testo = QStringView(c, n);
        segnala(riga, i < n && i > 0 && i < 3 ? ProblemaGedcom::SenzaSpazio : ProblemaGedcom::LivelloNonNumerico);
        if (utf8Errato) segnala(riga, ProblemaGedcom::Utf8NonValido);
        if (controlli) segnala(riga, ProblemaGedcom::Controllo);
        return;
    }
    riga.livello = livello;
    while (i < n && c[i] == u' ') ++i;

    Parti p;
    p.tag = i;
    if (livello == 0 && i < n && c[i] == u'@') p = dividiXref(i);
    if (!p.xrefAperto) {
        p.fineTag = p.tag;
        while (p.fineTag < n && c[p.fineTag] != u' ') ++p.fineTag;
        p.valore = p.fineTag < n ? p.fineTag + 1 : n;
    }

    // ANSEL converts values only; everything before them was read one byte to one character.
    int senzaVoce = 0;
    const int riferimenti =
        conv_ == Conversione::Ansel && p.valore < n ? convertiAnsel(bytes, p.valore, controlli, senzaVoce) : 0;
    const QStringView t(testo_.constData(), lunghezza_);
    riga.testo = t;
    riga.xref = QStringView(t.data() + p.xref, p.fineXref - p.xref);
    riga.tag = QStringView(t.data() + p.tag, p.fineTag - p.tag);
    riga.valore = QStringView(t.data() + p.valore, lunghezza_ - p.valore);

    if (p.xrefAperto) segnala(riga, ProblemaGedcom::XrefAperto);
    if (riga.tag.isEmpty()) segnala(riga, ProblemaGedcom::SenzaTag);
    if (livello > livelloPrecedente_ + 1) segnala(riga, ProblemaGedcom::SaltoLivello);
    livelloPrecedente_ = livello;
    if (utf8Errato) segnala(riga, ProblemaGedcom::Utf8NonValido);
    if (riferimenti > 0) segnala(riga, ProblemaGedcom::RiferimentoAnsel);
    if (senzaVoce > 0) segnala(riga, ProblemaGedcom::AnselSenzaVoce);
    if (controlli) segnala(riga, ProblemaGedcom::Controllo);

    if (livello == 0) inTesta_ = eTag(riga.tag, u"HEAD");
    if (inTesta_) seguiTesta(riga);
}

void LettoreGedcom::seguiTesta(const RigaGedcom& riga) {
    // Only a VERS right under the CHAR line names the code page.
    if (riga.livello <= 1) versAperto_ = false;
    if (riga.livello == 1 && eTag(riga.tag, u"CHAR")) {
        // From the next line on; the CHAR line itself was read as before. A name it does
        // not know leaves the file read in the ANSI code page, and is said. (The check
        // sets the conversion itself.)
        if (charAperto_ && !impostaConversione(riga.valore.trimmed().toString())) segnala(riga, ProblemaGedcom::CharIgnoto);
        charAperto_ = false;
        if (CodicePaginaDelNome(riga.valore) > 0) {
            rigaPagina_ = riga.rigaFile;
            testoPagina_ = riga.testo.toString();
        }
    } else if (versAperto_ && riga.livello == 2 && eTag(riga.tag, u"VERS")) {
        const int numero = CodicePaginaDelNome(riga.valore);
        if (const CodicePagina* pagina = numero > 0 ? CodicePagina::DelNumero(numero) : nullptr) {
            pagina_ = pagina;
            rigaPagina_ = riga.rigaFile;
            testoPagina_ = riga.testo.toString();
        }
        versAperto_ = false;
    } else if (riga.livello == 1 && eTag(riga.tag, u"LANG") && rigaLingua_ == 0) {
        rigaLingua_ = riga.rigaFile;
        lingua_ = riga.valore.trimmed().toString();
        testoLingua_ = riga.testo.toString();
    }
}

void LettoreGedcom::diciPagina() {
    if (paginaDetta_ || conv_ != Conversione::Ansi || !altiAnsi_) return;
    paginaDetta_ = true;
    ProblemaRiga p;
    p.tipo = ProblemaGedcom::PaginaLetta;
    p.testo = pagina_->nome() + QStringLiteral(", ") +
              (rigaPagina_ > 0 ? VocStr(kTestoPaginaDelFile).replace(QLatin1String("^1^"), QString::number(rigaPagina_))
                                     .replace(QLatin1String("^2^"), testoPagina_)
                               : VocStr(kTestoPaginaOpzioni));
    problemi_.append(p);
    const int suggerita = CodicePaginaDellaLingua(lingua_);
    const CodicePagina* altra = suggerita > 0 ? CodicePagina::DelNumero(suggerita) : nullptr;
    if (!altra || altra == pagina_) return;
    ProblemaRiga l;
    l.rigaFile = rigaLingua_;
    l.livello = 1;
    l.tag = QStringLiteral("LANG");
    l.tipo = ProblemaGedcom::PaginaLingua;
    l.testo = VocStr(kTestoPaginaSuggerita).replace(QLatin1String("^1^"), pagina_->nome())
                  .replace(QLatin1String("^2^"), altra->nome()) +
              QStringLiteral(": ") + testoLingua_;
    problemi_.append(l);
}

// The xref of a level-0 line starting at i: up to the at sign followed by a blank (or
// ending the line). Without one the xref is open: the rest of the line is the record
// tag, a kind no import knows.
LettoreGedcom::Parti LettoreGedcom::dividiXref(qsizetype i) const {
    const QChar* c = testo_.constData();
    const qsizetype n = lunghezza_;
    Parti p;
    p.xref = i;
    qsizetype j = i + 1;
    while (j < n && !(c[j] == u'@' && (j + 1 == n || c[j + 1] == u' '))) ++j;
    if (j < n) {
        p.fineXref = j + 1;
        p.tag = p.fineXref;
        while (p.tag < n && c[p.tag] == u' ') ++p.tag;
        return p;
    }
    p.xrefAperto = true;
    p.xref = p.fineXref = i;
    p.tag = i;
    p.fineTag = n;
    while (p.fineTag > p.tag && c[p.fineTag - 1] == u' ') --p.fineTag;
    p.valore = n;
    return p;
}

}  // namespace stirpo
