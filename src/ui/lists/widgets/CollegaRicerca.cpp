#include "ui/lists/widgets/CollegaRicerca.h"

#include "lists/RicercaViste.h"
#include "shell/ComandiMenu.h"
#include "store/Servizi.h"
#include "ui/lists/widgets/ListaRighe.h"

#include <QPersistentModelIndex>
#include <QPointer>

namespace stirpo {

void CollegaRicerca() {
    ServiziProgramma& c = Servizi();
    c.mnuCercaFn = [](const Variante& item, QTreeView* vista) {
        auto* lista = dynamic_cast<ListaRighe*>(vista);
        const int riga = lista ? lista->RigaCorrente() : -1;
        std::optional<RigaCerca> scelta;
        if (riga >= 0) scelta = RigaCerca{lista->Testo(riga, 0), lista->Testo(riga, 1)};
        // The row may move or go while a view opens: the list is asked again when it is
        // taken off.
        QPointer<ListaRighe> elenco(lista);
        const QPersistentModelIndex indice = riga >= 0 ? QPersistentModelIndex(lista->Modello()->index(riga, 0))
                                                       : QPersistentModelIndex();
        const auto rimuovi = [elenco, indice] {
            if (elenco && indice.isValid()) elenco->RimuoviRiga(indice.row());
        };
        mnuCercaRiga(item.toInt(), scelta, rimuovi);
    };
    c.mnuCercaFn2 = [](int item, const QString& codice) { mnuCercaCodice(item, codice); };
}

}  // namespace stirpo
