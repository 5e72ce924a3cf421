#pragma once
// The record a view shows at its top, with the name it shows it by. A view opens on the
// current record and its name, and a view opened or brought to the front makes its own
// record current with its name: the windows hand the pair over as one value, the current
// selection keeps it for the menus.

#include <QString>

namespace stirpo {

struct RadiceVista {
    QString id;     // the record's ID
    QString nome;   // its name as the view shows it (a person "Given /Surname/")
};

// The current record and its name, as the next view opens on them.
RadiceVista RadiceSelezionata();
// Makes radice the current record, named as the view shows it.
void RendiCorrente(const RadiceVista& radice);

}  // namespace stirpo
