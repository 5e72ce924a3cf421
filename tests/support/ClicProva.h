#pragma once
// For form tests: the mouse on the rows of a list, pressed where the user presses it.

#include <QAbstractItemView>
#include <QComboBox>
#include <QPoint>
#include <QtTest/QTest>

namespace stirpo::test {

// The middle of a row of a view; for no such row, a blank spot below the last row (the
// view's top-left corner when it has none).
inline QPoint PuntoRiga(QAbstractItemView* vista, int riga, int colonna = 0) {
    const QAbstractItemModel* m = vista->model();
    const QModelIndex i = m->index(riga, colonna);
    if (i.isValid()) return vista->visualRect(i).center();
    const int righe = m->rowCount();
    if (righe == 0) return {5, 5};
    return {5, vista->visualRect(m->index(righe - 1, 0)).bottom() + 5};
}

// A click on a row of a view.
inline void ClicRiga(QAbstractItemView* vista, int riga, Qt::MouseButton pulsante = Qt::LeftButton) {
    QTest::mouseClick(vista->viewport(), pulsante, {}, PuntoRiga(vista, riga));
}

// A double click on a row of a view: press and release, then the second press, which the
// view takes as the double click, and its release.
inline void DoppioClicRiga(QAbstractItemView* vista, int riga) {
    const QPoint punto = PuntoRiga(vista, riga);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseRelease(vista->viewport(), Qt::LeftButton, {}, punto);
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
