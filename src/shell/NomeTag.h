#pragma once
// Display names of GEDCOM tags from the tag dictionary of the open archive.

#include <QString>

namespace stirpo {

// The name of the tag in the interface language (table Tags of DbArchivio); text 512, a
// blank and the tag when the dictionary lacks it; "" for a name left empty.
QString NomeTag(const QString& tag);
// The Tags column of the names in the interface language ("TagNome1", "TagNome2" ...),
// for queries that join the dictionary; needs the open archive.
QString ColonnaNomeTag();

}  // namespace stirpo
