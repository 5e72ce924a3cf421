#include "store/AggiornaArchivio.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/StoreFixture.h"

using namespace stirpo;

namespace {

class ArchivioAggiorna : public test::StoreFixture {
protected:
    // A closed archive that says it was written by that version; prepara changes it further.
    QString archivio(const QString& versione, const std::function<void(jet::Database&)>& prepara = {}) {
        const QString path = env.copyModule("Storico.rdb");
        auto db = WsArchivio.OpenDatabase(path, true, false, PasswordArchivio());
        db->Execute("UPDATE Principale SET Versione = ?", {versione});
        if (prepara) prepara(*db);
        db->Close();
        return path;
    }
    jet::DatabasePtr apri(const QString& path) { return WsArchivio.OpenDatabase(path, true, false, PasswordArchivio()); }
    QStringList colonne(jet::Database& db, const QString& tabella) {
        QStringList out;
        for (const auto& f : db.GetTableDef(tabella).Fields) out << f.Name;
        return out;
    }
};

void dato(jet::Database& db, const char* id, const char* tipo, int chiave, const QVariant& testo) {
    db.Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)", {id, tipo, id, chiave, testo});
}

}  // namespace

TEST(RevisioneArchivio, IsTheNumberAfterTheSecondPoint) {
    EXPECT_EQ(RevisioneDaVersione("7.0.1205"), 1205);
    EXPECT_EQ(RevisioneDaVersione("6.5.880"), 880);
    EXPECT_EQ(RevisioneDaVersione("7.0"), 0);
    EXPECT_EQ(RevisioneDaVersione(""), 0);
    EXPECT_EQ(RevisioneDaVersione("7.0.1169b"), 1169);
}

TEST_F(ArchivioAggiorna, AnArchiveOfThisRevisionIsLeftAsItIs) {
    const QString path = archivio(VersioneProgramma());
    const QByteArray prima = test::LeggiFile(path);
    ApriData(path);
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->progressLog.contains("end"));
    DbArchivio->Close();
    EXPECT_EQ(test::LeggiFile(path), prima);
}

TEST_F(ArchivioAggiorna, Revision880WithThirteenColumnsGetsNumGruppiAndItsOldFileUnderOld) {
    const QString path = archivio("6.5.880", [](jet::Database& db) {
        db.Execute("ALTER TABLE Principale DROP COLUMN NumGruppi");
        db.Execute("DELETE FROM Tags WHERE TagId <> 'HEAD'");
        db.Execute("DROP TABLE Lingue");
        dato(db, "I1", "OCCU", 30000000, "fabbro");
    });
    const QByteArray prima = test::LeggiFile(path);
    ui->messageAnswers = {6, 1};
    ApriData(path);
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({31, 23}));
    EXPECT_EQ(ui->messages[0].buttons, QVector<int>({6, 7, 0}));
    EXPECT_EQ(ui->messages[1].icon, 4);
    EXPECT_EQ(ParametroMessaggio[1], env.path("Old/Storico.Old"));

    jet::Database& db = *DbArchivio;
    EXPECT_EQ(db.Name(), path);
    EXPECT_EQ(colonne(db, "Principale").size(), 14);
    EXPECT_EQ(db.Scalar("SELECT NumGruppi FROM Principale").toInt(), 0);
    EXPECT_FALSE(db.Scalar("SELECT NumGruppi FROM Principale").isNull());
    EXPECT_EQ(db.Scalar("SELECT Versione FROM Principale").toString(), "7.0.1205");
    EXPECT_EQ(db.Scalar("SELECT TagTesto FROM Dati WHERE TagIndiId = 'I1'").toString(), "fabbro");
    auto modulo = WsArchivio.OpenDatabase(PercorsoModulo(), false, true, PasswordArchivio());
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tags").toInt(), modulo->Scalar("SELECT COUNT(*) FROM Tags").toInt());
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Lingue").toInt(), modulo->Scalar("SELECT COUNT(*) FROM Lingue").toInt());
    EXPECT_EQ(colonne(db, "Lingue"), colonne(*modulo, "Lingue"));
    modulo->Close();

    EXPECT_EQ(test::LeggiFile(env.path("Old/Storico.Old")), prima);
    EXPECT_FALSE(QFile::exists(env.path("Storico.Old")));
}

TEST_F(ArchivioAggiorna, ATakenBackupNameInOldGetsANumber) {
    test::ScriviFile(env.path("Old/Storico.Old"), "copia di prima");
    const QString path = archivio("7.0.1169");
    ui->messageAnswers = {6, 1};
    ApriData(path);
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(ParametroMessaggio[1], env.path("Old/Storico(1).old"));
    EXPECT_EQ(test::LeggiFile(env.path("Old/Storico.Old")), "copia di prima");
}

TEST_F(ArchivioAggiorna, ATooNewArchiveGivesMessage209AndIsNotChanged) {
    const QString path = archivio("7.0.9999");
    const QByteArray prima = test::LeggiFile(path);
    ApriData(path);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({209}));
    EXPECT_EQ(ParametroMessaggio[1], path);
    EXPECT_FALSE(DbArchivio->isOpen());
    EXPECT_EQ(test::LeggiFile(path), prima);
}

TEST_F(ArchivioAggiorna, AModuleFileOfAnotherVersionGivesMessage205) {
    ChiudiModuloTesti();
    {
        auto modulo = apri(PercorsoModulo());
        modulo->Execute("UPDATE Principale SET Versione = '6.9'");
        modulo->Close();
    }
    const QString path = archivio("7.0.1169");
    const QByteArray prima = test::LeggiFile(path);
    ApriData(path);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({205}));
    EXPECT_EQ(test::LeggiFile(path), prima);
}

TEST_F(ArchivioAggiorna, AFailingStepPutsTheArchiveBackAsItWas) {
    // Thirteen columns but NumGruppi already there: adding it again fails.
    const QString path = archivio("6.5.880", [](jet::Database& db) { db.Execute("ALTER TABLE Principale DROP COLUMN NumNote"); });
    const QByteArray prima = test::LeggiFile(path);
    ui->messageAnswers = {6, 1};
    ApriData(path);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({31, 24}));
    EXPECT_EQ(ui->messages[1].icon, 5);
    EXPECT_EQ(test::LeggiFile(path), prima);
    auto db = apri(path);
    EXPECT_EQ(db->Scalar("SELECT Versione FROM Principale").toString(), "6.5.880");
    db->Close();
}

TEST_F(ArchivioAggiorna, AnArchiveOlderThan723IsRebuiltFromTheModuleFile) {
    const QString path = archivio("5.2.600", [](jet::Database& db) {
        db.Execute("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(120)");
        db.Execute("ALTER TABLE Principale DROP COLUMN NumGruppi");
        db.Execute("UPDATE Principale SET NumIndividui = 4, Proprietario = 'Anna'");
        dato(db, "I1", "NOTE", 10000000, "");
        dato(db, "I1", "EVEN", 20000000, "E12");
        dato(db, "I1", "EVEN", 30000000, "Ex");
        dato(db, "S1", "_SREPO", 10000000, "R1");
        dato(db, "I1", "OCCU", 40000000, QString(110, 'o'));
        db.Execute("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES ('Anna /Rossi/', 'I1', 'F')");
        for (const char* figlio : {"I1", "I2", "I3"})
            db.Execute("INSERT INTO RelFigli (IndiId, FamFiglioId) VALUES (?, 'F1')", {figlio});
        db.Execute("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES ('I4', 'F1', 3)");
    });
    ui->messageAnswers = {6, 1};
    ApriData(path);
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({31, 23}));

    jet::Database& db = *DbArchivio;
    EXPECT_EQ(db.FieldSize("Dati", "TagTesto"), 120);
    EXPECT_EQ(db.FieldSize("Individuo", "Nome"), 120);
    EXPECT_TRUE(db.Scalar("SELECT TagTesto FROM Dati WHERE TagTipo = 'NOTE'").isNull());
    EXPECT_EQ(db.Scalar("SELECT TagTipo FROM Dati WHERE TagKey = 20000000").toString(), "_HIST");
    EXPECT_EQ(db.Scalar("SELECT TagTipo FROM Dati WHERE TagKey = 30000000").toString(), "EVEN");
    EXPECT_EQ(db.Scalar("SELECT TagTipo FROM Dati WHERE TagIndiId = 'S1'").toString(), "_SREP");
    EXPECT_EQ(db.Scalar("SELECT LEN(TagTesto) FROM Dati WHERE TagKey = 40000000").toInt(), 110);
    EXPECT_EQ(db.Scalar("SELECT Nome FROM Individuo").toString(), "Anna /Rossi/");
    auto p = db.OpenRecordset("SELECT * FROM Principale");
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.Fields("NumIndividui").toInt(), 4);
    EXPECT_EQ(p.Fields("Proprietario").toString(), "Anna");
    EXPECT_EQ(p.Fields("NumGruppi").toInt(), 0);
    EXPECT_EQ(p.Fields("Versione").toString(), "7.0.1205");
    QVariantList ordini;
    for (auto rs = db.OpenRecordset("SELECT OrdineFigli FROM RelFigli ORDER BY IndiId"); !rs.Eof(); rs.MoveNext())
        ordini << rs.Fields(0);
    EXPECT_EQ(ordini, QVariantList({QVariant(), 1, 2}));
    EXPECT_TRUE(db.Scalar("SELECT OrdineConiugi FROM RelConiugi").isNull());
    EXPECT_TRUE(QFile::exists(env.path("Old/Storico.Old")));
    EXPECT_EQ(test::FileInCartella(env.dir()).filter("Storico"), QStringList({"Storico.rdb"}));
}
