#include "support/ControlloSqlite.h"

#include <QProcess>
#include <QStandardPaths>

namespace stirpo::test {

namespace {

QString percorsoShell() { return QStandardPaths::findExecutable(QStringLiteral("sqlite3")); }

}  // namespace

bool ShellSqliteInstallata() { return !percorsoShell().isEmpty(); }

std::optional<QString> ShellSqlite(const QString& archivio, const QStringList& istruzioni) {
    const QString shell = percorsoShell();
    if (shell.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(shell, QStringList{QStringLiteral("-readonly"), archivio} + istruzioni);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("sqlite3 did not finish");
    }
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

std::optional<QString> IntegritaSqlite(const QString& archivio) {
    return ShellSqlite(archivio, {QStringLiteral("PRAGMA integrity_check")});
}

}  // namespace stirpo::test
