#pragma once
// The names of GEDCOM tags in the interface language, for the main window and the
// windows above it: the lookup is the record store's (store/NomiTag.h).

#include "store/NomiTag.h"
