// The record list over the real main window offscreen: the information tree opened from
// the list's F8 popup leaves the main window usable.

#include "forms/ElenchiProva.h"
#include "forms/PrincipaleProva.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Impostazioni.h"
#include "shell/MenuAlbero.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/shell/mdiDomo.h"
#include "windows/Finestre.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class ElencoAlbero : public PrincipaleProva {
protected:
    void SetUp() override {
        PrincipaleProva::SetUp();
        apri();
    }
};

}  // namespace

TEST_F(ElencoAlbero, TheInformationTreeFromTheListsF8PopupLeavesTheMainWindowEnabled) {
    Persona("I1", "Mario /Rossi/", "M");
    bool scelta = false;
    ApriElencoProva(9, [&](FinestraElenco* f) {
        const int riga = f->RigaDaChiave("I1");
        ASSERT_GE(riga, 0);
        f->SelezionaRiga(riga);
        f->ListView1_ItemClick();
        // "Informazioni" of the popup, as the user picks it.
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* informazioni = w->Voce("mnuAlberoItem", 4);
            if (!popup || !informazioni) return;
            scelta = informazioni->isEnabled();
            popup->setActiveAction(informazioni);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        f->ListView1_KeyDown(Qt::Key_F8);
    });
    QApplication::processEvents();
    ASSERT_TRUE(scelta);
    // The tree opened for the person, and the main window takes input again.
    QWidget* albero = w->AreaFinestre()->findChild<QWidget*>("fmAlbero");
    ASSERT_NE(albero, nullptr);
    EXPECT_TRUE(albero->isVisible());
    EXPECT_EQ(AlberiAperti, 1);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->Abilitata());
    EXPECT_TRUE(w->menuBar()->isEnabled());
}
