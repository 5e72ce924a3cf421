#include "platform/jet/Jet.h"

#include "platform/jet/JetFunctions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <sqlite3.h>

#include <mutex>
#include <set>

namespace stirpo::jet {

namespace {

// Internal tables of the layer, hidden from the table definitions.
constexpr const char* kMetaTable = "_jet_meta";
constexpr const char* kColumnsTable = "_jet_columns";
constexpr int kPasswordRounds = 20000;

bool isInternal(const QString& name) {
    return name.startsWith(QLatin1String("_jet_"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// Paths held open exclusively by this process (a second open is refused at once).
std::mutex gLockMutex;
std::set<QString> gLocked;

QString lockKeyFor(const QString& path) {
    QFileInfo fi(path);
    QString canon = fi.canonicalFilePath();
    return canon.isEmpty() ? fi.absoluteFilePath() : canon;
}

QByteArray passwordCheck(const QByteArray& salt, const QString& password) {
    QByteArray h = salt + password.toUtf8();
    for (int i = 0; i < kPasswordRounds; ++i)
        h = QCryptographicHash::hash(h + salt, QCryptographicHash::Sha256);
    return h;
}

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

// Reads a Jet DDL type ("TEXT(80)", "LONG", "BYTE", "MEMO", ...).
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

}  // namespace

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

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, const QString& sql) : db_(&db) {
    db.ensureOpen();
    const QByteArray text = TranslateSql(sql).toUtf8();
    int rc = sqlite3_prepare_v2(db.handle_, text.constData(), int(text.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = QString::fromUtf8(sqlite3_errmsg(db.handle_));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw JetError(mapSqliteError(rc, msg), msg + QStringLiteral(" [") + sql + QLatin1Char(']'));
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bind(int index, const QVariant& v) {
    int rc;
    const int i = index + 1;
    if (v.isNull()) {
        rc = sqlite3_bind_null(stmt_, i);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt_, i, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, i, v.toDouble());
            break;
        case QMetaType::QDate: {
            QDate d = v.toDate();
            rc = sqlite3_bind_double(stmt_, i, DaySerial(d.year(), d.month(), d.day()));
            break;
        }
        case QMetaType::QByteArray: {
            QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            QString s = v.toString();
            rc = sqlite3_bind_text16(stmt_, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK) db_->fail(rc, QStringLiteral("bind"));
}

void Statement::bindAll(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) bind(i, values[i]);
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    QString msg = QString::fromUtf8(sqlite3_errmsg(db_->handle_));
    sqlite3_reset(stmt_);
    throw JetError(mapSqliteError(rc, msg), msg);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::exec(const QVariantList& values) {
    reset();
    bindAll(values);
    while (step()) {
    }
    int n = sqlite3_changes(db_->handle_);
    db_->affected_ = n;
    return n;
}

QVariant Statement::value(int c) const {
    switch (sqlite3_column_type(stmt_, c)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt_, c)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, c));
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(stmt_, c);
        return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(stmt_, c)));
    }
    default: {
        const void* p = sqlite3_column_text16(stmt_, c);
        int bytes = sqlite3_column_bytes16(stmt_, c);
        return QVariant(QString(reinterpret_cast<const QChar*>(p), bytes / 2));
    }
    }
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int c) const { return QString::fromUtf8(sqlite3_column_name(stmt_, c)); }

// ---------------------------------------------------------------- Recordset

void Recordset::MoveNext() {
    if (Eof()) throw JetError(Err::NoCurrentRecord, QStringLiteral("No current record."));
    ++pos_;
}

void Recordset::MovePrevious() {
    if (BOF()) throw JetError(Err::NoCurrentRecord, QStringLiteral("No current record."));
    --pos_;
}

void Recordset::MoveFirst() { pos_ = 0; }

void Recordset::MoveLast() { pos_ = rows_.empty() ? 0 : qsizetype(rows_.size()) - 1; }

QString Recordset::FieldName(int index) const {
    if (index < 0 || index >= names_.size())
        throw JetError(Err::FieldNotFound, QStringLiteral("Item not found in this collection."));
    return names_[index];
}

int Recordset::FieldIndex(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    // "Table.Field" finds "Field"
    int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) return FieldIndex(name.mid(dot + 1));
    return -1;
}

const QVariant& Recordset::cell(int index) const {
    if (index < 0 || index >= names_.size())
        throw JetError(Err::FieldNotFound, QStringLiteral("Item not found in this collection."));
    if (mode_ != Mode::None) return buffer_[index];
    if (Eof() || BOF()) throw JetError(Err::NoCurrentRecord, QStringLiteral("No current record."));
    return rows_[pos_][index];
}

QVariant Recordset::Fields(const QString& name) const {
    int i = FieldIndex(name);
    if (i < 0) throw JetError(Err::FieldNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    return cell(i);
}

QVariant Recordset::Fields(int index) const { return cell(index); }

void Recordset::AddNew() {
    if (table_.isEmpty()) throw JetError(Err::NotUpdatable, QStringLiteral("Cannot update. Database or object is read-only."));
    mode_ = Mode::Adding;
    buffer_ = QVector<QVariant>(names_.size());
    touched_ = QVector<bool>(names_.size(), false);
}

void Recordset::Edit() {
    if (table_.isEmpty()) throw JetError(Err::NotUpdatable, QStringLiteral("Cannot update. Database or object is read-only."));
    if (Eof() || BOF()) throw JetError(Err::NoCurrentRecord, QStringLiteral("No current record."));
    mode_ = Mode::Editing;
    buffer_ = rows_[pos_];
    touched_ = QVector<bool>(names_.size(), false);
}

void Recordset::SetField(const QString& name, const QVariant& value) {
    int i = FieldIndex(name);
    if (i < 0) throw JetError(Err::FieldNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    SetField(i, value);
}

void Recordset::SetField(int index, const QVariant& value) {
    if (mode_ == Mode::None) throw JetError(Err::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    if (index < 0 || index >= names_.size())
        throw JetError(Err::FieldNotFound, QStringLiteral("Item not found in this collection."));
    buffer_[index] = value;
    touched_[index] = true;
}

void Recordset::Update() {
    if (mode_ == Mode::None) throw JetError(Err::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    auto db = owner_.lock();
    if (!db || !db->isOpen()) throw JetError(Err::ObjectInvalid, QStringLiteral("Object invalid or no longer set."));
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < names_.size(); ++i) {
        if (!touched_[i]) continue;
        cols << quoteId(names_[i]);
        vals << buffer_[i];
    }
    if (mode_ == Mode::Adding) {
        QString sql;
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteId(table_));
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteId(table_), cols.join(','), marks.join(','));
        }
        db->Execute(sql, vals);
        // The new row joins the set at its end; the current row does not move.
        Statement read(*db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                .arg([&] {
                                    QStringList q;
                                    for (const auto& n : names_) q << quoteId(n);
                                    return q.join(',');
                                }(),
                                     quoteId(table_)));
        qint64 rowid = db->LastInsertRowid();
        read.bind(0, rowid);
        QVector<QVariant> row(names_.size());
        if (read.step())
            for (int i = 0; i < names_.size(); ++i) row[i] = read.value(i);
        rows_.push_back(row);
        rowids_.push_back(rowid);
    } else {
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const auto& c : cols) sets << c + QStringLiteral(" = ?");
            vals << rowids_[pos_];
            db->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteId(table_), sets.join(',')), vals);
        }
        rows_[pos_] = buffer_;
    }
    mode_ = Mode::None;
}

void Recordset::CancelUpdate() { mode_ = Mode::None; }

void Recordset::Delete() {
    if (table_.isEmpty()) throw JetError(Err::NotUpdatable, QStringLiteral("Cannot update. Database or object is read-only."));
    if (Eof() || BOF()) throw JetError(Err::NoCurrentRecord, QStringLiteral("No current record."));
    auto db = owner_.lock();
    if (!db || !db->isOpen()) throw JetError(Err::ObjectInvalid, QStringLiteral("Object invalid or no longer set."));
    db->Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteId(table_)), {rowids_[pos_]});
    rows_.erase(rows_.begin() + pos_);
    rowids_.erase(rowids_.begin() + pos_);
}

void Recordset::Close() {
    rows_.clear();
    rowids_.clear();
    names_.clear();
    db_ = nullptr;
    owner_.reset();
    mode_ = Mode::None;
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
    static const QRegularExpression notUpdatable(
        QStringLiteral("\\b(DISTINCT|GROUP\\s+BY|UNION|JOIN)\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression selectHead(QStringLiteral("^\\s*SELECT\\s+"), QRegularExpression::CaseInsensitiveOption);
    std::unique_ptr<Statement> st;
    bool withRowid = false;
    if (single && !table.isEmpty() && !notUpdatable.match(translated).hasMatch()) {
        auto head = selectHead.match(translated);
        if (head.hasMatch()) {
            QString withId = QStringLiteral("SELECT %1.rowid AS _jet_rowid, ").arg(quoteId(table)) +
                             translated.mid(head.capturedEnd());
            try {
                st = std::make_unique<Statement>(*this, withId);
                withRowid = true;
            } catch (const JetError&) {
                st.reset();
            }
        }
    }
    if (!st) st = std::move(first);
    else first.reset();

    st->bindAll(params);
    const int offset = withRowid ? 1 : 0;
    for (int c = offset; c < st->columnCount(); ++c) {
        QString origin;
        if (const char* o = sqlite3_column_origin_name(st->stmt_, c)) origin = QString::fromUtf8(o);
        QString shown = st->columnName(c);
        // "Dati.TagKey" and "TagKey" both name the column
        rs.names_ << shown;
    }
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
    BeginTrans();
    try {
        Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteId(def.Name), cols.join(QStringLiteral(", "))));
        for (const auto& f : def.Fields) {
            int size = f.Size > 0 || f.Type == FieldType::Memo ? f.Size : defaultSize(f.Type);
            Execute(QStringLiteral("INSERT OR REPLACE INTO %1 (tbl, col, type, size, required) VALUES (?, ?, ?, ?, ?)").arg(kColumnsTable),
                    {def.Name, f.Name, int(f.Type), size, f.Required ? 1 : 0});
            if (f.Type == FieldType::Text) writeSizeTriggers(def.Name, f.Name, size);
        }
        CommitTrans();
    } catch (...) {
        Rollback();
        throw;
    }
}

// Jet DDL the archive code sends: CREATE TABLE, ALTER TABLE ... ALTER COLUMN / ADD COLUMN,
// DROP TABLE. Anything else passes through to the engine.
void Database::runDdl(const QString& sql, bool* handled) {
    *handled = false;
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+\\[?(\\w+)\\]?\\s*\\((.*)\\)\\s*;?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(QStringLiteral("^\\s*\\[?(\\w+)\\]?\\s+(\\w+)\\s*(?:\\(\\s*(\\d+)\\s*\\))?(\\s+NOT\\s+NULL)?.*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alter(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\\[?(\\w+)\\]?\\s+(ALTER|ADD)\\s+(?:COLUMN\\s+)?(.*?)\\s*;?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(QStringLiteral("^\\s*DROP\\s+TABLE\\s+\\[?(\\w+)\\]?\\s*;?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (auto m = create.match(sql); m.hasMatch()) {
        TableDef def;
        def.Name = m.captured(1);
        for (const QString& part : m.captured(2).split(QLatin1Char(','))) {
            auto c = column.match(part);
            FieldDef f;
            if (!c.hasMatch() || !parseType(c.captured(2), c.captured(3), &f.Type, &f.Size))
                throw JetError(Err::Syntax, QStringLiteral("Syntax error in field definition: %1").arg(part.trimmed()));
            f.Name = c.captured(1);
            f.Required = !c.captured(4).isEmpty();
            def.Fields << f;
        }
        CreateTable(def);
        *handled = true;
        return;
    }
    if (auto m = alter.match(sql); m.hasMatch()) {
        auto c = column.match(m.captured(3));
        FieldDef f;
        if (!c.hasMatch() || !parseType(c.captured(2), c.captured(3), &f.Type, &f.Size))
            throw JetError(Err::Syntax, QStringLiteral("Syntax error in ALTER TABLE statement."));
        f.Name = c.captured(1);
        f.Required = !c.captured(4).isEmpty();
        const QString table = m.captured(1);
        if (m.captured(2).compare(QLatin1String("ALTER"), Qt::CaseInsensitive) == 0) {
            const FieldDef current = GetTableDef(table).field(f.Name);
            if (current.Type != FieldType::Text || f.Type != FieldType::Text)
                throw JetError(Err::Generic, QStringLiteral("Only the size of a text column can be changed."));
            SetFieldSize(table, f.Name, f.Size);
        } else {
            BeginTrans();
            try {
                QString c2 = quoteId(f.Name) + QLatin1Char(' ') + typeSql(f.Type);
                if (f.Required)
                    c2 += (f.Type == FieldType::Text || f.Type == FieldType::Memo) ? QStringLiteral(" NOT NULL DEFAULT ''")
                                                                                   : QStringLiteral(" NOT NULL DEFAULT 0");
                Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteId(table), c2));
                Execute(QStringLiteral("INSERT OR REPLACE INTO %1 (tbl, col, type, size, required) VALUES (?, ?, ?, ?, ?)").arg(kColumnsTable),
                        {table, f.Name, int(f.Type), f.Size, f.Required ? 1 : 0});
                if (f.Type == FieldType::Text) writeSizeTriggers(table, f.Name, f.Size);
                CommitTrans();
            } catch (...) {
                Rollback();
                throw;
            }
        }
        *handled = true;
        return;
    }
    if (auto m = drop.match(sql); m.hasMatch()) {
        BeginTrans();
        try {
            Execute(QStringLiteral("DROP TABLE %1").arg(quoteId(m.captured(1)) + QString()));
            Execute(QStringLiteral("DELETE FROM %1 WHERE tbl = ?").arg(kColumnsTable), {m.captured(1)});
            CommitTrans();
        } catch (...) {
            Rollback();
            throw;
        }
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
    BeginTrans();
    try {
        // A size that a stored value does not fit is refused whole: nothing is cut.
        QVariant longer = Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE length(%2) > ? LIMIT 1").arg(quoteId(def.Name), quoteId(f.Name)), {size});
        if (!longer.isNull())
            throw JetError(Err::FieldTooSmall,
                           QStringLiteral("The field %1.%2 is too small for the data already stored.").arg(def.Name, f.Name));
        Execute(QStringLiteral("UPDATE %1 SET size = ? WHERE tbl = ? AND col = ?").arg(kColumnsTable), {size, def.Name, f.Name});
        writeSizeTriggers(def.Name, f.Name, size);
        CommitTrans();
    } catch (...) {
        Rollback();
        throw;
    }
}

void Database::NewPassword(const QString& oldPassword, const QString& newPassword) {
    ensureOpen();
    QVariant stored = Scalar(QStringLiteral("SELECT value FROM %1 WHERE key = 'password'").arg(kMetaTable));
    if (!verifyCheck(stored.toString(), oldPassword))
        throw JetError(Err::NotAValidPassword, QStringLiteral("Not a valid password."));
    Execute(QStringLiteral("UPDATE %1 SET value = ? WHERE key = 'password'").arg(kMetaTable), {makeCheck(newPassword)});
}

void Database::BeginTrans() {
    ensureOpen();
    if (depth_ == 0) Execute(QStringLiteral("BEGIN"));
    else Execute(QStringLiteral("SAVEPOINT jet_%1").arg(depth_));
    ++depth_;
}

void Database::CommitTrans() {
    ensureOpen();
    if (depth_ == 0) throw JetError(Err::TransactionState, QStringLiteral("Commit or rollback without BeginTrans."));
    --depth_;
    if (depth_ == 0) Execute(QStringLiteral("COMMIT"));
    else Execute(QStringLiteral("RELEASE jet_%1").arg(depth_));
}

void Database::Rollback() {
    ensureOpen();
    if (depth_ == 0) throw JetError(Err::TransactionState, QStringLiteral("Commit or rollback without BeginTrans."));
    --depth_;
    if (depth_ == 0) {
        if (!sqlite3_get_autocommit(handle_)) Execute(QStringLiteral("ROLLBACK"));
    } else {
        Execute(QStringLiteral("ROLLBACK TO jet_%1").arg(depth_));
        Execute(QStringLiteral("RELEASE jet_%1").arg(depth_));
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
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
    depth_ = 0;
    if (!lockKey_.isEmpty()) {
        std::lock_guard<std::mutex> g(gLockMutex);
        gLocked.erase(lockKey_);
        lockKey_.clear();
    }
}

// ---------------------------------------------------------------- Workspace

namespace {

sqlite3* openHandle(const QString& path, bool readOnly, bool create) {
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

}  // namespace

DatabasePtr Workspace::OpenDatabase(const QString& path, bool exclusive, bool readOnly, const QString& password) {
    prune();
    if (!QFileInfo(path).isFile())
        throw JetError(Err::CouldNotFindFile, QStringLiteral("Could not find file '%1'.").arg(path));
    const QString key = lockKeyFor(path);
    {
        std::lock_guard<std::mutex> g(gLockMutex);
        if (gLocked.count(key))
            throw JetError(Err::FileInUse, QStringLiteral("The file '%1' is already in use.").arg(path));
    }
    auto db = DatabasePtr(new Database());
    db->path_ = QFileInfo(path).absoluteFilePath();
    db->readOnly_ = readOnly;
    db->handle_ = openHandle(path, readOnly, false);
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
        QVariant stored;
        try {
            stored = db->Scalar(QStringLiteral("SELECT value FROM %1 WHERE key = 'password'").arg(kMetaTable));
        } catch (const JetError& e) {
            if (e.number() == Err::FileInUse) throw;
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
        std::lock_guard<std::mutex> g(gLockMutex);
        gLocked.insert(key);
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
