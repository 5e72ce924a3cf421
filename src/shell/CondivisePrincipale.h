#pragma once
// The context of the main window's own panels and menus that the window core does not
// hold: where the current selection was picked, the menu context of the archive tree,
// the selected side-panel tab and the search panel's archive. FuoriMenuContesto, which
// the selection checks read, belongs to the window core (windows/Condivise.h).

#include "windows/Condivise.h"

#include <QString>

namespace stirpo {

inline quint8 SoloSottomenu = 0;           // 1 when the last menu event only opened a menu
inline quint8 ContestoMenu = 0;            // 7 folder, 8 archive, 9 record kind of the archive tree
inline quint8 SelezioneSegueLista = 0;     // 1: a click in a list also makes the row current
inline quint8 InserimentoInAttesa = 0;
inline quint8 SchedaPrincipale = 0;        // side-panel tab minus 1
inline QString ArchivioRicerca;            // archive of the search panel
inline quint8 VoceSelezionaInAttesa = 0;   // "Seleziona" item chosen over an editor, run after the popup
inline bool TagsDaMenu = false;            // the tag dictionary was opened from the search panel

// Puts the context back to its start values (tests).
inline void AzzeraCondivisePrincipale() {
    FuoriMenuContesto = 1;
    SoloSottomenu = 0;
    ContestoMenu = 0;
    SelezioneSegueLista = 0;
    InserimentoInAttesa = 0;
    SchedaPrincipale = 0;
    ArchivioRicerca.clear();
    VoceSelezionaInAttesa = 0;
    TagsDaMenu = false;
}

}  // namespace stirpo
