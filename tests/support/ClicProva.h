#pragma once
// For form tests: the mouse on the rows of a list, pressed where the user presses it.

#include <QAbstractItemView>
#include <QComboBox>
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

}  // namespace stirpo::test
