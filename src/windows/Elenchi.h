#pragma once
// What the list windows share: the split of a name into the list's two name columns,
// and where a list window's controls go for its size (the list base lays itself out by it).

#include <QString>
#include <utility>

namespace stirpo {

// A GEDCOM name split at its first "/": the part before it and the rest after it
// ("Anna /Rossi/" gives "Anna " and "Rossi/"); without "/" the whole name and "".
std::pair<QString, QString> DividiNome(const QString& nome);
// The same two parts as views into `nome`, for a filling that copies nothing.
std::pair<QStringView, QStringView> PartiNome(QStringView nome);

// Where a list window's controls go, in twips, for its outer size.
struct MisureElenco {
    int altezzaFinestra = 0;           // the window's height after the rule of the minimum
    int listaSinistra = 0, listaAlto = 0, listaLarghezza = 0, listaAltezza = 0;
    int infoSinistra = 0, infoAlto = 0, infoLarghezza = 0;
};
// What sets one kind of list window apart: its least height, the list's height at that
// least, what lies below the list besides the small caption, and the information panel.
struct FormaElenco {
    int altezzaMinima = 3215;
    int listaMinima = 800;
    int sottoLista = 2020;
    bool scheda = true;        // the information panel under the list
};
// Below the least height the window takes it and the list its least height; above, the
// list fills what the caption and the room below it leave. The panel starts under the list.
MisureElenco CalcolaMisureElenco(int larghezza, int altezza, int altezzaToolbar, int didascaliaPiccola,
                                 const FormaElenco& forma = {});

}  // namespace stirpo
