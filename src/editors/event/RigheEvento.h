#pragma once
// The rows the event editor reads: a whole record, or the sub-tree of an event row.

#include "editors/records/RigheRecord.h"

#include <vector>

namespace stirpo {

// The rows of a record's event sub-tree in key order: every row whose key has as many
// digits as chiave and begins with its top index (the digits left of the last seven),
// or with the whole key when it has seven digits or fewer. One range of keys, read on
// the record's (ID, key) index.
std::vector<RigaRecord> LeggiSottoalbero(const QString& idRecord, qint64 chiave);

}  // namespace stirpo
