#include "charts/CaselleAlbero.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/SchedaIndividuo.h"
#include "charts/TestiCaselle.h"
#include "platform/vb/Vb.h"
#include "store/Condivise.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "support/RigheProva.h"
#include "windows/Condivise.h"

#include "GraficaProva.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QString CRLF = "\r\n";
const QString kMario = "Mario /Rossi/";

// The person's marked picture: an object with its file and the mark.
void ImmagineMarcata(const QString& persona, const QString& file, qint64 chiave = 90000000) {
    Riga(persona, "OBJE", chiave);
    Riga(persona, "FILE", chiave + 100000, QString::number(chiave), QString(), file);
    Riga(persona, "_TPIC", chiave + 200000, QString::number(chiave), "Y");
}

QString Foto(const TestEnv& env, const QString& nome, int larghezza, int altezza) {
    const QString percorso = env.path(nome);
    QImage immagine(larghezza, altezza, QImage::Format_RGB32);
    immagine.fill(Qt::gray);
    EXPECT_TRUE(immagine.save(percorso, "PNG"));
    return percorso;
}

// A chart box as the work tree asks for it; true when the chart was stopped.
bool casella(int indice, const QString& id = "I1", const QString& tramite = {}, int generazione = 0) {
    bool fermato = true;
    SchedaIndividuo(id, true, NomeIndividuo(id), tramite, generazione, indice, false, false, &fermato);
    return fermato;
}

class CaselleTest : public GraficaFixture {
protected:
    void SetUp() override {
        GraficaFixture::SetUp();
        TuttoAcceso();
        UscitaCarta = true;
        Persona("I1", kMario, "M");
        Riga("I1", "TITL", 20000000, {}, "Dr");
        CaselleAlbero.assign(3, CasellaAlbero{});
        FinestraImpostaStampa = &impostaStampa;
    }
    void TearDown() override {
        FinestraImpostaStampa = nullptr;
        GraficaFixture::TearDown();
    }
    ImpostaStampaFinta impostaStampa;
};

}  // namespace

TEST_F(CaselleTest, TheMeasuringFontStopsAChartThatWouldBecomeUnreadable) {
    DimensioneCarattere = 12;
    struct Caso {
        float scala;
        bool fermato;
        double punti;
    } casi[] = {{0.25f, true, 0}, {0.26f, false, 3.12}, {0, false, 12}, {0.1f, true, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scala);
        ui->messages.clear();
        impostaStampa.spunteTolte = 0;
        CaselleAlbero.assign(1, CasellaAlbero{});
        ScalaAdattamento = c.scala;
        PassataAdattamento = 2;
        EsitoAnnullato = 0;
        ImmagineScheda = "prima";
        // The root box of the chart of I7 when it stops, of I1 when it is filled.
        const bool fermato = casella(0, c.fermato ? "I7" : "I1");
        // The stop is the summary's answer: the shared flag is left as it was.
        EXPECT_EQ(EsitoAnnullato, 0);
        if (c.fermato) {
            EXPECT_EQ(ui->messageNumbers(), QVector<int>{197});
            EXPECT_EQ(ParametroMessaggio[1], "I7");
            EXPECT_TRUE(fermato);
            EXPECT_EQ(impostaStampa.spunteTolte, 1);
            EXPECT_EQ(ScalaAdattamento, 0);
            EXPECT_EQ(PassataAdattamento, 0);
            EXPECT_EQ(CaselleAlbero[0].IdIndividuo, "");   // no field written
            EXPECT_EQ(ImmagineScheda, "prima");
        } else {
            EXPECT_TRUE(ui->messages.isEmpty());
            EXPECT_FALSE(fermato);
            EXPECT_NEAR(CarattereDumbLab().pointSizeF(), c.punti, 1e-4);   // the layouts read it
            EXPECT_EQ(CaselleAlbero[0].IdIndividuo, "I1");
            EXPECT_EQ(ImmagineScheda, "");
        }
    }
}

TEST_F(CaselleTest, ABoxHoldsItsTextMeasuredInTheChartFont) {
    Persona("I2", "Anna /Bianchi/", "F");
    casella(2, "I2", "I1", 1);
    const CasellaAlbero& c = CaselleAlbero[2];
    EXPECT_EQ(c.IdIndividuo, "I2");
    EXPECT_EQ(c.IdTramite, "I1");
    EXPECT_EQ(c.Generazione, 1);
    EXPECT_EQ(c.TestoCasella, "Anna /Bianchi/" + CRLF);
    // The font of the settings at its own size in twips (20 a point, whatever the screen's
    // pixels), one line height per line including the empty last one.
    QFont f(CarattereProva());
    f.setPixelSize(200);
    f.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF fm(f);
    EXPECT_EQ(c.TestoLarghezza, vb::CLng(fm.horizontalAdvance("Anna /Bianchi/")));
    EXPECT_EQ(c.TestoAltezza, vb::CLng(2 * fm.lineSpacing()));
    EXPECT_EQ(c.LarghezzaCasella, c.TestoLarghezza);
    EXPECT_EQ(c.AltezzaCasella, c.TestoAltezza);
    EXPECT_EQ(c.ImmagineFile, "");

    casella(1);   // the title adds a line, wider than the name
    const CasellaAlbero& m = CaselleAlbero[1];
    EXPECT_TRUE(m.TestoCasella.startsWith(kMario + CRLF));
    EXPECT_EQ(m.TestoAltezza, vb::CLng(3 * fm.lineSpacing()));

    CarattereGrassetto = true;
    casella(0, "I2");
    EXPECT_GT(CaselleAlbero[0].TestoLarghezza, c.TestoLarghezza);
    EXPECT_TRUE(CarattereDumbLab().bold());
    DimensioneCarattere = 20;
    CarattereGrassetto = false;
    casella(0, "I2");
    f.setPixelSize(400);
    EXPECT_EQ(CaselleAlbero[0].TestoLarghezza, vb::CLng(QFontMetricsF(f).horizontalAdvance("Anna /Bianchi/")));
    EXPECT_GT(CaselleAlbero[0].TestoLarghezza, 2 * c.TestoLarghezza * 0.9);
    UscitaSvg = true;
    const qint32 schermo = CaselleAlbero[0].TestoLarghezza;
    casella(0, "I2");
    EXPECT_EQ(CaselleAlbero[0].TestoLarghezza, vb::CLng(schermo * 1.1));
}

TEST_F(CaselleTest, APictureKeepsItsProportionsAtThePictureHeight) {
    ImmagineMarcata("I1", Foto(env, "foto.png", 800, 600));
    struct Caso {
        float scala;
        qint32 larghezza, altezza;
    } casi[] = {{0, 2667, 2000}, {0.5f, 1334, 1000}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scala);
        ScalaAdattamento = c.scala;
        casella(0);
        const CasellaAlbero& b = CaselleAlbero[0];
        EXPECT_EQ(b.ImmagineFile, env.path("foto.png"));
        EXPECT_EQ(b.ImmagineLarghezza, c.larghezza);
        EXPECT_EQ(b.ImmagineAltezza, c.altezza);
        // Above the text (the default), the narrower one centred.
        EXPECT_EQ(b.ImmagineY, 0);
        EXPECT_EQ(b.TestoY, c.altezza);
        EXPECT_EQ(b.AltezzaCasella, c.altezza + b.TestoAltezza);
        EXPECT_EQ(b.LarghezzaCasella, std::max(b.TestoLarghezza, c.larghezza));
        EXPECT_EQ(b.TestoX, vb::CLng(std::max(0, c.larghezza - b.TestoLarghezza) / 2.0));
    }
    ScalaAdattamento = 0;
    PosizioneImmagine = 2;
    casella(0);
    EXPECT_EQ(CaselleAlbero[0].TestoX, 2667);
    EXPECT_EQ(CaselleAlbero[0].AltezzaCasella, 2000);
    EXPECT_EQ(CaselleAlbero[0].TestoY, vb::CLng((2000 - CaselleAlbero[0].TestoAltezza) / 2.0));
    // A text-only box gets no picture even with a marked one.
    ContenutoCasella = 0;
    casella(0);
    EXPECT_EQ(CaselleAlbero[0].ImmagineFile, "");
    EXPECT_EQ(CaselleAlbero[0].ImmagineLarghezza, 0);
    EXPECT_EQ(CaselleAlbero[0].LarghezzaCasella, CaselleAlbero[0].TestoLarghezza);
    // A picture-only box: the name beside the picture.
    ContenutoCasella = 1;
    ConCodice = 1;
    casella(0);
    EXPECT_EQ(CaselleAlbero[0].TestoCasella, "I1 " + kMario + CRLF);
    EXPECT_EQ(CaselleAlbero[0].ImmagineAltezza, 2000);
}

TEST_F(CaselleTest, AMissingOrUnreadablePictureIsReportedOncePerChart) {
    const QString mancante = env.path("mancante.jpg");
    const QString rotta = env.path("rotta.png");
    {
        QFile f(rotta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
    }
    for (int i = 0; i < 4; ++i) {
        const QString id = QStringLiteral("I%1").arg(10 + i);
        Persona(id, "Figlio /Rossi/");
        ImmagineMarcata(id, i % 2 ? rotta : mancante);
    }
    ImmagineMarcata("I1", "http://example.invalid/foto.jpg");   // never fetched
    CaselleAlbero.assign(50, CasellaAlbero{});
    {
        SerieSchede grafico;
        for (int passata = 0; passata < 2; ++passata)
            for (int i = 0; i < 50; ++i) casella(i, i < 48 ? QStringLiteral("I%1").arg(10 + i % 4) : QStringLiteral("I1"));
    }
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{57, 198, 57}));
    EXPECT_EQ(ui->messages[0].text.contains(mancante), true);
    EXPECT_EQ(ui->messages[1].text.contains(rotta), true);
    for (const CasellaAlbero& c : CaselleAlbero) {
        EXPECT_EQ(c.ImmagineFile, "");
        EXPECT_EQ(c.ImmagineLarghezza, 0);
        EXPECT_EQ(c.LarghezzaCasella, c.TestoLarghezza);   // laid out without it
        EXPECT_EQ(c.AltezzaCasella, c.TestoAltezza);
    }
    // The next chart reports again.
    casella(0, "I10");
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{57, 198, 57, 57}));
}

// The page draws a box text as wide as DumbLab measured it, at any size: the screen
// takes a point size in whole pixels, and a page drawn at the points' own twips would be
// wider than its boxes and cut their last letters.
TEST_F(CaselleTest, ThePageDrawsABoxTextAsWideAsItWasMeasured) {
    const QString testi[] = {"Morte: Buckingham,Palace,London,England, circa", "Coniuge: Victoria Alberta of_Hesse//",
                             "WWWWWWWWWWWWWWWWWWWW"};
    struct Caso {
        float punti;
        bool grassetto;
    };
    for (const Caso& c : {Caso{10, false}, Caso{8, false}, Caso{12, true}, Caso{7.5f, false}, Caso{20, false}}) {
        SCOPED_TRACE(c.punti);
        ASSERT_TRUE(ImpostaCarattereMisura(CarattereProva(), c.punti, c.grassetto, false, 0));
        const QFontMetricsF disegno(CarattereDisegno(CarattereProva(), c.punti, c.grassetto, false));
        for (const QString& t : testi) {
            SCOPED_TRACE(t.toStdString());
            const double misurata = DumbLab(t).Width;
            // Within a quarter of a percent: less than a screen pixel on a whole line.
            EXPECT_NEAR(disegno.horizontalAdvance(t), misurata, misurata * 0.0025);
        }
    }
}

// A text of several lines measures as its widest line and as tall as its lines, whatever
// break parts them and whatever was measured before it: a line met again in another text,
// or alone, keeps its own width.
TEST_F(CaselleTest, ATextOfSeveralLinesMeasuresAsItsWidestLine) {
    ASSERT_TRUE(ImpostaCarattereMisura(CarattereProva(), 10, false, false, 0));
    const QFontMetricsF disegno(CarattereDisegno(CarattereProva(), 10, false, false));
    const QString testi[] = {"Anna Rossi\nn. 1850, Roma", "n. 1850, Roma\r\nAnna Rossi\rWWWWWWWWWW",
                             "i\nAnna Rossi", "Anna Rossi", "WWWWWWWWWW", "", "\n\n"};
    for (int giro = 0; giro < 2; ++giro) {
        for (int k = 0; k < 7; ++k) {
            const QString& t = testi[giro == 0 ? k : 6 - k];
            SCOPED_TRACE(t.toStdString());
            const QStringList righe = t.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            double attesa = 0;
            for (const QString& r : righe) attesa = std::max(attesa, disegno.horizontalAdvance(r));
            const MisuraTesto m = DumbLab(t);
            EXPECT_NEAR(m.Width, attesa, attesa * 0.0025 + 1e-9);
            EXPECT_DOUBLE_EQ(m.Height, righe.size() * disegno.lineSpacing());
        }
    }
}
