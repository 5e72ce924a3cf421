#pragma once
// What the tag-tree window needs of subsystems that are being built at the same time:
// the least it needs, until they put their own in place.

#include <QtGlobal>

namespace stirpo {

// Fills the chart tree of the window in row IndiceLavoro with the ancestors (or the
// descendants) of IdCorrente.
void AlberoLavoroInAttesa(quint8 modo, bool discendenti);
// After a click in a tree: the chart print set-up window, when a chart command waits for
// it, comes back to the top.
void RialzaImpostaStampa();

}  // namespace stirpo
