#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/RiempiLingue.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/RegistroAvvisi.h"
#include "support/StoreFixture.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace stirpo;

namespace {

class Archivio : public test::StoreFixture {
protected:
    // An archive of this version, closed, in the data folder.
    QString archivio(const QString& nome, const QString& versione = VersioneProgramma()) {
        const QString path = env.copyModule(nome);
        auto db = WsArchivio.OpenDatabase(path, true, false, PasswordArchivio());
        db->Execute("UPDATE Principale SET Versione = ?", {versione});
        db->Close();
        return path;
    }
    // Every Dati row as "ID TAG PARENT KEY text", in key order.
    QStringList righe(jet::Database& db) {
        QStringList out;
        auto rs = db.OpenRecordset("SELECT * FROM Dati ORDER BY TagIndiId, TagKey");
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(rs.Fields("TagIndiId").toString(), rs.Fields("TagTipo").toString(), rs.Fields("TagProp").toString(),
                            rs.Fields("TagKey").toString(),
                            rs.Fields("TagTesto").isNull() ? "<null>" : rs.Fields("TagTesto").toString());
        return out;
    }
    bool apertoNelWorkspace(const QString& path) {
        for (const auto& db : WsArchivio.Databases())
            if (db->Name() == path) return true;
        return false;
    }
};

}  // namespace

TEST_F(Archivio, ANewArchiveHoldsExactlyTheThirteenFixedRows) {
    test::RegistroAvvisi avvisi;
    LunghezzaMassimaTesto = 100;
    const QString path = env.path("Nuovo.rdb");
    ASSERT_TRUE(NuovoArchivio(path, false, 0));
    EXPECT_EQ(ArchivioCorrente, path);
    ASSERT_TRUE(DbArchivio && DbArchivio->isOpen());
    EXPECT_EQ(DbArchivio->Name(), path);
    const QString proprietario = VocStr(9401);
    EXPECT_EQ(righe(*DbArchivio),
              QStringList({"C0 SUBM C0 10000000 M0", "C0 FAMF C0 20000000 " + proprietario, "H0 SOUR H0 10000000 <null>",
                           "H0 VERS 10000000 10100000 7.0.1205", "H0 DEST H0 20000000 Borsa di Radicario Caffè",
                           "H0 GEDC H0 30000000 <null>", "H0 VERS 30000000 30100000 5.5",
                           "H0 FORM 30000000 30200000 Event-Group-Lineage-Linked", "H0 CHAR H0 40000000 ANSI",
                           "H0 VERS 40000000 40100000 Windows ANSI", "H0 SUBM H0 50000000 M0", "H0 SUBN H0 60000000 C0",
                           "M0 NAME M0 10000000 " + proprietario}));
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagNota FROM Dati WHERE TagIndiId = 'H0' AND TagKey = 10000000").toString(), "Radicario");
    auto p = DbArchivio->OpenRecordset("SELECT * FROM Principale");
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.Fields("Versione").toString(), "7.0.1205");
    EXPECT_EQ(p.Fields("Proprietario").toString(), proprietario);
    EXPECT_FALSE(p.Fields("Data").toString().isEmpty());
    EXPECT_EQ(DbArchivio->FieldSize("Dati", "TagTesto"), 100);
    EXPECT_EQ(DbArchivio->FieldSize("Individuo", "Nome"), 100);
    EXPECT_EQ(avvisi.avvisi, QStringList{"archivio " + path + " 1"});  // the archive tree and status bar refresh
}

TEST_F(Archivio, AClearedNewArchiveHasNoPrincipaleRowAndNoFixedRows) {
    ASSERT_TRUE(NuovoArchivio(env.path("Vuoto.rdb"), true, 120));
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Principale").toInt(), 0);
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati").toInt(), 0);
    EXPECT_EQ(DbArchivio->FieldSize("Dati", "TagTesto"), 120);
    EXPECT_EQ(DbArchivio->FieldSize("Individuo", "Nome"), 120);
}

TEST_F(Archivio, ATypedNameMustBeAPlainFileNameOfTheArchiveFolder) {
    CartellaArchivio = env.path("archivi");
    QDir().mkpath(CartellaArchivio);
    ui->inputAnswers = {"../fuori", "sotto/nome", "Rossi"};
    EXPECT_TRUE(NuovoArchivio(QString(), false, 0));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({88, 88}));
    EXPECT_EQ(ui->inputs[0].prompt, VocStr(324));
    EXPECT_EQ(ui->inputs[0].title, "Radicario");
    EXPECT_EQ(ArchivioCorrente, CartellaArchivio + "/Rossi.rdb");
    EXPECT_EQ(test::FileInCartella(CartellaArchivio).filter(QRegularExpression("\\.rdb$")), QStringList({"Rossi.rdb"}));
    EXPECT_FALSE(QFile::exists(env.path("fuori.rdb")));
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati").toInt(), 13);

    // a taken name asks; "no" cancels the whole creation and keeps the file
    DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId) VALUES ('Anna /Rossi/', 'I1')");
    ui->inputAnswers = {"Rossi"};
    ui->messageAnswers = {7};
    EXPECT_FALSE(NuovoArchivio(QString(), false, 0));
    EXPECT_EQ(ui->messageNumbers().last(), 84);
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Individuo").toInt(), 1);

    EXPECT_FALSE(NuovoArchivio(QString(), false, 0));  // the input box cancelled
}

TEST_F(Archivio, ApriDataOfTheOpenArchiveOpensItOnce) {
    ArchivioCorrente = archivio("Uno.rdb");
    ApriData("");
    ASSERT_EQ(EsitoAnnullato, 0);
    const jet::Database* primo = DbArchivio.get();
    ApriData("");
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(DbArchivio.get(), primo);
    EXPECT_TRUE(DbArchivio->isOpen());
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(ui->panels.value(4), "80");
    EXPECT_EQ(ArchivioModificato, 1);
}

TEST_F(Archivio, ApriDataClosesTheArchiveOpenBefore) {
    const QString uno = archivio("Uno.rdb"), due = archivio("Due.rdb");
    ApriData(uno);
    ApriData(due);
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(DbArchivio->Name(), due);
    EXPECT_FALSE(apertoNelWorkspace(uno));
    jet::Workspace altro;
    EXPECT_NO_THROW(altro.OpenDatabase(uno, true, false, PasswordArchivio())->Close());  // not locked any more
    EXPECT_EQ(ArchivioCorrente, "");  // opening never sets the current archive
}

TEST_F(Archivio, AMissingArchiveShowsMessage57) {
    ApriData(env.path("manca.rdb"));
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({57}));
    EXPECT_EQ(ParametroMessaggio[1], env.path("manca.rdb"));
}

TEST_F(Archivio, AnArchiveWithTheOldPasswordOpensAndCarriesTheCurrentOne) {
    const QString path = archivio("Vecchio.rdb");
    const QString vecchio2 = archivio("Vecchio2.rdb", "7.0.1169");
    ChiudiModuloTesti();
    for (const QString& p : {PercorsoModulo(), path, vecchio2}) {
        auto db = WsArchivio.OpenDatabase(p, true, false, "");
        db->NewPassword("", p == PercorsoModulo() ? "Nuova-pw#1" : "vecchia");
        db->Close();
    }
    registry::SaveSetting("Tuvo", "Generale", "pwa", "Nuova-pw#1");
    registry::SaveSetting("Tuvo", "Generale", "pwv", "vecchia");

    ApriData(path);
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_TRUE(ui->messages.isEmpty());
    ASSERT_TRUE(DbArchivio->isOpen());
    DbArchivio->Close();
    jet::Workspace altro;
    EXPECT_NO_THROW(altro.OpenDatabase(path, true, false, "Nuova-pw#1")->Close());
    try {
        altro.OpenDatabase(path, true, false, "vecchia");
        ADD_FAILURE() << "the old password still opens the archive";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), jet::Err::NotAValidPassword);
    }

    // converted, an older archive still goes through the upgrade check
    ui->messageAnswers = {7};
    ApriData(vecchio2);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({31, 202}));
    EXPECT_EQ(EsitoAnnullato, 1);
}

TEST_F(Archivio, ARefusedUpgradeReopensThePreviousArchive) {
    const QString attuale = archivio("Attuale.rdb"), vecchio = archivio("Vecchio.rdb", "7.0.1169");
    ArchivioCorrente = attuale;
    ApriData("");
    ArchivioCorrente = vecchio;
    ui->messageAnswers = {7};
    ApriData("");
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({31, 202}));
    EXPECT_EQ(ArchivioCorrente, attuale);
    ASSERT_TRUE(DbArchivio->isOpen());
    EXPECT_EQ(DbArchivio->Name(), attuale);
    EXPECT_FALSE(apertoNelWorkspace(vecchio));
    auto db = WsArchivio.OpenDatabase(vecchio, true, false, PasswordArchivio());
    EXPECT_EQ(db->Scalar("SELECT Versione FROM Principale").toString(), "7.0.1169");
    db->Close();

    // without an archive open before, nothing usable stays open
    DbArchivio->Close();
    ui->messageAnswers = {7};
    ApriData(vecchio);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_FALSE(DbArchivio->isOpen());
}

TEST_F(Archivio, ClonaArchivioCopiesToAPlainNameInTheSameFolder) {
    const QString origine = archivio("Origine.rdb");
    ArchivioCorrente = origine;
    ApriData("");
    test::RegistroAvvisi avvisi;
    ui->fileAnswers = {origine};
    ui->inputAnswers = {"../../altrove", "Copia"};
    EXPECT_TRUE(ClonaArchivio(""));
    ASSERT_EQ(ui->files.size(), 1);
    EXPECT_EQ(ui->files[0].title, VocStr(283));
    EXPECT_EQ(ui->files[0].fileName, "Origine.rdb");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({88, 27}));
    EXPECT_TRUE(ui->inputs[0].prompt.startsWith(origine + "\r\n"));
    EXPECT_EQ(test::LeggiFile(env.path("Copia.rdb")), test::LeggiFile(origine));
    EXPECT_FALSE(DbArchivio->isOpen());
    EXPECT_EQ(avvisi.avvisi, QStringList{"archivio " + env.path("Copia.rdb") + " 1"});

    ui->messages.clear();
    ui->inputs.clear();
    const bool clonato = ClonaArchivio(env.path("manca.rdb"));
    EXPECT_TRUE(ui->inputs.isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_FALSE(clonato);
}

TEST_F(Archivio, NessunArchivioOffersAFirstArchive) {
    ArchivioCorrente = archivio("Presente.rdb");
    bool schede = false;
    Servizi().AbilitaSchedeArchivi = [&](bool on) { schede = on; };
    EXPECT_FALSE(NessunArchivio());
    EXPECT_TRUE(schede);
    EXPECT_TRUE(ui->messages.isEmpty());

    ArchivioCorrente = env.path("sparito.rdb");
    ui->messageAnswers = {7};
    EXPECT_TRUE(NessunArchivio());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({35}));
    EXPECT_EQ(ArchivioCorrente, "");
    EXPECT_FALSE(schede);

    ui->messageAnswers = {6};
    ui->inputAnswers = {"Primo"};
    EXPECT_FALSE(NessunArchivio());
    EXPECT_EQ(ArchivioCorrente, env.path("Primo.rdb"));
    EXPECT_TRUE(schede);
    EXPECT_EQ(registry::GetSetting("Tuvo", "Generale", "arc"), env.path("Primo.rdb"));
    EXPECT_EQ(ArchivioPredefinito, env.path("Primo.rdb"));
}

TEST_F(Archivio, EsistenzaArchiviFollowsTheArchiveFolder) {
    CartellaArchivio = env.path("vuota");
    QDir().mkpath(CartellaArchivio);
    int schede = -1, aperture = 0;
    Servizi().AbilitaSchedeArchivi = [&](bool on) { schede = on; };
    Servizi().ChiudiApertura = [&] { ++aperture; };
    EsistenzaArchivi();
    EXPECT_EQ(schede, 0);
    EXPECT_EQ(aperture, 1);

    CartellaArchivio = env.dir();
    const QString a = archivio("A.rdb");
    archivio("B.rdb");
    ArchivioCorrente = env.path("sparito.rdb");
    EsistenzaArchivi();
    EXPECT_EQ(ArchivioCorrente, a);
    EsistenzaArchivi();
    EXPECT_EQ(schede, 1);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST(ArchivioTesti, RaddoppiaApiciDoublesEveryApostrophe) {
    EXPECT_EQ(RaddoppiaApici("D'Angelo"), "D''Angelo");
    EXPECT_EQ(RaddoppiaApici("'inizio"), "''inizio");
    EXPECT_EQ(RaddoppiaApici("senza"), "senza");
    QString lungo(300, 'x');
    lungo[279] = '\'';
    QString atteso = lungo;
    atteso.insert(279, '\'');
    EXPECT_EQ(RaddoppiaApici(lungo), atteso);
}

TEST_F(Archivio, RiempiLingueListsTheLanguagesOfTheTable) {
    QStringList voci;
    int corrente = 0;
    RegistraListaLingue("fmOpzioni", [&](int k, const QString& nome, bool attuale) {
        voci << nome;
        if (attuale) corrente = k;
    });
    CodiceLingua = "2";
    RiempiLingue("FMOPZIONI");
    EXPECT_EQ(voci, QStringList({"Italiano", "English"}));
    EXPECT_EQ(corrente, 2);
    RiempiLingue("altro");
    EXPECT_EQ(voci.size(), 2);
    RegistraListaLingue("fmOpzioni", {});
}

// A journal beside the archive whose header a stop at the end of a commit left zeroed (the
// engine never reads it) goes at the next opening, of any length; the archive opens
// without a word.
TEST_F(Archivio, AZeroedJournalLeftBesideTheArchiveGoesAtTheNextOpening) {
    for (const int lunghezza : {0, 28, 512, 4096 + 8}) {
        SCOPED_TRACE(lunghezza);
        const QString p = archivio(QString("Giornale%1.rdb").arg(lunghezza));
        test::ScriviFile(p + "-journal", QByteArray(lunghezza, '\0'));
        ui->messages.clear();
        EXPECT_TRUE(ApriData(p));
        EXPECT_FALSE(QFileInfo::exists(p + "-journal"));
        EXPECT_TRUE(ui->messages.isEmpty());
        DbArchivio->Close();
    }
}
