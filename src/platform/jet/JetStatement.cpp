#include "platform/jet/JetInterno.h"
#include "platform/vb/Utf8.h"

#include <QDate>

#include <sqlite3.h>

namespace stirpo::jet {

using namespace detail;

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
        case QMetaType::QString: bindText(index, *static_cast<const QString*>(v.constData())); return;
        default: bindText(index, v.toString()); return;
        }
    }
    if (rc != SQLITE_OK) db_->fail(rc, QStringLiteral("bind"));
}

void Statement::bindText(int index, QStringView value) {
    if (size_t(index) >= texts_.size()) texts_.resize(size_t(index) + 1);
    QByteArray& b = texts_[size_t(index)];
    const qsizetype serve = value.size() * 3 + 1;
    if (b.size() < serve) b.resize(serve);
    const int n = vb::ScriviUtf8(value, b.data());
    // The buffer lives until this parameter is bound again: the engine need not copy it.
    const int rc = sqlite3_bind_text(stmt_, index + 1, b.constData(), n, SQLITE_STATIC);
    if (rc != SQLITE_OK) db_->fail(rc, QStringLiteral("bind"));
}

void Statement::bindInt(int index, qint64 value) {
    const int rc = sqlite3_bind_int64(stmt_, index + 1, value);
    if (rc != SQLITE_OK) db_->fail(rc, QStringLiteral("bind"));
}

void Statement::bindDouble(int index, double value) {
    const int rc = sqlite3_bind_double(stmt_, index + 1, value);
    if (rc != SQLITE_OK) db_->fail(rc, QStringLiteral("bind"));
}

void Statement::bindNull(int index) {
    const int rc = sqlite3_bind_null(stmt_, index + 1);
    if (rc != SQLITE_OK) db_->fail(rc, QStringLiteral("bind"));
}

int Statement::run() {
    while (step()) {
    }
    sqlite3_reset(stmt_);
    const int n = sqlite3_changes(db_->handle_);
    db_->affected_ = n;
    return n;
}

bool Statement::isNull(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }

QString Statement::text(int c) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
    if (!p) return {};
    return detail::textFromUtf8(p, sqlite3_column_bytes(stmt_, c));
}

qint64 Statement::integer(int c) const { return sqlite3_column_int64(stmt_, c); }

double Statement::real(int c) const { return sqlite3_column_double(stmt_, c); }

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
    default: return QVariant(text(c));
    }
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int c) const { return QString::fromUtf8(sqlite3_column_name(stmt_, c)); }

}  // namespace stirpo::jet
