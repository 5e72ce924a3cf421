#include "store/Archivio.h"
#include "store/Condivise.h"
#include "support/StoreFixture.h"

using namespace stirpo;

namespace {

class IndiceValori : public test::StoreFixture {};

qint64 indici(jet::Database& db) {
    return db.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'IdxDatiTipoTesto'").toLongLong();
}

// A new archive has the index of a tag's values; an archive made before it gets it when
// it is opened.
TEST_F(IndiceValori, AnArchiveWithoutTheIndexGetsItWhenOpened) {
    const QString path = env.copyModule("Vecchio.rdb");
    {
        auto db = WsArchivio.OpenDatabase(path, true, false, PasswordArchivio());
        EXPECT_EQ(indici(*db), 1);
        db->Execute("UPDATE Principale SET Versione = ?", {VersioneProgramma()});
        db->Execute("DROP INDEX IdxDatiTipoTesto");
        EXPECT_EQ(indici(*db), 0);
        db->Close();
    }
    ApriData(path);
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(indici(*DbArchivio), 1);
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati INDEXED BY IdxDatiTipoTesto WHERE TagTipo = 'PLAC'").toLongLong(), 0);
}

}  // namespace
