#include "gedcom/Ansel.h"

#include "gedcom/Byte.h"

#include <gtest/gtest.h>

using namespace stirpo;
using test::bytes;

namespace {

QString u(std::initializer_list<char16_t> c) {
    QString out;
    for (char16_t x : c) out.append(QChar(x));
    return out;
}

// The combining character a mark byte gives when it composes with nothing.
char16_t segno(int byte) { return AnselUni(bytes({byte})).at(0).unicode(); }

}  // namespace

TEST(Ansel, SpacingD9AndMarks) {
    struct Caso {
        QByteArray in;
        QString atteso;
    };
    const Caso casi[] = {
        {bytes({0xE2, 0x65}), u({0xE9})},              // acute + e composes
        {bytes({0x65, 0xE2}), u({'e', 0x0301})},       // a mark at the end stands alone
        {bytes({0xE3, 0xE0, 0x4F}), u({0x1ED4})},      // two marks and a letter, either order
        {bytes({0xE0, 0xE3, 0x4F}), u({0x1ED4})},
        {bytes({0xE2, 0x51}), u({'Q', 0x0301})},       // a pair the table does not list
        {bytes({0xD9, 0x30}), u({0x20AC})},
        {bytes({0xD9, 0x7A}), u({0xFFFD, 'z'})},       // D9 before a byte not listed means nothing
        {bytes({0xD9}), u({0xFFFD})},
        {bytes({0xC7}), u({0xDF})},                    // sharp s, as MARC-8 has it
        {bytes({0xCF}), u({0xDF})},
        {bytes({0xA1, 0xB1}), u({0x0141, 0x0142})},
        {bytes({0x80, 0xE2}), u({0xFFFD, 0x0301})},    // no ANSEL byte; the mark after it is still a mark
        {bytes({0xF6, 0x62}), u({'b', 0x0332})},       // the underscore is no line below
        {bytes({0xE2, 0xA5}), u({0x01FC})},            // acute on Æ
        {bytes({0xF8, 0x61}), u({'a', 0x031C})},
        // Cases the tables leave open: the letter first, then its marks as written.
        {bytes({0xFE, 0x61}), u({'a', 0x0313})},
        {bytes({0xE2, 0xA2}), u({0x00D8, 0x0301})},
        {bytes({0xE2, 0xE8, 0x78}), u({'x', 0x0301, 0x0308})},
        {bytes({0xE2, 0xD9, 0x30}), u({0x20AC, 0x0301})},
        {bytes({0xE2, 0xE8}), u({0x0301, 0x0308})},
    };
    for (const Caso& c : casi) EXPECT_EQ(AnselUni(c.in), c.atteso) << c.in.toHex().constData();
}

TEST(Ansel, NumericReferences) {
    int errati = 0;
    // The reference becomes the caron byte, which then combines with the e after it.
    EXPECT_EQ(AnselUni("&#00233;e", &errati), u({0x011B}));
    EXPECT_EQ(AnselUni("x&#00065;&#00066;", &errati), "xAB");
    EXPECT_EQ(errati, 0);
    EXPECT_EQ(AnselUni("a&#00300;b&#00400;", &errati), "a&#00300;b&#00400;");
    EXPECT_EQ(errati, 2);
    EXPECT_EQ(AnselUni("&#0065;x&#12"), "&#0065;x&#12");
}

// Every composition the tables give is the Unicode letter whose canonical decomposition
// is that letter and those marks; everything else stays letter plus combining marks.
TEST(Ansel, CompositionsAgreeWithUnicode) {
    int composti = 0;
    for (int m = 0xE0; m <= 0xFB; ++m) {
        const char16_t combinante = segno(m);
        for (int l = 0x41; l <= 0x7A; ++l) {
            if (!QChar(l).isLetter()) continue;
            const QString r = AnselUni(bytes({m, l}));
            if (r.size() == 1) {
                ++composti;
                EXPECT_EQ(r.normalized(QString::NormalizationForm_D), u({char16_t(l), combinante}))
                    << std::hex << m << " " << l;
            } else {
                EXPECT_EQ(r, u({char16_t(l), segno(m)})) << std::hex << m << " " << l;
            }
        }
        for (int m2 = 0xE0; m2 <= 0xFB; ++m2) {
            for (char l : {'A', 'a', 'O', 'U', 's'}) {
                const QString r = AnselUni(bytes({m, m2, l}));
                if (r.size() != 1) continue;
                ++composti;
                const QString d = r.normalized(QString::NormalizationForm_D);
                EXPECT_TRUE(d == u({char16_t(l), segno(m), segno(m2)}) || d == u({char16_t(l), segno(m2), segno(m)}))
                    << std::hex << m << " " << m2 << " " << l;
            }
        }
    }
    EXPECT_EQ(composti, 383);  // every pair on an ASCII letter, and the triples on the letters tried
    EXPECT_EQ(segno(0xEB), 0xFE20);
}

// The characters the published ANSEL and MARC-8 tables and the GEDCOM extensions give:
// the spacing ones by themselves, the marks after the letter they are written before.
TEST(Ansel, PublishedCodePoints) {
    const std::pair<int, char16_t> spaziatura[] = {
        {0xBE, 0x25A1}, {0xBF, 0x25A0}, {0xC7, 0x00DF}, {0xC8, 0x20AC}, {0xCD, 0x0065},
        {0xCE, 0x006F}, {0xCF, 0x00DF}, {0xA1, 0x0141}, {0xAE, 0x02BC}, {0xB0, 0x02BB},
        {0xC5, 0x00BF}, {0xC6, 0x00A1}, {0x8D, 0x200D}, {0x8E, 0x200C},
    };
    for (const auto& [b, c] : spaziatura) {
        int senzaVoce = 0;
        EXPECT_EQ(AnselUni(bytes({b}), nullptr, &senzaVoce), u({c})) << std::hex << b;
        EXPECT_EQ(senzaVoce, 0);
    }
    const std::pair<int, char16_t> segni[] = {
        {0xF6, 0x0332}, {0xF8, 0x031C}, {0xFC, 0x0338}, {0xF5, 0x0333}, {0xF7, 0x0326}, {0xFE, 0x0313},
    };
    for (const auto& [b, c] : segni) {
        for (char lettera : {'B', 'D', 'b', 'x'}) {
            int senzaVoce = 0;
            EXPECT_EQ(AnselUni(bytes({b, lettera}), nullptr, &senzaVoce), u({char16_t(lettera), c})) << std::hex << b;
            EXPECT_EQ(senzaVoce, 0);
        }
    }
}

// A byte with no meaning in ANSEL becomes U+FFFD and is counted, wherever it stands:
// alone, under a mark, or after D9.
TEST(Ansel, BytesWithoutMeaningAreCounted) {
    for (int b : {0x80, 0x88, 0x9F, 0xA0, 0xAF, 0xBB, 0xC9, 0xCC, 0xD0, 0xD8, 0xDA, 0xDF, 0xFD, 0xFF}) {
        int senzaVoce = 0;
        EXPECT_EQ(AnselUni(bytes({'x', b, 'y'}), nullptr, &senzaVoce), u({'x', 0xFFFD, 'y'})) << std::hex << b;
        EXPECT_EQ(senzaVoce, 1) << std::hex << b;
    }
    int senzaVoce = 0;
    EXPECT_EQ(AnselUni(bytes({0xE2, 0xAF, 0xD9, 0x7A, 0xD9}), nullptr, &senzaVoce), u({0xFFFD, 0x0301, 0xFFFD, 'z', 0xFFFD}));
    EXPECT_EQ(senzaVoce, 3);
}
