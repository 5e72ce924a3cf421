#include "dates/Condivise.h"
#include "files/CopiaArchivio.h"
#include "forms/Schermata.h"
#include "gedcom/Condivise.h"
#include "gedcom/GedcomFinestre.h"
#include "platform/jet/Jet.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Guida.h"
#include "shell/Impostazioni.h"
#include "store/Apertura.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/RiempiLingue.h"
#include "store/Testi.h"
#include "support/ClicProva.h"
#include "support/ModaleProva.h"
#include "support/ScriptedPresenter.h"
#include "support/StoreFixture.h"
#include "ui/shell/fmAbout.h"
#include "ui/shell/fmMonitor.h"
#include "ui/shell/mdiDomo.h"
#include "ui/shell/widgets/PresenterFinestre.h"
#include "ui/windows/fmGuida.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "ui/files/fmPosizioniFile.h"

using namespace stirpo;
using stirpo::test::QuandoAppare;

TEST(mdiDomo, ShowsEmptyWindowWithEightPanelsAndQuits) {
    mdiDomo w;
    InstallaPresenterFinestre(&w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.findChildren<QLabel*>(QRegularExpression("^SB1_\\d$")).size(), 8);
    EXPECT_TRUE(w.mdiArea()->subWindowList().isEmpty());
    EXPECT_NE(w.Picture1(), nullptr);
    presenter().statusPanel(4, "80");
    EXPECT_EQ(w.SB1(4)->text(), "80");
    installPresenter(nullptr);
}

namespace {

// A scripted presenter whose turns to the window system really deliver events, with
// hooks run at each turn and at each message.
class PresenterDiProva : public test::ScriptedPresenter {
public:
    std::function<void()> aOgniAttesa;
    std::function<void(const MessageRequest&)> aOgniMessaggio;
    std::function<void()> aOgniInput;   // runs as the input's dialog would, before it answers
    QMap<int, int> perNumero;   // answers by message number, before the queue
    bool input(const InputRequest& r, QString* answer) override {
        if (aOgniInput) aOgniInput();
        return ScriptedPresenter::input(r, answer);
    }
    void yield() override {
        ++yields;
        QApplication::processEvents();
        if (aOgniAttesa) aOgniAttesa();
    }
    int message(const MessageRequest& r) override {
        if (aOgniMessaggio) aOgniMessaggio(r);
        if (perNumero.contains(r.number)) {
            messages << r;
            return perNumero.value(r.number);
        }
        return ScriptedPresenter::message(r);
    }
};

class mdiDomoTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ImpostaNodiAlberoCorrenti({});
        auto p = std::make_unique<PresenterDiProva>();
        ui = p.get();
        precedente_ = installPresenter(std::move(p));
        // The data folder of the run is the test's folder.
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, "PathMod", env.dir());
    }
    void TearDown() override {
        w.reset();
        QApplication::processEvents();
        installPresenter(std::move(precedente_));
        ImpostaNodiAlberoCorrenti({});
        StoreFixture::TearDown();
    }

    // An archive of this version in a folder of the test, closed again.
    QString archivio(const QString& cartella, const QString& nome) {
        QDir().mkpath(env.path(cartella));
        const QString p = apriArchivioNuovo(cartella + "/" + nome);
        DbArchivio->Close();
        ArchivioCorrente.clear();
        return p;
    }
    void elenca(int n, const QString& cartella) {
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("dir%1").arg(n), env.path(cartella));
    }
    int avvisiPosizioni = 0;
    void avvia() {
        w = std::make_unique<mdiDomo>();
        w->SenzaApertura(true);
        // Without a current archive start-up offers the quick start, a modal window of
        // its own: refused here unless the test answers it itself.
        auto veloce = QuandoAppare("fmIniVel", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
        // The file-locations notice closes the start-up; a test reads it only when it asks.
        auto posizioni = QuandoAppare("fmPosizioniFile", [this](QWidget* d) {
            ++avvisiPosizioni;
            static_cast<QDialog*>(d)->reject();
        });
        w->Load();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    QTreeWidgetItem* nodo(const QString& chiave) {
        for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == chiave) return *it;
        return nullptr;
    }
    // Opens the File menu as a click on its title in the menu bar does, and closes it
    // with Esc.
    void apriMenuArchivio() {
        QMenu* menu = w->Menu("mnuArchivio");
        QMenuBar* barra = w->menuBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(menu->menuAction()).center());
        EXPECT_TRUE(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
    }
    qint64 righe(const QString& percorso, const QString& tabella) {
        ApriData(percorso);
        return DbArchivio->Scalar("SELECT COUNT(*) FROM " + tabella).toLongLong();
    }

    PresenterDiProva* ui = nullptr;
    std::unique_ptr<mdiDomo> w;

private:
    std::unique_ptr<Presenter> precedente_;
};

}  // namespace

TEST_F(mdiDomoTest, StartUpWithoutArchivesDisablesTheTabsOnTheArchiveTab) {
    bool alberoPrimaDellaDomanda = false;
    QString didascaliaFile;
    ui->aOgniMessaggio = [&](const MessageRequest& r) {
        if (r.number != 35) return;
        // The tree and the captions are ready before the offer of a first archive.
        alberoPrimaDellaDomanda = !NodiAlberoCorrenti().isEmpty() && NodiAlberoCorrenti()[0].chiave == "K26";
        didascaliaFile = w->Menu("mnuArchivio")->title();
    };
    ui->perNumero[35] = 7;
    auto veloce = QuandoAppare("fmIniVel", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    avvia();
    EXPECT_TRUE(ui->messageNumbers().contains(35));
    EXPECT_TRUE(alberoPrimaDellaDomanda);
    EXPECT_EQ(didascaliaFile, VocStr(41));
    EXPECT_FALSE(w->TabStrip1->isEnabled());
    EXPECT_EQ(w->TabStrip1->currentIndex(), 0);
    EXPECT_TRUE(ArchivioCorrente.isEmpty());
    EXPECT_EQ(w->SB1(5)->text(), VocStr(180));     // language, unit and calendar panels
    EXPECT_EQ(w->SB1(7)->text(), VocStr(183));
    EXPECT_EQ(w->SB1(6)->text(), VocStr(174));
    EXPECT_EQ(w->SB1(1)->text(), VocStr(302));
    EXPECT_TRUE(w->MenuTradotti);
}

TEST_F(mdiDomoTest, TheFileLocationsNoticeEndsStartUpUntilTheUserTicksItOff) {
    archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    EXPECT_EQ(avvisiPosizioni, 1);
    w.reset();
    avvisiPosizioni = 0;
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("mostrapos"), QStringLiteral("0"));
    avvia();
    EXPECT_EQ(avvisiPosizioni, 0);
}

// With an editor as the start window, the file-locations notice comes first: the user
// closes it with its button and the editor opens after it, so the notice never waits
// behind the editor to pop up under the user's next click.
TEST_F(mdiDomoTest, TheFileLocationsNoticeComesBeforeAStartEditor) {
    const QString a = archivio("Data", "A.rdb");
    elenca(0, "Data");
    ApriData(a);
    DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES ('Anna /Neri/', 'I4', 'F')");
    DbArchivio->Execute("UPDATE Principale SET NumIndividui = 5");
    DbArchivio->Close();
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "arc", a);
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "fia", "9");   // the last person visited
    struct Ripristina {
        std::array<Apritore, 16> salvati = Apritori();
        ~Ripristina() { Apritori() = salvati; }
    } ripristina;
    QStringList ordine;
    Apritori()[9] = [&ordine](const Apertura& ap) {
        ordine << "editor " + ap.id;
        return EsitoFinestra{};
    };
    w = std::make_unique<mdiDomo>();
    w->SenzaApertura(true);
    auto posizioni = QuandoAppare("fmPosizioniFile", [&ordine](QWidget* d) {
        ordine << "notice";
        QTest::mouseClick(static_cast<fmPosizioniFile*>(d)->Command1[3], Qt::LeftButton);
    });
    w->Load();
    EXPECT_EQ(ordine, QStringList({"notice", "editor I4"}));
}

TEST_F(mdiDomoTest, TheStartArchiveBecomesCurrentOnlyWhenTheTreeListsIt) {
    const QString a = archivio("Data", "A.rdb");
    const QString b = archivio("Data", "B.rdb");
    const QString fuori = archivio("Fuori", "S.rdb");
    elenca(0, "Data");
    struct Caso {
        QString predefinito;
        QString corrente;
    } casi[] = {{fuori, b}, {a, a}, {b, b}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.predefinito.toStdString());
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, "arc", c.predefinito);
        ArchivioCorrente.clear();
        avvia();
        EXPECT_EQ(ArchivioCorrente, c.corrente);
        EXPECT_TRUE(w->TabStrip1->isEnabled());
        EXPECT_EQ(w->SB1(1)->text(), c.corrente);
        w.reset();
    }
}

TEST_F(mdiDomoTest, SelezionaMenuArchivioOnAKindNodeAndOnAVanishedArchive) {
    const QString a = archivio("Data", "A.rdb");
    const QString b = archivio("Data", "b.RDB");
    elenca(0, "Data");
    avvia();
    QTreeWidgetItem* archivioA = nodo(a);
    ASSERT_NE(archivioA, nullptr);
    QTreeWidgetItem* indi = archivioA->child(0);
    ASSERT_EQ(indi->data(0, Qt::UserRole + 1).toString(), "INDI");
    test::ClicVoce(w->TreeView1, indi);
    EXPECT_EQ(ArchivioCorrente, a);
    EXPECT_EQ(FonteSelezione, 5);
    w->SelezionaMenuArchivio();
    QAction* apri = w->Voce("mnuArchivioItem", 1);
    EXPECT_EQ(apri->text(), VocStr(92) + " " + indi->text(0));
    EXPECT_TRUE(apri->isEnabled());
    EXPECT_EQ(TipoSelettore, 9);
    EXPECT_EQ(ContestoMenu, 9);
    EXPECT_EQ(TagCorrente, "INDI");
    for (int i : {3, 4, 5, 6, 18, 19}) EXPECT_TRUE(w->Voce("mnuArchivioItem", i)->isEnabled()) << i;

    // The selected archive's file vanishes.
    test::ClicVoce(w->TreeView1, nodo(b));
    ASSERT_EQ(ArchivioCorrente, b);
    ASSERT_TRUE(QFile::remove(b));
    ui->messages.clear();
    w->SelezionaMenuArchivio();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({57}));
    EXPECT_EQ(nodo(b), nullptr);                       // the tree was refilled
    EXPECT_NE(nodo(a), nullptr);
    for (int i : {3, 4, 5, 6, 18, 19}) EXPECT_FALSE(w->Voce("mnuArchivioItem", i)->isEnabled()) << i;
    for (int i : {1, 2}) {
        EXPECT_FALSE(w->Voce("mnuArchivioItem4", i)->isEnabled());
        EXPECT_FALSE(w->Voce("mnuArchivioItem5", i)->isEnabled());
    }
}

TEST_F(mdiDomoTest, FolderAndArchiveNodesDisableTheOpeningEntry) {
    const QString a = archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    struct Caso {
        QString chiave;
        int contesto;
    } casi[] = {{"K0", 7}, {a, 8}};
    for (const Caso& c : casi) {
        test::ClicVoce(w->TreeView1, nodo(c.chiave));
        w->SelezionaMenuArchivio();
        EXPECT_EQ(ContestoMenu, c.contesto);
        EXPECT_EQ(w->Voce("mnuArchivioItem", 1)->text(), VocStr(308));
        EXPECT_FALSE(w->Voce("mnuArchivioItem", 1)->isEnabled());
    }
}

TEST_F(mdiDomoTest, ClosingAsksMessage38AndOnlyYesCloses) {
    archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    ui->messages.clear();
    ui->messageAnswers = {7};
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({38}));
    EXPECT_EQ(ui->messages[0].buttons, QVector<int>({6, 7, 11, 0}));
    ui->messageAnswers = {6};
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
}

// "Back up" in the close question copies the open archive into a chosen folder, offers
// its object files, and asks again; the archive is open afterwards.
TEST_F(mdiDomoTest, BackUpInTheCloseQuestionCopiesTheArchiveAndAsksAgain) {
    const QString a = archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    ASSERT_EQ(ArchivioCorrente, a);
    QDir().mkpath(env.path("Copie"));
    CartellaCopie.clear();
    ui->messages.clear();
    ui->fileAnswers = {a};
    ui->folderAnswers = {env.path("Copie")};
    ui->messageAnswers = {11, 7, 1, 7};  // back up; no objects, asked first; OK to 29; then stay
    EXPECT_FALSE(w->close());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({38, 214, 29, 38}));
    EXPECT_TRUE(QFileInfo(env.path("Copie/A.rdb")).isFile());
    EXPECT_EQ(ui->files[0].title, VocStr(287));
    ASSERT_TRUE(DbArchivio && DbArchivio->isOpen());
    EXPECT_EQ(DbArchivio->Name(), a);
    CartellaCopie.clear();
}

TEST_F(mdiDomoTest, AnInterruptedGedcomImportLeavesTheArchiveAsItWas) {
    const QString a = archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    ASSERT_EQ(ArchivioCorrente, a);
    const qint64 righePrima = righe(a, "Dati");
    const qint64 individuiPrima = righe(a, "Individuo");

    bool interrotto = false;
    int rigaInterruzione = 0;
    ui->aOgniAttesa = [&] {
        fmMonitor* m = fmMonitor::Aperta();
        if (interrotto || !m) return;
        const int riga = m->Label1->text().section(' ', -1).toInt();
        if (riga < 300) return;
        rigaInterruzione = riga;
        interrotto = true;
        QTest::mouseClick(m->Command1, Qt::LeftButton);
    };
    ui->messages.clear();
    ui->messageAnswers = {1, 7};   // the check-and-repair offer, then no check of the file
    ui->fileAnswers = {test::GedcomSample("royal92.ged")};
    w->Voce("mnuArchivioItem5", 1)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(interrotto);
    EXPECT_GE(rigaInterruzione, 300);
    EXPECT_EQ(Interruzione, 0);
    EXPECT_EQ(fmMonitor::Aperta(), nullptr);
    EXPECT_FALSE(ui->messageNumbers().contains(2));    // an abort asks nothing
    EXPECT_EQ(righe(a, "Dati"), righePrima);
    EXPECT_EQ(righe(a, "Individuo"), individuiPrima);
    EXPECT_FALSE(LavoroInCorso.inCorso);
}

TEST_F(mdiDomoTest, AFullGedcomImportRefillsTheTreeAndTheStatusBar) {
    const QString a = archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    ASSERT_EQ(ArchivioCorrente, a);
    bool monitorVisto = false;
    bool comandiSpenti = true;
    bool dentro = false;   // opening the menu turns to the window system too
    ui->aOgniAttesa = [&] {
        if (dentro || !fmMonitor::Aperta()) return;
        monitorVisto = true;
        // While the import runs the File menu offers nothing that touches an archive.
        dentro = true;
        // The menu bar is off while the import runs, so no click opens the menu: only a call.
        w->mnuArchivio_Click();
        dentro = false;
        comandiSpenti = comandiSpenti && !w->Voce("mnuArchivioItem5", 1)->isEnabled() &&
                        !w->Voce("mnuArchivioItem", 2)->isEnabled();
    };
    QTreeWidgetItem* primaRadice = w->TreeView1->topLevelItem(0);
    w->ScriviPannello(1, QString());
    ui->messageAnswers = {1, 7, 6};
    ui->fileAnswers = {test::GedcomSample("kennedy.ged")};
    w->Voce("mnuArchivioItem5", 1)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(monitorVisto);
    EXPECT_TRUE(comandiSpenti);
    EXPECT_EQ(fmMonitor::Aperta(), nullptr);
    EXPECT_GT(righe(a, "Individuo"), 0);
    EXPECT_NE(w->TreeView1->topLevelItem(0), primaRadice);   // refilled
    EXPECT_EQ(ArchivioCorrente, a);
    EXPECT_EQ(w->SB1(1)->text(), a);
    EXPECT_TRUE(w->mdiArea()->subWindowList().isEmpty());
    apriMenuArchivio();
    EXPECT_TRUE(w->Voce("mnuArchivioItem5", 1)->isEnabled());
}

TEST_F(mdiDomoTest, SetAsStartArchiveStoresThePathExactlyAsHeld) {
    archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    ArchivioCorrente = env.path("Data/Mista.RdB");
    ui->messages.clear();
    w->Voce("mnuArchivioItem", 6)->trigger();
    EXPECT_EQ(registry::GetSetting(AppImpostazioni, SezioneGenerale, "arc"), env.path("Data/Mista.RdB"));
    EXPECT_EQ(ArchivioPredefinito, env.path("Data/Mista.RdB"));
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({87}));
    EXPECT_TRUE(ui->messages[0].text.contains(env.path("Data/Mista.RdB")));
    // The command finished its work: nothing follows it.
    EXPECT_TRUE(w->PrendiEsitoVoce().value_or(EsitoMenu{}).annullato);
}

TEST_F(mdiDomoTest, RemovingAFolderRefillsTheTreeOnlyWhenTheListChanged) {
    archivio("Data", "A.rdb");
    const QString b = archivio("Altra", "B.rdb");
    elenca(0, "Data");
    elenca(1, "Altra");
    avvia();
    ASSERT_NE(nodo(b), nullptr);
    struct Caso {
        QString cartella;
        int risposta;
        bool elencata;   // the folder still listed afterwards
    } casi[] = {
        {env.path("Altra"), 7, true},         // declined: nothing changes
        {env.path("Nessuna"), 6, true},       // a folder never listed: nothing to remove
        {env.path("Altra"), 6, false},        // removed: the tree no longer shows its archive
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cartella.toStdString() + " " + std::to_string(c.risposta));
        CartellaArchivio = c.cartella;
        ui->messages.clear();
        ui->messageAnswers = {c.risposta};
        w->PrendiEsitoVoce();
        w->Voce("mnuArchivioItem", 15)->trigger();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{53});
        EXPECT_EQ(registry::GetSetting(AppImpostazioni, SezioneGenerale, "dir1").isEmpty(), !c.elencata);
        EXPECT_EQ(nodo(b) != nullptr, c.elencata);
        // Removed or not, the command ends there: no list follows it.
        EXPECT_TRUE(w->PrendiEsitoVoce().value_or(EsitoMenu{}).annullato);
    }
}

TEST_F(mdiDomoTest, RefreshKeepsTheCurrentArchiveAndWithoutOneLeavesItEmpty) {
    const QString a = archivio("Data", "A.rdb");
    archivio("Data", "B.rdb");
    elenca(0, "Data");
    avvia();
    test::ClicVoce(w->TreeView1, nodo(a));
    w->Voce("mnuArchivioItem", 7)->trigger();
    EXPECT_EQ(ArchivioCorrente, a);
    EXPECT_EQ(w->TreeView1->currentItem(), nodo(a));
    // A folder node selected and no current archive.
    test::ClicVoce(w->TreeView1, nodo("K0"));
    ASSERT_TRUE(ArchivioCorrente.isEmpty());
    w->Voce("mnuArchivioItem", 7)->trigger();
    EXPECT_TRUE(ArchivioCorrente.isEmpty());
    EXPECT_EQ(w->TreeView1->currentItem(), nodo("K0"));
}

TEST_F(mdiDomoTest, HelpContentsAndAbout) {
    archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    w->Voce("mnuAiutoItem", 1)->trigger();
    EXPECT_EQ(fmGuida::Istanza()->PaginaCorrente(), CartellaGuida() + "/" + PaginaIndiceGuida);
    fmGuida::Istanza()->close();

    auto about = QuandoAppare("fmAbout", [](QWidget* d) {
        auto* f = static_cast<fmAbout*>(d);
        EXPECT_EQ(f->windowTitle(), VocStr(187));
        EXPECT_EQ(f->cmdSysInfo->text(), "&" + VocStr(573));
        EXPECT_TRUE(f->lblVersion->text().endsWith(VersioneProgramma()));
        f->cmdSysInfo->click();
        f->cmdOK->click();
    });
    ui->messages.clear();
    w->Voce("mnuAiutoItem", 2)->trigger();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].number == 9703 || ui->messages[0].number == 79);

    // Web pages come from the setting "sito"; without it the item says so.
    ui->messages.clear();
    w->Voce("mnuAiutoItem", 5)->trigger();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({9702}));
    EXPECT_TRUE(env.started.isEmpty());
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "sito", "https://radicario.example/");
    w->Voce("mnuAiutoItem", 5)->trigger();
    CodiceLingua = "2";
    w->Voce("mnuAiutoItem", 5)->trigger();
    w->Voce("mnuAiutoItem", 4)->trigger();
    CodiceLingua = "1";
    ASSERT_EQ(env.started.size(), 3);
    EXPECT_EQ(env.started[0], QStringList({"xdg-open", "https://radicario.example/stirpo.htm"}));
    EXPECT_EQ(env.started[1], QStringList({"xdg-open", "https://radicario.example/stirpoen.htm"}));
    EXPECT_EQ(env.started[2], QStringList({"xdg-open", "https://radicario.example/RadiInst.exe"}));
}

TEST_F(mdiDomoTest, CaptionsFollowTheLanguageOncePerChange) {
    archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    EXPECT_EQ(w->Voce("mnuArchivioItem", 2)->text(), "Nuovo archivio");
    CodiceLingua = "2";
    w->TraduciMenu();                                   // the flag is set: nothing changes
    EXPECT_EQ(w->Voce("mnuArchivioItem", 2)->text(), "Nuovo archivio");
    w->MenuTradotti = false;
    w->TraduciMenu();
    EXPECT_EQ(w->Voce("mnuArchivioItem", 2)->text(), "New archive");
    EXPECT_EQ(w->Menu("mnuAiuto")->title(), "&" + VocStr(49));
    EXPECT_EQ(w->Menu("mnuVisualizza")->title(), "&View");
    EXPECT_EQ(w->Voce("mnuArchivioItem5", 1)->text(), VocStr(103));
    EXPECT_EQ(w->Voce("mnuArchivioItem", 12)->text(), "GEDCOM (Ged)");   // no text: the design caption
    // The tabs answer to letters of their own: A and C are the Auxiliary and Calendar menus'.
    EXPECT_EQ(w->TabStrip1->tabText(0), "A&rchives");
    EXPECT_EQ(w->TabStrip1->tabText(1), "&Search");
    EXPECT_EQ(w->List1->count(), 24);
    EXPECT_EQ(w->List1->currentRow(), 0);
    EXPECT_EQ(w->Voce("mnuArchivioItem", 21), nullptr);
    EXPECT_EQ(w->Voce("mnuArchivioItem", 22), nullptr);
    CodiceLingua = "1";
    w->MenuTradotti = false;
    w->TraduciMenu();
    EXPECT_EQ(w->Voce("mnuArchivioItem", 2)->text(), "Nuovo archivio");
    // A and C are the Aiuto and Calendario menus'.
    EXPECT_EQ(w->TabStrip1->tabText(0), "A&rchivi");
    EXPECT_EQ(w->TabStrip1->tabText(1), "C&erca");
}

TEST_F(mdiDomoTest, CommandLineFiles) {
    struct Caso {
        QString file;
        QVector<int> pulsanti;
    } casi[] = {
        {env.path("FAMIGLIA.GED"), {12, 13, 14, 0}},
        {env.path("bridged"), {2, 13, 14, 0}},     // ends in "ged" but is no GEDCOM file
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file.toStdString());
        w = std::make_unique<mdiDomo>();
        ui->messages.clear();
        ui->messageAnswers = {c.pulsanti[0]};   // open as text / cancel
        w->ImpostaLineaComando(c.file);
        bool gestito = false;
        w->LineaComando(gestito);
        EXPECT_FALSE(gestito);
        ASSERT_GE(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].number, 232);
        EXPECT_EQ(ui->messages[0].buttons, c.pulsanti);
        // Opening as text without a text program says so and starts nothing.
        EXPECT_EQ(ui->messageNumbers(), c.pulsanti[0] == 12 ? QVector<int>({232, 17}) : QVector<int>({232}));
        EXPECT_TRUE(env.started.isEmpty());
    }
    // With a text program the path is its one argument.
    const QString programma = env.path("editor");
    QFile f(programma);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ElaboratoreTestiScelto = programma;
    ui->messageAnswers = {12, 1};
    w->ImpostaLineaComando(env.path("con spazio.ged"));
    bool gestito = false;
    w->LineaComando(gestito);
    EXPECT_TRUE(gestito);
    ASSERT_EQ(env.started.size(), 1);
    EXPECT_EQ(env.started[0], QStringList({programma, env.path("con spazio.ged")}));
}

TEST_F(mdiDomoTest, TheProgressWindowStopsTheJobAndStaysClosed) {
    mdiDomo principale;
    principale.InstallaAgganci();
    principale.show();
    MonitorMostra("Importa", "Riga 100", "Conteggio: 3", "Lavoro in corso...");
    fmMonitor* m = fmMonitor::Aperta();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->windowTitle(), "Importa");
    EXPECT_EQ(m->Label2->text(), "Conteggio: 3");
    EXPECT_EQ(m->Command1->text(), VocStr(552));
    EXPECT_TRUE(m->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(m->windowFlags() & Qt::Tool);
    MonitorInterrompibile(false);
    EXPECT_FALSE(m->Command1->isEnabled());
    MonitorInterrompibile(true);
    QTest::mouseClick(m->Command1, Qt::LeftButton);
    EXPECT_EQ(Interruzione, 1);
    EXPECT_EQ(fmMonitor::Aperta(), nullptr);
    // The job's last lines before it sees the flag open no new window.
    MonitorMostra("Importa", "Riga 116", "", "");
    EXPECT_EQ(fmMonitor::Aperta(), nullptr);
    Interruzione = 0;
    MonitorMostra("Importa", "Riga 1", "", "");
    ASSERT_NE(fmMonitor::Aperta(), nullptr);
    MonitorChiudi();
    MonitorChiudi();   // harmless twice
    EXPECT_EQ(fmMonitor::Aperta(), nullptr);
}

namespace {

// A browsing window double: a widget in a table row that frees its row when it closes
// and writes its name in a shared diary.
template <typename Base, typename W, typename C>
class FinestraFinta : public QWidget, public Base {
public:
    FinestraFinta(TabellaFinestre<W, C>& t, QString nome, QStringList* diario, const C& campi = {})
        : riga_(t, this, QString(), campi), nome_(std::move(nome)), diario_(diario) {}
    void closeEvent(QCloseEvent* e) override {
        diario_->append(nome_ + " " + QString::number(TipoFinestraAttiva));
        riga_.Rilascia();
        QWidget::closeEvent(e);
    }

private:
    RigaRegistrata<W, C> riga_;
    QString nome_;
    QStringList* diario_;
};

class NucleoFinto : public FinestraFinta<FinestraNucleo, FinestraNucleo, CampiPrincipale> {
public:
    using FinestraFinta::FinestraFinta;
    void SvuotaLista(int) override {}
};

class AnteprimaFinta : public FinestraFinta<AnteprimaConCursori, AnteprimaConCursori, CampiAnteprima> {
public:
    using FinestraFinta::FinestraFinta;
    CursoreAnteprima cursori[2] = {{0, 0, 1000, 100, 0, 0}, {0, 0, 1000, 200, 0, 0}};
    void SospendiCursori(bool) override {}
    CursoreAnteprima LeggiCursore(int n) const override { return cursori[n - 1]; }
    void ScriviCursore(int n, const CursoreAnteprima& c) override { cursori[n - 1] = c; }
};

}  // namespace

TEST_F(mdiDomoTest, CascadeSwitchesOnThenOffAndVerticalReplacesIt) {
    avvia();
    auto* a = w->mdiArea()->addSubWindow(new QWidget);
    auto* b = w->mdiArea()->addSubWindow(new QWidget);
    a->show();
    b->show();
    w->mdiArea()->setActiveSubWindow(b);
    w->Voce("mnuFinestraItem", 1)->trigger();
    EXPECT_TRUE(w->Voce("mnuFinestraItem", 1)->isChecked());
    EXPECT_EQ(ModoDisposizione, 0);
    EXPECT_EQ(DisposizioneInCorso, 0);
    w->Voce("mnuFinestraItem", 1)->trigger();
    EXPECT_FALSE(w->Voce("mnuFinestraItem", 1)->isChecked());
    EXPECT_EQ(ModoDisposizione, 4);
    EXPECT_TRUE(b->isMaximized());
    w->Voce("mnuFinestraItem", 1)->trigger();
    w->Voce("mnuFinestraItem", 2)->trigger();
    EXPECT_FALSE(w->Voce("mnuFinestraItem", 1)->isChecked());
    EXPECT_TRUE(w->Voce("mnuFinestraItem", 2)->isChecked());
    EXPECT_EQ(ModoDisposizione, 2);
    // Side by side: same top, different left edges.
    EXPECT_EQ(a->geometry().top(), b->geometry().top());
    EXPECT_NE(a->geometry().left(), b->geometry().left());
    w->Voce("mnuFinestraItem", 3)->trigger();
    EXPECT_EQ(ModoDisposizione, 1);
    EXPECT_EQ(a->geometry().left(), b->geometry().left());
    EXPECT_NE(a->geometry().top(), b->geometry().top());
    // Turned off with no window open: the flag is lowered all the same.
    w->mdiArea()->closeAllSubWindows();
    w->Voce("mnuFinestraItem", 3)->trigger();
    EXPECT_EQ(ModoDisposizione, 4);
    EXPECT_EQ(DisposizioneInCorso, 0);
}

TEST_F(mdiDomoTest, CloseAllClosesNucleusWindowsBeforePreviews) {
    avvia();
    QStringList diario;
    auto* p = new AnteprimaFinta(Anteprime, "anteprima", &diario);
    auto* n1 = new NucleoFinto(FinestrePrincipali, "nucleo1", &diario);
    auto* n2 = new NucleoFinto(FinestrePrincipali, "nucleo2", &diario);
    w->mdiArea()->addSubWindow(p)->show();
    w->mdiArea()->addSubWindow(n1)->show();
    w->mdiArea()->addSubWindow(n2)->show();
    w->Voce("mnuFinestraItem", 8)->trigger();
    EXPECT_EQ(diario, (QStringList{"nucleo1 1", "nucleo2 1", "anteprima 5"}));
    EXPECT_EQ(TipoFinestraAttiva, 5);
    EXPECT_EQ(FinestrePrincipali.PrimaInUso(), -1);
    Anteprime.Azzera();
    FinestrePrincipali.Azzera();
}

TEST_F(mdiDomoTest, LanguageSwitchRecaptionsKeepsArchiveAndLocale) {
    const QString a = archivio("Data", "Alfa.rdb");
    elenca(0, "Data");
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "linca", "0407");
    avvia();
    ArchivioCorrente = a;
    w->TreeView1->setCurrentItem(w->NodoArchivio(a));
    const QString italiano = w->Voce("mnuArchivioItem", 2)->text();
    w->Voce("mnuLinguaItem", 2)->trigger();
    EXPECT_EQ(w->Voce("mnuArchivioItem", 2)->text(), "New archive");
    EXPECT_TRUE(w->Voce("mnuLinguaItem", 2)->isChecked());
    EXPECT_FALSE(w->Voce("mnuLinguaItem", 1)->isChecked());
    EXPECT_EQ(CodiceLocale, "0407");
    EXPECT_EQ(ArchivioCorrente, a);
    w->Voce("mnuLinguaItem", 1)->trigger();
    EXPECT_EQ(w->Voce("mnuArchivioItem", 2)->text(), italiano);
    EXPECT_EQ(w->TabStrip1->tabText(0), "A&rchivi");
    EXPECT_EQ(CodiceLocale, "0407");
    EXPECT_EQ(ArchivioCorrente, a);
    ASSERT_NE(w->TreeView1->currentItem(), nullptr);
    EXPECT_EQ(w->TreeView1->currentItem(), w->NodoArchivio(a));
    // The current language again: no re-translation.
    w->Voce("mnuArchivioItem", 2)->setText("segno");
    w->Voce("mnuLinguaItem", 1)->trigger();
    EXPECT_EQ(w->Voce("mnuArchivioItem", 2)->text(), "segno");
    EXPECT_TRUE(w->Voce("mnuLinguaItem", 1)->isChecked());
}

TEST_F(mdiDomoTest, UnitSwitchScalesThePreviewAndIgnoresTheTickedUnit) {
    avvia();
    QStringList diario;
    CampiAnteprima campi;
    campi.twipPerUnita = 56.7f;
    AnteprimaFinta p(Anteprime, "anteprima", &diario, campi);
    IndiceAnteprima = 0;
    w->Voce("mnuLinguaItem", 12)->trigger();
    EXPECT_FLOAT_EQ(TwipPerUnita, 567.0f);
    EXPECT_EQ(w->SB1(7)->text(), "centimetri");
    EXPECT_EQ(p.cursori[0].valore, 10);
    EXPECT_FLOAT_EQ(Anteprime.Voce(0)->campi.twipPerUnita, 567.0f);
    EXPECT_TRUE(w->Voce("mnuLinguaItem", 12)->isChecked());
    EXPECT_FALSE(w->Voce("mnuLinguaItem", 13)->isChecked());
    w->Voce("mnuLinguaItem", 14)->trigger();
    EXPECT_FLOAT_EQ(TwipPerUnita, 1440.0f);
    w->ScriviPannello(7, "segno");
    w->Voce("mnuLinguaItem", 14)->trigger();
    EXPECT_TRUE(w->Voce("mnuLinguaItem", 14)->isChecked());
    EXPECT_EQ(w->SB1(7)->text(), "segno");
    EXPECT_FLOAT_EQ(TwipPerUnita, 1440.0f);
    Anteprime.Azzera();
}

TEST_F(mdiDomoTest, AMissingTranslationToolGivesMessage57) {
    avvia();
    w->Voce("mnuLinguaItem", 17)->trigger();
    ASSERT_FALSE(ui->messages.isEmpty());
    EXPECT_EQ(ui->messages.last().number, 57);
}

TEST_F(mdiDomoTest, StartUpAppliesTheStoredLanguageAndUnitThroughTheirEntries) {
    const QString a = archivio("Data", "Alfa.rdb");
    elenca(0, "Data");
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "lin", "2");
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "uni", "567");
    avvia();
    EXPECT_EQ(CodiceLingua, "2");
    EXPECT_TRUE(w->Voce("mnuLinguaItem", 2)->isChecked());
    EXPECT_FALSE(w->Voce("mnuLinguaItem", 1)->isChecked());
    EXPECT_EQ(w->Voce("mnuArchivioItem", 2)->text(), "New archive");
    EXPECT_EQ(CodiceLocale, "0809");
    // One unit ticked, the stored one, shown in its panel in the language.
    for (int j = 12; j <= 15; ++j) EXPECT_EQ(w->Voce("mnuLinguaItem", j)->isChecked(), j == 12) << j;
    EXPECT_FLOAT_EQ(TwipPerUnita, 567.0f);
    EXPECT_EQ(w->SB1(7)->text(), "centimetres");
    ASSERT_NE(w->NodoArchivio(a), nullptr);
    CodiceLingua = "1";
}

TEST_F(mdiDomoTest, TheWindowListShowsTheOpenWindowsAndActivatesTheChosenOne) {
    avvia();
    auto* a = w->mdiArea()->addSubWindow(new QWidget);
    auto* b = w->mdiArea()->addSubWindow(new QWidget);
    a->setWindowTitle("Nucleo A");
    b->setWindowTitle("Nucleo B");
    a->show();
    b->show();
    w->mdiArea()->setActiveSubWindow(b);
    QMenu* menu = w->Menu("mnuFinestra");
    emit menu->aboutToShow();
    QStringList voci;
    QAction* primaA = nullptr;
    const QList<QAction*> azioni = menu->actions();
    const int dopo = int(azioni.indexOf(w->Voce("mnuFinestraItem", 6)));
    for (int i = dopo + 1; i < azioni.size() && azioni[i] != w->Voce("mnuFinestraItem", 7); ++i) {
        voci << azioni[i]->text() + (azioni[i]->isChecked() ? " *" : "");
        if (azioni[i]->text().endsWith("Nucleo A")) primaA = azioni[i];
    }
    EXPECT_EQ(voci, (QStringList{"&1 Nucleo A", "&2 Nucleo B *"}));
    ASSERT_NE(primaA, nullptr);
    primaA->trigger();
    EXPECT_EQ(w->mdiArea()->activeSubWindow(), a);
    // Opened again, the list is rebuilt, not added to.
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions().size(), azioni.size());
    // Entry 6 itself does nothing.
    w->Voce("mnuFinestraItem", 6)->trigger();
    EXPECT_EQ(w->mdiArea()->activeSubWindow(), a);
}

TEST_F(mdiDomoTest, AFurtherLanguageShowsOnlyWithEveryTextAndDoesNothingWhenChosen) {
    auto lingue = [](const QString& sql) {
        ChiudiModuloTesti();
        jet::Workspace ws;
        auto db = ws.OpenDatabase(PercorsoModulo(), true, false, PasswordArchivio());
        db->Execute(sql);
        db->Close();
    };
    lingue("ALTER TABLE Lingue ADD COLUMN [3] MEMO");
    lingue("UPDATE Lingue SET [3] = 'Deutsch' WHERE IdVoce = 1");
    avvia();
    EXPECT_FALSE(w->Voce("mnuLinguaItem", 3)->isVisible());
    EXPECT_TRUE(w->Voce("mnuLinguaItem", 2)->isVisible());
    lingue("UPDATE Lingue SET [3] = [1] WHERE IdVoce <> 1");
    RiempiLingue("MenuMdiDomo");
    QAction* tedesco = w->Voce("mnuLinguaItem", 3);
    EXPECT_TRUE(tedesco->isVisible());
    EXPECT_EQ(tedesco->text(), "Deutsch");
    const QString italiano = w->Voce("mnuArchivioItem", 2)->text();
    tedesco->trigger();
    EXPECT_EQ(CodiceLingua, "1");
    EXPECT_FALSE(tedesco->isChecked());
    EXPECT_TRUE(w->Voce("mnuLinguaItem", 1)->isChecked());
    EXPECT_EQ(w->Voce("mnuArchivioItem", 2)->text(), italiano);
}

TEST(mdiDomo, TheLanguageChosenInTheMenuIsKeptForTheNextStart) {
    stirpo::test::ScopedPresenter ui;
    mdiDomo w;
    const QString prima = CodiceLingua;
    for (int voce : {2, 1}) {
        w.Voce("mnuLinguaItem", voce)->trigger();
        EXPECT_EQ(CodiceLingua, QString::number(voce));
        // Read back from the file, as the next start reads it.
        registry::SetSettingsFolder(registry::SettingsFolder());
        EXPECT_EQ(registry::GetSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("lin")), QString::number(voce));
    }
    CodiceLingua = prima;
}

TEST_F(mdiDomoTest, TheImportAsksItsCheckQuestionsOnceTheFileIsChosen) {
    const QString a = archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    QVector<int> fileChiesti;   // file dialogs shown when each message came
    ui->aOgniMessaggio = [&](const MessageRequest&) { fileChiesti << int(ui->files.size()); };
    ui->messages.clear();
    ui->files.clear();
    ui->messageAnswers = {1, 7, 6};
    ui->fileAnswers = {test::GedcomSample("kennedy.ged")};
    w->Voce("mnuArchivioItem5", 1)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ui->files.size(), 1);   // the file is asked for once, first
    ASSERT_GE(fileChiesti.size(), 2);
    for (int n : fileChiesti) EXPECT_EQ(n, 1);
    EXPECT_TRUE(ui->messageNumbers().contains(279));
    EXPECT_GT(righe(a, "Individuo"), 0);

    // No file chosen: no question at all.
    ui->messages.clear();
    ui->files.clear();
    ui->fileAnswers = {QString()};
    w->Voce("mnuArchivioItem5", 1)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ui->files.size(), 1);
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Yes to "check the GEDCOM file?": the check's report goes to a report window as every
// report does, each question is asked once, the import goes on with the same file, and
// after the confirmation one message says what was written and where the notes are.
TEST_F(mdiDomoTest, TheImportWithTheCheckReportsInAWindowAsksOnceAndImports) {
    const QString a = archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    const QString prima = CodiceLingua;
    // In Italian a file the import takes whole; in English one that ends early, whose
    // notes go to the import's own report window.
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = lingua;
        const bool troncato = lingua == QLatin1String("2");
        const qint64 persone = righe(a, "Individuo");
        ui->messages.clear();
        ui->files.clear();
        ui->perNumero = {{761, 7}, {279, 6}, {2, 6}, {3, 6}};
        ui->fileAnswers = {troncato ? test::TestData("gedcom_troncato.ged") : test::GedcomSample("kennedy.ged")};
        w->Voce("mnuArchivioItem5", 1)->trigger();
        QApplication::processEvents();
        // The file dialog opens in the data folder's GEDCOM folder.
        ASSERT_EQ(ui->files.size(), 1);
        EXPECT_EQ(ui->files[0].folder, CartellaDati + "/GEDCOM/");
        const QVector<int> n = ui->messageNumbers();
        for (int domanda : {761, 279, 2, 20600}) EXPECT_EQ(n.count(domanda), 1) << domanda;
        EXPECT_FALSE(n.contains(57));
        // No message holds a report: each is short enough to be read on the screen.
        for (const MessageRequest& m : ui->messages) EXPECT_LT(m.text.size(), 1000) << m.number;
        EXPECT_GT(righe(a, "Individuo"), persone);
        // The check's report in its window, the import's notes (if any) in one titled "import".
        QStringList titoli;
        for (QMdiSubWindow* s : w->mdiArea()->subWindowList()) titoli << s->windowTitle();
        EXPECT_EQ(titoli.filter("GEDCOM " + VocStr(105)).size(), 1) << titoli.join(" | ").toStdString();
        const MessageRequest fine = ui->messages.last();
        ASSERT_EQ(fine.number, 20600);
        EXPECT_TRUE(fine.text.contains("INDI: ")) << fine.text.toStdString();
        EXPECT_TRUE(fine.text.contains(a)) << fine.text.toStdString();
        const bool conNote = titoli.filter("GEDCOM " + VocStr(103)).size() == 1;
        EXPECT_EQ(conNote, troncato) << titoli.join(" | ").toStdString();
        EXPECT_TRUE(conNote ? fine.text.contains("GEDCOM " + VocStr(103)) : fine.text.contains(VocStr(20602)))
            << fine.text.toStdString();
        test::Schermata(w.get(), QStringLiteral("h95a-importa-con-controllo-%1").arg(lingua == QLatin1String("1") ? "it" : "en"));
        w->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
    }
    CodiceLingua = prima;
}

// An archive made with File > New while another is open is the current, open one, as at
// the first start: the tree and the status bar show it, and the next import goes into it.
TEST_F(mdiDomoTest, ANewArchiveIsTheCurrentOneAndTheNextImportGoesIntoIt) {
    const QString a = archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    ASSERT_TRUE(StessoFile(ArchivioCorrente, a));
    ASSERT_TRUE(ApriData(a));
    // A view of A in front: its activation makes A current.
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ApriFinestraRelazione(11, QString());
    QApplication::processEvents();
    ASSERT_EQ(w->mdiArea()->subWindowList().size(), 1);
    // The name is asked in a dialog of its own: the focus leaves the main window and comes back.
    ui->aOgniInput = [] {
        QDialog nome;
        nome.setModal(true);
        nome.show();
        nome.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&nome));
        nome.close();
    };
    ui->inputAnswers = {"Nuovo"};
    w->Voce("mnuArchivioItem", 2)->trigger();
    ui->aOgniInput = nullptr;
    // The dialog has gone: the main window is the active one again.
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    const QString nuovo = env.path("Data/Nuovo.rdb");
    ASSERT_TRUE(QFileInfo(nuovo).isFile());
    EXPECT_TRUE(StessoFile(ArchivioCorrente, nuovo)) << ArchivioCorrente.toStdString();
    ASSERT_TRUE(DbArchivio);
    EXPECT_TRUE(StessoFile(DbArchivio->Name(), nuovo));
    ASSERT_NE(w->TreeView1->currentItem(), nullptr);
    EXPECT_EQ(w->TreeView1->currentItem(), w->NodoArchivio(nuovo));
    EXPECT_TRUE(w->SB1(1)->text().contains("Nuovo.rdb")) << w->SB1(1)->text().toStdString();

    ui->perNumero = {{761, 7}, {279, 7}, {2, 6}};
    ui->fileAnswers = {test::GedcomSample("kennedy.ged")};
    w->Voce("mnuArchivioItem5", 1)->trigger();
    QApplication::processEvents();
    EXPECT_GT(righe(nuovo, "Individuo"), 0);
    EXPECT_EQ(righe(a, "Individuo"), 0);
}

TEST_F(mdiDomoTest, ALanguageChangeReachesTheStatusBarTheMessageButtonsAndOpenDialogs) {
    archivio("Data", "A.rdb");
    elenca(0, "Data");
    avvia();
    TipoFinestraAttiva = 6;
    w->AggiornaBarraStato();
    EXPECT_EQ(w->SB1(2)->text(), "Archivi");
    EXPECT_EQ(DidascaliaComando(6), VocStr(6));
    const QString si = DidascaliaComando(6);
    fmPosizioniFile posizioni(w.get());
    EXPECT_EQ(posizioni.windowTitle(), "Posizionamento file e cartelle");
    w->Voce("mnuLinguaItem", 2)->trigger();
    EXPECT_EQ(w->SB1(2)->text(), "Archives");
    EXPECT_NE(DidascaliaComando(6), si);
    EXPECT_EQ(DidascaliaComando(6), VocStr(6));
    EXPECT_EQ(DidascaliaComando(11), VocStr(37));
    EXPECT_EQ(posizioni.windowTitle(), "Placement of files and folders");
    w->Voce("mnuLinguaItem", 1)->trigger();
    EXPECT_EQ(w->SB1(2)->text(), "Archivi");
    EXPECT_EQ(posizioni.windowTitle(), "Posizionamento file e cartelle");
}
