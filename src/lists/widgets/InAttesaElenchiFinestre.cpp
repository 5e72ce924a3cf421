// The list support's procedures that reach a list's widgets, until the list support
// replaces them.
#include "lists/ElenchiRecord.h"
#include "lists/InAttesaElenchi.h"
#include "lists/ModelloElenco.h"
#include "shell/NomeTag.h"
#include "store/Testi.h"
#include "windows/widgets/FinestraElenco.h"

#include <QHeaderView>
#include <QTreeView>

namespace stirpo {

// pending: the list support's OrdinaColonna with the header pictures of gedIL4; this one
// marks the order with the header's own indicator.
void OrdinaColonna(QTreeView* lista, int colonna) {
    if (!lista || !lista->model()) return;
    QHeaderView* h = lista->header();
    const Qt::SortOrder ordine = h->sortIndicatorSection() == colonna && h->sortIndicatorOrder() == Qt::AscendingOrder
                                     ? Qt::DescendingOrder
                                     : Qt::AscendingOrder;
    lista->sortByColumn(colonna, ordine);
}

// pending: the list support's IntestaSelettore for every kind; this one writes the
// individual list's headers (the tooltips are the buttons' own).
void IntestaSelettore(int tipo, int) {
    auto* f = dynamic_cast<FinestraElenco*>(ElencoCaricato(tipo));
    if (!f || tipo != 9) return;
    const QString testi[] = {NomeTag(QStringLiteral("NAME")), NomeTag(QStringLiteral("SURN")), VocStr(493),
                             NomeTag(QStringLiteral("SEX")), VocStr(494)};
    for (int c = 0; c < kColonneIndividui; ++c) f->Modello()->ImpostaIntestazione(c, testi[c]);
}

}  // namespace stirpo
