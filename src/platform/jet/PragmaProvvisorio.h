#pragma once
// A pragma of a database set for a while and put back as it was (when the database is
// still open) at the end of the object's life.

#include "platform/NonCopiabile.h"
#include "platform/jet/Jet.h"

#include <QString>
#include <exception>

namespace stirpo::jet {

class PragmaProvvisorio : NonCopiabile {
public:
    PragmaProvvisorio(Database& db, const QString& nome, const QString& valore) : db_(db), nome_(nome) {
        precedente_ = db_.Scalar(QStringLiteral("PRAGMA %1").arg(nome_)).toLongLong();
        db_.Execute(QStringLiteral("PRAGMA %1 = %2").arg(nome_, valore));
    }
    ~PragmaProvvisorio() {
        try {
            if (db_.isOpen()) db_.Execute(QStringLiteral("PRAGMA %1 = %2").arg(nome_).arg(precedente_));
        } catch (const std::exception&) {
        }
    }

private:
    Database& db_;
    QString nome_;
    qint64 precedente_ = 0;
};

}  // namespace stirpo::jet
