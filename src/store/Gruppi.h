#pragma once
// Group membership: a group record holds one _GPART row per member, at a top-level key,
// whose value is the member's ID.

#include <QString>

namespace stirpo {

// Writes a membership row of membro into gruppo at the group's first free top-level key
// (the first gap counted from 10000000) and returns that key. A group whose 213
// top-level positions are taken is refused with message 77 (EsitoAnnullato 1). avvisa
// confirms the addition with message 742. Errors are reported ("InserisciInGruppo", 0);
// the result is 0 whenever no row was written.
qint32 InserisciInGruppo(const QString& gruppo, const QString& membro, bool avvisa);

}  // namespace stirpo
