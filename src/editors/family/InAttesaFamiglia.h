#pragma once
// What the family editor needs of windows that other work builds now.

#include "editors/person/Condivise.h"

#include <QtGlobal>

namespace stirpo {

// The previous-relations chooser's answer, SceltaRelPrec, comes with the chooser.

}  // namespace stirpo
