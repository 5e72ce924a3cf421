#pragma once
// Reading a GEDCOM file: the character set by its byte-order mark, lines split at the
// file's own line ends while the file is read in large chunks, each line cleaned,
// decoded (UTF-8, ANSEL values, or the ANSI code page) and split into level,
// cross-reference ID, tag and value. Malformed lines become entries of a problem list
// and never stop the reading; only a file that cannot be read at all does.

#include "platform/NonCopiabile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVector>
#include <memory>

class QFile;

namespace stirpo {

class CodicePagina;

// The encoding of a GEDCOM file by its first bytes: "UTF-32/UCS-4 little endian",
// "UTF-32/UCS-4 big endian", "UTF-16/UCS-2 little endian", "UTF-16/UCS-2 big endian"
// (by the byte-order mark, or by the "0 " the file begins with in those encodings),
// "UTF-8" (EF BB BF) or "ANSI" (anything else, a short file too); "" when the file
// cannot be opened.
QString GedCodifica(const QString& percorso);
// True for the encodings the program reads: "ANSI" and "UTF-8".
bool GedCodificaLeggibile(const QString& nome);
// Tells the user that a file's encoding cannot be read (message 673).
void GedCodificaRifiutata(const QString& nome);

// The line terminator of a text: its first line break, CR LF, LF CR, CR or LF; empty
// when the text holds none. Empty lines do not mislead it.
QByteArray GedFineRiga(QByteArrayView testo);

// What is wrong with a line; the value is the number of its language text.
enum class ProblemaGedcom : int {
    SenzaSpazio = 1801,         // the level is not followed by a blank
    LivelloNonNumerico = 1802,  // the line does not begin with a level of one or two digits
    SaltoLivello = 1803,        // the level is more than one deeper than the line before
    SenzaTag = 1804,            // a level (and an xref) but no tag
    XrefAperto = 1805,         // a cross-reference ID without its closing at sign
    Utf8NonValido = 1806,      // bytes that are not UTF-8, read as U+FFFD
    RiferimentoAnsel = 1807,   // an ANSEL numeric reference above 255, left as written
    Controllo = 1808,          // control characters inside the line, replaced by blanks
    Utf8SenzaChar = 20300,     // the file as a whole: its header names no character set, its bytes are UTF-8
    AnselSenzaVoce = 20301,    // bytes with no meaning in ANSEL, read as U+FFFD
    CharIgnoto = 20302,        // the header's CHAR names a character set the program does not know: read as ANSI
    PaginaLetta = 22200,       // the file as a whole: the ANSI code page it was read in, and whence
    PaginaLingua = 22201,      // the header's LANG names a language of another ANSI code page
};

struct ProblemaRiga {
    qint64 numero = 0;    // lines taken up to and with this one (the count the progress shows)
    qint64 rigaFile = 0;  // line of the file, from 1, empty lines included
    int livello = -1;     // -1 when the line has no level
    QString tag;
    QString testo;        // the line as read, decoded (the code pages': what they say, then the line)
    ProblemaGedcom tipo = ProblemaGedcom::SenzaTag;
    QString descrizione() const;  // the language text of the problem
};

// A text compared with one of ours (ASCII), without regard to case, as QStringView's
// compare folds them: lengths first, then the ASCII characters folded here, one by one;
// a text with any other character is left to Qt's case folding.
inline bool TagUguale(QStringView testo, QLatin1StringView nostro) {
    if (testo.size() != nostro.size()) return false;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo[i].unicode();
        const auto n = char16_t(uchar(nostro.data()[i]));
        if (c == n) continue;
        if (c >= 0x80 || n >= 0x80) return testo.compare(nostro, Qt::CaseInsensitive) == 0;
        const char16_t minuscola = c | 0x20;
        if (minuscola != (n | 0x20) || minuscola < u'a' || minuscola > u'z') return false;
    }
    return true;
}

// The same with one of ours ending with its NUL, read only as far as the first
// difference: most tags differ from ours at their first characters.
inline bool TagUguale(QStringView testo, const char* nostro) {
    qsizetype i = 0;
    for (; i < testo.size(); ++i) {
        const auto n = char16_t(uchar(nostro[i]));
        if (n == 0) return false;
        const char16_t c = testo[i].unicode();
        if (c == n) continue;
        if (c >= 0x80 || n >= 0x80) return TagUguale(testo, QLatin1StringView(nostro));
        const char16_t minuscola = c | 0x20;
        if (minuscola != (n | 0x20) || minuscola < u'a' || minuscola > u'z') return false;
    }
    return nostro[i] == 0;
}

// One line taken. The views point into the reader and hold until its next line.
struct RigaGedcom {
    qint64 numero = 0;    // lines taken so far, this one included (empty lines are not taken)
    qint64 rigaFile = 0;  // line of the file, from 1
    int livello = -1;     // 0..99 as written; -1 when the line has no readable level
    QStringView xref;     // level 0 only: "@I1@", with its at signs
    QStringView tag;      // the record tag on level 0
    QStringView valore;   // everything after the one blank that follows the tag
    QStringView testo;    // the whole line, cleaned and decoded

    // A line with a level and a tag. A level-0 line ends the record before it even when
    // it is not readable.
    bool leggibile() const { return livello >= 0 && !tag.isEmpty(); }
    bool puntatore() const { return valore.startsWith(u'@'); }
};

class LettoreGedcom : NonCopiabile {
public:
    struct Opzioni {
        // Drop leading control characters and turn those inside a line (but tab) into
        // blanks, reporting the line (the import; the check keeps and reports them).
        bool togliControlli = true;
        bool cambioChar = true;      // the header's CHAR line sets the conversion of an "ANSI" file
        bool fermaATrlr = true;      // the reading ends with the level-0 TRLR line
        // The ANSI code page of a file that names none; 0 takes the one set in Options.
        int codicePagina = 0;
        qsizetype blocco = 256 * 1024;  // bytes read at a time
    };

    LettoreGedcom();
    explicit LettoreGedcom(const Opzioni& opzioni);
    ~LettoreGedcom();

    // Opens the file and reads its byte-order mark. False when the file cannot be opened
    // or its encoding is one the program does not read (codifica() names it; no line is
    // read then). A file without mark whose header names no character set and whose
    // bytes are all UTF-8, some of more than one byte, is read as UTF-8 (a problem of
    // line 0 says so).
    bool apri(const QString& percorso);
    // The next line taken; false at the end: after TRLR, at the end of the file, when
    // the abort flag Interruzione is set (interrotta()), or on a read error (errore()).
    bool leggi(RigaGedcom& riga);
    void chiudi();

    QString codifica() const { return codifica_; }      // GedCodifica's name
    QString conversione() const { return conversione_; }  // "UTF-8", "ANSEL", "" or a CHAR value
    // Sets how the following lines are decoded ("UTF-8", "ANSEL", "IBMPC" as code page
    // 437, "MACINTOSH" as Mac OS Roman; the name of a code page, WINDOWS-1251, CP1250 or
    // ISO-8859-2, in that code page; ANSI, ASCII and WINDOWS in the ANSI code page given
    // in the options, or the one the VERS line under the header's CHAR names). False for
    // a name it does not know, which is read in the ANSI code page.
    bool impostaConversione(const QString& nome);
    // The code page the ANSI lines are read in (never null once the file is open).
    const CodicePagina* codicePagina() const { return pagina_; }
    QByteArray fineRiga() const;                         // the file's terminator, once met

    const QVector<ProblemaRiga>& problemi() const { return problemi_; }
    qint64 righeLette() const { return righe_; }
    qint64 posizione() const;                            // bytes consumed
    qint64 dimensione() const;                           // bytes of the file
    bool trovatoTrlr() const { return trlr_; }
    bool interrotta() const { return interrotta_; }
    bool errore() const { return !errore_.isEmpty(); }
    QString errorString() const { return errore_; }

private:
    enum class Conversione { Ansi, Utf8, Ansel, Cp437, MacRoman };
    enum class Terminatore { Ignoto, Lf, Cr, CrLf, LfCr };

    bool prossimaLinea(QByteArrayView* linea);
    // The next line's bytes: the one a look ahead kept, else the file's next.
    bool prendiLinea(QByteArrayView* linea);
    // A UTF-8 line whose last character a writer cut, with the bytes the CONC line after
    // it begins with put back; that line waits, without them, for the next reading.
    QByteArrayView ricuciConc(QByteArrayView linea);
    void riempi();
    // Offsets of a line's parts in testo_.
    struct Parti {
        qsizetype xref = 0, fineXref = 0, tag = 0, fineTag = 0, valore = 0;
        bool xrefAperto = false;
    };
    void dividi(QByteArrayView bytes, RigaGedcom& riga);
    bool decodifica(QByteArrayView bytes);
    int convertiAnsel(QByteArrayView bytes, qsizetype da, bool& controlli, int& senzaVoce);
    Parti dividiXref(qsizetype i) const;
    void segnala(const RigaGedcom& riga, ProblemaGedcom tipo);
    bool sostituisciControlli(qsizetype da);
    // The header's lines that choose or hint at the ANSI code page.
    void seguiTesta(const RigaGedcom& riga);
    // At the end of the reading: the code page an ANSI file was read in and the LANG
    // line's hint, when any byte of the file needed the code page.
    void diciPagina();

    Opzioni o_;
    std::unique_ptr<QFile> file_;
    QString codifica_;
    QString conversione_;
    Conversione conv_ = Conversione::Ansi;
    const CodicePagina* paginaOpzioni_ = nullptr;  // the one for a file that names none
    const CodicePagina* pagina_ = nullptr;         // the one the ANSI lines are read in
    qint64 rigaPagina_ = 0;    // the line that named it (0: the options')
    QString testoPagina_;
    bool versAperto_ = false;  // after "CHAR ANSI": a VERS under it may name the code page
    bool altiAnsi_ = false;    // a byte above 7F was read through the code page
    bool paginaDetta_ = false;
    qint64 rigaLingua_ = 0;    // the header's LANG line
    QString lingua_, testoLingua_;
    Terminatore term_ = Terminatore::Ignoto;
    QByteArray buf_;
    qsizetype inizio_ = 0;   // first byte of the next line
    qsizetype cerca_ = 0;    // where the search for the line end goes on
    qsizetype dati_ = 0;     // bytes held in buf_
    bool eof_ = false;
    bool fine_ = false;
    bool trlr_ = false;
    bool interrotta_ = false;
    bool charAperto_ = false;  // an "ANSI" file whose header CHAR has not been met
    bool inTesta_ = false;     // inside a HEAD record
    int livelloPrecedente_ = 0;
    qint64 righe_ = 0;
    qint64 rigaFile_ = 0;
    QByteArray ricucita_;    // a line made whole by ricuciConc
    QByteArray attesa_;      // the line read ahead, and the one being read from it
    QByteArray presa_;
    bool inAttesa_ = false;
    QString testo_;          // the decoded line, in a buffer that only grows
    qsizetype lunghezza_ = 0;
    QString errore_;
    QVector<ProblemaRiga> problemi_;
};

}  // namespace stirpo
