#pragma once
// The name of the application's active window, as the window core's FinestraAttiva hook
// reads it: the active top-level window ("mdiDomo" for the main window, whatever view is
// active inside it), or the modal window on top when no window holds the activation (a
// message box has just closed).

#include <QString>

namespace stirpo {

// The object name of the active window as above; empty when there is none.
QString NomeFinestraApplicazione();

// Makes NomeFinestraAttiva read NomeFinestraApplicazione; the program does it at start.
void CollegaFinestraAttiva();

}  // namespace stirpo
