#pragma once
// Bookmarks: F6 in a list window and the Albero menu's "Segnalibro" mark a record in its
// list window (the row's state column only, nothing reaches the archive) or, on a tag
// of a tag tree, add a _MARK row under that tag.

namespace stirpo {

// Marks or unmarks the record of the current selection in its list window, or marks
// the selected tag of a tag tree. Always ends with EsitoAnnullato 1 once a row was
// reached (a list not loaded: message 21; one of another archive: message 22; a record
// the list does not hold: nothing changes); a mark row the archive refused ends it with
// EsitoAnnullato 0.
void CambiaMarcatura();

}  // namespace stirpo
