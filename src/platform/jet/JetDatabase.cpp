#include "platform/jet/JetInterno.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <optional>

namespace stirpo::jet {

using namespace detail;

// ---------------------------------------------------------------- TableDef

int TableDef::indexOf(const QString& field) const {
    for (int i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name.compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const FieldDef& TableDef::field(const QString& name) const {
    int i = indexOf(name);
    if (i < 0) throw JetError(Err::FieldNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    return Fields[i];
}

// ---------------------------------------------------------------- Database

Database::~Database() {
    try {
        Close();
    } catch (...) {
    }
}

void Database::ensureOpen() const {
    if (!handle_) throw JetError(Err::ObjectInvalid, QStringLiteral("Object invalid or no longer set."));
}

sqlite3* Database::handle() const {
    ensureOpen();
    return handle_;
}

QString Database::Name() const {
    ensureOpen();
    return path_;
}

void Database::fail(int rc, const QString& what) const {
    QString msg = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString();
    throw JetError(mapSqliteError(rc, msg), msg.isEmpty() ? what : msg);
}

void Database::check(int rc, const QString& what) const {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) fail(rc, what);
}

qint64 Database::LastInsertRowid() const {
    ensureOpen();
    return sqlite3_last_insert_rowid(handle_);
}

int Database::Execute(const QString& sql, const QVariantList& params) {
    ensureOpen();
    bool handled = false;
    if (params.isEmpty()) {
        runDdl(sql, &handled);
        if (handled) return affected_ = 0;
    }
    Statement st(*this, sql);
    return st.exec(params);
}

namespace {

// A query over one table read with that table's rowid in front, so that its rows can be
// changed in place; null when the query joins, groups or merges rows, or the engine
// refuses the rewritten text.
std::unique_ptr<Statement> withRowidColumn(Database& db, const QString& table, const QString& translated) {
    static const QRegularExpression notUpdatable(
        QStringLiteral("\\b(DISTINCT|GROUP\\s+BY|UNION|JOIN)\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression selectHead(QStringLiteral("^\\s*SELECT\\s+"), QRegularExpression::CaseInsensitiveOption);
    if (notUpdatable.match(translated).hasMatch()) return nullptr;
    auto head = selectHead.match(translated);
    if (!head.hasMatch()) return nullptr;
    QString withId = QStringLiteral("SELECT %1.rowid AS _jet_rowid, ").arg(quoteId(table)) +
                     translated.mid(head.capturedEnd());
    try {
        return std::make_unique<Statement>(db, withId);
    } catch (const JetError&) {
        return nullptr;
    }
}

// One column of a DDL text: "[Name] TYPE(size) NOT NULL"; nothing when it does not read.
std::optional<FieldDef> fieldFromDdl(const QString& part) {
    static const QRegularExpression column(QStringLiteral("^\\s*\\[?(\\w+)\\]?\\s+(\\w+)\\s*(?:\\(\\s*(\\d+)\\s*\\))?(\\s+NOT\\s+NULL)?.*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    auto c = column.match(part);
    FieldDef f;
    if (!c.hasMatch() || !parseType(c.captured(2), c.captured(3), &f.Type, &f.Size)) return std::nullopt;
    f.Name = c.captured(1);
    f.Required = !c.captured(4).isEmpty();
    return f;
}

}  // namespace

Recordset Database::OpenRecordset(const QString& sql, const QVariantList& params) {
    ensureOpen();
    QString text = sql.trimmed();
    static const QRegularExpression bareName(QStringLiteral("^\\[?(\\w+)\\]?$"));
    auto bare = bareName.match(text);
    if (bare.hasMatch()) text = QStringLiteral("SELECT * FROM %1").arg(quoteId(bare.captured(1)));
    const QString translated = TranslateSql(text);

    Recordset rs;
    rs.db_ = this;
    rs.owner_ = weak_from_this();

    // Rows of a query over one table can be changed in place: find that table and
    // read each row's rowid along with it.
    auto first = std::make_unique<Statement>(*this, text);
    QString table;
    bool single = first->columnCount() > 0;
    for (int c = 0; c < first->columnCount() && single; ++c) {
        const char* t = sqlite3_column_table_name(first->stmt_, c);
        if (!t) {
            single = false;
            break;
        }
        QString name = QString::fromUtf8(t);
        if (table.isEmpty()) table = name;
        else if (table.compare(name, Qt::CaseInsensitive) != 0) single = false;
    }
    std::unique_ptr<Statement> st;
    if (single && !table.isEmpty()) st = withRowidColumn(*this, table, translated);
    const bool withRowid = st != nullptr;
    if (!st) st = std::move(first);
    else first.reset();

    st->bindAll(params);
    const int offset = withRowid ? 1 : 0;
    // "Dati.TagKey" and "TagKey" both name the column
    for (int c = offset; c < st->columnCount(); ++c) rs.names_ << st->columnName(c);
    while (st->step()) {
        QVector<QVariant> row(st->columnCount() - offset);
        for (int c = offset; c < st->columnCount(); ++c) row[c - offset] = st->value(c);
        rs.rows_.push_back(std::move(row));
        if (withRowid) rs.rowids_.push_back(st->value(0).toLongLong());
    }
    if (withRowid) rs.table_ = table;
    rs.pos_ = 0;
    return rs;
}

QVariant Database::Scalar(const QString& sql, const QVariantList& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    if (st.step()) return st.value(0);
    return {};
}

std::unique_ptr<Statement> Database::Prepare(const QString& sql) { return std::make_unique<Statement>(*this, sql); }

void Database::createMeta() {
    Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (key TEXT PRIMARY KEY, value TEXT)").arg(kMetaTable));
    Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (tbl TEXT COLLATE NOCASE, col TEXT COLLATE NOCASE, "
                           "type INTEGER, size INTEGER, required INTEGER, PRIMARY KEY (tbl, col))")
                .arg(kColumnsTable));
}

void Database::writeSizeTriggers(const QString& table, const QString& column, int size) {
    dropSizeTriggers(table, column);
    const QString base = QStringLiteral("_jet_size_%1_%2").arg(table, column);
    for (const char* when : {"INSERT", "UPDATE OF"}) {
        QString w = QString::fromLatin1(when);
        QString name = base + (w == QLatin1String("INSERT") ? QStringLiteral("_i") : QStringLiteral("_u"));
        QString on = w == QLatin1String("INSERT") ? QStringLiteral("INSERT") : QStringLiteral("UPDATE OF %1").arg(quoteId(column));
        Execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN length(NEW.%4) > %5 BEGIN "
                               "SELECT RAISE(ABORT, 'jet%6: The field %7.%8 is too small to accept the amount of data you attempted to add.'); END")
                    .arg(quoteId(name), on, quoteId(table), quoteId(column))
                    .arg(size)
                    .arg(Err::FieldTooSmall)
                    .arg(table, column));
    }
}

void Database::dropSizeTriggers(const QString& table, const QString& column) {
    const QString base = QStringLiteral("_jet_size_%1_%2").arg(table, column);
    Execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteId(base + QStringLiteral("_i"))));
    Execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteId(base + QStringLiteral("_u"))));
}

void Database::CreateTable(const TableDef& def) {
    ensureOpen();
    QStringList cols;
    for (const auto& f : def.Fields) {
        QString c = quoteId(f.Name) + QLatin1Char(' ') + typeSql(f.Type);
        if (f.Required) {
            c += QStringLiteral(" NOT NULL");
            if (f.Type != FieldType::Text && f.Type != FieldType::Memo) c += QStringLiteral(" DEFAULT 0");
        }
        cols << c;
    }
    TransactionGuard<Database> tr(*this);
    Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteId(def.Name), cols.join(QStringLiteral(", "))));
    for (const auto& f : def.Fields) {
        int size = f.Size > 0 || f.Type == FieldType::Memo ? f.Size : defaultSize(f.Type);
        Execute(QStringLiteral("INSERT OR REPLACE INTO %1 (tbl, col, type, size, required) VALUES (?, ?, ?, ?, ?)").arg(kColumnsTable),
                {def.Name, f.Name, int(f.Type), size, f.Required ? 1 : 0});
        if (f.Type == FieldType::Text) writeSizeTriggers(def.Name, f.Name, size);
    }
    tr.Commit();
}

// Jet DDL the archive code sends: CREATE TABLE, ALTER TABLE ... ALTER COLUMN / ADD COLUMN,
// DROP TABLE. Anything else passes through to the engine.
void Database::runDdl(const QString& sql, bool* handled) {
    *handled = false;
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+\\[?(\\w+)\\]?\\s*\\((.*)\\)\\s*;?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression alter(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\\[?(\\w+)\\]?\\s+(ALTER|ADD)\\s+(?:COLUMN\\s+)?(.*?)\\s*;?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(QStringLiteral("^\\s*DROP\\s+TABLE\\s+\\[?(\\w+)\\]?\\s*;?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (auto m = create.match(sql); m.hasMatch()) {
        TableDef def;
        def.Name = m.captured(1);
        for (const QString& part : m.captured(2).split(QLatin1Char(','))) {
            const std::optional<FieldDef> f = fieldFromDdl(part);
            if (!f) throw JetError(Err::Syntax, QStringLiteral("Syntax error in field definition: %1").arg(part.trimmed()));
            def.Fields << *f;
        }
        CreateTable(def);
        *handled = true;
        return;
    }
    if (auto m = alter.match(sql); m.hasMatch()) {
        const std::optional<FieldDef> parsed = fieldFromDdl(m.captured(3));
        if (!parsed) throw JetError(Err::Syntax, QStringLiteral("Syntax error in ALTER TABLE statement."));
        const FieldDef& f = *parsed;
        const QString table = m.captured(1);
        if (m.captured(2).compare(QLatin1String("ALTER"), Qt::CaseInsensitive) == 0) {
            const FieldDef current = GetTableDef(table).field(f.Name);
            if (current.Type != FieldType::Text || f.Type != FieldType::Text)
                throw JetError(Err::Generic, QStringLiteral("Only the size of a text column can be changed."));
            SetFieldSize(table, f.Name, f.Size);
        } else {
            TransactionGuard<Database> tr(*this);
            QString c2 = quoteId(f.Name) + QLatin1Char(' ') + typeSql(f.Type);
            if (f.Required)
                c2 += (f.Type == FieldType::Text || f.Type == FieldType::Memo) ? QStringLiteral(" NOT NULL DEFAULT ''")
                                                                               : QStringLiteral(" NOT NULL DEFAULT 0");
            Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteId(table), c2));
            Execute(QStringLiteral("INSERT OR REPLACE INTO %1 (tbl, col, type, size, required) VALUES (?, ?, ?, ?, ?)").arg(kColumnsTable),
                    {table, f.Name, int(f.Type), f.Size, f.Required ? 1 : 0});
            if (f.Type == FieldType::Text) writeSizeTriggers(table, f.Name, f.Size);
            tr.Commit();
        }
        *handled = true;
        return;
    }
    if (auto m = drop.match(sql); m.hasMatch()) {
        TransactionGuard<Database> tr(*this);
        Execute(QStringLiteral("DROP TABLE %1").arg(quoteId(m.captured(1)) + QString()));
        Execute(QStringLiteral("DELETE FROM %1 WHERE tbl = ?").arg(kColumnsTable), {m.captured(1)});
        tr.Commit();
        *handled = true;
    }
}

QVector<TableDef> Database::TableDefs() {
    ensureOpen();
    QVector<TableDef> out;
    Statement names(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    QStringList tables;
    while (names.step()) {
        QString n = names.value(0).toString();
        if (!isInternal(n)) tables << n;
    }
    for (const auto& t : tables) out << GetTableDef(t);
    return out;
}

TableDef Database::GetTableDef(const QString& table) {
    ensureOpen();
    if (isInternal(table)) throw JetError(Err::UnknownObject, QStringLiteral("Item not found in this collection: %1").arg(table));
    TableDef def;
    Statement info(*this, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    info.bind(0, table);
    Statement meta(*this, QStringLiteral("SELECT type, size, required FROM %1 WHERE tbl = ? AND col = ?").arg(kColumnsTable));
    QStringList cols;
    while (info.step()) cols << info.value(0).toString();
    if (cols.isEmpty()) throw JetError(Err::UnknownObject, QStringLiteral("Item not found in this collection: %1").arg(table));
    Statement realName(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    realName.bind(0, table);
    def.Name = realName.step() ? realName.value(0).toString() : table;
    for (const auto& c : cols) {
        FieldDef f;
        f.Name = c;
        meta.reset();
        meta.bind(0, def.Name);
        meta.bind(1, c);
        if (meta.step()) {
            f.Type = FieldType(meta.value(0).toInt());
            f.Size = meta.value(1).toInt();
            f.Required = meta.value(2).toInt() != 0;
        } else {
            f.Type = FieldType::Memo;
        }
        def.Fields << f;
    }
    return def;
}

int Database::FieldSize(const QString& table, const QString& field) { return GetTableDef(table).field(field).Size; }

void Database::SetFieldSize(const QString& table, const QString& field, int size) {
    ensureOpen();
    const TableDef def = GetTableDef(table);
    const FieldDef& f = def.field(field);
    if (f.Type != FieldType::Text) throw JetError(Err::Generic, QStringLiteral("Only the size of a text column can be changed."));
    if (size < 1 || size > 255) throw JetError(Err::Generic, QStringLiteral("Text size must be from 1 to 255."));
    TransactionGuard<Database> tr(*this);
    // A size that a stored value does not fit is refused whole: nothing is cut. A wider
    // size fits every stored value, and needs no reading of the table.
    QVariant longer;
    if (size < f.Size)
        longer = Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE length(%2) > ? LIMIT 1").arg(quoteId(def.Name), quoteId(f.Name)), {size});
    if (!longer.isNull())
        throw JetError(Err::FieldTooSmall,
                       QStringLiteral("The field %1.%2 is too small for the data already stored.").arg(def.Name, f.Name));
    Execute(QStringLiteral("UPDATE %1 SET size = ? WHERE tbl = ? AND col = ?").arg(kColumnsTable), {size, def.Name, f.Name});
    writeSizeTriggers(def.Name, f.Name, size);
    tr.Commit();
}

void Database::NewPassword(const QString& oldPassword, const QString& newPassword) {
    ensureOpen();
    QVariant stored = Scalar(QStringLiteral("SELECT value FROM %1 WHERE key = 'password'").arg(kMetaTable));
    if (!verifyCheck(stored.toString(), oldPassword))
        throw JetError(Err::NotAValidPassword, QStringLiteral("Not a valid password."));
    Execute(QStringLiteral("UPDATE %1 SET value = ? WHERE key = 'password'").arg(kMetaTable), {makeCheck(newPassword)});
}

// Reads outside a transaction (exports, reports, lists) take the file's pages straight
// from a memory map instead of copying them into the page cache. Inside a transaction
// the map is off: bulk writes then touch no more memory than the page cache holds.
void Database::mapFile(bool on) {
    constexpr qint64 kMapBytes = 256 * 1024 * 1024;
    Execute(QStringLiteral("PRAGMA mmap_size = %1").arg(on ? kMapBytes : 0));
}

void Database::BeginTrans() {
    ensureOpen();
    if (depth_ == 0) {
        mapFile(false);
        Execute(QStringLiteral("BEGIN"));
    }
    else Execute(QStringLiteral("SAVEPOINT jet_%1").arg(depth_));
    ++depth_;
}

void Database::CommitTrans() {
    ensureOpen();
    if (depth_ == 0) throw JetError(Err::TransactionState, QStringLiteral("Commit or rollback without BeginTrans."));
    if (depth_ == 1) {
        // Nothing is committed without its indexes and checks, and a commit the engine
        // refuses leaves no half-open transaction behind.
        try {
            RestoreDeferred();
            Execute(QStringLiteral("COMMIT"));
        } catch (...) {
            depth_ = 0;
            deferred_.clear();
            if (!sqlite3_get_autocommit(handle_)) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
            try {
                mapFile(true);
            } catch (...) {
            }
            throw;
        }
        depth_ = 0;
        mapFile(true);
        return;
    }
    --depth_;
    Execute(QStringLiteral("RELEASE jet_%1").arg(depth_));
    // What this savepoint dropped now belongs to the transaction around it.
    if (deferredDepth_ > depth_) deferredDepth_ = depth_;
}

void Database::Rollback() {
    ensureOpen();
    if (depth_ == 0) throw JetError(Err::TransactionState, QStringLiteral("Commit or rollback without BeginTrans."));
    --depth_;
    // The engine's rollback puts back what was dropped inside the undone work.
    if (deferredDepth_ > depth_) deferred_.clear();
    if (depth_ == 0) {
        if (!sqlite3_get_autocommit(handle_)) Execute(QStringLiteral("ROLLBACK"));
        mapFile(true);
    } else {
        Execute(QStringLiteral("ROLLBACK TO jet_%1").arg(depth_));
        Execute(QStringLiteral("RELEASE jet_%1").arg(depth_));
    }
}

void Database::defer(const QString& kind, const QString& sql, const QVariantList& params) {
    ensureOpen();
    if (depth_ == 0) throw JetError(Err::TransactionState, QStringLiteral("Bulk loading needs a transaction."));
    QStringList names, restore;
    {
        Statement st(*this, sql);
        st.bindAll(params);
        while (st.step()) {
            names << st.text(0);
            restore << st.text(1);
        }
    }
    if (deferred_.isEmpty()) deferredDepth_ = depth_;
    for (qsizetype i = 0; i < names.size(); ++i) {
        Execute(QStringLiteral("DROP %1 %2").arg(kind, quoteId(names[i])));
        deferred_ << restore[i];
    }
}

void Database::DeferIndexes(const QString& table) {
    defer(QStringLiteral("INDEX"), QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
                         "AND sql IS NOT NULL ORDER BY name"),
          {table});
}

void Database::DeferSizeChecks(const QString& table) {
    defer(QStringLiteral("TRIGGER"), QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE "
                         "AND name LIKE '\\_jet\\_size\\_%\\_i' ESCAPE '\\' ORDER BY name"),
          {table});
}

void Database::RestoreDeferred() {
    while (!deferred_.isEmpty()) {
        Execute(deferred_.constFirst());
        deferred_.removeFirst();
    }
}

void Database::Attach(const QString& path, const QString& alias, const QString& password) {
    ensureOpen();
    if (!QFileInfo::exists(path)) throw JetError(Err::CouldNotFindFile, QStringLiteral("Could not find file '%1'.").arg(path));
    static const QRegularExpression word(QStringLiteral("^\\w+$"));
    if (!word.match(alias).hasMatch()) throw JetError(Err::Syntax, QStringLiteral("Bad alias."));
    Execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteId(alias)), {path});
    QVariant stored;
    try {
        stored = Scalar(QStringLiteral("SELECT value FROM %1.%2 WHERE key = 'password'").arg(quoteId(alias), kMetaTable));
    } catch (const JetError&) {
        Detach(alias);
        throw JetError(Err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    }
    if (!verifyCheck(stored.toString(), password)) {
        Detach(alias);
        throw JetError(Err::NotAValidPassword, QStringLiteral("Not a valid password."));
    }
}

void Database::Detach(const QString& alias) { Execute(QStringLiteral("DETACH DATABASE %1").arg(quoteId(alias))); }

void Database::Close() {
    if (!handle_) return;
    DimenticaScritture(handle_);
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
    depth_ = 0;
    deferred_.clear();
    if (!lockKey_.isEmpty()) {
        std::lock_guard<std::mutex> g(lockMutex());
        lockedFiles().erase(lockKey_);
        lockKey_.clear();
    }
}

}  // namespace stirpo::jet
