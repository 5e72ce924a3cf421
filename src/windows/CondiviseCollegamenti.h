#pragma once
// The context of a link being made between two windows: an editor waiting for a record
// chosen in a list window, the Albero link items run from a list window, and the hooks
// through which the hand-back reaches windows of subsystems that install themselves.

#include "platform/vb/Variante.h"
#include "windows/Condivise.h"   // ModoEvento

#include <QString>
#include <functional>

namespace stirpo {

inline bool RiempimentoListe = false;      // the program itself ticks or unticks a link list entry
inline Variante ValoreLavoro;              // scratch value handed between the steps of a link
// The families list's copy of the Albero items 38 to 41, valid while that list shows for it.
inline quint8 CodiceRelazioneFamiglia = 0;
inline bool FamigliaDaSelettore = false;
inline int ElementoLista = -1;             // the row last added to an editor's tag list, -1 none

// Forgets a pending family pick: the families list is gone from view, so the copy of
// the link item must not outlive it.
inline void ChiudiSceltaFamiglia() {
    FamigliaDaSelettore = false;
    CodiceRelazioneFamiglia = 0;
}

// Windows of other subsystems that the hand-back opens or asks; each installs its hook.
struct GanciCollegamenti {
    // ApriElencoSelezione of the record lists: opens the list window of a kind modally
    // (installed by CollegaElenchi; without it no list opens, message 9601).
    std::function<void(int)> apriElenco;
    // mnuAlberoFn of the Albero menu: runs an item (installed by CollegaElenchi; without
    // it item 9, "Nuovo", opens the editor of TipoSelettore for a new record directly).
    std::function<void(int)> comandoAlbero;
    // The tag dictionary's choice (item 1 while TipoSelettore is 11) and its unloading.
    std::function<void()> sceltaDizionario;
    std::function<void()> chiudiDizionario;
};
GanciCollegamenti& Ganci();

// Puts the variables and hooks above back to their start values (tests).
void AzzeraCondiviseCollegamenti();

}  // namespace stirpo
