#pragma once
// The tag chosen in the tag dictionary: handed to the editor that waits for it, put into
// the search panel's tag box, or added under the selected row of the active tag tree
// through the dialog that edits a tag of its kind (or written at once).

namespace stirpo {

// The branch of mnuSelezionaFn's item 1 while TipoSelettore is 11; the tag is TagScelto.
// Database errors rise to mnuSelezionaFn, which reports them.
void SceltaDizionario();

// Puts the dictionary's choice and its closing into the hand-back's hooks (the program
// calls it once at start, the dictionary's opener being in the opener table).
void CollegaDizionario();

}  // namespace stirpo
