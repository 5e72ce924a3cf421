#pragma once
// The search kinds that compare dated events (7 to 14: ages, intervals, parents' ages,
// months from a marriage to the first child) and those that count links (15 to 19: a
// family's spouses and CHIL rows, a person's parents and families of origin, a spouse's
// children; 4: the persons of no link; 21: spouses of the other sex), computed from
// plain readings of the rows they
// need: the events of the kinds' tags, the DATE rows below them, the persons, the spouse
// and child links, each read by one statement. Kind 4 narrowing earlier hits runs its
// statement. The hits
// are those of the kind's statement (IstruzioneDi), in the same order: ascending value,
// and among equal values the order in which the statement's join meets its rows.

#include "lists/Ricerca.h"

#include <vector>

namespace stirpo {

namespace jet {
class Database;
}

// True for the kinds computed here.
bool TipoCalcolato(int tipo);

// The hits of such a kind on the archive, in their order; empty for any other kind.
std::vector<Colpo> ColpiCalcolati(jet::Database& db, int tipo);

}  // namespace stirpo
