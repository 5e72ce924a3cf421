#include "lists/widgets/CollegaRicerca.h"

#include "lists/RicercaViste.h"
#include "shell/ComandiInAttesa.h"

#include <QPointer>
#include <QTreeWidget>

namespace stirpo {

void CollegaRicerca() {
    ComandiCerca& c = ComandiCercaInstallati();
    c.mnuCercaFn = [](const Variante& item, QTreeWidget* lista) {
        QTreeWidgetItem* voce = lista ? lista->currentItem() : nullptr;
        std::optional<RigaCerca> riga;
        if (voce) riga = RigaCerca{voce->text(0), voce->text(1)};
        // The row may go while a view opens; the list is asked again when it is taken off.
        QPointer<QTreeWidget> elenco(lista);
        const auto rimuovi = [elenco, voce] {
            if (elenco && voce && elenco->indexOfTopLevelItem(voce) >= 0) delete voce;
        };
        mnuCercaRiga(item.toInt(), riga, rimuovi);
    };
    c.mnuCercaFn2 = [](int item, const QString& codice) { mnuCercaCodice(item, codice); };
}

}  // namespace stirpo
