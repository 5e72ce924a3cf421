#include "charts/ImpostazioniGrafica.h"
#include "platform/desktop/Ortografia.h"
#include "shell/Avvio.h"
#include "shell/Condivise.h"
#include "shell/Guida.h"
#include "shell/ServiziSistema.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/AmbienteDesktop.h"
#include "support/FinestreFinte.h"
#include "support/ModaleProva.h"
#include "support/StoreFixture.h"
#include "ui/shell/fmApertura.h"
#include "ui/shell/fmIniVel.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/fmOrtografia.h"
#include "ui/windows/widgets/LimiteTesto.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

using namespace stirpo;
using stirpo::test::QuandoAppare;

namespace {

class ShellFormsTest : public test::StoreFixture {};

}  // namespace

TEST_F(ShellFormsTest, MostraGuidaOpensTheNamedPage) {
    MostraGuida("fmIniVel.htm");
    fmGuida* g = fmGuida::Istanza();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g));
    EXPECT_EQ(g->PaginaCorrente(), CartellaGuida() + "/fmIniVel.htm");
    EXPECT_TRUE(g->Browser1->toPlainText().contains("Inizio veloce"));
    EXPECT_EQ(g->windowTitle(), VocStr(49));

    QTest::mouseClick(g->Command1[0], Qt::LeftButton);   // contents
    EXPECT_EQ(g->PaginaCorrente(), CartellaGuida() + "/index.htm");
    EXPECT_TRUE(g->Command1[1]->isEnabled());
    QTest::mouseClick(g->Command1[1], Qt::LeftButton);   // back
    EXPECT_EQ(g->PaginaCorrente(), CartellaGuida() + "/fmIniVel.htm");

    MostraGuida("html\\nessuna.htm");
    EXPECT_EQ(fmGuida::Istanza(), g);                    // one window for the run
    EXPECT_EQ(g->PaginaCorrente(), CartellaGuida() + "/index.htm");
    g->close();
}

// Esc closes the help wherever its focus is: on the page or on one of its buttons.
TEST_F(ShellFormsTest, HelpClosesOnEsc) {
    for (int dove : {0, 1}) {
        SCOPED_TRACE(dove);
        MostraGuida("fmIniVel.htm");
        QPointer<fmGuida> g = fmGuida::Istanza();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g));
        QWidget* fuoco = dove == 0 ? static_cast<QWidget*>(g->Browser1) : g->Command1[0];
        g->activateWindow();
        fuoco->setFocus();
        QTest::keyClick(fuoco, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(!g || !g->isVisible());
        if (g) g->close();
    }
}

// F1 in a modal window: the help stands over it, reachable, and Esc closes the help alone.
TEST_F(ShellFormsTest, HelpOverAModalWindowTakesEsc) {
    QDialog d;
    d.setObjectName("prova");
    bool sopra = false, chiusa = false, dialogo = false;
    QTimer::singleShot(0, [&] {
        MostraGuida("fmIniVel.htm");
        QPointer<fmGuida> g = fmGuida::Istanza();
        if (QTest::qWaitForWindowExposed(g)) {
            sopra = QApplication::activeModalWidget() == g;
            QTest::keyClick(g->Browser1, Qt::Key_Escape);
            QApplication::processEvents();
        }
        chiusa = !g || !g->isVisible();
        dialogo = d.isVisible();
        d.reject();
    });
    d.exec();
    EXPECT_TRUE(sopra);
    EXPECT_TRUE(chiusa);
    EXPECT_TRUE(dialogo);
}

TEST_F(ShellFormsTest, QuickStartKeepsTheChoice) {
    fmIniVel d;
    d.show();
    EXPECT_EQ(d.windowTitle(), VocStr(724));
    EXPECT_EQ(d.Option1[3]->text(), VocStr(737));
    QTest::mouseClick(d.Option1[2], Qt::LeftButton);
    EXPECT_EQ(d.Scelta(), 1002);
    QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Scelta(), 1002);
}

TEST_F(ShellFormsTest, QuickStartClosedWithTheCloseBoxChoosesNothing) {
    fmIniVel d;
    d.show();
    QTest::mouseClick(d.Option1[0], Qt::LeftButton);
    EXPECT_EQ(d.Scelta(), 1000);
    d.close();
    EXPECT_EQ(d.Scelta(), 0);

    fmIniVel e;
    e.show();
    QTest::mouseClick(e.Option1[4], Qt::LeftButton);
    QTest::mouseClick(e.Command1[1], Qt::LeftButton);   // "Chiudi"
    EXPECT_EQ(e.Scelta(), 0);
}

TEST_F(ShellFormsTest, QuickStartF1ShowsItsHelpPage) {
    fmIniVel d;
    d.show();
    QTest::keyRelease(&d, Qt::Key_F1);
    EXPECT_EQ(fmGuida::Istanza()->PaginaCorrente(), CartellaGuida() + "/fmIniVel.htm");
    fmGuida::Istanza()->close();
}

TEST_F(ShellFormsTest, QuickStartOnlyWithoutAUsableArchive) {
    ArchivioCorrente = env.copyModule("Famiglia.rdb");
    bool mostrato = false;
    auto guardia = QuandoAppare("fmIniVel", [&](QWidget* w) {
        mostrato = true;
        w->close();
    });
    bool gestito = true;
    InizioVeloce(gestito);
    EXPECT_FALSE(gestito);
    QTest::qWait(50);
    EXPECT_FALSE(mostrato);

    ArchivioCorrente = env.path("non-esiste.rdb");
    auto guardia2 = QuandoAppare("fmIniVel", [&](QWidget* w) {
        mostrato = true;
        auto* d = static_cast<fmIniVel*>(w);
        QTest::mouseClick(d->Option1[1], Qt::LeftButton);
        d->close();   // the close box after picking an option
    });
    InizioVeloce(gestito);
    EXPECT_TRUE(mostrato);
    EXPECT_FALSE(gestito);   // the option picked before the close box opens nothing
}

TEST_F(ShellFormsTest, QuickStartOffersANewArchiveFirst) {
    ArchivioCorrente.clear();
    ui->messageAnswers.push_back(7);   // no new archive
    auto guardia = QuandoAppare("fmIniVel", [](QWidget* w) {
        auto* d = static_cast<fmIniVel*>(w);
        QTest::mouseClick(d->Option1[0], Qt::LeftButton);
        QTest::mouseClick(d->Command1[0], Qt::LeftButton);
    });
    bool gestito = true;
    InizioVeloce(gestito);
    EXPECT_FALSE(gestito);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{35});
    EXPECT_TRUE(ArchivioCorrente.isEmpty());
}

TEST_F(ShellFormsTest, OpeningWindowShowsVersionAndClosesItselfAfterThreeSeconds) {
    QElapsedTimer tempo;
    tempo.start();
    test::PrincipaleFinto domo;
    FinestraDomo = &domo;
    fmApertura f;
    EXPECT_TRUE(AperturaCaricato);
    EXPECT_FALSE(domo.abilitata);        // the busy state holds the main window
    EXPECT_EQ(f.lblVersion->text(), VocStr(379) + " 7.0");
    EXPECT_EQ(f.lblProductName->text(), "Radicario");
    EXPECT_EQ(f.lblCompanyProduct->text(), VocStr(377));
    EXPECT_EQ(f.lblPlatform->text(), VocStr(376));
    EXPECT_EQ(f.Timer1->interval(), 3000);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    f.exec();
    EXPECT_GE(tempo.elapsed(), 2990);
    EXPECT_LT(tempo.elapsed(), 10000);
    EXPECT_FALSE(AperturaCaricato);
    EXPECT_TRUE(domo.abilitata);
    EXPECT_EQ(domo.diario, (QStringList{"abilita 0", "abilita 1"}));
}

// The quick start's "new individual" goes through the opener table: with the individual
// editor's opener put aside, the user is told the window is not available (text 9601),
// after a first archive was made.
TEST_F(ShellFormsTest, QuickStartNewIndividualReachesTheOpenerTable) {
    // The kind without an opener first: the individual editor's own opener is put aside.
    const Apritore individuo = Apritori()[9];
    Apritori()[9] = nullptr;
    struct Rimetti {
        Apritore a;
        ~Rimetti() { Apritori()[9] = a; }
    } rimetti{individuo};
    ArchivioCorrente.clear();
    ui->messageAnswers.push_back(6);   // yes, a new archive
    ui->inputAnswers.push_back("Primo");
    auto guardia = QuandoAppare("fmIniVel", [](QWidget* w) {
        auto* d = static_cast<fmIniVel*>(w);
        QTest::mouseClick(d->Option1[0], Qt::LeftButton);
        QTest::mouseClick(d->Command1[0], Qt::LeftButton);
    });
    bool gestito = false;
    InizioVeloce(gestito);
    EXPECT_TRUE(gestito);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{35, 9601}));
    EXPECT_TRUE(ui->messages.last().text.contains("fmIndi"));
    EXPECT_EQ(TipoSelettore, 9);
    EXPECT_EQ(EsitoAnnullato, 1);

    // With an opener in the table the same choice opens through it.
    const Apritore prima = Apritori()[10];
    int aperture = 0;
    Apertura aperta;
    Apritori()[10] = [&](const Apertura& a) {
        ++aperture;
        aperta = a;
        return EsitoFinestra{};
    };
    auto guardia2 = QuandoAppare("fmIniVel", [](QWidget* w) {
        auto* d = static_cast<fmIniVel*>(w);
        QTest::mouseClick(d->Option1[1], Qt::LeftButton);
        QTest::mouseClick(d->Command1[0], Qt::LeftButton);
    });
    ArchivioCorrente = env.path("sparito.rdb");
    ui->messageAnswers.push_back(6);
    ui->inputAnswers.push_back("Secondo");
    InizioVeloce(gestito);
    Apritori()[10] = prima;
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(aperta.modo, ModoFinestra::Nuovo);
    EXPECT_EQ(aperta.tag, "FAM");
    EXPECT_EQ(EsitoAnnullato, 0);
}

TEST_F(ShellFormsTest, FontsAndTextLimitsOfAWindow) {
    LunghezzaTesto = 0;
    LunghezzaMassimaTesto = 80;
    UsaUnicode = true;
    NomeCarattere = "Arial";
    DimensioneCarattere = 10;
    QWidget w;
    auto* normale = new QLineEdit(&w);
    auto* libero = new QLineEdit(&w);
    libero->setProperty("Tag", "nOlImIt");
    auto* ricco = new QTextEdit(&w);
    auto* albero = new QTreeWidget(&w);
    auto* etichetta = new QLabel(&w);
    const QFont etichettaPrima = etichetta->font();
    ImpostaCaratteri(CarattereGrafico());
    ImpostaCaratteriForm(&w);
    EXPECT_EQ(LunghezzaTesto, 80);
    // The limit never cuts: it lives beside the box, which keeps any length itself.
    EXPECT_EQ(LimiteTesto::Di(normale), 80);
    EXPECT_EQ(LimiteTesto::Di(libero), 0);
    EXPECT_EQ(normale->maxLength(), 32767);
    EXPECT_EQ(normale->font().family(), "Arial Unicode MS");
    EXPECT_DOUBLE_EQ(normale->font().pointSizeF(), 8.25);
    EXPECT_DOUBLE_EQ(ricco->font().pointSizeF(), 10);
    EXPECT_EQ(albero->font().family(), "Arial Unicode MS");
    EXPECT_EQ(etichetta->font(), etichettaPrima);
    QTest::keyClicks(normale, QString(100, 'x'));
    EXPECT_EQ(normale->text().size(), 80);
    QTest::keyClicks(libero, QString(300, 'x'));
    EXPECT_EQ(libero->text().size(), 300);
}

TEST_F(ShellFormsTest, LinkListWithPendingWork) {
    QListWidget l;
    EXPECT_FALSE(ListaConSelezione(&l));
    auto riga = [&](bool spuntata, int chiave) {
        auto* r = new QListWidgetItem("x", &l);
        r->setFlags(r->flags() | Qt::ItemIsUserCheckable);
        r->setCheckState(spuntata ? Qt::Checked : Qt::Unchecked);
        r->setData(Qt::UserRole, chiave);
    };
    riga(false, 0);
    EXPECT_TRUE(ListaConSelezione(&l));   // a row not stored yet
    l.clear();
    riga(false, 5);
    riga(false, 6);
    EXPECT_FALSE(ListaConSelezione(&l));
    riga(true, 7);
    EXPECT_TRUE(ListaConSelezione(&l));
}

TEST_F(ShellFormsTest, ChosenColourGoesToTheNamedWindow) {
    mdiDomo principale;
    ApplicaColoreScelto(Vista::Domo, QColor(255, 0, 0));
    EXPECT_EQ(ColoreSfondo, 0x0000FF);
    EXPECT_EQ(principale.mdiArea()->background().color(), QColor(255, 0, 0));

    QWidget stampa;
    stampa.setObjectName("fmSetPrint");
    auto* campione = new QLabel(&stampa);
    campione->setObjectName("Label1_3");
    RegistrazioneColore registrazione(Vista::SetPrint, [campione](const QColor& c) { ColoraSfondo(campione, c); });
    // The set-up dialog's swatch is the background of the output chosen now.
    UscitaPowerPoint = true;
    ApplicaColoreScelto(Vista::SetPrint, QColor(0, 0, 255));
    EXPECT_EQ(ColoreFondoPpt, 0xFF0000);
    EXPECT_EQ(campione->palette().color(QPalette::Window), QColor(0, 0, 255));
    UscitaPowerPoint = false;
    ColoreFondoSvg = 0;
    ApplicaColoreScelto(Vista::SetPrint, QColor(0, 255, 0));
    EXPECT_EQ(ColoreFondoSvg, 0x00FF00);
    EXPECT_EQ(ColoreFondoPpt, 0xFF0000);

    ApplicaColoreScelto(kAltraFinestra, QColor(0, 255, 0));
    ApplicaColoreScelto(Vista::Domo, QColor());   // cancelled
    EXPECT_EQ(ColoreSfondo, 0x0000FF);
    EXPECT_EQ(ColoreFondoPpt, 0xFF0000);
}

class SpellCheckerTest : public ShellFormsTest {
protected:
    void SetUp() override {
        ShellFormsTest::SetUp();
        if (!desktop::Ortografia::LibreriaPresente()) GTEST_SKIP() << "built without hunspell";
        qputenv("DICPATH", QFile::encodeName(QFileInfo(test::TestData("dizionario/it_IT.dic")).absolutePath()));
        CodiceLingua = "1";
    }
    test::AmbienteDesktop desktop;   // restores DICPATH
};

TEST_F(SpellCheckerTest, ReplacesAnUnknownWordWithTheSuggestion) {
    QLineEdit casella("la csa rossa");
    QString parolaMostrata;
    auto guardia = QuandoAppare("fmOrtografia", [&](QWidget* w) {
        auto* d = static_cast<fmOrtografia*>(w);
        parolaMostrata = d->Label1->text();
        EXPECT_EQ(d->List1->item(0)->text(), "casa");
        QTest::mouseClick(d->Command1[0], Qt::LeftButton);
    });
    SpellChecker(&casella);
    EXPECT_TRUE(parolaMostrata.endsWith(" csa"));
    EXPECT_EQ(casella.text(), "la casa rossa");
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(SpellCheckerTest, RichTextKeepsItsFormattingAndCloseKeepsDoneWork) {
    QTextEdit casella;
    casella.setHtml("<b>csa</b> bela cne");
    auto guardia = QuandoAppare("fmOrtografia", [&](QWidget* w) {
        auto* d = static_cast<fmOrtografia*>(w);
        QTest::mouseClick(d->Command1[0], Qt::LeftButton);   // csa -> casa
        d->Text1->setText("bella");
        QTest::mouseClick(d->Command1[0], Qt::LeftButton);   // bela -> bella
        QTest::mouseClick(d->Command1[3], Qt::LeftButton);   // close before "cne"
    });
    SpellChecker(&casella);
    EXPECT_EQ(casella.toPlainText(), "casa bella cne");
    QTextCursor c(casella.document());
    c.setPosition(2);
    EXPECT_TRUE(c.charFormat().fontWeight() >= QFont::Bold);
}

TEST_F(SpellCheckerTest, CorrectTextShowsNoDialog) {
    QLineEdit casella("la casa è bella, 1850");
    bool mostrato = false;
    auto guardia = QuandoAppare("fmOrtografia", [&](QWidget* w) {
        mostrato = true;
        w->close();
    });
    SpellChecker(&casella);
    QTest::qWait(30);
    EXPECT_FALSE(mostrato);
    EXPECT_EQ(casella.text(), "la casa è bella, 1850");
}

TEST_F(ShellFormsTest, SpellingWithoutADictionaryIsReportedAbsent) {
    test::AmbienteDesktop desktop;
    CodiceLingua = "1";
    if (!DizionarioOrtografico().isEmpty()) GTEST_SKIP() << "an Italian dictionary is installed on this system";
    QLineEdit casella("csa");
    SpellChecker(&casella);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{708});
    EXPECT_EQ(ParametroMessaggio[1], "hunspell (it_IT)");
    EXPECT_EQ(casella.text(), "csa");
}
