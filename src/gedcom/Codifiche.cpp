#include "gedcom/Codifiche.h"

#include "platform/vb/Utf8.h"

#include <QHash>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace stirpo {

namespace {

constexpr char16_t kSostituto = 0xFFFD;

// Bytes 80 to 9F of code page 1252; A0 to FF are Latin-1.
constexpr char16_t kAnsi80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool continuazione(uchar c) { return (c & 0xC0) == 0x80; }

// How many bytes of [s, e) from the start are ASCII, sixteen at a time where the
// processor can.
qsizetype lunghezzaAscii(const uchar* s, const uchar* e) {
    const uchar* const inizio = s;
#ifdef __SSE2__
    while (e - s >= 16) {
        const int alti = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
        if (alti) return s - inizio + __builtin_ctz(unsigned(alti));
        s += 16;
    }
#endif
    while (s < e && *s < 0x80) ++s;
    return s - inizio;
}

// Widens the leading ASCII bytes of [s, e) into d; returns how many it took. Most GEDCOM
// text is ASCII, so this is where the time of decoding goes.
qsizetype copiaAscii(const uchar* s, const uchar* e, char16_t* d) {
    const uchar* const inizio = s;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    while (e - s >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        if (_mm_movemask_epi8(v)) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(v, zero));
        s += 16;
        d += 16;
    }
    if (e - s >= 8) {
        const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s));
        if (!_mm_movemask_epi8(v)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(v, zero));
            s += 8;
            d += 8;
        }
    }
#endif
    while (s < e && *s < 0x80) *d++ = *s++;
    return s - inizio;
}

// Length of the valid sequence a lead byte starts, and the range its second byte must
// fall in (the narrower ranges keep out overlong forms, surrogates and values beyond
// U+10FFFF); 0 when the byte cannot start a sequence.
int lunghezzaSequenza(uchar c, uchar* min2, uchar* max2) {
    *min2 = 0x80;
    *max2 = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) {
        if (c == 0xE0) *min2 = 0xA0;
        if (c == 0xED) *max2 = 0x9F;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (c == 0xF0) *min2 = 0x90;
        if (c == 0xF4) *max2 = 0x8F;
        return 4;
    }
    return 0;
}

char16_t* scriviCodice(char16_t* d, char32_t cp) {
    if (cp < 0x10000) {
        *d++ = char16_t(cp);
    } else {
        cp -= 0x10000;
        *d++ = char16_t(0xD800 + (cp >> 10));
        *d++ = char16_t(0xDC00 + (cp & 0x3FF));
    }
    return d;
}

// The UTF-8 bytes of a code point at d; past the last one written.
char* scriviUtf8(char* d, char32_t cp) {
    if (cp < 0x80) {
        *d++ = char(cp);
    } else if (cp < 0x800) {
        *d++ = char(0xC0 | (cp >> 6));
        *d++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *d++ = char(0xE0 | (cp >> 12));
        *d++ = char(0x80 | ((cp >> 6) & 0x3F));
        *d++ = char(0x80 | (cp & 0x3F));
    } else {
        *d++ = char(0xF0 | (cp >> 18));
        *d++ = char(0x80 | ((cp >> 12) & 0x3F));
        *d++ = char(0x80 | ((cp >> 6) & 0x3F));
        *d++ = char(0x80 | (cp & 0x3F));
    }
    return d;
}

}  // namespace

qsizetype Utf8Scrivi(QByteArrayView bytes, char16_t* destinazione, int* errate) {
    char16_t* d = destinazione;
    const auto* s = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const e = s + bytes.size();
    int sbagliate = 0;
    while (s < e) {
        const qsizetype ascii = copiaAscii(s, e, d);
        s += ascii;
        d += ascii;
        if (s == e) break;
        const uchar c = *s;
        uchar min2, max2;
        const int n = lunghezzaSequenza(c, &min2, &max2);
        // The maximal valid prefix of a broken sequence is replaced by one U+FFFD and the
        // byte that broke it is read again as the start of what follows.
        int letti = 1;
        bool valida = n > 0;
        if (valida) {
            if (e - s < 2 || s[1] < min2 || s[1] > max2) {
                valida = false;
            } else {
                letti = 2;
                while (letti < n && s + letti < e && continuazione(s[letti])) ++letti;
                valida = letti == n;
            }
        }
        if (!valida) {
            *d++ = kSostituto;
            s += letti;
            ++sbagliate;
            continue;
        }
        char32_t cp = c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (s[k] & 0x3F);
        d = scriviCodice(d, cp);
        s += n;
    }
    if (errate) *errate = sbagliate;
    return d - destinazione;
}

QString Utf8InUnicode(QByteArrayView bytes, int* errate) {
    // Every byte gives at most one UTF-16 unit (a four-byte sequence gives two).
    QString out(bytes.size(), Qt::Uninitialized);
    out.truncate(Utf8Scrivi(bytes, reinterpret_cast<char16_t*>(out.data()), errate));
    return out;
}

bool ControlloUtf8::aggiungi(QByteArrayView pezzo) {
    const auto* s = reinterpret_cast<const uchar*>(pezzo.data());
    const uchar* const e = s + pezzo.size();
    while (valido_ && s < e) {
        if (attesi_ > 0) {
            valido_ = *s >= min_ && *s <= max_;
            min_ = 0x80;
            max_ = 0xBF;
            --attesi_;
            ++s;
            continue;
        }
        s += lunghezzaAscii(s, e);
        if (s == e) break;
        const int n = lunghezzaSequenza(*s++, &min_, &max_);
        if (n == 0) valido_ = false;
        else attesi_ = n - 1;
        multibyte_ = true;
    }
    return valido_;
}

char32_t Utf8Decodifica(QByteArrayView sequenza) {
    const auto* b = reinterpret_cast<const uchar*>(sequenza.data());
    switch (sequenza.size()) {
    case 1: return b[0];
    case 2: return char32_t(b[0] & 0x1F) << 6 | (b[1] & 0x3F);
    case 3: return char32_t(b[0] & 0x0F) << 12 | char32_t(b[1] & 0x3F) << 6 | (b[2] & 0x3F);
    case 4:
        return char32_t(b[0] & 0x07) << 18 | char32_t(b[1] & 0x3F) << 12 | char32_t(b[2] & 0x3F) << 6 |
               (b[3] & 0x3F);
    default: return 0;
    }
}

QByteArray Utf8Codifica(char32_t codice) {
    if ((codice >= 0xD800 && codice <= 0xDFFF) || codice > 0x10FFFF) codice = kSostituto;
    char b[4];
    return QByteArray(b, scriviUtf8(b, codice) - b);
}

void AccodaUtf8(QByteArray& out, QStringView testo) {
    const qsizetype prima = out.size();
    // Three bytes a unit is the most any text takes (a pair's four bytes stand for two units).
    out.resize(prima + testo.size() * 3);
    out.resize(prima + vb::ScriviUtf8(testo, out.data() + prima));
}

QByteArray StringaInUtf8(QStringView testo) {
    QByteArray out;
    AccodaUtf8(out, testo);
    return out;
}

void AnsiScrivi(QByteArrayView bytes, char16_t* destinazione) {
    const auto* s = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const e = s + bytes.size();
    while (s < e) {
        const qsizetype ascii = copiaAscii(s, e, destinazione);
        s += ascii;
        destinazione += ascii;
        if (s == e) break;
        const uchar c = *s++;
        *destinazione++ = c < 0xA0 ? kAnsi80[c - 0x80] : char16_t(c);
    }
}

namespace {

// Bytes 80 to FF of IBM PC code page 437 (the DOS character set, CHAR IBMPC).
constexpr char16_t kCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// Bytes 80 to FF of Mac OS Roman (CHAR MACINTOSH), with the euro sign at DB.
constexpr char16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// A one-byte character set whose bytes below 80 are ASCII: the upper half from its table.
void unByteScrivi(QByteArrayView bytes, char16_t* destinazione, const char16_t (&alta)[128]) {
    const auto* s = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const e = s + bytes.size();
    while (s < e) {
        const qsizetype ascii = copiaAscii(s, e, destinazione);
        s += ascii;
        destinazione += ascii;
        if (s == e) break;
        *destinazione++ = alta[*s++ - 0x80];
    }
}

}  // namespace

void Cp437Scrivi(QByteArrayView bytes, char16_t* destinazione) { unByteScrivi(bytes, destinazione, kCp437); }

void MacRomanScrivi(QByteArrayView bytes, char16_t* destinazione) { unByteScrivi(bytes, destinazione, kMacRoman); }

QString AnsiInUnicode(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    AnsiScrivi(bytes, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

void AccodaAnsi(QByteArray& out, QStringView testo, int* sostituiti) {
    static const QHash<char16_t, char> inverso = [] {
        QHash<char16_t, char> h;
        for (int i = 0; i < 32; ++i) h.insert(kAnsi80[i], char(0x80 + i));
        return h;
    }();
    const qsizetype prima = out.size();
    out.resize(prima + testo.size());
    char* const inizio = out.data();
    char* d = inizio + prima;
    int mancanti = 0;
    const char16_t* s = testo.utf16();
    const char16_t* const e = s + testo.size();
    while (s < e) {
        const char16_t c = *s++;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *d++ = char(c);
            continue;
        }
        const char b = inverso.value(c, '?');
        if (b == '?') {
            ++mancanti;
            if (QChar::isHighSurrogate(c) && s < e && QChar::isLowSurrogate(*s)) ++s;
        }
        *d++ = b;
    }
    out.resize(d - inizio);
    if (sostituiti) *sostituiti += mancanti;
}

QByteArray UnicodeInAnsi(QStringView testo, int* sostituiti) {
    QByteArray out;
    AccodaAnsi(out, testo, sostituiti);
    return out;
}

QByteArray GedCodificaRiga(QStringView codifica, QStringView riga, int* sostituiti) {
    if (codifica.compare(u"ANSI", Qt::CaseInsensitive) == 0) return UnicodeInAnsi(riga, sostituiti);
    if (codifica.compare(u"UTF-8", Qt::CaseInsensitive) == 0) return StringaInUtf8(riga);
    return {};
}

}  // namespace stirpo
