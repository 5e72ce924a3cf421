#pragma once
// The context of the main window's own panels and menus that the window core does not
// hold: where the current selection was picked, the menu context of the archive tree,
// the selected side-panel tab and the search panel's archive. FuoriMenuContesto, which
// the selection checks read, belongs to the window core (windows/Condivise.h).

#include "windows/Condivise.h"

#include <QString>

namespace stirpo {

// The group is one struct whose start values are its members' initialisers, so it goes
// back to them by "= {}"; the names below refer into the one instance, GruppoPrincipale.
struct CondivisePrincipale {
    quint8 SoloSottomenu = 0;           // 1 when the last menu event only opened a menu
    quint8 ContestoMenu = 0;            // 7 folder, 8 archive, 9 record kind of the archive tree
    quint8 InserimentoInAttesa = 0;
    quint8 SchedaPrincipale = 0;        // side-panel tab minus 1
    QString ArchivioRicerca;            // archive of the search panel
    quint8 VoceSelezionaInAttesa = 0;   // "Seleziona" item chosen over an editor, run after the popup
    bool TagsDaMenu = false;            // the tag dictionary was opened from the search panel
};
inline CondivisePrincipale GruppoPrincipale;

inline quint8& SoloSottomenu = GruppoPrincipale.SoloSottomenu;
inline quint8& ContestoMenu = GruppoPrincipale.ContestoMenu;
inline quint8& InserimentoInAttesa = GruppoPrincipale.InserimentoInAttesa;
inline quint8& SchedaPrincipale = GruppoPrincipale.SchedaPrincipale;
inline QString& ArchivioRicerca = GruppoPrincipale.ArchivioRicerca;
inline quint8& VoceSelezionaInAttesa = GruppoPrincipale.VoceSelezionaInAttesa;
inline bool& TagsDaMenu = GruppoPrincipale.TagsDaMenu;

// Puts the context back to its start values (tests).
inline void AzzeraCondivisePrincipale() {
    FuoriMenuContesto = 1;
    GruppoPrincipale = {};
}

}  // namespace stirpo
