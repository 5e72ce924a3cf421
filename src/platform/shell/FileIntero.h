#pragma once
// A file written whole or not at all: the writer fills a temporary file that replaces the
// old one only once everything stood, so a failed write leaves the old file as it was.

#include <QIODevice>
#include <QString>
#include <functional>

namespace stirpo::shell {

// Writes path through write. False when the file does not open or does not replace the old
// one (error: the file's error), or when write answers false (error left to write).
bool WriteWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString& error);

}  // namespace stirpo::shell
