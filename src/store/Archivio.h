#pragma once
// Opening, creating and cloning archives.

#include <QString>

namespace stirpo {

// Makes the archive at path ("" = ArchivioCorrente) the open DbArchivio; EsitoAnnullato
// is 1 when it could not be opened.
void ApriData(const QString& percorso = QString());

// The last component of a path: the text after the last backslash, then after the last "/".
QString NomeFileDaPercorso(const QString& percorso);
// The folder of a path with its final separator ("/" or a backslash); "" when there is none.
QString TogliBarraFinale(const QString& percorso);

}  // namespace stirpo
