// Charts written as SVG through the layouts: the format, the folder and prefix of a
// command, the pictures beside the file, and every file read back for real (parsed,
// rendered, its texts compared).

#include "charts/AlberoLavoro.h"
#include "charts/CaselleAlbero.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/PassiGrafico.h"
#include "charts/TestiCaselle.h"
#include "charts/layout/AnteprimaRiempi.h"
#include "charts/output/EsportaPowerPoint.h"
#include "charts/output/EsportaSvg.h"
#include "charts/output/Stampante.h"
#include "gedcom/GedcomImporta.h"
#include "shell/Condivise.h"
#include "shell/ServiziSistema.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AmbienteDesktop.h"
#include "support/AperturaProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class EsportaSvgTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        DimensioneCarattere = 10;
        NomeCarattere = "DejaVu Sans";
        TwipPerUnita = 567;
        UscitaSvg = true;
        CorniceCaselleSvg = true;
        LarghezzaPaginaSvg = 16000;
        AltezzaPaginaSvg = 12000;
        desktop.registraTipo("image/svg+xml", "*.svg");
        desktop.scriviApplicazione("vista.desktop", "[Desktop Entry]\nType=Application\nName=Vista\n"
                                                    "Exec=/usr/bin/vista %f\nMimeType=image/svg+xml;\n");
    }
    static CasellaAlbero casella(const QString& codice, const QString& id, const QString& testo) {
        CasellaAlbero b;
        b.CodiceCasella = codice;
        b.IdIndividuo = id;
        b.Generazione = qint32(codice.size() / 3 - 1);
        b.TestoCasella = testo;
        b.LarghezzaCasella = 1800;
        b.AltezzaCasella = 600;
        b.TestoLarghezza = 1700;
        b.TestoAltezza = 500;
        b.TestoX = 50;
        b.TestoY = 50;
        return b;
    }
    void treCaselle() {
        CaselleAlbero = {casella(" 1,", "I1", "Mario Rossi\r\n1900"), casella(" 1, 1,", "I2", "Luigi & Anna"),
                         casella(" 1, 2,", "I3", "Ада Лавлейс\r\nשרה כהן\r\n")};
    }
    // Lays out the boxes in aligned columns and writes them; the file written.
    // royal92.ged imported into the test's archive, which is then open.
    void importaRoyal92() {
        const QString archivio = ArchivioCorrente;
        QString a = archivio;
        QString ged = GedcomSample("royal92.ged");
        ui->messageAnswers = {6};
        // The import's notes would open a report window that outlives the test.
        Servizi().MostraRelazioneGedcom = {};
        GedImporta(12, ged, a, false, QString());
        ApriData(archivio);
    }
    // The chart of the person named `persona` over 3 generations, in the line and font
    // size given, written to SVG: the file's path, or empty with a failure when the person
    // or the chart is missing.
    QString graficoReale(const QString& persona, quint8 linea, bool grassetto, float punti) {
        Seleziona(DbArchivio->Scalar("SELECT IndiId FROM Individuo WHERE Nome = ?", {persona}).toString());
        if (IdCorrente.isEmpty()) {
            ADD_FAILURE() << "no person named " << persona.toStdString();
            return {};
        }
        NumeroGenerazioni = 3;
        LineaAlbero = linea;
        CarattereGrassetto = grassetto;
        DimensioneCarattere = punti;
        ui->messages.clear();
        ui->messageAnswers = {7};
        AlberoLavoro(AlberoCaselle, linea != 0, 0, false);
        if (CaselleAlbero.size() <= 3u) {
            ADD_FAILURE() << "a chart of " << CaselleAlbero.size() << " boxes";
            return {};
        }
        qint32 conta = 0;
        return scrivi(conta);
    }
    QString scrivi(qint32& conta) {
        bool adatta = false, rilegge = false, multiplo = false, ultimo = true;
        AnteprimaRiempi0(adatta, rilegge, multiplo, conta, ultimo);
        return UltimoFileSvg();
    }
    static QString leggi(const QString& percorso) {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // The texts of the parsed file, text and tspan alike, each piece of characters inside
    // one of them a text of its own.
    static QStringList testiLetti(const QString& percorso, QString* errore) {
        QFile f(percorso);
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader x(&f);
        QStringList testi, aperti;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) aperti << x.name().toString();
            else if (x.isEndElement()) aperti.removeLast();
            else if (x.isCharacters() && !aperti.isEmpty() && (aperti.last() == "text" || aperti.last() == "tspan")) {
                const QString t = x.text().toString().trimmed();
                if (!t.isEmpty()) testi << t;
            }
        }
        if (x.hasError()) *errore = x.errorString();
        return testi;
    }
    AmbienteDesktop desktop;
};

TEST_F(EsportaSvgTest, NumbersColoursAndSpecialsAreWrittenAsTheFormatSays) {
    EXPECT_EQ(TestoRgb(0x8000FF), "(255,0,128)");
    EXPECT_EQ(TestoRgb(0), "(0,0,0)");
    EXPECT_EQ(NumeroSvg(10 * 20 / 15.0f), "13.33333");
    EXPECT_EQ(NumeroSvg(5), "5");
    EXPECT_EQ(StringaCasuale(10).size(), 10);
    EXPECT_EQ(CodificaSvg(QStringLiteral("è ж 😀")), QByteArray("\xe8 &#1078; &#128512;"));

    TwipPerPixel = 15;
    CornicePaginaSvg = true;
    UsaColoreFondoSvg = true;
    ColoreFondoSvg = 0x8000FF;
    MargineCorniceSvg = 150;
    SpessoreCornice = 30;
    std::vector<CasellaAlbero> c{casella(" 1,", "I1", "A & B\r\n<due>\r\ntre")};
    const QString t = FormatoSvg(c, TabellaLinee{{0, 0, 0, 0}}, 0, 15000, 9000, {});
    EXPECT_TRUE(t.contains("font-size:13.33333px; font-family:'DejaVu Sans', 'Arial Unicode MS', sans-serif; fill:Black}"));
    EXPECT_TRUE(t.contains("text{; ; font-size:"));
    EXPECT_TRUE(t.contains("fill:rgb(255,0,128); fill-opacity:0.2; stroke:black"));
    EXPECT_TRUE(t.contains("<tspan x=\"3\" dy= \"15\">&lt;due&gt;</tspan>\r\n<tspan x=\"3\" dy= \"15\">tre</tspan>\r\n</text>"));
    EXPECT_TRUE(t.contains("<text x=\"3\" y= \"16\">A &amp; B\r\n"));
    EXPECT_TRUE(t.contains("rx=\"5\"  ry=\"5\"/>"));
    EXPECT_TRUE(t.contains("<rect x= \"10px\" y= \"10px\" width=\"980\" height=\"580\" "
                           "style=\"stroke:black; fill:none; stroke-width:2px;\" rx=\"20\" ry=\"20\"/>"));
    EXPECT_TRUE(t.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?>\r\n<svg width=\"1000\" "
                             "height=\"600\" version=\"1.1\""));
    EXPECT_TRUE(t.endsWith("</g>\r\n</svg>"));
}

TEST_F(EsportaSvgTest, AChartIsWrittenReadableAndTheNextOfTheCommandSharesItsPrefix) {
    treCaselle();
    ui->messageAnswers = {7};   // no folder of our own: the data folder's SVG folder
    qint32 conta = 0;
    const QString primo = scrivi(conta);
    EXPECT_EQ(conta, 1);
    EXPECT_TRUE(CaselleAlbero.empty());
    ASSERT_TRUE(primo.startsWith(CartellaDati + "/SVG/")) << primo.toStdString();
    EXPECT_TRUE(primo.endsWith("(0).svg"));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{771});
    ASSERT_EQ(desktop.avviati.size(), 1);
    EXPECT_EQ(desktop.avviati[0], (QStringList{"/usr/bin/vista", primo}));

    QString errore;
    const QStringList testi = testiLetti(primo, &errore);
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    EXPECT_TRUE(testi.contains("Luigi & Anna"));
    EXPECT_TRUE(testi.contains(QString::fromUtf8("Ада Лавлейс")));
    EXPECT_TRUE(testi.contains(QString::fromUtf8("שרה כהן")));
    EXPECT_TRUE(leggi(primo).contains("Luigi &amp; Anna"));

    QSvgRenderer svg(primo);
    ASSERT_TRUE(svg.isValid());
    QImage immagine(svg.defaultSize(), QImage::Format_RGB32);
    immagine.fill(Qt::white);
    {
        QPainter p(&immagine);
        svg.render(&p);
    }
    // The frame of the root box crosses its left edge a few pixels down.
    int scure = 0;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            if (qGray(immagine.pixel(x, y)) < 128) ++scure;
    EXPECT_GT(scure, 100);

    // The second chart of the command: no question, the same prefix with "(1)".
    treCaselle();
    const QString secondo = scrivi(conta);
    EXPECT_EQ(conta, 2);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{771});
    EXPECT_EQ(secondo.left(secondo.size() - 7), primo.left(primo.size() - 7));
    EXPECT_TRUE(secondo.endsWith("(1).svg"));
}

TEST_F(EsportaSvgTest, PicturesGoBesideTheFileWithoutOverwritingAnother) {
    const QString cartella = env.path("scelta");
    QDir().mkpath(cartella);
    const QString foto = env.path("foto.png");
    QImage rosso(8, 8, QImage::Format_RGB32);
    rosso.fill(Qt::red);
    ASSERT_TRUE(rosso.save(foto));
    // Another picture already holds the name in the chosen folder.
    QImage blu(8, 8, QImage::Format_RGB32);
    blu.fill(Qt::blue);
    ASSERT_TRUE(blu.save(cartella + "/foto.png"));
    treCaselle();
    CaselleAlbero[0].ImmagineFile = foto;
    CaselleAlbero[0].ImmagineLarghezza = 400;
    CaselleAlbero[0].ImmagineAltezza = 400;
    CaselleAlbero[1].ImmagineFile = env.path("manca.png");
    CaselleAlbero[2].ImmagineFile = foto;
    CaselleAlbero[2].ImmagineLarghezza = 400;
    CaselleAlbero[2].ImmagineAltezza = 400;
    ui->messageAnswers = {6};
    ui->folderAnswers = {cartella};
    qint32 conta = 0;
    const QString file = scrivi(conta);
    EXPECT_TRUE(file.startsWith(cartella + "/"));
    EXPECT_EQ(QImage(cartella + "/foto.png").pixel(0, 0), QColor(Qt::blue).rgb());
    EXPECT_EQ(QImage(cartella + "/foto(1).png").pixel(0, 0), QColor(Qt::red).rgb());
    const QString t = leggi(file);
    EXPECT_EQ(t.count("xlink:href=\"foto(1).png\""), 2);
    EXPECT_FALSE(t.contains("manca.png"));
    // The missing picture is reported once.
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{771, 198}));
    QSvgRenderer svg(file);
    EXPECT_TRUE(svg.isValid());
}

TEST_F(EsportaSvgTest, AnEmptyTableWritesNothing) {
    CaselleAlbero.clear();
    qint32 conta = 0;
    EXPECT_EQ(scrivi(conta), "");
    EXPECT_EQ(conta, 0);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(EsportaSvgTest, AFolderThatCannotBeWrittenIsReportedAndNoFileIsLeft) {
    const QString bloccata = env.path("bloccata");
    QFile f(bloccata);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));   // a file where the folder should be
    f.close();
    treCaselle();
    ui->messageAnswers = {6};
    ui->folderAnswers = {bloccata + "/dentro"};
    qint32 conta = 0;
    scrivi(conta);
    EXPECT_EQ(ui->messageNumbers().last(), 59);
    EXPECT_TRUE(desktop.avviati.isEmpty());
    EXPECT_TRUE(QDir(CartellaDati + "/SVG").entryList(QDir::Files).isEmpty());
}

TEST_F(EsportaSvgTest, ThePageAdaptsToTheChartOrCentresIt) {
    treCaselle();
    AdattaPagina = 1;
    MargineSinistroSvg = 300;
    MargineAltoSvg = 200;
    qint32 H = 1000, W = 2000, conta = 0;
    EsportaSvg(true, 2, H, W, {}, 0, conta);
    EXPECT_EQ(CaselleAlbero[0].CasellaX, 300 + IngombroCornice);
    EXPECT_EQ(CaselleAlbero[0].CasellaY, 200 + IngombroCornice);
    EXPECT_EQ(W, 2000);

    treCaselle();
    AdattaPagina = 0;
    CentraOrizzontale = true;
    CentraVerticale = true;
    H = 2000;
    W = 4000;
    EsportaSvg(true, 2, H, W, {}, 0, conta);
    EXPECT_EQ(CaselleAlbero[0].CasellaY, (12000 - 2000) / 2);
    EXPECT_EQ(CaselleAlbero[0].CasellaX, (16000 - 4000) / 2);
}

TEST_F(EsportaSvgTest, AFixedPageKeepsItsMarginsWhenTheChartIsNotCentred) {
    MargineSinistroSvg = 300;
    MargineAltoSvg = 200;
    AdattaPagina = 0;
    struct Caso {
        bool orizzontale, verticale;
        qint32 x, y;   // less the frame's room
    } casi[] = {{false, false, 300, 200}, {true, false, 300, (12000 - 2000) / 2}, {false, true, (16000 - 4000) / 2, 200}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.orizzontale * 10 + c.verticale);
        treCaselle();
        CentraOrizzontale = c.orizzontale;
        CentraVerticale = c.verticale;
        qint32 H = 2000, W = 4000, conta = 0;
        EsportaSvg(true, 2, H, W, {}, 0, conta);
        EXPECT_EQ(CaselleAlbero[0].CasellaX, c.x + (c.verticale ? 0 : IngombroCornice));
        EXPECT_EQ(CaselleAlbero[0].CasellaY, c.y + (c.orizzontale ? 0 : IngombroCornice));
    }
}

TEST_F(EsportaSvgTest, TextsNameTheChartFontThenFallbacks) {
    // The chart font, the family its texts were measured in when that is another, a font
    // of wide repertoire, the generic family; each once.
    struct Caso {
        QString nome, misurata, attese;
    } casi[] = {{"DejaVu Sans", "DejaVu Sans", "'DejaVu Sans', 'Arial Unicode MS', sans-serif"},
                {"Arial", "Nimbus Sans", "'Arial', 'Nimbus Sans', 'Arial Unicode MS', sans-serif"},
                {"arial", "Arial", "'arial', 'Arial Unicode MS', sans-serif"},
                {"Arial Unicode MS", "DejaVu Sans", "'Arial Unicode MS', 'DejaVu Sans', sans-serif"},
                {"Arial Unicode MS", "", "'Arial Unicode MS', sans-serif"},
                {"", "DejaVu Sans", "'DejaVu Sans', 'Arial Unicode MS', sans-serif"},
                {"", "", "'Arial Unicode MS', sans-serif"},
                {"Bad'Font;", "BadFont", "'BadFont', 'Arial Unicode MS', sans-serif"},
                {"A&B", "C'D", "'A&amp;B', 'CD', 'Arial Unicode MS', sans-serif"}};
    for (const Caso& c : casi)
        EXPECT_EQ(FamiglieCarattereSvg(c.nome, c.misurata), c.attese) << c.nome.toStdString() << " / " << c.misurata.toStdString();
    // Both rules of the file carry the list.
    std::vector<CasellaAlbero> b{casella(" 1,", "I1", "A")};
    const QString t = FormatoSvg(b, TabellaLinee{{0, 0, 0, 0}}, 0, 15000, 9000, {});
    EXPECT_EQ(t.count("font-family:'DejaVu Sans', 'Arial Unicode MS', sans-serif;"), 2);

    // A font this machine lacks is measured in the font database's stand-in, a family it
    // has, and the file names that stand-in after it.
    const QStringList installate = QFontDatabase::families();
    ASSERT_TRUE(installate.contains("DejaVu Sans"));
    EXPECT_EQ(FamigliaMisurataSvg("DejaVu Sans", false, false), "DejaVu Sans");
    NomeCarattere = "Stirpo Senza Carattere";
    const QString misurata = FamigliaMisurataSvg(NomeCarattere, false, false);
    EXPECT_TRUE(installate.contains(misurata)) << misurata.toStdString();
    EXPECT_NE(misurata, NomeCarattere);
    const QString u = FormatoSvg(b, TabellaLinee{{0, 0, 0, 0}}, 0, 15000, 9000, {});
    EXPECT_EQ(u.count("font-family:'Stirpo Senza Carattere', '" + misurata + "', 'Arial Unicode MS', sans-serif;"), 2);
    // A family two foundries give is named as a viewer knows it, without Qt's "[foundry]".
    for (const char* nome : {"Arial", "Helvetica", "Nimbus Sans", "DejaVu Sans", "Stirpo Senza Carattere"})
        for (const bool grassetto : {false, true}) {
            const QString f = FamigliaMisurataSvg(nome, grassetto, false);
            EXPECT_FALSE(f.isEmpty() || f.contains('[') || f.contains(']')) << nome << ": " << f.toStdString();
        }
}

TEST_F(EsportaSvgTest, TheEndOfTheCommandSaysWhereTheFileWentAndOffersItsFolder) {
    ui->messageAnswers = {7, kCodiceApriCartella};
    treCaselle();
    qint32 conta = 0;
    const QString file = scrivi(conta);
    ConcludiSvg();
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{771, 18208}));
    EXPECT_TRUE(ui->messages.last().text.contains(QDir::toNativeSeparators(file)));
    // Opened in its program, then its folder.
    ASSERT_EQ(desktop.avviati.size(), 2);
    EXPECT_EQ(desktop.avviati[0].last(), file);
    EXPECT_EQ(desktop.avviati[1].last(), QFileInfo(file).absolutePath());
    // Said once: a second end says nothing.
    ConcludiSvg();
    EXPECT_EQ(ui->messages.size(), 2);
}

TEST_F(EsportaSvgTest, WithoutAProgramForTheFileThatIsSaidOnceAndNoProgramIsAskedFor) {
    QFile::remove(desktop.dataHome() + "/applications/vista.desktop");
    ui->messageAnswers = {7, 1};
    treCaselle();
    qint32 conta = 0;
    scrivi(conta);
    ConcludiSvg();
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{771, 18209}));
    EXPECT_TRUE(ui->files.isEmpty());
    EXPECT_TRUE(desktop.avviati.isEmpty());
}
// Elizabeth II's ancestors in royal92.ged on an A4 landscape page with margins and
// frames, written as SVG and as PowerPoint into a folder the user chose (the folder named
// by STIRPO_USCITE_PROVA, when set, keeps them for a look).
TEST_F(EsportaSvgTest, ARealChartKeepsItsMarginsAndItsBoxesRoomInsideTheirFrames) {
    importaRoyal92();
    const QString regina =
        DbArchivio->Scalar("SELECT IndiId FROM Individuo WHERE Nome = ?", {"Elizabeth_II Alexandra Mary/Windsor/"}).toString();
    ASSERT_FALSE(regina.isEmpty());
    const QString cartella = qEnvironmentVariableIsSet("STIRPO_USCITE_PROVA") ? qEnvironmentVariable("STIRPO_USCITE_PROVA")
                                                                             : env.path("uscite");
    QDir().mkpath(cartella);
    Seleziona(regina);
    NumeroGenerazioni = 4;
    LineaAlbero = 0;
    MostraDataNascita = *MostraLuogoNascita = *MostraDataMorte = 1;
    AdattaPagina = 0;
    CentraOrizzontale = *CentraVerticale = false;
    LarghezzaPaginaSvg = *LarghezzaPaginaPpt = 16838;   // A4 landscape
    AltezzaPaginaSvg = *AltezzaPaginaPpt = 11906;
    MargineSinistroSvg = *MargineSinistroPpt = 1134;    // 2 cm
    MargineAltoSvg = *MargineAltoPpt = 567;             // 1 cm
    CornicePaginaSvg = *CorniceCaselleSvg = *CornicePaginaPpt = *CorniceCasellePpt = true;

    ui->messages.clear();
    ui->messageAnswers = {6};
    ui->folderAnswers = {cartella};
    AlberoLavoro(AlberoCaselle, false, 0, false);
    ASSERT_GT(CaselleAlbero.size(), 7u);
    qint32 conta = 0;
    const QString svg = scrivi(conta);
    ConcludiSvg();
    ASSERT_TRUE(svg.startsWith(cartella)) << svg.toStdString();
    const QString t = leggi(svg);
    // Every box frame starts past the left and top margins; its text starts inside it.
    const QRegularExpression cornice("<rect x= \"(\\d+)\" y= \"(\\d+)\" width=\"\\d+\" height=\"\\d+\" rx=[^\\n]*\\n"
                                     "<text x=\"(\\d+)\" y= \"(\\d+)\"");
    int caselle = 0;
    for (auto it = cornice.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ++caselle;
        EXPECT_GE(m.captured(1).toInt(), 1134 / 15);
        EXPECT_GE(m.captured(2).toInt(), 567 / 15);
        EXPECT_GE(m.captured(3).toInt() - m.captured(1).toInt(), 2);   // the padding, in pixels
    }
    EXPECT_EQ(caselle, int(t.count("<text ")));
    EXPECT_GT(caselle, 7);
    EXPECT_TRUE(t.contains("font-family:'DejaVu Sans', 'Arial Unicode MS', sans-serif"));
    EXPECT_EQ(ui->messageNumbers().last(), 18208);

    // The same chart as slides, saved where the user said.
    UscitaSvg = false;
    UscitaPowerPoint = true;
    const QString pptx = cartella + "/" + regina + ".pptx";
    QFile::remove(pptx);
    ui->fileAnswers = {pptx};
    ui->files.clear();
    AlberoLavoro(AlberoCaselle, false, 0, false);
    conta = 0;
    bool adatta = false, rilegge = false, multiplo = false, ultimo = true;
    AnteprimaRiempi0(adatta, rilegge, multiplo, conta, ultimo);
    EXPECT_TRUE(QFileInfo(pptx).size() > 0);
    EXPECT_EQ(UltimoFilePpt(), pptx);
    // No program of this desktop opens a presentation: said once, and no program asked for.
    EXPECT_EQ(ui->messageNumbers().last(), 18209);
    EXPECT_EQ(ui->messageNumbers().count(18209), 1);
    EXPECT_EQ(ui->files.size(), 1);   // the save dialog alone
    UscitaPowerPoint = false;
}

// Every line of text of a real chart fits inside its box frame, the inner room kept on
// the right as on the left: measured in the file's own font at the file's own size, as a
// viewer draws it. Ancestors and descendants of royal92.ged, with the long titles, places
// and dates, in a plain and a bold font.
TEST_F(EsportaSvgTest, EveryLineOfARealChartFitsInsideItsBoxFrame) {
    importaRoyal92();
    struct Caso {
        const char* nome;
        QString persona;
        quint8 linea;
        bool grassetto;
        float punti;
    } casi[] = {{"ancestors of Elizabeth II", "Elizabeth_II Alexandra Mary/Windsor/", 0, false, 10},
                {"descendants of Victoria, bold", "Victoria  /Hanover/", 1, true, 9},
                {"descendants of George V", "George_V  /Windsor/", 1, false, 11}};
    MostraTitolo = *MostraProfessione = *MostraConiuge = 1;
    MostraDataNascita = *MostraLuogoNascita = *MostraDataMorte = *MostraLuogoMorte = *MostraCausaMorte = 1;
    MostraDataMatrimonio = *MostraLuogoMatrimonio = 1;
    AdattaPagina = 1;
    CorniceCaselleSvg = true;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString svg = graficoReale(c.persona, c.linea, c.grassetto, c.punti);
        ASSERT_FALSE(svg.isEmpty());
        // The file's text font at 64 times its pixel size, for widths to a sixty-fourth.
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader x(&file);
        QFont f(NomeCarattere);
        f.setPixelSize(int(std::lround(DimensioneCarattere * 20.0 / TwipPerPixel * 64)));
        f.setBold(c.grassetto);
        f.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF fm(f);
        const double imbottitura = ImbottituraCasella() / double(TwipPerPixel);
        ASSERT_GT(imbottitura, 1);
        QRectF cornice;
        double inizio = 0;
        int righe = 0, caselle = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement()) continue;
            const auto at = x.attributes();
            if (x.name() == QLatin1String("rect") && at.hasAttribute("rx") && !at.hasAttribute("style")) {
                cornice = QRectF(at.value("x").toDouble(), at.value("y").toDouble(), at.value("width").toDouble(),
                                 at.value("height").toDouble());
                ++caselle;
                continue;
            }
            if (x.name() != QLatin1String("text") && x.name() != QLatin1String("tspan")) continue;
            inizio = at.value("x").toDouble();
            QString riga;
            // The text's own characters, up to its first tspan or its end.
            while (!x.atEnd()) {
                const auto t = x.readNext();
                if (t == QXmlStreamReader::Characters) riga += x.text();
                else break;
            }
            riga = riga.trimmed();
            if (riga.isEmpty()) continue;
            ++righe;
            const double larghezza = fm.horizontalAdvance(riga) / 64;
            EXPECT_GE(inizio, cornice.left() + imbottitura - 1) << riga.toStdString();
            // One pixel for the rounding of places to whole pixels.
            EXPECT_LE(inizio + larghezza, cornice.right() - imbottitura + 1)
                << riga.toStdString() << ": " << inizio + larghezza << " past " << cornice.right() - imbottitura;
        }
        EXPECT_GT(caselle, 3);
        EXPECT_GT(righe, caselle);
    }
    CarattereGrassetto = false;
}

// A real chart in a font this machine lacks ("Arial", drawn in its stand-in), rendered by
// a renderer of its own, rsvg: the font that renderer picks from the file's list is the
// one the program measured with, and the drawn text of every box, rendered alone, stays
// inside the box's frame on every side.
TEST_F(EsportaSvgTest, ARealRendererDrawsEveryBoxTextInsideItsFrame) {
    const auto strumento = [](const QString& nome, const char* pacchetto) {
        const QString p = QStandardPaths::findExecutable(nome);
        if (p.isEmpty())
            ADD_FAILURE() << nome.toStdString() << " is missing: install the Debian package " << pacchetto
                          << " (make deps-test installs it)";
        return p;
    };
    const QString rsvg = strumento("rsvg-convert", "librsvg2-bin");
    const QString fcMatch = strumento("fc-match", "fontconfig");
    if (rsvg.isEmpty() || fcMatch.isEmpty()) return;
    const auto esegui = [](const QString& programma, const QStringList& argomenti, QByteArray* uscita = nullptr) {
        QProcess p;
        p.start(programma, argomenti);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        if (uscita) *uscita = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };

    importaRoyal92();
    struct Caso {
        const char* nome;
        QString persona;
        quint8 linea;
        QString carattere;
        bool grassetto;
        float punti;
    } casi[] = {{"ancestors of Elizabeth II in Arial", "Elizabeth_II Alexandra Mary/Windsor/", 0, "Arial", false, 10},
                {"descendants of George V in bold Helvetica", "George_V  /Windsor/", 1, "Helvetica", true, 9}};
    MostraTitolo = *MostraConiuge = 1;
    MostraDataNascita = *MostraLuogoNascita = *MostraDataMorte = *MostraLuogoMorte = 1;
    AdattaPagina = 1;
    CorniceCaselleSvg = true;
    const QRegularExpression casella("<rect x= \"(\\d+)\" y= \"(\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\" rx=[^\\n]*\\n"
                                     "(<text .*?</text>)",
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression testata("^.*?<svg [^>]*>", QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression stile("<style>.*?</style>", QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression famiglie("font-family:([^;]*);");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NomeCarattere = c.carattere;
        const QString svg = graficoReale(c.persona, c.linea, c.grassetto, c.punti);
        ASSERT_FALSE(svg.isEmpty());
        const QString t = leggi(svg);
        if (qEnvironmentVariableIsSet("STIRPO_USCITE_PROVA"))   // kept for a look
            QFile::copy(svg, qEnvironmentVariable("STIRPO_USCITE_PROVA") + "/" + QFileInfo(svg).fileName());

        // The family fontconfig gives for the file's list is the measured one.
        const QString misurata = FamigliaMisurataSvg(NomeCarattere, c.grassetto, false);
        ASSERT_FALSE(misurata.isEmpty());
        const QString lista = famiglie.match(t).captured(1);
        QStringList nomi = lista.split(',');
        for (QString& n : nomi) n = n.trimmed().remove('\'');
        QByteArray trovata;
        ASSERT_TRUE(esegui(fcMatch, {"-f", "%{family[0]}", nomi.join(',') + (c.grassetto ? ":bold" : "")}, &trovata));
        EXPECT_EQ(QString::fromUtf8(trovata), misurata) << lista.toStdString();

        // Each box's text alone on the page, rendered, its ink within the frame.
        const QString testa = testata.match(t).captured(0) + "\r\n" + stile.match(t).captured(0) + "\r\n";
        const QString png = env.path("casella.png"), sola = env.path("casella.svg");
        int caselle = 0;
        for (auto it = casella.globalMatch(t); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            ++caselle;
            const QRect cornice(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
            QFile f(sola);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write((testa + m.captured(5) + "\r\n</svg>\r\n").toLatin1());
            f.close();
            ASSERT_TRUE(esegui(rsvg, {"-o", png, sola}));
            const QImage immagine = QImage(png).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(immagine.isNull());
            QRect inchiostro;
            for (int y = 0; y < immagine.height(); ++y) {
                const QRgb* riga = reinterpret_cast<const QRgb*>(immagine.constScanLine(y));
                for (int x = 0; x < immagine.width(); ++x)
                    if (qAlpha(riga[x]) > 64) inchiostro |= QRect(x, y, 1, 1);
            }
            ASSERT_FALSE(inchiostro.isEmpty()) << m.captured(5).toStdString();
            // The frame's line is drawn on its edges; the ink stays clear of it.
            const QRect dentro = cornice.adjusted(1, 1, -1, -1);
            EXPECT_TRUE(dentro.contains(inchiostro))
                << m.captured(5).toStdString() << "\nink " << inchiostro.x() << "," << inchiostro.y() << " "
                << inchiostro.width() << "x" << inchiostro.height() << " in frame " << cornice.x() << "," << cornice.y()
                << " " << cornice.width() << "x" << cornice.height();
        }
        EXPECT_EQ(caselle, int(t.count("<text ")));
        EXPECT_GT(caselle, 3);
    }
    CarattereGrassetto = false;
}

// A chart larger than its page is said while the main window and the set-up dialog are
// still in view: they step aside only to write the file, and come back after it.
TEST_F(EsportaSvgTest, ThePageTooSmallMessageComesWhileTheWindowsAreInView) {
    QStringList passi;   // "hide" or "show" with the number of messages asked before it
    Servizi().MostraFinestreGrafico = [&](bool mostra) {
        passi << QStringLiteral("%1 %2").arg(mostra ? "show" : "hide").arg(ui->messages.size());
    };
    treCaselle();
    AdattaPagina = 0;
    LarghezzaPaginaSvg = 1500;
    AltezzaPaginaSvg = 1200;
    ui->messageAnswers = {7};
    qint32 conta = 0;
    ASSERT_FALSE(scrivi(conta).isEmpty());
    const qsizetype k = ui->messageNumbers().indexOf(770);
    ASSERT_GE(k, 0);
    // Asked before the windows were hidden; hidden once and shown again.
    EXPECT_EQ(passi, QStringList({QStringLiteral("hide %1").arg(k + 1), QStringLiteral("show %1").arg(k + 1)}));
}
}  // namespace
