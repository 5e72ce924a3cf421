#pragma once
// For tests of the real main window: a person's information tree opened as the user opens
// it (the persons list's F8 popup, Informazioni), and an item of a popup menu chosen with
// the keyboard as soon as the popup shows.

#include "forms/ElenchiProva.h"
#include "forms/PrincipaleProva.h"
#include "ui/views/fmAlbero.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

namespace stirpo::test {

// Whether the menu holds the item, in itself or in a submenu of it.
inline bool ContieneVoce(QMenu* m, QAction* voce) {
    for (QAction* a : m->actions())
        if (a == voce || (a->menu() && ContieneVoce(a->menu(), voce))) return true;
    return false;
}

// A popup menu's item chosen with the keyboard as soon as the popup shows, through the
// submenus that lead to it. The watcher lives as long as the returned timer.
[[nodiscard]] inline std::unique_ptr<QTimer> SceltaNelMenu(QAction* voce) {
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, voce] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m || !m->isVisible()) return;
        if (m->actions().contains(voce)) {
            t->stop();
            m->setActiveAction(voce);
            QTest::keyClick(m, Qt::Key_Return);
            return;
        }
        for (QAction* a : m->actions()) {
            if (!a->menu() || !ContieneVoce(a->menu(), voce)) continue;
            m->setActiveAction(a);
            QTest::keyClick(m, Qt::Key_Right);
            return;
        }
        // The item is not there: the menu goes, and the test finds nothing done.
        t->stop();
        while (QWidget* p = QApplication::activePopupWidget()) p->close();
    });
    t->start();
    return timer;
}

// A right click on a node of a tree, pressed and released where the user presses it.
inline void ClicDestroSuNodo(QTreeWidget* albero, QTreeWidgetItem* nodo) {
    albero->scrollToItem(nodo);
    const QPoint p = albero->visualItemRect(nodo).center();
    QTest::mousePress(albero->viewport(), Qt::RightButton, {}, p);
    QTest::mouseRelease(albero->viewport(), Qt::RightButton, {}, p);
}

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
    // The information tree of the person id, opened as the user opens it: the person's row
    // clicked in the persons list, then the list's Informazioni button; its root clicked.
    fmAlbero* alberoDi(const QString& id) {
        ApriElencoProva(9, [&](FinestraElenco* f) {
            // The list shown again is activated, as the window system does it on screen.
            QEvent attiva(QEvent::WindowActivate);
            QApplication::sendEvent(f, &attiva);
            QApplication::processEvents();
            ClicRiga(f, id);
            f->Buttons[f->IndicePulsante("INFORMAZIONI")]->trigger();
        });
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
};

}  // namespace stirpo::test
