#pragma once
// How the individual list keeps its rows in step with the persons of its archive: a new
// person's row, a changed name or sex, a deleted person's row. The list subscribes it
// for its lifetime.

#include "store/Avvisi.h"

namespace stirpo {

OsservatoreAvvisi& ReazioniElencoIndividui();

}  // namespace stirpo
