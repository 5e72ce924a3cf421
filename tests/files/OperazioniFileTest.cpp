#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>

using namespace stirpo;

namespace {

class OperazioniFile : public test::StoreFixture {
protected:
    QString p(const QString& name) { return env.path(name); }
};

}  // namespace

TEST_F(OperazioniFile, CopyOntoATakenNameWithRenameGivesTheNextFreeNameAndReportsIt) {
    test::ScriviFile(p("a/x.txt"), "nuovo");
    test::ScriviFile(p("b/x.txt"), "vecchio");
    test::ScriviFile(p("b/X (2).TXT"), "altro");  // taken whatever the case of its letters

    EsitoOperazioneFile e = OperazioneFile("copia", p("a/x.txt"), p("b/x.txt"), true, true);
    EXPECT_EQ(e.Esito, 0);
    EXPECT_EQ(e.NuovoNome, p("b/x (3).txt"));
    EXPECT_EQ(test::LeggiFile(p("b/x (3).txt")), "nuovo");
    EXPECT_EQ(test::LeggiFile(p("b/x.txt")), "vecchio");
    EXPECT_EQ(test::LeggiFile(p("a/x.txt")), "nuovo");
    EXPECT_TRUE(ui->messages.isEmpty());

    // into a folder, without a collision: no new name
    e = OperazioneFile("Copia", p("a/x.txt"), p("c/"), false, true);
    EXPECT_EQ(e.Esito, 0);
    EXPECT_EQ(e.NuovoNome, "");
    EXPECT_EQ(test::LeggiFile(p("c/x.txt")), "nuovo");
}

TEST_F(OperazioniFile, ATakenTargetIsReplacedWithoutConfirmationOrAfterAYes) {
    test::ScriviFile(p("a.txt"), "uno");
    test::ScriviFile(p("b.txt"), "due");
    CodicePulsante1 = 1;
    ParametroMessaggio[1] = "del chiamante";

    ui->messageAnswers.push_back(7);
    EXPECT_EQ(OperazioneFile("Copia", p("a.txt"), p("b.txt"), false, false).Esito, 2);
    EXPECT_EQ(test::LeggiFile(p("b.txt")), "due");
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({9310}));
    EXPECT_EQ(ui->messages[0].buttons, QVector<int>({6, 7, 0}));
    EXPECT_TRUE(ui->messages[0].text.contains(p("b.txt")));
    // the question leaves the caller's protocol as it was
    EXPECT_EQ(CodicePulsante1, 1);
    EXPECT_EQ(ParametroMessaggio[1], "del chiamante");

    ui->messageAnswers.push_back(6);
    EXPECT_EQ(OperazioneFile("Copia", p("a.txt"), p("b.txt"), false, false).Esito, 0);
    EXPECT_EQ(test::LeggiFile(p("b.txt")), "uno");

    test::ScriviFile(p("c.txt"), "tre");
    EXPECT_EQ(OperazioneFile("Muovi", p("c.txt"), p("b.txt"), true, false).Esito, 0);
    EXPECT_EQ(test::LeggiFile(p("b.txt")), "tre");
    EXPECT_FALSE(QFile::exists(p("c.txt")));
    EXPECT_EQ(ui->messages.size(), 2);
}

TEST_F(OperazioniFile, AFailedCopyLeavesTheTargetUntouched) {
    // Reading the process's own memory at offset 0 fails after the copy has begun.
    if (!QFile::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc";
    test::ScriviFile(p("t/archivio.rdb"), "contenuto buono");
    const EsitoOperazioneFile e = OperazioneFile("Copia", "/proc/self/mem", p("t/archivio.rdb"), true, false);
    EXPECT_EQ(e.Esito, 1);
    EXPECT_EQ(test::LeggiFile(p("t/archivio.rdb")), "contenuto buono");
    EXPECT_EQ(test::FileInCartella(p("t")), QStringList({"archivio.rdb"}));  // no temporary file left
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({9311}));
    EXPECT_EQ(ui->messages[0].icon, 2);

    // a missing source fails the same way and creates nothing
    EXPECT_EQ(OperazioneFile("Copia", p("manca.rdb"), p("t/nuovo.rdb"), true, false).Esito, 1);
    EXPECT_EQ(test::FileInCartella(p("t")), QStringList({"archivio.rdb"}));
}

TEST_F(OperazioniFile, AMoveOfAPatternTakesEveryMatchWhateverTheCase) {
    test::ScriviFile(p("prog/a.SVG"), "a");
    test::ScriviFile(p("prog/b.svg"), "b");
    test::ScriviFile(p("prog/c.txt"), "c");
    test::ScriviFile(p("dati/SVG/b.svg"), "vecchio b");

    const EsitoOperazioneFile e = OperazioneFile("MUOVI", p("prog/*.SVG"), p("dati/SVG/"), false, true);
    EXPECT_EQ(e.Esito, 0);
    EXPECT_EQ(e.NuovoNome, p("dati/SVG/b (2).svg"));
    EXPECT_EQ(test::FileInCartella(p("prog")), QStringList({"c.txt"}));
    EXPECT_EQ(test::FileInCartella(p("dati/SVG")), QStringList({"a.SVG", "b (2).svg", "b.svg"}));
    EXPECT_EQ(test::LeggiFile(p("dati/SVG/b.svg")), "vecchio b");
}

TEST_F(OperazioniFile, RenameKeepsTheFolderOfABareName) {
    test::ScriviFile(p("d/uno.ged"), "1");
    EXPECT_EQ(OperazioneFile("Rinomina", p("d/uno.ged"), "due.ged", false, false).Esito, 0);
    EXPECT_EQ(test::FileInCartella(p("d")), QStringList({"due.ged"}));
    EXPECT_EQ(OperazioneFile("Sposta", p("d/due.ged"), p("e.ged"), false, false).Esito, 1);  // no such operation
}

TEST_F(OperazioniFile, DeletePutsTheFileInTheDesktopTrash) {
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", p("xdg").toLocal8Bit());
    QDir().mkpath(p("xdg"));
    test::ScriviFile(p("vecchio.rdb"), "dati");

    const EsitoOperazioneFile e = OperazioneFile("Cancella", p("vecchio.rdb"), QString(), false, false);
    if (previous.isNull()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", previous);

    EXPECT_EQ(e.Esito, 0);
    EXPECT_FALSE(QFile::exists(p("vecchio.rdb")));
    EXPECT_EQ(test::LeggiFile(p("xdg/Trash/files/vecchio.rdb")), "dati");
    EXPECT_TRUE(QFile::exists(p("xdg/Trash/info/vecchio.rdb.trashinfo")));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(OperazioniFile, RinominaInOldTakesTheFirstFreeNumberedName) {
    test::ScriviFile(p("prog/a.Old"), "nuovo");
    test::ScriviFile(p("Old/a.Old"), "primo");
    QString destinazione = p("Old/a.Old");
    EXPECT_EQ(RinominaInOld(p("prog/a.Old"), destinazione), p("Old/a(1).old"));
    EXPECT_EQ(destinazione, p("Old/a(1).old"));
    EXPECT_EQ(test::LeggiFile(p("Old/a(1).old")), "nuovo");

    test::ScriviFile(p("prog/a.Old"), "terzo");
    destinazione = p("Old/a.Old");
    EXPECT_EQ(RinominaInOld(p("prog/a.Old"), destinazione), p("Old/a(2).old"));

    // a free target is used as it stands; a name that differs only in case is taken
    test::ScriviFile(p("prog/b.rdb"), "b");
    test::ScriviFile(p("Old/B.OLD"), "B");
    destinazione = p("Old/b.Old");
    RinominaInOld(p("prog/b.rdb"), destinazione);
    EXPECT_EQ(destinazione, p("Old/b(1).old"));
    test::ScriviFile(p("prog/c.Old"), "c");
    destinazione = p("Old/c.Old");
    EXPECT_EQ(RinominaInOld(p("prog/c.Old"), destinazione), p("Old/c.Old"));

    destinazione = p("Old/manca.Old");
    EXPECT_THROW(RinominaInOld(p("prog/manca.Old"), destinazione), jet::JetError);
}

TEST_F(OperazioniFile, BuonFileTestsFilesFoldersAndAddresses) {
    test::ScriviFile(p("c.rdb"), "x");
    EXPECT_TRUE(BuonFile(p("c.rdb"), false, false, true));
    EXPECT_FALSE(BuonFile(env.dir(), false, true, true));  // a folder is not a file
    for (const char* indirizzo : {"mailto:a@b.it", "http://x.it", "HTTP://x.it", "ftp://x.it"}) {
        EXPECT_TRUE(BuonFile(indirizzo, false, false, false)) << indirizzo;
        EXPECT_FALSE(BuonFile(indirizzo, false, false, true)) << indirizzo;
    }
    EXPECT_TRUE(ui->messages.isEmpty());

    EXPECT_FALSE(BuonFile("https://x.it", false, true, false));  // tested as a file path
    EXPECT_FALSE(BuonFile("", false, true, false));
    EXPECT_TRUE(ui->messages.isEmpty());

    EXPECT_FALSE(BuonFile("", false, false, false));
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({57}));
    EXPECT_EQ(ParametroMessaggio[1], "");
    EXPECT_EQ(ui->messages[0].buttons, QVector<int>({1, 0}));

    // folder mode tests CartellaArchivio, whatever the path says
    EXPECT_TRUE(BuonFile(p("manca.rdb"), true, false, false));
    CartellaArchivio = p("nessuna");
    EXPECT_FALSE(BuonFile(p("c.rdb"), true, false, false));
    EXPECT_EQ(ParametroMessaggio[1], p("nessuna"));
    EXPECT_GE(ui->yields, 1);
}

TEST_F(OperazioniFile, ChiudiDatabaseClosesByPathWhateverTheCaseOrAll) {
    apriArchivioNuovo("Uno.rdb");
    auto due = WsArchivio.OpenDatabase(env.copyModule("Due.rdb"), true, false, PasswordArchivio());
    ASSERT_EQ(WsArchivio.Databases().size(), 2);
    ChiudiDatabase(env.dir() + "/uNO.RDB");
    EXPECT_FALSE(DbArchivio->isOpen());
    EXPECT_TRUE(due->isOpen());
    ChiudiDatabase(p("altro.rdb"));
    EXPECT_EQ(WsArchivio.Databases().size(), 1);
    ChiudiDatabase("*");
    EXPECT_TRUE(WsArchivio.Databases().isEmpty());
}

TEST_F(OperazioniFile, AFailureTheOperationNamesItselfIsToldInTheProgramsLanguage) {
    test::ScriviFile(p("a/x.txt"), "uno");
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = lingua;
        ui->messages.clear();
        OperazioneFile("Copia", p("a/x.txt"), p("a/x.txt"), true, false);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.contains(VocStr(18215))) << ui->messages[0].text.toStdString();
        EXPECT_EQ(ui->messages[0].text.contains("Source and target are the same file."), QString(lingua) == "2");
    }
    CodiceLingua = "1";
}

// A move or copy into a folder not made yet makes it, as the desktop's own does; a
// folder that cannot be made (a file stands in its place) is the failure named, and the
// source stays where it was.
TEST_F(OperazioniFile, AMissingTargetFolderIsMadeAndOneThatCannotBeIsNamed) {
    struct Caso {
        const char* operazione;
        const char* bersaglio;
        bool sorgenteResta;
    } casi[] = {{"Muovi", "nuova/sotto/x.txt", false}, {"Copia", "altra/x.txt", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.operazione);
        test::ScriviFile(p("a/x.txt"), "uno");
        ui->messages.clear();
        EXPECT_EQ(OperazioneFile(c.operazione, p("a/x.txt"), p(c.bersaglio), false, true).Esito, 0);
        EXPECT_EQ(test::LeggiFile(p(c.bersaglio)), "uno");
        EXPECT_EQ(QFile::exists(p("a/x.txt")), c.sorgenteResta);
        EXPECT_TRUE(ui->messages.isEmpty());
    }
    test::ScriviFile(p("a/x.txt"), "uno");
    test::ScriviFile(p("file"), "non una cartella");
    ui->messages.clear();
    EXPECT_EQ(OperazioneFile("Muovi", p("a/x.txt"), p("file/dentro/x.txt"), false, true).Esito, 1);
    EXPECT_TRUE(QFile::exists(p("a/x.txt")));
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({9311}));
    EXPECT_TRUE(ui->messages[0].text.contains(p("file/dentro"))) << ui->messages[0].text.toStdString();
    EXPECT_TRUE(ui->messages[0].text.contains(VocStr(18214)));
}
