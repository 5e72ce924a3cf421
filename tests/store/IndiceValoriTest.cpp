#include "store/Archivio.h"
#include "store/Condivise.h"
#include "support/StoreFixture.h"

using namespace stirpo;

namespace {

class IndiceValori : public test::StoreFixture {};

qint64 indici(jet::Database& db, const QString& nome) {
    return db.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?", {nome}).toLongLong();
}

// A new archive has the indexes later revisions added (a tag's values, the given names and
// the whole order of the person list); an archive made before them gets each when it is opened, and the
// engine reads through it.
TEST_F(IndiceValori, AnArchiveWithoutTheIndexGetsItWhenOpened) {
    struct Caso {
        QString indice, lettura;
    };
    const Caso casi[] = {
        {"IdxDatiTipoTesto", "SELECT COUNT(*) FROM Dati INDEXED BY IdxDatiTipoTesto WHERE TagTipo = 'PLAC'"},
        {"IdxIndividuoNome",
         "SELECT COUNT(*) FROM Individuo INDEXED BY IdxIndividuoNome WHERE (CASE WHEN instr(Nome, '/') > 0 THEN "
         "substr(Nome, 1, instr(Nome, '/') - 1) ELSE Nome END) COLLATE NOCASE <= 'mario'"},
        {"IdxIndividuoElenco", "SELECT COUNT(*) FROM Individuo INDEXED BY IdxIndividuoElenco WHERE Nome <= 'mario'"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.indice.toStdString());
        if (DbArchivio) {
            DbArchivio->Close();
            DbArchivio.reset();
        }
        const QString path = env.copyModule("Vecchio.rdb");
        {
            auto db = WsArchivio.OpenDatabase(path, true, false, PasswordArchivio());
            EXPECT_EQ(indici(*db, c.indice), 1);
            db->Execute("UPDATE Principale SET Versione = ?", {VersioneProgramma()});
            db->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I1', 'Anna /Rossi/', 'F'), "
                        "('I2', 'Zeno /Rossi/', 'M'), ('I3', NULL, NULL)");
            db->Execute("DROP INDEX " + c.indice);
            EXPECT_EQ(indici(*db, c.indice), 0);
            db->Close();
        }
        ApriData(path);
        ASSERT_EQ(EsitoAnnullato, 0);
        EXPECT_EQ(indici(*DbArchivio, c.indice), 1);
        // Every other index of the module is there too, once.
        EXPECT_EQ(indici(*DbArchivio, "IdxIndividuoId"), 1);
        EXPECT_EQ(DbArchivio->Scalar(c.lettura).toLongLong(), c.indice == "IdxDatiTipoTesto" ? 0 : 1);
    }
}

}  // namespace
