#include "store/NomiTag.h"

#include "store/Condivise.h"
#include "store/Testi.h"

namespace stirpo {

QString ColonnaNomeTagDi(jet::Database& db) {
    const QString propria = QStringLiteral("TagNome") + CodiceLingua;
    if (CodiciLingue().contains(CodiceLingua) && db.GetTableDef(QStringLiteral("Tags")).indexOf(propria) >= 0)
        return propria;
    return QStringLiteral("TagNome1");
}

QString NomeTagDi(jet::Database& db, const QString& tag, const QString& colonna) {
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Tags.%1 FROM Tags WHERE Tags.TagId = ?").arg(colonna), {tag});
    if (rs.Eof()) return VocStr(512) + QLatin1Char(' ') + tag;   // "(unknown) TAG"
    return rs.Fields(0).toString();
}

QString ColonnaNomeTag() {
    // Trees call this once per row: the column is worked out once per archive and language.
    static QString archivio, lingua, colonnaScelta;
    if (archivio == DbArchivio->Name() && lingua == CodiceLingua) return colonnaScelta;
    colonnaScelta = ColonnaNomeTagDi(*DbArchivio);
    archivio = DbArchivio->Name();
    lingua = CodiceLingua;
    return colonnaScelta;
}

QString NomeTag(const QString& tag) {
    if (!DbArchivio || !DbArchivio->isOpen())
        throw jet::JetError(jet::Err::ObjectInvalid, QStringLiteral("Object invalid or no longer set."));
    return NomeTagDi(*DbArchivio, tag, ColonnaNomeTag());
}

}  // namespace stirpo
