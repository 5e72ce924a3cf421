#pragma once
// Opening, creating and cloning archives.

#include <QString>

namespace stirpo {

// Makes the archive at path ("" = ArchivioCorrente) the open DbArchivio; EsitoAnnullato
// is 1 when it could not be opened.
void ApriData(const QString& percorso = QString());

}  // namespace stirpo
