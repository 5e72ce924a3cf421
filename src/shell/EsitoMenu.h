#pragma once
// What the main window's commands leave for the menus' steps that follow them. The Albero
// items, the follow-up of the popups (MostraMenuContesto) and a list window waiting for the
// pick that "Definisci" asked for go by the program's outcome flag (EsitoAnnullato). The
// main window knows each outcome as a value - the command's return, the window's
// EsitoFinestra - and hands it to those steps only through this.

#include <functional>

namespace stirpo {

// The outcome of the command the menus follow up. annullato true: it was cancelled, it
// failed or it did all its work itself, so nothing follows it; false: a menu opens, a
// click starts a command, or a command starts, and what its item prepares may follow.
void ImpostaEsitoMenu(bool annullato);

// Runs a step that is no command of the user's (a window renewing what it shows): the
// outcome the menus hold for the user's command is the same after it, whatever the step's
// own opening of the archive or its stop left.
void FuoriDalComando(const std::function<void()>& passo);

}  // namespace stirpo
