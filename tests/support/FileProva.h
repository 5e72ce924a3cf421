#pragma once
// Small file helpers for tests that work on folders.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace stirpo::test {

// Writes a file, creating its folders.
void ScriviFile(const QString& path, const QByteArray& data);
// The content of a file, or "<missing>".
QByteArray LeggiFile(const QString& path);
// The names of the files of a folder (hidden ones too), sorted.
QStringList FileInCartella(const QString& folder);

}  // namespace stirpo::test
