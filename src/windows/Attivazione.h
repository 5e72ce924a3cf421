#pragma once
// The active window: laying out the browsing windows, choosing the next one when one
// closes, giving the focus back, and the busy state of the main window.

namespace stirpo {

// The opening window (fmApertura) is shown: the focus does not go to the side panel's
// recent-data list meanwhile. Set by the opening window; reset with the main window's
// start-up flags (AzzeraCondiviseShell).
inline bool AperturaCaricato = false;

// Lays out every browsing window in use again (nucleus, tag tree, report, preview),
// letting pending events run after each row.
void AggiornaFinestreAperte();
// After a browsing window closed: the first row in use of the nucleus, tag-tree, report
// and preview tables becomes the active window; with none, the side panel's tab gives
// the active kind and the record buttons 18 and 19 go off. The focus follows.
void AttivaFinestraSuccessiva();
// Gives the focus to the main control of the active window or panel; a control that
// cannot take it is skipped.
void RipristinaFuoco();
// True enters the busy state; false leaves it, gives the focus back and lets pending
// events run.
void ImpostaAttesa(bool attesa);
// Enables (false) or disables (true) the main window, the print set-up and quick info.
void AbilitaFinestre(bool attesa);
// Turns off the commands that need an active browsing window and empties status panel 3.
void DisabilitaPulsantiRecord();
// Rebuilds the archive tree (active kind 6) or the active tag tree after a change.
void AggiornaAlberoCorrente();

}  // namespace stirpo
