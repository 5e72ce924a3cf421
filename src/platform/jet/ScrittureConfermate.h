#pragma once
// How many transactions committed changed rows of an open database: a window notes the
// count when it opens and can tell later whether the archive was written meanwhile.

#include "platform/jet/Jet.h"

namespace stirpo::jet {

// Commits (of a transaction or of a single statement) that changed at least one row since
// the database was opened; work rolled back does not count. 0 for a closed database.
quint64 ScrittureConfermate(const Database& db);

}  // namespace stirpo::jet
