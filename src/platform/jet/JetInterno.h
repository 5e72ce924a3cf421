#pragma once
// What the parts of the database layer share and nobody else sees: the layer's own
// tables, the exclusive-open registry, password checks, error mapping, the type words
// of table definitions and the opening of an engine connection.

#include "platform/jet/Jet.h"

#include <QByteArray>
#include <QString>
#include <mutex>
#include <set>

namespace stirpo::jet::detail {

// Internal tables of the layer, hidden from the table definitions.
inline constexpr const char* kMetaTable = "_jet_meta";
inline constexpr const char* kColumnsTable = "_jet_columns";

bool isInternal(const QString& name);

// Paths held open exclusively by this process (a second open is refused at once).
// The files this process holds open exclusively. Never destroyed: a database closed
// by a static destructor at exit still finds them.
std::mutex& lockMutex();
std::set<QString>& lockedFiles();
QString lockKeyFor(const QString& path);

QString makeCheck(const QString& password);
bool verifyCheck(const QString& stored, const QString& password);

// The layer's error number of an engine result code and message.
int mapSqliteError(int rc, const QString& msg);

QString typeSql(FieldType t);
int defaultSize(FieldType t);
// Reads a DDL type ("TEXT(80)", "LONG", "BYTE", "MEMO", ...).
bool parseType(const QString& typeWord, const QString& sizeText, FieldType* type, int* size);
QString quoteId(const QString& name);

// A connection to the file, with the layer's functions registered.
sqlite3* openHandle(const QString& path, bool readOnly, bool create);
// The count of ScrittureConfermate for a connection: started when the workspace opens it,
// ended before it closes.
void OsservaScritture(sqlite3* handle);
void DimenticaScritture(sqlite3* handle);

// A text value of the engine as a QString. The UTF-8 decoding drops a byte-order mark at
// the start of a text: a value that begins with U+FEFF (a tag read so from a file) keeps it.
inline QString textFromUtf8(const char* p, qsizetype n) {
    qsizetype segni = 0;
    while (n - 3 * segni >= 3 && uchar(p[3 * segni]) == 0xEF && uchar(p[3 * segni + 1]) == 0xBB &&
           uchar(p[3 * segni + 2]) == 0xBF)
        ++segni;
    if (segni == 0) return QString::fromUtf8(p, n);
    return QString(segni, QChar(0xFEFF)) + QString::fromUtf8(p + 3 * segni, n - 3 * segni);
}

}  // namespace stirpo::jet::detail
