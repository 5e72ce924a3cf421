#pragma once
// The links that the chooser of previous relations decides: a single parent, a spouse,
// and the crossing of children between two families that may follow. The chooser
// answers in the window context (IdCorrente, TipoNucleo); a refusal or a cancel leaves
// EsitoAnnullato 1.

#include <QString>

namespace stirpo {

// Offers to move the children of sorgente into destinazione, asking for each; a child
// keeps its link kind and moves whole or not at all.
void IncrociaFamiglie(const QString& destinazione, const QString& sorgente);
// Single-parent link of genitore to figlio.
void AggiungiGenitore(const QString& genitore, const QString& figlio, bool& naturale, QString& famiglia);
// Spouse link of primo and secondo.
void AggiungiFiglio(const QString& primo, const QString& secondo, QString famigliaPrimo, QString& famiglia);

}  // namespace stirpo
