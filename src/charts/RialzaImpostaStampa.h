#pragma once
// The chart set-up dialog coming back to the top: what the tag-tree window, the nucleus
// window, the chart previews and the main window's toolbar share with the chart command.

#include <QtGlobal>

namespace stirpo {

// The code of the last chart command: 60 while the chart set-up dialog waits to be
// brought back to the top after a click in a list, a tree or a preview.
inline qint16 ComandoInAttesa = 0;

// After a click in a tree or on the toolbar: the chart set-up dialog, when the last chart
// command (60) opened it, comes back to the top, and the command is cleared.
void RialzaImpostaStampa();

}  // namespace stirpo
