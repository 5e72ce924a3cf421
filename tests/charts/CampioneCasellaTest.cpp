// The sample box of the chart set-up and the page read-out: layout by picture position,
// the viewport's scroll bars, the sketch scale and the formats of lengths and sizes.

#include "charts/setup/CampioneCasella.h"
#include "platform/vb/Vb.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

TEST(CampioneCasella, LayoutByPicturePosition) {
    struct Caso {
        const char* nome;
        qint32 tl, ta, il, ia;
        bool solo;
        int posizione;
        RettangoloTwip testo, immagine;
        qint32 l, a;
    } casi[] = {
        {"text only", 1500, 700, 900, 1200, true, 0, {0, 0, 1500, 700}, {0, 0, 0, 0}, 1500, 700},
        {"above, picture wider", 1000, 700, 1600, 1200, false, 0, {300, 1200, 1000, 700}, {0, 0, 1600, 1200}, 1620, 1920},
        {"above, same width", 1000, 700, 1000, 1200, false, 0, {0, 1200, 1000, 700}, {0, 0, 1000, 1200}, 1020, 1920},
        {"below, text wider", 2000, 700, 1000, 1200, false, 1, {0, 0, 2000, 700}, {500, 700, 1000, 1200}, 2020, 1920},
        {"left, picture taller", 1000, 700, 900, 1200, false, 2, {900, 250, 1000, 700}, {0, 0, 900, 1200}, 1920, 1220},
        {"right, picture shorter", 1000, 1200, 900, 600, false, 3, {0, 0, 1000, 1200}, {1000, 300, 900, 600}, 1920, 1220},
        {"above, picture missing", 1000, 700, 0, 0, false, 0, {0, 0, 1000, 700}, {500, 0, 0, 0}, 1020, 720},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const Campione c = DisponiCampione(k.tl, k.ta, k.il, k.ia, k.solo, k.posizione);
        EXPECT_EQ(c.Testo.X, k.testo.X);
        EXPECT_EQ(c.Testo.Y, k.testo.Y);
        EXPECT_EQ(c.Immagine.X, k.immagine.X);
        EXPECT_EQ(c.Immagine.Y, k.immagine.Y);
        EXPECT_EQ(c.Immagine.L, k.immagine.L);
        EXPECT_EQ(c.Larghezza, k.l);
        EXPECT_EQ(c.Altezza, k.a);
    }
}

TEST(CampioneCasella, NoPositionKeepsTheLastLayout) {
    Campione prima = DisponiCampione(1000, 700, 1600, 1200, false, 0);
    const Campione c = DisponiCampione(500, 300, 800, 600, false, -1, prima);
    EXPECT_EQ(c.Testo.Y, 1200);
    EXPECT_EQ(c.Larghezza, 1620);
}

TEST(CampioneCasella, ScrollBarsAppearOnlyBeyondTheViewport) {
    EXPECT_EQ(MassimoScorrimento(4920, kVistaCampioneA), -1);
    EXPECT_EQ(MassimoScorrimento(4921, kVistaCampioneA), 1);
    EXPECT_EQ(MassimoScorrimento(5280, kVistaCampioneL), -1);
    EXPECT_EQ(MassimoScorrimento(6000.5, kVistaCampioneL), 720);   // half to even
}

TEST(PaginaStampante, SketchScale) {
    const struct {
        qint32 l, a, s;
    } casi[] = {{11908, 16832, 6}, {16832, 11908, 9}, {12000, 16800, 6}, {12000, 1300, 0}, {0, 0, 0}};
    for (auto k : casi) EXPECT_EQ(ScalaSchizzoPagina(k.l, k.a), k.s) << k.l << " x " << k.a;
    // 2000 exactly keeps the height rule.
    EXPECT_EQ(ScalaSchizzoPagina(12000, 16800), 6);
    EXPECT_EQ(ScalaSchizzoPagina(12006, 16800), 6);   // 2001 wide: by the width, 12006 / 1900
    EXPECT_EQ(ScalaSchizzoPagina(15300, 16800), 8);   // 2550 wide: by the width
}

TEST(PaginaStampante, LengthsAndSizesInTheSystemLocale) {
    vb::ImpostaLocaleSistema(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(LunghezzaUnita(11908, 567), QStringLiteral("21,00"));
    EXPECT_EQ(LunghezzaUnita(11906, 567), QStringLiteral("21,00"));   // A4 as a printer gives it
    EXPECT_EQ(LunghezzaUnita(16838, 567), QStringLiteral("29,70"));
    EXPECT_EQ(LunghezzaUnita(0, 567), QStringLiteral("0,00"));
    EXPECT_EQ(LunghezzaUnita(-567, 567), QStringLiteral("-1,00"));
    EXPECT_EQ(DimensioneCaratteri(10), QStringLiteral("10"));
    EXPECT_EQ(DimensioneCaratteri(10.5), QStringLiteral("10,5"));
    EXPECT_EQ(DimensioneCaratteri(7.12345), QStringLiteral("7,1235"));
    vb::ImpostaLocaleSistema(QLocale::c());
    EXPECT_EQ(DimensioneCaratteri(10.5), QStringLiteral("10.5"));
}

}  // namespace
