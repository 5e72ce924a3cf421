#pragma once
// The archive check: a report of one archive (record counts, tag usage, the longest
// texts and names, the consistency findings and the warnings) in a report window, and
// the check-and-repair command around it; deleting an archive to the trash; compacting
// and repairing an archive.

#include "platform/jet/Jet.h"

#include <QString>

namespace stirpo {

// The number of distinct record IDs of db's tag rows beginning with the letter.
qint32 ContaRecordLettera(jet::Database& db, const QString& Lettera);

// Writes the check report of an archive into a new report window (kind 9). Dato: the
// archive is Percorso, else the user picks it (a cancelled or missing choice ends
// silently). The archive becomes the current one. SenzaMonitor: no progress window.
// Trovato becomes true when the consistency checks found anything (never false). The
// report stops after a section when the user interrupts it; what was written stays.
void RdbControlla(bool Dato, QString& Percorso, bool SenzaMonitor, bool& Trovato);

// Asks, checks the archive, offers the repair when something was found, and offers a
// second check. True when a check ran.
bool Verifiche(const QString& Percorso);

// Asks (message 52), closes the archive wherever it is open and moves it to the data
// folder's trash, forgetting its visit history. An empty Percorso is the current archive
// and is set to it. True when it was moved; false when the user says no or the move fails.
bool EliminaArchivio(QString& Percorso);

// Compacts and repairs the archive: the new archive is written beside it and takes its
// place in one step only when finished and synced, so that a stop at any moment leaves
// the old archive or the new one, whole; a copy of the old one is kept in the data
// folder's "Old" and named (message 25), or the failure is (26), the archive as it was.
// The current archive stays the open one. True when the compacted archive took the
// place of the old one; false when it was refused, left as it was or the work failed.
bool CompattaArchivio(QString& Percorso, bool Silenzioso);
// Repairs an archive the same way: the repaired copy replaces the archive in one step.
// The current archive is opened again afterwards. Errors rise; the archive is then as
// it was. Returns the report lines of what the repair did.
QString RiparaArchivioSicuro(const QString& Percorso);

}  // namespace stirpo
