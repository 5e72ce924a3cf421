#pragma once
// The application's active window, as the window core's FinestraAttiva hook reads it:
// the active top-level window (Vista::Domo for the main window, whatever view is
// active inside it), or the modal window on top when no window holds the activation (a
// message box has just closed).

#include "store/TipiFinestre.h"

namespace stirpo {

// The active window as above, known by its object name; none when there is none.
GenereFinestra GenereFinestraApplicazione();

// Makes GenereFinestraAttiva read GenereFinestraApplicazione; the program does it at start.
void CollegaFinestraAttiva();

}  // namespace stirpo
