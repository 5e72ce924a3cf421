#pragma once
// The "Cerca" popup's items on a row of the side panel's two record lists (search hits
// and recent data) and on a record code picked in a report window: open the record in a
// nucleus window, an ancestor or descendant chart tree or its tag tree, or take the row
// off its list.

#include <QString>
#include <functional>
#include <optional>

namespace stirpo {

// The selected row of the list the popup was shown on.
struct RigaCerca {
    QString testo;      // the record ID
    QString colonna2;   // the name or title beside it
};

// Popup item voce (1 Nucleo, 2 Ascendente, 3 Discendente, 4 Informazioni, 6 the
// separator, 7 Escludi) on riga (nullopt: no row selected); rimuovi takes the row off its
// list. Afterwards the search page searches the archive just used.
void mnuCercaRiga(int voce, const std::optional<RigaCerca>& riga, const std::function<void()>& rimuovi);
// The same on a record code picked in a report window (item 7 has no row to remove).
void mnuCercaCodice(int voce, const QString& codice);

}  // namespace stirpo
