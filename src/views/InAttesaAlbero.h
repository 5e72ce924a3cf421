#pragma once
// What the tag-tree window and the main window's toolbar share with the chart set-up.

#include <QtGlobal>

namespace stirpo {

// After a click in a tree or on the toolbar: the chart set-up dialog, when the last chart
// command (60) opened it, comes back to the top, and the command is cleared.
void RialzaImpostaStampa();

}  // namespace stirpo
