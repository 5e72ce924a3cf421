#include "store/ArchivioAccanto.h"

#include "store/Condivise.h"

namespace stirpo {

jet::DatabasePtr ApriArchivioAccanto(const QString& percorso, bool scrittura) {
    jet::DatabasePtr db;
    if (!scrittura) {
        db = WsArchivio.OpenDatabase(percorso, false, true, PasswordArchivio());
    } else {
        // pending: the upgrade check of another archive (AggiornaArchivio works on the open
        // DbArchivio) comes with the first caller that writes into another archive.
        try {
            db = WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
        } catch (const jet::JetError& e) {
            if (e.number() != jet::Err::NotAValidPassword) throw;
            db = WsArchivio.OpenDatabase(percorso, true, false, PasswordVecchia());
            db->NewPassword(PasswordVecchia(), PasswordArchivio());
        }
    }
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
