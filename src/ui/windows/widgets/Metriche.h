#pragma once
// Measures of the window system that the window layouts need.

namespace stirpo {

// A caption height in twips: 2 a window's caption, 4 a small (tool window) caption;
// 0 for any other value.
long MetricaSistema(int tipo);

}  // namespace stirpo
