#pragma once
// What the list windows share: the split of a name into the list's two name columns,
// and where a list window's controls go for its size (the list base lays itself out by it).

#include <QString>
#include <utility>

namespace stirpo {

// A GEDCOM name split at its first "/": the part before it and the rest after it
// ("Anna /Rossi/" gives "Anna " and "Rossi/"); without "/" the whole name and "".
std::pair<QString, QString> DividiNome(const QString& nome);

// Where a list window's controls go, in twips, for its outer size.
struct MisureElenco {
    int altezzaFinestra = 0;           // the window's height after the rule of the minimum
    int listaSinistra = 0, listaAlto = 0, listaLarghezza = 0, listaAltezza = 0;
    int infoSinistra = 0, infoAlto = 0, infoLarghezza = 0;
};
MisureElenco CalcolaMisureElenco(int larghezza, int altezza, int altezzaToolbar, int didascaliaPiccola);

}  // namespace stirpo
