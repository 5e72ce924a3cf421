#pragma once
// What the nucleus window uses of subsystems that are being built now.

#include <QtGlobal>

namespace stirpo {

// The code of the last chart command: 60 while the chart set-up dialog waits to be
// brought back to the top after a click in a list, a tree or a preview.
inline qint16 ComandoInAttesa = 0;

}  // namespace stirpo
