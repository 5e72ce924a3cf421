#include "charts/ImpostazioniGrafica.h"
#include "charts/preview/Anteprime.h"
#include "support/AmbienteProva.h"

#include <gtest/gtest.h>

using namespace stirpo;

namespace {

// A chart of three boxes on sheets of 20 x 30 cm printable (whole centimetres, so the
// sheet borders fall on the page's edges).
RecordAnteprima treCaselle(qint32 W = 6000, qint32 H = 9000) {
    RecordAnteprima r;
    r.LarghezzaStampabile = 11340;
    r.AltezzaStampabile = 17010;
    r.Larghezza = W;
    r.Altezza = H;
    r.DimensioneCarattere = 10;
    auto casella = [](const char* id, qint32 x, qint32 y) {
        CasellaAlbero b;
        b.IdIndividuo = id;
        b.CasellaX = x;
        b.CasellaY = y;
        b.TestoX = 40;
        b.TestoY = 60;
        b.TestoLarghezza = 1600;
        b.TestoAltezza = 400;
        b.TestoCasella = QStringLiteral("Persona %1").arg(id);
        return b;
    };
    r.Caselle = {casella("I1", 0, 2000), casella("I2", 3000, 0), casella("I7", 3000, 4000)};
    r.Caselle[2].ImmagineFile = QStringLiteral("/nowhere/picture.jpg");
    r.Caselle[2].NumeroImmagine = 0;
    r.Caselle[2].ImmagineX = 1700;
    r.Caselle[2].ImmagineY = 20;
    r.Caselle[2].ImmagineLarghezza = 600;
    r.Caselle[2].ImmagineAltezza = 800;
    r.Linee = {{1680, 2200, 2340, 2200}, {2340, 200, 2340, 4200}, {0, 0, 0, 0}};
    return r;
}

GeometriaZoom zoom(const RecordAnteprima& r, float z, bool silenzioso = false, std::optional<int> sx = {},
                   std::optional<int> sy = {}, StatoAnteprima st = {}) {
    return CalcolaZoom(r, z, silenzioso, sx, sy, st, 11340, 11340, 567, 10, {}, {});
}

class AnteprimeGeometria : public ::testing::Test {
protected:
    // The page limit is a constant of the program that only these tests change: they put
    // it back themselves.
    void TearDown() override { LimitePaginaTwip = LimitePaginaPredefinito; }
    test::AmbienteProva ambiente;
};

TEST_F(AnteprimeGeometria, HalfZoomHalvesThePageEveryBoxAndTheFont) {
    const RecordAnteprima r = treCaselle();
    const GeometriaZoom a = zoom(r, 1);
    const GeometriaZoom b = zoom(r, 0.5f);
    EXPECT_EQ(a.Wp, 20);
    EXPECT_EQ(a.Hp, 30);
    EXPECT_EQ(b.Wp, 10);
    EXPECT_EQ(b.Hp, 15);
    EXPECT_FLOAT_EQ(a.dimensioneCarattere, 10);
    EXPECT_FLOAT_EQ(b.dimensioneCarattere, 5);
    ASSERT_EQ(a.Label1.size(), 3u);
    for (size_t i = 0; i < a.Label1.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.Label1[i].x * 2, a.Label1[i].x);
        EXPECT_EQ(b.Label1[i].y * 2, a.Label1[i].y);
        EXPECT_EQ(b.Label1[i].w * 2, a.Label1[i].w);
        EXPECT_EQ(b.Label1[i].h * 2, a.Label1[i].h);
        EXPECT_TRUE(b.Label1[i].visibile);
    }
    EXPECT_EQ(a.Label1[2].x, 3040);
    EXPECT_EQ(a.Label1[2].y, 4060);
    ASSERT_EQ(a.Image1.size(), 1u);
    EXPECT_EQ(a.casellaImmagine[0], 2);
    EXPECT_EQ(a.Image1[0].x, 4700);
    EXPECT_EQ(b.Image1[0].w, 300);
    ASSERT_EQ(a.Line1.size(), 2u);   // the spare segment has no line
    EXPECT_EQ(b.Line1[1].y2, 2100);
    // One page: no segment marked, no message.
    EXPECT_FALSE(a.Slider1.selezione);
    EXPECT_TRUE(a.messaggi.empty());
    EXPECT_EQ(a.Slider1.massimo, 20);
    EXPECT_EQ(b.Slider1.massimo, 20);   // the slider counts the chart at 100 %
}

TEST_F(AnteprimeGeometria, OneSheetAcrossAndTwoDownPutTheRightEdgeFirstAndTheRowsFromTheTop) {
    RecordAnteprima r = treCaselle(6000, 20000);
    StatoAnteprima st;
    st.NumeroLine2 = 5;
    const GeometriaZoom g = zoom(r, 1, false, {}, {}, st);
    EXPECT_EQ(g.Wa, 20);
    EXPECT_EQ(g.Ha, 60);
    ASSERT_EQ(g.Line2.size(), 5u);
    const LineaPagina& bordo = g.Line2[0];
    EXPECT_TRUE(bordo.visibile);
    EXPECT_EQ(bordo.x1, g.ScalaLarghezza());
    EXPECT_EQ(bordo.x2, g.ScalaLarghezza());
    EXPECT_EQ(bordo.y1, 0);
    EXPECT_EQ(bordo.y2, g.ScalaAltezza());
    // The rows of sheets: the printable height less 30 twips a point of the chart font.
    const qint32 passo = 17010 - 300;
    for (int j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);
        const LineaPagina& l = g.Line2[size_t(j)];
        EXPECT_TRUE(l.visibile);
        EXPECT_EQ(l.y1, (j - 1) * passo);
        EXPECT_EQ(l.y1, l.y2);
        EXPECT_EQ(l.x1, 0);
        EXPECT_EQ(l.x2, g.ScalaLarghezza());
    }
    EXPECT_FALSE(g.Line2[4].visibile);   // below the page
}

TEST_F(AnteprimeGeometria, AConnectorBeyondThePageEndsAtItsEdge) {
    RecordAnteprima r = treCaselle();
    r.Linee = {{-500, -10, 99999, 200}, {0, 0, 0, 0}};
    const GeometriaZoom g = zoom(r, 1);
    ASSERT_EQ(g.Line1.size(), 1u);
    EXPECT_EQ(g.Line1[0].x1, 0);
    EXPECT_EQ(g.Line1[0].y1, 0);
    EXPECT_EQ(g.Line1[0].x2, g.ScalaLarghezza());
    EXPECT_TRUE(g.Line1[0].visibile);
}

TEST_F(AnteprimeGeometria, APageBeyondTheLimitIsShownBySegmentsWithOneMessage) {
    LimitePaginaTwip = 30 * 567;
    // Three sheets across (60 cm) and one down.
    const RecordAnteprima r = treCaselle(3 * 11340 - 100, 9000);
    const GeometriaZoom g = zoom(r, 1);
    EXPECT_EQ(g.Wp, 60);
    EXPECT_EQ(g.Wa, 30);
    ASSERT_EQ(g.messaggi.size(), 1u);
    EXPECT_EQ(g.messaggi[0], std::make_pair(229, 3));   // Fix(60 / 30) + 1
    EXPECT_TRUE(g.Slider1.selezione);
    EXPECT_FALSE(g.Slider2.selezione);
    EXPECT_EQ(g.Slider1.massimo, 50);                   // (60 - viewport / 2) cm
    EXPECT_EQ(g.Slider1.inizioSelezione, -10);
    EXPECT_GT(g.Slider1.lunghezzaSelezione, 0);
    // Segment 2, quietly: no message, every element shifted by one page.
    StatoAnteprima st;
    st.SezioneX = 2;
    const GeometriaZoom s = zoom(r, 1, true, 2, 1, st);
    EXPECT_TRUE(s.messaggi.empty());
    EXPECT_EQ(s.Ox, 17010);
    EXPECT_EQ(s.Slider1.inizioSelezione, 20);
    EXPECT_EQ(s.Label1[1].x, g.Label1[1].x - 17010);
    // A box left of the page stays shown, as the page shows it no more.
    EXPECT_TRUE(s.Label1[0].visibile);
    // A page too tall gives the other message.
    const GeometriaZoom alta = zoom(treCaselle(6000, 3 * 17010 - 100), 1);
    ASSERT_EQ(alta.messaggi.size(), 1u);
    EXPECT_EQ(alta.messaggi[0].first, 228);
}

TEST(AnteprimeScorrimento, ASliderMoveGivesThePositionAndTheSliderSnaps) {
    struct Caso {
        const char* nome;
        float u;
        qint32 posizione;
        int valore, massimo;
        qint32 attesa;
        int cursore;
    } casi[] = {
        {"cm", 567.0f, 4, 9, 100, 9, 9},
        {"mm, a small step up", 56.7f, 12, 123, 1000, 13, 130},
        {"mm, a jump down", 56.7f, 12, 96, 1000, 10, 100},
        {"in", 1440.0f, 5, 3, 100, 8, 3},
        {"mm, the end", 56.7f, 200, 2347, 2347, 235, 2347},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint32 p = NuovaPosizione(c.posizione, c.valore, c.massimo, c.u);
        EXPECT_EQ(p, c.attesa);
        EXPECT_EQ(ValoreCursore(p, c.massimo, c.u), c.cursore);
    }
}

TEST(AnteprimeScorrimento, OnePageStepsAreATwentiethOfThePage) {
    struct Caso {
        float u;
        int massimo, grande, piccolo;
    } casi[] = {{567.0f, 30, 2, 1}, {56.7f, 300, 20, 3}, {1440.0f, 12, 1, 1}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.u);
        const PassoScorrimento p = ScorriAsse(true, 7, 1, 1, c.massimo, 30, 11340, c.u);
        ASSERT_TRUE(p.pagina);
        EXPECT_EQ(p.grande, c.grande);
        EXPECT_EQ(p.piccolo, c.piccolo);
        EXPECT_DOUBLE_EQ(p.bordo, -7);
    }
}

TEST(AnteprimeScorrimento, SectionScrollingDrawsTheNextSectionAndPlacesThePage) {
    // Page 100 cm, viewport 20 cm, the chart 250 cm.
    const PassoScorrimento a = ScorriAsse(true, 150, 1, 1, 240, 100, 11340, 567);
    EXPECT_FALSE(a.pagina);
    EXPECT_TRUE(a.nuovaSezione);
    EXPECT_EQ(a.sezione, 2);
    EXPECT_DOUBLE_EQ(a.bordo, -60);
    const PassoScorrimento b = ScorriAsse(true, 151, 2, 1, 240, 100, 11340, 567);
    EXPECT_FALSE(b.nuovaSezione);
    EXPECT_DOUBLE_EQ(b.bordo, -51);
    // Vertically the single-page test is exact.
    EXPECT_TRUE(ScorriAsse(false, 0, 1, 1, 30, 30, 11340, 567).pagina);
    EXPECT_FALSE(ScorriAsse(false, 0, 1, 1, 31, 30.4, 11340, 567).pagina);
}

TEST(AnteprimeScorrimento, KeysStepTheirSliderAndStopAtTheEnds) {
    CursoreAnteprima c1, c2;
    c1.grande = 20, c1.piccolo = 3, c1.massimo = 100, c1.valore = 50;
    c2.grande = 10, c2.piccolo = 2, c2.massimo = 40, c2.valore = 40;
    struct Caso {
        int tasto, cursore, valore;
    } casi[] = {
        {39, 1, 53}, {119, 1, 53}, {37, 1, 47}, {35, 1, 70}, {36, 1, 30},
        {34, 0, 0},   // Page Down at the maximum
        {40, 0, 0},
        {33, 2, 30}, {38, 2, 38},
        {65, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tasto);
        int v = 0;
        EXPECT_EQ(TastoAnteprima(c.tasto, c1, c2, v), c.cursore);
        if (c.cursore) EXPECT_EQ(v, c.valore);
    }
    c1.valore = 95;
    int v = 0;
    EXPECT_EQ(TastoAnteprima(35, c1, c2, v), 1);
    EXPECT_EQ(v, 100);   // End stops at the maximum
    c1.valore = 0;
    EXPECT_EQ(TastoAnteprima(36, c1, c2, v), 0);   // Home at 0
    c1.valore = 2;
    EXPECT_EQ(TastoAnteprima(37, c1, c2, v), 1);
    EXPECT_EQ(v, 0);
}

TEST(AnteprimeScorrimento, TheViewportFitsTheWindow) {
    const DisposizioneAnteprima d = CalcolaRidisegna(9000, 7000, 300, 30, 45, 567);
    EXPECT_EQ(d.viewportW, 8750);
    EXPECT_EQ(d.viewportH, 6430);
    EXPECT_DOUBLE_EQ(d.slider1Top, (6430 - 300) / 567.0);
    EXPECT_DOUBLE_EQ(d.slider2Left, (8750 - 300) / 567.0);
    EXPECT_EQ(d.grande1, 2);
    EXPECT_EQ(d.grande2, 3);
    EXPECT_EQ(d.piccolo2, 1);
}

TEST(AnteprimeDidascalia, TheCaptionNamesTheSlotTheRunAndTheArchive) {
    EXPECT_EQ(DidascaliaAnteprima(2, 0, "/a/b.rdb").left(4), "3 - ");
    const QString t = DidascaliaAnteprima(0, 3, "/a/b.rdb");
    EXPECT_TRUE(t.startsWith("|3| 1 - "));
    EXPECT_TRUE(t.endsWith(" - /a/b.rdb"));
}

}  // namespace
