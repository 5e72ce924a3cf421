#pragma once
// Bookmarks: F6 in a list window and the Albero menu's "Segnalibro" mark a record in its
// list window (the row's state column only, nothing reaches the archive) or, on a tag
// of a tag tree, add a _MARK row under that tag.

#include <QtGlobal>
#include <optional>

namespace stirpo {

// Marks or unmarks the record of the current selection in its list window, or marks
// the selected tag of a tag tree. Returns the cancelled flag the command ends with: 1
// once a row was reached (a list not loaded: message 21; one of another archive: message
// 22; a record the list does not hold: nothing changes), 0 when the archive refused a
// mark row, none when it ended before reaching a row (no tag tree, or a tag marked).
std::optional<quint8> CambiaMarcatura();

}  // namespace stirpo
