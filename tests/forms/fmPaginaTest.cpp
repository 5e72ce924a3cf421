// The sheet dialog driven offscreen: the grid and its numbering, the ticks, the sliders,
// moving the dialog by keys, printing one preview or a whole run, and the chart's info.

#include "charts/ImpostazioniGrafica.h"
#include "charts/PassiGrafico.h"
#include "charts/output/Stampante.h"
#include "forms/Schermata.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/StampanteRegistra.h"
#include "support/StoreFixture.h"
#include "ui/charts/print/fmPagina.h"
#include "ui/charts/print/widgets/StampanteQt.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class fmPaginaTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        FinestraDomo = &principale;
        TwipPerUnita = 567;
        TwipPerPixel = 15;
        Stampante = RecordStampante{};
        Stampante.LarghezzaStampabile = 10000;
        Stampante.AltezzaStampabile = 15000;
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(10);
        CaratteriComuni()[2] = f;
        LettoreStampanteCorrente() = [](RecordStampante& r) {
            r.LarghezzaStampabile = 10000;
            r.AltezzaStampabile = 15000;
            return true;
        };
        ApertoreStampante() = [this](int) {
            auto p = std::make_unique<StampanteRegistra>();
            p->anche = &stampato;
            p->guastoDopo = guastoDopo;
            ++lavori;
            return p;
        };
    }
    void TearDown() override {
        ApertoreStampante() = {};
        vb::ImpostaLocaleSistema(QLocale::c());
        FinestraDomo = nullptr;
        StoreFixture::TearDown();
    }
    static GraficoStampa grafico(const QString& didascalia, qint32 larghezza, qint32 altezza) {
        GraficoStampa g;
        g.Didascalia = didascalia;
        g.LarghezzaGrafico = larghezza;
        g.AltezzaGrafico = altezza;
        g.Foglio.LarghezzaStampabile = 10000;
        g.Foglio.AltezzaStampabile = 15000;
        // One box on every sheet of a 3 x 2 grid, named by its sheet.
        for (int n = 1; n <= 6; ++n) {
            CasellaStampa c;
            c.X = ((n - 1) % 3) * 10000 + 100;
            c.Y = ((n - 1) / 3) * 14700 + 100;
            c.Testo = didascalia + QString::number(n);
            c.LarghezzaTesto = 1000;
            c.AltezzaTesto = 240;
            g.Caselle.push_back(c);
        }
        return g;
    }
    static AnteprimeStampa una(qint32 larghezza, qint32 altezza) {
        AnteprimeStampa a;
        a.Anteprime.push_back(grafico(QStringLiteral("A"), larghezza, altezza));
        a.Attiva = 0;
        return a;
    }
    int caselle(const fmPagina& d) const { return int(d.Page.size()) - 1; }
    QStringList righe() const {
        QStringList r;
        for (const QString& s : stampato)
            if (s.startsWith(QLatin1String("riga"))) r << s.section(QLatin1Char(' '), 3);
        return r;
    }

    PrincipaleFinto principale;
    QStringList stampato;
    int lavori = 0;
    int guastoDopo = -1;
};

TEST_F(fmPaginaTest, ColumnsOfAChartThatFillsItsSheetsExactly) {
    struct Caso {
        qint32 larghezza, altezza;
        int caselle;
    } casi[] = {{10000, 100, 2}, {9999, 100, 1}, {100, 14700, 2}, {100, 14699, 1}, {25000, 20000, 6}};
    for (const Caso& k : casi) {
        fmPagina d(una(k.larghezza, k.altezza));
        EXPECT_EQ(caselle(d), k.caselle) << k.larghezza << " x " << k.altezza;
    }
}

// The grid is the one the chart prints on: the sheet it was laid out on and the size its
// texts have, a fitted chart's being smaller than the chart font (10 points here); the
// printed pages are as many as the boxes.
TEST_F(fmPaginaTest, TheGridIsTheOneTheChartPrintsOn) {
    struct Caso {
        const char* nome;
        float punti;            // the preview's text size
        qint32 altezza;         // chart height
        qint32 stampabile;      // printable height of the chart's sheet
        int caselle;
    } casi[] = {
        {"fitted: 30 x 3 points kept free", 3.0f, 14800, 15000, 1},
        {"the chart font", 10.0f, 14800, 15000, 2},
        {"laid out on a taller sheet than the printer's", 10.0f, 20000, 30000, 1},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        stampato.clear();
        AnteprimeStampa a = una(9000, k.altezza);
        a.Anteprime[0].DimensioneCarattere = k.punti;
        a.Anteprime[0].Foglio.AltezzaStampabile = k.stampabile;
        fmPagina d(a);
        EXPECT_EQ(caselle(d), k.caselle);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        EXPECT_EQ(stampato.count(QStringLiteral("pagina")) + 1, k.caselle);
    }
}

TEST_F(fmPaginaTest, SheetsAreNumberedRowByRow) {
    fmPagina d(una(25000, 20000));
    ASSERT_EQ(caselle(d), 6);
    EXPECT_EQ(d.Page[4]->text(), QStringLiteral("4"));
    EXPECT_EQ(d.Page[4]->x(), 0);
    EXPECT_EQ(d.Page[4]->y(), d.Page[1]->height());
    EXPECT_EQ(d.Page[3]->y(), 0);
    EXPECT_GT(d.Page[3]->x(), d.Page[2]->x());
    EXPECT_FALSE(d.Page[0]->isVisibleTo(&d));
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(d.Page[size_t(k)]->isChecked());
    EXPECT_EQ(d.Page[1]->font().pointSize(), 6);
}

TEST_F(fmPaginaTest, AClickTurnsABoxRedAndBackGreen) {
    fmPagina d(una(25000, 100));
    d.show();
    QToolButton* b = d.Page[2];
    EXPECT_EQ(b->palette().color(QPalette::Button), QColor(0, 255, 0));
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(b->palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_EQ(b->toolTip(), QStringLiteral("2 ") + VocStr(551));
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(b->palette().color(QPalette::Button), QColor(0, 255, 0));
    EXPECT_EQ(b->toolTip(), QStringLiteral("2 ") + VocStr(550));
}

TEST_F(fmPaginaTest, AOneSheetGridHidesBothSliders) {
    fmPagina d(una(100, 100));
    ASSERT_EQ(caselle(d), 1);
    EXPECT_FALSE(d.Orr->isVisibleTo(&d));
    EXPECT_FALSE(d.Ver->isVisibleTo(&d));
    EXPECT_GE(d.width(), d.PicPag->width() + 500 / 15);
}

TEST_F(fmPaginaTest, AGridWiderThanTheScreenShowsTheHorizontalSlider) {
    fmPagina d(una(10000 * 200, 100));
    EXPECT_TRUE(d.Orr->isVisibleTo(&d));
    EXPECT_EQ(d.Orr->maximum(), d.PicPag->width() - d.PicPagCon->width());
    d.Orr->setValue(d.Orr->maximum());
    EXPECT_EQ(d.PicPag->x(), -d.Orr->maximum());
    EXPECT_EQ(d.Page.back()->x() + d.Page.back()->width() + d.PicPag->x(), d.PicPagCon->width());
}

TEST_F(fmPaginaTest, AltArrowsMoveTheDialogAndAltShiftDoesNothing) {
    fmPagina d(una(100, 100));
    d.move(300, 300);
    QTest::keyClick(&d, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(d.pos(), QPoint(300 - 7, 300));   // 100 twips at 15 twips a pixel
    QTest::keyClick(&d, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(d.pos(), QPoint(300 - 7, 300));
    QTest::keyClick(&d, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(d.pos(), QPoint(300 - 7, 307));
}

TEST_F(fmPaginaTest, PrintingARunAsksAndPrintsEveryChartOfItWithTheSameTicks) {
    struct Caso {
        int risposta;
        QStringList righe;
        int lavori;
    } casi[] = {
        {6, {"|1|A1", "|1|A3", "|1|B1", "|1|B3"}, 2},
        {7, {"|1|A1", "|1|A3"}, 1},
    };
    for (const Caso& k : casi) {
        stampato.clear();
        lavori = 0;
        AnteprimeStampa a;
        a.Anteprime = {grafico(QStringLiteral("|1|A"), 25000, 100), grafico(QStringLiteral("X"), 25000, 100),
                       grafico(QStringLiteral("|1|B"), 25000, 100), grafico(QStringLiteral("|2|C"), 25000, 100)};
        a.Attiva = 0;
        fmPagina d(a);
        d.show();
        QTest::mouseClick(d.Page[2], Qt::LeftButton);
        ui->messages.clear();
        ui->messageAnswers = {k.risposta};
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>({207}));
        EXPECT_EQ(righe(), k.righe);
        EXPECT_EQ(lavori, k.lavori);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(d.isEnabled());
    }
}

// A sheet no box of the active chart falls on starts unticked and red, as a sheet that
// would print blank. Printing a run, a sheet the user left alone prints for each chart
// that has a box on it; a sheet the user clicked prints as the user left it.
TEST_F(fmPaginaTest, SheetsWithoutABoxStartUntickedAndEachChartOfARunPrintsItsOwn) {
    struct Caso {
        const char* nome;
        std::vector<int> clic;   // sheet boxes the user clicks
        QStringList righe;
        int pagine;              // sheets printed, both charts
    } casi[] = {
        {"left as they open", {}, {"|1|A1", "|1|A2", "|1|A3", "|1|A4", "|1|A6", "|1|B1", "|1|B2", "|1|B3", "|1|B4",
                                   "|1|B5", "|1|B6"}, 11},
        {"the blank sheet ticked, sheet 2 unticked", {5, 2},
         {"|1|A1", "|1|A3", "|1|A4", "|1|A6", "|1|B1", "|1|B3", "|1|B4", "|1|B5", "|1|B6"}, 10},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        stampato.clear();
        AnteprimeStampa a;
        a.Anteprime = {grafico(QStringLiteral("|1|A"), 25000, 20000), grafico(QStringLiteral("|1|B"), 25000, 20000)};
        // Nothing of chart A falls on sheet 5.
        a.Anteprime[0].Caselle.erase(a.Anteprime[0].Caselle.begin() + 4);
        a.Attiva = 0;
        fmPagina d(a);
        d.show();
        ASSERT_EQ(caselle(d), 6);
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(d.Page[size_t(n)]->isChecked(), n != 5) << n;
            EXPECT_EQ(d.Page[size_t(n)]->palette().color(QPalette::Button),
                      n != 5 ? QColor(0, 255, 0) : QColor(255, 0, 0)) << n;
        }
        for (const int n : k.clic) QTest::mouseClick(d.Page[size_t(n)], Qt::LeftButton);
        ui->messages.clear();
        ui->messageAnswers = {6};
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        EXPECT_EQ(righe(), k.righe);
        // A new page between sheets, one document per chart.
        EXPECT_EQ(stampato.count(QStringLiteral("pagina")) + stampato.count(QStringLiteral("fine")), k.pagine);
    }
}

// A sheet no box falls on but a connector runs across holds that line: it starts ticked
// and prints the line; a connector that only reaches into it (its end, however far in) or
// only reaches its edge leaves it blank and unticked.
TEST_F(fmPaginaTest, ASheetThatHoldsOnlyALineStartsTickedAndPrintsIt) {
    struct Caso {
        const char* nome;
        LineaStampa linea;
        bool spuntato;
        QStringList linee;   // the lines printed, sheet after sheet
    } casi[] = {
        {"running across sheet 5, from sheet 4 to sheet 6", {5000, 16000, 25000, 16000}, true,
         {"linea 5000 1300 25000 1300", "linea -5000 1300 15000 1300", "linea -15000 1300 5000 1300"}},
        {"down sheet 2, its end 1.3 cm into sheet 5", {15000, 14000, 15000, 16000}, false,
         {"linea 5000 14000 5000 16000"}},
        {"ending on sheet 5's top edge", {15000, 13000, 15000, 14700}, false, {"linea 5000 13000 5000 14700"}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        stampato.clear();
        AnteprimeStampa a = una(25000, 20000);
        a.Anteprime[0].Caselle.erase(a.Anteprime[0].Caselle.begin() + 4);
        a.Anteprime[0].Linee = {k.linea};
        fmPagina d(a);
        d.show();
        ASSERT_EQ(caselle(d), 6);
        EXPECT_EQ(d.Page[5]->isChecked(), k.spuntato);
        EXPECT_EQ(d.Page[5]->palette().color(QPalette::Button), k.spuntato ? QColor(0, 255, 0) : QColor(255, 0, 0));
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        // Sheets 1 to 4 and 6, and sheet 5 when ticked, with its piece of the line.
        EXPECT_EQ(stampato.count(QStringLiteral("pagina")) + stampato.count(QStringLiteral("fine")), k.spuntato ? 6 : 5);
        EXPECT_EQ(stampato.filter(QStringLiteral("linea")), k.linee);
    }
    // The dialog with sheet 5 holding only the line, in both languages.
    for (const char* lingua : {"1", "2"}) {
        CodiceLingua = lingua;
        AnteprimeStampa a = una(25000, 20000);
        a.Anteprime[0].Caselle.erase(a.Anteprime[0].Caselle.begin() + 4);
        a.Anteprime[0].Linee = {casi[0].linea};
        fmPagina d(a);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_TRUE(d.Page[5]->isChecked());
        Schermata(&d, QStringLiteral("h114a-pagina-solo-linee-%1").arg(lingua[0] == '1' ? "it" : "en"));
    }
    CodiceLingua = "1";
}

TEST_F(fmPaginaTest, ASingleChartPrintsWithoutAsking) {
    fmPagina d(una(25000, 100));
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(righe(), QStringList({"A1", "A2", "A3"}));
}

TEST_F(fmPaginaTest, WithoutAPrinterThePdfPrinterIsOfferedRightThere) {
    // Only a PDF printer with its file can be read here: the machine has no printer.
    LettoreStampanteCorrente() = [](RecordStampante& r) {
        const QPrinter& p = StampanteCorrente();
        if (p.outputFormat() != QPrinter::PdfFormat || p.outputFileName().isEmpty()) return false;
        r.LarghezzaStampabile = 10000;
        r.AltezzaStampabile = 15000;
        return true;
    };
    struct Caso {
        const char* nome;
        int risposta;        // to "no printer: choose one or a PDF file?"
        bool confermato;     // the printer dialog
        int lavori;
    };
    const Caso casi[] = {
        {"yes, and the dialog confirms the PDF file", 6, true, 1},
        {"yes, then the dialog is cancelled", 6, false, 0},
        {"no", 7, true, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        AzzeraStampanteQt();
        lavori = 0;
        ui->messages.clear();
        ui->messageAnswers = {c.risposta};
        QString formatoMostrato;
        int dialoghi = 0;
        DialogoStampanteCorrente() = [&](QPrinter& p, QWidget*) {
            ++dialoghi;
            formatoMostrato = p.outputFormat() == QPrinter::PdfFormat ? p.outputFileName() : QString();
            return c.confermato;
        };
        fmPagina d(una(25000, 100));
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>({702}));
        EXPECT_EQ(dialoghi, c.risposta == 6 ? 1 : 0);
        if (dialoghi) EXPECT_TRUE(formatoMostrato.endsWith(QStringLiteral(".pdf")));
        EXPECT_EQ(lavori, c.lavori);
        EXPECT_EQ(d.result() == QDialog::Accepted, c.lavori > 0);
    }
    DialogoStampanteCorrente() = {};
    AzzeraStampanteQt();
}

// Printing to a PDF file twice: the first print says where the file went; the second asks
// before replacing it, "no" being the default. "Yes" replaces it and says so; "no" shows
// the printer dialog for another file (the first stays as it was), whose cancel prints
// nothing and keeps the dialog open.
TEST_F(fmPaginaTest, ASecondPrintToAPdfFileAsksBeforeReplacingItAndSaysWhereItWent) {
    AzzeraStampanteQt();
    CollegaStampanteQt();
    const QString primo = env.path("grafico.pdf");
    const QString altro = env.path("altro.pdf");
    QPrinter& p = StampanteCorrente();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(primo);
    p.setPageSize(QPageSize(QPageSize::A4));
    int dialoghi = 0;
    bool conferma = true;
    DialogoStampanteCorrente() = [&](QPrinter& scelta, QWidget*) {
        ++dialoghi;
        scelta.setOutputFileName(altro);
        return conferma;
    };
    const auto stampa = [&](std::deque<int> risposte) {
        ui->messages.clear();
        ui->messageAnswers = std::move(risposte);
        fmPagina d(una(25000, 100));
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        return d.result() == QDialog::Accepted;
    };
    const auto pagine = [](const QString& file) {
        QProcess q;
        q.start(QStringLiteral("pdfinfo"), {file});
        q.waitForFinished(30000);
        const QString info = QString::fromUtf8(q.readAllStandardOutput());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };

    EXPECT_TRUE(stampa({1}));
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({18208}));
    EXPECT_EQ(ParametroMessaggio[1], QDir::toNativeSeparators(primo));
    EXPECT_EQ(pagine(primo), 3);

    // "Yes": replaced, and said where.
    QFile(primo).resize(10);
    EXPECT_TRUE(stampa({6, 1}));
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({20220, 18208}));
    EXPECT_EQ(ui->messages[0].defaultIndex, 1);
    EXPECT_TRUE(ui->messages[0].text.contains(primo));
    EXPECT_EQ(pagine(primo), 3);
    EXPECT_EQ(dialoghi, 0);

    // "No", then the dialog cancelled: nothing printed, nothing replaced, the dialog open.
    QFile(primo).resize(10);
    conferma = false;
    EXPECT_FALSE(stampa({7}));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({20220}));
    EXPECT_EQ(dialoghi, 1);
    EXPECT_EQ(QFileInfo(primo).size(), 10);
    EXPECT_FALSE(QFileInfo::exists(altro));

    // "No", then another file chosen: the chart goes there.
    conferma = true;
    EXPECT_TRUE(stampa({7, 1}));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({20220, 18208}));
    EXPECT_EQ(ParametroMessaggio[1], QDir::toNativeSeparators(altro));
    EXPECT_EQ(QFileInfo(primo).size(), 10);
    EXPECT_EQ(pagine(altro), 3);

    DialogoStampanteCorrente() = {};
    AzzeraStampanteQt();
}

TEST_F(fmPaginaTest, APrinterFailingInTheJobIsReportedAndTheDialogStays) {
    guastoDopo = 1;
    fmPagina d(una(25000, 100));
    d.show();
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({59}));
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.isEnabled());
}

TEST_F(fmPaginaTest, InfoShowsTheChartInTheUserUnit) {
    vb::ImpostaLocaleSistema(QLocale(QLocale::Italian, QLocale::Italy));
    AnteprimeStampa a = una(10000, 5670);
    a.Anteprime[0].NomeCarattere = QStringLiteral("Arial");
    a.Anteprime[0].DimensioneCarattere = 9.5f;
    a.Anteprime[0].Grassetto = true;
    fmPagina d(a);
    QTest::mouseClick(d.Command3, Qt::LeftButton);
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({71}));
    EXPECT_TRUE(ParametroMessaggio[1].startsWith(QStringLiteral("17,64 ")));
    EXPECT_TRUE(ParametroMessaggio[2].startsWith(QStringLiteral("10,00 ")));
    EXPECT_EQ(ParametroMessaggio[4], QStringLiteral("9,50 pt"));
    EXPECT_EQ(ParametroMessaggio[5], VocStr(7).mid(1));
    EXPECT_EQ(ParametroMessaggio[6], VocStr(6).mid(1));
}

TEST_F(fmPaginaTest, APrinterWithoutAreaIsReportedAndTheDialogOpensEmpty) {
    // The chart prints on the sheet it was laid out on: that one has no room.
    Stampante.AltezzaStampabile = 300;   // 30 x 10 points
    AnteprimeStampa a = una(25000, 100);
    a.Anteprime[0].Foglio.AltezzaStampabile = 300;
    fmPagina d(a);
    EXPECT_EQ(caselle(d), 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({59}));
    // A sheet this grid has no box for counts as ticked.
    EXPECT_TRUE(d.Spuntato(7));
}

TEST_F(fmPaginaTest, Code62OpensNothingWithoutAPreview) {
    CollegaFogliStampa();
    Servizi().FogliStampa();
    EXPECT_TRUE(ui->messages.isEmpty());
}

}  // namespace
