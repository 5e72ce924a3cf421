#pragma once
// Fills the window core's opener table with the forms of this library.

namespace stirpo {

// Puts the opener of every kind whose window exists into Apritori(); called once at
// start-up (by main and by the form tests' main).
void RegistraApritori();

}  // namespace stirpo
