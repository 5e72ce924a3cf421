// The geometry of the chart layouts on synthetic box tables, chart font 10 points (a
// generation gap of 500 twips, a box gap of 250).

#include "charts/layout/Disposizione.h"

#include <gtest/gtest.h>

using namespace stirpo;

namespace {

constexpr float S = 10;

CasellaAlbero casella(const QString& codice, const QString& id, qint32 larghezza, qint32 altezza) {
    CasellaAlbero b;
    b.CodiceCasella = codice;
    b.IdIndividuo = id;
    b.Generazione = qint32(codice.size() / 3 - 1);
    b.LarghezzaCasella = larghezza;
    b.AltezzaCasella = altezza;
    return b;
}

struct Colonne {
    qint32 W = 0, H = 0, livelli = 0;
};

Colonne allineate(std::vector<CasellaAlbero>& c) {
    Colonne r;
    r.W = DisponiGenerazioniInColonne(c, S, r.livelli);
    std::vector<qint32> altezze;
    qint32 immagini = 0;
    ElencoAltezzeCaselle(c, S, altezze, immagini);
    r.H = ImpilaColonneAllineate(c, S, altezze);
    return r;
}

TEST(Disposizione, AlignedColumnsOfTheRootAloneAndOfTwoChildren) {
    std::vector<CasellaAlbero> sola{casella(" 1,", "I1", 2000, 800)};
    const Colonne r = allineate(sola);
    EXPECT_EQ(r.W, 2500);
    EXPECT_EQ(r.H, 800);
    qint32 linee = 0;
    TabellaLinee t{{0, 0, 0, 0}};
    CalcolaLinee(sola, false, S, r.livelli, linee, t);
    EXPECT_EQ(linee, 0);
    EXPECT_EQ(t, (TabellaLinee{{0, 0, 0, 0}}));

    std::vector<CasellaAlbero> c{casella(" 1,", "I1", 1000, 2000), casella(" 1, 1,", "I2", 1200, 500),
                                 casella(" 1, 2,", "I3", 800, 500)};
    const Colonne d = allineate(c);
    EXPECT_EQ(c[1].CasellaY, 0);
    EXPECT_EQ(c[2].CasellaY, 750);
    EXPECT_EQ(d.H, 2000);
    // The children's column starts a generation gap after the root's: 1000 + 500.
    EXPECT_EQ(c[1].CasellaX, 1500);
    EXPECT_EQ(c[2].CasellaX, 1500);
    EXPECT_EQ(d.W, 1500 + 1200);
}

TEST(Disposizione, ABranchDeeperThanItsNeighbourPushesTheNextBoxBelowIt) {
    std::vector<CasellaAlbero> c{casella(" 1,", "A", 100, 500), casella(" 1, 1,", "B", 100, 500),
                                 casella(" 1, 1, 1,", "C", 100, 500), casella(" 1, 1, 2,", "D", 100, 500),
                                 casella(" 1, 2,", "E", 100, 500)};
    allineate(c);
    EXPECT_EQ(c[2].CasellaY, 0);
    EXPECT_EQ(c[3].CasellaY, 750);
    // E starts below D, the deepest box placed, not beside it.
    EXPECT_EQ(c[4].CasellaY, 1500);
}

TEST(Disposizione, FittingPassesAndCentringOnWholeSheets) {
    const qint32 P = 10000, L = 8000;
    float scala = 0;
    quint8 passata = 0;
    // Too large: the largest scale at which it fits both ways, the smaller ratio.
    EXPECT_FALSE(AdattaAllaStampa(qint32(L * 1.2), qint32(P * 1.5), L, P, scala, passata));
    EXPECT_FLOAT_EQ(scala, float(1 / 1.5));
    EXPECT_EQ(passata, 1);
    // Measured at that scale a little too high: that ratio again, and a little less.
    EXPECT_FALSE(AdattaAllaStampa(qint32(L * 0.8), qint32(P * 1.01), L, P, scala, passata));
    EXPECT_FLOAT_EQ(scala, float(1 / 1.5 / 1.01 * 0.995));
    EXPECT_EQ(passata, 2);
    // Within 2 % of the sheet one way and inside the other: done.
    EXPECT_TRUE(AdattaAllaStampa(qint32(L * 0.99), qint32(P * 0.9), L, P, scala, passata));
    EXPECT_EQ(passata, 0);

    // A small chart grows until it fills the sheet one way.
    scala = 0;
    EXPECT_FALSE(AdattaAllaStampa(L / 2, P / 4, L, P, scala, passata));
    EXPECT_FLOAT_EQ(scala, 2.0f);
    EXPECT_EQ(passata, 1);
    // After six passes a chart that fits is taken as it is; one that does not shrinks by
    // more each pass.
    passata = 6;
    EXPECT_TRUE(AdattaAllaStampa(L / 2, P / 2, L, P, scala, passata));
    passata = 6;
    scala = 1;
    EXPECT_FALSE(AdattaAllaStampa(2 * L, P, L, P, scala, passata));
    EXPECT_FLOAT_EQ(scala, 0.5f * 0.97f);

    // A wide chart fits larger on the sheet turned, a tall one upright.
    EXPECT_TRUE(MeglioGirato(3 * L, P, L, P, 300));
    EXPECT_FALSE(MeglioGirato(L, 3 * P, L, P, 300));

    struct Caso {
        qint32 lunghezza;
        int divisore;
        qint32 scarto;
    } casi[] = {
        {2 * P, 2, P / 2},           // fills two sheets exactly: three are used
        {P - 1000, 2, 500},
        {P - 1000, 4, 250},          // the rows' vertical centring by a quarter
        {P + 1, 2, 5000},            // just over one sheet: 4999.5 to the even 5000
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lunghezza);
        EXPECT_EQ(ScartoCentratura(c.lunghezza, P, c.divisore), c.scarto);
    }
}

TEST(Disposizione, BoxesMoveWholeOntoOneSheetWithTheBandAfterThem) {
    // Sheets of 1000 from 0; boxes by start and length down one column and the next.
    struct Caso {
        const char* nome;
        double origine, passo, spazio;
        std::vector<std::pair<qint32, qint32>> caselle;   // start, length
        std::vector<qint32> attese;
        qint32 aggiunto;
    } casi[] = {
        {"nothing crosses: nothing moves", 0, 1000, 1000, {{0, 400}, {500, 500}, {1000, 900}}, {0, 500, 1000}, 0},
        {"a box across the edge moves to it with every box after it", 0, 1000, 1000,
         {{0, 400}, {800, 400}, {1300, 400}, {2500, 100}}, {0, 1000, 1500, 2700}, 200},
        {"boxes that start together move together", 0, 1000, 1000, {{900, 50}, {900, 300}, {1500, 10}},
         {1000, 1000, 1600}, 100},
        {"a box in a sheet of its own length stays; a longer one is left", 0, 1000, 1000,
         {{0, 1000}, {1000, 1500}, {2600, 100}}, {0, 1000, 2600}, 0},
        {"a moved band can push a later box over the next edge", 0, 1000, 1000, {{900, 200}, {1850, 100}},
         {1000, 2000}, 150},
        {"slides with a margin and a dead strip before each edge", 100, 1000, 900, {{150, 400}, {700, 400}},
         {150, 1100}, 400},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<CasellaAlbero> caselle;
        for (const auto& [inizio, lunghezza] : c.caselle) {
            CasellaAlbero b = casella(" 1,", "I", 100, lunghezza);
            b.CasellaY = inizio;
            caselle.push_back(b);
        }
        EXPECT_EQ(ImpaginaCaselle(caselle, false, c.origine, c.passo, c.spazio), c.aggiunto);
        for (size_t i = 0; i < caselle.size(); ++i) EXPECT_EQ(caselle[i].CasellaY, c.attese[i]) << i;
        for (const CasellaAlbero& b : caselle) EXPECT_EQ(b.CasellaX, 0);
    }
}

TEST(Disposizione, SymmetricColumnsCentreAncestorsOnTheirParents) {
    // Heights of 750 with the gap make every entry of Altezze h = 1000.
    const qint32 h = 1000;
    std::vector<CasellaAlbero> c{casella(" 1,", "R", 100, 750),          casella(" 1, 1,", "F", 100, 750),
                                 casella(" 1, 1, 1,", "FF", 100, 750),   casella(" 1, 1, 2,", "FM", 100, 750),
                                 casella(" 1, 2,", "M", 100, 750),       casella(" 1, 2, 1,", "MF", 100, 750),
                                 casella(" 1, 2, 2,", "MM", 100, 750)};
    std::vector<qint32> altezze;
    qint32 immagini = 0;
    ElencoAltezzeCaselle(c, S, altezze, immagini);
    const qint32 H = ImpilaColonneSimmetriche(c, S, altezze);
    EXPECT_EQ(c[2].CasellaY, 0);
    EXPECT_EQ(c[3].CasellaY, h);
    EXPECT_EQ(c[5].CasellaY, 2 * h);
    EXPECT_EQ(c[6].CasellaY, 3 * h);
    EXPECT_EQ(c[1].CasellaY, h / 2);
    EXPECT_EQ(c[4].CasellaY, 5 * h / 2);
    EXPECT_EQ(c[0].CasellaY, 3 * h / 2);
    EXPECT_EQ(H, 3 * h + 750);

    // Descendants: the middle child has two children, the last none. The root ends
    // between the middle child (re-centred) and the last child.
    std::vector<CasellaAlbero> d{casella(" 1,", "R", 100, 750),        casella(" 1, 1,", "A", 100, 750),
                                 casella(" 1, 2,", "B", 100, 750),     casella(" 1, 2, 1,", "B1", 100, 750),
                                 casella(" 1, 2, 2,", "B2", 100, 750), casella(" 1, 3,", "C", 100, 750)};
    ElencoAltezzeCaselle(d, S, altezze, immagini);
    ImpilaColonneSimmetriche(d, S, altezze);
    EXPECT_EQ(d[1].CasellaY, 0);
    EXPECT_EQ(d[3].CasellaY, h);
    EXPECT_EQ(d[4].CasellaY, 2 * h);
    EXPECT_EQ(d[2].CasellaY, 3 * h / 2);
    EXPECT_EQ(d[5].CasellaY, 3 * h);
    EXPECT_EQ(d[0].CasellaY, (3 * h / 2 + 3 * h) / 2);

    // One child: the child starts level with its parent, which does not move.
    std::vector<CasellaAlbero> u{casella(" 1,", "R", 100, 750), casella(" 1, 1,", "A", 100, 750)};
    ElencoAltezzeCaselle(u, S, altezze, immagini);
    ImpilaColonneSimmetriche(u, S, altezze);
    EXPECT_EQ(u[0].CasellaY, 0);
    EXPECT_EQ(u[1].CasellaY, 0);
}

TEST(Disposizione, RowsCentreTheParentOverItsChildren) {
    std::vector<CasellaAlbero> c{casella(" 1,", "R", 1000, 600), casella(" 1, 1,", "A", 800, 400),
                                 casella(" 1, 2,", "B", 800, 500)};
    qint32 livelli = 0;
    const qint32 H = DisponiGenerazioniInRighe(c, S, livelli);
    std::vector<qint32> larghezze;
    qint32 immagini = 0;
    ElencoLarghezzeCaselle(c, S, larghezze, immagini);
    const qint32 W = AffiancaRighe(c, S, larghezze);
    EXPECT_EQ(c[1].CasellaX, 0);
    EXPECT_EQ(c[2].CasellaX, 1050);
    EXPECT_EQ(c[0].CasellaX, 525);
    EXPECT_EQ(W, 1850);
    EXPECT_EQ(c[1].CasellaY, 1100);
    EXPECT_EQ(H, 1100 + 500);

    // The root alone: width the root's.
    std::vector<CasellaAlbero> sola{casella(" 1,", "R", 1000, 600)};
    ElencoLarghezzeCaselle(sola, S, larghezze, immagini);
    EXPECT_EQ(AffiancaRighe(sola, S, larghezze), 1000);

    // Three children, the middle with two of its own: the root ends between the middle
    // and the last child.
    std::vector<CasellaAlbero> t{casella(" 1,", "R", 750, 500),        casella(" 1, 1,", "A", 750, 500),
                                 casella(" 1, 2,", "B", 750, 500),     casella(" 1, 2, 1,", "B1", 750, 500),
                                 casella(" 1, 2, 2,", "B2", 750, 500), casella(" 1, 3,", "C", 750, 500)};
    ElencoLarghezzeCaselle(t, S, larghezze, immagini);
    AffiancaRighe(t, S, larghezze);
    EXPECT_EQ(t[3].CasellaX, 1000);
    EXPECT_EQ(t[4].CasellaX, 2000);
    EXPECT_EQ(t[2].CasellaX, 1500);
    EXPECT_EQ(t[5].CasellaX, 3000);
    EXPECT_EQ(t[0].CasellaX, (1500 + 3000) / 2);
}

TEST(Disposizione, ConnectorsJoinEachBoxToItsOwnChildren) {
    std::vector<CasellaAlbero> c{casella(" 1,", "R", 1000, 600), casella(" 1, 1,", "A", 800, 400)};
    const Colonne r = allineate(c);
    qint32 linee = 0;
    TabellaLinee t{{0, 0, 0, 0}};
    CalcolaLinee(c, false, S, r.livelli, linee, t);
    ASSERT_EQ(linee, 3);
    ASSERT_EQ(t.size(), 4u);
    const qint32 x = c[1].CasellaX;
    EXPECT_EQ(t[0], (SegmentoLinea{x - 250, 0, x, 0}));
    EXPECT_EQ(t[1], (SegmentoLinea{x - 250, 0, x - 250, 0}));   // the bar of one child
    EXPECT_EQ(t[2], (SegmentoLinea{x - 500, 0, x - 250, 0}));
    EXPECT_EQ(t[3], (SegmentoLinea{0, 0, 0, 0}));

    // The same person in two branches: each box gets its own stub from its own parent,
    // and the deepest generation comes first.
    std::vector<CasellaAlbero> d{casella(" 1,", "R", 500, 500),      casella(" 1, 1,", "P", 500, 500),
                                 casella(" 1, 1, 1,", "X", 500, 500), casella(" 1, 2,", "Q", 500, 500),
                                 casella(" 1, 2, 1,", "X", 500, 500)};
    const Colonne e = allineate(d);
    qint32 n = 0;
    TabellaLinee u{{0, 0, 0, 0}};
    CalcolaLinee(d, false, S, e.livelli, n, u);
    EXPECT_EQ(n, 3 + 3 + 4);
    EXPECT_EQ(u[0][3], d[2].CasellaY);
    EXPECT_EQ(u[3][3], d[4].CasellaY);
    EXPECT_EQ(u[2][1], d[1].CasellaY);   // P's stub
    EXPECT_EQ(u[5][1], d[3].CasellaY);   // Q's stub

    // Rows: the parent's stub, then the bar.
    std::vector<CasellaAlbero> g{casella(" 1,", "R", 1000, 600), casella(" 1, 1,", "A", 800, 400),
                                 casella(" 1, 2,", "B", 800, 400)};
    qint32 livelli = 0;
    DisponiGenerazioniInRighe(g, S, livelli);
    std::vector<qint32> larghezze;
    qint32 immagini = 0;
    ElencoLarghezzeCaselle(g, S, larghezze, immagini);
    AffiancaRighe(g, S, larghezze);
    qint32 m = 0;
    TabellaLinee v{{0, 0, 0, 0}};
    CalcolaLinee(g, true, S, livelli, m, v);
    ASSERT_EQ(m, 4);
    const qint32 y = g[2].CasellaY;
    EXPECT_EQ(v[2], (SegmentoLinea{g[0].CasellaX, y - 500, g[0].CasellaX, y - 250}));
    EXPECT_EQ(v[3], (SegmentoLinea{g[1].CasellaX, y - 250, g[2].CasellaX, y - 250}));
}

TEST(Disposizione, PicturesAreNumberedInBoxOrder) {
    std::vector<CasellaAlbero> c{casella(" 1,", "R", 100, 100), casella(" 1, 1,", "A", 100, 100),
                                 casella(" 1, 2,", "B", 100, 100)};
    c[0].ImmagineFile = "a.png";
    c[2].ImmagineFile = "b.png";
    std::vector<qint32> altezze;
    qint32 immagini = 0;
    ElencoAltezzeCaselle(c, S, altezze, immagini);
    EXPECT_EQ(immagini, 2);
    EXPECT_EQ(c[0].NumeroImmagine, 0);
    EXPECT_EQ(c[2].NumeroImmagine, 1);
    EXPECT_EQ(altezze, (std::vector<qint32>{350, 350, 350}));
}

}  // namespace
