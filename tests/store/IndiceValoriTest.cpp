#include "store/Archivio.h"
#include "store/Condivise.h"
#include "support/ControlloSqlite.h"
#include "support/StoreFixture.h"

#include <sqlite3.h>

using namespace stirpo;
using namespace stirpo::test;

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
        {"IdxIndividuoNomeDato",
         "SELECT COUNT(*) FROM Individuo INDEXED BY IdxIndividuoNomeDato WHERE (CASE WHEN instr(Nome, '/') > 0 THEN "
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

// The instr an earlier build put in place of SQLite's: UTF-16 units, blind to case.
void instrUtf16(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto testo = [&](int i) {
        return QString(static_cast<const QChar*>(sqlite3_value_text16(argv[i])), sqlite3_value_bytes16(argv[i]) / 2);
    };
    sqlite3_result_int64(ctx, testo(0).indexOf(testo(1), 0, Qt::CaseInsensitive) + 1);
}

// The name index an earlier build made over its own instr holds, for a name with a
// character beyond the Basic Multilingual Plane before "/", a key that SQLite's own check
// reports as corruption. Opening the archive drops it and makes the given names' index on
// SQLite's instr, which the stock shell finds sound and the program reads.
TEST_F(IndiceValori, TheNameIndexOfAnEarlierBuildIsReplacedWhenTheArchiveIsOpened) {
    const QString nomeDato =
        "(CASE WHEN instr(Nome, '/') > 0 THEN substr(Nome, 1, instr(Nome, '/') - 1) ELSE Nome END) COLLATE NOCASE";
    const QString path = env.copyModule("Precedente.rdb");
    {
        auto db = WsArchivio.OpenDatabase(path, true, false, PasswordArchivio());
        db->Execute("UPDATE Principale SET Versione = ?", {VersioneProgramma()});
        sqlite3_create_function_v2(db->handle(), "instr", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, instrUtf16,
                                   nullptr, nullptr, nullptr);
        db->Execute("DROP INDEX IdxIndividuoNomeDato");
        db->Execute("CREATE INDEX IdxIndividuoNome ON Individuo ((" + nomeDato + "))");
        db->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I1', ?, 'M'), ('I2', 'Anna /Rossi/', 'F')",
                    {QString::fromUtf8("𝔘𝔫𝔦 /Code/")});
        db->Close();
    }
    const auto prima = IntegritaSqlite(path);
    if (!prima) GTEST_SKIP() << kSenzaSqlite;
    EXPECT_NE(*prima, "ok");

    ApriData(path);
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(indici(*DbArchivio, "IdxIndividuoNome"), 0);
    EXPECT_EQ(indici(*DbArchivio, "IdxIndividuoNomeDato"), 1);
    EXPECT_EQ(DbArchivio->Scalar("SELECT IndiId FROM Individuo INDEXED BY IdxIndividuoNomeDato WHERE " + nomeDato + " = ?",
                                 {QString::fromUtf8("𝔘𝔫𝔦 ")})
                  .toString(),
              "I1");
    DbArchivio->Close();
    EXPECT_EQ(IntegritaSqlite(path).value_or(QString()), "ok");
}

}  // namespace
