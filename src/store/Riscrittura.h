#pragma once
// Rewriting an archive whole (compaction, repair) so that a kill, a crash or a power cut
// at any moment leaves either the archive as it was or the new one, each whole: the new
// archive is written beside the old one under a fixed temporary name, finished, synced
// to disk and then renamed over the old one in one step. The temporary file is the mark
// of a rewrite that did not finish: the next opening finds it, removes it and tells.
// A rewrite that keeps a copy of the archive as it was (compaction, recovery) writes a
// note beside the archive that names the copy before its first byte is written, and
// marks the note just before the swap: an opening after a stop then knows whether the
// archive was replaced, removes what is incomplete and says where the copy is.

#include "platform/jet/Jet.h"

#include <QString>
#include <functional>

namespace stirpo {

// The temporary file of an archive's rewrite: beside it, in the same folder.
QString PercorsoRiscrittura(const QString& archivio);
// A scratch database a rewrite may use beside the archive; removed with the rewrite.
QString PercorsoAppoggioRiscrittura(const QString& archivio);
// The note that names the old copy while a rewrite that keeps one runs.
QString PercorsoNotaRiscrittura(const QString& archivio);

struct RiscritturaArchivio {
    QString archivio;       // closed everywhere before the call
    QString password;
    // Work on the new copy before it takes the archive's place (the repair); it runs on a
    // database of its own, which is closed afterwards.
    std::function<void(jet::Database&)> lavoro;
    // When set: a copy of the archive as it was, synced to disk before the swap (the old
    // copy of a compaction). It must not exist yet.
    QString copiaVecchio;
    // The copy is made first, before the new archive is written (the writing reads it).
    bool copiaPrima = false;
    // When set, writes the new archive at the path given in place of the compacted copy
    // (a recovery); false when it has nothing to put in the archive's place.
    std::function<bool(const QString&)> scrivi;
    // The note stays after the swap until the caller removes it (TogliNotaRiscrittura),
    // once it has told the user where the copy is.
    bool tieniNota = false;
};

// Writes a compacted copy of the archive beside it (or what scrivi writes), runs the work
// on it, syncs it, keeps the old copy when asked, and renames the copy over the archive.
// Raises the error of the step that failed; the archive is then as it was, and the
// temporary file and the copy this rewrite made are gone. False, with the same outcome,
// when scrivi had nothing to write.
bool RiscriviArchivio(const RiscritturaArchivio& r);

// Removes the note of a rewrite kept by tieniNota.
void TogliNotaRiscrittura(const QString& archivio);

// What an opening found of a rewrite that did not finish.
struct RestiRiscrittura {
    bool trovata = false;      // something was left beside the archive (now removed)
    QString copiaVecchio;      // the archive had been replaced: where its copy from before is kept
};

// At the opening of an archive: removes what a rewrite that did not finish left beside it
// and in the Old folder. Unless copiaVecchio is set, the archive is the one from before.
RestiRiscrittura PulisciRiscritturaInterrotta(const QString& archivio);

// Copies a file and syncs the copy to disk (and its folder), so that it survives a power
// cut once this returns. Raises PathFileAccess on failure, leaving no partial copy.
void CopiaSincronizzata(const QString& da, const QString& a);

// For tests: called at each step of a rewrite with its number (1 to 9; 7 lands in the old
// copy, right after 1 when the copy is made first; the compaction adds 10 once the new
// archive is open, the recovery 10 before its report), so that a test can stop the
// process there. Empty in the program.
inline std::function<void(int)> PuntoRiscrittura;

}  // namespace stirpo
