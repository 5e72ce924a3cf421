#pragma once
// The links that the chooser of previous relations decides: a single parent, a spouse,
// and the crossing of children between two families that may follow. Each returns
// Rifiutato when the chooser was cancelled or a writer refused (after its message).

#include "store/Famiglie.h"
#include "store/Finestre.h"
#include "store/Transazioni.h"

#include <QString>

namespace stirpo {

// Asks the chooser of previous relations about persona, as opzioni says; without a chooser
// the choice counts as cancelled.
RelazioneScelta ScegliRelazione(const QString& persona, OpzioniRelazioni opzioni);

// Offers to move the children of sorgente into destinazione, asking for each; a child
// keeps its link kind and moves whole or not at all. The outcome is the last moved
// child's (Fatto when none moved).
EsitoScrittura IncrociaFamiglie(const QString& destinazione, const QString& sorgente);
// Single-parent link of genitore to figlio with the relation code codice (30 a parent, 34
// a child: which of the two families the crossing keeps, and the chooser's heading);
// naturale: a natural link, which asks the chooser about genitore's families. Gives the
// family chosen for it, "" for a family the store picks or makes.
FamigliaScritta AggiungiGenitore(const QString& genitore, const QString& figlio, bool naturale, quint8 codice);
// Spouse link of primo and secondo; the chooser asks about each one's families (about
// primo's only without famigliaPrimo), told the pending link's relation code codice and
// the window it serves. Gives the stored family the couple joined, "" for a new one.
FamigliaScritta AggiungiFiglio(const QString& primo, const QString& secondo, QString famigliaPrimo, quint8 codice,
                               ChiamanteRelazioni chiamante);

}  // namespace stirpo
