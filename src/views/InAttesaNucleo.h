#pragma once
// What the nucleus window uses of subsystems that are being built now.

#include <QtGlobal>

namespace stirpo {

// pending: the chart print set-up window fmSetPrint (charts and printing) owns it: 60
// while that window waits to be brought back to the top after a click in a list.
inline qint16 ComandoInAttesa = 0;

}  // namespace stirpo
