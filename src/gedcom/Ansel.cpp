#include "gedcom/Ansel.h"

#include <QByteArray>
#include <array>
#include <initializer_list>

namespace stirpo {

namespace {

// Characters of one byte above 7F: the spacing characters of ANSEL (A1 to C6), the
// GEDCOM extensions (BE, BF, CD, CE, CF) and those MARC-8 adds (8D, 8E, C7, C8). A byte
// not listed here nor among the marks has no meaning in ANSEL.
struct Voce {
    uchar byte;
    char16_t codice;
};

constexpr Voce kSpaziatura[] = {
    {0x8D, 0x200D}, {0x8E, 0x200C},
    {0xA1, 0x0141}, {0xA2, 0x00D8}, {0xA3, 0x0110}, {0xA4, 0x00DE}, {0xA5, 0x00C6}, {0xA6, 0x0152},
    {0xA7, 0x02B9}, {0xA8, 0x00B7}, {0xA9, 0x266D}, {0xAA, 0x00AE}, {0xAB, 0x00B1}, {0xAC, 0x01A0},
    {0xAD, 0x01AF}, {0xAE, 0x02BC}, {0xB0, 0x02BB}, {0xB1, 0x0142}, {0xB2, 0x00F8}, {0xB3, 0x0111},
    {0xB4, 0x00FE}, {0xB5, 0x00E6}, {0xB6, 0x0153}, {0xB7, 0x02BA}, {0xB8, 0x0131}, {0xB9, 0x00A3},
    {0xBA, 0x00F0}, {0xBC, 0x01A1}, {0xBD, 0x01B0}, {0xBE, 0x25A1}, {0xBF, 0x25A0}, {0xC0, 0x00B0},
    {0xC1, 0x2113}, {0xC2, 0x2117}, {0xC3, 0x00A9}, {0xC4, 0x266F}, {0xC5, 0x00BF}, {0xC6, 0x00A1},
    {0xC7, 0x00DF}, {0xC8, 0x20AC},
    // Midline e and o: the letters themselves, so that names read and sort as written.
    {0xCD, 0x0065}, {0xCE, 0x006F}, {0xCF, 0x00DF}};

// The byte after D9: characters ANSEL lacks.
constexpr Voce kDopoD9[] = {
    {0x21, 0x00A2}, {0x22, 0x00A5}, {0x24, 0x0192}, {0x25, 0x00A4}, {0x30, 0x20AC}, {0x31, 0x00B9},
    {0x32, 0x00B2}, {0x33, 0x00B3}, {0x41, 0x00AA}, {0x42, 0x00BA}, {0x43, 0x00AB}, {0x44, 0x00BB},
    {0x45, 0x00A6}, {0x46, 0x00B6}, {0x47, 0x00A7}, {0x49, 0x2020}, {0x4A, 0x2021}, {0x4C, 0x2122},
    {0x4F, 0x2039}, {0x50, 0x203A}, {0x51, 0x2030}, {0x52, 0x2026}, {0x53, 0x201C}, {0x54, 0x201D},
    {0x55, 0x201A}, {0x56, 0x201E}, {0x57, 0x2022}, {0x58, 0x2013}, {0x59, 0x00A0}, {0x5A, 0x00B5},
    {0x61, 0x00BD}, {0x62, 0x00BC}, {0x63, 0x00BE}, {0x68, 0x00AC}, {0x6A, 0x00D7}, {0x6D, 0x00F7},
    {0x74, 0x2018}, {0x75, 0x2019}, {0x76, 0x2014}, {0x77, 0x00AD}};

// Combining marks E0 to FE: F8 is the right cedilla (left half ring below), FC the
// GEDCOM extension "slash through the letter"; FD has no meaning.
constexpr Voce kSegni[] = {
    {0xE0, 0x0309}, {0xE1, 0x0300}, {0xE2, 0x0301}, {0xE3, 0x0302}, {0xE4, 0x0303}, {0xE5, 0x0304},
    {0xE6, 0x0306}, {0xE7, 0x0307}, {0xE8, 0x0308}, {0xE9, 0x030C}, {0xEA, 0x030A}, {0xEB, 0xFE20},
    {0xEC, 0xFE21}, {0xED, 0x0315}, {0xEE, 0x030B}, {0xEF, 0x0310}, {0xF0, 0x0327}, {0xF1, 0x0328},
    {0xF2, 0x0323}, {0xF3, 0x0324}, {0xF4, 0x0325}, {0xF5, 0x0333}, {0xF6, 0x0332}, {0xF7, 0x0326},
    {0xF8, 0x031C}, {0xF9, 0x032E}, {0xFA, 0xFE22}, {0xFB, 0xFE23}, {0xFC, 0x0338}, {0xFE, 0x0313}};

// Mark and letter composed into one letter; A5 and B5 stand for Æ and æ. The underscore
// F6 (U+0332) composes with nothing: the letters "with line below" carry U+0331, another mark.
struct Coppia {
    uchar segno;
    std::initializer_list<Voce> lettere;
};

const Coppia kCoppie[] = {
    {0xE0, {{'A', 0x1EA2}, {'E', 0x1EBA}, {'I', 0x1EC8}, {'O', 0x1ECE}, {'U', 0x1EE6}, {'Y', 0x1EF6},
            {'a', 0x1EA3}, {'e', 0x1EBB}, {'i', 0x1EC9}, {'o', 0x1ECF}, {'u', 0x1EE7}, {'y', 0x1EF7}}},
    {0xE1, {{'A', 0x00C0}, {'E', 0x00C8}, {'I', 0x00CC}, {'O', 0x00D2}, {'U', 0x00D9}, {'W', 0x1E80},
            {'Y', 0x1EF2}, {'a', 0x00E0}, {'e', 0x00E8}, {'i', 0x00EC}, {'o', 0x00F2}, {'u', 0x00F9},
            {'w', 0x1E81}, {'y', 0x1EF3}}},
    {0xE2, {{'A', 0x00C1}, {'C', 0x0106}, {'E', 0x00C9}, {'G', 0x01F4}, {'I', 0x00CD}, {'K', 0x1E30},
            {'L', 0x0139}, {'M', 0x1E3E}, {'N', 0x0143}, {'O', 0x00D3}, {'P', 0x1E54}, {'R', 0x0154},
            {'S', 0x015A}, {'U', 0x00DA}, {'W', 0x1E82}, {'Y', 0x00DD}, {'Z', 0x0179}, {'a', 0x00E1},
            {'c', 0x0107}, {'e', 0x00E9}, {'g', 0x01F5}, {'i', 0x00ED}, {'k', 0x1E31}, {'l', 0x013A},
            {'m', 0x1E3F}, {'n', 0x0144}, {'o', 0x00F3}, {'p', 0x1E55}, {'r', 0x0155}, {'s', 0x015B},
            {'u', 0x00FA}, {'w', 0x1E83}, {'y', 0x00FD}, {'z', 0x017A}, {0xA5, 0x01FC}, {0xB5, 0x01FD}}},
    {0xE3, {{'A', 0x00C2}, {'C', 0x0108}, {'E', 0x00CA}, {'G', 0x011C}, {'H', 0x0124}, {'I', 0x00CE},
            {'J', 0x0134}, {'O', 0x00D4}, {'S', 0x015C}, {'U', 0x00DB}, {'W', 0x0174}, {'Y', 0x0176},
            {'Z', 0x1E90}, {'a', 0x00E2}, {'c', 0x0109}, {'e', 0x00EA}, {'g', 0x011D}, {'h', 0x0125},
            {'i', 0x00EE}, {'j', 0x0135}, {'o', 0x00F4}, {'s', 0x015D}, {'u', 0x00FB}, {'w', 0x0175},
            {'y', 0x0177}, {'z', 0x1E91}}},
    {0xE4, {{'A', 0x00C3}, {'E', 0x1EBC}, {'I', 0x0128}, {'N', 0x00D1}, {'O', 0x00D5}, {'U', 0x0168},
            {'V', 0x1E7C}, {'Y', 0x1EF8}, {'a', 0x00E3}, {'e', 0x1EBD}, {'i', 0x0129}, {'n', 0x00F1},
            {'o', 0x00F5}, {'u', 0x0169}, {'v', 0x1E7D}, {'y', 0x1EF9}}},
    {0xE5, {{'A', 0x0100}, {'E', 0x0112}, {'G', 0x1E20}, {'I', 0x012A}, {'O', 0x014C}, {'U', 0x016A},
            {'a', 0x0101}, {'e', 0x0113}, {'g', 0x1E21}, {'i', 0x012B}, {'o', 0x014D}, {'u', 0x016B},
            {0xA5, 0x01E2}, {0xB5, 0x01E3}}},
    {0xE6, {{'A', 0x0102}, {'E', 0x0114}, {'G', 0x011E}, {'I', 0x012C}, {'O', 0x014E}, {'U', 0x016C},
            {'a', 0x0103}, {'e', 0x0115}, {'g', 0x011F}, {'i', 0x012D}, {'o', 0x014F}, {'u', 0x016D}}},
    {0xE7, {{'B', 0x1E02}, {'C', 0x010A}, {'D', 0x1E0A}, {'E', 0x0116}, {'F', 0x1E1E}, {'G', 0x0120},
            {'H', 0x1E22}, {'I', 0x0130}, {'M', 0x1E40}, {'N', 0x1E44}, {'P', 0x1E56}, {'R', 0x1E58},
            {'S', 0x1E60}, {'T', 0x1E6A}, {'W', 0x1E86}, {'X', 0x1E8A}, {'Y', 0x1E8E}, {'Z', 0x017B},
            {'b', 0x1E03}, {'c', 0x010B}, {'d', 0x1E0B}, {'e', 0x0117}, {'f', 0x1E1F}, {'g', 0x0121},
            {'h', 0x1E23}, {'m', 0x1E41}, {'n', 0x1E45}, {'p', 0x1E57}, {'r', 0x1E59}, {'s', 0x1E61},
            {'t', 0x1E6B}, {'w', 0x1E87}, {'x', 0x1E8B}, {'y', 0x1E8F}, {'z', 0x017C}}},
    {0xE8, {{'A', 0x00C4}, {'E', 0x00CB}, {'H', 0x1E26}, {'I', 0x00CF}, {'O', 0x00D6}, {'U', 0x00DC},
            {'W', 0x1E84}, {'X', 0x1E8C}, {'Y', 0x0178}, {'a', 0x00E4}, {'e', 0x00EB}, {'h', 0x1E27},
            {'i', 0x00EF}, {'o', 0x00F6}, {'t', 0x1E97}, {'u', 0x00FC}, {'w', 0x1E85}, {'x', 0x1E8D},
            {'y', 0x00FF}}},
    {0xE9, {{'A', 0x01CD}, {'C', 0x010C}, {'D', 0x010E}, {'E', 0x011A}, {'G', 0x01E6}, {'I', 0x01CF},
            {'K', 0x01E8}, {'L', 0x013D}, {'N', 0x0147}, {'O', 0x01D1}, {'R', 0x0158}, {'S', 0x0160},
            {'T', 0x0164}, {'U', 0x01D3}, {'Z', 0x017D}, {'a', 0x01CE}, {'c', 0x010D}, {'d', 0x010F},
            {'e', 0x011B}, {'g', 0x01E7}, {'i', 0x01D0}, {'j', 0x01F0}, {'k', 0x01E9}, {'l', 0x013E},
            {'n', 0x0148}, {'o', 0x01D2}, {'r', 0x0159}, {'s', 0x0161}, {'t', 0x0165}, {'u', 0x01D4},
            {'z', 0x017E}}},
    {0xEA, {{'A', 0x00C5}, {'U', 0x016E}, {'a', 0x00E5}, {'u', 0x016F}, {'w', 0x1E98}, {'y', 0x1E99}}},
    {0xEE, {{'O', 0x0150}, {'U', 0x0170}, {'o', 0x0151}, {'u', 0x0171}}},
    {0xF0, {{'C', 0x00C7}, {'D', 0x1E10}, {'G', 0x0122}, {'H', 0x1E28}, {'K', 0x0136}, {'L', 0x013B},
            {'N', 0x0145}, {'R', 0x0156}, {'S', 0x015E}, {'T', 0x0162}, {'c', 0x00E7}, {'d', 0x1E11},
            {'g', 0x0123}, {'h', 0x1E29}, {'k', 0x0137}, {'l', 0x013C}, {'n', 0x0146}, {'r', 0x0157},
            {'s', 0x015F}, {'t', 0x0163}}},
    {0xF1, {{'A', 0x0104}, {'E', 0x0118}, {'I', 0x012E}, {'O', 0x01EA}, {'U', 0x0172}, {'a', 0x0105},
            {'e', 0x0119}, {'i', 0x012F}, {'o', 0x01EB}, {'u', 0x0173}}},
    {0xF2, {{'A', 0x1EA0}, {'B', 0x1E04}, {'D', 0x1E0C}, {'E', 0x1EB8}, {'H', 0x1E24}, {'I', 0x1ECA},
            {'K', 0x1E32}, {'L', 0x1E36}, {'M', 0x1E42}, {'N', 0x1E46}, {'O', 0x1ECC}, {'R', 0x1E5A},
            {'S', 0x1E62}, {'T', 0x1E6C}, {'U', 0x1EE4}, {'V', 0x1E7E}, {'W', 0x1E88}, {'Y', 0x1EF4},
            {'Z', 0x1E92}, {'a', 0x1EA1}, {'b', 0x1E05}, {'d', 0x1E0D}, {'e', 0x1EB9}, {'h', 0x1E25},
            {'i', 0x1ECB}, {'k', 0x1E33}, {'l', 0x1E37}, {'m', 0x1E43}, {'n', 0x1E47}, {'o', 0x1ECD},
            {'r', 0x1E5B}, {'s', 0x1E63}, {'t', 0x1E6D}, {'u', 0x1EE5}, {'v', 0x1E7F}, {'w', 0x1E89},
            {'y', 0x1EF5}, {'z', 0x1E93}}},
    {0xF3, {{'U', 0x1E72}, {'u', 0x1E73}}},
    {0xF4, {{'A', 0x1E00}, {'a', 0x1E01}}},
    {0xF9, {{'H', 0x1E2A}, {'h', 0x1E2B}}},
};

// Two marks, in either order, and a letter composed into one letter.
struct Terna {
    uchar segno1;
    uchar segno2;
    std::initializer_list<Voce> lettere;
};

const Terna kTerne[] = {
    {0xE0, 0xE3, {{'A', 0x1EA8}, {'E', 0x1EC2}, {'O', 0x1ED4}, {'a', 0x1EA9}, {'e', 0x1EC3}, {'o', 0x1ED5}}},
    {0xE0, 0xE6, {{'A', 0x1EB2}, {'a', 0x1EB3}}},
    {0xE1, 0xE3, {{'A', 0x1EA6}, {'E', 0x1EC0}, {'O', 0x1ED2}, {'a', 0x1EA7}, {'e', 0x1EC1}, {'o', 0x1ED3}}},
    {0xE1, 0xE5, {{'E', 0x1E14}, {'O', 0x1E50}, {'e', 0x1E15}, {'o', 0x1E51}}},
    {0xE1, 0xE6, {{'A', 0x1EB0}, {'a', 0x1EB1}}},
    {0xE1, 0xE8, {{'U', 0x01DB}, {'u', 0x01DC}}},
    {0xE2, 0xE3, {{'A', 0x1EA4}, {'E', 0x1EBE}, {'O', 0x1ED0}, {'a', 0x1EA5}, {'e', 0x1EBF}, {'o', 0x1ED1}}},
    {0xE2, 0xE4, {{'O', 0x1E4C}, {'U', 0x1E78}, {'o', 0x1E4D}, {'u', 0x1E79}}},
    {0xE2, 0xE5, {{'E', 0x1E16}, {'O', 0x1E52}, {'e', 0x1E17}, {'o', 0x1E53}}},
    {0xE2, 0xE6, {{'A', 0x1EAE}, {'a', 0x1EAF}}},
    {0xE2, 0xE7, {{'S', 0x1E64}, {'s', 0x1E65}}},
    {0xE2, 0xE8, {{'I', 0x1E2E}, {'U', 0x01D7}, {'i', 0x1E2F}, {'u', 0x01D8}}},
    {0xE2, 0xEA, {{'A', 0x01FA}, {'a', 0x01FB}}},
    {0xE2, 0xF0, {{'C', 0x1E08}, {'c', 0x1E09}}},
    {0xE3, 0xE4, {{'A', 0x1EAA}, {'E', 0x1EC4}, {'O', 0x1ED6}, {'a', 0x1EAB}, {'e', 0x1EC5}, {'o', 0x1ED7}}},
    {0xE3, 0xF2, {{'A', 0x1EAC}, {'E', 0x1EC6}, {'O', 0x1ED8}, {'a', 0x1EAD}, {'e', 0x1EC7}, {'o', 0x1ED9}}},
    {0xE4, 0xE6, {{'A', 0x1EB4}, {'a', 0x1EB5}}},
    {0xE4, 0xE8, {{'O', 0x1E4E}, {'o', 0x1E4F}}},
    {0xE5, 0xE7, {{'A', 0x01E0}, {'a', 0x01E1}}},
    // Ǖ and ǖ, like Ǟ: Unicode also has Ṻ, but the A of the same pair fixes the reading.
    {0xE5, 0xE8, {{'A', 0x01DE}, {'U', 0x01D5}, {'a', 0x01DF}, {'u', 0x01D6}}},
    {0xE5, 0xF1, {{'O', 0x01EC}, {'o', 0x01ED}}},
    {0xE5, 0xF2, {{'L', 0x1E38}, {'R', 0x1E5C}, {'l', 0x1E39}, {'r', 0x1E5D}}},
    {0xE6, 0xF0, {{'E', 0x1E1C}, {'e', 0x1E1D}}},
    {0xE6, 0xF2, {{'A', 0x1EB6}, {'a', 0x1EB7}}},
    {0xE7, 0xE9, {{'S', 0x1E66}, {'s', 0x1E67}}},
    {0xE7, 0xF2, {{'S', 0x1E68}, {'s', 0x1E69}}},
    {0xE8, 0xE9, {{'U', 0x01D9}, {'u', 0x01DA}}},
};

// The tables above as direct lookups by byte.
struct Tabelle {
    std::array<char16_t, 256> singolo{};                 // a byte read alone (0 = a mark, or no meaning)
    std::array<char16_t, 256> d9{};                      // 0 = not listed
    std::array<char16_t, 256> segno{};                   // combining character, 0 = not a mark
    std::array<std::array<char16_t, 256>, 32> coppia{};  // [mark - E0][letter], 0 = none

    Tabelle() {
        for (int b = 0; b < 0x80; ++b) singolo[b] = char16_t(b);
        for (const Voce& v : kSpaziatura) singolo[v.byte] = v.codice;
        for (const Voce& v : kDopoD9) d9[v.byte] = v.codice;
        for (const Voce& v : kSegni) segno[v.byte] = v.codice;
        for (const Coppia& c : kCoppie)
            for (const Voce& v : c.lettere) coppia[c.segno - 0xE0][v.byte] = v.codice;
    }
};

const Tabelle& tabelle() {
    static const Tabelle t;
    return t;
}

char16_t terna(uchar a, uchar b, uchar lettera) {
    for (const Terna& t : kTerne) {
        if (!((t.segno1 == a && t.segno2 == b) || (t.segno1 == b && t.segno2 == a))) continue;
        for (const Voce& v : t.lettere)
            if (v.byte == lettera) return v.codice;
        return 0;
    }
    return 0;
}

// "&#" and five digits and ";" becomes the byte it names; one above 255 stays.
QByteArray sostituisciRiferimenti(QByteArrayView testo, int* errati) {
    QByteArray b = testo.toByteArray();
    qsizetype p = b.indexOf("&#");
    while (p >= 0 && p + 8 <= b.size()) {
        bool cifre = b[p + 7] == ';';
        int valore = 0;
        for (int k = 2; cifre && k < 7; ++k) {
            const char c = b[p + k];
            cifre = c >= '0' && c <= '9';
            valore = valore * 10 + (c - '0');
        }
        if (cifre && valore <= 255) {
            b.replace(p, 8, QByteArray(1, char(valore)));
        } else if (cifre && errati) {
            ++*errati;
        }
        p = b.indexOf("&#", p + 1);
    }
    return b;
}

// A byte, or a D9 pair, with no meaning becomes U+FFFD and is counted: it is never
// passed off as the Latin-1 character of the same code.
constexpr char16_t kSenzaVoce = 0xFFFD;

class Convertitore {
public:
    Convertitore(QByteArrayView b, QString& out) : b_(b), out_(out), t_(tabelle()) {}

    // The bytes that had no meaning.
    int esegui() {
        qsizetype p = 0;
        while (p < b_.size()) {
            const uchar c = byte(p);
            if (c < 0x80) {
                out_.append(QChar(c));
                ++p;
            } else if (t_.segno[c]) {
                p = segni(p);
            } else {
                p = carattere(p);
            }
        }
        return senzaVoce_;
    }

private:
    uchar byte(qsizetype p) const { return uchar(b_[p]); }

    // A run of marks at p and the letter they belong to; returns the position after.
    qsizetype segni(qsizetype p) {
        const qsizetype n = b_.size();
        const uchar m = byte(p);
        if (p + 1 >= n) {
            out_.append(QChar(t_.segno[m]));
            return p + 1;
        }
        const uchar b1 = byte(p + 1);
        if (t_.segno[b1] && p + 2 < n) {
            if (char16_t c = terna(m, b1, byte(p + 2))) {
                out_.append(QChar(c));
                return p + 3;
            }
        }
        if (char16_t c = t_.coppia[m - 0xE0][b1]) {
            out_.append(QChar(c));
            return p + 2;
        }
        // Nothing composes: the letter first, then its marks in the order written.
        qsizetype q = p;
        while (q < n && t_.segno[byte(q)]) ++q;
        const qsizetype marchi = p;
        const qsizetype fineMarchi = q;
        if (q < n) q = carattere(q);
        for (qsizetype k = marchi; k < fineMarchi; ++k) out_.append(QChar(t_.segno[byte(k)]));
        return q;
    }

    // The character of one byte that is not a mark (ASCII, a spacing character, a D9
    // pair) at q; returns the position after it. D9 before a byte its table does not
    // list has no meaning by itself: the byte after it is read on its own.
    qsizetype carattere(qsizetype q) {
        const uchar c = byte(q);
        if (c == 0xD9 && q + 1 < b_.size() && t_.d9[byte(q + 1)]) {
            out_.append(QChar(t_.d9[byte(q + 1)]));
            return q + 2;
        }
        if (t_.singolo[c]) {
            out_.append(QChar(t_.singolo[c]));
        } else {
            out_.append(QChar(kSenzaVoce));
            ++senzaVoce_;
        }
        return q + 1;
    }

    QByteArrayView b_;
    QString& out_;
    const Tabelle& t_;
    int senzaVoce_ = 0;
};

}  // namespace

QString AnselUni(QByteArrayView testo, int* riferimentiErrati, int* byteSenzaVoce) {
    QByteArray sostituito;
    if (testo.contains(QByteArrayView("&#"))) {
        sostituito = sostituisciRiferimenti(testo, riferimentiErrati);
        testo = sostituito;
    }
    QString out;
    out.reserve(testo.size());
    const int senzaVoce = Convertitore(testo, out).esegui();
    if (byteSenzaVoce) *byteSenzaVoce += senzaVoce;
    return out;
}

}  // namespace stirpo
