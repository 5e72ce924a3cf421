#include "platform/jet/JetDanno.h"
#include "platform/jet/JetInterno.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>

namespace stirpo::jet {

using namespace detail;

DatabasePtr Workspace::OpenDatabase(const QString& path, bool exclusive, bool readOnly, const QString& password) {
    prune();
    if (!QFileInfo(path).isFile())
        throw JetError(Err::CouldNotFindFile, QStringLiteral("Could not find file '%1'.").arg(path));
    // The engine takes an empty file for a new database and writes its first page into it
    // at the first write: an empty file is refused before the engine opens it, and stays
    // empty. (Its size is read without opening the file: closing another descriptor of a
    // file the engine holds would drop the engine's locks on it.)
    if (QFileInfo(path).size() == 0)
        throw JetError(Err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    const QString key = lockKeyFor(path);
    {
        std::lock_guard<std::mutex> g(lockMutex());
        if (lockedFiles().count(key))
            throw JetError(Err::FileInUse, QStringLiteral("The file '%1' is already in use.").arg(path));
    }
    auto db = DatabasePtr(new Database());
    db->path_ = QFileInfo(path).absoluteFilePath();
    db->readOnly_ = readOnly;
    db->handle_ = openHandle(path, readOnly, false);
    OsservaScritture(db->handle_);
    try {
        sqlite3_busy_timeout(db->handle_, 0);
        if (exclusive) {
            db->Execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            // Take the write lock now and keep it: no other connection can use the file.
            if (readOnly) db->Execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            else {
                db->Execute(QStringLiteral("BEGIN EXCLUSIVE"));
                db->Execute(QStringLiteral("COMMIT"));
            }
        }
        if (!readOnly) db->Execute(QStringLiteral("PRAGMA synchronous = FULL"));
        // Bulk work (imports, transfers, checks) touches large indexes: keep more pages in memory.
        db->Execute(QStringLiteral("PRAGMA cache_size = -65536"));
        db->mapFile(true);
        QVariant stored;
        try {
            stored = db->Scalar(QStringLiteral("SELECT value FROM %1 WHERE key = 'password'").arg(kMetaTable));
        } catch (const JetError& e) {
            if (e.number() == Err::FileInUse || e.number() == Err::Damaged) throw;
            throw JetError(Err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
        }
        if (stored.isNull()) throw JetError(Err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
        if (!verifyCheck(stored.toString(), password)) throw JetError(Err::NotAValidPassword, QStringLiteral("Not a valid password."));
    } catch (const JetError& e) {
        db->Close();
        if (e.number() == Err::FileInUse)
            throw JetError(Err::FileInUse, QStringLiteral("The file '%1' is already in use.").arg(path));
        throw;
    }
    if (exclusive) {
        std::lock_guard<std::mutex> g(lockMutex());
        lockedFiles().insert(key);
        db->lockKey_ = key;
    }
    for (int i = 0; i < depth_; ++i) db->BeginTrans();
    open_ << db;
    return db;
}

DatabasePtr Workspace::CreateDatabase(const QString& path, const QString& password) {
    if (QFileInfo::exists(path)) throw JetError(Err::DuplicateObject, QStringLiteral("Database already exists: '%1'.").arg(path));
    {
        sqlite3* h = openHandle(path, false, true);
        auto db = DatabasePtr(new Database());
        db->handle_ = h;
        db->path_ = QFileInfo(path).absoluteFilePath();
        db->Execute(QStringLiteral("PRAGMA page_size = 4096"));
        db->createMeta();
        db->Execute(QStringLiteral("INSERT INTO %1 (key, value) VALUES ('password', ?)").arg(kMetaTable), {makeCheck(password)});
        db->Close();
    }
    return OpenDatabase(path, true, false, password);
}

void Workspace::CompactDatabase(const QString& source, const QString& destination, const QString& password) {
    if (QFileInfo::exists(destination))
        throw JetError(Err::DuplicateObject, QStringLiteral("Database already exists: '%1'.").arg(destination));
    auto db = OpenDatabase(source, true, false, password);
    try {
        db->Execute(QStringLiteral("VACUUM INTO ?"), {destination});
    } catch (...) {
        db->Close();
        prune();
        QFile::remove(destination);
        throw;
    }
    db->Close();
    prune();
}

void Workspace::prune() {
    open_.erase(std::remove_if(open_.begin(), open_.end(), [](const DatabasePtr& d) { return !d->isOpen(); }), open_.end());
}

const QVector<DatabasePtr>& Workspace::Databases() {
    prune();
    return open_;
}

void Workspace::CloseDatabase(int index) {
    prune();
    if (index < 0 || index >= open_.size()) throw JetError(Err::FieldNotFound, QStringLiteral("Item not found in this collection."));
    open_[index]->Close();
    prune();
}

void Workspace::BeginTrans() {
    prune();
    for (auto& d : open_) d->BeginTrans();
    ++depth_;
}

void Workspace::CommitTrans() {
    prune();
    if (depth_ == 0) throw JetError(Err::TransactionState, QStringLiteral("Commit or rollback without BeginTrans."));
    for (auto& d : open_) d->CommitTrans();
    --depth_;
}

void Workspace::Rollback() {
    prune();
    if (depth_ == 0) throw JetError(Err::TransactionState, QStringLiteral("Commit or rollback without BeginTrans."));
    for (auto& d : open_) d->Rollback();
    --depth_;
}

}  // namespace stirpo::jet
