#pragma once
// File operations of the desktop: move, copy, rename and send to the trash, one path or
// a folder with a wildcard pattern at a time. A copy never leaves a partial file: it is
// written under a temporary name in the target folder and renamed when complete. Paths
// are plain data: nothing here runs a command or a shell.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace stirpo::shell {

enum class Operation { Move, Copy, Rename, Trash };

// What happens when a target name is taken.
enum class Collision {
    Ask,      // ask through the confirm callback; "no" skips that file
    Replace,  // replace the existing file without asking
    Rename,   // give the new file the first free name "name (n).ext", n from 2
};

// A file that got a new name because its target was taken.
struct NameMapping {
    QString from;
    QString to;
};

struct OperationResult {
    int code = 0;                   // 0 done, 1 failed, 2 a file was skipped at the user's request
    QVector<NameMapping> mappings;  // the new names given on collision, in order
    QString failedPath;             // the file the failure concerns
    QString error;                  // what went wrong
};

// Asked before a file replaces an existing one (Collision::Ask); false skips that file.
using ConfirmReplace = std::function<bool(const QString& source, const QString& target)>;

// Runs one operation. from is a path or a folder followed by a pattern ("dir/*.SVG",
// letters compared without regard to case). to is the target: a folder (an existing
// folder, a path ending in "/", or any target of a pattern) or, for a single file, the
// new path; a relative new name of Rename stays in the source's folder. Trash ignores to.
// Stops at the first failure.
OperationResult Perform(Operation op, const QString& from, const QString& to, Collision collision,
                        const ConfirmReplace& confirm = {});

// The files a source names: the path itself when it exists, or the files of the folder
// whose names match the pattern, sorted by name.
QStringList ExpandSource(const QString& from);

// True when the last component of a path holds a wildcard ("*" or "?").
bool IsPattern(const QString& path);

// True when a wildcard pattern matches a file name, without regard to case; "*.*"
// matches every name, as on the desktop the archives come from.
bool MatchesPattern(const QString& pattern, const QString& name);

// True when the folder holds an entry of that name, whatever the case of its letters.
bool ExistsIgnoringCase(const QString& path);

// The first free name for a file in a folder: the name itself, else "stem (n).ext" for
// n = 2, 3, ... (taken names compared without regard to case).
QString FreeName(const QString& folder, const QString& name);

// Moves or renames a file or folder; across file systems a file is copied whole and
// the source removed. An existing target file is replaced.
bool MoveFile(const QString& from, const QString& to, QString* error);

// Copies a file through a temporary file in the target's folder, then renames it over
// the target; on failure the target is as it was and no temporary file remains.
bool CopyFileSafely(const QString& from, const QString& to, QString* error);

}  // namespace stirpo::shell
