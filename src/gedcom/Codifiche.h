#pragma once
// The character sets GEDCOM files come in, other than ANSEL: UTF-8 (decoded whole,
// every script) and the Windows ANSI code page 1252 of "ANSI" files, in both
// directions; IBM PC code page 437 and Mac OS Roman, read only. Bytes travel as QByteArray, text as QString.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace stirpo {

// Writes the text of UTF-8 bytes to destinazione, which has room for bytes.size() units;
// each invalid or cut-off sequence becomes one U+FFFD, counted into *errate. Returns
// the number of UTF-16 units written.
qsizetype Utf8Scrivi(QByteArrayView bytes, char16_t* destinazione, int* errate);
// The text of UTF-8 bytes; invalid sequences counted into *errate when given.
QString Utf8InUnicode(QByteArrayView bytes, int* errate = nullptr);

// Follows bytes given piece by piece (a sequence may be split between two pieces) and
// tells whether they are UTF-8 throughout, and whether any character took more than one
// byte: a file that is UTF-8 though its header does not say so.
class ControlloUtf8 {
public:
    // False once the bytes so far cannot be UTF-8; the rest need not be given then.
    bool aggiungi(QByteArrayView pezzo);
    // After the last piece: true when every sequence was valid and complete.
    bool valido() const { return valido_ && attesi_ == 0; }
    bool multibyte() const { return multibyte_; }

private:
    bool valido_ = true;
    bool multibyte_ = false;
    int attesi_ = 0;        // continuation bytes still due
    uchar min_ = 0x80;      // the range the next continuation byte must fall in
    uchar max_ = 0xBF;
};

// The code point of one UTF-8 sequence of 1 to 4 bytes, unchecked; 0 for another count.
char32_t Utf8Decodifica(QByteArrayView sequenza);
// The UTF-8 bytes of one code point (1 to 4 bytes); a surrogate or a value beyond
// U+10FFFF gives the bytes of U+FFFD.
QByteArray Utf8Codifica(char32_t codice);
// The UTF-8 bytes of a text: a surrogate pair becomes one four-byte sequence, a lone
// surrogate U+FFFD.
QByteArray StringaInUtf8(QStringView testo);
// The same bytes added at the end of out, with no array of their own (a writer's buffer).
void AccodaUtf8(QByteArray& out, QStringView testo);

// Writes the text of code-page 1252 bytes to destinazione (one unit per byte; the five
// unassigned bytes keep their own code, as Windows does).
void AnsiScrivi(QByteArrayView bytes, char16_t* destinazione);
QString AnsiInUnicode(QByteArrayView bytes);
// The same for IBM PC code page 437 (CHAR IBMPC) and Mac OS Roman (CHAR MACINTOSH).
void Cp437Scrivi(QByteArrayView bytes, char16_t* destinazione);
void MacRomanScrivi(QByteArrayView bytes, char16_t* destinazione);
// The code-page 1252 bytes of a text; a character the code page lacks becomes "?" (one
// for a surrogate pair too), counted into *sostituiti when given.
QByteArray UnicodeInAnsi(QStringView testo, int* sostituiti = nullptr);
// The same bytes added at the end of out.
void AccodaAnsi(QByteArray& out, QStringView testo, int* sostituiti = nullptr);

// The bytes a GEDCOM writer puts out for a line in the given encoding ("ANSI" or
// "UTF-8", any letter case); empty for any other name. The line end is the writer's.
// The characters ANSI cannot hold are counted into *sostituiti when given.
QByteArray GedCodificaRiga(QStringView codifica, QStringView riga, int* sostituiti = nullptr);

}  // namespace stirpo
