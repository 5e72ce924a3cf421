#pragma once
// The ANSI code pages an "ANSI" GEDCOM file is read and written in: the Windows code
// pages of one byte a character (874, 1250 to 1258) and the other one-byte sets a file's
// CHAR line may name (ISO 8859, KOI8, the DOS code pages). Their characters come from the
// C library's converter (iconv), a table of 256 made once per code page; no table is
// written here. Which code page a file names, which one a language is written in, and
// which one the user set in Options (by default the one the language of the user's
// locale is written in, as the system's own ANSI code page would be).

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QVector>

namespace stirpo {

class CodicePagina {
public:
    // The code page of a number (1250, 28592, 20866...); nullptr for a number the program
    // does not read or the converter does not know. Each is made once and kept.
    static const CodicePagina* DelNumero(int numero);

    int numero() const { return numero_; }
    // Its usual name: "Windows-1250", "ISO-8859-2", "KOI8-R", "CP437".
    QString nome() const;

    // Writes the text of the bytes to destinazione (one unit per byte). A byte the code
    // page leaves without a character keeps its own code, as Windows reads it.
    void scrivi(QByteArrayView bytes, char16_t* destinazione) const;
    QString testo(QByteArrayView bytes) const;
    // The bytes of a text added at the end of out; a character the code page lacks becomes
    // "?" (one for a surrogate pair too), counted into *sostituiti and kept in *mancanti
    // when they are given.
    void accoda(QByteArray& out, QStringView testo, int* sostituiti = nullptr, QSet<char32_t>* mancanti = nullptr) const;

private:
    CodicePagina(int numero, const char16_t (&tabella)[256]);

    int numero_;
    char16_t tabella_[256];
    QHash<char16_t, char> inverso_;   // the characters above 7F and the byte of each
};

// The code pages offered in Options, in their order (the Windows ANSI code pages).
const QVector<int>& CodiciPaginaAnsi();

// What a CHAR value or the VERS under "CHAR ANSI" names: a code page's number, 0 for
// the ANSI code page itself ("ANSI", "WINDOWS", "IBM WINDOWS", "ASCII"), -1 for a name
// that is no code page (UTF-8, ANSEL, anything else). ISO-8859-1 is read as 1252, which
// holds all of it.
int CodicePaginaDelNome(QStringView nome);

// The ANSI code page a language is written in, for a language of the user's locale and
// for a GEDCOM LANG value (an English name, as GEDCOM 5.5 gives them: "Polish",
// "Russian", "Byelorussian"...); 0 when the language is not known.
int CodicePaginaDellaLingua(QLocale::Language lingua);
int CodicePaginaDellaLingua(QStringView nome);

// The code page set in Options (0 follows the locale) or, when it is 0 or one the
// program cannot read, the one the language of the user's locale is written in; 1252
// for a language no ANSI code page of one byte holds.
int CodicePaginaAnsiInUso();
// The one the locale alone gives.
int CodicePaginaDelSistema();

// The characters of a set, in their order, each with its code: "Ł (U+0141), ł (U+0142)".
QString CaratteriNominati(const QSet<char32_t>& caratteri);

}  // namespace stirpo
