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
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/ClicProva.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/shell/mdiDomo.h"
#include "ui/views/fmAlbero.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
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

// A list shown offscreen gets no activation of its own: the one that sets it up is sent.
void Imposta(FinestraElenco* f) {
    if (f->Impostata()) return;
    QEvent attiva(QEvent::WindowActivate);
    QApplication::sendEvent(f, &attiva);
}

}  // namespace

TEST_F(ElencoAlbero, TheInformationTreeFromTheListsF8PopupLeavesTheMainWindowEnabled) {
    Persona("I1", "Mario /Rossi/", "M");
    bool scelta = false;
    ApriElencoProva(9, [&](FinestraElenco* f) {
        const int riga = f->RigaDaChiave("I1");
        ASSERT_GE(riga, 0);
        ClicRiga(f->ListView1, riga);
        // "Informazioni" of the popup, as the user picks it.
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* informazioni = w->Voce("mnuAlberoItem", 4);
            if (!popup || !informazioni) return;
            scelta = informazioni->isEnabled();
            popup->setActiveAction(informazioni);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        QTest::keyClick(f->ListView1, Qt::Key_F8);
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

// The ancestor tree opened from the persons list is the window in use at once: the list
// (modal while shown) steps aside, still loaded, so nothing modal stands over the main
// window and the tree takes the keyboard. Opened again, the list stands where it stood,
// on the row the tree was opened for.
TEST_F(ElencoAlbero, ATreeOpenedFromThePersonsListIsActiveAndTheListComesBackInPlace) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Verdi/", "F");
    Persona("I3", "Piero /Rossi/", "M");
    FamigliaProva("F1", "I1", "I2", {"I3"});
    QPoint posto;
    bool premuto = false;
    bool sopra = false;
    auto lista = QuandoAppare("fmSelIndi", [&](QWidget* x) {
        auto* f = static_cast<FinestraElenco*>(x);
        Imposta(f);
        f->move(f->x() + 40, f->y() + 30);
        posto = f->pos();
        ClicRiga(f, "I3");
        premuto = f->PulsanteAbilitato(1);
        f->Buttons[1]->trigger();   // ASCENDENTE
        // A list still up would be over the tree: the test closes it, and the check fails.
        sopra = f->isVisible();
        if (sopra) f->close();
    });
    w->Pulsante(4)->trigger();   // the persons list, from the toolbar
    QApplication::processEvents();
    ASSERT_TRUE(premuto);
    EXPECT_FALSE(sopra);
    auto* f = static_cast<FinestraElenco*>(ElencoSelezione(9));
    ASSERT_NE(f, nullptr);   // the list still exists, hidden
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(StatoElenchi[9], 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The tree is the active window of the main window (a view window is its own
    // subwindow), and takes the keys sent to it.
    QMdiSubWindow* attiva = w->AreaFinestre()->activeSubWindow();
    ASSERT_NE(attiva, nullptr);
    auto* albero = qobject_cast<fmAlbero*>(attiva);
    ASSERT_NE(albero, nullptr);
    EXPECT_EQ(AlberoAttivo(), static_cast<AlberoTag*>(albero));
    EXPECT_TRUE(w->isEnabled());
    ASSERT_GE(albero->TreeView1->topLevelItemCount(), 1);
    albero->TreeView1->setFocus();
    albero->TreeView1->setCurrentItem(albero->TreeView1->topLevelItem(0));
    QTreeWidgetItem* prima = albero->TreeView1->currentItem();
    QTest::keyClick(albero->TreeView1, Qt::Key_End);
    EXPECT_NE(albero->TreeView1->currentItem(), prima);
    // Back to the list: where it stood, on the same person.
    QString riga;
    QPoint ora;
    auto ancora = QuandoAppare("fmSelIndi", [&](QWidget* x) {
        auto* g = static_cast<FinestraElenco*>(x);
        ora = g->pos();
        riga = g->RigaSelezionata() >= 0 ? g->Testo(g->RigaSelezionata(), 2) : QString();
        g->close();
    });
    w->Pulsante(4)->trigger();
    EXPECT_EQ(ora, posto);
    EXPECT_EQ(riga, "I3");
    for (const auto& a : FormAlbero()) delete a.data();
    QApplication::processEvents();
}

// A list hidden in Italian and opened again after International > English speaks English:
// its buttons as well as its columns.
TEST_F(ElencoAlbero, AListOpenedAgainAfterTheSwitchToEnglishSpeaksEnglish) {
    Persona("I1", "Mario /Rossi/", "M");
    w->Voce("mnuLinguaItem", 1)->trigger();
    const QString italiano = VocStr(478);
    QStringList testi;
    auto leggi = [&](QWidget* x) {
        auto* f = static_cast<FinestraElenco*>(x);
        Imposta(f);
        testi = {f->Buttons[1]->text(), f->Buttons[7]->text(), f->Modello()->headerData(2, Qt::Horizontal).toString()};
        f->close();
    };
    {
        auto lista = QuandoAppare("fmSelIndi", leggi);
        w->Pulsante(4)->trigger();
    }
    EXPECT_EQ(testi, (QStringList{italiano, VocStr(92), VocStr(493)}));
    w->Voce("mnuLinguaItem", 2)->trigger();
    ASSERT_NE(VocStr(478), italiano);
    {
        auto lista = QuandoAppare("fmSelIndi", leggi);
        w->Pulsante(4)->trigger();
    }
    EXPECT_EQ(testi, (QStringList{VocStr(478), VocStr(92), VocStr(493)}));
    w->Voce("mnuLinguaItem", 1)->trigger();
}

// Every item of the persons list's F8 popup that opens a view in the main window (the
// nucleus, the ancestor and descendant trees, the information tree, the list report)
// makes the list step aside as its buttons do: the view is in reach at once and nothing
// modal stands over it.
TEST_F(ElencoAlbero, AViewOpenedFromTheListsPopupIsInReachAtOnce) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Verdi/", "F");
    Persona("I3", "Piero /Rossi/", "M");
    FamigliaProva("F1", "I1", "I2", {"I3"});
    for (const int voce : {1, 2, 3, 4, 50}) {
        SCOPED_TRACE(voce);
        bool scelta = false;
        bool sopra = false;
        auto lista = QuandoAppare("fmSelIndi", [&](QWidget* x) {
            auto* f = static_cast<FinestraElenco*>(x);
            Imposta(f);
            ClicRiga(f, "I3");
            // The item of the popup, as the user picks it.
            QTimer::singleShot(0, [&] {
                auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QAction* azione = w->Voce("mnuAlberoItem", voce);
                if (!popup) return;
                if (!azione || !azione->isEnabled()) {
                    popup->close();
                    return;
                }
                scelta = true;
                popup->setActiveAction(azione);
                QTest::keyClick(popup, Qt::Key_Return);
            });
            QTest::keyClick(f->ListView1, Qt::Key_F8);
            QApplication::processEvents();
            // A list still up would stand over the view: the test closes it, and the check fails.
            sopra = f->isVisible();
            if (sopra) f->close();
        });
        w->Pulsante(4)->trigger();   // the persons list, from the toolbar
        QApplication::processEvents();
        EXPECT_TRUE(scelta);
        EXPECT_FALSE(sopra);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        const QList<QMdiSubWindow*> viste = w->AreaFinestre()->subWindowList();
        ASSERT_FALSE(viste.isEmpty());
        EXPECT_TRUE(viste.last()->isVisible());
        EXPECT_TRUE(w->isEnabled());
        w->AreaFinestre()->closeAllSubWindows();
        QApplication::processEvents();
    }
}
