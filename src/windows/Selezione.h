#pragma once
// The one current selection: reading it from the active window, telling a link from a
// field worked on in context, checking that it still exists, and the record a new editor
// is to show.

#include "platform/vb/Variante.h"

#include <QString>

namespace stirpo {

// Null and Empty give "", any other value its text.
QString StringaDaNull(const Variante& v);

// Reads the selection of the active window into the selection variables. A tree key
// whose part after "!!" is not a number is reported ("LeggiSelezione", 0) and the
// selection stays as it was.
void LeggiSelezione();

// The record an editor being opened is to show, by StatoAttivazione; also left in
// ChiaveLavoro. Never reports: a value that cannot be read leaves ChiaveLavoro as it was.
QString IdSelezionato();

}  // namespace stirpo
