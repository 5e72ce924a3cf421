#pragma once
// A step that is no command of the user's. What a command or window did goes back to
// whoever started it as a value (EsitoMenu, EsitoFinestra), never through the program's
// refusal flag (EsitoAnnullato), which the procedures the system names still write at
// their edge.

#include <functional>

namespace stirpo {

// Runs a step that is no command of the user's (a window renewing what it shows): the
// refusal flag is the same after it, whatever the step's own opening of the archive or
// its stop left.
void FuoriDalComando(const std::function<void()>& passo);

}  // namespace stirpo
