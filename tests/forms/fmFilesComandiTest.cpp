#include "files/Condivise.h"
#include "files/CopiaArchivio.h"
#include "platform/jet/Jet.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/OperazioniFile.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AmbienteDesktop.h"
#include "support/FileProva.h"
#include "support/StoreFixture.h"
#include "ui/files/window/fmFiles.h"
#include "ui/windows/widgets/AlberoCartelle.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

// The file window's commands on real files of a data folder, the questions scripted.
class fmFilesComandiTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ImpostaCartellaEseguibile(env.path("prog"));
        QDir().mkpath(env.path("prog"));
        CodiceLingua = "1";
        CartellaCopie.clear();
        Servizi().MostraCopiaOggetti = nullptr;
        QDir().mkpath(env.path("Backup"));
        // The GEDCOM jobs and the transfer dialog are recorded, not run.
        LavoriFiles().GedImporta = [this](quint8 tipo, QString& ged, QString& archivio, bool silenzioso,
                                          const QString& fase) {
            importazioni << QStringList{QString::number(tipo), ged, archivio, silenzioso ? "1" : "0", fase};
            if (archivio.isEmpty()) archivio = archivioScelto;
        };
        LavoriFiles().Verifiche = [this](const QString& a) { verifiche << a; };
        LavoriFiles().ApriImpex = [this](QWidget*, quint8 codice, const QString& file) {
            trasferimenti << QStringList{QString::number(codice), file};
        };
    }
    void TearDown() override {
        RipristinaLavoriFiles();
        LavoroInCorso = {};
        ImpostaCartellaEseguibile(QString());
        CodiceOperazione = 0;
        CartellaCopie.clear();
        Servizi().MostraCopiaOggetti = nullptr;
        StoreFixture::TearDown();
    }
    QString archivio(const QString& nome) {
        const QString path = env.copyModule(nome);
        auto db = WsArchivio.OpenDatabase(path, true, false, PasswordArchivio());
        db->Execute("UPDATE Principale SET Versione = ?", {VersioneProgramma()});
        db->Close();
        return path;
    }
    test::AmbienteDesktop desktop;  // the desktop's trash is the test's own
    QVector<QStringList> importazioni;
    QStringList verifiche;
    QVector<QStringList> trasferimenti;
    QString archivioScelto;
    static void selezionaTutte(fmFiles& f) {
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) f.ListView1->topLevelItem(i)->setSelected(true);
    }
    // A command picked as the user picks it: the kind's menu that the window shows in its
    // bar for the current tab, its item by the caption, then the item of the submenu.
    static void scegli(fmFiles& f, const QString& tipo, const QString& voce, const QString& sottovoce = {}) {
        const auto testo = [](const QAction* a) { return QString(a->text()).remove('&'); };
        const auto trova = [&](const QMenu* m, const QString& didascalia) -> QAction* {
            for (QAction* a : m->actions())
                if (a->isVisible() && testo(a).compare(didascalia, Qt::CaseInsensitive) == 0) return a;
            return nullptr;
        };
        QMenu* menu = nullptr;
        for (QAction* a : f.Barra->actions())
            if (a->isVisible() && a->menu() && a->menu() != f.mnuAiuto) menu = a->menu();
        ASSERT_NE(menu, nullptr) << "no kind menu in the bar";
        ASSERT_EQ(testo(menu->menuAction()), tipo);
        QAction* scelta = trova(menu, voce);
        ASSERT_NE(scelta, nullptr) << voce.toStdString();
        if (!sottovoce.isEmpty()) {
            ASSERT_NE(scelta->menu(), nullptr) << voce.toStdString();
            scelta = trova(scelta->menu(), sottovoce);
            ASSERT_NE(scelta, nullptr) << sottovoce.toStdString();
        }
        ASSERT_TRUE(scelta->isEnabled());
        scelta->trigger();
    }
};

}  // namespace

TEST_F(fmFilesComandiTest, BackingUpThreeArchivesStopsAtTheCancelledFolder) {
    QDir().mkpath(CartellaDati + "/Rdb");
    for (const char* n : {"Rdb/A.rdb", "Rdb/B.rdb", "Rdb/C.rdb"}) archivio(n);
    fmFiles f;
    f.Form_Load();
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 3);
    selezionaTutte(f);
    ui->folderAnswers = {env.path("Backup"), QString(), env.path("Backup")};
    ui->messageAnswers = {6};  // the object files too
    bool dialogo = false;
    Servizi().MostraCopiaOggetti = [&](const RichiestaCopia&) { dialogo = true; };
    scegli(f, "Rdb", "Back up/Recupera", "Back up Rdb");
    EXPECT_EQ(QDir(env.path("Backup")).entryList(QDir::Files), QStringList{"A.rdb"});
    EXPECT_EQ(ui->folders.size(), 2);
    // The object question came before the first copy; the cancel skips the objects' copy.
    EXPECT_EQ(ui->messageNumbers().count(214), 1);
    EXPECT_FALSE(dialogo);
    EXPECT_EQ(f.windowTitle(), VocStr(654));
    EXPECT_FALSE(f.Occupata());
}

TEST_F(fmFilesComandiTest, OldCopiesComeBackAsArchivesAndACancelledRowDoesNotStopTheNext) {
    QDir().mkpath(CartellaDati + "/Old");
    archivio("Old/Rossi.old");
    archivio("Old/Verdi.old");
    fmFiles f;
    f.Form_Load();
    f.TabStrip1->setCurrentIndex(0);
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 2);
    selezionaTutte(f);
    ui->folderAnswers = {QString(), env.path("Backup")};
    scegli(f, "Old", "Recupera");
    EXPECT_EQ(QDir(env.path("Backup")).entryList(QDir::Files), QStringList{"Verdi.rdb"});
    EXPECT_EQ(ui->folders.size(), 2);
    EXPECT_EQ(EsitoAnnullato, 0);
}

TEST_F(fmFilesComandiTest, DeletingThreeFilesAndRefusingTheSecondKeepsItSelectedInPlace) {
    QDir().mkpath(CartellaDati + "/Testi");
    for (const char* n : {"Testi/a.txt", "Testi/b.txt", "Testi/c.txt"}) test::ScriviFile(CartellaDati + "/" + n, "x");
    fmFiles f;
    f.Form_Load();
    f.TabStrip1->setCurrentIndex(2);
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 3);
    selezionaTutte(f);
    ui->messageAnswers = {6, 7, 6};
    scegli(f, "Testi", "Elimina");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({52, 52, 52}));
    EXPECT_EQ(ui->messages[0].text.contains(CartellaDati + "/Testi/a.txt"), true);
    EXPECT_FALSE(QFileInfo::exists(CartellaDati + "/Testi/a.txt"));
    EXPECT_TRUE(QFileInfo::exists(CartellaDati + "/Testi/b.txt"));
    EXPECT_FALSE(QFileInfo::exists(CartellaDati + "/Testi/c.txt"));
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(f.ListView1->topLevelItem(0)->text(0), "b.txt");
    EXPECT_TRUE(f.ListView1->topLevelItem(0)->isSelected());
}

TEST_F(fmFilesComandiTest, ExportToGedcomWantsOneRow) {
    QDir().mkpath(CartellaDati + "/Rdb");
    for (const char* n : {"Rdb/A.rdb", "Rdb/B.rdb"}) archivio(n);
    fmFiles f;
    f.Form_Load();
    scegli(f, "Rdb", "Importa/Esporta", "Esporta verso GEDCOM");
    EXPECT_TRUE(ui->messages.isEmpty());
    selezionaTutte(f);
    scegli(f, "Rdb", "Importa/Esporta", "Esporta verso GEDCOM");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({662}));
    EXPECT_TRUE(ui->files.isEmpty());
}

TEST_F(fmFilesComandiTest, AnArchiveGoesToTheTrashFolderAndFromTheTrashToTheDesktopsTrash) {
    QDir().mkpath(CartellaDati + "/Rdb");
    archivio("Rdb/Rossi.rdb");
    fmFiles f;
    f.Form_Load();
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 1);
    selezionaTutte(f);
    ui->messageAnswers = {6};
    scegli(f, "Rdb", "Elimina");
    EXPECT_FALSE(QFileInfo::exists(CartellaDati + "/Rdb/Rossi.rdb"));
    const QString cestino = CartellaDati + "/Cestino/Rossi.rdb";
    ASSERT_TRUE(QFileInfo::exists(cestino));
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 0);

    ui->messages.clear();
    f.TabStrip1->setCurrentIndex(1);
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 1);
    selezionaTutte(f);
    ui->messageAnswers = {6};
    scegli(f, "Cestino", "Elimina");
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{52});
    EXPECT_TRUE(ui->messages[0].text.contains(cestino));
    EXPECT_FALSE(QFileInfo::exists(cestino));
    // The desktop's trash of the test holds it now.
    EXPECT_FALSE(QDir(desktop.dataHome() + "/Trash/files").entryList(QDir::Files).isEmpty());
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 0);
}

TEST_F(fmFilesComandiTest, ExportToGedcomOfOneRowAsksTheFileAndOpensTheTransferDialog) {
    QDir().mkpath(CartellaDati + "/Rdb");
    archivio("Rdb/A.rdb");
    fmFiles f;
    f.Form_Load();
    selezionaTutte(f);
    ui->fileAnswers = {QString(), env.path("a.ged")};
    scegli(f, "Rdb", "Importa/Esporta", "Esporta verso GEDCOM");
    EXPECT_TRUE(trasferimenti.isEmpty());   // the file was not chosen
    scegli(f, "Rdb", "Importa/Esporta", "Esporta verso GEDCOM");
    ASSERT_EQ(trasferimenti.size(), 1);
    EXPECT_EQ(trasferimenti[0], (QStringList{"151", env.path("a.ged")}));
    EXPECT_EQ(CodiceOperazione, 151);
    EXPECT_EQ(f.windowTitle(), VocStr(654));
}

TEST_F(fmFilesComandiTest, ArchiveTransfersNeedAnArchiveToReadAndCreateOneToWrite) {
    QDir().mkpath(CartellaDati + "/Rdb");
    archivio("Rdb/A.rdb");
    fmFiles f;
    f.Form_Load();
    selezionaTutte(f);
    const QString altro = env.path("Altro.rdb");
    ui->fileAnswers = {altro, altro};
    scegli(f, "Rdb", "Importa/Esporta", "Importa da Rdb");
    EXPECT_TRUE(trasferimenti.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(altro));
    scegli(f, "Rdb", "Importa/Esporta", "Esporta da Rdb");
    ASSERT_EQ(trasferimenti.size(), 1);
    EXPECT_EQ(trasferimenti[0], (QStringList{"154", altro}));
    EXPECT_TRUE(QFileInfo(altro).isFile());
    ui->fileAnswers = {altro};
    scegli(f, "Rdb", "Importa/Esporta", "Importa da Rdb");
    ASSERT_EQ(trasferimenti.size(), 2);
    EXPECT_EQ(trasferimenti[1], (QStringList{"153", altro}));
}

TEST_F(fmFilesComandiTest, GedcomImportIntoTwoArchivesRunsFirstAndLastPhasesThenChecksTheLast) {
    QDir().mkpath(CartellaDati + "/Rdb");
    for (const char* n : {"Rdb/A.rdb", "Rdb/B.rdb", "Rdb/C.rdb"}) archivio(n);
    fmFiles f;
    f.Form_Load();
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 3);
    f.ListView1->topLevelItem(0)->setSelected(true);
    f.ListView1->topLevelItem(2)->setSelected(true);
    const QString ged = env.path("famiglia.ged");
    ui->fileAnswers = {ged};
    scegli(f, "Rdb", "Importa/Esporta", "Importa da GEDCOM");
    EXPECT_EQ(CodiceOperazione, 50);
    ASSERT_EQ(importazioni.size(), 2);
    const QString cartella = CartellaDati + "/Rdb/";
    EXPECT_EQ(importazioni[0], (QStringList{"8", ged, cartella + "A.rdb", "1", "Primo"}));
    EXPECT_EQ(importazioni[1], (QStringList{"8", ged, cartella + "C.rdb", "1", "Ultimo"}));
    EXPECT_EQ(verifiche, QStringList{cartella + "C.rdb"});
    // A cancelled file imports nothing.
    importazioni.clear();
    f.ListView1->topLevelItem(0)->setSelected(true);
    scegli(f, "Rdb", "Importa/Esporta", "Importa da GEDCOM");
    EXPECT_TRUE(importazioni.isEmpty());
}

TEST_F(fmFilesComandiTest, GedcomFilesIntoOneArchiveRunEvenAfterACompaction) {
    QDir().mkpath(CartellaDati + "/GEDCOM");
    for (const char* n : {"GEDCOM/a.ged", "GEDCOM/b.ged", "GEDCOM/c.ged"}) test::ScriviFile(CartellaDati + "/" + n, "0 HEAD\n0 TRLR\n");
    fmFiles f;
    f.Form_Load();
    f.TabStrip1->setCurrentIndex(3);
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 3);
    selezionaTutte(f);
    archivioScelto = env.path("Uno.rdb");
    // A flag left up by an earlier step does not stop the command.
    EsitoAnnullato = 1;
    scegli(f, "GEDCOM", "Esporta in Rdb");
    ASSERT_EQ(importazioni.size(), 3);
    const QString cartella = CartellaDati + "/GEDCOM/";
    // The first file asks the archive; the others go into the one it chose.
    EXPECT_EQ(importazioni[0], (QStringList{"8", cartella + "a.ged", "", "1", ""}));
    EXPECT_EQ(importazioni[1], (QStringList{"8", cartella + "b.ged", archivioScelto, "1", "Primo"}));
    EXPECT_EQ(importazioni[2], (QStringList{"8", cartella + "c.ged", archivioScelto, "1", "Ultimo"}));
    EXPECT_EQ(verifiche, QStringList{archivioScelto});
}

TEST_F(fmFilesComandiTest, AGedcomJobWhileAnotherLongJobRunsIsRefusedWithTheBusyMessage) {
    QDir().mkpath(CartellaDati + "/Rdb");
    archivio("Rdb/A.rdb");
    fmFiles f;
    f.Form_Load();
    selezionaTutte(f);
    LavoroInCorso = {true, 654};
    ui->fileAnswers = {env.path("a.ged")};
    scegli(f, "Rdb", "Importa/Esporta", "Importa da GEDCOM");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{1981});
    EXPECT_TRUE(ui->messages[0].text.contains(VocStr(654)));
    EXPECT_TRUE(ui->files.isEmpty());
    EXPECT_TRUE(importazioni.isEmpty());
    EXPECT_FALSE(f.Occupata());
}

TEST_F(fmFilesComandiTest, NuovoCreatesTheArchiveInTheSelectedFolderAndRefusesABadName) {
    const QString x = env.path("X");
    QDir().mkpath(x);
    fmFiles f;
    f.Form_Load();
    f.DirList->SelezionaCartella(x);
    ui->inputAnswers = {QString("")};
    scegli(f, "Rdb", "Nuovo");
    EXPECT_TRUE(QDir(x).entryList({"*.rdb"}, QDir::Files).isEmpty());
    ui->inputAnswers = {QString("../x"), QString(".."), QString("Rossi")};
    scegli(f, "Rdb", "Nuovo");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({88, 88}));
    ASSERT_EQ(ui->inputs.size(), 4);
    EXPECT_EQ(ui->inputs[1].prompt, VocStr(324));
    EXPECT_EQ(ui->inputs[1].title, "Radicario");
    EXPECT_FALSE(QFileInfo::exists(env.path("x.rdb")));
    EXPECT_EQ(QDir(x).entryList({"*.rdb"}, QDir::Files), QStringList{"Rossi.rdb"});
    // The list shows it.
    QStringList nomi;
    for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) nomi << f.ListView1->topLevelItem(i)->text(0);
    EXPECT_TRUE(nomi.contains("Rossi.rdb"));
    // The same name again replaces it only on yes.
    ChiudiDatabase(x + "/Rossi.rdb");
    test::ScriviFile(x + "/Rossi.rdb", "dati");
    ui->inputAnswers = {QString("Rossi")};
    ui->messageAnswers = {7};
    scegli(f, "Rdb", "Nuovo");
    QFile dati(x + "/Rossi.rdb");
    ASSERT_TRUE(dati.open(QIODevice::ReadOnly));
    EXPECT_EQ(dati.readAll(), "dati");
}

TEST_F(fmFilesComandiTest, TextsOpenWithTheAssociatedProgramAsOneArgumentOrTheChooser) {
    QDir().mkpath(CartellaDati + "/Testi");
    const QString nota = CartellaDati + "/Testi/una nota; rm -rf ~.nota";
    test::ScriviFile(nota, "x");
    test::ScriviFile(CartellaDati + "/Testi/b.altro", "x");
    desktop.registraTipo("text/x-nota", "*.nota");
    desktop.scriviApplicazione("editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\n"
                                                 "Exec=/usr/bin/editor %f\nMimeType=text/x-nota;\n");
    fmFiles f;
    f.Form_Load();
    f.TabStrip1->setCurrentIndex(2);
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i)
        f.ListView1->topLevelItem(i)->setSelected(f.ListView1->topLevelItem(i)->text(0).endsWith(".nota"));
    scegli(f, "Testi", "Apri");
    ASSERT_EQ(desktop.avviati.size(), 1);
    EXPECT_EQ(desktop.avviati[0], (QStringList{"/usr/bin/editor", nota}));
    EXPECT_TRUE(ui->messages.isEmpty());
    // No association: message 773 and the program chooser, whose program gets the file.
    for (int i = 0; i < 2; ++i) f.ListView1->topLevelItem(i)->setSelected(!f.ListView1->topLevelItem(i)->isSelected());
    ui->fileAnswers = {"/usr/bin/visore"};
    scegli(f, "Testi", "Apri");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{773});
    ASSERT_EQ(ui->files.size(), 1);
    ASSERT_EQ(desktop.avviati.size(), 2);
    EXPECT_EQ(desktop.avviati[1], (QStringList{"/usr/bin/visore", CartellaDati + "/Testi/b.altro"}));
    // A text program of the settings gets the file as its one argument.
    ElaboratoreTestiScelto = env.path("prog/scrittore");
    test::ScriviFile(ElaboratoreTestiScelto, "x");
    scegli(f, "Testi", "Apri");
    ASSERT_EQ(desktop.avviati.size(), 3);
    EXPECT_EQ(desktop.avviati[2], (QStringList{ElaboratoreTestiScelto, CartellaDati + "/Testi/b.altro"}));
}

TEST_F(fmFilesComandiTest, AGedcomFileOpensAfterMessage323ByItsOwnName) {
    QDir().mkpath(CartellaDati + "/GEDCOM");
    test::ScriviFile(CartellaDati + "/GEDCOM/a.ged", "0 HEAD");
    test::ScriviFile(CartellaDati + "/GEDCOM/b.GED", "0 HEAD");
    ElaboratoreTestiScelto = env.path("prog/scrittore");
    test::ScriviFile(ElaboratoreTestiScelto, "x");
    fmFiles f;
    f.Form_Load();
    f.TabStrip1->setCurrentIndex(3);
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 2);
    selezionaTutte(f);
    scegli(f, "GEDCOM", "Apri");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({323, 323}));
    EXPECT_EQ(desktop.avviati.size(), 2);
}

TEST_F(fmFilesComandiTest, ObjectFilesOpenWithTheFirstFilesProgramAndAProgramFileIsNeverRun) {
    QDir().mkpath(CartellaDati + "/Oggetti");
    test::ScriviFile(CartellaDati + "/Oggetti/a.nota", "x");
    test::ScriviFile(CartellaDati + "/Oggetti/b.nota", "y");
    test::ScriviFile(CartellaDati + "/Oggetti/c.sh", "#!/bin/sh\n");
    desktop.registraTipo("text/x-nota", "*.nota");
    desktop.scriviApplicazione("editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\n"
                                                 "Exec=/usr/bin/editor %f\nMimeType=text/x-nota;\n");
    fmFiles f;
    f.Form_Load();
    f.TabStrip1->setCurrentIndex(6);
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 3);
    selezionaTutte(f);
    scegli(f, "Oggetti", "Apri");
    ASSERT_EQ(desktop.avviati.size(), 2);
    EXPECT_EQ(desktop.avviati[0], (QStringList{"/usr/bin/editor", CartellaDati + "/Oggetti/a.nota"}));
    EXPECT_EQ(desktop.avviati[1], (QStringList{"/usr/bin/editor", CartellaDati + "/Oggetti/b.nota"}));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{10780});
}

TEST_F(fmFilesComandiTest, InsertingObjectsMakesARecordOfEachSelectedFileNotReferencedYet) {
    apriArchivioNuovo("Rossi.rdb");
    QDir().mkpath(CartellaDati + "/Oggetti");
    test::ScriviFile(CartellaDati + "/Oggetti/foto.jpg", "x");
    fmFiles f;
    f.Form_Load();
    f.TabStrip1->setCurrentIndex(6);
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 1);
    selezionaTutte(f);
    ui->messageAnswers = {6, 7};
    scegli(f, "Oggetti", "Importa nell'archivio oggetti");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({798, 799}));
    ASSERT_TRUE(IdCorrente.startsWith("O"));
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagNota FROM Dati WHERE TagTipo = 'FILE' AND TagIndiId = ?", {IdCorrente}).toString(),
              CartellaDati + "/Oggetti/foto.jpg");
    // The same file again makes no second record.
    const QString primo = IdCorrente;
    ui->messageAnswers = {6, 7};
    scegli(f, "Oggetti", "Importa nell'archivio oggetti");
    EXPECT_EQ(IdCorrente, primo);
}
