#include "platform/shell/OperazioniShell.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace stirpo::shell {

namespace {

namespace fs = std::filesystem;

fs::path toFs(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString nameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString join(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

bool sameFile(const QString& a, const QString& b) {
    std::error_code ec;
    return fs::equivalent(toFs(a), toFs(b), ec) && !ec;
}

// Where one source file goes.
QString targetFor(Operation op, const QString& source, const QString& to, bool many) {
    if (op == Operation::Rename) return to.contains(QLatin1Char('/')) ? to : join(folderOf(source), to);
    if (many || to.endsWith(QLatin1Char('/')) || QFileInfo(to).isDir()) return join(to, nameOf(source));
    return to;
}

}  // namespace

bool MoveFile(const QString& from, const QString& to, QString* error) {
    std::error_code ec;
    fs::rename(toFs(from), toFs(to), ec);
    if (!ec) return true;
    if (ec.value() != EXDEV || QFileInfo(from).isDir()) {
        *error = QString::fromStdString(ec.message());
        return false;
    }
    // Another file system: copy whole, then drop the source.
    if (!CopyFileSafely(from, to, error)) return false;
    if (!QFile::remove(from)) {
        *error = QStringLiteral("The copy was made but the source could not be removed.");
        return false;
    }
    return true;
}

bool IsPattern(const QString& path) {
    const QString name = nameOf(path);
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

bool MatchesPattern(const QString& pattern, const QString& name) {
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) return true;
    QString rx;
    for (QChar c : pattern) {
        if (c == QLatin1Char('*')) rx += QStringLiteral(".*");
        else if (c == QLatin1Char('?')) rx += QLatin1Char('.');
        else rx += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(rx), QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

QStringList ExpandSource(const QString& from) {
    if (!IsPattern(from)) {
        QFileInfo fi(from);
        return fi.exists() || fi.isSymLink() ? QStringList{from} : QStringList{};
    }
    const QString folder = folderOf(from);
    const QString pattern = nameOf(from);
    QStringList out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (MatchesPattern(pattern, name)) out << join(folder, name);
    return out;
}

bool ExistsIgnoringCase(const QString& path) {
    QFileInfo fi(path);
    if (fi.exists() || fi.isSymLink()) return true;
    const QString name = nameOf(path);
    const QDir dir(folderOf(path));
    for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString FreeName(const QString& folder, const QString& name) {
    if (!ExistsIgnoringCase(join(folder, name))) return join(folder, name);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = join(folder, QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ext));
        if (!ExistsIgnoringCase(candidate)) return candidate;
    }
}

bool CopyFileSafely(const QString& from, const QString& to, QString* error) {
    QFile in(from);
    if (QFileInfo(from).isDir()) {
        *error = QStringLiteral("Folders cannot be copied.");
        return false;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    // The copy is written beside the target under a hidden temporary name and renamed over
    // it when complete, so a failure (a full disk) leaves the target as it was.
    const QFileInfo destinazione(to);
    QTemporaryFile out(destinazione.absolutePath() + QStringLiteral("/.") + destinazione.fileName() +
                       QStringLiteral(".XXXXXX"));
    out.setAutoRemove(true);
    if (!out.open()) {
        *error = out.errorString();
        return false;
    }
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) {
            *error = in.errorString();
            return false;  // the temporary file goes, the target stays as it was
        }
        if (n == 0) break;
        if (out.write(buffer.constData(), n) != n) {
            *error = out.errorString();
            return false;  // the temporary file goes, the target stays as it was
        }
    }
    if (!out.flush()) {
        *error = out.errorString();
        return false;
    }
    // A copy that replaces a file (a restore over the working archive) reaches the disk
    // before the rename, so a power cut cannot leave the old file gone and the new one
    // empty; a new file (one of thousands of object files) goes without that wait.
    if (destinazione.exists() && ::fsync(out.handle()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    std::error_code ec;
    fs::rename(toFs(out.fileName()), toFs(destinazione.absoluteFilePath()), ec);
    if (ec) {
        *error = QString::fromLocal8Bit(ec.message().c_str());
        return false;
    }
    out.setAutoRemove(false);
    out.close();
    // A copy keeps the source's permissions and modification time, as the desktop's does.
    QFile copy(to);
    if (copy.open(QIODevice::ReadWrite)) copy.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
    copy.close();
    copy.setPermissions(in.permissions());
    return true;
}

OperationResult Perform(Operation op, const QString& from, const QString& to, Collision collision,
                        const ConfirmReplace& confirm) {
    OperationResult result;
    const bool many = IsPattern(from);
    const QStringList sources = ExpandSource(from);
    auto fail = [&](const QString& path, const QString& error) {
        result.code = 1;
        result.failedPath = path;
        result.error = error;
        return result;
    };
    if (sources.isEmpty()) return fail(from, QStringLiteral("No file matches."));

    if (op == Operation::Trash) {
        for (const QString& s : sources)
            if (!QFile::moveToTrash(s)) return fail(s, QStringLiteral("The file could not be moved to the trash."));
        return result;
    }

    if ((many || to.endsWith(QLatin1Char('/'))) && !QFileInfo(to).isDir() && !QDir().mkpath(to))
        return fail(to, QStringLiteral("The target folder could not be created."));

    for (const QString& source : sources) {
        QString target = targetFor(op, source, to, many);
        // A folder the target needs is made, as the desktop's own move and copy do; one
        // that cannot be made is the failure named, not the source.
        if (op != Operation::Rename && !QFileInfo(folderOf(target)).isDir() && !QDir().mkpath(folderOf(target)))
            return fail(folderOf(target), QStringLiteral("The target folder could not be created."));
        if (collision == Collision::Rename ? ExistsIgnoringCase(target) : QFileInfo::exists(target)) {
            if (collision == Collision::Rename) {
                const QString renamed = FreeName(folderOf(target), nameOf(target));
                result.mappings << NameMapping{target, renamed};
                target = renamed;
            } else if (sameFile(source, target)) {
                return fail(source, QStringLiteral("Source and target are the same file."));
            } else if (QFileInfo(target).isDir()) {
                return fail(target, QStringLiteral("A folder of that name exists."));
            } else if (collision == Collision::Ask && !(confirm && confirm(source, target))) {
                result.code = 2;
                continue;
            }
        }
        QString error;
        const bool ok = op == Operation::Copy ? CopyFileSafely(source, target, &error) : MoveFile(source, target, &error);
        if (!ok) return fail(source, error);
    }
    return result;
}

}  // namespace stirpo::shell
