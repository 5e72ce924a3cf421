#pragma once
// SQLite's own command-line shell run on an archive: the archive as a user's tools see it,
// without any of the program's functions.

#include <QString>
#include <QStringList>
#include <optional>

namespace stirpo::test {

// Whether the stock sqlite3 shell is installed.
bool ShellSqliteInstallata();
// The output of the stock sqlite3 shell run read-only on a closed archive with the given
// statements, trimmed, error messages after the output; nullopt when the shell is not
// installed.
std::optional<QString> ShellSqlite(const QString& archivio, const QStringList& istruzioni);
// Its "PRAGMA integrity_check": "ok" for a sound archive.
std::optional<QString> IntegritaSqlite(const QString& archivio);
// What a test says when it is skipped for want of the shell.
inline const char* const kSenzaSqlite = "the sqlite3 shell is not installed (make deps installs it)";

}  // namespace stirpo::test
