#pragma once
// Fills the window core's opener table with the forms of this library.

namespace stirpo {

// Puts the opener of every kind into Apritori(); part of the one wiring call
// InstallaFinestre.
void RegistraApritori();

}  // namespace stirpo
