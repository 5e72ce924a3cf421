#pragma once
// What the family editor needs of windows that other work builds now.

#include <QtGlobal>

namespace stirpo {

// The previous-relations chooser's answer in children mode: 0 the member leaves the
// family as a spouse, 1 the child chosen (in IdCorrente) leaves it.
// pending: Previous-relations chooser (fmRelPrec) builds it; until then it stays 0.
inline quint8 SceltaRelPrec = 0;

}  // namespace stirpo
