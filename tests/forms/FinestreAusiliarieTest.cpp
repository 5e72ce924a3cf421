// The program's helper windows as the user opens them from the main window: the chart
// set-up keeps its width through a change of language and back, and the help opens inside
// the screen's work area with a margin on every side.

#include "forms/AlberoDaMenuProva.h"
#include "forms/Schermata.h"
#include "support/RigheProva.h"
#include "ui/charts/setup/fmSetPrint.h"
#include "ui/windows/fmGuida.h"

#include <QScreen>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class FinestreAusiliarie : public AlberoDaMenu {
protected:
    void SetUp() override {
        AlberoDaMenu::SetUp();
        Persona("I1", "Mario /Rossi/", "M");
    }
    void TearDown() override {
        if (fmSetPrint* d = fmSetPrint::Caricato()) d->close();
        if (fmGuida* g = fmGuida::Istanza()) g->close();
        w->Voce("mnuLinguaItem", 1)->trigger();
        QApplication::processEvents();
        AlberoDaMenu::TearDown();
    }
};

// Albero › Anteprima e stampa › Impostazioni from a person's tree; English, then Italian
// again from the Internazionale menu: the set-up is as wide as it was, in each language as
// wide as the first time.
TEST_F(FinestreAusiliarie, TheChartSetUpKeepsItsWidthThroughALanguageSwitchAndBack) {
    ASSERT_NE(alberoDi("I1"), nullptr);
    w->Voce("mnuAlberoItemQuater", 60)->trigger();
    QApplication::processEvents();
    fmSetPrint* d = fmSetPrint::Caricato();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isVisible());
    const int italiana = d->width();
    Schermata(d, "133-impostazioni-grafico-it");
    int inglese = 0;
    for (int giro = 0; giro < 2; ++giro) {
        SCOPED_TRACE(giro);
        w->Voce("mnuLinguaItem", 2)->trigger();
        QApplication::processEvents();
        if (giro == 0) inglese = d->width();
        EXPECT_EQ(d->width(), inglese);
        EXPECT_GE(d->width(), d->minimumSizeHint().width());
        if (giro == 0) Schermata(d, "133-impostazioni-grafico-en");
        w->Voce("mnuLinguaItem", 1)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(d->width(), italiana);
    }
}

// Help from the Aiuto menu, in Italian and in English: the window stands inside the work
// area of the screen with room on every side, the right and the bottom included.
TEST_F(FinestreAusiliarie, HelpOpensInsideTheScreenWithAMarginOnEverySide) {
    for (const auto& [lingua, voce] : {std::pair{"it", 1}, std::pair{"en", 2}}) {
        SCOPED_TRACE(lingua);
        w->Voce("mnuLinguaItem", voce)->trigger();
        QApplication::processEvents();
        w->Voce("mnuAiutoItem", 1)->trigger();
        QApplication::processEvents();
        fmGuida* g = fmGuida::Istanza();
        ASSERT_TRUE(g->isVisible());
        const QRect area = g->screen()->availableGeometry();
        const QRect f = g->frameGeometry();
        EXPECT_GE(f.left() - area.left(), 16) << f.left();
        EXPECT_GE(f.top() - area.top(), 16) << f.top();
        EXPECT_GE(area.right() - f.right(), 16) << f.right() << " of " << area.right();
        EXPECT_GE(area.bottom() - f.bottom(), 16) << f.bottom() << " of " << area.bottom();
        Schermata(g, QStringLiteral("133-guida-%1").arg(lingua));
        g->close();
        QApplication::processEvents();
    }
}

}  // namespace
