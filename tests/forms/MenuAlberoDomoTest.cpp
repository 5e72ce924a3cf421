#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "shell/mdiDomo.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace stirpo;

// The Albero menu's rules reach the real actions of the main window, and the window
// stops being reachable when it goes.
TEST(MenuAlberoDomo, TheMainWindowsActionsFollowTheMenuRules) {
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
    AzzeraCondiviseFinestre();
}
