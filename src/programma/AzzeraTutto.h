#pragma once
// The whole program's shared state at once. Every group of program-wide variables and
// hooks has one reset in the header of the subsystem that owns it; AzzeraTutto runs them
// all, so that a test starts (and leaves) the program as it is before anything ran.
// It lives above every core folder because it names a group of each. A new group adds
// its reset here; the test one_reset_runs_every_group (cmake/CheckAzzeraTutto.cmake)
// fails on a reset of the core that AzzeraTutto does not reach.

namespace stirpo {

// Puts every group of shared variables and every hook of the core back to its start
// values: archives closed, windows unregistered, openers emptied, hooks back to their
// stand-ins (tests; the forms library's own groups are reset by the form tests' set-up).
void AzzeraTutto();

}  // namespace stirpo
