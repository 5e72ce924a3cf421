// Charts of royal92.ged on paper and as slides, made through the chart set-up dialog and
// checked for real: the sheet dialog lists the sheets the chart prints on and starts with
// the blank ones unticked (a sheet without a box is blank unless a connector runs across
// it: the end or the corner of a line alone leaves it blank), the PDF printed from it has
// no blank page and reads in poppler without a syntax error, the presentation has a slide
// for every part of the chart that holds a box or a line running across it and none for
// any other part, and its save is said as a notice naming the file.

#include "charts/ComandoGrafico.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/output/EsportaPowerPoint.h"
#include "charts/output/Stampante.h"
#include "charts/preview/Anteprime.h"
#include "charts/print/StampaFogli.h"
#include "gedcom/GedcomImporta.h"
#include "shell/Condivise.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AmbienteDesktop.h"
#include "support/FinestreFinte.h"
#include "support/GraficoProva.h"
#include "support/StoreFixture.h"
#include "support/TestEnv.h"
#include "ui/charts/preview/fmAnteprima.h"
#include "ui/charts/print/fmPagina.h"
#include "ui/charts/print/widgets/StampanteQt.h"
#include "ui/charts/setup/fmSetPrint.h"
#include "windows/Condivise.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <zip.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// What poppler makes of a PDF file: its pages, the text of each, and what its tools
// wrote on their error stream.
struct LetturaPdf {
    int pagine = -1;
    QStringList testi;
    QList<QImage> immagini;   // each page at 10 dots per inch
    QString errori;
};

// Whether a page's picture shows anything: a pixel that is not white.
bool disegnata(const QImage& pagina) {
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x)
            if (qGray(pagina.pixel(x, y)) < 245) return true;
    return false;
}

QString esegui(const QString& programma, const QStringList& argomenti, QString* errori) {
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(120000)) {
        *errori += programma + QStringLiteral(" did not finish\n");
        return {};
    }
    *errori += QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

LetturaPdf leggiPdf(const QString& pdf, const QString& cartella) {
    LetturaPdf l;
    const QString info = esegui(QStringLiteral("pdfinfo"), {pdf}, &l.errori);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    if (!m.hasMatch()) return l;
    l.pagine = m.captured(1).toInt();
    for (int i = 1; i <= l.pagine; ++i)
        l.testi << esegui(QStringLiteral("pdftotext"),
                          {QStringLiteral("-f"), QString::number(i), QStringLiteral("-l"), QString::number(i), pdf,
                           QStringLiteral("-")},
                          &l.errori)
                       .trimmed();
    esegui(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("10"), QStringLiteral("-png"), pdf,
                                        QDir(cartella).filePath(QStringLiteral("pagina"))},
           &l.errori);
    for (const QString& f : QDir(cartella).entryList({QStringLiteral("pagina*.png")}, QDir::Files, QDir::Name))
        l.immagini << QImage(QDir(cartella).filePath(f));
    return l;
}

// The slides of a .pptx package, by number: the XML of each.
QMap<int, QByteArray> diapositive(const QString& percorso) {
    QMap<int, QByteArray> d;
    int codice = 0;
    zip_t* za = zip_open(percorso.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codice);
    if (!za) return d;
    const QRegularExpression nome(QStringLiteral("^ppt/slides/slide(\\d+)\\.xml$"));
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        const auto m = nome.match(QString::fromUtf8(st.name));
        if (!m.hasMatch()) continue;
        QByteArray dati(qsizetype(st.size), '\0');
        if (zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0)) {
            zip_fread(f, dati.data(), st.size);
            zip_fclose(f);
        }
        d.insert(m.captured(1).toInt(), dati);
    }
    zip_close(za);
    return d;
}

// Whether a connector of a slide runs across the slide's frame (its rectangle without
// text), from edge to edge: the positions are the shapes' offsets and extents.
bool lineaAttraversaCornice(const QByteArray& xml) {
    struct Riquadro {
        qint64 x = 0, y = 0, cx = 0, cy = 0;
    };
    const QRegularExpression posto(QStringLiteral("<a:off x=\"(-?\\d+)\" y=\"(-?\\d+)\"/><a:ext cx=\"(\\d+)\" cy=\"(\\d+)\"/>"));
    const auto riquadro = [&](const QString& forma) {
        const auto m = posto.match(forma);
        return Riquadro{m.captured(1).toLongLong(), m.captured(2).toLongLong(), m.captured(3).toLongLong(),
                        m.captured(4).toLongLong()};
    };
    const QString testo = QString::fromUtf8(xml);
    std::optional<Riquadro> cornice;
    QList<Riquadro> linee;
    for (const QString& pezzo : testo.split(QStringLiteral("<p:sp>")).mid(1))
        if (!pezzo.section(QStringLiteral("</p:sp>"), 0, 0).contains(QStringLiteral("<a:t>")))
            cornice = riquadro(pezzo.section(QStringLiteral("</p:sp>"), 0, 0));
    for (const QString& pezzo : testo.split(QStringLiteral("<p:cxnSp>")).mid(1))
        linee << riquadro(pezzo.section(QStringLiteral("</p:cxnSp>"), 0, 0));
    if (!cornice) return false;
    const Riquadro& c = *cornice;
    return std::any_of(linee.begin(), linee.end(), [&](const Riquadro& l) {
        if (l.cy == 0) return l.y >= c.y && l.y < c.y + c.cy && l.x <= c.x && l.x + l.cx >= c.x + c.cx;
        if (l.cx == 0) return l.x >= c.x && l.x < c.x + c.cx && l.y <= c.y && l.y + l.cy >= c.y + c.cy;
        return false;
    });
}

class FogliVuotiTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        const QString archivio = apriArchivioNuovo();
        QString a = archivio;
        QString ged = GedcomSample(QStringLiteral("royal92.ged"));
        ui->messageAnswers = {6};
        // The import's notes would open a report window that outlives the test.
        Servizi().MostraRelazioneGedcom = {};
        GedImporta(12, ged, a, false, QString());
        ApriData(archivio);
        radice = DbArchivio->Scalar(QStringLiteral("SELECT IndiId FROM Individuo WHERE Nome = ?"),
                                    {QStringLiteral("Elizabeth_II Alexandra Mary/Windsor/")})
                     .toString();
        ASSERT_FALSE(radice.isEmpty());
        ui->messages.clear();
        ui->messageAnswers.clear();
        FinestraDomo = &principale;
        ModoDisposizione = 4;
        CollegaAnteprime();
        CollegaGrafici();
        CollegaStampanteQt();
        TwipPerPixel = 15;
        GraficoDiProva();
        NumeroGenerazioni = 10;
        UscitaCarta = true;
        UscitaPowerPoint = *UscitaSvg = false;
        AdattaPagina = 0;
        CentraOrizzontale = *CentraVerticale = false;
        pdf = env.path(QStringLiteral("stampante.pdf"));
        StampanteCorrente().setOutputFormat(QPrinter::PdfFormat);
        StampanteCorrente().setOutputFileName(pdf);
        StampanteCorrente().setPageSize(QPageSize(QPageSize::A4));
        StampanteCorrente().setPageOrientation(QPageLayout::Portrait);
        ASSERT_TRUE(DescriviStampante());
        StampantePresente = true;
        CambiaSelezione({.riga = radice, .didascalia = NomeIndividuo(radice)});
    }
    void TearDown() override {
        for (int r = 0; r < Anteprime.Righe(); ++r)
            if (auto* f = dynamic_cast<fmAnteprima*>(Anteprime.Finestra(r))) delete f;
        delete d;
        AzzeraEsportaPowerPoint();
        UscitaPowerPoint = false;
        UscitaCarta = true;
        AzzeraStampanteQt();
        ApertoreStampante() = {};
        LettoreStampanteCorrente() = {};
        FinestraDomo = nullptr;
        FinestraImpostaStampa = nullptr;
        ImpostaStampaCaricato = false;
        StoreFixture::TearDown();
    }
    // The set-up dialog as the user leaves it: ancestors, ten generations, fitted or not,
    // on paper or as slides; then "Procedi".
    void procedi(bool adatta, int uscita, int generazioni = 10) {
        delete d;
        d = new fmSetPrint;
        d->Form_Activate();
        d->Option6[0]->setChecked(true);
        d->Option8[size_t(uscita)]->setChecked(true);
        d->Slider2->setValue(generazioni);
        d->Check5Box->setChecked(adatta);
        d->Command1->click();
    }
    // The sheet dialog of the preview just made, its sheets' ticks, and printing them.
    struct Fogli {
        int caselle = 0;
        QList<int> spuntati;
        GraficoStampa grafico;
    };
    Fogli stampa() {
        Fogli f;
        const AnteprimeStampa a = FonteAnteprimeStampa()();
        if (a.Attiva < 0) {
            ADD_FAILURE() << "no preview";
            return f;
        }
        f.grafico = a.Anteprime[size_t(a.Attiva)];
        fmPagina dialogo(a);
        dialogo.show();
        f.caselle = int(dialogo.Page.size()) - 1;
        for (int n = 1; n <= f.caselle; ++n)
            if (dialogo.Page[size_t(n)]->isChecked()) f.spuntati << n;
        ui->messages.clear();
        ui->messageAnswers = {1};
        QTest::mouseClick(dialogo.Command1, Qt::LeftButton);
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        return f;
    }
    // Whether a box's text falls on sheet n of the grid the chart prints on.
    static bool casellaSulFoglio(const GraficoStampa& g, const GrigliaFogli& griglia, qint64 n) {
        const LimitiFoglio l = Limiti(griglia, n);
        for (const CasellaStampa& c : g.Caselle) {
            const qint64 x = qint64(c.X) + c.TestoX, y = qint64(c.Y) + c.TestoY;
            if (x + c.LarghezzaTesto > l.Sinistra && x < l.Destra && y + c.AltezzaTesto > l.Alto && y < l.Basso)
                return true;
        }
        return false;
    }
    // Whether a connector runs across sheet n, from edge to edge: the connectors run
    // across or down, and a sheet holds a line lying on its top or left edge, not one on
    // its bottom or right edge (the next sheet's).
    static bool attraversa(const LineaStampa& t, const LimitiFoglio& l) {
        const qint64 x1 = std::min(t.x1, t.x2), x2 = std::max(t.x1, t.x2);
        const qint64 y1 = std::min(t.y1, t.y2), y2 = std::max(t.y1, t.y2);
        if (y1 == y2) return y1 >= l.Alto && y1 < l.Basso && x1 <= l.Sinistra && x2 >= l.Destra;
        if (x1 == x2) return x1 >= l.Sinistra && x1 < l.Destra && y1 <= l.Alto && y2 >= l.Basso;
        return false;
    }
    static bool lineaSulFoglio(const GraficoStampa& g, const GrigliaFogli& griglia, qint64 n) {
        const LimitiFoglio l = Limiti(griglia, n);
        return std::any_of(g.Linee.begin(), g.Linee.end(), [&](const LineaStampa& t) { return attraversa(t, l); });
    }
    // Whether a line reaches into sheet n, ends or corners included.
    static bool toccaFoglio(const GraficoStampa& g, const GrigliaFogli& griglia, qint64 n) {
        const LimitiFoglio l = Limiti(griglia, n);
        return std::any_of(g.Linee.begin(), g.Linee.end(), [&](const LineaStampa& t) {
            return (t.x1 != t.x2 || t.y1 != t.y2) && t.x2 >= l.Sinistra && t.x1 < l.Destra && t.y2 >= l.Alto &&
                   t.y1 < l.Basso;
        });
    }
    QString radice, pdf;
    PrincipaleFinto principale;
    fmSetPrint* d = nullptr;
    AmbienteDesktop desktop;
};

// Five generations: ten do not fit an A4 sheet at a readable size (the fit is refused).
TEST_F(FogliVuotiTest, AFittedChartListsAndPrintsOneSheetThatPopplerReadsCleanly) {
    procedi(true, 0, 5);
    const Fogli f = stampa();
    EXPECT_LT(f.grafico.DimensioneCarattere, 10.0f);
    EXPECT_EQ(f.caselle, 1);
    EXPECT_EQ(f.spuntati, QList<int>({1}));
    const LetturaPdf l = leggiPdf(pdf, env.path(QString()));
    EXPECT_EQ(l.pagine, 1);
    EXPECT_FALSE(l.errori.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << l.errori.toStdString();
    ASSERT_EQ(l.testi.size(), 1);
    EXPECT_TRUE(l.testi[0].contains(QStringLiteral("Windsor")));
}

TEST_F(FogliVuotiTest, AnUnfittedChartStartsWithItsBlankSheetsUntickedAndPrintsNoBlankPage) {
    procedi(false, 0);
    const Fogli f = stampa();
    GrigliaFogli griglia;
    ASSERT_TRUE(GrigliaGrafico(f.grafico, griglia));
    ASSERT_EQ(f.caselle, griglia.Fogli());
    // The chart covers sheets with neither a box nor a line running across them, and
    // those alone start unticked: among them sheets that the end or the corner of a line
    // reaches into, which would print as a page blank to the eye.
    EXPECT_LT(f.spuntati.size(), f.caselle);
    int soloEstremi = 0;
    for (int n = 1; n <= f.caselle; ++n) {
        const bool casella = casellaSulFoglio(f.grafico, griglia, n), linea = lineaSulFoglio(f.grafico, griglia, n);
        EXPECT_EQ(f.spuntati.contains(n), casella || linea) << n;
        if (!casella && !linea && toccaFoglio(f.grafico, griglia, n)) ++soloEstremi;
    }
    EXPECT_GT(soloEstremi, 0) << "no sheet holds only the end or corner of a line";
    const LetturaPdf l = leggiPdf(pdf, env.path(QString()));
    EXPECT_EQ(l.pagine, f.spuntati.size());
    EXPECT_FALSE(l.errori.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << l.errori.toStdString();
    ASSERT_EQ(l.testi.size(), f.spuntati.size());
    ASSERT_EQ(l.immagini.size(), f.spuntati.size());
    // Every page printed shows something: the names of its boxes, or its lines.
    for (int i = 0; i < l.testi.size(); ++i) {
        if (casellaSulFoglio(f.grafico, griglia, f.spuntati[i])) EXPECT_FALSE(l.testi[i].isEmpty()) << "page " << i + 1;
        EXPECT_TRUE(disegnata(l.immagini[i])) << "page " << i + 1 << " is blank";
    }
}

// The slides: each holds a box or a line across it; the save says where the file went with the
// notice icon; LibreOffice opens the file with a page per slide.
TEST_F(FogliVuotiTest, TheSlidesOfAnUnfittedChartEachHoldABoxOrALineAndTheSaveIsANotice) {
    QTemporaryDir cartella;
    const QString pptx = cartella.filePath(radice + QStringLiteral(".pptx"));
    ui->fileAnswers = {pptx};
    LarghezzaPaginaPpt = 16838;   // A4 landscape, margins of 1 cm
    AltezzaPaginaPpt = 11906;
    MargineSinistroPpt = *MargineAltoPpt = 567;
    procedi(false, 1);
    ASSERT_TRUE(QFileInfo::exists(pptx)) << ui->messages.size() << " messages, files asked " << ui->files.size();
    EXPECT_EQ(UltimoFilePpt(), pptx);
    ASSERT_FALSE(ui->messages.isEmpty());
    const MessageRequest& detto = ui->messages.last();
    EXPECT_TRUE(detto.number == 18208 || detto.number == 18209) << detto.number;
    EXPECT_EQ(detto.icon, 1);
    EXPECT_TRUE(detto.text.contains(QDir::toNativeSeparators(pptx))) << detto.text.toStdString();

    const QMap<int, QByteArray> d = diapositive(pptx);
    ASSERT_GT(d.size(), 1);
    EXPECT_EQ(d.firstKey(), 1);
    EXPECT_EQ(d.lastKey(), d.size());
    for (auto it = d.cbegin(); it != d.cend(); ++it)
        EXPECT_TRUE(it.value().contains("<a:t>") || lineaAttraversaCornice(it.value())) << "slide " << it.key();

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice not installed";
    QString errori;
    esegui(soffice,
           {QStringLiteral("-env:UserInstallation=file://") + cartella.filePath(QStringLiteral("profilo")),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
            cartella.path(), pptx},
           &errori);
    const QString convertito = cartella.filePath(radice + QStringLiteral(".pdf"));
    ASSERT_TRUE(QFileInfo::exists(convertito)) << errori.toStdString();
    const LetturaPdf l = leggiPdf(convertito, cartella.path());
    EXPECT_EQ(l.pagine, d.size());
    ASSERT_EQ(l.testi.size(), d.size());
    for (int i = 0; i < l.testi.size(); ++i)
        if (d.value(i + 1).contains("<a:t>")) EXPECT_FALSE(l.testi[i].isEmpty()) << "page " << i + 1;
}

// Victoria's ancestors over six generations as slides: a part of the chart without a box
// is a slide only where a connector runs across it (the ends and corners of the lines
// that only reach into such parts made slides blank to the eye); LibreOffice shows each
// slide of lines alone with its lines.
TEST_F(FogliVuotiTest, VictoriasAncestorSlidesWithoutABoxEachHoldALineAcross) {
    const QString victoria =
        DbArchivio->Scalar(QStringLiteral("SELECT IndiId FROM Individuo WHERE Nome LIKE ?"), {QStringLiteral("Victoria%/Hanover/")})
            .toString();
    ASSERT_FALSE(victoria.isEmpty());
    CambiaSelezione({.riga = victoria, .didascalia = NomeIndividuo(victoria)});
    QTemporaryDir cartella;
    const QString pptx = cartella.filePath(victoria + QStringLiteral(".pptx"));
    ui->fileAnswers = {pptx};
    LarghezzaPaginaPpt = 16838;   // A4 landscape, margins of 1 cm
    AltezzaPaginaPpt = 11906;
    MargineSinistroPpt = *MargineAltoPpt = 567;
    // No page frame: a slide of lines alone shows its lines and nothing else.
    CornicePaginaPpt = false;
    procedi(false, 1, 6);
    ASSERT_TRUE(QFileInfo::exists(pptx));
    const QMap<int, QByteArray> d = diapositive(pptx);
    ASSERT_GT(d.size(), 1);
    EXPECT_EQ(d.lastKey(), d.size());
    QList<int> soloLinee;
    for (auto it = d.cbegin(); it != d.cend(); ++it) {
        const bool caselle = it.value().contains("<a:t>"), linee = it.value().contains("<p:cxnSp>");
        EXPECT_TRUE(caselle || linee) << "slide " << it.key() << " holds nothing";
        if (!caselle && linee) soloLinee << it.key();
        if (!caselle) EXPECT_TRUE(lineaAttraversaCornice(it.value())) << "slide " << it.key() << " holds only line ends";
    }

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice not installed";
    QString errori;
    esegui(soffice,
           {QStringLiteral("-env:UserInstallation=file://") + cartella.filePath(QStringLiteral("profilo")),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
            cartella.path(), pptx},
           &errori);
    const QString convertito = cartella.filePath(victoria + QStringLiteral(".pdf"));
    ASSERT_TRUE(QFileInfo::exists(convertito)) << errori.toStdString();
    const LetturaPdf l = leggiPdf(convertito, cartella.path());
    EXPECT_EQ(l.pagine, d.size());
    ASSERT_EQ(l.immagini.size(), d.size());
    for (int n : soloLinee) EXPECT_TRUE(disegnata(l.immagini[n - 1])) << "slide " << n << " shows no line";
}

}  // namespace
