#pragma once
// Program-wide variables of the object editor.

#include <QString>

namespace stirpo {

// The folder of the last object file picked in this run, ending with "/"; every object
// editor's picker starts there. Never saved.
inline QString CartellaOggettiSessione;

inline void AzzeraCondiviseOggetti() { CartellaOggettiSessione.clear(); }

}  // namespace stirpo
