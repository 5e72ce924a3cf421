#pragma once
// What the list windows' rows share: the split of a name into the list's two name
// columns.

#include <QString>
#include <utility>

namespace stirpo {

// A GEDCOM name split at its first "/": the part before it and the rest after it
// ("Anna /Rossi/" gives "Anna " and "Rossi/"); without "/" the whole name and "".
std::pair<QString, QString> DividiNome(const QString& nome);

}  // namespace stirpo
