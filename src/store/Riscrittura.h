#pragma once
// Rewriting an archive whole (compaction, repair) so that a kill, a crash or a power cut
// at any moment leaves either the archive as it was or the new one, each whole: the new
// archive is written beside the old one under a fixed temporary name, finished, synced
// to disk and then renamed over the old one in one step. The temporary file is the mark
// of a rewrite that did not finish: the next opening finds it, removes it and tells.

#include "platform/jet/Jet.h"

#include <QString>
#include <functional>

namespace stirpo {

// The temporary file of an archive's rewrite: beside it, in the same folder.
QString PercorsoRiscrittura(const QString& archivio);

struct RiscritturaArchivio {
    QString archivio;       // closed everywhere before the call
    QString password;
    // Work on the new copy before it takes the archive's place (the repair); it runs on a
    // database of its own, which is closed afterwards.
    std::function<void(jet::Database&)> lavoro;
    // When set: a copy of the archive as it was, synced to disk before the swap (the old
    // copy of a compaction). It must not exist yet.
    QString copiaVecchio;
};

// Writes a compacted copy of the archive beside it, runs the work on it, syncs it, keeps
// the old copy when asked, and renames the copy over the archive. Raises the error of the
// step that failed; the archive is then as it was and the temporary file is gone.
void RiscriviArchivio(const RiscritturaArchivio& r);

// At the opening of an archive: removes what a rewrite that did not finish left beside
// it. True when something was found (the archive itself is the one from before).
bool PulisciRiscritturaInterrotta(const QString& archivio);

// Copies a file and syncs the copy to disk (and its folder), so that it survives a power
// cut once this returns. Raises PathFileAccess on failure, leaving no partial copy.
void CopiaSincronizzata(const QString& da, const QString& a);

// For tests: called at each step of a rewrite with its number (1 to 9; the compaction
// adds 10 once the new archive is open), so that a test can stop the process there.
// Empty in the program.
inline std::function<void(int)> PuntoRiscrittura;

}  // namespace stirpo
