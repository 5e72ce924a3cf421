#pragma once
// How the window core answers the change notices until the list and view windows answer
// them themselves: the rows of the loaded lists (the individual list keeps its own), the nucleus lists and the individuals
// list stepping aside while a link is made, exactly as the record store once did them.

#include "windows/Avvisi.h"

namespace stirpo {

// The window core's observer, subscribed before any other.
OsservatoreAvvisi& ReazioniFinestre();

}  // namespace stirpo
