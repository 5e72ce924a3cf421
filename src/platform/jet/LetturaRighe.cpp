#include "platform/jet/LetturaRighe.h"

#include "platform/jet/JetErrors.h"
#include "platform/jet/JetInterno.h"

#include <sqlite3.h>

namespace stirpo::jet {

LetturaRighe::LetturaRighe(Database& db, const QString& sql) : db_(&db) {
    if (!db.isOpen()) throw JetError(Err::ObjectInvalid, QStringLiteral("Object invalid or no longer set."));
    const QByteArray testo = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db.handle(), testo.constData(), int(testo.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db.handle()));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw JetError(detail::mapSqliteError(rc, msg), msg + QStringLiteral(" [") + sql + QLatin1Char(']'));
    }
}

LetturaRighe::~LetturaRighe() { sqlite3_finalize(stmt_); }

void LetturaRighe::bindText(int index, QStringView value) {
    bound_ = value.toUtf8();
    sqlite3_bind_text(stmt_, index + 1, bound_.constData(), int(bound_.size()), SQLITE_TRANSIENT);
}

bool LetturaRighe::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db_->handle()));
    sqlite3_reset(stmt_);
    throw JetError(detail::mapSqliteError(rc, msg), msg);
}

void LetturaRighe::reset() { sqlite3_reset(stmt_); }

bool LetturaRighe::isNull(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }
int LetturaRighe::type(int c) const { return sqlite3_column_type(stmt_, c); }
bool LetturaRighe::isInteger(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_INTEGER; }
bool LetturaRighe::isText(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_TEXT; }

QByteArrayView LetturaRighe::utf8(int c) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
    if (!p) return {};
    return QByteArrayView(p, sqlite3_column_bytes(stmt_, c));
}

QString LetturaRighe::text(int c) const {
    const QByteArrayView u = utf8(c);
    if (u.isNull()) return {};
    return detail::textFromUtf8(u.data(), u.size());
}

qint64 LetturaRighe::integer(int c) const { return sqlite3_column_int64(stmt_, c); }
double LetturaRighe::real(int c) const { return sqlite3_column_double(stmt_, c); }

}  // namespace stirpo::jet
