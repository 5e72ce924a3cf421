#include "dialogs/Opzioni.h"
#include "files/DimensioneTesto.h"
#include "forms/Schermata.h"
#include "ui/dialogs/fmOpzioni.h"
#include "ui/store/fmMessaggio.h"
#include "windows/Apertura.h"

#include "gedcom/CodiciPagina.h"
#include "gedcom/Condivise.h"
#include "lists/RiempimentoElenchi.h"
#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Impostazioni.h"
#include "shell/MenuAlbero.h"
#include "shell/ServiziSistema.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AmbienteDesktop.h"
#include "support/ModaleProva.h"
#include "support/StoreFixture.h"
#include "ui/shell/mdiDomo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class fmOpzioniTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ImpostaNodiAlberoCorrenti({});
        PaginaOpzioni = 0;
        TwipPerUnita = 56.7f;
        NumeroVociCronologia = 50;
        LunghezzaMassimaTesto = 80;
        Servizi().AlberoGeneraleRiempi = [this] { ++riempimenti; };
    }
    void TearDown() override {
        ImpostaElencoCaratteri({});
        ImpostaNodiAlberoCorrenti({});
        PaginaOpzioni = 0;
        StoreFixture::TearDown();
    }
    QString leggi(const QString& chiave) { return registry::GetSetting(AppImpostazioni, SezioneGenerale, chiave); }
    void scrivi(const QString& chiave, const QString& valore) {
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, chiave, valore);
    }
    QString cartella(const QString& nome) {
        QDir().mkpath(env.path(nome));
        return env.path(nome);
    }
    QString file(const QString& nome) {
        QFile f(env.path(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return env.path(nome);
    }
    int riempimenti = 0;
};

}  // namespace

TEST_F(fmOpzioniTest, ThePageACallerAsksForShowsOnFirstShowAndTheRequestIsCleared) {
    struct Caso {
        int richiesta;
        int pagina;
        int scheda;
    } casi[] = {{5, 5, 5}, {2, 1, 1}, {0, 0, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.richiesta);
        PaginaOpzioni = qint16(c.richiesta);
        fmOpzioni d;
        d.show();
        EXPECT_EQ(d.Pagine->currentIndex(), c.pagina);
        EXPECT_EQ(d.TabStrip1->currentIndex(), c.scheda);
        EXPECT_EQ(PaginaOpzioni, 0);
        // The tabs go on working after the request.
        d.TabStrip1->setCurrentIndex(3);
        EXPECT_EQ(d.Pagine->currentIndex(), 3);
    }
}

TEST_F(fmOpzioniTest, TheStoredStartWindowIsSelectedAndStoredBack) {
    scrivi("fia", "30");
    ImpostaRegistoIniziale();
    {
        fmOpzioni d;
        ASSERT_TRUE(d.Option8.value(30)->isChecked());
        EXPECT_EQ(d.Option8.value(30)->text(), VocStr(680) + " " + VocStr(246));
        FinestraIniziale = 0;
        d.Command1->click();
        EXPECT_EQ(FinestraIniziale, 30);
        EXPECT_EQ(leggi("fia"), "30");
    }
    // A stored value without an option selects none and stays until the user picks one.
    FinestraIniziale = 7;
    fmOpzioni d;
    for (QRadioButton* o : d.Option8) EXPECT_FALSE(o->isChecked());
    d.Command2->click();
    EXPECT_EQ(FinestraIniziale, 7);
    d.Option8.value(9)->click();
    d.Command2->click();
    EXPECT_EQ(FinestraIniziale, 9);
}

TEST_F(fmOpzioniTest, AllChildrenSavedIsReadBackAtTheNextStart) {
    scrivi("fin", "1");
    ImpostaRegistoIniziale();
    ASSERT_EQ(SoloFigliNaturali, 1);
    fmOpzioni d;
    ASSERT_TRUE(d.Option2[1]->isChecked());
    d.Option2[0]->click();
    d.Command1->click();
    EXPECT_EQ(leggi("fin"), "0");
    EXPECT_EQ(leggi("gen"), "0");
    EXPECT_EQ(leggi("pum"), "DESC");
    SoloFigliNaturali = 1;
    ImpostaRegistoIniziale();
    EXPECT_EQ(SoloFigliNaturali, 0);
}

TEST_F(fmOpzioniTest, AllowingLinkedEventsWarnsSavesAndWarnsAgainOnReopening) {
    {
        fmOpzioni d;
        EXPECT_TRUE(ui->messageNumbers().isEmpty());
        d.Option6[0]->click();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{772});
        d.Command1->click();
        EXPECT_EQ(leggi("evco"), "1");
        EXPECT_EQ(EventiCollegati, 1);
    }
    ui->messages.clear();
    fmOpzioni d;
    EXPECT_TRUE(d.Option6[0]->isChecked());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{772});
}

TEST_F(fmOpzioniTest, ApplyingAUnitSetsTheTwipsAndTicksTheMainWindowsEntry) {
    mdiDomo w;
    struct Caso {
        int opzione;
        float twip;
        int voce;
    } casi[] = {{2, 567.0f, 12}, {5, 14.4f, 15}, {4, 1440.0f, 14}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.opzione);
        fmOpzioni d;
        d.Option6[size_t(c.opzione)]->click();
        d.Command2->click();
        EXPECT_EQ(TwipPerUnita, c.twip);
        for (int v = 12; v <= 15; ++v) EXPECT_EQ(w.Voce("mnuLinguaItem", v)->isChecked(), v == c.voce) << v;
    }
    // Saved and read back.
    fmOpzioni d;
    EXPECT_TRUE(d.Option6[4]->isChecked());
    d.Command1->click();
    EXPECT_EQ(leggi("uni"), "1440");
}

TEST_F(fmOpzioniTest, UnicodeIsOnWhenTheInstalledFontsDrawEveryScript) {
    const CarattereInstallato completo{"DejaVu Sans", ScrittureUnicode()};
    const CarattereInstallato latino{"Piccolo", {QFontDatabase::Latin}};
    const CarattereInstallato greco{"Greco", {QFontDatabase::Greek, QFontDatabase::Latin}};
    struct Caso {
        QVector<CarattereInstallato> caratteri;
        bool acceso;
    } casi[] = {{{latino, completo}, true}, {{latino}, false}, {{latino, greco}, false}, {{}, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.caratteri.size());
        ImpostaElencoCaratteri([&c] { return c.caratteri; });
        UsaUnicode = false;
        ui->messages.clear();
        fmOpzioni d;
        d.Option7[0]->click();
        d.Command1->click();
        EXPECT_EQ(UsaUnicode, c.acceso);
        EXPECT_EQ(leggi("usun"), c.acceso ? "1" : "0");
        EXPECT_EQ(ui->messageNumbers(), c.acceso ? QVector<int>{} : QVector<int>{669});
    }
}

TEST_F(fmOpzioniTest, AnArchiveOutsideTheFoldersTakesTheFirstEmptyEntryAndTouchesNoOther) {
    const QString esiste = cartella("Esiste");
    const QString mancante = env.path("Staccato");
    const QString altra = cartella("Altra");
    scrivi("dir0", esiste);
    scrivi("dir1", mancante);
    scrivi("dir3", altra);
    const QString fuori = cartella("Fuori con spazi");
    const QString archivio = file("Fuori con spazi/Mio Archivio.rdb");
    // "No": the box shows the archive, nothing is registered.
    ui->fileAnswers = {archivio};
    ui->messageAnswers = {7};
    {
        fmOpzioni d;
        d.Command5->click();
        EXPECT_EQ(d.Text3->text(), archivio);
        EXPECT_EQ(leggi("dir2"), "");
        EXPECT_EQ(riempimenti, 0);
        EXPECT_EQ(ArchivioPredefinito, "");
    }
    ui->fileAnswers = {archivio};
    ui->messageAnswers = {6};
    fmOpzioni d;
    d.Command5->click();
    ASSERT_EQ(ui->messageNumbers(), (QVector<int>{749, 749}));
    EXPECT_EQ(ui->messages.back().text.contains(fuori), true);
    // The chooser opens in the archives folder.
    EXPECT_EQ(ui->files.back().folder, CartellaProgramma());
    EXPECT_EQ(leggi("dir2"), fuori);
    EXPECT_EQ(leggi("dir0"), esiste);
    EXPECT_EQ(leggi("dir1"), mancante);
    EXPECT_EQ(leggi("dir3"), altra);
    for (int n = 4; n <= 25; ++n) EXPECT_EQ(leggi(QStringLiteral("dir%1").arg(n)), "") << n;
    EXPECT_EQ(ArchivioPredefinito, archivio);
    EXPECT_EQ(riempimenti, 1);
}

TEST_F(fmOpzioniTest, AnArchiveAlreadyInTheTreeAsksNothing) {
    const QString archivio = file("Noto.rdb");
    ImpostaNodiAlberoCorrenti({{"K0", "", "Cartella", "", 0}, {archivio, "K0", "Noto", "Noto.rdb", 0}});
    ui->fileAnswers = {archivio};
    fmOpzioni d;
    d.Command5->click();
    EXPECT_EQ(d.Text3->text(), archivio);
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
    EXPECT_EQ(riempimenti, 0);
    // "Nessun archivio" empties the box only.
    d.Command8->click();
    EXPECT_EQ(d.Text3->text(), "");
}

TEST_F(fmOpzioniTest, TheHistoryBarAndItsClearing) {
    for (int i = 1; i <= 8; ++i)
        registry::SaveSetting(AppImpostazioni, SezioneCrono, QString::number(i), "a.rdb|I1||2024/01/01 10:00");
    NumeroVociCronologia = 5;
    {
        // The size lowered below the entries kept: the bar is full.
        fmOpzioni d;
        EXPECT_EQ(d.ProgressBar1->maximum(), 5);
        EXPECT_EQ(d.ProgressBar1->value(), 5);
        EXPECT_EQ(d.Label2[1]->text(), "5");
        d.Slider1->setValue(20);
        EXPECT_EQ(d.Label2[0]->text(), "20");
        EXPECT_EQ(d.ProgressBar1->value(), 8);
        d.Slider1->setValue(3);
        EXPECT_EQ(d.ProgressBar1->value(), 3);
        // The count label decides: "0" deletes nothing.
        d.Label2[1]->setText("0");
        d.Command7->click();
        EXPECT_EQ(registry::GetAllSettings(AppImpostazioni, SezioneCrono).size(), 8);
    }
    fmOpzioni d;
    d.Command7->click();
    EXPECT_TRUE(registry::GetAllSettings(AppImpostazioni, SezioneCrono).isEmpty());
    EXPECT_EQ(d.Label2[1]->text(), "0");
    EXPECT_EQ(d.ProgressBar1->value(), d.ProgressBar1->minimum());
    // The slider stops where a byte does.
    d.Slider1->setValue(400);
    d.Command2->click();
    EXPECT_EQ(NumeroVociCronologia, 255);
}

TEST_F(fmOpzioniTest, OnlyBmpJpgAndGifWallpapersStayInTheBox) {
    struct Caso {
        QString nome;
        bool resta;
    } casi[] = {{"carta.png", false}, {"carta.JPG", true}, {"carta.gif", true}, {"cartabmp.txt", false}, {"Carta.Bmp", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        const QString scelto = file(c.nome);
        ui->fileAnswers = {scelto};
        fmOpzioni d;
        d.Text4->setText("vecchio.jpg");
        d.Command4->click();
        EXPECT_EQ(d.Text4->text(), c.resta ? scelto : QString());
    }
    // Cancelling the chooser changes nothing and warns of nothing.
    ui->messages.clear();
    fmOpzioni d;
    d.Text4->setText(env.path("carta.gif"));
    d.Command4->click();
    EXPECT_EQ(d.Text4->text(), env.path("carta.gif"));
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
}

TEST_F(fmOpzioniTest, AssociationsAlreadyOursOpenTickedAndDisabled) {
    AmbienteDesktop desktop;
    {
        fmOpzioni d;
        for (QCheckBox* c : d.Check2) {
            EXPECT_FALSE(c->isChecked());
            EXPECT_TRUE(c->isEnabled());
        }
        // Ticking one associates it.
        d.Check2[1]->setChecked(true);
        d.Command2->click();
    }
    EXPECT_EQ(ProgrammaAssociato(".RDB"), fmOpzioni::ProgrammaProprio());
    {
        fmOpzioni d;
        EXPECT_TRUE(d.Check2[1]->isChecked());
        EXPECT_FALSE(d.Check2[1]->isEnabled());
        EXPECT_TRUE(d.Check2[0]->isEnabled());
    }
    AssociaEstensione(".ged", "RadicarioGedcom", fmOpzioni::ProgrammaProprio(), "Radicario GEDCOM file");
    fmOpzioni d;
    for (QCheckBox* c : d.Check2) {
        EXPECT_TRUE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
}

TEST_F(fmOpzioniTest, DayEventsNeedTheStoredStartArchiveAsItIsWritten) {
    const QString archivio = file("Archivio Misto.rdb");
    ImpostaNodiAlberoCorrenti({{"K0", "", "Cartella", "", 0}, {archivio, "K0", "Misto", "Archivio Misto.rdb", 0}});
    struct Caso {
        QString predefinito;
        bool spuntata;
    } casi[] = {{archivio, true}, {env.path("Manca.rdb"), false}, {"", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.predefinito.toStdString());
        ui->messages.clear();
        ArchivioPredefinito = c.predefinito;
        fmOpzioni d;
        d.Text3->setText(archivio);   // the box does not count, the setting does
        d.Check3->click();
        EXPECT_EQ(d.Check3->isChecked(), c.spuntata);
        EXPECT_EQ(ui->messageNumbers(), c.spuntata ? QVector<int>{} : QVector<int>{294});
    }
}

TEST_F(fmOpzioniTest, SharedFilesModesAndCloudFolders) {
    const QString scelta = cartella("Scelta");
    OpzioneCopiaOggetti = 3;
    CartellaOggetti = scelta;
    {
        fmOpzioni d;
        EXPECT_TRUE(d.Option5[3]->isChecked());
        EXPECT_EQ(d.Text5[2]->text(), scelta);
        for (QPushButton* b : d.Command10) EXPECT_TRUE(b->isEnabled());
        d.Option5[1]->click();
        EXPECT_TRUE(d.Check4->isEnabled());
        for (QPushButton* b : d.Command10) EXPECT_FALSE(b->isEnabled());
        d.Option5[0]->click();
        EXPECT_FALSE(d.Check4->isEnabled());
        d.Option5[3]->click();
        d.Command2->click();
        EXPECT_EQ(OpzioneCopiaOggetti, 3);
        EXPECT_TRUE(QFileInfo(scelta + "/Radicario/Oggetti").isDir());
        // A cloud folder that is not there: message 777 naming it.
        d.Command10[3]->click();
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{777});
        EXPECT_TRUE(ui->messages.back().text.contains(CartellaUtente() + "/OneDrive"));
    }
    // A mode above 3 shows as 0 and stays as stored.
    OpzioneCopiaOggetti = 7;
    fmOpzioni d;
    EXPECT_TRUE(d.Option5[0]->isChecked());
    d.Command2->click();
    EXPECT_EQ(OpzioneCopiaOggetti, 7);
    EXPECT_EQ(CartellaOggetti, scelta);
    d.Option5[1]->click();
    d.Option5[0]->click();
    d.Command2->click();
    EXPECT_EQ(OpzioneCopiaOggetti, 0);
    EXPECT_EQ(CartellaOggetti, "");
}

TEST_F(fmOpzioniTest, ClosingCancelsAndSavingWritesTheWholeSection) {
    ElaboratoreTesti1 = "/usr/bin/primo";
    ElaboratoreTesti2 = "/usr/bin/secondo editor";
    ElaboratoreTestiScelto = *ElaboratoreTesti2;
    fmOpzioni d;
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    EXPECT_TRUE(d.Option3[1]->isChecked());
    d.Text2[1]->setText("/usr/bin/grafica 2");
    EsitoAnnullato = 0;
    d.Command1->click();
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(leggi("edi"), "/usr/bin/secondo editor");
    EXPECT_EQ(leggi("edi1"), "/usr/bin/primo");
    EXPECT_EQ(leggi("edg2"), "/usr/bin/grafica 2");
    EXPECT_EQ(leggi("sia"), "False");
    EXPECT_EQ(leggi("mlct"), "80");
    EXPECT_EQ(leggi("nuc"), "50");
    // "Chiudi" writes nothing.
    fmOpzioni e;
    e.AllaChiusura = RiportaEsito;  // the test is the opener
    e.Text2[1]->setText("/usr/bin/altro");
    EsitoAnnullato = 0;
    e.Command9->click();
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(leggi("edg2"), "/usr/bin/grafica 2");
    EXPECT_EQ(ElaboratoreGrafico2, "/usr/bin/grafica 2");
}

// The text length on "Salva": the slider stands at the length of new archives, not at the
// open archive's own; unchanged, nothing is asked; changed, it is the length of new
// archives whatever the archive does, and the archive is offered it: the question
// defaults to "no", "no" changes nothing; either way the user is told the archive keeps its
// own. A length below a stored value is not offered: the one notice says that the archive
// keeps its own length because of that value, with no error before it. A length the
// archive has already asks nothing.
TEST_F(fmOpzioniTest, SavingAsksAboutTheTextLengthOnlyWhenItChangedAndDefaultsToNo) {
    const QString archivio = apriArchivioNuovo();
    DbArchivio->Execute("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(255);");
    DbArchivio->Execute("ALTER TABLE Individuo ALTER COLUMN Nome TEXT(255);");
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('S1', 'TITL', 'S1', 10000000, ?)",
                        {QString(120, 't')});
    struct Caso {
        int lunghezza;        // the slider on "Salva"
        QVector<int> chiesti;
    };
    for (const Caso& c : {Caso{80, {}}, Caso{255, {}}, Caso{200, {671, 10480}}, Caso{100, {10481}}}) {
        SCOPED_TRACE(c.lunghezza);
        LunghezzaMassimaTesto = 80;
        ArchivioCorrente = archivio;
        ui->messages.clear();
        ui->messageAnswers = {7};
        fmOpzioni d;
        EXPECT_EQ(d.Slider2->value(), 80);
        d.Slider2->setValue(c.lunghezza);
        d.Command1->click();
        EXPECT_EQ(ui->messageNumbers(), c.chiesti);
        if (c.lunghezza == 200) EXPECT_EQ(ui->messages[0].defaultIndex, 1);
        if (!c.chiesti.isEmpty()) {
            EXPECT_TRUE(ui->messages.back().text.contains(QString::number(c.lunghezza)));
            EXPECT_TRUE(ui->messages.back().text.contains("255"));
        }
        // No red error on the way.
        for (const MessageRequest& m : ui->messages) EXPECT_NE(m.icon, 2) << m.number;
        EXPECT_EQ(leggi("mlct"), QString::number(c.lunghezza));
        EXPECT_EQ(LunghezzaMassimaTesto, c.lunghezza);
        ASSERT_TRUE(ApriData(archivio));
        EXPECT_EQ(DbArchivio->FieldSize("Dati", "TagTesto"), 255);
    }
}

// While an archive that refuses a shorter text length is open, the user sets the length
// of new archives with the keys on the slider and a click on "Salva": the open archive
// keeps its fields and says so in one notice, without an error before it, the setting
// takes the length, and a new archive is made with it.
TEST_F(fmOpzioniTest, TheLengthOfNewArchivesIsSetWhileAnArchiveThatRefusesItIsOpen) {
    const QString archivio = apriArchivioNuovo();
    DbArchivio->Execute("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(255);");
    DbArchivio->Execute("ALTER TABLE Individuo ALTER COLUMN Nome TEXT(255);");
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('S1', 'TITL', 'S1', 10000000, ?)",
                        {QString(120, 't')});
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        const QString l = lingua[0] == '1' ? "it" : "en";
        CodiceLingua = lingua;
        LunghezzaMassimaTesto = 80;
        ArchivioCorrente = archivio;
        fmOpzioni d;
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.Frame11->title(), VocStr(10479));
        EXPECT_EQ(d.Label4->text(), "80");
        Schermata(&d, "h112g-opzioni-" + l);
        d.activateWindow();
        d.Slider2->setFocus();
        QTest::keyClick(d.Slider2, Qt::Key_PageUp);
        QTest::keyClick(d.Slider2, Qt::Key_PageUp);
        EXPECT_EQ(d.Label4->text(), "100");
        ui->messages.clear();
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        ASSERT_EQ(ui->messageNumbers(), (QVector<int>{10481}));
        const MessageRequest avviso = ui->messages[0];
        EXPECT_EQ(avviso.icon, 1);
        EXPECT_TRUE(avviso.text.contains("100"));
        // The reason: the longest item.
        EXPECT_TRUE(avviso.text.contains("120"));
        EXPECT_TRUE(avviso.text.contains(archivio));
        EXPECT_TRUE(avviso.text.contains("255"));
        EXPECT_EQ(LunghezzaMassimaTesto, 100);
        EXPECT_EQ(leggi("mlct"), "100");
        ASSERT_TRUE(ApriData(archivio));
        EXPECT_EQ(DbArchivio->FieldSize("Dati", "TagTesto"), 255);
        fmMessaggio box(avviso);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_LE(box.width(), 1024);
        Schermata(&box, "h112g-opzioni-avviso-" + l);
        box.close();
    }
    CodiceLingua = "1";
    // The next archive is made with the length chosen.
    ASSERT_TRUE(NuovoArchivio(env.path("Nuovo.rdb"), false, 0));
    EXPECT_EQ(DbArchivio->FieldSize("Dati", "TagTesto"), 100);
    EXPECT_EQ(DbArchivio->FieldSize("Individuo", "Nome"), 100);
}

// The questions of a shorter text length, with their lists at their longest, as the
// message box shows them: whole on a 1024 x 768 screen in both languages.
TEST_F(fmOpzioniTest, TheTextLengthListsFitASmallScreenInBothLanguages) {
    const QString archivio = apriArchivioNuovo("Un archivio dal nome piuttosto lungo per la prova.rdb");
    DbArchivio->Execute("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(255);");
    DbArchivio->Execute("ALTER TABLE Individuo ALTER COLUMN Nome TEXT(255);");
    for (int i = 1; i <= 9; ++i) {
        DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId) VALUES (?, ?)",
                            {QString("Giovanni Battista Maria Francesco %1 /Della Rovere di Montefeltro/ junior").arg(i),
                             QString("I%1").arg(i)});
    }
    for (const char* lingua : {"1", "2"}) {
        CodiceLingua = lingua;
        ui->messages.clear();
        ui->messageAnswers = {7};
        CambiaDimensioneTesto(archivio, 30);
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('S1', 'TITL', 'S1', ?, ?)",
                            {10000000 * (lingua[0] - '0'), QString("Un titolo lungo ").repeated(12)});
        CambiaDimensioneTesto(archivio, 30);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'S1'");
        ASSERT_EQ(ui->messageNumbers(), QVector<int>({20211, 20210}));
        for (const MessageRequest& m : ui->messages) {
            fmMessaggio box(m);
            box.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
            EXPECT_LE(box.height(), 740) << lingua << " " << m.number;
            EXPECT_LE(box.width(), 1024) << lingua << " " << m.number;
            Schermata(&box, QStringLiteral("h93c-messaggio-%1-%2").arg(m.number).arg(lingua[0] == '1' ? "it" : "en"));
            box.close();
        }
    }
}

TEST_F(fmOpzioniTest, EveryPageFitsASmallScreenInBothLanguages) {
    for (const char* lingua : {"1", "2"}) {
        CodiceLingua = lingua;
        fmOpzioni d;
        d.show();
        for (int p = 0; p < 6; ++p) {
            d.TabStrip1->setCurrentIndex(p);
            const QSize serve = d.sizeHint().expandedTo(d.minimumSizeHint());
            EXPECT_LE(serve.width(), 1024) << lingua << " " << p;
            EXPECT_LE(serve.height(), 740) << lingua << " " << p;
        }
        for (QRadioButton* o : d.Option8) EXPECT_FALSE(o->text().isEmpty());
    }
    CodiceLingua = "1";
}

TEST_F(fmOpzioniTest, TheToolbarButtonOpensTheDialog) {
    mdiDomo w;
    CollegaOpzioni();
    bool aperta = false;
    auto quando = QuandoAppare("fmOpzioni", [&aperta](QWidget* d) {
        aperta = true;
        static_cast<QDialog*>(d)->reject();
    });
    w.Pulsante(20)->trigger();   // OPZIONI
    EXPECT_TRUE(aperta);
    EXPECT_EQ(EsitoAnnullato, 1);
    Servizi().MostraOpzioni = nullptr;
}

// The code page of ANSI GEDCOM files: the stored one is chosen when the dialog opens; the
// user picks another with the keys and saves it; the first choice, which follows the
// system's language and names its code page, is stored as 0.
TEST_F(fmOpzioniTest, TheCodePageOfAnsiFilesIsChosenAndSaved) {
    scrivi("gcp", "1251");
    ImpostaRegistoIniziale();
    ASSERT_EQ(CodicePaginaAnsi, 1251);
    {
        fmOpzioni d;
        EXPECT_EQ(d.Combo1->currentData().toInt(), 1251);
        EXPECT_EQ(d.Combo1->itemText(0),
                  VocStr(22231).replace("^1^", CodicePagina::DelNumero(CodicePaginaDelSistema())->nome()));
        EXPECT_EQ(d.Combo1->currentText(), "Windows-1251");
        d.Combo1->setFocus();
        QTest::keyClick(d.Combo1, Qt::Key_Up);
        EXPECT_EQ(d.Combo1->currentText(), "Windows-1250");
        d.Command1->click();
    }
    EXPECT_EQ(CodicePaginaAnsi, 1250);
    EXPECT_EQ(leggi("gcp"), "1250");
    {
        fmOpzioni d;
        QTest::keyClick(d.Combo1, Qt::Key_Home);
        EXPECT_EQ(d.Combo1->currentIndex(), 0);
        d.Command1->click();
    }
    EXPECT_EQ(leggi("gcp"), "0");
    EXPECT_EQ(CodicePaginaAnsi, 0);
    EXPECT_EQ(CodicePaginaAnsiInUso(), CodicePaginaDelSistema());
}
