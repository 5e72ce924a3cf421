#include "files/Condivise.h"
#include "platform/registry/Registro.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Guida.h"
#include "shell/Impostazioni.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/ModaleProva.h"
#include "support/StoreFixture.h"
#include "ui/files/window/fmFiles.h"
#include "ui/shell/fmIniVel.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/AlberoCartelle.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

class fmFilesTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ImpostaCartellaEseguibile(env.path("prog"));
        QDir().mkpath(env.path("prog"));
        CodiceLingua = "1";
        rdb = CartellaDati + "/Rdb/";
        test::ScriviFile(rdb + "b.rdb", QByteArray(1234, 'x'));
        test::ScriviFile(rdb + "a.rdb", "");
        test::ScriviFile(rdb + "nota.txt", "x");
    }
    void TearDown() override {
        ImpostaCartellaEseguibile(QString());
        CodiceLingua = "1";
        CodiceOperazione = 0;
        Interruzione = 0;
        StoreFixture::TearDown();
    }
    static QStringList colonna(const fmFiles& f, int c) {
        QStringList out;
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) out << f.ListView1->topLevelItem(i)->text(c);
        return out;
    }
    static QStringList menuVisibili(const fmFiles& f) {
        QStringList out;
        for (QAction* a : f.Barra->actions())
            if (a->isVisible()) out << a->menu()->objectName();
        return out;
    }
    QString rdb;
};

TEST_F(fmFilesTest, OpeningListsTheArchivesOfTheRdbFolderUnderTheArchivesMenu) {
    QDir(rdb).removeRecursively();
    fmFiles f;
    f.Form_Load();
    EXPECT_TRUE(QFileInfo(rdb).isDir());   // made when missing
    EXPECT_EQ(f.TabStrip1->currentIndex(), 4);
    EXPECT_EQ(f.windowTitle(), VocStr(654));
    EXPECT_EQ(f.CartellaCorrente, rdb);
    EXPECT_EQ(f.ModelloCorrente, "*.Rdb");
    EXPECT_EQ(f.Text1->text(), rdb);
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(menuVisibili(f), (QStringList{"mnuRdb", "mnuAiuto"}));
    EXPECT_FALSE(f.Occupata());
    EXPECT_FALSE(f.Command8[1]->isEnabled());
}

TEST_F(fmFilesTest, RowsShowFolderTenDigitSizesAndDates) {
    fmFiles f;
    f.Form_Load();
    EXPECT_EQ(colonna(f, ColonnaFile), (QStringList{"a.rdb", "b.rdb"}));
    EXPECT_EQ(colonna(f, ColonnaCartella), (QStringList{rdb, rdb}));
    EXPECT_EQ(colonna(f, ColonnaBytes), (QStringList{"0000000000", "0000001234"}));
    const QString oggi = QDateTime::currentDateTimeUtc().date().toString("yyyy/MM/dd");
    EXPECT_EQ(f.ListView1->topLevelItem(1)->text(ColonnaModifica), oggi);

    // A header click sorts by that column, a second one turns the order round.
    emit f.ListView1->header()->sectionClicked(ColonnaBytes);
    EXPECT_EQ(colonna(f, ColonnaFile), (QStringList{"a.rdb", "b.rdb"}));
    emit f.ListView1->header()->sectionClicked(ColonnaBytes);
    EXPECT_EQ(colonna(f, ColonnaFile), (QStringList{"b.rdb", "a.rdb"}));
}

TEST_F(fmFilesTest, EachTabListsItsDataFolderAndTheSubfoldersScope) {
    test::ScriviFile(CartellaDati + "/Testi/uno.txt", "x");
    test::ScriviFile(CartellaDati + "/Testi/dentro/due.txt", "x");
    test::ScriviFile(rdb + "altro/Rdb/c.rdb", "x");
    test::ScriviFile(rdb + "altro/d.rdb", "x");
    fmFiles f;
    f.Form_Load();
    f.TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(f.CartellaCorrente, CartellaDati + "/Testi/");
    EXPECT_EQ(colonna(f, ColonnaFile), QStringList{"uno.txt"});
    EXPECT_EQ(menuVisibili(f), (QStringList{"mnuTesti", "mnuAiuto"}));

    f.TabStrip1->setCurrentIndex(4);
    f.TabStrip2->setCurrentIndex(1);
    // The Rdb folder itself and the folders below it that end with "Rdb/" only.
    EXPECT_EQ(colonna(f, ColonnaFile), (QStringList{"c.rdb", "a.rdb", "b.rdb"}));

    // With no shared object folder the objects tab lists the data folder's own.
    f.TabStrip2->setCurrentIndex(0);
    f.TabStrip1->setCurrentIndex(6);
    EXPECT_EQ(f.CartellaCorrente, CartellaDati + "/Oggetti/");
}

TEST_F(fmFilesTest, TheObjectsTabListsTheArchivesFolderUnderTheSharedObjectFolder) {
    apriArchivioNuovo("Rossi.rdb");
    CartellaOggetti = env.path("condivisa");
    fmFiles f;
    f.Form_Load();
    f.TabStrip1->setCurrentIndex(6);
    EXPECT_EQ(f.CartellaCorrente, env.path("condivisa") + "/Radicario/Rossi/Oggetti/");
}

TEST_F(fmFilesTest, TheComputerNodeKeepsTheRowsAndLocksFolderCommands) {
    fmFiles f;
    f.Form_Load();
    f.DirList->SelezionaCartella(AlberoCartelle::TestoComputer());
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(f.Text1->text(), AlberoCartelle::TestoComputer());
    EXPECT_FALSE(f.Command8[0]->isEnabled());
    EXPECT_FALSE(f.TabStrip2->isEnabled());
    f.DirList->SelezionaCartella(CartellaDati);
    EXPECT_TRUE(f.Command8[0]->isEnabled());
    EXPECT_TRUE(f.TabStrip2->isEnabled());
    EXPECT_EQ(f.CartellaCorrente, CartellaDati + "/");
}

TEST_F(fmFilesTest, NewFolderAsksAgainOnABadOrTakenNameAndCreatesUnderTheSelectedFolder) {
    fmFiles f;
    f.Form_Load();
    QDir().mkpath(rdb + "esiste");
    ui->inputAnswers = {"a:b", "esiste", "..", "Nuova"};
    f.Command8[0]->click();
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{88, 88, 88}));
    EXPECT_EQ(ui->inputs.size(), 4);
    EXPECT_EQ(ui->inputs[0].prompt, VocStr(663));
    EXPECT_TRUE(QFileInfo(rdb + "Nuova").isDir());
    EXPECT_FALSE(QFileInfo(rdb + "a:b").exists());
    EXPECT_FALSE(f.Occupata());

    const QStringList prima = QDir(rdb).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ui->inputAnswers = {"  "};
    f.Command8[0]->click();
    EXPECT_EQ(QDir(rdb).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), prima);
    EXPECT_FALSE(f.Occupata());
    ui->inputAnswers = {"  "};
    f.BloccaControlli();
    // The button is off while the controls are locked, so no click reaches it: only a call.
    f.Command8_Click(0);
    EXPECT_EQ(QDir(rdb).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), prima);
    EXPECT_FALSE(f.Occupata());   // an empty answer unlocks
}

// A presenter that acts at a given turn of the window system.
class PresenterAlGiro : public test::ScriptedPresenter {
public:
    std::function<void(int)> alGiro;
    void yield() override {
        ++yields;
        if (alGiro) alGiro(yields);
    }
};

TEST_F(fmFilesTest, ClosingIsRefusedWhileListingAndWorksAfterInterrompi) {
    for (const char* c : {"A", "B", "C"}) test::ScriviFile(rdb + c + "/Rdb/" + c + ".rdb", "x");
    fmFiles f;
    f.show();
    f.Form_Load();
    auto p = std::make_unique<PresenterAlGiro>();
    PresenterAlGiro* giro = p.get();
    auto prima = installPresenter(std::move(p));
    bool rifiutata = false;
    // Turns: before A (1), before A/Rdb (2), A/Rdb's own files (3).
    giro->alGiro = [&](int n) {
        if (n != 3) return;
        f.close();
        rifiutata = f.isVisible() && f.Occupata();
        f.Command8[1]->click();
    };
    f.TabStrip2->setCurrentIndex(1);
    installPresenter(std::move(prima));
    EXPECT_TRUE(rifiutata);
    EXPECT_EQ(colonna(f, ColonnaFile), QStringList{"A.rdb"});   // the rows found so far stay
    EXPECT_FALSE(f.Occupata());
    f.close();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(fmFilesTest, MenuItemsHandTheirWordsToTheDispatcher) {
    fmFiles f;
    f.show();
    f.Form_Load();
    QTest::mouseClick(f.ListView1->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(f.mnuRdb->isVisible());
    f.Voce("mnuRdbItem", 4)->trigger();
    f.mnuRdb->hide();
    EXPECT_EQ(f.UltimoComando(), (QStringList{"Rdb", "Compatta e Ripara", ""}));
    f.Voce("mnuBRItem", 2)->trigger();
    EXPECT_EQ(f.UltimoComando(), (QStringList{"Rdb", "Back up/Recupera", "Recupera Rdb"}));
    f.Voce("mnuIEItem", 4)->trigger();
    EXPECT_EQ(f.UltimoComando(), (QStringList{"Rdb", "Importa/Esporta", "Esporta verso GEDCOM"}));
    f.Voce("mnuOggettiItem", 3)->trigger();
    EXPECT_EQ(f.UltimoComando(), (QStringList{"Oggetti", "Inserisci", ""}));
    f.Voce("mnuGEDCOMItem", 2)->trigger();
    EXPECT_EQ(f.UltimoComando(), (QStringList{"GEDCOM", "Esporta in Rdb", ""}));

    // The two-item menus take any index but 1 as their second; the others hand nothing.
    // No entry has index 7 of a two-item menu: only a call reaches it.
    f.VoceMenu_Click("mnuOldItem", 7);
    EXPECT_EQ(f.UltimoComando(), (QStringList{"Old", "Elimina", ""}));
    // Nor a fourth item of the three-item GEDCOM menu: only a call reaches it.
    f.VoceMenu_Click("mnuGEDCOMItem", 4);
    // Item 8 of Rdb opens a submenu, which triggers nothing: only a call reaches its index.
    f.VoceMenu_Click("mnuRdbItem", 8);
    EXPECT_EQ(f.UltimoComando(), (QStringList{"Old", "Elimina", ""}));
}

TEST_F(fmFilesTest, TheTransferFileDialogAsksByOperationCode) {
    fmFiles f;
    CodiceOperazione = 153;
    EXPECT_FALSE(f.ChiediFileImpex());
    ASSERT_EQ(ui->files.size(), 1);
    EXPECT_FALSE(ui->files[0].save);
    EXPECT_EQ(ui->files[0].title, VocStr(464));
    EXPECT_TRUE(ui->files[0].filter.endsWith("|*.rdb"));
    EXPECT_EQ(ui->files[0].defaultExtension, "rdb");
    EXPECT_EQ(ui->files[0].folder, CartellaDati + "/Rdb");
    EXPECT_TRUE(f.FileImpex.isEmpty());

    CodiceOperazione = 151;
    ui->fileAnswers = {"/x/uscita.ged"};
    EXPECT_TRUE(f.ChiediFileImpex());
    EXPECT_TRUE(ui->files[1].save);
    EXPECT_EQ(ui->files[1].title, VocStr(282));
    EXPECT_TRUE(ui->files[1].filter.endsWith("|*.ged"));
    EXPECT_EQ(f.FileImpex, "/x/uscita.ged");
}

TEST_F(fmFilesTest, TheRegisteredWindowGivesTheSelectedRowsAndItsCaption) {
    {
        fmFiles f;
        f.Form_Load();
        ASSERT_EQ(FinestraFiles, &f);
        f.ListView1->topLevelItem(1)->setSelected(true);
        ASSERT_EQ(FinestraFiles->NumeroRighe(), 2);
        EXPECT_FALSE(FinestraFiles->RigaSelezionata(0));
        EXPECT_TRUE(FinestraFiles->RigaSelezionata(1));
        EXPECT_EQ(FinestraFiles->CartellaRiga(1) + FinestraFiles->NomeRiga(1), rdb + "b.rdb");
        FinestraFiles->ImpostaDidascalia("Esporta - b.rdb");
        EXPECT_EQ(f.windowTitle(), "Esporta - b.rdb");
        EXPECT_EQ(FinestraFiles->Didascalia(), "Esporta - b.rdb");
    }
    EXPECT_EQ(FinestraFiles, nullptr);
}

TEST(DisposizioneFiles, HeightsAndWidthsFollowTheWindowWithTheirFloors) {
    const struct {
        int H, W, dir;
        MisureFiles m;
    } casi[] = {
        {9000, 12000, 4092, {7640, 7640, 11700, 5908}},
        {1360, 300, 4092, {100, 100, 100, 0}},
        {1361, 6093, 4092, {1, 1, 5793, 1}},
    };
    for (const auto& c : casi) {
        const MisureFiles m = DisposizioneFiles(c.H, c.W, c.dir);
        EXPECT_EQ(m.altezzaDirList, c.m.altezzaDirList) << c.H;
        EXPECT_EQ(m.altezzaListView, c.m.altezzaListView) << c.H;
        EXPECT_EQ(m.larghezzaText1, c.m.larghezzaText1) << c.W;
        EXPECT_EQ(m.larghezzaListView, c.m.larghezzaListView) << c.W;
    }
}

TEST_F(fmFilesTest, ATinyWindowGetsTheFloors) {
    fmFiles f;
    f.show();
    f.resize(10, 10);
    f.Form_Resize();
    const MisureFiles m = f.Misure();
    EXPECT_EQ(m.altezzaDirList, 100);
    EXPECT_EQ(m.altezzaListView, 100);
    EXPECT_EQ(m.larghezzaText1, 100);
    EXPECT_EQ(m.larghezzaListView, 0);
}

TEST_F(fmFilesTest, ItalianKeepsTheDesignCaptionsAndEnglishSetsEveryOne) {
    fmFiles it;
    it.Form_Load();
    EXPECT_EQ(it.TabStrip1->tabText(1), "Cestino");
    EXPECT_EQ(it.TabStrip2->tabText(1), "Sotto cartelle");
    EXPECT_EQ(it.ListView1->headerItem()->text(ColonnaCartella), "Cartella");
    EXPECT_EQ(it.Command8[1]->text(), "Interrompi");
    EXPECT_EQ(it.Voce("mnuRdbItem", 8)->text(), "&BacK up/Recupera");
    EXPECT_EQ(it.mnuRdb->title(), "R&db");

    CodiceLingua = "2";
    fmFiles en;
    en.Form_Load();
    EXPECT_EQ(en.windowTitle(), VocStr(654));
    EXPECT_EQ(en.mnuCestino->title(), "&" + VocStr(758));
    EXPECT_EQ(en.mnuOggetti->title(), "&" + VocStr(117));
    EXPECT_EQ(en.mnuAiuto->title(), "&" + VocStr(49));
    const QStringList schede = {"Old", VocStr(758), VocStr(534), "GEDCOM", "Rdb", "SVG", VocStr(117)};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(en.TabStrip1->tabText(i), schede[i]);
    EXPECT_EQ(en.TabStrip2->tabText(0), VocStr(660));
    EXPECT_EQ(en.TabStrip2->tabText(1), VocStr(661));
    const QStringList colonne = {"File", VocStr(10411), "Bytes", VocStr(687), VocStr(688), VocStr(689)};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(en.ListView1->headerItem()->text(i), colonne[i]);
    EXPECT_EQ(en.Command8[0]->text(), VocStr(106));
    EXPECT_EQ(en.Command8[1]->text(), VocStr(552));
    EXPECT_EQ(en.Command8[2]->text(), VocStr(194));
    EXPECT_EQ(en.Voce("mnuRdbItem", 8)->text(), VocStr(37) + "/" + VocStr(102));
    EXPECT_EQ(en.Voce("mnuBRItem", 3)->text(), VocStr(37) + " " + VocStr(117));
    EXPECT_EQ(en.Voce("mnuIEItem", 4)->text(), VocStr(686) + " GEDCOM");
    EXPECT_EQ(en.Voce("mnuGEDCOMItem", 2)->text(), VocStr(686) + " Rdb");
    EXPECT_EQ(en.Voce("mnuOggettiItem", 3)->text(), VocStr(776));
    EXPECT_EQ(en.Voce("mnuAiutoItem", 4)->text(), VocStr(188));
    EXPECT_NE(VocStr(758), "Cestino");   // the English table really answered
}

TEST_F(fmFilesTest, TheToolbarButtonAndTheQuickStartOpenTheWindowModal) {
    AzzeraCondivisePrincipale();
    AzzeraCondiviseFinestre();
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "PathMod", env.dir());
    auto w = std::make_unique<mdiDomo>();
    QStringList aperte;
    auto chiudi = [&](QWidget* f) {
        aperte << static_cast<fmFiles*>(f)->CartellaCorrente;
        f->close();
    };
    {
        auto guarda = test::QuandoAppare("fmFiles", chiudi);
        w->Pulsante(2)->trigger();   // COMMANDER
    }
    {
        auto veloce = test::QuandoAppare("fmIniVel", [](QWidget* d) {
            auto* v = static_cast<fmIniVel*>(d);
            v->Option1[4]->click();
            v->Command1[0]->click();
        });
        auto guarda = test::QuandoAppare("fmFiles", chiudi);
        bool gestito = false;
        InizioVeloce(gestito);
        EXPECT_TRUE(gestito);
    }
    EXPECT_EQ(aperte, (QStringList{rdb, rdb}));
    w.reset();
    AzzeraCondiviseFinestre();
    AzzeraCondivisePrincipale();
}

TEST_F(fmFilesTest, F1OpensTheWindowsHelpPage) {
    fmFiles f;
    QTest::keyRelease(&f, Qt::Key_F1);
    ASSERT_NE(fmGuida::Istanza(), nullptr);
    EXPECT_EQ(fmGuida::Istanza()->PaginaCorrente(), CartellaGuida() + "/RiceFile.htm");
    fmGuida::Istanza()->close();
}

}  // namespace

// A real click, not the signal: the listing must leave the headers clickable.
TEST_F(fmFilesTest, AMouseClickOnAHeaderSortsByItsColumn) {
    test::ScriviFile(rdb + "c.rdb", QByteArray(20, 'x'));
    fmFiles f;
    f.show();
    f.Form_Load();
    ASSERT_EQ(colonna(f, ColonnaFile), QStringList({"a.rdb", "b.rdb", "c.rdb"}));
    QHeaderView* h = f.ListView1->header();
    const QPoint punto(h->sectionViewportPosition(ColonnaBytes) + 5, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(colonna(f, ColonnaFile), QStringList({"a.rdb", "c.rdb", "b.rdb"}));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(colonna(f, ColonnaFile), QStringList({"b.rdb", "c.rdb", "a.rdb"}));
}
