#pragma once
// The information trees of a person and of a family. A person's tree holds his name, sex
// and own rows, then every family he is a spouse or a child in (each with its whole tree),
// then the persons whose associations and aliases point to him; a family's tree holds its
// rows with the spouses and children by name.

#include <QString>
#include <functional>

namespace stirpo {

class AlberoTag;

// Fills the tree of the window in row IndiceLavoro with the person radice; the root ends
// selected, the person chosen (SelezioneScelta, panel 3) and the visit recorded. The tree
// must be empty.
void AlberoIndividuoRiempi(const QString& radice);

// Fills the tree of the window in row IndiceLavoro with the family radice; the root ends
// selected. A family that has no rows left closes its window.
void AlberoFamigliaRiempi(const QString& radice);

// The same for the emptied tree of row riga and the person or family id, to show a
// change: no visit is recorded, and the program's selection and the picture strip are
// left as they are.
void AlberoIndividuoRinnova(int riga, const QString& id);
void AlberoFamigliaRinnova(int riga, const QString& id);

}  // namespace stirpo
