#pragma once
// Puts the openers of the record editors built on the editor frame into the window
// core's opener table.

namespace stirpo {

// Called once at start-up after RegistraApritori (by main and by the form tests' main).
void RegistraApritoriRecord();

}  // namespace stirpo
