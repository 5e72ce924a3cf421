#pragma once
// The links that the chooser of previous relations decides: a single parent, a spouse,
// and the crossing of children between two families that may follow. Each returns
// Rifiutato when the chooser was cancelled or a writer refused (after its message).

#include "store/Transazioni.h"
#include "store/Finestre.h"

#include <QString>

namespace stirpo {

// Asks the chooser of previous relations about persona; without a chooser the choice
// counts as cancelled.
RelazioneScelta ScegliRelazione(const QString& persona);

// Offers to move the children of sorgente into destinazione, asking for each; a child
// keeps its link kind and moves whole or not at all. The outcome is the last moved
// child's (Fatto when none moved).
EsitoScrittura IncrociaFamiglie(const QString& destinazione, const QString& sorgente);
// Single-parent link of genitore to figlio; the chooser asks about genitore's families.
EsitoScrittura AggiungiGenitore(const QString& genitore, const QString& figlio, bool& naturale, QString& famiglia);
// Spouse link of primo and secondo; the chooser asks about each one's families.
EsitoScrittura AggiungiFiglio(const QString& primo, const QString& secondo, QString famigliaPrimo, QString& famiglia);

}  // namespace stirpo
