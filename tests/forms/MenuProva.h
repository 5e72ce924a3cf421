#pragma once
// The record menu's way into a person's information tree, and a popup item chosen with the
// keyboard, as the user reaches them over the real main window.

#include "forms/ElenchiProva.h"
#include "support/ClicProva.h"
#include "ui/shell/mdiDomo.h"
#include "ui/views/fmAlbero.h"
#include "ui/windows/widgets/FinestraElenco.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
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

// The information tree of the person id, opened from the persons list's F8 popup as the
// user opens it; its node of the person current. None when it did not open.
inline fmAlbero* AlberoDallElenco(mdiDomo& w, const QString& id) {
    ApriElencoProva(9, [&](FinestraElenco* f) {
        ClicRiga(f, id);
        QTimer::singleShot(0, [&w] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* informazioni = w.Voce("mnuAlberoItem", 4);
            if (!popup || !informazioni) return;
            popup->setActiveAction(informazioni);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        QTest::keyClick(f->ListView1, Qt::Key_F8);
    });
    QApplication::processEvents();
    auto* albero = w.AreaFinestre()->findChild<fmAlbero*>("fmAlbero");
    if (!albero || albero->TreeView1->topLevelItemCount() == 0) return nullptr;
    QTreeWidgetItem* radice = albero->TreeView1->topLevelItem(0);
    const QRect r = albero->TreeView1->visualItemRect(radice);
    QTest::mouseClick(albero->TreeView1->viewport(), Qt::LeftButton, {}, r.center());
    return albero;
}

// The right button on the tree's root node: its popup shows, and the item a watcher
// waits for is chosen in it.
inline void MenuDellaRadice(fmAlbero& albero) {
    const QPoint p = albero.TreeView1->visualItemRect(albero.TreeView1->topLevelItem(0)).center();
    QTest::mousePress(albero.TreeView1->viewport(), Qt::RightButton, {}, p);
    QTest::mouseRelease(albero.TreeView1->viewport(), Qt::RightButton, {}, p);
    QApplication::processEvents();
}

}  // namespace stirpo::test
