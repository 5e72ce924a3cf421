#pragma once
// What the tag-tree window needs of subsystems that are being built at the same time:
// the least it needs, until they put their own in place.

#include <QtGlobal>

namespace stirpo {

// After a click in a tree: the chart print set-up window, when a chart command waits for
// it, comes back to the top.
void RialzaImpostaStampa();

}  // namespace stirpo
