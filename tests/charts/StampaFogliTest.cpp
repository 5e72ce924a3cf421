// Printing a chart on a grid of sheets: the grid, the order of a print job, boxes and
// connectors across sheet borders, faults, and real PDF files read back with poppler.

#include "charts/GraficaProva.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/output/Stampante.h"
#include "charts/print/StampaFogli.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/StampanteRegistra.h"

#include <QImage>
#include <algorithm>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

struct CasoGriglia {
    double larghezza, altezza, pw, ph, punti;
    bool ok;
    qint64 c, r;
};

TEST(GrigliaFogli, ColumnsRowsAndImpossibleSheets) {
    const CasoGriglia casi[] = {
        {10000, 100, 10000, 15000, 10, true, 1, 0},   // exactly one width: a second, empty column
        {9999, 100, 10000, 15000, 10, true, 0, 0},
        {100, 14700, 10000, 15000, 10, true, 0, 1},   // a row covers 15000 - 300
        {100, 14699, 10000, 15000, 10, true, 0, 0},
        {100000, 100, 100, 15000, 10, true, 1000, 0}, // far beyond 256 columns
        {100, 100, 0, 15000, 10, false, 0, 0},        // no printable width
        {100, 100, 10000, 300, 10, false, 0, 0},      // printable height of 30 x the font
    };
    for (const CasoGriglia& k : casi) {
        GrigliaFogli g;
        SCOPED_TRACE(QStringLiteral("%1 x %2 on %3 x %4").arg(k.larghezza).arg(k.altezza).arg(k.pw).arg(k.ph).toStdString());
        ASSERT_EQ(CalcolaGriglia(k.larghezza, k.altezza, k.pw, k.ph, k.punti, g), k.ok);
        if (!k.ok) continue;
        EXPECT_EQ(g.C, k.c);
        EXPECT_EQ(g.R, k.r);
    }
}

TEST(GrigliaFogli, NumbersRowByRowAndRoundsBorders) {
    GrigliaFogli g;
    ASSERT_TRUE(CalcolaGriglia(25000, 20000, 10000, 15000, 10, g));
    ASSERT_EQ(g.C, 2);
    EXPECT_EQ(g.Riga(4), 1);
    EXPECT_EQ(g.Colonna(4), 0);
    const LimitiFoglio l = Limiti(g, 5);
    EXPECT_EQ(l.Sinistra, 10000);
    EXPECT_EQ(l.Destra, 20000);
    EXPECT_EQ(l.Alto, 14700);
    EXPECT_EQ(l.Basso, 29400);
    ASSERT_TRUE(CalcolaGriglia(100, 100, 10000, 15000, 0.05, g));   // H = 14998.5
    EXPECT_EQ(Limiti(g, 1).Basso, 14998);                            // half to even
}

TEST(GrigliaFogli, ConnectorWidthIsHalfTheFontWithinBounds) {
    const std::pair<double, int> casi[] = {{10, 5}, {4, 1}, {4.1, 2}, {399, 200}, {400, 1}, {0, 1}};
    for (auto [punti, spessore] : casi) EXPECT_EQ(SpessoreConnettori(punti), spessore) << punti;
}

class StampaAlberoTest : public GraficaFixture {
protected:
    void SetUp() override {
        GraficaFixture::SetUp();
        famiglia = CarattereProva();
    }
    QString famiglia;
    // A chart three sheets wide and two high on sheets of 10000 x 15000 (rows of 14700).
    GraficoStampa grafico(qint32 larghezza = 25000, qint32 altezza = 20000) {
        GraficoStampa g;
        g.LarghezzaGrafico = larghezza;
        g.AltezzaGrafico = altezza;
        return g;
    }
    static std::function<bool(qint64)> spunte(std::initializer_list<qint64> fogli) {
        std::vector<qint64> v(fogli);
        return [v](qint64 n) { return std::find(v.begin(), v.end(), n) != v.end(); };
    }
    StampanteRegistra p;
};

TEST_F(StampaAlberoTest, TickedSheetsPrintInOrderWithPagesBetween) {
    GraficoStampa g = grafico();
    CasellaStampa a;
    a.X = 10100;   // sheet 2
    a.Y = 100;
    a.Testo = QStringLiteral("Anna");
    a.LarghezzaTesto = 500;
    a.AltezzaTesto = 240;
    CasellaStampa b = a;
    b.Y = 14800;   // sheet 5
    b.Testo = QStringLiteral("Bruno");
    g.Caselle = {a, b};
    ASSERT_TRUE(StampaAlbero(g, spunte({2, 5}), p));
    EXPECT_EQ(p.operazioni, QStringList({"riga 100 100 Anna", "pagina", "riga 100 100 Bruno", "fine"}));
    EXPECT_EQ(p.spessore, 5);
}

TEST_F(StampaAlberoTest, NothingTickedSendsOnlyTheEnd) {
    ASSERT_TRUE(StampaAlbero(grafico(), spunte({}), p));
    EXPECT_EQ(p.operazioni, QStringList({"fine"}));
}

TEST_F(StampaAlberoTest, AChartOneWidthWideHasASecondColumn) {
    GraficoStampa g = grafico(10000, 100);
    CasellaStampa a;
    a.X = 9900;
    a.Testo = QStringLiteral("Bordo");
    a.LarghezzaTesto = 400;
    a.AltezzaTesto = 240;
    g.Caselle = {a};
    ASSERT_TRUE(StampaAlbero(g, spunte({2}), p));
    EXPECT_EQ(p.operazioni, QStringList({"riga -100 0 Bordo", "fine"}));
}

TEST_F(StampaAlberoTest, ABoxAcrossTheBottomPrintsOnBothSheets) {
    GraficoStampa g = grafico(5000, 20000);
    CasellaStampa a;
    a.Y = 14300;   // lines at 14300, 14540, 14780: the third starts below 14700
    a.Testo = QStringLiteral("uno\r\ndue\r\ntre");
    a.LarghezzaTesto = 500;
    a.AltezzaTesto = 720;
    g.Caselle = {a};
    ASSERT_TRUE(StampaAlbero(g, spunte({1, 2}), p));
    EXPECT_EQ(p.operazioni, QStringList({"riga 0 14300 uno", "riga 0 14540 due", "pagina", "riga 0 -400 uno",
                                         "riga 0 -160 due", "riga 0 80 tre", "fine"}));
}

TEST_F(StampaAlberoTest, AConnectorAcrossABorderIsDrawnOnEachSheet) {
    GraficoStampa g = grafico(15000, 100);
    g.Linee = {{9000, 50, 11000, 50}, {12000, 60, 13000, 60}};
    ASSERT_TRUE(StampaAlbero(g, spunte({1, 2}), p));
    EXPECT_EQ(p.operazioni,
              QStringList({"linea 9000 50 11000 50", "pagina", "linea -1000 50 1000 50", "linea 2000 60 3000 60", "fine"}));
}

TEST_F(StampaAlberoTest, ScaleOriginMovesEverything) {
    GraficoStampa g = grafico(5000, 100);
    g.Linee = {{0, 0, 100, 0}};
    CasellaStampa a;
    a.X = 10;
    a.Testo = QStringLiteral("x");
    a.LarghezzaTesto = 100;
    a.AltezzaTesto = 100;
    g.Caselle = {a};
    g.Foglio.MargineSinistroStampa = 300;
    g.Foglio.MargineAltoStampa = 200;
    g.Foglio.LarghezzaStampabile = 10000;
    g.Foglio.AltezzaStampabile = 15000;
    ImpostaStampaAnteprima(true, g, p);
    ASSERT_TRUE(StampaAlbero(g, spunte({1}), p));
    EXPECT_EQ(p.operazioni, QStringList({"linea 300 200 400 200", "riga 310 200 x", "fine"}));
}

TEST_F(StampaAlberoTest, AMissingPictureIsLeftOutAndTheJobGoesOn) {
    QTemporaryDir dir;
    const QString buona = dir.filePath(QStringLiteral("a.png"));
    QImage(10, 10, QImage::Format_RGB32).save(buona);
    GraficoStampa g = grafico(5000, 100);
    CasellaStampa a;
    a.ImmagineFile = dir.filePath(QStringLiteral("manca.png"));
    a.LarghezzaImmagine = a.AltezzaImmagine = 500;
    CasellaStampa b = a;
    b.X = 1000;
    b.ImmagineFile = buona;
    g.Caselle = {a, b};
    ASSERT_TRUE(StampaAlbero(g, spunte({1}), p));
    EXPECT_EQ(p.operazioni, QStringList({"immagine 1000 0 500 500", "fine"}));
    EXPECT_TRUE(ui->messages.isEmpty());
}

// A fixed chart of many boxes and connectors, many on or next to the sheets' borders,
// printed on a grid with borders rounded half to even: each ticked sheet gets exactly
// what testing every box and connector against it gives, in the tables' order.
TEST_F(StampaAlberoTest, EachSheetGetsWhatTestingEveryPieceAgainstItGives) {
    GraficoStampa g = grafico(61234, 47000);
    quint32 seme = 12345;
    const auto caso = [&seme](qint32 n) {
        seme = seme * 1103515245u + 12345u;
        return qint32((seme >> 8) % quint32(n));
    };
    // Sheets 10000.5 wide, rows 14700.25 high (a 10-point font): borders at .5 and .25
    // round both ways.
    p.ImpostaScala(0, 0, 10000.5, 15000.25);
    QFont carattere;
    carattere.setPointSizeF(10);
    p.ImpostaCarattere(carattere);
    for (int i = 0; i < 400; ++i) {
        CasellaStampa c;
        // Every fourth box starts on a border, give or take a twip.
        c.X = i % 4 == 0 ? vb::CLng(10000.5 * caso(7)) + caso(3) - 1 : caso(61000);
        c.Y = i % 4 == 1 ? vb::CLng(14700.25 * caso(4)) + caso(3) - 1 : caso(46500);
        c.TestoX = caso(40) - 20;
        c.TestoY = caso(40) - 20;
        c.Testo = QStringLiteral("b%1\r\nl2").arg(i);
        c.LarghezzaTesto = caso(3000);
        c.AltezzaTesto = caso(900);
        g.Caselle.push_back(c);
        const qint32 x = caso(61000), y = caso(46500);
        if (i % 2) g.Linee.push_back({x, y, x + caso(25000), y});
        else g.Linee.push_back({x, y, x, y + caso(20000)});
    }
    const std::vector<qint64> spuntati = {1, 2, 5, 9, 10, 14, 17, 20, 23, 24};
    ASSERT_TRUE(StampaAlbero(g, [&](qint64 n) { return std::find(spuntati.begin(), spuntati.end(), n) != spuntati.end(); },
                             p));

    GrigliaFogli griglia;
    const double punti = p.Carattere().pointSizeF() > 0 ? p.Carattere().pointSizeF() : 0;
    ASSERT_TRUE(CalcolaGriglia(g.LarghezzaGrafico, g.AltezzaGrafico, 10000.5, 15000.25, punti, griglia));
    ASSERT_EQ(griglia.Fogli(), 28);
    QStringList attese;
    for (const qint64 n : spuntati) {
        const LimitiFoglio l = Limiti(griglia, n);
        for (const LineaStampa& t : g.Linee)
            if (t.x2 >= l.Sinistra && t.x1 < l.Destra && t.y2 >= l.Alto && t.y1 < l.Basso)
                attese << QStringLiteral("linea %1 %2 %3 %4").arg(t.x1 - l.Sinistra).arg(t.y1 - l.Alto).arg(t.x2 - l.Sinistra).arg(t.y2 - l.Alto);
        for (const CasellaStampa& c : g.Caselle) {
            const qint64 tx = qint64(c.X) + c.TestoX, ty = qint64(c.Y) + c.TestoY;
            if (!(tx + c.LarghezzaTesto > l.Sinistra && tx < l.Destra && ty + c.AltezzaTesto > l.Alto && ty < l.Basso))
                continue;
            double y = double(ty - l.Alto);
            for (const QString& riga : c.Testo.split(QStringLiteral("\r\n"))) {
                if (vb::CLng(y + l.Alto) > l.Basso) break;
                attese << QStringLiteral("riga %1 %2 %3").arg(double(tx - l.Sinistra)).arg(y).arg(riga);
                y += 240;
            }
        }
        attese << (n == spuntati.back() ? QStringLiteral("fine") : QStringLiteral("pagina"));
    }
    EXPECT_GT(attese.size(), 300);
    EXPECT_EQ(p.operazioni, attese);
}

TEST_F(StampaAlberoTest, APrinterFaultEndsTheJobWithMessage59NamingIt) {
    GraficoStampa g = grafico();
    g.Linee = {{0, 0, 100, 0}, {10100, 0, 10200, 0}};
    p.nome = QStringLiteral("Ufficio");
    p.guastoDopo = 1;
    EXPECT_FALSE(StampaAlbero(g, spunte({1, 2}), p));
    EXPECT_EQ(p.operazioni, QStringList({"linea 0 0 100 0"}));
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({59}));
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("Ufficio")));
}

TEST_F(StampaAlberoTest, APrinterWithoutAreaIsReportedNotDividedBy) {
    StampanteRegistra vuota(0, 15000);
    EXPECT_FALSE(StampaAlbero(grafico(), spunte({1}), vuota));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({59}));
}

TEST_F(StampaAlberoTest, TestPageLines) {
    struct Caso {
        QString testo;
        QStringList attese;
    };
    const Caso casi[] = {
        {QStringLiteral("Anna Rossi"), {"riga 20 100 Anna Rossi", "fine"}},
        {QStringLiteral("Anna\r\nRossi\r\n"), {"riga 20 100 Anna", "riga 20 340 Rossi", "riga 20 580 ", "fine"}},
    };
    for (const Caso& k : casi) {
        StampanteRegistra s;
        StampaPaginaProva(s, QImage(), QRect(0, 0, 0, 0), k.testo, 20, 100);
        EXPECT_EQ(s.operazioni, k.attese);
    }
}

// ---- Real PDF files read back with poppler ----------------------------------------------

QString esegui(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pagine(const QString& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(esegui(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

TEST_F(StampaAlberoTest, PdfOfFourSheetsWideWithThreeTicked) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("albero.pdf"));
    RecordStampante a4;
    StampantePdf stampante(pdf, a4);
    ASSERT_FALSE(stampante.Guasto());
    EXPECT_NEAR(stampante.ScalaLarghezza(), 11906, 20);
    GraficoStampa g = grafico(qint32(stampante.ScalaLarghezza() * 3.5), 3000);
    g.NomeCarattere = famiglia;
    const QStringList nomi = {QStringLiteral("Анна Иванова"), QStringLiteral("Secondo"), QStringLiteral("Terzo"),
                              QStringLiteral("Quarto")};
    for (int i = 0; i < 4; ++i) {
        CasellaStampa c;
        c.X = qint32(stampante.ScalaLarghezza() * i) + 500;
        c.Y = 500;
        c.Testo = nomi[i] + QStringLiteral("\r\n1900");
        c.LarghezzaTesto = 2000;
        c.AltezzaTesto = 500;
        g.Caselle.push_back(c);
    }
    g.Linee = {{0, 400, qint32(stampante.ScalaLarghezza() * 3), 400}};
    ImpostaStampaAnteprima(false, g, stampante);
    ASSERT_TRUE(StampaAlbero(g, spunte({1, 2, 4}), stampante));
    EXPECT_EQ(pagine(pdf), 3);
    const QString testo = esegui(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(testo.contains(QStringLiteral("Анна Иванова"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Quarto")));
    EXPECT_FALSE(testo.contains(QStringLiteral("Terzo")));
}

// A connector makes a sheet only where it runs across it, in on one side and out on
// another: its end or its corner only reaching into a sheet leaves it blank, however far
// it reaches (the 4.5 x 3.6 mm corner of a ten-generation chart was a blank page); the
// line is still drawn on the sheets that print.
TEST(CellaFoglioTest, ALineMakesACellOnlyWhenItRunsAcrossIt) {
    const CellaFoglio cella{10000, 0, 20000, 15000};
    const struct {
        const char* nome;
        std::vector<LineaStampa> linee;
        bool foglio;
    } casi[] = {
        {"across, left to right", {{5000, 500, 25000, 500}}, true},
        {"across, given right to left", {{25000, 500, 5000, 500}}, true},
        {"from the left edge to the right edge", {{10000, 500, 20000, 500}}, true},
        {"down, top to bottom", {{12000, -100, 12000, 16000}}, true},
        {"down the left edge", {{10000, -100, 10000, 16000}}, true},
        {"down the right edge: the next cell's", {{20000, -100, 20000, 16000}}, false},
        {"along the top edge", {{5000, 0, 25000, 0}}, true},
        {"along the bottom edge: the next cell's", {{5000, 15000, 25000, 15000}}, false},
        {"an end 20 twips in", {{1000, 500, 10020, 500}}, false},
        {"an end 8000 twips in", {{1000, 500, 18000, 500}}, false},
        {"an end from below", {{12000, 14000, 12000, 30000}}, false},
        {"a corner 4.5 x 3.6 mm in",
         {{1000, 14796, 10255, 14796}, {10255, 14796, 10255, 30000}},
         false},
        {"a short line inside", {{12000, 500, 12050, 500}}, false},
        {"a line of no length", {{12000, 500, 12000, 500}}, false},
        {"outside, beside it", {{0, 500, 9999, 500}}, false},
        {"across, above it", {{5000, -1, 25000, -1}}, false},
        {"a corner inside and a line across", {{1000, 500, 12000, 500}, {5000, 900, 25000, 900}}, true},
        {"slanting in at the left, out at the top", {{9000, 2000, 12000, -1000}}, true},
        {"slanting, ending inside", {{9000, 2000, 12000, 1000}}, false},
        {"slanting across a corner", {{9000, 1500, 10900, -400}}, true},
        {"slanting, touching a corner only", {{9000, 1000, 11000, -1000}}, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CellaConFoglio(false, cella, c.linee), c.foglio);
        EXPECT_TRUE(CellaConFoglio(true, cella, c.linee));
    }
}

// The sheets of a chart: a box makes its sheets; a connector the sheets it runs across.
TEST_F(StampaAlberoTest, ASheetWithOnlyTheEndOrCornerOfALineIsBlank) {
    const struct {
        const char* nome;
        std::vector<LineaStampa> linee;
        std::vector<bool> pieni;
    } casi[] = {
        // Three sheets of 10000 across: sheet 2 starts at 10000, sheet 3 at 20000.
        {"a hook of 20 twips into sheet 2", {{1000, 500, 10020, 500}}, {true, false, false}},
        {"5 cm into sheet 2", {{1000, 500, 12835, 500}}, {true, false, false}},
        {"across sheet 2, an end in sheet 3", {{1000, 500, 21000, 500}}, {true, true, false}},
        {"down the edge of sheet 2", {{10000, 100, 10000, 2900}}, {true, false, false}},
        {"a corner in sheet 3", {{1000, 500, 20255, 500}, {20255, 500, 20255, 2900}}, {true, true, false}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        GraficoStampa g = grafico(25000, 3000);
        g.Foglio.LarghezzaStampabile = 10000;
        g.Foglio.AltezzaStampabile = 15000;
        CasellaStampa box;
        box.X = 500;
        box.Y = 500;
        box.Testo = QStringLiteral("Primo");
        box.LarghezzaTesto = 1000;
        box.AltezzaTesto = 300;
        g.Caselle = {box};
        g.Linee = c.linee;
        GrigliaFogli griglia;
        ASSERT_TRUE(GrigliaGrafico(g, griglia));
        ASSERT_EQ(griglia.Fogli(), 3);
        EXPECT_EQ(FogliOccupati(g, griglia), c.pieni);
    }
}

// A connector of no length (a fitted chart has some) draws nothing: the PDF never closes an
// empty path, which poppler reports as "No current point in closepath".
TEST_F(StampaAlberoTest, AConnectorOfNoLengthLeavesNoEmptyPathInThePdf) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("adattato.pdf"));
    StampantePdf stampante(pdf, RecordStampante{});
    ASSERT_FALSE(stampante.Guasto());
    GraficoStampa g = grafico(8000, 8000);
    g.NomeCarattere = famiglia;
    g.DimensioneCarattere = 3;   // a fitted chart's small font: the thinnest pen
    g.Linee = {{1000, 1000, 1000, 1000}, {1000, 2000, 5000, 2000}, {3000, 3000, 3000, 3000}};
    ImpostaStampaAnteprima(false, g, stampante);
    ASSERT_TRUE(StampaAlbero(g, spunte({1}), stampante));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString errori = QString::fromUtf8(p.readAllStandardError());
    EXPECT_FALSE(errori.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << errori.toStdString();
    // The line of some length is there.
    const QString base = dir.filePath(QStringLiteral("pagina"));
    esegui(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                                        QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile"),
                                        pdf, base});
    const QImage pagina(base + QStringLiteral(".pgm"));
    ASSERT_FALSE(pagina.isNull());
    // 150 dots per inch: the line from 1000 to 5000 twips across, 2000 down.
    int scuri = 0;
    for (int y = 200; y < 218; ++y)
        for (int x = 100; x < 530; ++x) scuri += qGray(pagina.pixel(x, y)) < 220 ? 1 : 0;
    EXPECT_GT(scuri, 300);
}

TEST_F(StampaAlberoTest, PdfTestPageIsOnePage) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("prova.pdf"));
    {
        RecordStampante a4;
        StampantePdf stampante(pdf, a4);
        QFont f(famiglia);
        f.setPointSize(12);
        stampante.ImpostaCarattere(f);
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        StampaPaginaProva(stampante, img, QRect(0, 0, 2000, 1000), QStringLiteral("Riga uno\r\nRiga due"), 0, 1000);
        EXPECT_FALSE(stampante.Guasto());
    }
    EXPECT_EQ(pagine(pdf), 1);
    const QString testo = esegui(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(testo.contains(QStringLiteral("Riga due")));
}

TEST_F(StampaAlberoTest, APdfThatCannotBeWrittenIsAFault) {
    StampantePdf stampante(QStringLiteral("/nonexistent-folder/x.pdf"), RecordStampante{});
    GraficoStampa g = grafico(5000, 100);
    g.Linee = {{0, 0, 10, 0}};
    EXPECT_FALSE(StampaAlbero(g, spunte({1}), stampante));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({59}));
}

// The words of the first page of a PDF file with their boxes, in points.
struct ParolaStampata {
    QString testo;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
std::vector<ParolaStampata> parole(const QString& pdf) {
    const QString xml = esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                             QStringLiteral("-")});
    static const QRegularExpression parola(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<ParolaStampata> r;
    for (auto it = parola.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()});
    }
    return r;
}

// A line printed again comes out as it did the first time wherever it lands, a new font
// sets it anew in its own size, and a connector drawn after lines of text lies where its
// twips say: the lines' scale and font never carry over to what follows them.
TEST_F(StampaAlberoTest, RepeatedLinesKeepTheirShapeAndConnectorsAfterThemTheirPlace) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("righe.pdf"));
    struct Riga {
        double x, y;
        int punti;
    };
    const Riga righe[] = {{1000, 1000, 10}, {6000, 3000, 10}, {1000, 5000, 20}, {6000, 7000, 10}};
    {
        StampantePdf s(pdf, RecordStampante{});   // A4, twips on its natural scale
        for (const Riga& r : righe) {
            QFont f(famiglia);
            f.setPointSize(r.punti);
            if (!(s.Carattere() == f)) s.ImpostaCarattere(f);
            s.CurrentX = r.x;
            s.CurrentY = r.y;
            s.StampaRiga(QStringLiteral("Annamaria"));
        }
        s.SpessoreLinea(10);
        s.Linea(0, 9000, 11000, 9000);
        s.FineDocumento();
        ASSERT_FALSE(s.Guasto());
    }
    const std::vector<ParolaStampata> lette = parole(pdf);
    ASSERT_EQ(lette.size(), std::size(righe));
    const double larghezza10 = lette[0].x2 - lette[0].x1;
    ASSERT_GT(larghezza10, 20);
    for (size_t i = 0; i < lette.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lette[i].testo, QStringLiteral("Annamaria"));
        EXPECT_NEAR(lette[i].x1 * 20, righe[i].x, 20);
        EXPECT_NEAR(lette[i].y1 * 20, righe[i].y, 100);
        EXPECT_NEAR(lette[i].x2 - lette[i].x1, larghezza10 * righe[i].punti / 10, 0.01 * larghezza10);
    }
    // The connector at 9000 twips is the dark row at 450 points of a 72-dpi rendering.
    const QString base = dir.filePath(QStringLiteral("pagina"));
    esegui(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                        QStringLiteral("-singlefile"), pdf, base});
    const QImage pagina(base + QStringLiteral(".pgm"));
    ASSERT_FALSE(pagina.isNull());
    std::vector<int> scure;
    for (int y = 0; y < pagina.height(); ++y)
        if (qGray(pagina.pixel(520, y)) < 128) scure.push_back(y);
    ASSERT_FALSE(scure.empty());
    EXPECT_NEAR(scure.front(), 450, 2);
    EXPECT_NEAR(scure.back(), 450, 2);
}

// Without a printer that can be read (none installed, or one that refuses a setting) the
// charts are laid out on an A4 sheet without margins, and the user is told so once.
TEST_F(StampaAlberoTest, NoReadablePrinterGivesMessage69AndTheA4Sheet) {
    struct Caso {
        const char* nome;
        bool lettore;   // a reader is installed, but it fails
    } casi[] = {{"no reader", false}, {"a printer that refuses a setting", true}};
    const float unita = TwipPerUnita;
    TwipPerUnita = 567.0f;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        AzzeraStampante();
        ui->messages.clear();
        if (c.lettore)
            LettoreStampanteCorrente() = [](RecordStampante& r) {
                r.LarghezzaStampabile = 1;   // half read, then refused: none of it is kept
                return false;
            };
        Stampante.LarghezzaStampabile = 5000;
        Stampante.MargineSinistroStampa = 300;
        Stampante.AlimentazioneCarta = 7;
        Stampante.OrientamentoStampa = 2;
        Stampante.FormatoCarta = 256;
        EXPECT_FALSE(DescriviStampante());
        EXPECT_EQ(ui->messageNumbers(), QVector<int>({69}));
        // The sheet in words, by A4's own size: 210 by 297 mm.
        EXPECT_EQ(ParametroMessaggio[1], QStringLiteral("A4"));
        EXPECT_EQ(ParametroMessaggio[2], VocStr(18270));
        EXPECT_EQ(ParametroMessaggio[3], QStringLiteral("21 cm"));
        EXPECT_EQ(ParametroMessaggio[4], QStringLiteral("29") + vb::LocaleSistema().decimalPoint() + QStringLiteral("7 cm"));
        EXPECT_EQ(ParametroMessaggio[5], VocStr(18272));
        EXPECT_EQ(Stampante.LarghezzaStampabile, 11908);
        EXPECT_EQ(Stampante.LarghezzaFoglio, 11908);
        EXPECT_EQ(Stampante.AltezzaStampabile, 16832);
        EXPECT_EQ(Stampante.AltezzaFoglio, 16832);
        EXPECT_EQ(Stampante.MargineSinistroStampa, 0);
        EXPECT_EQ(Stampante.MargineAltoStampa, 0);
        EXPECT_EQ(Stampante.AlimentazioneCarta, 4);
        EXPECT_EQ(Stampante.OrientamentoStampa, 1);
        EXPECT_EQ(Stampante.FormatoCarta, 256);   // the paper size keeps its value
    }
    // The notice in the language in use and the unit in use, with words where the record
    // holds codes: the font's style as a word, no True or False.
    LettoreStampanteCorrente() = {};
    QFont carattere("Arial");
    carattere.setPointSizeF(10);
    carattere.setItalic(true);
    CaratteriComuni()[2] = carattere;
    for (const char* lingua : {"1", "2"}) {
        CodiceLingua = QString::fromLatin1(lingua);
        TwipPerUnita = 56.7f;
        ui->messages.clear();
        EXPECT_FALSE(DescriviStampante());
        ASSERT_EQ(ui->messages.size(), 1);
        const QString testo = ui->messages[0].text;
        EXPECT_TRUE(testo.contains("(210 mm x 297 mm)")) << testo.toStdString();
        EXPECT_TRUE(testo.contains("A4 ")) << testo.toStdString();
        EXPECT_TRUE(testo.contains(VocStr(18274))) << testo.toStdString();   // italic
        EXPECT_TRUE(testo.contains(CodiceLingua == "1" ? "stampante" : "printer")) << testo.toStdString();
        for (const char* codice : {"True", "False", "ritratto", "A 4", "210.02", "^"})
            EXPECT_FALSE(testo.contains(QLatin1String(codice))) << codice << " in " << testo.toStdString();
    }
    TwipPerUnita = unita;
    CodiceLingua = QStringLiteral("1");
    AzzeraStampante();
    // A printer that reads gives its sheet and no message.
    ui->messages.clear();
    LettoreStampanteCorrente() = [](RecordStampante& r) {
        r.LarghezzaStampabile = 11000;
        r.FormatoCarta = 8;
        return true;
    };
    EXPECT_TRUE(DescriviStampante());
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(Stampante.LarghezzaStampabile, 11000);
    EXPECT_EQ(Stampante.FormatoCarta, 8);
    AzzeraStampante();
}

// A chart laid out on a paper size of the user's own (256) prints on that sheet again; with
// any other paper the printer's own sheet of that size is taken, and without Stampa only
// the font is given back.
TEST_F(StampaAlberoTest, APreviewOnPaper256GetsItsSheetSizeBack) {
    struct Caso {
        const char* nome;
        bool stampa;
        int carta;
        qint32 larghezza, altezza;
        QString pagina;   // pdfinfo's page size
    } casi[] = {
        {"own paper 256", true, 256, 20000, 30000, QStringLiteral("1000 x 1500 pts")},
        {"A3 (code 8) keeps its own size", true, 8, 20000, 30000, QStringLiteral("(A3)")},
        {"font only", false, 256, 20000, 30000, QStringLiteral("(A4)")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("foglio.pdf"));
        {
            StampantePdf stampante(pdf, RecordStampante{});   // an A4 printer
            GraficoStampa g = grafico(1000, 1000);
            g.NomeCarattere = famiglia;
            g.DimensioneCarattere = 14;
            g.Foglio.FormatoCarta = c.carta;
            g.Foglio.LarghezzaFoglio = g.Foglio.LarghezzaStampabile = c.larghezza;
            g.Foglio.AltezzaFoglio = g.Foglio.AltezzaStampabile = c.altezza;
            CasellaStampa a;
            a.X = a.Y = 100;
            a.Testo = QStringLiteral("Anna");
            a.LarghezzaTesto = 600;
            a.AltezzaTesto = 300;
            g.Caselle = {a};
            ImpostaStampaAnteprima(c.stampa, g, stampante);
            EXPECT_EQ(stampante.Carattere().pointSizeF(), 14);
            ASSERT_TRUE(StampaAlbero(g, spunte({1}), stampante));
        }
        const QString info = esegui(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(c.pagina)) << info.toStdString();
    }
}

}  // namespace
