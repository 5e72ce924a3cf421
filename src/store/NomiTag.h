#pragma once
// Display names of GEDCOM tags from the tag dictionary (table Tags) of an archive or of
// the module file: one reading for every caller, the working archive's (shell/NomeTag.h)
// and the GEDCOM check's over the dictionary it opened.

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

}  // namespace stirpo
