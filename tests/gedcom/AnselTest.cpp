#include "gedcom/Ansel.h"

#include <gtest/gtest.h>

using namespace stirpo;

namespace {

QByteArray bytes(std::initializer_list<int> b) {
    QByteArray out;
    for (int c : b) out.append(char(c));
    return out;
}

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
        {bytes({0xD9, 0x7A}), u({'z'})},               // D9 before a byte not listed
        {bytes({0xD9}), QString()},
        {bytes({0xC7}), u({0xC7})},                    // not sharp s
        {bytes({0xCF}), u({0xDF})},
        {bytes({0xA1, 0xB1}), u({0x0141, 0x0142})},
        {bytes({0x80, 0xE2}), u({0x80, 0xE2})},        // not ANSEL: both bytes as codes
        {bytes({0xF6, 0x62}), u({0x1E07})},            // underscore gives the line below
        {bytes({0xE2, 0xA5}), u({0x01FC})},            // acute on Æ
        {bytes({0xF8, 0x61}), u({'a', 0x0321})},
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
        const char16_t combinante = m == 0xF6 ? char16_t(0x0331) : segno(m);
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
    EXPECT_EQ(composti, 400);  // every pair on an ASCII letter, and the triples on the letters tried
    EXPECT_EQ(segno(0xEB), 0xFE20);
}
