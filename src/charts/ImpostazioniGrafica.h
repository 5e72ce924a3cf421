#pragma once
// Writing the chart settings back: the 46 keys of section "Grafica", in their fixed
// order, as the chart set-up dialog saves them.

#include <QStringList>

namespace stirpo {

// The keys of section "Grafica" in the order they are written.
const QStringList& ChiaviGrafica();

// Writes the 46 chart settings from their variables, each through SalvaImpostazione.
void SalvaImpostazioniGrafica();

}  // namespace stirpo
