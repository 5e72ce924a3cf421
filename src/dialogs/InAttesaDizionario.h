#pragma once
// What the tag dictionary's choice hands to dialogs not built yet.

#include <QString>

namespace stirpo {

// pending: the values catalogue fmTesto (field and tag dialogs) takes this caption when
// it loads, and clears it; the choice of a tag sets it before opening the catalogue.
inline QString DidascaliaCatalogo;

}  // namespace stirpo
