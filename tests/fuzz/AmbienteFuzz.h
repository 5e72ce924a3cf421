#pragma once
// What the fuzz harnesses share: one set-up per process (settings and data folder in a
// temporary folder, a presenter that answers without a user), the input written to a
// file, fresh archives copied from one made at the start, the import of a file, and a
// picture of an archive in which renumbered record IDs compare equal.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace stirpo::fuzz {

// Prepares the process once; later calls do nothing.
void Prepara();
// The folder of this process's files.
QString Cartella();
// Writes the input to a file of that name in the folder and returns its path.
QString ScriviIngresso(const std::uint8_t* dati, std::size_t quanti, const QString& nome);
// A new empty archive of that name in the folder (a copy of the one made at the start),
// open as the current archive.
QString ArchivioNuovo(const QString& nome);
// Opens an archive of the folder again as the current archive.
QString Riapri(const QString& nome);
// Imports the file into the current archive, answering the final question yes
// (conferma) or no. True when the import was committed. With ids (the record IDs of the
// archive a file was exported from, each written as its xref), nuovi receives the ID
// this import gave each of them.
bool Importa(const QString& file, bool conferma, const QStringList* ids = nullptr,
             QHash<QString, QString>* nuovi = nullptr);
// The record IDs of the current archive, headers left out.
QStringList IdArchivio();
// The rows of the current archive as sorted text lines. The record IDs are first
// renamed by mappa (when given: the IDs another import gave the same records), then
// replaced by their rank among their kind, so that two imports of the same data
// numbered apart give the same lines. The header H0 (the file's own header) is left out.
QStringList Istantanea(const QHash<QString, QString>* mappa = nullptr);
// Stops the process with the differences of two pictures on standard error, the way a
// fuzzer reports a fault, when they differ.
void ConfrontaOFerma(const QStringList& prima, const QStringList& dopo, const char* cosa);

}  // namespace stirpo::fuzz
