#pragma once
// Bringing an archive written by an older revision of the program up to date.

#include <QString>

namespace stirpo {

// Checks the archive open in DbArchivio (at percorso) against the module file and the
// program. An older archive is upgraded after the user agrees: a backup is made first,
// restored when a step fails, and filed under CartellaDati/Old at the end. Tags and
// Lingue come from the module file; archives older than revision 723 are rebuilt into
// a fresh file that replaces the archive only once it is complete. False when the archive
// is not usable (module missing or of another version, upgrade refused or failed, archive
// written by a newer program), after the user was told.
bool AggiornaArchivio(const QString& percorso);

// The revision of a version text: the number after its second point (0 when none).
int RevisioneDaVersione(const QString& versione);

}  // namespace stirpo
