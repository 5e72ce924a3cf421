#pragma once
// State that the individual editor, the name dialog and the chooser of previous relations
// share with their callers.

#include <QtGlobal>

namespace stirpo {

// The family editor's current member box, 0 to 13, or 14 for its children list.
inline quint8 RiquadroFamiglia = 0;
// The family editor shows its own popup (the main window's record menu leaves it be).
inline bool MenuFamigliaAperto = false;

inline void AzzeraCondivisePersona() {
    RiquadroFamiglia = 0;
    MenuFamigliaAperto = false;
}

}  // namespace stirpo
