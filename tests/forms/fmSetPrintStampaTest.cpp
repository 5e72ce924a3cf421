// The printer and font commands of the chart set-up dialog driven offscreen: the font
// dialog, the printer dialog without and with a printer, the page read-out of tab 4, the
// sample box and the test page.

#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/PassiGrafico.h"
#include "charts/output/Stampante.h"
#include "charts/print/StampaFogli.h"
#include "forms/Schermata.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StampanteRegistra.h"
#include "support/StoreFixture.h"
#include "ui/charts/print/widgets/StampanteQt.h"
#include "ui/charts/setup/fmSetPrint.h"
#include "windows/Condivise.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QProcess>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class fmSetPrintStampaTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        FinestraDomo = &principale;
        principale.pannelli[7] = QStringLiteral("cm");
        TwipPerUnita = 567;
        NomeCarattere = QStringLiteral("Arial");
        DimensioneCarattere = 10;
        CaratteriComuni()[2] = QFont(NomeCarattere, 10);
        Persona("I1", "Primo /Rossi/", "M");
        CambiaSelezione({.riga = QStringLiteral("I1"), .didascalia = QStringLiteral("Primo /Rossi/")});
        CollegaStampanteQt();
        DialogoStampanteCorrente() = [this](QPrinter&, QWidget*) {
            ++dialoghi;
            return false;
        };
        d = new fmSetPrint;
        d->Form_Activate();
        ui->messages.clear();
    }
    void TearDown() override {
        delete d;
        ApertoreStampante() = {};
        vb::ImpostaLocaleSistema(QLocale::c());
        FinestraDomo = nullptr;
        StoreFixture::TearDown();
    }
    // The printer becomes a PDF file: what the printer dialog does when the user picks one.
    void stampantePdf() {
        StampanteCorrente().setOutputFormat(QPrinter::PdfFormat);
        StampanteCorrente().setOutputFileName(env.path(QStringLiteral("prova.pdf")));
        StampanteCorrente().setPageSize(QPageSize(QPageSize::A4));
        StampanteCorrente().setFullPage(true);
    }

    PrincipaleFinto principale;
    fmSetPrint* d = nullptr;
    int dialoghi = 0;
};

TEST_F(fmSetPrintStampaTest, ItemsOutsideTheCommandsDoNothing) {
    for (int item : {0, 7, -1}) d->mnuImpostazioniItemFn(item);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(dialoghi, 0);
    EXPECT_TRUE(ImpostaStampaCaricato);
}

TEST_F(fmSetPrintStampaTest, SavingTwiceStoresTheSameValues) {
    d->mnuImpostazioniItemFn(5);
    const QDir cartella(env.path(QStringLiteral("settings")));
    const QStringList file = cartella.entryList(QDir::Files);
    ASSERT_FALSE(file.isEmpty());
    QFile ini(cartella.filePath(file.first()));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray prima = ini.readAll();
    ini.close();
    d->mnuImpostazioniItemFn(5);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), prima);
    EXPECT_TRUE(prima.contains("ssvg"));
}

TEST_F(fmSetPrintStampaTest, TheFontDialogSetsTheChartFontOrChangesNothing) {
    struct Caso {
        QFont risposta;
        QString nome;
        float punti;
        bool grassetto;
    } casi[] = {
        {QFont(QString()), QStringLiteral("Arial"), 10, false},
        {[] {
             QFont f(QStringLiteral("Serif"));
             f.setPointSizeF(12.5);
             f.setBold(true);
             return f;
         }(),
         QStringLiteral("Serif"), 12.5f, true},
    };
    for (const Caso& k : casi) {
        DialogoCaratteriCorrente() = [&k](const QFont& iniziale, QWidget*) {
            EXPECT_EQ(iniziale.family(), NomeCarattere);
            return k.risposta;
        };
        d->mnuImpostazioniItemFn(2);
        EXPECT_EQ(NomeCarattere, k.nome);
        EXPECT_EQ(DimensioneCarattere, k.punti);
        EXPECT_EQ(CarattereGrassetto, k.grassetto);
        EXPECT_EQ(CaratteriComuni()[2].family(), k.nome);
    }
    vb::ImpostaLocaleSistema(QLocale(QLocale::Italian, QLocale::Italy));
    d->MostraCaratteri();
    EXPECT_EQ(d->Label7[0]->text(), QStringLiteral("Serif"));
    EXPECT_EQ(d->Label7[1]->text(), QStringLiteral("12,5"));
    EXPECT_TRUE(d->Check3[1]->isChecked());
    EXPECT_FALSE(d->Check3[0]->isChecked());
}

TEST_F(fmSetPrintStampaTest, AFontDialogThatFailsShowsMessage206) {
    DialogoCaratteriCorrente() = [](const QFont&, QWidget*) -> QFont { throw std::runtime_error("no fonts"); };
    d->mnuImpostazioniItemFn(2);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({206}));
    EXPECT_EQ(NomeCarattere, QStringLiteral("Arial"));
}

TEST_F(fmSetPrintStampaTest, NoPrinterAsks702AndNoLeavesTheReadOut) {
    d->Label9[1]->setText(QStringLiteral("prima"));
    ui->messageAnswers = {1, 7};
    d->mnuImpostazioniItemFn(3);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({69, 702}));
    EXPECT_EQ(dialoghi, 0);
    EXPECT_EQ(d->Label9[1]->text(), QStringLiteral("prima"));
    EXPECT_FALSE(StampantePresente);
}

TEST_F(fmSetPrintStampaTest, YesOpensThePrinterDialogUntilAPrinterCanBeRead) {
    vb::ImpostaLocaleSistema(QLocale(QLocale::Italian, QLocale::Italy));
    // First a cancelled dialog, then a PDF file chosen.
    DialogoStampanteCorrente() = [this](QPrinter& scelta, QWidget*) {
        if (++dialoghi == 1) return false;
        scelta.setOutputFormat(QPrinter::PdfFormat);
        scelta.setOutputFileName(env.path(QStringLiteral("scelta.pdf")));
        scelta.setPageSize(QPageSize(QPageSize::A4));
        scelta.setFullPage(true);
        return true;
    };
    ui->messageAnswers = {1, 6, 1, 6};
    d->mnuImpostazioniItemFn(3);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({69, 702, 69, 702}));
    EXPECT_EQ(dialoghi, 2);
    EXPECT_TRUE(StampantePresente);
    EXPECT_EQ(d->Label9[0]->text(), env.path(QStringLiteral("scelta.pdf")));
    EXPECT_EQ(d->Label9[1]->text(), QStringLiteral("21,00"));
    EXPECT_EQ(d->Label9[2]->text(), QStringLiteral("29,70"));
    EXPECT_EQ(d->SchizzoScala, 6);
}

// The printer button with a PDF file that exists chosen before: the printer dialog is the
// real one, and its OK takes the file without asking to overwrite it; nothing is written
// until a job prints. Cancelled, the dialog leaves the printer as it was.
TEST_F(fmSetPrintStampaTest, ThePrinterDialogTakesAPdfFileThatExistsWithoutAskingToOverwriteIt) {
    AzzeraStampanteQt();
    CollegaStampanteQt();
    stampantePdf();
    const QString file = env.path(QStringLiteral("prova.pdf"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("prima");
    }
    d->show();
    // The tab that holds the printer button.
    for (int i = 0; i < d->TabStrip1->count() && !d->Command3[1]->isVisible(); ++i) d->TabStrip1->setCurrentIndex(i);
    ASSERT_TRUE(d->Command3[1]->isVisible());
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        QStringList domande;
        int dialoghiVisti = 0;
        QTimer guarda;
        guarda.setInterval(20);
        QObject::connect(&guarda, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(m)) {
                // A question left for the user: recorded, answered no.
                domande << box->text();
                box->reject();
            } else if (auto* p = qobject_cast<QPrintDialog*>(m)) {
                if (++dialoghiVisti > 1 || !ok) {
                    p->reject();
                    return;
                }
                auto* pulsanti = p->findChild<QDialogButtonBox*>();
                ASSERT_NE(pulsanti, nullptr);
                QPushButton* conferma = pulsanti->button(QDialogButtonBox::Ok);
                ASSERT_NE(conferma, nullptr);
                QTest::mouseClick(conferma, Qt::LeftButton);
            }
        });
        guarda.start();
        QTest::mouseClick(d->Command3[1], Qt::LeftButton);
        guarda.stop();
        EXPECT_TRUE(domande.isEmpty()) << domande.join('|').toStdString();
        EXPECT_EQ(dialoghiVisti, 1);
        EXPECT_EQ(StampanteCorrente().outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(StampanteCorrente().outputFileName(), file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("prima"));
    }
}

TEST_F(fmSetPrintStampaTest, Tab4ShowsThePrinterSheetAndSketch) {
    vb::ImpostaLocaleSistema(QLocale(QLocale::Italian, QLocale::Italy));
    stampantePdf();
    ASSERT_TRUE(DescriviStampante());
    StampantePresente = true;
    d->TabStrip1->setCurrentIndex(3);
    EXPECT_EQ(d->Label9[1]->text(), QStringLiteral("21,00"));
    EXPECT_EQ(d->Label9[2]->text(), QStringLiteral("29,70"));
    EXPECT_EQ(d->Label9[5]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d->Label9[6]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d->SchizzoScala, 6);
    EXPECT_TRUE(d->Picture2[0]->isVisibleTo(d));
    StampanteCorrente().setPageOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(DescriviStampante());
    d->MostraPagina();
    EXPECT_EQ(d->SchizzoScala, 9);
    EXPECT_EQ(d->Label9[1]->text(), QStringLiteral("29,70"));
    // No sheet read: the sketch is left empty.
    Stampante = RecordStampante{0, 0, 0, 0, 0, 0, 0, 0, 0};
    StampantePresente = false;
    d->MostraPagina();
    EXPECT_EQ(d->SchizzoScala, 0);
    EXPECT_FALSE(d->Picture2[0]->isVisibleTo(d));
    EXPECT_EQ(d->Label9[0]->text(), VocStr(704));
    EXPECT_EQ(d->Label9[3]->text(), QStringLiteral("0,00"));
}

// Tab 4, chosen with a click, names the paper and shows its own size (A4 is 210 by 297
// mm, though the record holds it in whole twips: 11908 x 16832 without a printer showed
// 210,02 x 296,86), and the printable area as that size less the margins.
TEST_F(fmSetPrintStampaTest, Tab4ShowsThePapersOwnSizeAndThePrintableAreaAsTheSizeLessTheMargins) {
    vb::ImpostaLocaleSistema(QLocale(QLocale::Italian, QLocale::Italy));
    struct Caso {
        const char* nome;
        float twipPerUnita;
        std::function<void()> prepara;
        QStringList attese;  // Label9(9), then Label9(1) to Label9(8)
    };
    const QString lettera = QPageSize(QPageSize::Letter).name();
    const Caso casi[] = {
        {"no printer: the A4 sheet charts fall back on, in millimetres", 56.7f,
         [] {
             Stampante = RecordStampante{};
             StampantePresente = false;
         },
         {"A4", "210,00", "297,00", "210,00", "297,00", "0,00", "0,00", "0,00", "0,00"}},
        {"the same in centimetres", 567.0f,
         [] {
             Stampante = RecordStampante{};
             StampantePresente = false;
         },
         {"A4", "21,00", "29,70", "21,00", "29,70", "0,00", "0,00", "0,00", "0,00"}},
        {"a PDF printer on Letter, landscape, in inches", 1440.0f,
         [this] {
             stampantePdf();
             StampanteCorrente().setPageSize(QPageSize(QPageSize::Letter));
             StampanteCorrente().setPageOrientation(QPageLayout::Landscape);
             StampantePresente = DescriviStampante();
         },
         {lettera, "11,00", "8,50", "11,00", "8,50", "0,00", "0,00", "0,00", "0,00"}},
        {"a PDF printer on A4 with margins of its own", 56.7f,
         [this] {
             stampantePdf();
             StampanteCorrente().setFullPage(false);
             StampanteCorrente().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                           QMarginsF(10, 15, 20, 25), QPageLayout::Millimeter));
             StampantePresente = DescriviStampante();
         },
         {"A4", "210,00", "297,00", "180,00", "257,00", "10,00", "20,00", "15,00", "25,00"}},
    };
    d->show();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TwipPerUnita = c.twipPerUnita;
        c.prepara();
        d->TabStrip1->setCurrentIndex(0);
        QTest::mouseClick(d->TabStrip1, Qt::LeftButton, {}, d->TabStrip1->tabRect(3).center());
        ASSERT_EQ(d->TabStrip1->currentIndex(), 3);
        QStringList mostrate = {d->Label9[9]->text()};
        for (size_t i = 1; i <= 8; ++i) mostrate << d->Label9[i]->text();
        EXPECT_EQ(mostrate, c.attese);
    }
    d->TabStrip1->setCurrentIndex(0);
    QTest::mouseClick(d->TabStrip1, Qt::LeftButton, {}, d->TabStrip1->tabRect(3).center());
    d->resize(1024, 768);
    Schermata(d, QStringLiteral("h124d-stampante-e-caratteri-it"));
    CodiceLingua = QStringLiteral("2");
    vb::ImpostaLocaleSistema(QLocale(QLocale::English, QLocale::UnitedKingdom));
    d->Ritraduci();
    d->TabStrip1->setCurrentIndex(0);
    QTest::mouseClick(d->TabStrip1, Qt::LeftButton, {}, d->TabStrip1->tabRect(3).center());
    EXPECT_EQ(d->Label9[1]->text(), QStringLiteral("210.00"));
    Schermata(d, QStringLiteral("h124d-stampante-e-caratteri-en"));
    CodiceLingua = QStringLiteral("1");
}

TEST_F(fmSetPrintStampaTest, TextOnlySampleIsTheTextAndHidesTheSliders) {
    d->Option1[0]->setChecked(true);
    d->mnuImpostazioniItemFn(1);
    EXPECT_TRUE(d->Label4->text().contains(QStringLiteral("Primo")));
    EXPECT_EQ(d->Label4->pos(), QPoint(0, 0));
    EXPECT_FALSE(d->Image1->isVisibleTo(d));
    EXPECT_FALSE(d->Slider3->isVisibleTo(d));
    EXPECT_FALSE(d->Slider4->isVisibleTo(d));
}

TEST_F(fmSetPrintStampaTest, TestPagePrintsTheSampleOrNothingWithoutAPrinter) {
    QStringList stampato;
    ApertoreStampante() = [&stampato](int) {
        auto p = std::make_unique<StampanteRegistra>();
        p->anche = &stampato;
        return p;
    };
    d->Option1[0]->setChecked(true);
    d->mnuImpostazioniItemFn(1);
    ui->messages.clear();
    d->mnuImpostazioniItemFn(4);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({69}));
    EXPECT_TRUE(stampato.isEmpty());
    stampantePdf();
    ui->messages.clear();
    d->mnuImpostazioniItemFn(4);
    EXPECT_TRUE(ui->messages.isEmpty());
    ASSERT_GE(stampato.size(), 2);
    EXPECT_TRUE(stampato.first().startsWith(QStringLiteral("riga 0 0 Primo")));
    EXPECT_EQ(stampato.last(), QStringLiteral("fine"));
}

TEST_F(fmSetPrintStampaTest, TestPageToARealPdf) {
    stampantePdf();
    d->Option1[0]->setChecked(true);
    d->mnuImpostazioniItemFn(1);
    d->mnuImpostazioniItemFn(4);
    // Where the file went is said.
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({18208}));
    EXPECT_EQ(ParametroMessaggio[1], QDir::toNativeSeparators(env.path(QStringLiteral("prova.pdf"))));
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {env.path(QStringLiteral("prova.pdf"))});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    p.start(QStringLiteral("pdftotext"), {env.path(QStringLiteral("prova.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Primo")));
}

}  // namespace
