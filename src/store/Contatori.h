#pragma once
// The record counters of an archive's Principale row (NumIndividui, NumSorgenti ...):
// each holds the number the next record of its kind gets.

#include "platform/jet/Jet.h"

namespace stirpo {

// Moves every counter of db past the highest number of its kind that db already holds
// (in tag rows, Individuo and the relation tables); a counter already past it stays.
// A counter left behind (by an older program, a hand edit, a repair) would give a new
// record the ID of one already there. Returns how many counters moved.
int AllineaContatori(jet::Database& db);

}  // namespace stirpo
