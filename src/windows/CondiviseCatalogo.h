#pragma once
// The values catalogue's context, which the record editors set as the focus moves among
// their fields: the focused field's tag and its first three characters.

#include <QString>

namespace stirpo {

inline QString TagCatalogo;
inline QString PrefissoCatalogo;

}  // namespace stirpo
