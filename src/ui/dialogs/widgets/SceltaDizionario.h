#pragma once
// The tag chosen in the tag dictionary: handed to the editor that waits for it, put into
// the search panel's tag box, or added under the selected row of the active tag tree
// through the dialog that edits a tag of its kind (or written at once).

#include "store/Apertura.h"   // ModoFinestra

#include <QString>
#include <QtGlobal>
#include <optional>

namespace stirpo {

// The branch of mnuSelezionaFn's item 1 while TipoSelettore is 11; the tag is TagScelto.
// Returns the choice's outcome: 1 when it ends here, cancelled for its caller (refused,
// the window it opened left without saving, or nothing follows it); none when the choice
// decided none (the tag went to the editor waiting for it, the search panel took it, a
// window it opened was saved, or the event editor is still to take it). Database errors
// rise to mnuSelezionaFn, which reports them.
std::optional<quint8> SceltaDizionario();

// The mode in which the window a tag chosen in the dictionary opened in dizionario shows
// its record: a note, text, source or object is a new row; any other tag goes on in the
// dictionary's own mode.
ModoFinestra ModoScelta(const QString& tag, ModoFinestra dizionario);

// Puts the dictionary's choice and its closing into the hand-back's hooks (the program
// calls it once at start, the dictionary's opener being in the opener table).
void CollegaDizionario();

}  // namespace stirpo
