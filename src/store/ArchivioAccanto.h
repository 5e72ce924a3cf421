#pragma once
// Another archive opened beside the working one, without making it current: the
// working archive stays open as DbArchivio and ArchivioCorrente does not change.

#include "platform/jet/Jet.h"

#include <QString>

namespace stirpo {

// Opens the archive at percorso through the workspace with the archive password, read-only
// and shared, to be read only: nothing here writes into an archive that is not the open
// one. A writer into another archive (the transfer into its target) opens it through
// ApriData, which runs the upgrade check and brings an older password up to date first.
// The caller closes it after use. Raises the engine's error when the file cannot be
// opened or read as an archive (wrong password, not an archive, locked by another program).
jet::DatabasePtr ApriArchivioAccanto(const QString& percorso);

}  // namespace stirpo
