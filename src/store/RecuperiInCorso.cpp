#include "store/RecuperiInCorso.h"

#include "platform/jet/JetErrors.h"

#include <QFileInfo>
#include <QSet>

namespace stirpo {

namespace {

QSet<QString>& inRecupero() {
    static QSet<QString> archivi;
    return archivi;
}

QString chiaveRecupero(const QString& percorso) { return QFileInfo(percorso).absoluteFilePath(); }

}  // namespace

bool RecuperoInCorso(const QString& percorso) {
    return !percorso.isEmpty() && inRecupero().contains(chiaveRecupero(percorso));
}

PresaRecupero::PresaRecupero(const QString& percorso) : chiave_(chiaveRecupero(percorso)) {
    if (inRecupero().contains(chiave_))
        throw jet::JetError(jet::Err::FileInUse, QStringLiteral("The archive is being recovered: %1").arg(percorso));
    inRecupero().insert(chiave_);
}

PresaRecupero::~PresaRecupero() { inRecupero().remove(chiave_); }

}  // namespace stirpo
