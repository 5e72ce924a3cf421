#include "files/CopiaArchivio.h"
#include "files/window/fmFiles.h"
#include "files/CartelleDati.h"
#include "platform/jet/Jet.h"
#include "shell/ComandiInAttesa.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/AmbienteDesktop.h"
#include "support/FileProva.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFileInfo>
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
        AzzeraCondiviseShell();
        ImpostaCartellaEseguibile(env.path("prog"));
        QDir().mkpath(env.path("prog"));
        CodiceLingua = "1";
        CartellaCopie.clear();
        MostraCopiaOggetti() = nullptr;
        QDir().mkpath(env.path("Backup"));
    }
    void TearDown() override {
        ImpostaCartellaEseguibile(QString());
        CodiceOperazione = 0;
        CartellaCopie.clear();
        MostraCopiaOggetti() = nullptr;
        AzzeraCondiviseShell();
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
    static void selezionaTutte(fmFiles& f) {
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) f.ListView1->topLevelItem(i)->setSelected(true);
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
    bool dialogo = false;
    MostraCopiaOggetti() = [&](const RichiestaCopia&) { dialogo = true; };
    f.OutMenu1_MenuItemClick("Rdb", "Back up/Recupera", "Back up Rdb");
    EXPECT_EQ(QDir(env.path("Backup")).entryList(QDir::Files), QStringList{"A.rdb"});
    EXPECT_EQ(ui->folders.size(), 2);
    EXPECT_FALSE(ui->messageNumbers().contains(214));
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
    f.OutMenu1_MenuItemClick("Old", "Recupera", "");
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
    f.OutMenu1_MenuItemClick("Testi", "Elimina", "");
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
    f.OutMenu1_MenuItemClick("Rdb", "Importa/Esporta", "Esporta verso GEDCOM");
    EXPECT_TRUE(ui->messages.isEmpty());
    selezionaTutte(f);
    f.OutMenu1_MenuItemClick("Rdb", "Importa/Esporta", "Esporta verso GEDCOM");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({662}));
    EXPECT_TRUE(ui->files.isEmpty());
}
