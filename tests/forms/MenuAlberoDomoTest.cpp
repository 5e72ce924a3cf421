#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "store/Finestre.h"
#include "support/AmbienteProva.h"
#include "ui/shell/mdiDomo.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>

using namespace stirpo;

// The Albero menu's rules reach the real actions of the main window, and the window
// stops being reachable when it goes.
TEST(MenuAlberoDomo, TheMainWindowsActionsFollowTheMenuRules) {
    test::AmbienteProva ambiente;
    {
        mdiDomo w;
        ASSERT_NE(MenuPrincipale, nullptr);
        QAction* ter18 = w.Voce("mnuAlberoItemTer", 18);
        QAction* voce57 = w.Voce("mnuAlberoItem", 57);
        QAction* quater60 = w.Voce("mnuAlberoItemQuater", 60);
        ASSERT_TRUE(ter18 && voce57 && quater60);
        ter18->setEnabled(false);
        voce57->setEnabled(true);
        quater60->setEnabled(false);
        AzzeraCondiviseFinestre();
        TipoFinestraAttiva = 6;    // the archive tree: step 4 only
        ArrangiaMenuAlbero();
        EXPECT_TRUE(ter18->isEnabled());
        EXPECT_FALSE(voce57->isEnabled());
        EXPECT_FALSE(quater60->isEnabled());   // never named by the rules

        FinestraDomo->AbilitaVoce("mnuAlberoItemQuater", 62, true);
        EXPECT_TRUE(w.Voce("mnuAlberoItemQuater", 62)->isEnabled());
        FinestraDomo->AbilitaVoce("mnuAlberoItemQuater", 62, false);
        EXPECT_FALSE(w.Voce("mnuAlberoItemQuater", 62)->isEnabled());

        const bool prima = MenuPrincipale->VoceSpuntata("mnuAlberoItem", 56);
        mnuAlberoFn(56);
        EXPECT_NE(MenuPrincipale->VoceSpuntata("mnuAlberoItem", 56), prima);
        mnuAlberoFn(56);
        EXPECT_EQ(MenuPrincipale->VoceSpuntata("mnuAlberoItem", 56), prima);
        EXPECT_EQ(w.Voce("mnuAlberoItem", 56)->isChecked(), prima);
    }
    EXPECT_EQ(MenuPrincipale, nullptr);
}

// A list window or an editor above the main window leaves it busy, its menu bar and the
// Albero menu off; the popup over that window is not greyed as a whole (its items keep
// the state the rules gave them),
// and the main window is as busy as before once the popup closes.
TEST(MenuAlberoDomo, ThePopupWorksWhileTheMainWindowIsBusy) {
    test::AmbienteProva ambiente;
    mdiDomo w;
    QMenu* albero = w.Menu("mnuAlbero");
    ASSERT_NE(albero, nullptr);
    w.Abilita(false);
    w.AbilitaMenu(FinestraPrincipale::Menu::Albero, false);
    bool visto = false, acceso = false;
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        visto = popup == albero;
        if (popup) {
            // A disabled menu shows every item greyed whatever its own state.
            acceso = popup->isEnabled();
            popup->close();
        }
    });
    MenuPrincipale->MostraPopup("mnuAlbero", "fmSelIndi");
    EXPECT_TRUE(visto);
    EXPECT_TRUE(acceso);
    EXPECT_FALSE(w.menuBar()->isEnabled());
    EXPECT_FALSE(albero->isEnabled());
    EXPECT_FALSE(w.Abilitata());

    // An item that opens a record view turns the menu on by the rules: it stays on.
    QTimer::singleShot(0, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            w.AbilitaMenu(FinestraPrincipale::Menu::Albero, true);
            popup->close();
        }
    });
    MenuPrincipale->MostraPopup("mnuAlbero", "fmSelIndi");
    EXPECT_TRUE(albero->isEnabled());
}

// The item chosen in the popup runs inside it: the popup hands back the action that item
// prepared, and nothing when it closes without a choice, whatever an item run from the
// menu bar before it prepared.
TEST(MenuAlberoDomo, ThePopupHandsBackTheActionOfTheItemChosenInIt) {
    test::AmbienteProva ambiente;
    mdiDomo w;
    QAction* coniuge = w.Voce("mnuAlberoItemTer", 14);
    ASSERT_NE(coniuge, nullptr);
    coniuge->setEnabled(true);
    // "Coniuge" from the menu bar: its action is its own follow-up's.
    coniuge->trigger();
    QTimer::singleShot(0, [] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) popup->close();
    });
    EXPECT_FALSE(MenuPrincipale->MostraPopup("mnuAlbero", "mdiDomo"));
    // "Coniuge" chosen in the popup: the person is picked first in the persons' list.
    QTimer::singleShot(0, [coniuge] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            coniuge->trigger();
            popup->close();
        }
    });
    const std::optional<AzioneInAttesa> azione = MenuPrincipale->MostraPopup("mnuAlbero", "mdiDomo").value_or(EsitoMenu{}).azione;
    ASSERT_TRUE(azione);
    EXPECT_TRUE(azione->sceltaInElenco);
    EXPECT_EQ(azione->legame.codice, 14);
    EXPECT_EQ(azione->legame.selettore, 9);
}
