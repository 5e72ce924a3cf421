#pragma once
// Display names of GEDCOM tags from the tag dictionary (table Tags) of an archive or of
// the module file: one reading for every caller, the open archive's (NomeTag) and the
// GEDCOM check's over the dictionary it opened.

#include "platform/jet/Jet.h"

#include <QString>

namespace stirpo {

// The Tags column of the names in the interface language ("TagNome1", "TagNome2" ...):
// only a language code the language table has and whose column the table holds; any
// other code reads the Italian names.
QString ColonnaNomeTagDi(jet::Database& db);
// The name of the tag in the interface language; text 512, a blank and the tag when the
// dictionary lacks it; "" for a name left empty.
QString NomeTagDi(jet::Database& db, const QString& tag, const QString& colonna);

// The name of the tag in the interface language from the dictionary of the open archive
// (DbArchivio), as NomeTagDi reads it; throws when no archive is open.
QString NomeTag(const QString& tag);
// The column of the names in the interface language of the open archive, for queries
// that join the dictionary.
QString ColonnaNomeTag();

}  // namespace stirpo
