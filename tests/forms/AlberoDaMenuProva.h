#pragma once
// For tests of the real main window: a record's information tree opened as the user opens
// it (the Informazioni button of its list, opened from the toolbar), and a right click on
// one of its nodes; the popup's items are chosen with MenuProva.h's watcher.

#include "forms/ElenchiProva.h"
#include "forms/MenuProva.h"
#include "forms/PrincipaleProva.h"
#include "store/Ricerche.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "ui/views/fmAlbero.h"
#include "ui/views/fmPrincipale.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

namespace stirpo::test {

// A right click on a node of a tree, pressed and released where the user presses it.
inline void ClicDestroSuNodo(QTreeWidget* albero, QTreeWidgetItem* nodo) {
    albero->scrollToItem(nodo);
    const QPoint p = albero->visualItemRect(nodo).center();
    QTest::mousePress(albero->viewport(), Qt::RightButton, {}, p);
    QTest::mouseRelease(albero->viewport(), Qt::RightButton, {}, p);
}

// The toolbar buttons of the record lists by record kind (REPO .. FAM).
inline constexpr const char* kPulsantiElenchi[] = {"COLLEZIONI", "SORGENTI",     "NOTE",     "OGGETTI",
                                                   "EVENTI",     "INTESTAZIONI", "MITTENTI", "CONTENUTI",
                                                   "GRUPPI",     "INDIVIDUI",    "FAMIGLIE"};

class AlberoDaMenu : public PrincipaleProva {
protected:
    void SetUp() override {
        PrincipaleProva::SetUp();
        apri();
    }
    void TearDown() override {
        while (QWidget* m = QApplication::activePopupWidget()) m->close();
        for (const auto& a : FormAlbero()) delete a.data();
        QApplication::processEvents();
        PrincipaleProva::TearDown();
    }
    // The information tree of the record id, opened as the user opens it: the list of its
    // kind from the toolbar, the record's row clicked there, then the list's Informazioni
    // button; its root clicked.
    fmAlbero* alberoDi(const QString& id) {
        const int tipo = TipoDaTag(TagDaPrefisso(id).toString());
        QAction* pulsante = nullptr;
        for (int i = 1; i <= 29 && !pulsante; ++i)
            if (mdiDomo::ChiavePulsante(i) == QLatin1String(kPulsantiElenchi[tipo])) pulsante = w->Pulsante(i);
        if (!pulsante) {
            ADD_FAILURE() << "no toolbar button for the list of " << id.toStdString();
            return nullptr;
        }
        bool mostrata = false;
        auto lista = QuandoAppare(NomeFinestra(Elenco(tipo)), [&](QWidget* x) {
            auto* f = static_cast<FinestraElenco*>(x);
            mostrata = true;
            // The list shown again is activated, as the window system does it on screen.
            QEvent attiva(QEvent::WindowActivate);
            QApplication::sendEvent(f, &attiva);
            QApplication::processEvents();
            ClicRiga(f, id);
            f->Buttons[f->IndicePulsante("INFORMAZIONI")]->trigger();
            if (f->isVisible()) f->close();
        });
        pulsante->trigger();
        EXPECT_TRUE(mostrata) << "the list of " << id.toStdString() << " did not show";
        QApplication::processEvents();
        fmAlbero* albero = nullptr;
        for (auto* a : w->AreaFinestre()->findChildren<fmAlbero*>("fmAlbero"))
            if (a->isVisible() && a->TreeView1->topLevelItemCount() > 0 &&
                a->TreeView1->topLevelItem(0)->text(0) == id)
                albero = a;
        if (!albero) return nullptr;
        QTreeWidgetItem* radice = albero->TreeView1->topLevelItem(0);
        const QRect r = albero->TreeView1->visualItemRect(radice);
        QTest::mouseClick(albero->TreeView1->viewport(), Qt::LeftButton, {}, r.center());
        return albero;
    }

    // The nucleus of the person id, opened from the persons list's Nucleo button.
    fmPrincipale* nucleoDi(const QString& id) {
        auto lista = QuandoAppare(NomeFinestra(Elenco(9)), [&](QWidget* x) {
            auto* f = static_cast<FinestraElenco*>(x);
            QEvent attiva(QEvent::WindowActivate);
            QApplication::sendEvent(f, &attiva);
            QApplication::processEvents();
            ClicRiga(f, id);
            f->Buttons[f->IndicePulsante("NUCLEO")]->trigger();
            if (f->isVisible()) f->close();
        });
        w->Pulsante(4)->trigger();
        QApplication::processEvents();
        return w->AreaFinestre()->findChild<fmPrincipale*>();
    }

    // F8 on the person's row of the nucleus, then Informazioni in the popup: the visible
    // information tree of the person, none when it did not open.
    fmAlbero* informazioni(fmPrincipale* nucleo, const QString& id) {
        QTreeWidget* lista = nullptr;
        QTreeWidgetItem* riga = nullptr;
        for (QTreeWidget* l : nucleo->GedL1)
            for (int i = 0; i < l->topLevelItemCount() && !riga; ++i)
                if (l->topLevelItem(i)->text(1) == id) {
                    lista = l;
                    riga = l->topLevelItem(i);
                }
        if (!riga) {
            ADD_FAILURE() << id.toStdString() << " is not in the nucleus";
            return nullptr;
        }
        // The main window is the active one, as on screen when the user works in it.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->AreaFinestre()->setActiveSubWindow(nucleo);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(riga).center());
        auto menu = SceltaNelMenu(w->Voce("mnuAlberoItem", 4));
        QTest::keyClick(lista, Qt::Key_F8);
        QApplication::processEvents();
        return alberoVisibile(id);
    }

    fmAlbero* alberoVisibile(const QString& id) const {
        for (auto* a : w->AreaFinestre()->findChildren<fmAlbero*>("fmAlbero"))
            if (a->isVisible() && a->TreeView1->topLevelItemCount() > 0 &&
                a->TreeView1->topLevelItem(0)->text(0) == id)
                return a;
        return nullptr;
    }
};

// The main window over a family of three (F1: Mario I1, Anna I2, their son Piero I3);
// every view still open is closed at the end.
class FamigliaDaMenu : public AlberoDaMenu {
protected:
    void SetUp() override {
        AlberoDaMenu::SetUp();
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Verdi/", "F");
        Persona("I3", "Piero /Rossi/", "M");
        FamigliaProva("F1", "I1", "I2", {"I3"});
    }
    void TearDown() override {
        for (QMdiSubWindow* s : w->AreaFinestre()->subWindowList()) s->close();
        QApplication::processEvents();
        AlberoDaMenu::TearDown();
    }
};

}  // namespace stirpo::test
