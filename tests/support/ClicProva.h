#pragma once
// For form tests: the mouse on the rows of a list, pressed where the user presses it.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPoint>
#include <QTreeWidget>
#include <QtTest/QTest>

namespace stirpo::test {

// The middle of a row of a view; for no such row, a blank spot below the last row (the
// view's top-left corner when it has none).
inline QPoint PuntoRiga(QAbstractItemView* vista, int riga, int colonna = 0) {
    const QAbstractItemModel* m = vista->model();
    const QModelIndex i = m->index(riga, colonna);
    if (i.isValid()) {
        vista->scrollTo(i);
        return vista->visualRect(i).center();
    }
    const int righe = m->rowCount();
    if (righe == 0) return {5, 5};
    return {5, vista->visualRect(m->index(righe - 1, 0)).bottom() + 5};
}

// The middle of an entry's first cell, the entry scrolled into view first.
inline QPoint PuntoVoce(QTreeWidget* l, QTreeWidgetItem* r) {
    l->scrollToItem(r);
    return l->visualRect(l->indexFromItem(r, 0)).center();
}
inline QPoint PuntoVoce(QListWidget* l, QListWidgetItem* r) {
    l->scrollToItem(r);
    return l->visualItemRect(r).center();
}

// A double click at a point of a view, as the mouse gives it: press and release, then the
// second press, which the view takes as the double click, and its release.
inline void DoppioClicIn(QAbstractItemView* vista, QPoint punto) {
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseRelease(vista->viewport(), Qt::LeftButton, {}, punto);
}

// A click on a row of a view, or on an entry of a list.
inline void ClicRiga(QAbstractItemView* vista, int riga, Qt::MouseButton pulsante = Qt::LeftButton) {
    QTest::mouseClick(vista->viewport(), pulsante, {}, PuntoRiga(vista, riga));
}
template <class Lista, class Voce>
void ClicVoce(Lista* l, Voce* r, Qt::MouseButton pulsante = Qt::LeftButton) {
    QTest::mouseClick(l->viewport(), pulsante, {}, PuntoVoce(l, r));
}

// A double click on a row of a view, or on an entry of a list.
inline void DoppioClicRiga(QAbstractItemView* vista, int riga) { DoppioClicIn(vista, PuntoRiga(vista, riga)); }
template <class Lista, class Voce>
void DoppioClicVoce(Lista* l, Voce* r) {
    DoppioClicIn(l, PuntoVoce(l, r));
}

// An entry of a combo box chosen as the user does: the list opened, the arrow keys to
// the entry, Enter.
inline void ScegliNellaCombo(QComboBox* combo, int riga) {
    combo->showPopup();
    QAbstractItemView* v = combo->view();
    if (!v->currentIndex().isValid()) QTest::keyClick(v, Qt::Key_Home);
    while (v->currentIndex().isValid() && v->currentIndex().row() < riga) {
        const int prima = v->currentIndex().row();
        QTest::keyClick(v, Qt::Key_Down);
        if (v->currentIndex().row() == prima) break;
    }
    while (v->currentIndex().isValid() && v->currentIndex().row() > riga) {
        const int prima = v->currentIndex().row();
        QTest::keyClick(v, Qt::Key_Up);
        if (v->currentIndex().row() == prima) break;
    }
    QTest::keyClick(v, Qt::Key_Return);
}

// The window of a control shown and made the active one, as the user's window is: only
// there does a click or a key move the focus.
inline bool AttivaFinestra(QWidget* w) {
    QWidget* finestra = w->window();
    if (!finestra->isVisible()) finestra->show();
    finestra->activateWindow();
    return QTest::qWaitForWindowActive(finestra);
}

// The focus given to a control with a click on it, its window active first; true when
// the control has it then. (A click changes a check box, a button, a list's row: give
// those the focus with TabVerso.)
inline bool ClicFuoco(QWidget* w, QPoint punto = {}) {
    if (!AttivaFinestra(w)) return false;
    QTest::mouseClick(w, Qt::LeftButton, {}, punto.isNull() ? w->rect().center() : punto);
    return QApplication::focusWidget() == w;
}

// The focus moved onto a control with the Tab key from the control before it in the tab
// order, which takes the focus first; true when the control has it then.
// The control before w in the tab order, which Tab leaves for w (nullptr: none).
inline QWidget* PrimaNelTab(QWidget* w) {
    QWidget* prima = w->previousInFocusChain();
    while (prima != w && !((prima->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && prima->isVisible() &&
                           prima->isEnabled() && prima->window() == w->window()))
        prima = prima->previousInFocusChain();
    return prima == w ? nullptr : prima;
}
inline bool TabVerso(QWidget* w) {
    if (!AttivaFinestra(w)) return false;
    QWidget* prima = PrimaNelTab(w);
    if (!prima) return false;
    prima->setFocus(Qt::TabFocusReason);
    QTest::keyClick(prima, Qt::Key_Tab);
    return QApplication::focusWidget() == w;
}

// A click on the section of a list's header that shows a column.
inline void ClicIntestazione(QHeaderView* h, int colonna) {
    const int x = h->sectionViewportPosition(colonna) + h->sectionSize(colonna) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

}  // namespace stirpo::test
