#pragma once
// Opening the list windows: the one entry point, the list window of each kind made on
// first use and kept for the run, and the re-stacking of open editors.

#include "store/Apertura.h"
#include "store/TipiRecord.h"

#include <array>
#include <functional>

namespace stirpo {

class FinestraElenco;

// Makes the list window of a kind 0 to 10; a kind without one (a test may put it aside)
// opens no list: the user is told it is not available, and the opening ends cancelled.
using CreatoreElenco = std::function<FinestraElenco*()>;
std::array<CreatoreElenco, 11>& CreatoriElenchi();
// Puts the creators of the lists built so far into the table.
void RegistraElenchi();

// Opens the list window of a kind modally and returns when it was hidden or closed; the
// tag dictionary (kind 11) gets apertura, the row it offers tags for. The
// rows are read again only when the window is new or its stamp is not the current
// archive. SelezioneSegueLista 1 browses, any other value chooses. A list opened for a
// pick keeps the pick its Seleziona completes and the kind of window it serves:
// apertura.scelta (else a plain pick, which links nothing by itself) and
// apertura.chiamante; the outcome hands the pick back (EsitoFinestra::scelta) with the
// record picked (EsitoFinestra::scelto, and a person's name and sex).
// The outcome is the list's last showing's, handed on as ApriFinestraRecord hands on a
// window's: cancelled when the list was not opened (no archive, already shown), when the
// list cancelled the choice itself (closed while an editor waits for it, a chart command,
// a person gone meanwhile), or when the action last run in it ended cancelled.
EsitoFinestra ApriElencoSelezione(TipoRecord::Tipo tipo, const Apertura& apertura);
// Puts the list windows and the list support into the hooks of the record menu and the
// hand-back (the program calls it once at start, after RegistraElenchi).
void CollegaElenchi();

// The loaded list window of a kind, nullptr when none.
FinestraElenco* ElencoSelezione(int tipo);
// Unloads every loaded list window (the end of the run, tests).
void ScaricaElenchi();

// Re-stacks the open editors in the middle of the screen when the window stack holds
// two or more windows.
void PosizionaFinestraRecord();

}  // namespace stirpo
