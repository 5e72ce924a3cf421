#pragma once
// The information trees of a person and of a family. A person's tree holds his name, sex
// and own rows, then every family he is a spouse or a child in (each with its whole tree),
// then the persons whose associations and aliases point to him; a family's tree holds its
// rows with the spouses and children by name.

#include <QString>
#include <functional>

namespace stirpo {

class AlberoTag;

// Fills the tree of the window in row IndiceLavoro with the person IdCorrente; the root
// ends selected, the person chosen (SelezioneScelta, panel 3) and the visit recorded.
// The tree must be empty.
void AlberoIndividuoRiempi();

// Fills the tree of the window in row IndiceLavoro with the family IdCorrente; the root
// ends selected. A family that has no rows left closes its window.
void AlberoFamigliaRiempi();

// The person's tree keeps the texts of its first filling for the whole run; tests that
// change the language start afresh with this.
void DimenticaTestiAlberoIndividuo();

}  // namespace stirpo
