#pragma once
// What the record store asks of the list windows' rows: the split of a name into the
// list's two name columns, and the refresh of a family's row in the families list.

#include <QString>
#include <utility>

namespace stirpo {

// A GEDCOM name split at its first "/": the part before it and the rest after it
// ("Anna /Rossi/" gives "Anna " and "Rossi/"); without "/" the whole name and "".
std::pair<QString, QString> DividiNome(const QString& nome);

// Refreshes the families list's row of a family, only while EsitoAnnullato is 0 and the
// list shows the current archive. Modes: 1 and 7 add the row; 3 removes it; every mode
// but 3 and 6 rewrites the husband's and wife's columns (4 empties them first); 2, 4, 5
// and 6 mark the row as changed (text 692). The list's toolbar follows.
void AggiornafmSelFam(int modo, const QString& famiglia);

}  // namespace stirpo
