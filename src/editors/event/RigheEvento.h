#pragma once
// The rows the event editor reads: a whole record, or the sub-tree of an event row; and
// the tag a type names.

#include "editors/records/RigheRecord.h"

#include <QString>
#include <optional>
#include <vector>

namespace stirpo {

// The rows of a record's event sub-tree in key order: every row whose key has as many
// digits as chiave and begins with its top index (the digits left of the last seven),
// or with the whole key when it has seven digits or fewer. One range of keys, read on
// the record's (ID, key) index.
std::vector<RigaRecord> LeggiSottoalbero(const QString& idRecord, qint64 chiave);

// The name in the interface language of the tag a type box holds; nothing when the
// dictionary has no such tag or no name for it.
std::optional<QString> NomeTagDelTipo(const QString& tipo);

}  // namespace stirpo
