#include "dialogs/Opzioni.h"
#include "files/Condivise.h"
#include "files/ControlloArchivio.h"
#include "files/CopiaArchivio.h"
#include "files/CopiaOggetti.h"
#include "platform/jet/Jet.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/MenuAlbero.h"
#include "shell/RaccogliOggetti.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/DannoProva.h"
#include "support/FileProva.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace stirpo;

namespace {

class CopiaArchivio : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        CartellaCopie.clear();
        Servizi().MostraCopiaOggetti = nullptr;
        EsitoAnnullato = 0;
        for (const char* c : {"Old", "Cestino", "Backup", "Foto"}) QDir(env.dir()).mkpath(c);
    }
    void TearDown() override {
        Servizi().MostraCopiaOggetti = nullptr;
        CartellaCopie.clear();
        CodiceOperazione = 0;
        StoreFixture::TearDown();
    }
    // A closed archive of this program at a path of the data folder.
    QString archivio(const QString& nome) {
        const QString path = env.copyModule(nome);
        auto db = WsArchivio.OpenDatabase(path, true, false, PasswordArchivio());
        db->Execute("UPDATE Principale SET Versione = ?", {VersioneProgramma()});
        db->Close();
        return path;
    }
    static void scrivi(const QString& path, const QByteArray& dati = "x") {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }
    static void fileRiga(const QString& id, qint32 chiave, const QString& percorso) {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagNota) VALUES (?, 'FILE', ?, ?, ?)",
                            {id, id, chiave, percorso});
    }
    static QString percorsoRiga(const QString& id, qint32 chiave) {
        return DbArchivio->Scalar("SELECT TagNota FROM Dati WHERE TagIndiId = ? AND TagKey = ?", {id, chiave}).toString();
    }
    QString b(const QString& nome) const { return env.path(nome); }
    // Alfa.rdb, open, with an occupation row for each of 400 persons.
    QString archivioConMestieri() {
        const QString a = apriArchivioNuovo("Alfa.rdb");
        DbArchivio->BeginTrans();
        for (int i = 1; i <= 400; ++i)
            DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, 'OCCU', ?, ?, ?)",
                                {QString("I%1").arg(i), QString("I%1").arg(i), 30000000, QString("Mestiere %1").arg(i)});
        DbArchivio->CommitTrans();
        return a;
    }
};

}  // namespace

// ---- Copying archive files ----------------------------------------------------------

TEST_F(CopiaArchivio, ACompactionCopyComesBackAsAnArchiveAndTheCurrentOneIsOpenAgain) {
    const QString corrente = apriArchivioNuovo("Corrente.rdb");
    const QString rossi = archivio("Old/Rossi.old");
    const QString rossi2 = archivio("Old/Rossi(2).Old");
    for (const QString& origine : {rossi, rossi2}) {
        SCOPED_TRACE(origine.toStdString());
        ui->fileAnswers = {origine};
        ui->folderAnswers = {b("Backup")};
        ui->files.clear();
        QString percorso = corrente, destinazione;
        CartellaCopie.clear();
        EXPECT_TRUE(ChiediPercorsoArchivio(32, "Primo", false, percorso, destinazione));
        ASSERT_EQ(ui->files.size(), 1);
        EXPECT_EQ(ui->files[0].folder, CartellaDati + "/Old");
        EXPECT_EQ(ui->files[0].defaultExtension, "old");
        EXPECT_EQ(ui->files[0].title, VocStr(291));
        const QString atteso = b("Backup/") + QFileInfo(origine).completeBaseName() + ".rdb";
        EXPECT_EQ(destinazione, atteso);
        EXPECT_TRUE(QFileInfo(atteso).isFile());
        EXPECT_EQ(ui->messageNumbers().last(), 61);
        ASSERT_TRUE(DbArchivio && DbArchivio->isOpen());
        EXPECT_EQ(DbArchivio->Name(), corrente);
        EXPECT_EQ(ArchivioCorrente, corrente);
    }
    // The trash's archives are looked for in the trash.
    ui->fileAnswers = {QString()};
    QString percorso = corrente, destinazione;
    ChiediPercorsoArchivio(31, "Primo", false, percorso, destinazione);
    EXPECT_EQ(ui->files.last().folder, CartellaDati + "/Cestino");
    EXPECT_EQ(ui->files.last().title, VocStr(290));
}

// A backup to a folder the user chose, then File > Recupera > Eliminato: the archive comes
// back where the archives are, not into the backup folder, and the message says where; a
// restore of the backup from its folder then works too (the archive there is replaced
// after a question). A folder in which the copy would be the file itself is refused and
// asked again, and a replacement the user refuses is no failure.
TEST_F(CopiaArchivio, RecoveringAfterABackupToAChosenFolderPutsTheArchiveBackWithTheArchives) {
    const QString rossi = apriArchivioNuovo("Rossi.rdb");
    DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome) VALUES ('I1', 'Anna /Rossi/')");
    const QString backup = b("Backup/Rossi.rdb");
    ui->fileAnswers = {rossi};
    ui->folderAnswers = {b("Backup")};
    QString percorso = rossi, destinazione;
    ChiediPercorsoArchivio(0, "Primo", false, percorso, destinazione);
    ASSERT_EQ(destinazione, backup);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({29}));
    EXPECT_TRUE(ui->messages[0].text.contains(backup));

    ui->messages.clear();
    ui->messageAnswers = {6};
    percorso = rossi;
    EliminaArchivio(percorso);
    ASSERT_FALSE(QFileInfo::exists(rossi));
    const QString cestinato = CartellaDati + "/Cestino/Rossi.rdb";
    ASSERT_TRUE(QFileInfo(cestinato).isFile());

    // Recupera > Eliminato: the folder offered is the archives' one, and the copy lands there.
    ui->messages.clear();
    ui->folders.clear();
    ui->fileAnswers = {cestinato};
    ui->folderAnswers = {CartellaArchivio};
    percorso = rossi;
    EXPECT_TRUE(ChiediPercorsoArchivio(31, "Primo", false, percorso, destinazione));
    ASSERT_EQ(ui->folders.size(), 1);
    EXPECT_EQ(QDir::cleanPath(ui->folders[0].folder), QDir::cleanPath(CartellaArchivio));
    EXPECT_EQ(destinazione, rossi);
    EXPECT_TRUE(QFileInfo(rossi).isFile());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({61}));
    EXPECT_TRUE(ui->messages[0].text.contains(rossi));
    EXPECT_EQ(QDir(b("Backup")).entryList(QDir::Files), QStringList{"Rossi.rdb"});

    // Recupera > Back up from the backup folder: the archive there is replaced once the
    // user agrees, kept in the Old folder, and opens with its person.
    ui->messages.clear();
    ui->fileAnswers = {backup};
    ui->folderAnswers = {CartellaArchivio};
    ui->messageAnswers = {6, 1};
    EXPECT_TRUE(ChiediPercorsoArchivio(30, "Primo", false, percorso, destinazione));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({9310, 20242}));
    EXPECT_TRUE(QFileInfo(CartellaDati + "/Old/Rossi.old").isFile());
    EXPECT_TRUE(ui->messages[1].text.contains(CartellaDati + "/Old/Rossi.old"));
    EXPECT_EQ(destinazione, rossi);
    if (DbArchivio) DbArchivio->Close();
    auto db = WsArchivio.OpenDatabase(rossi, false, true, PasswordArchivio());
    EXPECT_EQ(db->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I1'").toString(), "Anna /Rossi/");
    db->Close();

    // The backup's own folder as the target: refused and asked again; here the user stops.
    ui->messages.clear();
    ui->folders.clear();
    ui->fileAnswers = {backup};
    ui->folderAnswers = {b("Backup"), QString()};
    EXPECT_FALSE(ChiediPercorsoArchivio(30, "Primo", false, percorso, destinazione));
    EXPECT_EQ(ui->folders.size(), 2);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({20201}));

    // "No" to replacing: nothing copied, no failure said.
    ui->messages.clear();
    ui->fileAnswers = {backup};
    ui->folderAnswers = {CartellaArchivio};
    ui->messageAnswers = {7};
    EXPECT_FALSE(ChiediPercorsoArchivio(30, "Primo", false, percorso, destinazione));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({9310}));
}

TEST_F(CopiaArchivio, TheFileWindowAsksTheFolderEachTimeAndTheMenuReusesIt) {
    const QString a = archivio("A.rdb");
    const QString c = archivio("C.rdb");
    // The first menu backup of a run asks; a cancel copies nothing and says nothing.
    ui->fileAnswers = {a};
    ui->folderAnswers = {QString()};
    QString percorso = a, destinazione;
    EXPECT_FALSE(ChiediPercorsoArchivio(0, "Primo", false, percorso, destinazione));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(QDir(b("Backup")).isEmpty());
    ASSERT_EQ(ui->folders.size(), 1);
    EXPECT_EQ(ui->folders[0].prompt, VocStr(299));
    EXPECT_EQ(ui->folders[0].title, VocStr(101));
    // The folder proposed for a backup is one of its own, not the archives' folder.
    EXPECT_EQ(ui->folders[0].folder, CartellaDati + "/Copie/");
    EXPECT_NE(QDir::cleanPath(ui->folders[0].folder), QDir::cleanPath(CartellaArchivio));
    EXPECT_TRUE(QFileInfo(CartellaDati + "/Copie").isDir());

    // From the file window: asked for each archive, without an open dialog.
    ui->folders.clear();
    ui->folderAnswers = {b("Backup"), b("Backup")};
    for (const QString& p : {a, c}) {
        percorso = p;
        EXPECT_TRUE(ChiediPercorsoArchivio(0, ChiaveEsportazioneFiles, true, percorso, destinazione));
    }
    EXPECT_EQ(ui->folders.size(), 2);
    EXPECT_TRUE(ui->files.size() == 1);
    EXPECT_EQ(CartellaCopie, b("Backup") + "/");
    // A later menu backup goes there without asking.
    QFile::remove(b("Backup/A.rdb"));
    ui->fileAnswers = {a};
    percorso = a;
    ChiediPercorsoArchivio(0, "Primo", false, percorso, destinazione);
    EXPECT_EQ(ui->folders.size(), 2);
    EXPECT_EQ(destinazione, b("Backup/A.rdb"));
    EXPECT_TRUE(QFileInfo(destinazione).isFile());
    EXPECT_EQ(ui->messageNumbers().last(), 29);
}

TEST_F(CopiaArchivio, CancelsRefusalsAndAFileThatIsNoArchive) {
    const QString corrente = apriArchivioNuovo("Corrente.rdb");
    // A cancelled open dialog: no copy and nothing said.
    QString percorso = corrente, destinazione;
    EXPECT_FALSE(ChiediPercorsoArchivio(30, "Primo", false, percorso, destinazione));
    EXPECT_TRUE(ui->messages.isEmpty());

    // "No" to 213 or 214 is no failure and opens nothing again.
    bool mostrato = false;
    Servizi().MostraCopiaOggetti = [&](const RichiestaCopia&) { mostrato = true; };
    for (int modo : {1, 30}) {
        DbArchivio->Close();
        ui->messages.clear();
        ui->messageAnswers = {7};
        percorso = corrente;
        const bool fatto = CopiaApriArchivio(quint8(modo), false, percorso);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>({modo == 1 ? 214 : 213}));
        EXPECT_TRUE(fatto);  // a "no" is no failure
        EXPECT_FALSE(DbArchivio->isOpen());
        EXPECT_TRUE(ui->folders.isEmpty());
    }
    EXPECT_FALSE(mostrato);

    // A file that is no archive: said so alone, nothing written over the archive.
    const QString falso = b("Backup/Corrente.rdb");
    scrivi(b("Falso.rdb"), "not an archive at all");
    scrivi(falso, "the backup that was there");
    CartellaCopie = b("Backup/");
    ui->messages.clear();
    ui->fileAnswers = {b("Falso.rdb")};
    ui->folderAnswers = {b("Backup")};
    percorso = corrente;
    EXPECT_FALSE(ChiediPercorsoArchivio(30, "Primo", false, percorso, destinazione));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({12851}));
    QFile f(falso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the backup that was there"));
    EXPECT_FALSE(QFileInfo::exists(b("Backup/Falso.rdb")));
}

TEST_F(CopiaArchivio, TheObjectQuestionShowsTheDialogWithTheChosenFolder) {
    const QString corrente = apriArchivioNuovo("Corrente.rdb");
    QVector<RichiestaCopia> richieste;
    Servizi().MostraCopiaOggetti = [&](const RichiestaCopia& r) { richieste << r; };
    ui->folderAnswers = {b("Backup"), b("Backup")};
    QString percorso = corrente;
    const bool backup = CopiaApriArchivio(1, false, percorso);
    const bool recupero = CopiaApriArchivio(33, true, percorso);
    ASSERT_EQ(richieste.size(), 2);
    EXPECT_TRUE(richieste[0].backup);
    EXPECT_EQ(richieste[0].archivio, corrente);
    EXPECT_EQ(richieste[0].cartella, b("Backup") + "/");
    EXPECT_FALSE(richieste[1].backup);
    EXPECT_TRUE(richieste[1].daFinestraFile);
    EXPECT_TRUE(ui->folders[0].newAllowed);
    EXPECT_FALSE(ui->folders[1].newAllowed);
    EXPECT_EQ(ui->folders[1].prompt, VocStr(298));
    EXPECT_TRUE(DbArchivio->isOpen());
    EXPECT_TRUE(backup && recupero);
}

// ---- The object-files copy --------------------------------------------------------------

TEST_F(CopiaArchivio, ABackupReportsEachFileAndLeavesTheRowsAsTheyWere) {
    const QString a = apriArchivioNuovo("A.rdb");
    CopiaOggettiLavoro lavoro;
    lavoro.PercorsoArchivio = a;
    lavoro.PercorsoCartella = b("Backup/");
    lavoro.CopiaOggetti(false, QString());
    // No FILE rows: only the 419 line.
    EXPECT_EQ(lavoro.Relazione, "\r\n\r\n" + VocStr(419));

    scrivi(b("Foto/uno.jpg"));
    fileRiga("O1", 10000000, b("Foto/uno.jpg"));
    fileRiga("O2", 10000000, b("Foto/manca.jpg"));
    fileRiga("O3", 10000000, b("Foto/uno.jpg"));  // the same file named twice
    lavoro.Relazione.clear();
    lavoro.Politica = CopiaOggettiLavoro::Rinomina;
    lavoro.CopiaOggetti(false, QString());
    const QStringList righe = lavoro.Relazione.split("\r\n\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0], b("Foto/uno.jpg") + " " + VocStr(413) + " " + b("Backup/uno.jpg"));
    EXPECT_EQ(righe[1], b("Foto/manca.jpg") + " " + VocStr(416));
    EXPECT_TRUE(righe[2].startsWith(b("Foto/uno.jpg") + " " + VocStr(413)));
    // Renamed without asking: two copies.
    EXPECT_EQ(QDir(b("Backup")).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(percorsoRiga("O1", 10000000), b("Foto/uno.jpg"));
    EXPECT_EQ(percorsoRiga("O2", 10000000), b("Foto/manca.jpg"));
    EXPECT_EQ(ArchivioCorrente, a);
}

// A run says whether it could work: a cancelled question is no failure; another long job
// running, or an archive that does not open, is.
TEST_F(CopiaArchivio, ARunReturnsWhetherItCouldWork) {
    const QString a = apriArchivioNuovo("A.rdb");
    CopiaOggettiLavoro lavoro;
    lavoro.PercorsoArchivio = a;
    lavoro.PercorsoCartella = b("Backup/");
    EXPECT_TRUE(lavoro.CopiaOggetti(false, QString()));
    ui->messageAnswers = {2};
    EXPECT_TRUE(lavoro.CopiaOggetti(false, QString()));
    {
        LavoroLungo altro(101);
        ASSERT_TRUE(altro.avviato());
        ui->messages.clear();
        EXPECT_FALSE(lavoro.CopiaOggetti(false, QString()));
        EXPECT_EQ(ui->messageNumbers(), (QVector<int>{83, 1981}));
    }
    lavoro.PercorsoArchivio = b("Manca.rdb");
    EXPECT_FALSE(lavoro.CopiaOggetti(false, QString()));
}

// File > Back Up > Archivio: false when no copy was made, true once it was (the object
// files then offered).
TEST_F(CopiaArchivio, TheBackUpOfTheCurrentArchiveReturnsWhetherTheCopyWasMade) {
    const QString a = apriArchivioNuovo("A.rdb");
    ui->fileAnswers = {QString()};
    ui->messageAnswers = {7};
    EXPECT_FALSE(BackUpArchivioCorrente());
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{214}));

    // The object files are asked about first, as a question; "no" copies the archive alone.
    ui->messages.clear();
    ui->fileAnswers = {a};
    ui->folderAnswers = {b("Backup")};
    ui->messageAnswers = {7, 1};
    bool mostrato = false;
    Servizi().MostraCopiaOggetti = [&](const RichiestaCopia&) { mostrato = true; };
    EXPECT_TRUE(BackUpArchivioCorrente());
    EXPECT_TRUE(QFileInfo(b("Backup/A.rdb")).isFile());
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{214, 29}));
    EXPECT_EQ(ui->messages[0].icon, 3);
    EXPECT_EQ(ui->folders.size(), 1);
    EXPECT_FALSE(mostrato);
}

// File > Back Up > Archivio and File > Recupera > Back up: "yes" to the object files,
// asked before the archive is copied, brings the copy dialog once the archive is copied,
// with the folder asked after the success message; a cancelled archive copy brings none.
TEST_F(CopiaArchivio, TheObjectFilesAreAskedBeforeTheArchiveAndCopiedAfterIt) {
    const QString a = apriArchivioNuovo("A.rdb");
    QVector<RichiestaCopia> richieste;
    Servizi().MostraCopiaOggetti = [&](const RichiestaCopia& r) { richieste << r; };
    ui->fileAnswers = {QString()};
    ui->messageAnswers = {6};
    EXPECT_FALSE(BackUpArchivioCorrente());
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{214}));
    EXPECT_TRUE(richieste.isEmpty());

    ui->messages.clear();
    ui->fileAnswers = {a};
    ui->folderAnswers = {b("Backup"), b("Foto")};
    ui->messageAnswers = {6, 1};
    EXPECT_TRUE(BackUpArchivioCorrente());
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{214, 29}));
    EXPECT_EQ(ui->messages[0].icon, 3);
    ASSERT_EQ(ui->folders.size(), 2);
    EXPECT_EQ(ui->folders[0].prompt, VocStr(299));
    EXPECT_EQ(ui->folders[1].prompt, VocStr(297));
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_TRUE(richieste[0].backup);
    EXPECT_EQ(richieste[0].archivio, a);
    EXPECT_EQ(richieste[0].cartella, b("Foto") + "/");
    EXPECT_TRUE(DbArchivio && DbArchivio->isOpen());

    // The restore's question, alone (Recupera > Oggetti), is a question too.
    ui->messages.clear();
    ui->messageAnswers = {7};
    QString percorso = a;
    EXPECT_TRUE(CopiaApriArchivio(33, false, percorso));
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{213}));
    EXPECT_EQ(ui->messages[0].icon, 3);
}

// A backup cut short, and one whose index page the engine cannot read (its quick check
// passes it), restored over a sound archive: named damaged before anything is copied.
// Refused, the archive is as it was and nothing is in the Old folder; taken, and the
// replacement agreed, the archive that stood there is kept in the Old folder and the
// message names where.
TEST_F(CopiaArchivio, ADamagedBackupReplacesNothingWithoutAQuestionAndTheArchiveReplacedIsKept) {
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> guasta;
    } casi[] = {
        {"Tronco", [](const QString& p) { test::TroncaFile(p, 2.0 / 3); }},
        {"Indice", [](const QString& p) { test::GuastaPaginaIndice(p, "IdxDatiTesto"); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString("%1.rdb").arg(c.nome);
        const QString corrente = apriArchivioNuovo(nome);
        DbArchivio->BeginTrans();
        for (int i = 1; i <= 400; ++i)
            DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, 'OCCU', ?, ?, ?)",
                                {QString("I%1").arg(i), QString("I%1").arg(i), 30000000, QString("Mestiere %1").arg(i)});
        DbArchivio->CommitTrans();
        DbArchivio->Close();
        const QString backup = b("Backup/" + nome);
        ASSERT_TRUE(QFile::copy(corrente, backup));
        c.guasta(backup);
        // The archive goes on after its backup: the restore would lose this row.
        ASSERT_TRUE(ApriData(corrente));
        DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome) VALUES ('I999', 'Dopo /Il Back Up/')");
        DbArchivio->Close();
        const QByteArray sano = test::LeggiFile(corrente);

        ui->messages.clear();
        ui->fileAnswers = {backup};
        ui->folderAnswers = {CartellaArchivio};
        ui->messageAnswers = {7};
        QString percorso = corrente, destinazione;
        EXPECT_FALSE(ChiediPercorsoArchivio(30, "Primo", false, percorso, destinazione));
        ASSERT_EQ(ui->messageNumbers(), QVector<int>({20241}));
        EXPECT_TRUE(ui->messages[0].text.contains(backup));
        EXPECT_EQ(ui->messages[0].defaultIndex, 1);   // Enter says no
        if (DbArchivio) DbArchivio->Close();
        EXPECT_EQ(test::LeggiFile(corrente), sano);
        EXPECT_TRUE(QDir(CartellaDati + "/Old").entryList({QString(c.nome) + "*"}, QDir::Files).isEmpty());

        ui->messages.clear();
        ui->fileAnswers = {backup};
        ui->folderAnswers = {CartellaArchivio};
        // Yes, yes, OK; the archive opened again afterwards may be said to be damaged:
        // its recovery is not taken here.
        ui->messageAnswers = {6, 6, 1, 7};
        percorso = corrente;
        ChiediPercorsoArchivio(30, "Primo", false, percorso, destinazione);
        ASSERT_GE(ui->messages.size(), 3);
        EXPECT_EQ(ui->messageNumbers().mid(0, 3), QVector<int>({20241, 9310, 20242}));
        if (DbArchivio) DbArchivio->Close();
        const QString tenuto = CartellaDati + "/Old/" + c.nome + ".old";
        EXPECT_TRUE(ui->messages[2].text.contains(tenuto)) << ui->messages[2].text.toStdString();
        EXPECT_EQ(test::LeggiFile(tenuto), sano);
        EXPECT_EQ(test::LeggiFile(corrente), test::LeggiFile(backup));
    }
}

// File > Back Up > Archivio over an older backup: the older one is replaced only after
// the copy's question and is kept in the Old folder, as a restore keeps the archive it
// replaces, and the message says where. A damaged archive is examined first, as a restore
// does: it is said damaged, nothing is copied or replaced, the recovery is offered, and a
// "no" (or the recovery taken) leaves the sound older backup as it was.
TEST_F(CopiaArchivio, ABackupOfADamagedArchiveCopiesNothingAndAReplacedBackupIsKept) {
    const QString a = archivioConMestieri();
    const QString copia = b("Backup/Alfa.rdb");
    const auto backup = [&](const QVector<int>& risposte) {
        ui->messages.clear();
        ui->folderAnswers = {b("Backup")};
        ui->messageAnswers = std::deque<int>(risposte.begin(), risposte.end());
        QString percorso = a, destinazione;
        const bool fatto = ChiediPercorsoArchivio(0, "Primo", true, percorso, destinazione);
        EXPECT_EQ(destinazione, copia);
        return fatto;
    };
    ASSERT_TRUE(backup({1}));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({29}));
    const QByteArray primo = test::LeggiFile(copia);

    ASSERT_TRUE(ApriData(a));
    DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome) VALUES ('I999', 'Dopo /Il Primo/')");
    DbArchivio->Close();
    ASSERT_TRUE(backup({6, 1}));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({9310, 20246}));
    const QString tenuto = CartellaDati + "/Old/Alfa.old";
    EXPECT_TRUE(ui->messages[1].text.contains(tenuto)) << ui->messages[1].text.toStdString();
    EXPECT_EQ(test::LeggiFile(tenuto), primo);
    EXPECT_EQ(test::LeggiFile(copia), test::LeggiFile(a));
    const QByteArray secondo = test::LeggiFile(copia);

    if (DbArchivio) DbArchivio->Close();
    test::TroncaFile(a, 0.6);
    const QByteArray danneggiato = test::LeggiFile(a);
    struct Caso {
        const char* nome;
        QVector<int> risposte;
        QVector<int> attesi;
    } casi[] = {
        {"no", {7}, {20245}},
        {"recupero", {6, 1}, {20245, 12852}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QStringList old = QDir(CartellaDati + "/Old").entryList(QDir::Files);
        EXPECT_FALSE(backup(c.risposte));
        ASSERT_GE(ui->messages.size(), c.attesi.size());
        EXPECT_EQ(ui->messageNumbers().mid(0, c.attesi.size()), c.attesi);
        EXPECT_TRUE(ui->messages[0].text.contains(a) && ui->messages[0].text.contains(copia)) << ui->messages[0].text.toStdString();
        EXPECT_EQ(test::LeggiFile(copia), secondo);
        EXPECT_EQ(test::LeggiFile(tenuto), primo);
        if (std::string(c.nome) == "no") {
            EXPECT_EQ(test::LeggiFile(a), danneggiato);
            EXPECT_EQ(QDir(CartellaDati + "/Old").entryList(QDir::Files), old);
        }
    }
    // The recovered archive is sound: its backup goes over the one before, which is kept.
    if (DbArchivio) DbArchivio->Close();
    ASSERT_TRUE(backup({6, 1}));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({9310, 20246}));
    EXPECT_EQ(test::LeggiFile(copia), test::LeggiFile(a));
}

// A backup of an archive whose header's first bytes were overwritten, every page intact:
// it is a damaged archive, not "no archive"; the message says what was found, nothing is
// copied, and No leaves the archive as it was.
TEST_F(CopiaArchivio, ABackupOfAnArchiveWithItsHeaderOverwrittenSaysWhatWasFoundAndCopiesNothing) {
    const QString a = archivioConMestieri();
    DbArchivio->Close();
    QByteArray byte = test::LeggiFile(a);
    byte.replace(0, 16, QByteArray(16, '\0'));
    test::ScriviFile(a, byte);
    ui->messages.clear();
    ui->folderAnswers = {b("Backup")};
    ui->messageAnswers = {7};
    QString percorso = a, destinazione;
    EXPECT_FALSE(ChiediPercorsoArchivio(0, "Primo", true, percorso, destinazione));
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({22110}));
    EXPECT_TRUE(ui->messages[0].text.contains(VocStr(22101).left(30))) << ui->messages[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(b("Backup/Alfa.rdb")));
    EXPECT_EQ(test::LeggiFile(a), byte);
}

// A backup killed (SIGKILL) once it has kept the copy of the backup it replaces, or once
// the new backup is in place, leaves that copy in the Old folder. The next backup finds it:
// a copy that holds the same bytes as the file still kept goes, so that the backup it
// keeps is the only copy; any other stays, and the user is told where it is.
TEST_F(CopiaArchivio, ACopyThatABackupKilledHalfwayLeftInOldGoesWhenItIsASecondCopy) {
    const QString a = apriArchivioNuovo("Alfa.rdb");
    DbArchivio->Close();
    const QString copia = b("Backup/Alfa.rdb");
    const QString old = CartellaDati + "/Old";
    const auto backup = [&](const QVector<int>& risposte) {
        ui->messages.clear();
        ui->messageAnswers = std::deque<int>(risposte.begin(), risposte.end());
        CartellaCopie = b("Backup/");
        QString percorso = a, destinazione;
        return ChiediPercorsoArchivio(0, "Primo", true, percorso, destinazione);
    };
    ASSERT_TRUE(backup({1}));
    const QByteArray primo = test::LeggiFile(copia);
    ASSERT_TRUE(ApriData(a));
    DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome) VALUES ('I999', 'Dopo /Il Primo/')");
    DbArchivio->Close();
    const QByteArray archivio = test::LeggiFile(a);
    ASSERT_NE(primo, archivio);
    const struct {
        int passo;           // where the backup is killed
        QVector<int> risposte;
        QVector<int> attesi;  // the next backup's messages
    } casi[] = {
        // The backup there was not replaced: the copy in Old is a second one, and goes.
        {1, {6, 1}, {9310, 20246}},
        // It was: the copy in Old is the only one of the backup before, and stays.
        {2, {1, 6, 1}, {20250, 9310, 20246}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.passo);
        QDir(old).removeRecursively();
        QDir().mkpath(old);
        test::ScriviFile(copia, primo);
        // The child shares no open archive with this process.
        if (DbArchivio) DbArchivio->Close();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            PuntoSostituzione = [n = c.passo](int passo) {
                if (passo == n) ::raise(SIGKILL);
            };
            backup({6, 1});
            ::_exit(0);
        }
        int stato = 0;
        ::waitpid(figlio, &stato, 0);
        ASSERT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL);
        ASSERT_EQ(QDir(old).entryList(QDir::Files), QStringList({"Alfa.old", "Alfa.old.sostituzione"}));
        EXPECT_EQ(test::LeggiFile(copia), c.passo == 1 ? primo : archivio);

        ASSERT_TRUE(backup(c.risposte));
        EXPECT_EQ(ui->messageNumbers(), c.attesi);
        EXPECT_EQ(test::LeggiFile(copia), archivio);
        QStringList copie = QDir(old).entryList(QDir::Files);
        QList<QByteArray> contenuti;
        for (const QString& f : std::as_const(copie)) contenuti << test::LeggiFile(old + "/" + f);
        if (c.passo == 1) {
            // The one copy of the backup it replaced, the one this backup kept.
            EXPECT_EQ(copie, QStringList({"Alfa.old"}));
            EXPECT_EQ(contenuti, QList<QByteArray>({primo}));
        } else {
            EXPECT_TRUE(ui->messages[0].text.contains(old + "/Alfa.old")) << ui->messages[0].text.toStdString();
            EXPECT_EQ(copie.size(), 2) << copie.join(", ").toStdString();
            EXPECT_EQ(contenuti.count(primo), 1);
            EXPECT_EQ(test::LeggiFile(old + "/Alfa.old"), primo);
        }
        // Nothing of the stopped backup is left to find again.
        EXPECT_TRUE(PulisciSostituzioniInterrotte().isEmpty());
    }
}

TEST_F(CopiaArchivio, RestoringIntoTheStoredFoldersMakesTheMissingOnesAndRefusesOddPaths) {
    const QString a = apriArchivioNuovo("A.rdb");
    const QString annidato = b("Nuova/Dentro/foto.jpg");
    fileRiga("O1", 10000000, annidato);
    fileRiga("O2", 10000000, "C:\\Foto\\a.jpg");
    fileRiga("O3", 10000000, "relativo/b.jpg");
    fileRiga("O4", 10000000, b(".config/c.jpg"));
    fileRiga("O5", 10000000, b("Foto/../d.jpg"));
    scrivi(b("Backup/foto.jpg"));
    scrivi(b("Backup/c.jpg"));
    CopiaOggettiLavoro lavoro;
    lavoro.ModoBackup = false;
    lavoro.Modo = CopiaOggettiLavoro::CartelleArchivio;
    lavoro.PercorsoArchivio = a;
    lavoro.PercorsoCartella = b("Backup/");
    lavoro.CopiaOggetti(false, QString());
    EXPECT_EQ(ui->messageNumbers().first(), 80);
    EXPECT_TRUE(QFileInfo(annidato).isFile());
    EXPECT_FALSE(QFileInfo::exists(b(".config")));
    const QStringList righe = lavoro.Relazione.split("\r\n\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 5);
    EXPECT_EQ(righe[0], b("Backup/foto.jpg") + " " + VocStr(411) + " " + annidato);
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(righe[i].endsWith(" " + VocStr(420))) << righe[i].toStdString();
    // The archive is not changed.
    EXPECT_EQ(percorsoRiga("O1", 10000000), annidato);
}

TEST_F(CopiaArchivio, TheNewFolderRestoreRewritesThePathsOfTheFilesItCopiedAndPathsOnlyCopiesNothing) {
    const QString a = apriArchivioNuovo("A.rdb");
    fileRiga("O1", 10000000, "/altrove/c'era.jpg");
    fileRiga("O2", 10000000, "/altrove/manca.jpg");
    scrivi(b("Backup/c'era.jpg"));
    CopiaOggettiLavoro lavoro;
    lavoro.ModoBackup = false;
    lavoro.PercorsoArchivio = a;
    lavoro.PercorsoCartella = b("Backup/");
    lavoro.Modo = CopiaOggettiLavoro::NuovaCartella;
    QDir().mkpath(b("Nuova"));  // the chooser's "Nuova" made it
    ui->folderAnswers = {b("Nuova")};
    lavoro.CopiaOggetti(false, QString());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({81}));
    EXPECT_EQ(ui->folders[0].title, VocStr(691));
    EXPECT_TRUE(QFileInfo(b("Nuova/c'era.jpg")).isFile());
    EXPECT_TRUE(lavoro.Relazione.contains(b("Backup/manca.jpg") + " " + VocStr(416)));
    EXPECT_EQ(percorsoRiga("O1", 10000000), b("Nuova/c'era.jpg"));
    // The file not copied keeps its original path, and the report says it is missing.
    EXPECT_EQ(percorsoRiga("O2", 10000000), "/altrove/manca.jpg");
    EXPECT_TRUE(lavoro.Relazione.contains("\r\n/altrove/manca.jpg " + VocStr(12840))) << lavoro.Relazione.toStdString();
    EXPECT_FALSE(QFileInfo::exists(b("Nuova/manca.jpg")));

    // Paths only: the file found gets its path, the missing one keeps it; nothing copied.
    lavoro.Relazione.clear();
    lavoro.Modo = CopiaOggettiLavoro::SoloPercorsi;
    lavoro.PercorsoCartella = b("Backup/");
    const int primaFile = QDir(b("Backup")).entryList(QDir::Files).size();
    lavoro.CopiaOggetti(false, QString());
    EXPECT_EQ(lavoro.Relazione, "\r\n\r\n" + b("Nuova/c'era.jpg") + " " + VocStr(421) + " " + b("Backup/c'era.jpg") +
                                    "\r\n\r\n" + "/altrove/manca.jpg " + VocStr(414));
    EXPECT_EQ(percorsoRiga("O1", 10000000), b("Backup/c'era.jpg"));
    EXPECT_EQ(percorsoRiga("O2", 10000000), "/altrove/manca.jpg");
    EXPECT_EQ(QDir(b("Backup")).entryList(QDir::Files).size(), primaFile);

    // A cancel of the confirmation changes nothing, the current archive included.
    const QString altro = archivio("Altro.rdb");
    for (int modo : {int(CopiaOggettiLavoro::NuovaCartella), int(CopiaOggettiLavoro::CartelleArchivio),
                     int(CopiaOggettiLavoro::SoloPercorsi), -1}) {
        SCOPED_TRACE(modo);
        CopiaOggettiLavoro l;
        l.ModoBackup = modo < 0;
        l.Modo = modo;
        l.PercorsoArchivio = altro;
        l.PercorsoCartella = b("Nuova/");
        ui->messages.clear();
        ui->folderAnswers = {b("Altrove")};
        ui->messageAnswers = {2};
        l.CopiaOggetti(false, QString());
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].number, modo < 0 ? 83 : 80 + (modo == 3 ? 1 : modo == 4 ? 0 : 2));
        EXPECT_TRUE(l.Relazione.isEmpty());
        EXPECT_EQ(ArchivioCorrente, a);
    }
    EXPECT_EQ(percorsoRiga("O1", 10000000), b("Backup/c'era.jpg"));
    EXPECT_FALSE(QFileInfo::exists(b("Altrove")));
}

namespace {

// The file window as the copy dialog reads it: rows of archives, some selected.
struct FinestraFileFinta : FinestraFile {
    QStringList nomi;
    QString cartella;
    QVector<bool> scelte;
    QStringList didascalie;
    int NumeroRighe() const override { return int(nomi.size()); }
    QString NomeRiga(int r) const override { return nomi[r]; }
    QString CartellaRiga(int) const override { return cartella; }
    bool RigaSelezionata(int r) const override { return scelte[r]; }
    QString Didascalia() const override { return didascalie.value(didascalie.size() - 1); }
    void ImpostaDidascalia(const QString& t) override { didascalie << t; }
};

}  // namespace

TEST_F(CopiaArchivio, FromTheFileWindowEachSelectedArchiveHasItsRun) {
    FinestraFileFinta finestra;
    finestra.cartella = env.dir() + "/";
    for (const char* n : {"A.rdb", "B.rdb", "C.rdb", "D.rdb"}) {
        archivio(n);
        finestra.nomi << n;
    }
    finestra.scelte = {true, false, true, true};
    RegistrazioneFile registrazione(&finestra);
    CodiceOperazione = 100;
    CopiaOggettiLavoro lavoro;
    lavoro.PercorsoArchivio = VocStr(654);
    lavoro.PercorsoCartella = b("Backup/");
    lavoro.Procedi();
    ASSERT_EQ(finestra.didascalie.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(finestra.didascalie[i].endsWith(b(QStringList{"A.rdb", "C.rdb", "D.rdb"}[i])));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({83, 83, 83}));
    EXPECT_TRUE(ui->messages[0].text.contains(VocStr(654) + " (" + b("A.rdb") + ")"));
    EXPECT_EQ(lavoro.Relazione.count(VocStr(419)), 3);
    EXPECT_EQ(ArchivioCorrente, b("D.rdb"));
    EXPECT_EQ(DbArchivio->Name(), b("D.rdb"));
}

// ---- Gathering object files -------------------------------------------------------------------

TEST_F(CopiaArchivio, GatheringMovesWhatLiesElsewhereAndLeavesTheRest) {
    const QString a = apriArchivioNuovo("A.rdb");
    CartellaOggetti = b("Condivisa");
    EliminaOriginali = true;
    const QString bersaglio = b("Condivisa/Radicario/A/Oggetti/");
    bool opzioni = false;
    Servizi().MostraOpzioni = [&] { opzioni = true; };
    // Apart from letter case the target already (a folder "oggetti" beside "Oggetti").
    scrivi(b("Condivisa/Radicario/A/oggetti/gia.jpg"));
    scrivi(b("Uno/foto.jpg"), "uno");
    scrivi(b("Due/foto.jpg"), "due");
    scrivi(b("Foto/l'apice.jpg"));
    scrivi(b(".nascosta/segreto.txt"));
    QFile::link(b("Foto/l'apice.jpg"), b("Foto/collegamento.jpg"));
    fileRiga("O1", 10000000, b("Condivisa/Radicario/A/oggetti/gia.jpg"));
    fileRiga("O2", 10000000, b("Uno/foto.jpg"));
    fileRiga("O3", 10000000, b("Due/foto.jpg"));
    fileRiga("O4", 10000000, b("Foto/l'apice.jpg"));
    fileRiga("O5", 10000000, b(".nascosta/segreto.txt"));
    fileRiga("O6", 10000000, b("Foto/collegamento.jpg"));

    // "No" to 821 changes nothing on disk (the options were shown first all the same).
    ui->messageAnswers = {7};
    RaccogliOggetti();
    EXPECT_TRUE(opzioni);
    EXPECT_EQ(PaginaOpzioni, 5);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({821}));
    EXPECT_TRUE(ui->messages[0].text.contains(VocStr(822)));
    EXPECT_TRUE(QFileInfo(b("Uno/foto.jpg")).isFile());
    EXPECT_EQ(percorsoRiga("O2", 10000000), b("Uno/foto.jpg"));

    RaccogliOggetti();
    EXPECT_EQ(percorsoRiga("O1", 10000000), b("Condivisa/Radicario/A/oggetti/gia.jpg"));  // in place already
    EXPECT_TRUE(QFileInfo(b("Condivisa/Radicario/A/oggetti/gia.jpg")).isFile());
    EXPECT_FALSE(QFileInfo::exists(bersaglio + "gia.jpg"));
    EXPECT_EQ(percorsoRiga("O2", 10000000), bersaglio + "foto.jpg");
    const QString seconda = percorsoRiga("O3", 10000000);
    EXPECT_NE(seconda, bersaglio + "foto.jpg");
    EXPECT_TRUE(seconda.startsWith(bersaglio));
    QFile f(seconda);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("due"));
    EXPECT_EQ(percorsoRiga("O4", 10000000), bersaglio + "l'apice.jpg");
    EXPECT_TRUE(QFileInfo(bersaglio + "l'apice.jpg").isFile());
    EXPECT_FALSE(QFileInfo::exists(b("Foto/l'apice.jpg")));
    // A dot-folder and a link stay where they are.
    EXPECT_EQ(percorsoRiga("O5", 10000000), b(".nascosta/segreto.txt"));
    EXPECT_TRUE(QFileInfo(b(".nascosta/segreto.txt")).isFile());
    EXPECT_EQ(percorsoRiga("O6", 10000000), b("Foto/collegamento.jpg"));
    // The names compare without regard to case.
    EXPECT_TRUE(FileReferenziato((bersaglio + "L'APICE.JPG")));
    EXPECT_FALSE(FileReferenziato(bersaglio + "altro.jpg"));
}

TEST_F(CopiaArchivio, AGatheringWhosePathsCannotBeWrittenMovesTheFilesBack) {
    apriArchivioNuovo("A.rdb");
    CartellaOggetti = b("Condivisa");
    EliminaOriginali = true;
    Servizi().MostraOpzioni = [] {};
    scrivi(b("Uno/foto.jpg"));
    scrivi(b("Due/altra.jpg"));
    fileRiga("O1", 10000000, b("Uno/foto.jpg"));
    fileRiga("O2", 10000000, b("Due/altra.jpg"));
    // The second path update fails.
    DbArchivio->Execute("CREATE TRIGGER Rifiuta BEFORE UPDATE ON Dati WHEN NEW.TagNota LIKE '%altra.jpg' "
                        "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    EXPECT_ANY_THROW(RaccogliOggetti());
    EXPECT_TRUE(QFileInfo(b("Uno/foto.jpg")).isFile());
    EXPECT_TRUE(QFileInfo(b("Due/altra.jpg")).isFile());
    EXPECT_EQ(percorsoRiga("O1", 10000000), b("Uno/foto.jpg"));
    EXPECT_EQ(percorsoRiga("O2", 10000000), b("Due/altra.jpg"));
    EXPECT_TRUE(QDir(b("Condivisa/Radicario/A/Oggetti")).entryList(QDir::Files).isEmpty());
}

TEST_F(CopiaArchivio, OpeningTheArchiveAgainKeepsTheCallersOutcomeOrEndsCancelled) {
    const QString corrente = archivio("Corrente.rdb");
    const QString guasto = b("Guasto.rdb");
    scrivi(guasto, "not an archive");
    struct Caso {
        QString percorso;
        quint8 prima;      // the caller's flag, which the opening leaves as it was
        bool riaperto;     // what the opening returns
        bool aperto;
    } casi[] = {
        {corrente, 0, true, true},
        {corrente, 1, true, true},   // a copy refused before the opening stays refused
        {guasto, 0, false, false},
        {b("Manca.rdb"), 0, true, false},   // no file: nothing is tried
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.percorso.toStdString() + " " + std::to_string(c.prima));
        if (DbArchivio) DbArchivio->Close();
        ArchivioCorrente = QString();
        ArchivioModificato = 0;
        EsitoAnnullato = c.prima;
        EXPECT_EQ(RiapriArchivioCorrente(c.percorso), c.riaperto);
        EXPECT_EQ(EsitoAnnullato, c.prima);
        EXPECT_EQ(DbArchivio && DbArchivio->isOpen(), c.aperto);
        if (c.aperto) {
            EXPECT_EQ(ArchivioCorrente, c.percorso);
            EXPECT_EQ(ArchivioModificato, 1);
        }
    }
}
