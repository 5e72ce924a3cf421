#pragma once
// The GEDCOM check: a GEDCOM file read from beginning to end without importing
// anything, and a report of what was found: the header data (encoding, its version,
// language), malformed and jumping levels, DATE values that do not read as dates,
// values with control characters or characters beyond ASCII, tags the tag dictionary
// does not know, the table of all tags with their longest value and number of lines,
// the longest values, and what the import would not take as it stands (lines the key
// scheme cannot hold, records of kinds the archive lacks, duplicate xrefs, pointers to
// records that are not in the file, a file that does not begin with HEAD or ends
// without TRLR).

#include <QString>

#include <optional>

namespace stirpo {

// Checks a GEDCOM file. ConFile: Percorso is the file; otherwise it is asked for in a
// file dialog. Percorso receives the file's path (FileGedcom) once it exists.
// Silenzioso: no progress window; the report is written all the same. The tag lookup
// reads the dictionary of the current archive, or without one the module file's, and
// never opens an archive that is already open. Returns the report's text, or nothing
// when the file is missing, its encoding is refused or an error stops the check.
std::optional<QString> GedControlla(bool ConFile, QString& Percorso, bool Silenzioso);

}  // namespace stirpo
