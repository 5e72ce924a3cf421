#include "shell/NomeTag.h"

#include "store/Condivise.h"
#include "store/NomiTag.h"

namespace stirpo {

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
