#include "gedcom/Codifiche.h"

#include "gedcom/Byte.h"

#include <gtest/gtest.h>

using namespace stirpo;
using test::bytes;

namespace {

// Text in many scripts, one character beyond U+FFFF included.
const QString kScritture = QString::fromUtf8(
    "Ελληνικά · Кириллица Пётр · עברית דוד · العربية · 中文 李 · 日本語 かな · 한국어 · 😀👪🏽");

}  // namespace

TEST(Codifiche, Utf8DecodesEveryLeadByte) {
    struct Caso {
        QByteArray in;
        QString atteso;
    };
    const Caso casi[] = {
        {bytes({0x41}), "A"},
        {bytes({0xC3, 0xA9}), QString(QChar(0xE9))},
        {bytes({0xE2, 0x82, 0xAC}), QString(QChar(0x20AC))},
        {bytes({0xD0, 0x96}), QString(QChar(0x0416))},        // Cyrillic Zhe
        {bytes({0xD7, 0x90}), QString(QChar(0x05D0))},        // Hebrew alef
        {bytes({0xE4, 0xB8, 0xAD}), QString(QChar(0x4E2D))},  // CJK
        {bytes({0xF0, 0x9F, 0x98, 0x80}), QString::fromUcs4(U"\U0001F600")},
        {bytes({0xF4, 0x8F, 0xBF, 0xBF}), QString::fromUcs4(U"\U0010FFFF")},
    };
    for (const Caso& c : casi) {
        int errate = -1;
        EXPECT_EQ(Utf8InUnicode(c.in, &errate), c.atteso) << c.in.toHex().constData();
        EXPECT_EQ(errate, 0);
    }
    EXPECT_EQ(Utf8InUnicode(kScritture.toUtf8()), kScritture);
}

TEST(Codifiche, Utf8InvalidSequencesBecomeReplacementCharacters) {
    const QChar r(0xFFFD);
    struct Caso {
        QByteArray in;
        QString atteso;
        int errate;
    };
    const Caso casi[] = {
        {bytes({0xC3, 0x28}), QString(r) + "(", 1},                        // missing continuation
        {bytes({0x80, 0x41}), QString(r) + "A", 1},                        // lone continuation
        {bytes({0xC0, 0x80}), QString(r) + r, 2},                          // overlong
        {bytes({0xED, 0xA0, 0x80}), QString(r) + r + r, 3},               // an encoded surrogate
        {bytes({0xF5, 0x80, 0x80, 0x80}), QString(4, r), 4},              // beyond U+10FFFF
        {bytes({0x61, 0xF0, 0x9F, 0x98}), QString("a") + r, 1},           // cut off by the end
        {bytes({0xE2, 0x82, 0x41, 0xE2}), QString(r) + "A" + r, 2},
    };
    for (const Caso& c : casi) {
        int errate = -1;
        EXPECT_EQ(Utf8InUnicode(c.in, &errate), c.atteso) << c.in.toHex().constData();
        EXPECT_EQ(errate, c.errate) << c.in.toHex().constData();
    }
}

TEST(Codifiche, StringaInUtf8WritesRealUtf8) {
    EXPECT_EQ(StringaInUtf8(QString(QChar(0xE9))), bytes({0xC3, 0xA9}));
    EXPECT_EQ(StringaInUtf8(QString(QChar(0x20AC))), bytes({0xE2, 0x82, 0xAC}));
    EXPECT_TRUE(StringaInUtf8(QString()).isEmpty());
    // One four-byte sequence beyond the Basic Multilingual Plane, not two surrogates.
    EXPECT_EQ(StringaInUtf8(QString::fromUcs4(U"\U0001F600")), bytes({0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_EQ(StringaInUtf8(QString(QChar(0xD800))), bytes({0xEF, 0xBF, 0xBD}));
    EXPECT_EQ(StringaInUtf8(kScritture), kScritture.toUtf8());
    EXPECT_EQ(Utf8InUnicode(StringaInUtf8(kScritture)), kScritture);
}

TEST(Codifiche, SingleSequencesBothWays) {
    const std::pair<char32_t, QByteArray> casi[] = {
        {0x41, bytes({0x41})},
        {0xE9, bytes({0xC3, 0xA9})},
        {0x7FF, bytes({0xDF, 0xBF})},
        {0x20AC, bytes({0xE2, 0x82, 0xAC})},
        {0xFFFF, bytes({0xEF, 0xBF, 0xBF})},
        {0x1F600, bytes({0xF0, 0x9F, 0x98, 0x80})},
    };
    for (const auto& [codice, seq] : casi) {
        EXPECT_EQ(Utf8Codifica(codice), seq);
        EXPECT_EQ(Utf8Decodifica(seq), codice);
    }
    EXPECT_EQ(Utf8Decodifica(QByteArray()), 0u);
    EXPECT_EQ(Utf8Codifica(0xDC00), bytes({0xEF, 0xBF, 0xBD}));
}

TEST(Codifiche, AnsiCodePage1252) {
    EXPECT_EQ(AnsiInUnicode(bytes({0x80, 0x8A, 0x9F, 0xE9, 0x41})),
              QString::fromUtf8("€ŠŸéA"));
    // Unassigned bytes keep their code, so every byte goes there and back unchanged.
    EXPECT_EQ(AnsiInUnicode(bytes({0x81})), QString(QChar(0x81)));
    QByteArray tutti;
    for (int b = 0; b < 256; ++b) tutti.append(char(b));
    EXPECT_EQ(UnicodeInAnsi(AnsiInUnicode(tutti)), tutti);
    EXPECT_EQ(UnicodeInAnsi(QString::fromUtf8("Ж€")), bytes({'?', 0x80}));
}

TEST(Codifiche, GedCodificaRigaByEncodingName) {
    const QString e(QChar(0xE9));
    EXPECT_EQ(GedCodificaRiga(u"utf-8", e), bytes({0xC3, 0xA9}));
    EXPECT_EQ(GedCodificaRiga(u"ANSI", e), bytes({0xE9}));
    EXPECT_TRUE(GedCodificaRiga(u"ANSEL", e).isEmpty());
}

// A writer adds line after line to one buffer: what is there stays, the new bytes follow.
TEST(Codifiche, AppendingKeepsWhatTheBufferHolds) {
    const QString testi[] = {QString(), "abc", QString::fromUtf8("€Ж"), kScritture, QString(QChar(0xD800)) + "x"};
    for (const QString& t : testi) {
        SCOPED_TRACE(t.toStdString());
        QByteArray u("\xEF\xBB\xBF" "0 HEAD\r\n");
        const QByteArray primaU = u;
        AccodaUtf8(u, t);
        EXPECT_EQ(u, primaU + StringaInUtf8(t));
        QByteArray a("0 HEAD\r\n");
        int sostituiti = 1, attesi = 1;
        AccodaAnsi(a, t, &sostituiti);
        EXPECT_EQ(a, "0 HEAD\r\n" + UnicodeInAnsi(t, &attesi));
        EXPECT_EQ(sostituiti, attesi);
    }
    QByteArray u("x");
    AccodaUtf8(u, kScritture);
    EXPECT_EQ(u, "x" + kScritture.toUtf8());
}

// Bytes given in pieces are UTF-8 when every sequence is valid and complete, wherever
// the pieces are cut; "multibyte" tells UTF-8 apart from plain ASCII.
TEST(Codifiche, Utf8CheckedPieceByPiece) {
    struct Caso {
        QByteArray in;
        bool valido, multibyte;
    };
    const Caso casi[] = {
        {"0 HEAD\r\n1 NAME Anna", true, false},
        {"Zo\xC3\xAB /\xC3\x85sgard/ caf\xC3\xA9 \xE2\x80\xA6 " + kScritture.toUtf8(), true, true},
        {"Zo\xEB", false, false},                         // code page 1252
        {"caf\xC3", false, true},                          // cut off at the end
        {bytes({0xC0, 0x80}), false, true},                // overlong
        {bytes({0xED, 0xA0, 0x80}), false, true},          // a surrogate
        {bytes({0xF4, 0x90, 0x80, 0x80}), false, true},    // beyond U+10FFFF
        {bytes({0xE2, 0x80, 0x41}), false, true},          // a continuation missing
        {bytes({0x85}), false, false},                     // a continuation without lead
    };
    for (const Caso& c : casi) {
        for (qsizetype taglio = 0; taglio <= c.in.size(); ++taglio) {
            ControlloUtf8 k;
            k.aggiungi(QByteArrayView(c.in).first(taglio));
            k.aggiungi(QByteArrayView(c.in).sliced(taglio));
            EXPECT_EQ(k.valido(), c.valido) << c.in.toHex().constData() << " cut at " << taglio;
            if (c.valido) EXPECT_EQ(k.multibyte(), c.multibyte);
        }
    }
}
