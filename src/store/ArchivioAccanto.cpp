#include "store/ArchivioAccanto.h"

#include "store/Condivise.h"

namespace stirpo {

jet::DatabasePtr ApriArchivioAccanto(const QString& percorso) {
    jet::DatabasePtr db = WsArchivio.OpenDatabase(percorso, false, true, PasswordArchivio());
    // Its first read: a file that is no archive, or one that another program locks, can
    // let the opening through and refuse this.
    try {
        db->Scalar(QStringLiteral("SELECT Count(*) FROM Dati WHERE TagKey = 0"));
    } catch (...) {
        db->Close();
        throw;
    }
    return db;
}

}  // namespace stirpo
