#pragma once
// The context of a link being made between two windows: an editor waiting for a record
// chosen in a list window and the Albero link items run from a list window. The windows
// above that the hand-back opens or asks it reaches through the services (store/Servizi.h).

#include "platform/vb/Variante.h"
#include "windows/Condivise.h"   // ModoEvento

#include <QString>
#include <functional>

namespace stirpo {

inline bool RiempimentoListe = false;      // the program itself ticks or unticks a link list entry
inline Variante ValoreLavoro;              // scratch value handed between the steps of a link
// A family pick of the Albero items 38 to 41 is on, while the families list shows for it.
inline bool FamigliaDaSelettore = false;
inline int ElementoLista = -1;             // the row last added to an editor's tag list, -1 none

// Forgets a pending family pick: the families list is gone from view, so the pick must
// not outlive it.
inline void ChiudiSceltaFamiglia() { FamigliaDaSelettore = false; }

// Puts the variables above back to their start values and empties the services the
// hand-back calls (ApriElencoSelezione, ComandoAlbero, SceltaDizionario, ChiudiDizionario; tests).
void AzzeraCondiviseCollegamenti();

}  // namespace stirpo
