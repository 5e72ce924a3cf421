#pragma once
// Opening the editor or dialog of a record kind. Core never includes a form: the forms
// library puts one opener per kind into the table at start-up (RegistraApritori), and
// ApriFinestraRecord runs the steps around it.

#include <array>
#include <functional>

namespace stirpo {

// An opener creates its kind's window, shows it modally and returns when it closed.
using Apritore = std::function<void()>;

// The openers of kinds 0 to 15; an empty one means the window is not built yet.
std::array<Apritore, 16>& Apritori();

// Opens the window of a kind 0 to 15 modally and returns when it has closed. Callers set
// the selection context first and test EsitoAnnullato afterwards. The current archive is
// opened first (nothing more when that fails); then TipoSelettore is the kind. A kind
// without an opener shows text 9601 and ends with EsitoAnnullato 1; an opener that
// throws is reported ("ApriFinestraRecord", 0). Any other value opens nothing.
void ApriFinestraRecord(int tipo);

// Empties the opener table (tests).
void AzzeraApritori();

}  // namespace stirpo
