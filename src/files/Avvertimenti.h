#pragma once
// The warnings of an archive check: records nothing points to, object files that are
// missing or lie outside the archive's object folder and their total size, files
// referenced more than once, files that share a name, and files of the object folder no
// record references. Reads the archive and the disk; changes nothing.

#include "platform/jet/Jet.h"

#include <QString>

namespace stirpo {

// The archive's object folder, with its final "/": the data folder's "Oggetti" without a
// shared object folder, else <shared folder>/Radicario/<archive name>/Oggetti.
QString CartellaOggettiArchivio(const QString& archivio);

// The warnings text of db (lines ending CR LF); "" when there is nothing to report.
// With monitor the progress window's first line reads "Avvertimenti" meanwhile.
QString Avvertimenti(jet::Database& db, bool monitor = false);

// A byte total as the check shows it: mebibytes with three decimals in the user's
// number format, then " Mibyte".
QString TestoMibyte(qint64 byte);

}  // namespace stirpo
