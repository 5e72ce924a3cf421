#include "ui/lists/widgets/ListaRighe.h"

namespace stirpo {

ListaRighe::ListaRighe(int colonne, QWidget* parent) : QTreeView(parent), modello_(new ModelloElenco(colonne, this)) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(modello_);
}

QString ListaRighe::Testo(int riga, int colonna) const { return modello_->Testo(modello_->RigaTabella(riga), colonna); }

QString ListaRighe::Chiave(int riga) const { return modello_->Chiave(modello_->RigaTabella(riga)); }

void ListaRighe::RimuoviRiga(int riga) {
    const int t = modello_->RigaTabella(riga);
    if (t >= 0) modello_->RimuoviRiga(t);
}

int ListaRighe::RigaCorrente() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListaRighe::ImpostaRigaCorrente(int riga) {
    if (riga < 0 || riga >= modello_->rowCount()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex i = modello_->index(riga, 0);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

int ListaRighe::RigaInPunto(const QPoint& punto) const {
    const QModelIndex i = indexAt(punto);
    return i.isValid() ? i.row() : -1;
}

}  // namespace stirpo
