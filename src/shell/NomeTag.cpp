#include "shell/NomeTag.h"

#include "store/Condivise.h"
#include "store/Testi.h"

namespace stirpo {

// The column name is built only from a language code the language table has and only
// when Tags has that column; any other code reads the Italian names.
QString ColonnaNomeTag() {
    // Trees call this once per row: the column is worked out once per archive and language.
    static QString archivio, lingua, colonnaScelta;
    if (archivio == DbArchivio->Name() && lingua == CodiceLingua) return colonnaScelta;
    QString colonna = QStringLiteral("TagNome1");
    if (CodiciLingue().contains(CodiceLingua) &&
        DbArchivio->GetTableDef(QStringLiteral("Tags")).indexOf(QStringLiteral("TagNome") + CodiceLingua) >= 0)
        colonna = QStringLiteral("TagNome") + CodiceLingua;
    archivio = DbArchivio->Name();
    lingua = CodiceLingua;
    colonnaScelta = colonna;
    return colonna;
}

QString NomeTag(const QString& tag) {
    if (!DbArchivio || !DbArchivio->isOpen())
        throw jet::JetError(jet::Err::ObjectInvalid, QStringLiteral("Object invalid or no longer set."));
    auto rs = DbArchivio->OpenRecordset(QStringLiteral("SELECT Tags.%1 FROM Tags WHERE Tags.TagId = ?").arg(ColonnaNomeTag()), {tag});
    if (rs.Eof()) return VocStr(512) + QLatin1Char(' ') + tag;   // "(unknown) TAG"
    return rs.Fields(0).toString();
}

}  // namespace stirpo
