// The faults found by fuzzing and stress runs, each on its fixture of
// tests/data/reliability: couples with a sex other than M and F, pointers left behind by
// the program's own deletions, a child listed twice, the change stamp's key, the change
// date of a record with several, and the import of a folder or a missing file.

#include "gedcom/GedcomImporta.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Elimina.h"
#include "store/Famiglie.h"
#include "store/Transazioni.h"
#include "support/GedcomProva.h"
#include "support/RigheProva.h"
#include "support/TestEnv.h"
#include "windows/Condivise.h"
#include "windows/SalvataggioEditor.h"
#include "windows/ScrittureContesto.h"

#include <QDateTime>
#include <QDir>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Affidabilita : public GedcomFixture {
protected:
    void SetUp() override {
        GedcomFixture::SetUp();
        CambiaSelezione({.id = QStringLiteral("I0")});
    }
    void importaFixture(const QString& nome) {
        importa(TestData(QStringLiteral("reliability/") + nome));
        ASSERT_EQ(EsitoAnnullato, 0) << nome.toStdString();
        ui->messages.clear();
        ui->messageAnswers.clear();
        EsitoAnnullato = 0;
    }
    QString persona(const QString& nome) {
        return DbArchivio->Scalar("SELECT IndiId FROM Individuo WHERE Nome = ?", {nome}).toString();
    }
    QString famigliaDi(const QString& coniuge) {
        return DbArchivio->Scalar("SELECT FamConiugeId FROM RelConiugi WHERE IndiId = ?", {coniuge}).toString();
    }
    // Pointer rows anywhere that name the record.
    qint64 puntatoriA(const QString& id, const QString& tag) {
        return Conta("SELECT COUNT(*) FROM Dati WHERE TagTesto = ? AND TagTipo = ?", {id, tag});
    }
};

}  // namespace

// ------------------------------------------------------------------ couples of sex "U"

TEST_F(Affidabilita, ACoupleWithAPersonOfSexUIsRefusedAndNothingIsWritten) {
    importaFixture("couple-sex-u.ged");
    const QString u = persona("Mathias /Nantes/");
    const QString anna = persona("Anna /Rennes/");
    ASSERT_FALSE(u.isEmpty());
    ASSERT_EQ(DbArchivio->Scalar("SELECT Sesso FROM Individuo WHERE IndiId = ?", {u}).toString(), "U");
    Persona("I90", "Altro /Sesso/", "X");
    const qint64 famiglie = LeggiContatore("NumFamiglie");
    const std::pair<QString, QString> casi[] = {{u, anna}, {anna, u}, {"I90", anna}, {anna, "I90"}};
    for (const auto& [chi, con] : casi) {
        ui->messages.clear();
        QString f, sesso, partner = con;
        const EsitoScrittura esito = CreaFamigliaConiugi(true, f, chi, sesso, partner, IdCorrente);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{196}) << chi.toStdString() << " " << con.toStdString();
        EXPECT_TRUE(Rifiutata(esito));
    }
    EXPECT_EQ(LeggiContatore("NumFamiglie"), famiglie);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo IN ('HUSB', 'WIFE')"), 0);
}

TEST_F(Affidabilita, APersonOfSexUJoinsNoExistingFamilyAndIsNoParent) {
    importaFixture("couple-sex-u.ged");
    const QString u = persona("Mathias /Nantes/");
    const QString anna = persona("Anna /Rennes/");
    FamigliaProva("F50", QString(), anna);
    ui->messages.clear();
    QString f = "F50", sesso, partner;
    CreaFamigliaConiugi(false, f, u, sesso, partner, IdCorrente);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{196});
    EXPECT_EQ(Righe("F50"), QStringList{"WIFE:20000000:F50:" + anna});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = 'F50'"), 1);

    // As a single parent: refused as a parent without sex is.
    ui->messages.clear();
    EsitoAnnullato = 0;
    EXPECT_TRUE(Rifiutata(CollegaParenti(true, anna, u, 34)));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{40});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 0);
}

TEST_F(Affidabilita, AManAndAWomanStillMakeACoupleWhateverTheLetterCase) {
    Persona("I70", "Uomo /A/", "m");
    Persona("I71", "Donna /B/", "F");
    QString f, sesso, partner = "I70";
    EXPECT_FALSE(Rifiutata(CreaFamigliaConiugi(true, f, "I71", sesso, partner, IdCorrente)));
    EXPECT_EQ(Righe(f), (QStringList{"HUSB:10000000:" + f + ":I70", "WIFE:20000000:" + f + ":I71"}));
    EXPECT_EQ(sesso, "F");
}

// ------------------------------------------------------------- no dangling pointers

TEST_F(Affidabilita, DeletingAFamilyRemovesTheSealingPointerToIt) {
    importaFixture("famc-dangling.ged");
    const QString padre = persona("Father /A/");
    const QString figlio = persona("Child /A/");
    const QString f = famigliaDi(padre);
    ASSERT_EQ(puntatoriA(f, "FAMC"), 1);
    ui->messageAnswers = {6};
    EliminaRecord(f);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{54});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ?", {f}), 0);
    EXPECT_EQ(puntatoriA(f, "FAMC"), 0);
    // The sealing itself stays with the child.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagTipo = 'SLGC'", {figlio}), 1);
}

TEST_F(Affidabilita, AnUnlinkThatDissolvesTheFamilyRemovesThePointersToIt) {
    importaFixture("famc-dangling.ged");
    QString padre = persona("Father /A/");
    QString f = famigliaDi(padre);
    CambiaSelezione({.tag = "HUSB"});
    ScollegaDaFamiglia(IdCorrente, f, padre, TagCorrente, false, 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = ?", {f}), 0);
    EXPECT_EQ(puntatoriA(f, "FAMC"), 0);
}

TEST_F(Affidabilita, DeletingTheLastRowOfARecordRemovesThePointersToTheRecord) {
    importaFixture("last-row-of-record.ged");
    const QString m = DbArchivio->Scalar("SELECT TagIndiId FROM Dati WHERE TagTipo = 'NAME' AND TagTesto = 'Jane Submitter'").toString();
    ASSERT_FALSE(m.isEmpty());
    // More pointers to it, as a large file has: one per individual.
    for (int i = 0; i < 50; ++i) {
        Persona(QStringLiteral("I%1").arg(100 + i), "P /Q/", "M");
        Riga(QStringLiteral("I%1").arg(100 + i), "SUBM", 30000000, {}, m);
    }
    const qint64 chiave = DbArchivio->Scalar("SELECT TagKey FROM Dati WHERE TagIndiId = ? AND TagTipo = 'NAME'", {m}).toLongLong();
    const qint64 altri = Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'SUBM' AND TagTesto <> ?", {m});
    ASSERT_GE(puntatoriA(m, "SUBM"), 50);
    EXPECT_EQ(InformazioniElimina(m, qint32(chiave), 0), EsitoScrittura::Fatto);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ?", {m}), 0);
    // Only the archive's own fixed rows may keep naming it.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'SUBM' AND TagTesto = ? AND TagIndiId NOT IN ('H0', 'M0', 'C0')", {m}), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'SUBM' AND TagTesto <> ?", {m}), altri);
}

TEST_F(Affidabilita, DeletingARowThatIsNotTheLastKeepsThePointers) {
    importaFixture("last-row-of-record.ged");
    const QString m = DbArchivio->Scalar("SELECT TagIndiId FROM Dati WHERE TagTipo = 'NAME' AND TagTesto = 'Jane Submitter'").toString();
    Riga(m, "NOTE", 30000000, {}, "resta");
    Persona("I100", "P /Q/", "M");
    Riga("I100", "SUBM", 30000000, {}, m);
    const qint64 chiave = DbArchivio->Scalar("SELECT TagKey FROM Dati WHERE TagIndiId = ? AND TagTipo = 'NAME'", {m}).toLongLong();
    EXPECT_EQ(InformazioniElimina(m, qint32(chiave), 0), EsitoScrittura::Fatto);
    EXPECT_EQ(puntatoriA(m, "SUBM") >= 1, true);
    EXPECT_TRUE(Esiste("I100", 30000000));
}

TEST_F(Affidabilita, UnlinkingAChildListedTwiceRemovesBothChildRows) {
    importaFixture("child-listed-twice.ged");
    QString c2 = persona("C2 /A/");
    QString f = famigliaDi(persona("Father /A/"));
    // The import keeps a link the file gives twice once; an archive written before holds
    // it twice, a CHIL row and a relation row more.
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) SELECT ?, 'CHIL', ?, "
                        "MAX(TagKey) + 10000000, ? FROM Dati WHERE TagIndiId = ?",
                        {f, f, c2, f});
    DbArchivio->Execute("INSERT INTO RelFigli (IndiId, FamFiglioId, OrdineGenitori) VALUES (?, ?, 1)", {c2, f});
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagTipo = 'CHIL' AND TagTesto = ?", {f, c2}), 2);
    CambiaSelezione({.tag = "CHIL"});
    ScollegaDaFamiglia(IdCorrente, f, c2, TagCorrente, false, 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = ?", {c2}), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagTesto = ?", {f, c2}), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagTipo = 'CHIL'", {f}), 3);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = ?", {f}), 3);
}

// ------------------------------------------------------------- the change stamp's key

TEST_F(Affidabilita, TheChangeStampTakesNoNameOrSpouseSlotWhateverTheSharedTag) {
    importaFixture("stamp-context-person.ged");
    importaFixture("stamp-context-family.ged");
    const QString anna = persona("Anna /Rossi/");
    const QString f = DbArchivio->Scalar("SELECT FamConiugeId FROM RelConiugi").toString();
    ASSERT_FALSE(f.isEmpty());
    const QDateTime quando(QDate(2024, 5, 6), QTime(7, 8, 9));
    for (const QString& stantio : {QStringLiteral("NOTE"), QStringLiteral("HUSB"), QStringLiteral("SOUR")}) {
        CambiaSelezione({.tag = stantio});
        InTransazione([&] {
            EXPECT_TRUE(ScriviCambio(anna, quando, true).has_value());
            EXPECT_TRUE(ScriviCambio(f, quando, true).has_value());
        });
    }
    auto chiaviChan = [](const QString& id) {
        QList<qint64> k;
        auto rs = DbArchivio->OpenRecordset("SELECT TagKey FROM Dati WHERE TagIndiId = ? AND TagTipo = 'CHAN'", {id});
        for (; !rs.Eof(); rs.MoveNext()) k << rs.Fields(0).toLongLong();
        return k;
    };
    for (qint64 k : chiaviChan(anna)) EXPECT_GE(k, 30000000) << k;
    for (qint64 k : chiaviChan(f)) EXPECT_GE(k, 40000000) << k;
    EXPECT_EQ(chiaviChan(anna).size(), 3);
    // The name's parts stay under the name alone.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagKey = 10000000", {anna}), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagKey = 10000000", {f}), 0);
}

TEST_F(Affidabilita, TheChangeDateIsTheFirstByPositionWhenThereAreSeveral) {
    Riga("N5", "NOTE", 10000000, {}, "testo");
    Riga("N5", "CHAN", 30000000);
    Sotto("N5", "DATE", 30000000, 30200000, "!!/$$");
    Sotto("N5", "DATE", 30000000, 30100000, "!!/$$");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = 45000 WHERE TagIndiId = 'N5' AND TagKey = 30200000");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = 44000 WHERE TagIndiId = 'N5' AND TagKey = 30100000");
    EXPECT_EQ(LeggiCambio("N5"), 44000);
}

// ------------------------------------------------------------------ import of no file

TEST_F(Affidabilita, AFolderOrAMissingPathGivenToTheImportIsRefusedWithAMessage) {
    const QString cartella = env.path("cartella.ged");
    QDir().mkpath(cartella);
    const std::pair<QString, int> casi[] = {{cartella, 12030}, {env.path("manca.ged"), 57}};
    for (const auto& [percorso, messaggio] : casi) {
        ui->messages.clear();
        EsitoAnnullato = 0;
        QString f = percorso;
        GedImporta(12, f, archivio, false, QString());
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{messaggio}) << percorso.toStdString();
        EXPECT_TRUE(ui->messages.last().text.contains(percorso));
        EXPECT_EQ(EsitoAnnullato, 1);
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 0);
}
