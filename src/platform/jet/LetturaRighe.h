#pragma once
// Bulk reading of many rows whose texts are mostly only looked at: the values of the
// current row straight from the engine, a text as its UTF-8 bytes (valid until the next
// step) and turned into a QString only where the caller keeps it. The statement is
// taken as written (no Jet syntax), its values bound as parameters.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

struct sqlite3_stmt;

namespace stirpo::jet {

class Database;

class LetturaRighe {
public:
    LetturaRighe(Database& db, const QString& sql);
    ~LetturaRighe();
    LetturaRighe(const LetturaRighe&) = delete;
    LetturaRighe& operator=(const LetturaRighe&) = delete;

    void bindText(int index, QStringView value);     // index from 0
    bool step();                                      // true while a row is ready
    void reset();                                     // back to the start, bindings kept

    bool isNull(int column) const;
    int type(int column) const;                       // the engine's type code (SQLITE_INTEGER ...)
    bool isInteger(int column) const;                 // stored as a whole number
    bool isText(int column) const;
    QByteArrayView utf8(int column) const;            // empty for Null; a number as its text
    QString text(int column) const;                   // as Statement::text
    qint64 integer(int column) const;
    double real(int column) const;

private:
    Database* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QByteArray bound_;
};

}  // namespace stirpo::jet
