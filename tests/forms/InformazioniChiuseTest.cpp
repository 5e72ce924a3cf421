// Information trees opened from a nucleus window with F8 › Informazioni and closed again,
// by their close box or, maximised, from the main window's menu bar: a closed tree stays
// closed, the next one opened comes in front showing its own person, and the Finestra menu
// lists only the windows open, each shown with its contents of now when chosen.

#include "forms/AlberoDaMenuProva.h"
#include "store/Finestre.h"
#include "store/RigheTag.h"
#include "support/RigheProva.h"
#include "ui/views/fmAlbero.h"
#include "ui/views/fmPrincipale.h"

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QTreeWidgetItemIterator>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class InformazioniChiuse : public FamigliaDaMenu {
protected:

    // The close button the main window's menu bar shows for a maximised window, clicked.
    bool chiudiDallaBarra() {
        QWidget* angolo = w->menuBar()->cornerWidget(Qt::TopRightCorner);
        if (!angolo || !angolo->isVisible()) return false;
        QStyleOptionComplex opt;
        opt.initFrom(angolo);
        opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        const QRect r = angolo->style()->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiCloseButton, angolo);
        if (!r.isValid()) return false;
        QTest::mouseClick(angolo, Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
        return true;
    }

    // The Finestra menu's window entries as it shows them: those between its "Finestre"
    // item and the separator above "Chiudi tutte".
    QList<QAction*> elencoFinestre() {
        QMenu* menu = w->Menu("mnuFinestra");
        menu->popup(QPoint());
        QList<QAction*> voci;
        bool dopo = false;
        for (QAction* a : menu->actions()) {
            if (a == w->Voce("mnuFinestraItem", 7)) break;
            if (dopo) voci << a;
            if (a == w->Voce("mnuFinestraItem", 6)) dopo = true;
        }
        menu->close();
        return voci;
    }

    // Whether the tree has a node of the tag (a node keeps its tag under its key).
    static bool haNodo(fmAlbero* a, const QString& tag) {
        for (QTreeWidgetItemIterator it(a->TreeView1); *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 1).toString() == tag) return true;
        return false;
    }
};

TEST_F(InformazioniChiuse, AClosedInformationWindowStaysClosedAndTheNextOneComesInFrontWithItsPerson) {
    fmPrincipale* nucleo = nucleoDi("I3");
    ASSERT_NE(nucleo, nullptr);
    ASSERT_TRUE(nucleo->isVisible());

    // Opened and closed by its close box, twice, on two persons.
    for (const QString id : {"I1", "I2"}) {
        SCOPED_TRACE(id.toStdString());
        fmAlbero* albero = informazioni(nucleo, id);
        ASSERT_NE(albero, nullptr);
        EXPECT_EQ(w->AreaFinestre()->activeSubWindow(), albero);
        albero->close();
        QApplication::processEvents();
        EXPECT_EQ(alberoVisibile(id), nullptr);
    }

    // The first again, maximised and closed from the menu bar.
    fmAlbero* massimo = informazioni(nucleo, "I1");
    ASSERT_NE(massimo, nullptr);
    massimo->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(massimo->isMaximized());
    ASSERT_TRUE(chiudiDallaBarra());
    EXPECT_FALSE(massimo->isVisible());
    EXPECT_EQ(alberoVisibile("I1"), nullptr);

    // The third person's: shown, in front, on that person.
    fmAlbero* terzo = informazioni(nucleo, "I3");
    ASSERT_NE(terzo, nullptr);
    EXPECT_TRUE(terzo->isVisible());
    EXPECT_TRUE(terzo->TreeView1->isVisible());
    EXPECT_EQ(w->AreaFinestre()->activeSubWindow(), terzo);
    EXPECT_EQ(w->AreaFinestre()->subWindowList(QMdiArea::StackingOrder).last(), terzo);
    EXPECT_EQ(terzo->TreeView1->topLevelItem(0)->text(0), "I3");
    EXPECT_TRUE(terzo->windowTitle().startsWith("I3 - ")) << terzo->windowTitle().toStdString();

    // The Finestra menu lists the nucleus and the third tree, nothing closed.
    QList<QAction*> voci = elencoFinestre();
    QStringList titoli;
    for (QAction* a : voci) titoli << a->text();
    ASSERT_EQ(voci.size(), 2) << titoli.join(" | ").toStdString();
    EXPECT_EQ(titoli.filter(terzo->windowTitle()).size(), 1) << titoli.join(" | ").toStdString();
    EXPECT_EQ(titoli.filter(nucleo->windowTitle()).size(), 1) << titoli.join(" | ").toStdString();

    // A birth saved for the third person while the nucleus is in front: the tree chosen in
    // the Finestra menu comes in front and shows it.
    w->AreaFinestre()->setActiveSubWindow(nucleo);
    ASSERT_FALSE(haNodo(terzo, "BIRT"));
    ASSERT_EQ(SalvaTag("I3", Variante(QStringLiteral("I3")), true, "{&%$~}", "BIRT", 0), EsitoScrittura::Fatto);
    QAction* voceTerzo = nullptr;
    for (QAction* a : elencoFinestre())
        if (a->text().endsWith(terzo->windowTitle())) voceTerzo = a;
    ASSERT_NE(voceTerzo, nullptr);
    voceTerzo->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(terzo->isVisible());
    EXPECT_EQ(w->AreaFinestre()->activeSubWindow(), terzo);
    EXPECT_TRUE(haNodo(terzo, "BIRT"));
}

}  // namespace
