#pragma once
// The active context as the main window sets and reads it: which window or panel the
// user works in, where the current selection was picked, and the menu context.
// pending: the window core owns these (with the window tables); they move there when
// it lands.

#include <QString>

namespace stirpo {

inline quint8 TipoFinestraAttiva = 0;      // 0 none, 1 nucleus, 2 tag tree, 3 report, 4 search, 5 preview, 6 archive tree, 7 recent data
inline QString FormAttiva;                 // name of the active window or panel ("fmAlbero", "fmCerca", ...)
inline quint8 FonteSelezione = 0;          // where the current selection was picked; 5 the archive tree
inline quint8 FuoriMenuContesto = 1;       // 0 while a list or tree runs its own popup
inline quint8 SoloSottomenu = 0;           // 1 when the last menu event only opened a menu
inline quint8 ContestoMenu = 0;            // 7 folder, 8 archive, 9 record kind of the archive tree
inline quint8 TipoSelettore = 0;           // record kind the waiting list window returns
inline quint8 SelezioneSegueLista = 0;     // 1: a click in a list also makes the row current
inline quint8 DisposizioneInCorso = 0;     // windows being opened or arranged
inline quint8 ModoDisposizione = 4;        // 0 cascade, 1 horizontal, 2 vertical, 4 free
inline quint8 InserimentoInAttesa = 0;
inline quint8 StatoAttivazione = 0;
inline bool ModificaRecordIntero = false;
inline quint8 SchedaPrincipale = 0;        // side-panel tab minus 1
inline QString NodoAlberoGenerale;         // text of the archive tree's first node
inline QString ArchivioRicerca;            // archive of the search panel

// Puts the context back to its start values (tests).
inline void AzzeraCondivisePrincipale() {
    TipoFinestraAttiva = 0;
    FormAttiva.clear();
    FonteSelezione = 0;
    FuoriMenuContesto = 1;
    SoloSottomenu = 0;
    ContestoMenu = 0;
    TipoSelettore = 0;
    SelezioneSegueLista = 0;
    DisposizioneInCorso = 0;
    ModoDisposizione = 4;
    InserimentoInAttesa = 0;
    StatoAttivazione = 0;
    ModificaRecordIntero = false;
    SchedaPrincipale = 0;
    NodoAlberoGenerale.clear();
    ArchivioRicerca.clear();
}

}  // namespace stirpo
