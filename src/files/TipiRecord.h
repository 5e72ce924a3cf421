#pragma once
// Record kinds by their tag.

#include <QString>

namespace stirpo {

// The record kind number of a record tag, compared without regard to case: REPO 0,
// SOUR 1, NOTE 2, OBJE 3, _HIST 4, HEAD 5, SUBM 6, SUBN 7, _GROUP 8, INDI 9, FAM 10,
// TAG 11 (the tag dictionary); any other tag, the empty one too, gives 0.
quint8 TipoDaTag(const QString& Tag);
// The record tag of a kind 0 to 10 (REPO .. FAM); "" for any other value.
QString TagDaTipoRecord(int tipo);

}  // namespace stirpo
