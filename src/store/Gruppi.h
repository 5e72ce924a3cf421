#pragma once
// Group membership: a group record holds one _GPART row per member, at a top-level key,
// whose value is the member's ID.

#include "store/Transazioni.h"

#include <QString>

namespace stirpo {

// Writes a membership row of membro into gruppo at the group's first free top-level key
// (the first gap counted from 10000000) and gives back that key (0 when none was
// written). A group whose 213 top-level positions are taken is refused with message 77.
// avvisa confirms the addition with message 742. Errors are reported
// ("InserisciInGruppo", 0) and give no key, but Fatto.
EsitoScrittura InserisciInGruppo(const QString& gruppo, const QString& membro, bool avvisa);

}  // namespace stirpo
