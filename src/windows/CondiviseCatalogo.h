#pragma once
// The values catalogue's context, which the record editors set as the focus moves among
// their fields: the focused field's tag and its first three characters; and the caption
// a caller hands to the catalogue (fmTesto): the catalogue takes it after its load and
// clears it, the tag dictionary's choice sets it before opening the catalogue.

#include <QString>

namespace stirpo {

inline QString TagCatalogo;
inline QString PrefissoCatalogo;
inline QString DidascaliaCatalogo;

// Puts the three back to their start values (tests).
inline void AzzeraCondiviseCatalogo() {
    TagCatalogo.clear();
    PrefissoCatalogo.clear();
    DidascaliaCatalogo.clear();
}

}  // namespace stirpo
