#include "platform/jet/JetInterno.h"
#include "platform/jet/JetDanno.h"

#include "platform/jet/JetFunctions.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <sqlite3.h>

namespace stirpo::jet::detail {

bool isInternal(const QString& name) {
    return name.startsWith(QLatin1String("_jet_"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

std::mutex& lockMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::set<QString>& lockedFiles() {
    static auto* s = new std::set<QString>;
    return *s;
}

QString lockKeyFor(const QString& path) {
    QFileInfo fi(path);
    QString canon = fi.canonicalFilePath();
    return canon.isEmpty() ? fi.absoluteFilePath() : canon;
}

namespace {

constexpr int kPasswordRounds = 20000;

QByteArray passwordCheck(const QByteArray& salt, const QString& password) {
    QByteArray h = salt + password.toUtf8();
    for (int i = 0; i < kPasswordRounds; ++i)
        h = QCryptographicHash::hash(h + salt, QCryptographicHash::Sha256);
    return h;
}

}  // namespace

QString makeCheck(const QString& password) {
    QByteArray salt(16, '\0');
    for (auto& c : salt) c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(salt.toHex() + ':' + passwordCheck(salt, password).toHex());
}

bool verifyCheck(const QString& stored, const QString& password) {
    const auto parts = stored.split(QLatin1Char(':'));
    if (parts.size() != 2) return false;
    QByteArray salt = QByteArray::fromHex(parts[0].toLatin1());
    return passwordCheck(salt, password).toHex() == parts[1].toLatin1();
}

int mapSqliteError(int rc, const QString& msg) {
    // Our triggers and checks raise messages that start with the engine number.
    static const QRegularExpression numbered(QStringLiteral("^jet(\\d+):"));
    auto m = numbered.match(msg);
    if (m.hasMatch()) return m.captured(1).toInt();
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Err::FileInUse;
    case SQLITE_FULL: return Err::DiskFull;
    case SQLITE_NOTADB: return Err::NotADatabase;
    case SQLITE_CORRUPT: return Err::Damaged;
    case SQLITE_CANTOPEN: return Err::CouldNotFindFile;
    case SQLITE_PERM:
    case SQLITE_READONLY: return Err::PermissionDenied;
    case SQLITE_CONSTRAINT: return Err::Constraint;
    case SQLITE_ERROR:
        if (msg.contains(QLatin1String("no such table"))) return Err::UnknownObject;
        if (msg.contains(QLatin1String("no such column"))) return Err::FieldNotFound;
        if (msg.contains(QLatin1String("already exists"))) return Err::DuplicateObject;
        if (msg.contains(QLatin1String("syntax error"))) return Err::Syntax;
        return Err::Generic;
    default: return Err::Generic;
    }
}

QString typeSql(FieldType t) {
    switch (t) {
    case FieldType::Text:
    case FieldType::Memo: return QStringLiteral("TEXT COLLATE NOCASE");
    case FieldType::Boolean:
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: return QStringLiteral("INTEGER");
    default: return QStringLiteral("REAL");
    }
}

int defaultSize(FieldType t) {
    switch (t) {
    case FieldType::Boolean: return 1;
    case FieldType::Byte: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long: return 4;
    case FieldType::Single: return 4;
    case FieldType::Double: return 8;
    case FieldType::Currency: return 8;
    case FieldType::Date: return 8;
    case FieldType::Memo: return 0;
    case FieldType::Text: return 255;
    }
    return 0;
}

bool parseType(const QString& typeWord, const QString& sizeText, FieldType* type, int* size) {
    const QString t = typeWord.toUpper();
    static const QHash<QString, FieldType> names = {
        {"TEXT", FieldType::Text}, {"VARCHAR", FieldType::Text}, {"CHAR", FieldType::Text},
        {"STRING", FieldType::Text}, {"MEMO", FieldType::Memo}, {"LONGTEXT", FieldType::Memo},
        {"LONG", FieldType::Long}, {"INTEGER", FieldType::Long}, {"INT", FieldType::Long},
        {"SHORT", FieldType::Integer}, {"SMALLINT", FieldType::Integer}, {"BYTE", FieldType::Byte},
        {"TINYINT", FieldType::Byte}, {"DATETIME", FieldType::Date}, {"DATE", FieldType::Date},
        {"SINGLE", FieldType::Single}, {"REAL", FieldType::Single}, {"DOUBLE", FieldType::Double},
        {"FLOAT", FieldType::Double}, {"BIT", FieldType::Boolean}, {"YESNO", FieldType::Boolean},
        {"LOGICAL", FieldType::Boolean}, {"CURRENCY", FieldType::Currency}, {"MONEY", FieldType::Currency}};
    auto it = names.find(t);
    if (it == names.end()) return false;
    *type = it.value();
    *size = defaultSize(*type);
    if (*type == FieldType::Text && !sizeText.isEmpty()) *size = sizeText.toInt();
    return true;
}

QString quoteId(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

namespace {

// The program reaches the engine from one thread only, one connection per database:
// the engine needs neither its mutexes nor the global memory statistics, whose
// bookkeeping every allocation would otherwise pay for. The settings can be made only
// before the engine's first use.
void configureEngine() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_initialize();
    });
}

}  // namespace

sqlite3* openHandle(const QString& path, bool readOnly, bool create) {
    configureEngine();
    sqlite3* h = nullptr;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create) flags |= SQLITE_OPEN_CREATE;
    flags |= SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
        sqlite3_close_v2(h);
        throw JetError(mapSqliteError(rc, msg), QStringLiteral("Could not open '%1': %2").arg(path, msg));
    }
    sqlite3_extended_result_codes(h, 0);
    RegisterJetFunctions(h);
    return h;
}

}  // namespace stirpo::jet::detail
