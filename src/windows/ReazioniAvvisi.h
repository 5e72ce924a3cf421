#pragma once
// How the window core answers the change notices until the view windows answer them
// themselves: the nucleus lists and the individuals list stepping aside while a link is
// made, exactly as the record store once did them. The list windows keep their rows.

#include "store/Avvisi.h"

namespace stirpo {

// The window core's observer, registered with the store at start-up to hear first
// (RegistraReazioniFinestre, programma/PianiSuperiori.h).
OsservatoreAvvisi& ReazioniFinestre();

}  // namespace stirpo
