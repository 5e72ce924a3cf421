#include "ui/windows/widgets/ListaAlbero.h"

#include "ui/windows/widgets/SupportoElenchi.h"

namespace stirpo {

ListaAlbero::ListaAlbero(QWidget* parent, bool spunte) : QTreeWidget(parent), spunte_(spunte) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int ListaAlbero::VoceSelezionata() const {
    QTreeWidgetItem* r = currentItem();
    return r ? indexOfTopLevelItem(r) : -1;
}

QString ListaAlbero::Colonna(int voce, int colonna) const {
    const QTreeWidgetItem* r = topLevelItem(voce);
    return r ? r->text(colonna) : QString();
}

void ListaAlbero::ImpostaColonna(int voce, int colonna, const QString& testo) {
    if (QTreeWidgetItem* r = topLevelItem(voce)) r->setText(colonna, testo);
}

void ListaAlbero::SelezionaRiga(int voce) {
    if (QTreeWidgetItem* r = topLevelItem(voce)) {
        setCurrentItem(r);
        scrollToItem(r);
    }
}

bool ListaAlbero::RigaSpuntata(int voce) const {
    const QTreeWidgetItem* r = topLevelItem(voce);
    return r && spunte_ && r->checkState(0) == Qt::Checked;
}

void ListaAlbero::ImpostaIcona(int voce, int icona) {
    if (QTreeWidgetItem* r = topLevelItem(voce)) {
        r->setData(0, RuoloIcona, icona);
        r->setIcon(0, ImmagineTag(icona));
    }
}

QVariant ListaAlbero::Dato(int voce, int ruolo) const {
    const QTreeWidgetItem* r = topLevelItem(voce);
    return r ? r->data(0, ruolo) : QVariant();
}

void ListaAlbero::ImpostaDato(int voce, int ruolo, const QVariant& valore) {
    if (QTreeWidgetItem* r = topLevelItem(voce)) r->setData(0, ruolo, valore);
}

}  // namespace stirpo
