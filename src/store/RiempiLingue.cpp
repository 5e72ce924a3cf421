#include "store/RiempiLingue.h"

#include "store/Condivise.h"
#include "store/Testi.h"

#include <QHash>

namespace stirpo {

namespace {

QHash<QString, ListaLingue>& liste() {
    static QHash<QString, ListaLingue> l;
    return l;
}

}  // namespace

void RegistraListaLingue(const QString& destinazione, ListaLingue lista) {
    if (lista) liste().insert(destinazione.toLower(), std::move(lista));
    else liste().remove(destinazione.toLower());
}

void RiempiLingue(const QString& destinazione) {
    const auto it = liste().constFind(destinazione.toLower());
    if (it == liste().constEnd()) return;
    const QStringList nomi = NomiLingue();
    const QStringList codici = CodiciLingue();
    for (int k = 0; k < nomi.size() && k < codici.size(); ++k)
        (*it)(k + 1, nomi[k], codici[k].compare(CodiceLingua, Qt::CaseInsensitive) == 0);
}

}  // namespace stirpo
