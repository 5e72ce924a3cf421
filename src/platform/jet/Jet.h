#pragma once
// The database layer: workspace, databases, recordsets and table definitions in the
// shape the archive code expects, over SQLite. Values always travel as bound
// parameters. Databases are opened exclusively and carry a password check; Text(n)
// columns keep and enforce their size; Date/Time values are day serials (a double,
// 0 = 30 December 1899); text compares without regard to letter case.

#include "platform/NonCopiabile.h"
#include "platform/jet/JetErrors.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QByteArray>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace stirpo::jet {

// Field types with the numbers the table definitions report.
enum class FieldType { Boolean = 1, Byte = 2, Integer = 3, Long = 4, Currency = 5, Single = 6,
                       Double = 7, Date = 8, Text = 10, Memo = 12 };

struct FieldDef {
    QString Name;
    FieldType Type = FieldType::Text;
    int Size = 0;          // characters for Text, bytes for numbers, 0 for Memo
    bool Required = false;
};

struct TableDef {
    QString Name;
    QVector<FieldDef> Fields;
    int indexOf(const QString& field) const;          // -1 when absent (case-insensitive)
    const FieldDef& field(const QString& name) const; // throws FieldNotFound
};

class Database;
using DatabasePtr = std::shared_ptr<Database>;

// A prepared statement, reusable across rows: bind, run, reset.
class Statement : NonCopiabile {
public:
    Statement(Database& db, const QString& sql);
    ~Statement();

    void bind(int index, const QVariant& value);      // index from 0
    void bindAll(const QVariantList& values);
    bool step();                                      // true while a row is ready
    void reset();
    int exec(const QVariantList& values = {});        // reset, bind, run to the end; rows changed
    QVariant value(int column) const;
    int columnCount() const;
    QString columnName(int column) const;

    // Bulk work binds and reads typed values: no QVariant per value, and the engine
    // copies no bound text (it stays in a buffer of the statement until the next bind).
    void bindText(int index, QStringView value);     // always text, an empty one too
    void bindInt(int index, qint64 value);
    void bindDouble(int index, double value);
    void bindNull(int index);
    // Runs to the end with the values bound now and gets ready for the next ones (the
    // bindings stay until replaced); rows changed.
    int run();
    bool isNull(int column) const;
    QString text(int column) const;                   // empty for Null
    qint64 integer(int column) const;
    double real(int column) const;

private:
    friend class Database;
    friend class Recordset;
    Database* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<QByteArray> texts_;                   // the UTF-8 of each bound text
};

// A transaction bracket: begins on construction and rolls back when it goes out of
// scope without Commit, so an exception between the two never leaves work half done.
// Owner is a Database or a Workspace.
template <typename Owner>
class TransactionGuard : NonCopiabile {
public:
    explicit TransactionGuard(Owner& owner) : owner_(&owner) { owner.BeginTrans(); }
    ~TransactionGuard() {
        if (!owner_) return;
        try {
            owner_->Rollback();
        } catch (...) {
        }
    }
    void Commit() {
        Owner* o = owner_;
        owner_ = nullptr;
        o->CommitTrans();
    }
    void Rollback() {
        Owner* o = owner_;
        owner_ = nullptr;
        o->Rollback();
    }

private:
    Owner* owner_;
};

// A materialised result with a current row; rows of a single-table query can be
// added, edited and deleted in place.
class Recordset {
public:
    Recordset() = default;

    bool Eof() const { return pos_ >= rows_.size() || rows_.empty(); }
    bool BOF() const { return pos_ < 0 || rows_.empty(); }
    void MoveNext();
    void MovePrevious();
    void MoveFirst();
    void MoveLast();
    int RecordCount() const { return int(rows_.size()); }
    int AbsolutePosition() const { return int(pos_); }

    int FieldCount() const { return int(names_.size()); }
    QString FieldName(int index) const;
    int FieldIndex(const QString& name) const;       // -1 when absent
    QVariant Fields(const QString& name) const;
    QVariant Fields(int index) const;

    void AddNew();
    void Edit();
    void SetField(const QString& name, const QVariant& value);
    void SetField(int index, const QVariant& value);
    void Update();
    void CancelUpdate();
    void Delete();
    void Close();
    bool isOpen() const { return db_ != nullptr; }

private:
    friend class Database;
    enum class Mode { None, Adding, Editing };
    const QVariant& cell(int index) const;

    Database* db_ = nullptr;
    std::weak_ptr<Database> owner_;
    QString table_;                                   // empty when not updatable
    QStringList names_;
    std::vector<QVector<QVariant>> rows_;
    std::vector<qint64> rowids_;
    qsizetype pos_ = 0;
    Mode mode_ = Mode::None;
    QVector<QVariant> buffer_;
    QVector<bool> touched_;
};

class Database : public std::enable_shared_from_this<Database> {
public:
    ~Database();

    QString Name() const;                             // full path; ObjectInvalid when closed
    bool isOpen() const { return handle_ != nullptr; }
    bool isReadOnly() const { return readOnly_; }

    int Execute(const QString& sql, const QVariantList& params = {});
    int RecordsAffected() const { return affected_; }
    Recordset OpenRecordset(const QString& sql, const QVariantList& params = {});
    QVariant Scalar(const QString& sql, const QVariantList& params = {});  // first column of the first row, Null when none
    std::unique_ptr<Statement> Prepare(const QString& sql);
    qint64 LastInsertRowid() const;

    QVector<TableDef> TableDefs();
    TableDef GetTableDef(const QString& table);
    int FieldSize(const QString& table, const QString& field);
    void SetFieldSize(const QString& table, const QString& field, int size);
    void CreateTable(const TableDef& def);

    void NewPassword(const QString& oldPassword, const QString& newPassword);

    void BeginTrans();
    // A failed commit rolls the transaction back before it throws.
    void CommitTrans();
    void Rollback();
    int TransactionDepth() const { return depth_; }

    // Bulk loading into a table inside a transaction. DeferIndexes drops the table's
    // indexes, to be built once after the rows are in; DeferSizeChecks drops its size
    // checks on insert, and the caller answers for the sizes of what it inserts.
    // RestoreDeferred puts them back, and so does the outermost commit before it
    // commits; a rollback of the transaction that dropped them brings them back by itself.
    void DeferIndexes(const QString& table);
    void DeferSizeChecks(const QString& table);
    void RestoreDeferred();

    // Makes another database's tables reachable as alias.Table in statements.
    void Attach(const QString& path, const QString& alias, const QString& password);
    void Detach(const QString& alias);

    void Close();
    sqlite3* handle() const;

private:
    friend class Workspace;
    friend class Statement;
    friend class Recordset;
    Database() = default;
    void check(int rc, const QString& what) const;
    [[noreturn]] void fail(int rc, const QString& what) const;
    void ensureOpen() const;
    void runDdl(const QString& sql, bool* handled);
    void writeSizeTriggers(const QString& table, const QString& column, int size);
    void dropSizeTriggers(const QString& table, const QString& column);
    void createMeta();
    void defer(const QString& kind, const QString& sql, const QVariantList& params);
    void mapFile(bool on);

    sqlite3* handle_ = nullptr;
    QString path_;
    QString lockKey_;
    bool readOnly_ = false;
    int depth_ = 0;
    int affected_ = 0;
    QStringList deferred_;                            // statements that put dropped objects back
    int deferredDepth_ = 0;                           // the transaction depth that dropped them
};

// The workspace: opens and creates databases, keeps the list of open ones and runs
// transactions over all of them.
class Workspace {
public:
    DatabasePtr OpenDatabase(const QString& path, bool exclusive, bool readOnly, const QString& password);
    DatabasePtr CreateDatabase(const QString& path, const QString& password);
    // Writes a compacted copy of a closed database to a new path (which must not exist).
    void CompactDatabase(const QString& source, const QString& destination, const QString& password);

    const QVector<DatabasePtr>& Databases();          // the open ones, oldest first
    void CloseDatabase(int index);

    void BeginTrans();
    void CommitTrans();
    void Rollback();

private:
    void prune();
    QVector<DatabasePtr> open_;
    int depth_ = 0;
};

// Day serials of the Date/Time type.
double DaySerial(int year, int month, int day);
bool DateFromSerial(double serial, int* year, int* month, int* day);

// Rewrites the engine dialect the archive code writes into SQLite's.
QString TranslateSql(const QString& sql);

}  // namespace stirpo::jet
