#pragma once
// A statement's current row read into the fields of a record, column by column.

#include "platform/jet/Jet.h"

namespace stirpo::jet {

inline void LeggiColonna(const Statement& st, int c, QString& v) { v = st.text(c); }
inline void LeggiColonna(const Statement& st, int c, qint64& v) { v = st.integer(c); }
inline void LeggiColonna(const Statement& st, int c, QVariant& v) { v = st.value(c); }

// Reads columns 0, 1, 2 ... into campi in their order, each by its type: a text (empty
// for Null), a whole number, or the value as the engine holds it.
template <typename... Campi>
void LeggiColonne(const Statement& st, Campi&... campi) {
    int c = 0;
    (LeggiColonna(st, c++, campi), ...);
}

}  // namespace stirpo::jet
