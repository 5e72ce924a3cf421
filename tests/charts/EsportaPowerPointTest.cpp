// Charts written as PowerPoint presentations: the calls the writer makes, recorded by a
// destination that also builds the presentation, for the grid of slides, the frame, the
// membership of boxes and lines, fitting and multiple trees; and the saving at the end.

#include "charts/CaselleAlbero.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/PaginaUtile.h"
#include "charts/TestiCaselle.h"
#include "charts/layout/AnteprimaRiempi.h"
#include "charts/output/EsportaPowerPoint.h"
#include "charts/print/StampaFogli.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "store/Monitor.h"
#include "support/AmbienteDesktop.h"
#include "support/StoreFixture.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// Records every call as one line and passes it on to a real builder.
class DestinazioneRegistrata : public DestinazionePpt {
public:
    explicit DestinazioneRegistrata(QStringList* registro) : r_(registro) {}
    void NuovaPresentazione() override { log("Nuova"); b_.NuovaPresentazione(); }
    void ImpostaPagina(double w, double h) override { log(QStringLiteral("Pagina %1 %2").arg(w).arg(h)); b_.ImpostaPagina(w, h); }
    void FormaPredefinita(const FormatoPredefinitoPpt& f) override {
        log(QStringLiteral("Predefinita %1 %2").arg(f.coloreRiempimento).arg(f.spessoreLinea));
        b_.FormaPredefinita(f);
    }
    void Attiva() override { log("Attiva"); }
    void OrientamentoDiapositive(int o) override { log(QStringLiteral("Orientamento %1").arg(o)); }
    void AggiungiDiapositiva(int i) override { log(QStringLiteral("Diapositiva %1").arg(i)); b_.AggiungiDiapositiva(i); }
    void DimensioniDiapositive(double w, double h) override {
        log(QStringLiteral("Dimensioni %1 %2").arg(w).arg(h));
        b_.DimensioniDiapositive(w, h);
    }
    int AggiungiRettangolo(double l, double t, double w, double h) override {
        const int n = b_.AggiungiRettangolo(l, t, w, h);
        log(QStringLiteral("Rettangolo %1: %2 %3 %4 %5").arg(n).arg(l).arg(t).arg(w).arg(h));
        return n;
    }
    int AggiungiImmagine(const QString& f, double l, double t, double w, double h) override {
        const int n = b_.AggiungiImmagine(f, l, t, w, h);
        log(QStringLiteral("Immagine %1: %2 %3 %4 %5").arg(n).arg(l).arg(t).arg(w).arg(h));
        return n;
    }
    int AggiungiLinea(double x1, double y1, double x2, double y2) override {
        const int n = b_.AggiungiLinea(x1, y1, x2, y2);
        log(QStringLiteral("Linea %1: %2 %3 %4 %5").arg(n).arg(x1).arg(y1).arg(x2).arg(y2));
        return n;
    }
    void RiempimentoVisibile(int n, bool v) override { log(QStringLiteral("Riempimento %1 %2").arg(n).arg(int(v))); b_.RiempimentoVisibile(n, v); }
    void LineaMotivo(int n, int m, double s, bool v) override {
        log(QStringLiteral("Motivo %1 %2 %3 %4").arg(n).arg(m).arg(s).arg(int(v)));
        b_.LineaMotivo(n, m, s, v);
    }
    void LineaVisibile(int n, bool v) override { log(QStringLiteral("Contorno %1 %2").arg(n).arg(int(v))); b_.LineaVisibile(n, v); }
    void TestoForma(int n, const TestoFormaPpt& t) override {
        log(QStringLiteral("Testo %1 %2").arg(n).arg(t.testo));
        b_.TestoForma(n, t);
    }
    void InFondo(int n) override { log(QStringLiteral("Fondo %1").arg(n)); b_.InFondo(n); }
    const PresentazionePpt* Modello() const override { return b_.Modello(); }

private:
    void log(const QString& s) { r_->append(s); }
    QStringList* r_;
    CostruttorePpt b_;
};

class EsportaPowerPointTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        DimensioneCarattere = 10;
        NomeCarattere = "DejaVu Sans";
        UscitaPowerPoint = true;
        CornicePaginaPpt = true;
        LarghezzaPaginaPpt = *AltezzaPaginaPpt = 10000;
        ImpostaFabbricaPpt([this] { return std::make_unique<DestinazioneRegistrata>(&registro); });
    }
    static CasellaAlbero casella(qint32 x, qint32 y, qint32 w, qint32 h, const QString& testo = "A") {
        CasellaAlbero b;
        b.IdIndividuo = "I1";
        b.CasellaX = x;
        b.CasellaY = y;
        b.TestoLarghezza = w;
        b.TestoAltezza = h;
        b.TestoCasella = testo;
        return b;
    }
    // Both passes of one chart of W x H twips; the boxes are placed after the prepare pass
    // when dopo is given, so that their slide positions are known exactly.
    void grafico(qint32 W, qint32 H, std::vector<CasellaAlbero> dopo = {}, TabellaLinee linee = {{0, 0, 0, 0}},
                 bool multiplo = false, bool ultimo = false) {
        if (CaselleAlbero.empty()) CaselleAlbero = {casella(0, 0, 100, 100)};
        EsportaPowerPoint(true, qint32(CaselleAlbero.size()) - 1, H, W, linee, multiplo, conta, ultimo);
        if (!dopo.empty()) CaselleAlbero = dopo;
        EsportaPowerPoint(false, qint32(CaselleAlbero.size()) - 1, H, W, linee, multiplo, conta, ultimo);
    }
    QStringList righe(const QString& inizio) const {
        QStringList r;
        for (const QString& s : registro)
            if (s.startsWith(inizio)) r << s;
        return r;
    }
    AmbienteDesktop desktop;
    QStringList registro;
    qint32 conta = 0;
};

TEST_F(EsportaPowerPointTest, ChartTwoUsableWidthsWideTakesThreeColumnsAndTheLastFrameIsNarrowed) {
    // A box in the first column, one across the second and the third.
    grafico(20000, 5000, {casella(100, 100, 100, 100), casella(19900, 100, 200, 100)});
    EXPECT_EQ(righe("Diapositiva"), (QStringList{"Diapositiva 1", "Diapositiva 2", "Diapositiva 3"}));
    EXPECT_EQ(conta, 3);
    // Frame: shape 1, 500 points wide in the first two columns, the unfilled width taken
    // off the third (SpessoreCornice is 0 with the SVG frame off).
    EXPECT_EQ(righe("Rettangolo 1:"),
              (QStringList{"Rettangolo 1: 0 0 500 250", "Rettangolo 1: 0 0 500 250", "Rettangolo 1: 0 0 0 250"}));
    EXPECT_EQ(righe("Orientamento"), QStringList{"Orientamento 1"});
}

// A part of the chart that holds a box, or a connector running across it, is a slide; a
// part with neither gives none (the end of a connector reaching into it is not enough),
// and the slides after it are numbered on, each at its own part of the chart. A connector
// across the middle one of three columns of slides is on each slide made, the middle one
// holding the line alone.
TEST_F(EsportaPowerPointTest, APartWithABoxOrALineIsASlideAndAnEmptyPartIsNot) {
    const TabellaLinee attraverso = {{1000, 1200, 24000, 1200}, {0, 0, 0, 0}};
    const TabellaLinee nessuna = {{0, 0, 0, 0}};
    struct Caso {
        const char* nome;
        std::vector<CasellaAlbero> caselle;
        TabellaLinee linee;
        QStringList diapositive;
        QStringList rettangoli;   // the box outlines, slide after slide
        QStringList tratti;       // the connector pieces, slide after slide
    } casi[] = {
        {"first column only, a line across the second, its end in the third: no third slide",
         {casella(1000, 1000, 1000, 400)},
         attraverso,
         {"Diapositiva 1", "Diapositiva 2"},
         {"Rettangolo 2: 48 48 54 24"},
         {"Linea 3: 50 60 1200 60", "Linea 2: -450 60 700 60"}},
        {"first and third columns, a line across all three",
         {casella(1000, 1000, 1000, 400), casella(21000, 1000, 1000, 400)},
         attraverso,
         {"Diapositiva 1", "Diapositiva 2", "Diapositiva 3"},
         {"Rettangolo 2: 48 48 54 24", "Rettangolo 2: 48 48 54 24"},
         {"Linea 3: 50 60 1200 60", "Linea 2: -450 60 700 60", "Linea 3: -950 60 200 60"}},
        {"first and third columns, no line", {casella(1000, 1000, 1000, 400), casella(21000, 1000, 1000, 400)},
         nessuna, {"Diapositiva 1", "Diapositiva 2"}, {"Rettangolo 2: 48 48 54 24", "Rettangolo 2: 48 48 54 24"}, {}},
        {"nothing", {}, nessuna, {}, {}, {}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        registro.clear();
        conta = 0;
        CaselleAlbero = {casella(0, 0, 100, 100)};
        qint32 H = 5000, W = 25000;
        EsportaPowerPoint(true, 0, H, W, k.linee, false, conta, false);
        CaselleAlbero = k.caselle;
        EsportaPowerPoint(false, qint32(CaselleAlbero.size()) - 1, H, W, k.linee, false, conta, false);
        EXPECT_EQ(righe("Diapositiva"), k.diapositive);
        EXPECT_EQ(conta, k.diapositive.size());
        EXPECT_EQ(righe("Rettangolo 2:"), k.rettangoli);
        EXPECT_EQ(righe("Linea"), k.tratti);
    }
}

// A slide is made for a connector only where it runs across the slide's frame, as a
// printed sheet is (CellaConFoglio): its end or its corner reaching into a frame, however
// far, makes none; a connector is drawn whole on every slide it reaches, the slides made
// for others included (its ends at whole points, as every shape's).
TEST_F(EsportaPowerPointTest, ASlideHoldingOnlyTheEndOrCornerOfALineIsNotMade) {
    struct Caso {
        const char* nome;
        TabellaLinee linee;
        QStringList diapositive;
        QStringList tratti;       // the connector pieces, slide after slide
    } casi[] = {
        {"3 mm into the second column", {{1000, 1200, 10170, 1200}, {0, 0, 0, 0}}, {"Diapositiva 1"},
         {"Linea 3: 50 60 508 60"}},
        {"9 cm into the second column", {{1000, 1200, 15000, 1200}, {0, 0, 0, 0}}, {"Diapositiva 1"},
         {"Linea 3: 50 60 750 60"}},
        {"across the second, 3 mm into the third", {{1000, 1200, 20170, 1200}, {0, 0, 0, 0}},
         {"Diapositiva 1", "Diapositiva 2"},
         {"Linea 3: 50 60 1008 60", "Linea 2: -450 60 508 60"}},
        {"across the second, a corner in the third",
         {{1000, 1200, 21000, 1200}, {21000, 1200, 21000, 3000}, {0, 0, 0, 0}},
         {"Diapositiva 1", "Diapositiva 2"},
         {"Linea 3: 50 60 1050 60", "Linea 2: -450 60 550 60"}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        registro.clear();
        conta = 0;
        CaselleAlbero = {casella(0, 0, 100, 100)};
        qint32 H = 5000, W = 25000;
        EsportaPowerPoint(true, 0, H, W, k.linee, false, conta, false);
        CaselleAlbero = {casella(1000, 1000, 1000, 400)};
        EsportaPowerPoint(false, 0, H, W, k.linee, false, conta, false);
        EXPECT_EQ(righe("Diapositiva"), k.diapositive);
        EXPECT_EQ(conta, k.diapositive.size());
        EXPECT_EQ(righe("Linea"), k.tratti);
    }
}

TEST_F(EsportaPowerPointTest, SmallChartGivesOneSlideUprightUnlessWiderThanHigh) {
    struct Caso {
        qint32 W, H;
        int orientamento;
    };
    for (const Caso& c : {Caso{3000, 5000, 2}, Caso{5000, 3000, 1}, Caso{4000, 4000, 2}}) {
        registro.clear();
        conta = 0;
        CaselleAlbero.clear();
        grafico(c.W, c.H);
        EXPECT_EQ(righe("Diapositiva"), QStringList{"Diapositiva 1"}) << c.W << "x" << c.H;
        EXPECT_EQ(righe("Orientamento"), QStringList{QStringLiteral("Orientamento %1").arg(c.orientamento)}) << c.W;
    }
}

TEST_F(EsportaPowerPointTest, FittedPageTakesTheChartSizeOver20Point5AndNoCentring) {
    AdattaPagina = 1;
    CentraOrizzontale = *CentraVerticale = true;
    MargineSinistroPpt = 200;
    MargineAltoPpt = 100;
    CaselleAlbero = {casella(0, 0, 100, 100)};
    grafico(4100, 2050);
    EXPECT_EQ(righe("Dimensioni"), QStringList{"Dimensioni 200 100"});
    EXPECT_EQ(SpostamentoXPpt, 0);
    EXPECT_EQ(SpostamentoYPpt, 0);
    // Only the font's room and the margins moved the box; its outline keeps 2 points of
    // room around the text.
    EXPECT_EQ(registro.filter("Rettangolo 2:"), QStringList{"Rettangolo 2: 13 8 9 9"});
}

TEST_F(EsportaPowerPointTest, CentringShiftsTheBoxesByHalfTheUnfilledPage) {
    CentraOrizzontale = *CentraVerticale = true;
    CaselleAlbero = {casella(0, 0, 100, 100)};
    grafico(4000, 6000);
    EXPECT_EQ(SpostamentoXPpt, 3000);
    EXPECT_EQ(SpostamentoYPpt, 2000);
    EXPECT_EQ(CaselleAlbero[0].CasellaX, 100 + 3000);
    EXPECT_EQ(CaselleAlbero[0].CasellaY, 100 + 2000);
}

TEST_F(EsportaPowerPointTest, FrameIsAlwaysShapeOneAndLinesGoToTheBack) {
    for (bool cornice : {true, false}) {
        registro.clear();
        conta = 0;
        CornicePaginaPpt = cornice;
        CaselleAlbero.clear();
        grafico(4000, 4000, {casella(0, 0, 1000, 500), casella(2000, 0, 1000, 500)},
                {{1000, 250, 2000, 250}, {0, 0, 0, 0}});
        EXPECT_EQ(registro.filter("Motivo"), QStringList{QStringLiteral("Motivo 1 43 3 %1").arg(int(cornice))});
        EXPECT_EQ(righe("Riempimento 1 "), QStringList{"Riempimento 1 0"});
        EXPECT_EQ(righe("Linea"), QStringList{"Linea 4: 50 12 100 12"});
        EXPECT_EQ(righe("Fondo"), QStringList{"Fondo 4"});
    }
    // In the presentation the frame is the first shape added and the line lies lowest.
    ASSERT_TRUE(PresentazioneAperta());
}

TEST_F(EsportaPowerPointTest, MembershipOfBoxesAndLinesOnTheFrameEdge) {
    // Two columns: the first frame ends at 500 points.
    const std::vector<CasellaAlbero> caselle = {casella(10000, 1000, 1000, 400), casella(9500, 2000, 1000, 400)};
    grafico(15000, 5000, caselle, {{10000, 1000, 12000, 1000}, {0, 0, 0, 0}});
    ASSERT_EQ(righe("Diapositiva").size(), 2);
    const QStringList r = registro;
    const qsizetype seconda = r.indexOf("Diapositiva 2");
    const QStringList prima = r.mid(0, seconda), dopo = r.mid(seconda);
    // A box starting on the edge belongs to the first slide; a line starting there does not.
    EXPECT_TRUE(prima.contains("Rettangolo 2: 498 48 54 24"));
    EXPECT_TRUE(prima.filter("Linea").isEmpty());
    EXPECT_TRUE(dopo.contains("Rettangolo 2: -2 48 54 24"));
    EXPECT_EQ(dopo.filter("Linea"), QStringList{"Linea 4: 0 50 100 50"});
    // The box across the border is on both slides, at full size.
    EXPECT_TRUE(prima.contains("Rettangolo 3: 473 98 54 24"));
    EXPECT_TRUE(dopo.contains("Rettangolo 3: -27 98 54 24"));
}

// A fixed chart of many boxes and connectors over many slides, centred so that the first
// and last frames differ from the others: each slide gets exactly the boxes and lines
// that testing every one against its frame gives, numbered in the tables' order.
TEST_F(EsportaPowerPointTest, EachSlideGetsWhatTestingEveryPieceAgainstItsFrameGives) {
    CentraOrizzontale = *CentraVerticale = true;
    MargineSinistroPpt = 300;
    MargineAltoPpt = 200;
    const qint32 W = 43210, H = 31234;
    quint32 seme = 777;
    const auto caso = [&seme](qint32 n) {
        seme = seme * 1103515245u + 12345u;
        return qint32((seme >> 8) % quint32(n));
    };
    std::vector<CasellaAlbero> caselle;
    TabellaLinee linee;
    for (int i = 0; i < 300; ++i) {
        // Every third box starts on a multiple of the usable width, give or take a twip.
        const qint32 x = i % 3 == 0 ? 9400 * caso(6) + caso(41) - 20 : caso(W + 2000) - 1000;
        CasellaAlbero b = casella(x, caso(H + 2000) - 1000, caso(2500) + 1, caso(800) + 1, QStringLiteral("c%1").arg(i));
        b.TestoX = caso(60);
        b.TestoY = caso(60);
        caselle.push_back(b);
        const qint32 lx = caso(W), ly = caso(H);
        if (i % 2) linee.push_back({lx, ly, lx + caso(20000), ly});
        else linee.push_back({lx, ly, lx, ly + caso(15000)});
    }
    linee.push_back({0, 0, 0, 0});
    grafico(W, H, caselle, linee);

    const auto vicino = [](double v) { return std::nearbyint(v); };
    const auto dentro = [](double inizio, double fine, double margine, double limite, bool stretto) {
        const bool primaDelLimite = stretto ? inizio < limite : inizio <= limite;
        return (primaDelLimite && inizio >= margine) || (inizio <= margine && margine <= fine);
    };
    const double ms = MargineSinistroPpt / 20.0, ma = MargineAltoPpt / 20.0;
    const double p = vicino(ImbottituraCasella() / 20.0);
    const qint32 Wc = std::min(W, LarghezzaUtilePpt), Hc = std::min(H, AltezzaUtilePpt);
    const qint32 C = W / LarghezzaUtilePpt + 1, R = H / AltezzaUtilePpt + 1;
    ASSERT_GT(C, 3);
    ASSERT_GT(R, 3);
    ASSERT_NE(SpostamentoXPpt, 0);
    QStringList attese;
    int diapositiva = 0;
    for (qint32 i = 0; i < C; ++i) {
        for (qint32 j = 0; j < R; ++j) {
            QStringList pezzi;
            const double ox = vicino(Wc / 20.0 * i), oy = vicino(Hc / 20.0 * j);
            const double FL = vicino(((i == 0 ? SpostamentoXPpt : 0) + MargineSinistroPpt) / 20.0);
            const double FT = vicino((MargineAltoPpt + (j == 0 ? SpostamentoYPpt : 0)) / 20.0);
            double FW = vicino((Wc + SpessoreCornice) / 20.0), FH = vicino(Hc / 20.0);
            if (i == 0 || i == C - 1) FW = vicino(FW - SpostamentoXPpt / 20.0);
            if (j == 0 || j == R - 1) FH = vicino(FH - SpostamentoYPpt / 20.0);
            pezzi << QStringLiteral("Rettangolo 1: %1 %2 %3 %4").arg(FL).arg(FT).arg(FW).arg(FH);
            int n = 2;
            for (const CasellaAlbero& b : caselle) {
                const double L = vicino((b.CasellaX + b.TestoX) / 20.0 - ox), Wb = vicino(b.TestoLarghezza / 20.0);
                const double T = vicino((b.CasellaY + b.TestoY) / 20.0 - oy), Hb = vicino(b.TestoAltezza / 20.0);
                // The outline takes its room around the text; the text alone decides the slides.
                if (dentro(L, L + Wb, ms, FL + FW, false) && dentro(T, T + Hb, ma, FT + FH, false))
                    pezzi << QStringLiteral("Rettangolo %1: %2 %3 %4 %5")
                                  .arg(n++)
                                  .arg(L - p)
                                  .arg(T - p)
                                  .arg(Wb + 2 * p)
                                  .arg(Hb + 2 * p);
            }
            for (size_t c = 0; c + 1 < linee.size(); ++c) {
                const SegmentoLinea& l = linee[c];
                const double x1 = vicino(l[0] / 20.0 - ox), x2 = vicino(l[2] / 20.0 - ox);
                const double y1 = vicino(l[1] / 20.0 - oy), y2 = vicino(l[3] / 20.0 - oy);
                if (dentro(x1, x2, ms, FL + FW, true) && dentro(y1, y2, ma, FT + FH, false))
                    pezzi << QStringLiteral("Linea %1: %2 %3 %4 %5").arg(n++).arg(x1).arg(y1).arg(x2).arg(y2);
            }
            // A part that holds neither a box nor a line is no slide.
            if (n == 2) continue;
            attese << QStringLiteral("Diapositiva %1").arg(++diapositiva) << pezzi;
        }
    }
    QStringList scritte;
    for (const QString& r : registro)
        if (r.startsWith("Diapositiva") || r.startsWith("Rettangolo") || r.startsWith("Linea")) scritte << r;
    EXPECT_GT(attese.size(), 600);
    EXPECT_EQ(scritte, attese);
}

TEST_F(EsportaPowerPointTest, BoxOutlineFollowsTheBoxFrameOption) {
    for (bool cornice : {true, false}) {
        registro.clear();
        conta = 0;
        CorniceCasellePpt = cornice;
        CaselleAlbero.clear();
        grafico(4000, 4000, {casella(0, 0, 1000, 500)});
        EXPECT_EQ(righe("Contorno 2"), QStringList{QStringLiteral("Contorno 2 %1").arg(int(cornice))});
    }
}

TEST_F(EsportaPowerPointTest, ThreeChartsOfTwoSlidesShareOnePresentation) {
    desktop.registraTipo("application/vnd.openxmlformats-officedocument.presentationml.presentation", "*.pptx");
    QTemporaryDir dir;
    ui->fileAnswers.push_back(dir.filePath("albero.pptx"));
    for (int k = 0; k < 3; ++k) {
        CaselleAlbero.clear();
        grafico(15000, 5000, {casella(100, 100, 100, 100), casella(11000, 100, 100, 100)}, {{0, 0, 0, 0}}, true, k == 2);
    }
    EXPECT_EQ(righe("Diapositiva"), (QStringList{"Diapositiva 1", "Diapositiva 2", "Diapositiva 3", "Diapositiva 4",
                                                 "Diapositiva 5", "Diapositiva 6"}));
    EXPECT_EQ(righe("Nuova").size(), 1);
    EXPECT_EQ(righe("Pagina").size(), 1);
    EXPECT_EQ(righe("Predefinita").size(), 1);
    EXPECT_LT(registro.indexOf(righe("Predefinita")[0]), registro.indexOf("Diapositiva 1"));
    // Saved once, under the file chosen; the dialog proposed the root's ID. (Opening the
    // file afterwards may ask for a program where no .pptx viewer is installed.)
    QVector<FileRequest> salvataggi;
    for (const FileRequest& f : ui->files)
        if (f.save) salvataggi << f;
    ASSERT_EQ(salvataggi.size(), 1);
    EXPECT_EQ(salvataggi[0].fileName, "I1.pptx");
    EXPECT_EQ(UltimoFilePpt(), dir.filePath("albero.pptx"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("albero.pptx")));
    EXPECT_FALSE(PresentazioneAperta());
}

TEST_F(EsportaPowerPointTest, CancellingTheSaveDialogWritesNothing) {
    grafico(4000, 4000, {}, {{0, 0, 0, 0}}, false, true);
    ASSERT_EQ(ui->files.size(), 1);
    EXPECT_TRUE(UltimoFilePpt().isEmpty());
    EXPECT_FALSE(PresentazioneAperta());
}

TEST_F(EsportaPowerPointTest, FileThatCannotBeWrittenIsReportedWithItsPath) {
    QTemporaryDir dir;
    QFile blocco(dir.filePath("file"));
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
    blocco.close();
    const QString percorso = dir.filePath("file/albero.pptx");
    ui->fileAnswers.push_back(percorso);
    grafico(4000, 4000, {}, {{0, 0, 0, 0}}, false, true);
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_TRUE(ui->messages[0].text.contains(percorso));
    EXPECT_FALSE(QFileInfo::exists(percorso));
    EXPECT_TRUE(UltimoFilePpt().isEmpty());
}

TEST_F(EsportaPowerPointTest, MarginsWiderThanThePageAreRefusedWithoutDividingByZero) {
    MargineSinistroPpt = 5000;
    grafico(4000, 4000, {}, {{0, 0, 0, 0}}, false, false);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{10910});
    EXPECT_TRUE(righe("Diapositiva").isEmpty());
    EXPECT_EQ(conta, 0);
}

TEST_F(EsportaPowerPointTest, WideMarginsShiftTheBoxesWithoutA16BitBound) {
    MargineSinistroPpt = 40000;   // about 70 cm
    LarghezzaPaginaPpt = 100000;
    CaselleAlbero = {casella(0, 0, 100, 100)};
    qint32 H = 1000, W = 1000;
    EsportaPowerPoint(true, 0, H, W, {{0, 0, 0, 0}}, false, conta, false);
    EXPECT_EQ(CaselleAlbero[0].CasellaX, 40100);
}

TEST_F(EsportaPowerPointTest, TheBoxOutlineStandsOffItsTextByThePadding) {
    CorniceCasellePpt = true;
    struct Caso {
        float punti;
        double margine;   // points
    } casi[] = {{10, 2}, {12, 3}, {4, 1}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.punti);
        registro.clear();
        conta = 0;
        DimensioneCarattere = c.punti;
        CaselleAlbero.clear();
        grafico(4000, 4000, {casella(1000, 1000, 1000, 400)});
        // The text stays where the layout put it: the outline is that much larger all round.
        const double m = c.margine;
        EXPECT_EQ(righe("Rettangolo 2:"),
                  QStringList{QStringLiteral("Rettangolo 2: %1 %2 %3 %4").arg(50 - m).arg(50 - m).arg(50 + 2 * m).arg(20 + 2 * m)});
    }
}
TEST_F(EsportaPowerPointTest, ALaidOutChartOnSeveralSlidesShowsEachBoxWholeOnOneSlide) {
    // A root and twelve children of 3000 x 1500 twips in aligned columns: about 21000
    // twips high on slides of 9000 usable, so boxes would fall across the slide edges.
    MargineSinistroPpt = *MargineAltoPpt = 500;
    PosizioneGenerazioni = 0;
    CaselleAlbero.clear();
    for (int k = 0; k <= 12; ++k) {
        CasellaAlbero b = casella(0, 0, 3000, 1500, QStringLiteral("Box %1").arg(k));
        b.CodiceCasella = k == 0 ? QStringLiteral(" 1,") : QStringLiteral(" 1,%1,").arg(k, 2);
        b.Generazione = k == 0 ? 0 : 1;
        b.LarghezzaCasella = 3000;
        b.AltezzaCasella = 1500;
        ImbottisciCasella(b);
        CaselleAlbero.push_back(b);
    }
    bool adatta = false, rilegge = false, multiplo = false, ultimo = false;
    AnteprimaRiempi0(adatta, rilegge, multiplo, conta, ultimo);
    ASSERT_GE(righe("Diapositiva").size(), 3);
    // Each text's outline lies on its slide's page (500 x 500 points), and each box shows once.
    QHash<QString, QStringList> forme;   // shape number -> its rectangle, on the current slide
    QStringList testi;
    for (const QString& riga : registro) {
        if (riga.startsWith("Diapositiva")) forme.clear();
        if (riga.startsWith("Rettangolo ")) {
            const QString n = riga.section(':', 0, 0).section(' ', 1, 1);
            forme[n] = riga.section(':', 1).trimmed().split(' ');
        }
        if (!riga.startsWith("Testo ")) continue;
        const QString n = riga.section(' ', 1, 1);
        testi << riga.section(' ', 2);
        ASSERT_TRUE(forme.contains(n)) << riga.toStdString();
        const QStringList r = forme[n];
        const double l = r[0].toDouble(), t = r[1].toDouble(), w = r[2].toDouble(), h = r[3].toDouble();
        SCOPED_TRACE(riga.toStdString());
        EXPECT_GE(l, 0);
        EXPECT_GE(t, 0);
        EXPECT_LE(l + w, 500);
        EXPECT_LE(t + h, 500);
    }
    EXPECT_EQ(testi.size(), 13);
    EXPECT_EQ(testi.removeDuplicates(), 0);
}

}  // namespace
