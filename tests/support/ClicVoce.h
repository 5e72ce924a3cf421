#pragma once
// For form tests: the mouse on a row of a list, where the user sees it.

#include <QListWidget>
#include <QPoint>
#include <QTreeWidget>
#include <QtTest/QTest>

namespace stirpo::test {

// The middle of the row's first cell, the row scrolled into view first.
inline QPoint PuntoVoce(QTreeWidget* l, QTreeWidgetItem* r) {
    l->scrollToItem(r);
    return l->visualRect(l->indexFromItem(r, 0)).center();
}
inline QPoint PuntoVoce(QListWidget* l, QListWidgetItem* r) {
    l->scrollToItem(r);
    return l->visualItemRect(r).center();
}

// A click with the button on the row.
template <class Lista, class Voce>
void ClicVoce(Lista* l, Voce* r, Qt::MouseButton pulsante = Qt::LeftButton) {
    QTest::mouseClick(l->viewport(), pulsante, {}, PuntoVoce(l, r));
}

// A double click on the row, as the mouse gives it: a click, then the second press.
template <class Lista, class Voce>
void DoppioClicVoce(Lista* l, Voce* r) {
    const QPoint punto = PuntoVoce(l, r);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, punto);
}

}  // namespace stirpo::test
