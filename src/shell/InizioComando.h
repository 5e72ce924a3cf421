#pragma once
// Where a command of the user's starts and what is none. The procedures a command runs
// report a refusal in the program's refusal flag (EsitoAnnullato), which each command
// starts clear; what a command or window did goes back to whoever started it as a value
// (EsitoMenu, EsitoFinestra), never through the flag.

#include <functional>

namespace stirpo {

// A command starts (a menu, a toolbar button, a click that starts one): the refusal flag
// its steps report in starts clear.
void IniziaComando();

// Runs a step that is no command of the user's (a window renewing what it shows): the
// refusal flag is the same after it, whatever the step's own opening of the archive or
// its stop left.
void FuoriDalComando(const std::function<void()>& passo);

}  // namespace stirpo
