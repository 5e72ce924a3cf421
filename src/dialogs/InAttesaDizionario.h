#pragma once
// What the tag dictionary's choice hands to dialogs not built yet.

#include <QString>

namespace stirpo {

// The caption a caller hands to the values catalogue (fmTesto): it takes it after its
// load and clears it; the choice of a tag sets it before opening the catalogue.
inline QString DidascaliaCatalogo;

}  // namespace stirpo
