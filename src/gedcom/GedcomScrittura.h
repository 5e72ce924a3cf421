#pragma once
// Writing GEDCOM lines: a file written under a temporary name and put in place only
// when it is complete, in an ANSI code page or UTF-8 with byte-order mark, lines
// ended by CR LF. Values have their "@" doubled; a value too long for one line, or
// holding line breaks, goes on CONC and CONT lines. No line passes GEDCOM's 255
// characters with its terminator, counted in bytes so that UTF-8 fits too, and no cut
// falls inside a character, a surrogate pair or a doubled "@".

#include "platform/NonCopiabile.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVector>
#include <memory>
#include <stdexcept>

class QSaveFile;

namespace stirpo {

class CodicePagina;

// A write to the file failed (a full disk, a device gone); what() tells why.
struct ErroreScritturaGedcom : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Bytes a line may take before its CR LF.
inline constexpr int LunghezzaRigaGedcom = 253;

// One piece of a text cut into GEDCOM lines: the continuation tag ("" for the first
// piece, "CONT" after a line break, "CONC" after a cut) and the text, "@" not doubled.
struct PezzoTesto {
    QString tag;
    QString testo;
};

// The bytes a character takes on a line: "@" two (it is doubled), in UTF-8 its
// sequence's bytes (two per half of a surrogate pair), in ANSI one.
int PesoCarattere(QChar c, bool utf8);

// Cuts a text into pieces. Every CR LF, CR or LF starts a CONT piece; a line longer than
// limite characters, or heavier than the byte budget (primo for the first piece, altri
// for the others), is cut into CONC pieces, each cut placed as far right as it can go
// with no blank on either side of it (when a line offers no such place, the cut is at the
// limit, still between two whole characters). Blanks are kept, trailing ones too: the
// pieces read back give the text unchanged. Always ends, and gives at least one piece.
QVector<PezzoTesto> SpezzaTestoGedcom(QStringView testo, int limite, int primo, int altri, bool utf8);

// The DATE value of a stored date (TagTesto "!!" qualifier "/" escape "$$" phrase, the
// first and second day as day serials): the Gregorian days as "d MMM yyyy", a date of the
// Julian, Hebrew or French republican calendar with its escape and its own month codes,
// and a date held only as text with its escape in front of its text. "@" in the phrase
// comes doubled; a phrase is shortened to keep the value within budget bytes.
QString ValoreDataGedcom(const QVariant& testo, const QVariant& data1, const QVariant& data2, bool utf8,
                         int budget = LunghezzaRigaGedcom);

// The DATE value of a date's written form (dates/FormaScritta.h): its calendar escapes as
// they stand, every other "@" doubled; "" when the value would pass budget bytes (the
// stored form is written then).
QString ValoreDataScritta(const QString& scritta, bool utf8, int budget = LunghezzaRigaGedcom);

class ScrittoreGedcom : NonCopiabile {
public:
    // utf8 false writes ANSI, in the code page given (0: the one set in Options).
    // limiteTesto: the characters of a piece of a long text.
    ScrittoreGedcom(bool utf8, int limiteTesto, int codicePagina = 0);
    ~ScrittoreGedcom();

    // Starts the file (nothing is at the path until chiudi()). UTF-8 begins with EF BB BF.
    bool apri(const QString& percorso);
    // Writes what is left and puts the file at its path; false on a write error.
    bool chiudi();
    // Drops everything written: no file is left, an older one at the path stays as it was.
    void annulla();
    QString errorString() const { return errore_; }

    // "L TAG value": "@" doubled, long values and line breaks continued on CONC and CONT
    // lines at L+1. An empty value leaves "L TAG ". A value that is a pointer as a whole
    // ("@X1@") is written as it stands.
    void valore(int livello, QStringView tag, QStringView valore);
    // A long text: as valore(), with pieces of at most limiteTesto characters. xref
    // non-empty writes a record line "0 @xref@ TAG".
    void testo(int livello, QStringView tag, QStringView testo, QStringView xref = {});
    // A text as text: as valore(), but one that looks like a pointer has its at signs
    // doubled too (a pointer tag's value that is no record's ID).
    void letterale(int livello, QStringView tag, QStringView valore);
    // "L TAG @id@"; "L TAG" when the ID is empty.
    void puntatore(int livello, QStringView tag, QStringView id);
    // "L TAG @id@" followed by the text that continued it, on CONC lines at L+1 (CONT
    // after each line break), as it was read after the pointer.
    void puntatoreSeguito(int livello, QStringView tag, QStringView id, QStringView seguito);
    // "L TAG".
    void nuda(int livello, QStringView tag);
    // "0 @id@ TAG" (counted as a record).
    void record(QStringView id, QStringView tag);
    // "L TAG value" with a value already in GEDCOM form (a DATE value); what does not fit
    // the line goes on CONC lines at L+1, never cut inside a doubled "@".
    void grezza(int livello, QStringView tag, QStringView valore);
    // A line as given ("0 HEAD", "0 TRLR"); level-0 lines other than TRLR count as records.
    void riga(QStringView testo);

    bool utf8() const { return utf8_; }
    qint64 righe() const { return righe_; }
    qint64 records() const { return records_; }
    // The ANSI code page the lines are written in.
    const CodicePagina* codicePagina() const { return pagina_; }
    // Characters the ANSI code page cannot hold, written as "?": how many, and which.
    int sostituiti() const { return sostituiti_; }
    const QSet<char32_t>& mancanti() const { return mancanti_; }

private:
    void emetti(QStringView riga);
    // Starts riga_ with "L ".
    void testa(int livello);
    void pezzi(int livello, QStringView tag, QStringView testo, QStringView xref, int limite);
    void scarica();

    bool utf8_;
    int limiteTesto_;
    std::unique_ptr<QSaveFile> file_;
    QByteArray buffer_;
    QString riga_;
    QString errore_;
    qint64 righe_ = 0;
    qint64 records_ = 0;
    const CodicePagina* pagina_ = nullptr;
    int sostituiti_ = 0;
    QSet<char32_t> mancanti_;
    bool guasto_ = false;
};

}  // namespace stirpo
