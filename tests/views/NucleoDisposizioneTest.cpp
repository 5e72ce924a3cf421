#include "views/NucleoDisposizione.h"

#include <gtest/gtest.h>

using namespace stirpo;

TEST(DisposizioneNucleo, AWindowOf5000By4030WithACaptionOf300) {
    const MisureNucleo m = DisposizioneNucleo(5000, 4030, 300);
    EXPECT_EQ(m.A, 100);
    EXPECT_EQ(m.B, 250);
    EXPECT_EQ(m.C, 1743);
    EXPECT_EQ(m.M, 430);
    EXPECT_EQ(m.D, 775);
    EXPECT_EQ(m.sinistra, (std::array<qint32, 7>{100, 1193, 1193, 3036, 3036, 3036, 3036}));
    EXPECT_EQ(m.alto, (std::array<double, 7>{1412.5, 537.5, 2287.5, 100, 975, 1850, 2725}));
    ASSERT_TRUE(m.primaColonna.has_value());
    EXPECT_EQ(*m.primaColonna, 743);
    EXPECT_TRUE(m.valida);
    // The third column ends A above the space kept free below the lists.
    EXPECT_EQ(m.alto[6] + m.D, 4030 - m.M - m.A);
    // List 0 sits A below list 1 and A above list 2.
    EXPECT_EQ(m.alto[1] + m.D + m.A, m.alto[0]);
    EXPECT_EQ(m.alto[0] + m.D + m.A, m.alto[2]);
}

TEST(DisposizioneNucleo, HalvesRoundToTheEvenNeighbour) {
    struct Caso {
        qint32 larghezza, altezza, didascalia;
        qint32 A, B, D;
    };
    const Caso casi[] = {
        {5000, 4000, 300, 100, 250, 768},   // (4000 - 430 - 500) / 4 = 767.5
        {5000, 3994, 300, 100, 250, 766},   // 766.0
        {5000, 3990, 300, 100, 250, 765},   // 765.0
        {5025, 4030, 300, 100, 251, 775},   // 100.5 and 251.25
        {5075, 4030, 300, 102, 254, 772},   // 101.5, 253.75 and 772.5
    };
    for (const Caso& c : casi) {
        const MisureNucleo m = DisposizioneNucleo(c.larghezza, c.altezza, c.didascalia);
        EXPECT_EQ(m.A, c.A) << c.larghezza;
        EXPECT_EQ(m.B, c.B) << c.larghezza;
        EXPECT_EQ(m.D, c.D) << c.altezza;
    }
}

TEST(DisposizioneNucleo, NarrowWindowsKeepTheirFirstColumns) {
    EXPECT_FALSE(DisposizioneNucleo(2900, 4030, 300).primaColonna.has_value());   // C = 994
    EXPECT_FALSE(DisposizioneNucleo(2914, 4030, 300).primaColonna.has_value());   // C = 1000
    ASSERT_TRUE(DisposizioneNucleo(2920, 4030, 300).primaColonna.has_value());    // C = 1002
    EXPECT_EQ(*DisposizioneNucleo(2920, 4030, 300).primaColonna, 2);
}

TEST(DisposizioneNucleo, ASliverOfAWindowLeavesTheListsWhereTheyWere) {
    EXPECT_FALSE(DisposizioneNucleo(5000, 300, 300).valida);   // D below 0
    EXPECT_FALSE(DisposizioneNucleo(20, 4030, 300).valida);    // C below 0
    EXPECT_TRUE(DisposizioneNucleo(5000, 930, 300).valida);    // D = 0
}

TEST(DisposizioneNucleo, WideWindowsDoNotWrap) {
    const MisureNucleo m = DisposizioneNucleo(60000, 30000, 300);
    EXPECT_EQ(m.A, 1200);
    EXPECT_EQ(m.B, 3000);
    EXPECT_EQ(m.C, 21360);
    EXPECT_EQ(m.sinistra[3], 3 * 1200 - 3 * 3000 + 2 * 21360);
    EXPECT_GT(m.sinistra[3], 32767);
}

TEST(NucleoDaDisporre, TheGuard) {
    struct Caso {
        const char* riga;
        int indice;
        quint8 inCostruzione;
        bool principaleRidotta, finestraRidotta;
        bool atteso;
    };
    const Caso casi[] = {
        {"0", 3, 0, false, false, true},    // nothing being built: every window
        {"3", 3, 1, false, false, true},    // the nucleus window being built, row as text
        {" 3", 3, 1, false, false, true},
        {"2", 3, 1, false, false, false},   // another nucleus window
        {"3", 3, 2, false, false, false},   // a tag-tree window being built
        {"3", 3, 5, false, false, false},
        {"3", 3, 0, true, false, false},    // the main window minimised
        {"3", 3, 0, true, true, false},
        {"3", 3, 0, false, true, false},    // this window minimised
    };
    for (const Caso& c : casi)
        EXPECT_EQ(NucleoDaDisporre(c.riga, c.indice, c.inCostruzione, c.principaleRidotta, c.finestraRidotta), c.atteso)
            << c.riga << " " << int(c.inCostruzione) << " " << c.principaleRidotta << c.finestraRidotta;
}
