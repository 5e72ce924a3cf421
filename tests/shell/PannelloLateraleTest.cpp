#include "shell/PannelloLaterale.h"

#include <gtest/gtest.h>

using namespace stirpo;

TEST(PannelloLaterale, PagesUnderTabsEndingAt350) {
    struct Caso {
        int altezza;
        int albero, frame1, listView1, listView2;
    } casi[] = {
        {3000, 2600, 2800, 500, 2800},
        {5000, 4600, 4600, 1400, 4600},
        {4000, 3600, 2800, 500, 2800},   // "above 4000" is strict
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.altezza);
        MisurePannello m;
        m.larghezza = 2700;
        m.altezza = c.altezza;
        m.fondoSchede = 350;
        m.altezzaCheck1 = 600;
        m.larghezzaFrame1 = 2700;
        const DisposizionePannello d = DisponiSchede(m);
        EXPECT_EQ(d.inizioPagine, 400);
        EXPECT_EQ(d.altezzaAlbero, c.albero);
        EXPECT_EQ(d.frame1Altezza, c.frame1);
        EXPECT_EQ(d.listView1Altezza, c.listView1);
        EXPECT_EQ(d.listView2Altezza, c.listView2);
        EXPECT_EQ(d.listView2Top, 400);
        EXPECT_EQ(d.check1Top, (c.altezza - 600) / 2);
        EXPECT_EQ(d.frame1Left, 0);
    }
}

TEST(PannelloLaterale, ALowPanelKeepsTheTreeAndABuildingWindowStopsTheLayoutEarly) {
    MisurePannello m;
    m.larghezza = 5000;
    m.altezza = 900;
    m.fondoSchede = 350;
    m.larghezzaFrame1 = 3000;
    DisposizionePannello d = DisponiSchede(m);
    EXPECT_FALSE(d.altezzaAlbero.has_value());
    EXPECT_EQ(d.frame1Left, 1000);   // centred in a panel at least 4680 wide
    m.inCostruzione = true;
    d = DisponiSchede(m);
    EXPECT_EQ(d.inizioPagine, 400);
    EXPECT_FALSE(d.frame1Left.has_value());
    EXPECT_FALSE(d.frame1Altezza.has_value());
    EXPECT_FALSE(d.listView2Top.has_value());
}

TEST(PannelloLaterale, ANarrowPanelIsWidenedBeforeTheColumnsFollowIt) {
    ColonnePannello c = ColonneListaPrincipale(1500, 2100);
    EXPECT_EQ(c.larghezza, 2155);
    EXPECT_EQ(c.combo1Larghezza, 1955);
    EXPECT_EQ(c.colonna2ListView1, 855);
    EXPECT_EQ(c.frame2Left, 27);
    c = ColonneListaPrincipale(4000, 2100);
    EXPECT_EQ(c.larghezza, 4000);
    EXPECT_EQ(c.frame2Left, 950);
}

TEST(PannelloLaterale, TheSplitterMovesOnlyPastItsOwnWidthAndNeverToNothing) {
    struct Caso {
        int larghezza, spostamento;
        std::optional<int> risultato;
    } casi[] = {
        {2700, 0, std::nullopt},     {2700, 99, std::nullopt},  {2700, -99, std::nullopt},
        {2700, 100, 2800},           {2700, -700, 2000},        {2700, -2700, std::nullopt},
        {2700, -3000, std::nullopt}, {2700, 1500, 4200},
    };
    for (const Caso& c : casi) EXPECT_EQ(LarghezzaDopoTrascinamento(c.larghezza, c.spostamento), c.risultato) << c.spostamento;
    EXPECT_EQ(SeparatorePannello(true).larghezzaPicture2, 100);
    EXPECT_EQ(SeparatorePannello(true).testoCheck1, 452);
    EXPECT_EQ(SeparatorePannello(false).larghezzaPicture2, 150);
    EXPECT_EQ(SeparatorePannello(false).check1Left, 50);
    EXPECT_EQ(SeparatorePannello(false).testoCheck1, 451);
}

TEST(PannelloLaterale, SearchOptionsByKindWithResults) {
    // Elenco, Escludi, E, text, Non.
    const FlagRicerca a{false, true, true, true, true};
    const FlagRicerca b{true, true, true, true, true};
    const FlagRicerca c{false, true, true, false, false};
    const FlagRicerca d{false, false, false, true, false};
    const FlagRicerca e{false, false, true, true, false};
    const std::optional<FlagRicerca> attesi[24] = {a, a, b, c, c, c, a, d, d, d, d, d, d, d, d, d, d, d, d, e,
                                                   std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(FlagControlliRicerca(k, true), attesi[k]) << k;
        EXPECT_EQ(OpzioneERestaConRisultati(k), k < 7 || k > 18) << k;
    }
    EXPECT_EQ(FlagControlliRicerca(-1, true), std::nullopt);
}

TEST(PannelloLaterale, SearchOptionsByKindWithoutResults) {
    const FlagRicerca a{false, false, false, true, true};
    const FlagRicerca b{true, false, false, true, true};
    const FlagRicerca c{false, false, false, true, false};
    for (int k = 0; k < 24; ++k) {
        const FlagRicerca atteso = k == 0 || k == 1 || k == 6 ? a : k == 2 ? b : c;
        EXPECT_EQ(FlagControlliRicerca(k, false), atteso) << k;
    }
    EXPECT_EQ(FlagControlliRicerca(-1, false), std::nullopt);
}

TEST(PannelloLaterale, KindsOneAndTwoNeedAText) {
    for (int k = -1; k < 24; ++k) {
        EXPECT_EQ(RicercaPossibile(k, ""), k == 0 || k >= 3) << k;
        EXPECT_TRUE(RicercaPossibile(k, "x")) << k;
    }
}

TEST(PannelloLaterale, StructuralTagsAreRecognisedWhateverTheCaseAndBlanks) {
    for (const char* t : {"CHIL", "husb", " Wife ", "INDI", "fam", "HEAD", "TRLR", "CONT", "CONC", "SUBN", "FAMS", "famc",
                          "NAME", "SEX", "SUBM"})
        EXPECT_TRUE(TagStrutturale(t)) << t;
    for (const char* t : {"", "NOTE", "BIRT", "FAMILY", "SEXY", "_HIST"}) EXPECT_FALSE(TagStrutturale(t)) << t;
}

TEST(PannelloLaterale, ToolbarTooltipsSkipTheSeparatorsAndTheLastButton) {
    for (int b : {0, 3, 16, 21, 25, 28, 29, 30, -1}) EXPECT_EQ(TestoSuggerimentoPulsante(b), 0) << b;
    EXPECT_EQ(TestoSuggerimentoPulsante(1), 96);
    EXPECT_EQ(TestoSuggerimentoPulsante(6), 255);
    EXPECT_EQ(TestoSuggerimentoPulsante(15), 736);
    EXPECT_EQ(TestoSuggerimentoPulsante(24), 455);
    EXPECT_EQ(TestoSuggerimentoPulsante(27), 2778);
}
