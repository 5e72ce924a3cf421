// A chart written as a .pptx file and checked for real: the package reopened with libzip,
// every part well-formed and typed, every relationship pointing at a part; then the file
// converted by LibreOffice, one PDF page per slide, the names found in the PDF's text.

#include "charts/CaselleAlbero.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/output/EsportaPowerPoint.h"
#include "platform/ppt/Presentazione.h"
#include "shell/Condivise.h"
#include "store/Monitor.h"
#include "support/AmbienteDesktop.h"
#include "support/StoreFixture.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <zip.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// The parts of a package in the package's order.
QList<std::pair<QString, QByteArray>> partiInOrdine(const QString& percorso, QString* errore) {
    QList<std::pair<QString, QByteArray>> parti;
    int codice = 0;
    zip_t* za = zip_open(percorso.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codice);
    if (!za) {
        *errore = QStringLiteral("zip_open %1").arg(codice);
        return parti;
    }
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        QByteArray dati(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!f || zip_fread(f, dati.data(), st.size) != zip_int64_t(st.size)) *errore = QString::fromUtf8(st.name);
        if (f) zip_fclose(f);
        parti.append({QString::fromUtf8(st.name), dati});
    }
    zip_close(za);
    return parti;
}

// The parts of a package by name.
QMap<QString, QByteArray> leggiPacchetto(const QString& percorso, QString* errore) {
    QMap<QString, QByteArray> parti;
    for (const auto& [nome, dati] : partiInOrdine(percorso, errore)) parti.insert(nome, dati);
    return parti;
}

// The folder of a part and a relative target joined, "../" resolved.
QString risolvi(const QString& sorgente, const QString& destinazione) {
    QStringList pezzi = sorgente.split('/');
    pezzi.removeLast();
    for (const QString& p : destinazione.split('/')) {
        if (p == "..") pezzi.removeLast();
        else if (p != ".") pezzi << p;
    }
    return pezzi.join('/');
}

class FilePptxTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        DimensioneCarattere = 10;
        NomeCarattere = "DejaVu Sans";
        UscitaPowerPoint = true;
        CornicePaginaPpt = *CorniceCasellePpt = *UsaColoreFondoPpt = true;
        ColoreFondoPpt = 0xE0FFFF;
        LarghezzaPaginaPpt = *AltezzaPaginaPpt = 10000;
    }
    static CasellaAlbero casella(const QString& id, qint32 x, qint32 y, const QString& testo) {
        CasellaAlbero b;
        b.IdIndividuo = id;
        b.CasellaX = x;
        b.CasellaY = y;
        b.TestoCasella = testo;
        b.TestoLarghezza = 2400;
        b.TestoAltezza = 600;
        return b;
    }
    // A three-box chart over two slides, the first box with a picture; the file written.
    QString scriviGrafico(const QString& immagine) {
        CaselleAlbero = {casella("I7", 500, 1000, "Mario Rossi\r\n1900 - 1970"), casella("I8", 4000, 3000, "Ада Лавлейс"),
                         casella("I9", 11000, 3000, "שרה כהן")};
        CaselleAlbero[0].ImmagineFile = immagine;
        CaselleAlbero[0].ImmagineY = 700;
        CaselleAlbero[0].ImmagineLarghezza = 800;
        CaselleAlbero[0].ImmagineAltezza = 1000;
        const TabellaLinee linee = {{2900, 1300, 4000, 3300}, {6400, 3300, 11000, 3300}, {0, 0, 0, 0}};
        qint32 W = 15000, H = 6000, conta = 0;
        const QString percorso = dir.filePath("I7.pptx");
        ui->fileAnswers.push_back(percorso);
        EsportaPowerPoint(true, 2, H, W, linee, false, conta, true);
        EsportaPowerPoint(false, 2, H, W, linee, false, conta, true);
        EXPECT_EQ(conta, 2);
        return percorso;
    }
    AmbienteDesktop desktop;
    QTemporaryDir dir;
};

TEST_F(FilePptxTest, PackageIsWholeTypedAndLinked) {
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(dir.filePath("ritratto.png")));
    const QString percorso = scriviGrafico(dir.filePath("ritratto.png"));
    ASSERT_EQ(UltimoFilePpt(), percorso);
    QString errore;
    const QMap<QString, QByteArray> parti = leggiPacchetto(percorso, &errore);
    ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
    ASSERT_TRUE(parti.contains("ppt/slides/slide2.xml"));
    EXPECT_FALSE(parti.contains("ppt/slides/slide3.xml"));
    EXPECT_TRUE(parti.contains("ppt/media/image1.png"));
    QSet<QString> estensioni, sostituite;
    for (auto it = parti.begin(); it != parti.end(); ++it) {
        if (it.key().endsWith(".png")) continue;
        QXmlStreamReader r(it.value());
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement()) continue;
            if (it.key() == "[Content_Types].xml") {
                if (r.name() == u"Default") estensioni << r.attributes().value("Extension").toString();
                if (r.name() == u"Override") sostituite << r.attributes().value("PartName").toString();
            }
        }
        EXPECT_FALSE(r.hasError()) << it.key().toStdString() << ": " << r.errorString().toStdString();
    }
    for (const QString& parte : parti.keys()) {
        if (parte == "[Content_Types].xml") continue;
        EXPECT_TRUE(sostituite.contains('/' + parte) || estensioni.contains(QFileInfo(parte).suffix()))
            << parte.toStdString();
    }
    for (auto it = parti.begin(); it != parti.end(); ++it) {
        if (!it.key().endsWith(".rels")) continue;
        // "ppt/slides/_rels/slide1.xml.rels" speaks for "ppt/slides/slide1.xml".
        QString sorgente = it.key();
        sorgente.remove("_rels/").chop(5);
        QXmlStreamReader r(it.value());
        int relazioni = 0;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement() || r.name() != u"Relationship") continue;
            ++relazioni;
            const QString destinazione = risolvi(sorgente, r.attributes().value("Target").toString());
            EXPECT_TRUE(parti.contains(destinazione)) << it.key().toStdString() << " -> " << destinazione.toStdString();
        }
        EXPECT_GT(relazioni, 0) << it.key().toStdString();
    }
    // The picture sits on the first slide only, its box's frame and fill as chosen.
    EXPECT_TRUE(parti["ppt/slides/_rels/slide1.xml.rels"].contains("../media/image1.png"));
    EXPECT_FALSE(parti["ppt/slides/_rels/slide2.xml.rels"].contains("media"));
    EXPECT_TRUE(parti["ppt/slides/slide1.xml"].contains("<a:srgbClr val=\"FFFFE0\"/>"));
    EXPECT_TRUE(parti["ppt/slides/slide1.xml"].contains("prst=\"sphere\""));
}

// The parts of a fixed chart that do not depend on the picture's bytes are kept in
// tests/data/charts/pptx, each under its path with "/" as "_".
TEST_F(FilePptxTest, TheSlidesOfAFixedChartMatchTheirFiles) {
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(dir.filePath("ritratto.png")));
    QString errore;
    const QMap<QString, QByteArray> parti = leggiPacchetto(scriviGrafico(dir.filePath("ritratto.png")), &errore);
    ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
    for (const char* parte : {"[Content_Types].xml", "ppt/presentation.xml", "ppt/_rels/presentation.xml.rels",
                              "ppt/slides/slide1.xml", "ppt/slides/_rels/slide1.xml.rels", "ppt/slides/slide2.xml",
                              "ppt/slides/_rels/slide2.xml.rels"}) {
        QFile atteso(TestData("charts/pptx/" + QString::fromUtf8(parte).replace('/', '_')));
        ASSERT_TRUE(atteso.open(QIODevice::ReadOnly)) << parte;
        EXPECT_EQ(parti.value(parte), atteso.readAll()) << parte;
    }
}

// The same drawing through a builder that hands each slide on as the next begins and
// through one that keeps them all: the same parts, in the same order, byte for byte.
TEST_F(FilePptxTest, SlideBySlideGivesThePartsOfTheWholePresentation) {
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(dir.filePath("a.png")));
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath("b.jpg")));
    const auto disegna = [&](DestinazionePpt& d) {
        d.NuovaPresentazione();
        d.ImpostaPagina(500, 300);
        FormatoPredefinitoPpt f;
        f.coloreRiempimento = 0x00E0F0;
        d.FormaPredefinita(f);
        d.AggiungiDiapositiva(1);
        const int cornice = d.AggiungiRettangolo(10, 10, 480, 280);
        d.LineaMotivo(cornice, 43, 3, true);
        const int casella = d.AggiungiRettangolo(20, 20, 100, 40);
        d.TestoForma(casella, TestoFormaPpt{"Anna & Luigi <1900>\r\n\"Gigi\"\r\nשרה", "DejaVu Sans", 11, true, false, 2});
        d.AggiungiImmagine(dir.filePath("a.png"), 20, 70, 30, 20);
        d.InFondo(d.AggiungiLinea(120, 40, 200, 40));
        d.AggiungiDiapositiva(2);
        d.DimensioniDiapositive(600, 400);
        d.AggiungiImmagine(dir.filePath("b.jpg"), 5, 5, 30, 20);
        d.AggiungiImmagine(dir.filePath("a.png"), 50, 5, 30, 20);
        d.AggiungiDiapositiva(3);
        d.RiempimentoVisibile(d.AggiungiRettangolo(1, 2, 3, 4), false);
    };
    CostruttorePpt intero(CostruttorePpt::Modo::Intero), perDiapositiva(CostruttorePpt::Modo::DiapositivaPerDiapositiva);
    disegna(intero);
    disegna(perDiapositiva);
    EXPECT_EQ(intero.Modello()->diapositive.size(), 3u);
    EXPECT_EQ(perDiapositiva.Modello()->diapositive.size(), 1u);
    QString errore;
    ASSERT_TRUE(intero.Salva(dir.filePath("intero.pptx"), errore)) << errore.toStdString();
    ASSERT_TRUE(perDiapositiva.Salva(dir.filePath("diapositive.pptx"), errore)) << errore.toStdString();
    const auto a = partiInOrdine(dir.filePath("intero.pptx"), &errore);
    const auto b = partiInOrdine(dir.filePath("diapositive.pptx"), &errore);
    ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, b[i].first);
        EXPECT_EQ(a[i].second, b[i].second) << a[i].first.toStdString();
    }
    QStringList nomi;
    for (const auto& p : b) nomi << p.first;
    EXPECT_EQ(nomi.filter("ppt/media/").size(), 2) << nomi.join(' ').toStdString();
    EXPECT_TRUE(nomi.contains("ppt/slides/slide3.xml"));
    EXPECT_TRUE(b[qsizetype(nomi.indexOf("ppt/presentation.xml"))].second.contains("cx=\"7620000\""));
}

TEST_F(FilePptxTest, UnreadablePictureLeavesItsBoxWithoutIt) {
    QFile rotta(dir.filePath("rotta.png"));
    ASSERT_TRUE(rotta.open(QIODevice::WriteOnly));
    rotta.write("not a picture");
    rotta.close();
    const QString percorso = scriviGrafico(rotta.fileName());
    QString errore;
    const QMap<QString, QByteArray> parti = leggiPacchetto(percorso, &errore);
    ASSERT_TRUE(errore.isEmpty());
    for (const QString& parte : parti.keys()) EXPECT_FALSE(parte.startsWith("ppt/media/")) << parte.toStdString();
    EXPECT_TRUE(parti["ppt/slides/slide1.xml"].contains("Mario Rossi"));
}

TEST_F(FilePptxTest, LibreOfficeShowsOnePagePerSlideWithTheNames) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (soffice.isEmpty() || pdfinfo.isEmpty()) GTEST_SKIP() << "LibreOffice or poppler-utils not installed";
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(Qt::darkRed);
    ASSERT_TRUE(img.save(dir.filePath("ritratto.jpg")));
    const QString percorso = scriviGrafico(dir.filePath("ritratto.jpg"));
    QProcess p;
    p.start(soffice, {"-env:UserInstallation=file://" + dir.filePath("profilo"), "--headless", "--convert-to", "pdf",
                      "--outdir", dir.path(), percorso});
    ASSERT_TRUE(p.waitForFinished(60000)) << "soffice did not finish in 60 s";
    const QString pdf = dir.filePath("I7.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << p.readAllStandardError().toStdString();
    QProcess info;
    info.start(pdfinfo, {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1).toInt(), 2);
    QProcess testo;
    testo.start(QStandardPaths::findExecutable("pdftotext"), {pdf, "-"});
    ASSERT_TRUE(testo.waitForFinished(30000));
    const QString t = QString::fromUtf8(testo.readAllStandardOutput());
    EXPECT_TRUE(t.contains("Mario Rossi")) << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Ада Лавлейс"))) << t.toStdString();
    // The Hebrew may come out in visual order: its letters are looked for either way.
    const QString ebraico = QString::fromUtf8("שרה");
    QString rovescio = ebraico;
    std::reverse(rovescio.begin(), rovescio.end());
    EXPECT_TRUE(t.contains(ebraico) || t.contains(rovescio)) << t.toStdString();
}

// A chart three slides wide whose middle part holds only the line between the two boxes:
// that part is a slide of its own, with the line and no text; LibreOffice shows the
// three pages, and the middle one is not blank.
TEST_F(FilePptxTest, APartHoldingOnlyALineIsASlideWithThatLine) {
    // No page frame: the line is all the middle page shows.
    CornicePaginaPpt = false;
    CaselleAlbero = {casella("I7", 500, 1000, "Mario Rossi"), casella("I9", 21000, 1000, "Anna Bianchi")};
    const TabellaLinee linee = {{2900, 1300, 21000, 1300}, {0, 0, 0, 0}};
    qint32 W = 25000, H = 4000, conta = 0;
    const QString percorso = dir.filePath("I7.pptx");
    ui->fileAnswers.push_back(percorso);
    EsportaPowerPoint(true, 1, H, W, linee, false, conta, true);
    EsportaPowerPoint(false, 1, H, W, linee, false, conta, true);
    EXPECT_EQ(conta, 3);
    QString errore;
    const QMap<QString, QByteArray> parti = leggiPacchetto(percorso, &errore);
    ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
    ASSERT_TRUE(parti.contains("ppt/slides/slide3.xml"));
    EXPECT_FALSE(parti.contains("ppt/slides/slide4.xml"));
    const QByteArray& mezzo = parti["ppt/slides/slide2.xml"];
    EXPECT_EQ(mezzo.count("<p:cxnSp>"), 1);
    EXPECT_FALSE(mezzo.contains("<a:t>"));
    for (const char* laterale : {"ppt/slides/slide1.xml", "ppt/slides/slide3.xml"}) {
        EXPECT_EQ(parti[laterale].count("<p:cxnSp>"), 1) << laterale;
        EXPECT_TRUE(parti[laterale].contains("<a:t>")) << laterale;
    }

    const QString soffice = QStandardPaths::findExecutable("soffice");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (soffice.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "LibreOffice or poppler-utils not installed";
    QProcess p;
    p.start(soffice, {"-env:UserInstallation=file://" + dir.filePath("profilo"), "--headless", "--convert-to", "pdf",
                      "--outdir", dir.path(), percorso});
    ASSERT_TRUE(p.waitForFinished(60000)) << "soffice did not finish in 60 s";
    const QString pdf = dir.filePath("I7.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << p.readAllStandardError().toStdString();
    QProcess immagini;
    immagini.start(pdftoppm, {"-r", "40", "-png", pdf, dir.filePath("pagina")});
    ASSERT_TRUE(immagini.waitForFinished(60000));
    QStringList pagine = QDir(dir.path()).entryList({"pagina*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pagine.size(), 3) << pagine.join(' ').toStdString();
    // The middle page shows the line: a run of dark pixels.
    const QImage pagina(dir.filePath(pagine[1]));
    ASSERT_FALSE(pagina.isNull());
    int scuri = 0;
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x)
            if (qGray(pagina.pixel(x, y)) < 160) ++scuri;
    EXPECT_GT(scuri, pagina.width() / 4) << "the line's page is blank";
}

}  // namespace
