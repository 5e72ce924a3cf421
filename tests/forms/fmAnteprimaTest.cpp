#include "charts/ImpostazioniGrafica.h"
#include "ui/charts/preview/fmAnteprima.h"

#include "charts/CaselleAlbero.h"
#include "charts/ComandoGrafico.h"
#include "charts/Condivise.h"
#include "charts/PassiGrafico.h"
#include "charts/RialzaImpostaStampa.h"
#include "charts/TestiCaselle.h"
#include "charts/output/Stampante.h"
#include "charts/print/StampaFogli.h"
#include "shell/Condivise.h"
#include "shell/MenuAlbero.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "ui/charts/print/fmPagina.h"
#include "ui/windows/fmGuida.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class MenuFinto : public MenuDomo {
public:
    QMap<QString, bool> abilitate;
    QStringList popup;
    static QString k(const QString& m, int i) { return QStringLiteral("%1 %2").arg(m).arg(i); }
    bool VoceAbilitata(const QString& m, int i) const override { return abilitate.value(k(m, i)); }
    void AbilitaVoce(const QString& m, int i, bool a) override { abilitate[k(m, i)] = a; }
    bool VoceSpuntata(const QString&, int) const override { return false; }
    void SpuntaVoce(const QString&, int, bool) override {}
    std::optional<EsitoMenu> MostraPopup(const QString& menu, const QString& finestra) override {
        popup << menu + " " + finestra;
        return std::nullopt;
    }
    int NodiArchivio() const override { return 0; }
    void RimuoviNodoArchivio() override {}
    bool PulsantePremuto(int) const override { return false; }
    void ImpostaPulsante(int, bool, int) override {}
    void AggiornaBarraStato() override {}
};

class ImpostaStampaFinta : public FinestraAusiliaria {
public:
    int rialzata = 0;
    void Abilita(bool) override {}
    void Rialza() override { ++rialzata; }
};

CasellaAlbero casella(const QString& id, qint32 x, qint32 y, const QString& testo) {
    CasellaAlbero b;
    b.IdIndividuo = id;
    b.CasellaX = x;
    b.CasellaY = y;
    b.TestoX = 60;
    b.TestoY = 60;
    b.TestoLarghezza = 2000;
    b.TestoAltezza = 600;
    b.LarghezzaCasella = 2120;
    b.AltezzaCasella = 720;
    b.TestoCasella = testo;
    return b;
}

class fmAnteprimaTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        CollegaAnteprime();
        MenuPrincipale = &menu;
        FinestraDomo = &principale;
        ModoDisposizione = 4;
        TwipPerUnita = 567;
        ColoreSfondo = 0xFFFFFF;
        NomeCarattere = QStringLiteral("DejaVu Sans");
        CaratteriComuni()[2].setPointSizeF(10);
        Stampante = RecordStampante{};
        Stampante.LarghezzaStampabile = 11340;   // 20 cm
        Stampante.AltezzaStampabile = 17010;     // 30 cm
        Seleziona(QStringLiteral("I1"));
        LineaAlbero = 0;
        ComandoInAttesa = 0;
    }
    void TearDown() override {
        for (int r = 0; r < Anteprime.Righe(); ++r)
            if (auto* f = dynamic_cast<fmAnteprima*>(Anteprime.Finestra(r))) delete f;
        MenuPrincipale = nullptr;
        FinestraDomo = nullptr;
        FinestraImpostaStampa = nullptr;
        ImpostaStampaCaricato = false;
        LimitePaginaTwip = LimitePaginaPredefinito;
        CaselleAlbero.clear();
        StoreFixture::TearDown();
    }
    // A chart of I1 with I2 and I7, laid out on one sheet (or two down).
    fmAnteprima* apri(bool dueFogli = false, bool multiplo = false) {
        CaselleAlbero = {casella("I1", 0, 2000, "Primo\r\nRadice"), casella("I2", 3000, 200, "Secondo"),
                         casella("I7", 3000, 4000, "Settimo")};
        const TabellaLinee linee{{2120, 2360, 2560, 2360}, {2560, 560, 2560, 4360}, {0, 0, 0, 0}};
        MostraAnteprimaCarta(5500, dueFogli ? 20000 : 5000, linee, multiplo);
        auto* f = dynamic_cast<fmAnteprima*>(Anteprime.Attiva());
        if (f) {
            f->resize(700, 520);
            QApplication::processEvents();
        }
        return f;
    }
    QPoint centro(fmAnteprima* f, int i) {
        const ElementoPagina& e = f->Geometria().Label1[size_t(i)];
        const double s = f->Scala();
        return QPoint(int((e.x + e.w / 2) * s), int((e.y + e.h / 2) * s));
    }
    MenuFinto menu;
    PrincipaleFinto principale;
};

TEST_F(fmAnteprimaTest, PreviewsTakeTheFirstFreeSlotAndNameItInTheirCaption) {
    fmAnteprima* a = apri();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Riga(), 0);
    EXPECT_EQ(a->windowTitle(), "1 - " + VocStr(167) + " - " + ArchivioCorrente);
    EXPECT_EQ(IndiceNuovaAnteprima, 0);
    EXPECT_EQ(AnteprimeAperte, 1);
    EXPECT_EQ(FinestraInCostruzione, 0);
    EXPECT_EQ(TipoFinestraAttiva, 5);
    fmAnteprima* b = apri();
    EXPECT_EQ(b->Riga(), 1);
    // The record keeps the chart after the layout dropped its boxes.
    EXPECT_TRUE(CaselleAlbero.size() == 3u);
    CaselleAlbero.clear();
    const RecordAnteprima* r = RecordDiRiga(1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Caselle.size(), 3u);
    EXPECT_EQ(r->Linee.size(), 3u);
    EXPECT_EQ(r->IdRadice, "I1");
    EXPECT_EQ(r->Linea, 1);
    EXPECT_EQ(r->LarghezzaStampabile, 11340);
    EXPECT_FLOAT_EQ(r->Zoom, 1);
    a->close();
    QApplication::processEvents();
    EXPECT_FALSE(Anteprime.InUso(0));
    EXPECT_EQ(RecordDiRiga(0), nullptr);
    EXPECT_EQ(apri()->Riga(), 0);
    // Five open, the third closed: the next takes the third slot.
    apri();
    apri();
    ASSERT_EQ(Anteprime.Righe(), 4);
    apri();
    dynamic_cast<fmAnteprima*>(Anteprime.Finestra(2))->close();
    QApplication::processEvents();
    fmAnteprima* c = apri();
    EXPECT_EQ(c->Riga(), 2);
    EXPECT_TRUE(c->windowTitle().startsWith("3 - "));
}

TEST_F(fmAnteprimaTest, AMultipleTreeRunPrefixesItsNumber) {
    NumeroGrafico = 3;
    fmAnteprima* f = apri(false, true);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "|3| 1 - " + VocStr(167) + " - " + ArchivioCorrente);
    NumeroGrafico = 0;
}

TEST_F(fmAnteprimaTest, TheSheetDialogGetsEveryOpenPreviewWithItsCaptionChartAndSheet) {
    fmAnteprima* a = apri();
    NumeroGrafico = 2;
    fmAnteprima* b = apri(true, true);
    NumeroGrafico = 0;
    ASSERT_TRUE(a && b);
    a->close();
    QApplication::processEvents();
    fmAnteprima* c = apri();
    ASSERT_TRUE(c);
    // Rows 0 (c, active) and 1 (b) are open; the active one is c, found in the list.
    const AnteprimeStampa s = FonteAnteprimeStampa()();
    ASSERT_EQ(s.Anteprime.size(), 2u);
    ASSERT_EQ(s.Attiva, 0);
    const GraficoStampa& attiva = s.Anteprime[0];
    EXPECT_EQ(attiva.Didascalia, c->windowTitle());
    EXPECT_EQ(attiva.LarghezzaGrafico, 5500);
    EXPECT_EQ(attiva.AltezzaGrafico, 5000);
    ASSERT_EQ(attiva.Caselle.size(), 3u);
    EXPECT_EQ(attiva.Caselle[0].Testo, "Primo\r\nRadice");
    EXPECT_EQ(attiva.Linee.size(), 2u);   // the spare last segment left out
    EXPECT_EQ(attiva.Foglio.LarghezzaStampabile, 11340);
    EXPECT_EQ(attiva.Foglio.AltezzaStampabile, 17010);
    EXPECT_TRUE(s.Anteprime[1].Didascalia.startsWith("|2| "));
    EXPECT_EQ(s.Anteprime[1].AltezzaGrafico, 20000);
}

TEST_F(fmAnteprimaTest, ZoomCommandsChangeTheFactorOnceAndOnlyWithAPreview) {
    fmAnteprima* f = apri();
    ASSERT_TRUE(f);
    f->Slider1->setValue(5);
    const CursoreAnteprima prima = f->LeggiCursore(1);
    const qint32 posizione = f->PosizioneX();
    f->SezioneX() = 7;
    ui->messages.clear();
    ComandoGrafico(GraficoZoom100);
    EXPECT_EQ(f->LeggiCursore(1).valore, prima.valore);
    EXPECT_EQ(f->LeggiCursore(1).massimo, prima.massimo);
    EXPECT_EQ(f->PosizioneX(), posizione);
    EXPECT_EQ(f->SezioneX(), 7);
    const int larghezza = f->Picture2->width();
    ComandoGrafico(GraficoZoom50);
    EXPECT_FLOAT_EQ(RecordAttivo()->Zoom, 0.5f);
    EXPECT_NEAR(f->Picture2->width(), larghezza / 2, 1);
    EXPECT_FLOAT_EQ(f->Geometria().dimensioneCarattere, RecordAttivo()->DimensioneCarattere / 2);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(fmAnteprimaTest, APageBeyondTheLimitShowsItsSegmentsOnTheSlider) {
    LimitePaginaTwip = 20 * 567;
    ui->messages.clear();
    fmAnteprima* f = apri(true);
    ASSERT_TRUE(f);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{228});
    EXPECT_EQ(ParametroMessaggio[1], "4");   // 60 cm in pages of 20
    EXPECT_TRUE(f->Slider2->selezione);
    EXPECT_FALSE(f->Slider1->selezione);
    // Scrolling down past the first segment draws the second quietly.
    ui->messages.clear();
    f->Slider2->setValue(35);
    EXPECT_EQ(f->SezioneY(), 2);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(f->Geometria().Oy, 20 * 567);
    EXPECT_DOUBLE_EQ(f->BordoAlto(), (2 - 1) * 20.0 - 35 - f->AltezzaViewport() / 1134.0);
}

TEST_F(fmAnteprimaTest, AClickOnABoxMakesItsPersonCurrentAndTheViewportTheRoot) {
    fmAnteprima* f = apri();
    ASSERT_TRUE(f);
    // The first activation only clears the guard.
    f->IgnoraEventi() = true;
    Seleziona(QStringLiteral("X"));
    menu.abilitate.clear();
    f->Form_Activate();
    EXPECT_FALSE(f->IgnoraEventi());
    EXPECT_EQ(IdCorrente, "X");
    EXPECT_TRUE(menu.abilitate.isEmpty());

    QTest::mouseClick(f->Picture2, Qt::LeftButton, {}, centro(f, 2));
    EXPECT_EQ(IdCorrente, "I7");
    EXPECT_EQ(FonteSelezione, 5);
    EXPECT_EQ(principale.pannelli.value(3), "I7");
    for (int i : {1, 2, 3, 4, 7, 54}) EXPECT_TRUE(menu.abilitate.value(MenuFinto::k("mnuAlberoItem", i))) << i;
    EXPECT_FALSE(menu.abilitate.value(MenuFinto::k("mnuAlberoItem", 55)));
    EXPECT_TRUE(menu.popup.isEmpty());

    QFocusEvent fuoco(QEvent::FocusIn);
    QApplication::sendEvent(f->Picture1, &fuoco);
    EXPECT_EQ(IdCorrente, "I1");
    EXPECT_EQ(principale.pannelli.value(3), "I1");
    for (int i : {1, 2, 3, 4, 7, 54}) EXPECT_FALSE(menu.abilitate.value(MenuFinto::k("mnuAlberoItem", i))) << i;

    // The zoom items follow the factor; one of no item leaves them.
    const QString q = QStringLiteral("mnuAlberoItemQuater");
    struct Caso {
        float zoom;
        bool cambia, z100, z50, z25;
    } casi[] = {{1, true, false, true, true}, {0.5f, true, true, false, true}, {0.25f, true, true, true, false},
                {0.75f, false, false, false, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.zoom);
        RecordAttivo()->Zoom = c.zoom;
        menu.abilitate.clear();
        f->Identifica(false, QString());
        EXPECT_EQ(menu.abilitate.contains(MenuFinto::k(q, 65)), c.cambia);
        if (!c.cambia) continue;
        EXPECT_EQ(menu.abilitate.value(MenuFinto::k(q, 65)), c.z100);
        EXPECT_EQ(menu.abilitate.value(MenuFinto::k(q, 66)), c.z50);
        EXPECT_EQ(menu.abilitate.value(MenuFinto::k(q, 67)), c.z25);
    }
}

TEST_F(fmAnteprimaTest, ARightClickOnABoxOfAVanishedArchiveSaysSoAndShowsNoPopup) {
    fmAnteprima* f = apri();
    ASSERT_TRUE(f);
    const QString archivio = ArchivioCorrente;
    RecordAttivo()->Archivio = QDir::tempPath() + QStringLiteral("/stirpo-no-such-archive.rdb");
    ComandoInAttesa = 60;
    ImpostaStampaCaricato = true;
    ImpostaStampaFinta dialogo;
    FinestraImpostaStampa = &dialogo;
    ui->messages.clear();
    QTest::mouseClick(f->Picture2, Qt::RightButton, {}, centro(f, 1));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{10});
    EXPECT_TRUE(menu.popup.isEmpty());
    EXPECT_EQ(ArchivioCorrente, archivio);   // not switched to the missing file
    EXPECT_EQ(IdCorrente, "I2");
    EXPECT_EQ(dialogo.rialzata, 0);           // the waiting dialog stays where it is
}

TEST_F(fmAnteprimaTest, TheFirstReleaseRaisesAWaitingSetUpDialog) {
    struct Caso {
        const char* dove;
    } casi[] = {{"box"}, {"page"}, {"viewport"}};
    fmAnteprima* f = apri();
    ASSERT_TRUE(f);
    ImpostaStampaFinta dialogo;
    FinestraImpostaStampa = &dialogo;
    ImpostaStampaCaricato = true;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dove);
        dialogo.rialzata = 0;
        ComandoInAttesa = 60;
        auto rilascia = [&] {
            const QString dove = c.dove;
            if (dove == "box") QTest::mouseClick(f->Picture2, Qt::LeftButton, {}, centro(f, 0));
            if (dove == "page") QTest::mouseClick(f->Picture2, Qt::LeftButton, {}, QPoint(2, 2));
            if (dove == "viewport") {
                QMouseEvent e(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                              Qt::NoModifier);
                QApplication::sendEvent(f->Picture1, &e);
            }
        };
        rilascia();
        EXPECT_EQ(dialogo.rialzata, 1);
        EXPECT_EQ(ComandoInAttesa, 0);
        rilascia();
        EXPECT_EQ(dialogo.rialzata, 1);
    }
}

TEST_F(fmAnteprimaTest, KeysScrollTheSlidersAndF8OpensTheAlberoPopup) {
    fmAnteprima* f = apri(true);
    ASSERT_TRUE(f);
    const int piccolo = f->Slider1->singleStep();
    ASSERT_GT(piccolo, 0);
    f->Slider1->setValue(0);
    QTest::keyClick(f->Slider1, Qt::Key_Right);
    EXPECT_EQ(f->Slider1->value(), 2 * piccolo);   // the window's and the slider's handler
    menu.popup.clear();
    QTest::keyClick(f->Picture2, Qt::Key_F8);
    EXPECT_EQ(f->Slider1->value(), 3 * piccolo);
    EXPECT_EQ(menu.popup, QStringList{"mnuAlbero fmAnteprima"});
    EXPECT_EQ(IdCorrente, "I1");
    f->Slider2->setValue(f->Slider2->maximum());
    const int fondo = f->Slider2->value();
    const qint32 posizione = f->PosizioneY();
    QTest::keyClick(f->Picture2, Qt::Key_PageDown);
    EXPECT_EQ(f->Slider2->value(), fondo);
    EXPECT_EQ(f->PosizioneY(), posizione);
    QTest::keyClick(f->Picture2, Qt::Key_PageUp);
    EXPECT_LT(f->Slider2->value(), fondo);
    // While suspended the sliders move nothing.
    f->ScorrimentoSospeso() = true;
    const qint32 x = f->PosizioneX();
    f->Slider1->setValue(f->Slider1->maximum());
    EXPECT_EQ(f->PosizioneX(), x);
    f->ScorrimentoSospeso() = false;
}

TEST_F(fmAnteprimaTest, F1OverThePageOrASliderShowsThePreviewsHelpPage) {
    fmAnteprima* f = apri(true);
    ASSERT_TRUE(f);
    for (QWidget* dove : {static_cast<QWidget*>(f->Picture2), static_cast<QWidget*>(f->Slider1)}) {
        MostraGuida("fmIniVel.htm");
        ASSERT_FALSE(fmGuida::Istanza()->PaginaCorrente().endsWith("fmAnteprima.htm", Qt::CaseInsensitive));
        const int valore = f->Slider1->value();
        QTest::keyClick(dove, Qt::Key_F1);
        EXPECT_TRUE(fmGuida::Istanza()->PaginaCorrente().endsWith("fmAnteprima.htm", Qt::CaseInsensitive))
            << dove->objectName().toStdString();
        EXPECT_EQ(f->Slider1->value(), valore);   // the key only asks for help
    }
    fmGuida::Istanza()->close();
}

TEST_F(fmAnteprimaTest, APictureThatCannotBeReadLeavesItsBoxWithoutIt) {
    QTemporaryDir dir;
    const QString buona = dir.filePath("buona.png");
    QImage im(20, 30, QImage::Format_RGB32);
    im.fill(Qt::red);
    ASSERT_TRUE(im.save(buona));
    const QString cattiva = dir.filePath("cattiva.jpg");
    QFile c(cattiva);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write("not a picture");
    c.close();
    CaselleAlbero = {casella("I1", 0, 0, "Uno"), casella("I2", 3000, 0, "Due"), casella("I3", 6000, 0, "Tre")};
    const QString files[] = {buona, cattiva, dir.filePath("assente.png")};
    for (int i = 0; i < 3; ++i) {
        CaselleAlbero[size_t(i)].ImmagineFile = files[i];
        CaselleAlbero[size_t(i)].NumeroImmagine = i;
        CaselleAlbero[size_t(i)].ImmagineX = 1500;
        CaselleAlbero[size_t(i)].ImmagineLarghezza = 400;
        CaselleAlbero[size_t(i)].ImmagineAltezza = 600;
    }
    ui->messages.clear();
    MostraAnteprimaCarta(9000, 2000, TabellaLinee{{0, 0, 0, 0}}, false);
    auto* f = dynamic_cast<fmAnteprima*>(Anteprime.Attiva());
    ASSERT_TRUE(f);
    EXPECT_TRUE(ui->messages.isEmpty());
    ASSERT_EQ(f->Geometria().Image1.size(), 3u);
    EXPECT_TRUE(f->Image1Caricata(0));
    EXPECT_FALSE(f->Image1Caricata(1));
    EXPECT_FALSE(f->Image1Caricata(2));
    EXPECT_EQ(f->TagImage1(1), "I2");
    EXPECT_EQ(f->CaptionLabel1(2), "Tre");
    // The picture is painted in its place.
    const QImage pagina = f->Picture2->grab().toImage();
    const ElementoPagina& e = f->Geometria().Image1[0];
    const double s = f->Scala();
    const QColor colore = pagina.pixelColor(int((e.x + e.w / 2) * s), int((e.y + e.h / 2) * s));
    EXPECT_GT(colore.red(), 200);
    EXPECT_LT(colore.green(), 60);
}

TEST_F(fmAnteprimaTest, ThePageIsDrawnWhereTheArraysSay) {
    for (float z : {1.0f, 0.5f}) {
        SCOPED_TRACE(z);
        fmAnteprima* f = apri(true);
        ASSERT_TRUE(f);
        if (z != 1.0f) ZoomAnteprima(z);
        const QImage pagina = f->Picture2->grab().toImage();
        const double s = f->Scala();
        auto scuro = [](QColor c) { return c.red() < 128 && c.green() < 128 && c.blue() < 128; };
        const GeometriaZoom& g = f->Geometria();
        // Every box's text is inside its rectangle, and nothing dark lies between the boxes
        // away from the connectors.
        for (size_t i = 0; i < g.Label1.size(); ++i) {
            SCOPED_TRACE(i);
            const ElementoPagina& e = g.Label1[i];
            const QRect r(int(e.x * s), int(e.y * s), int(e.w * s), int(e.h * s));
            int dentro = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (pagina.rect().contains(x, y) && scuro(pagina.pixelColor(x, y))) ++dentro;
            EXPECT_GT(dentro, z == 1.0f ? 20 : 5);
        }
        int fuori = 0;
        const int xLibero = int((g.Label1[0].x + g.Label1[0].w + 60 * z) * s);
        for (int y = 0; y < int(g.Label1[0].y * s) - 2; ++y)
            if (scuro(pagina.pixelColor(xLibero, y))) ++fuori;
        EXPECT_EQ(fuori, 0);
        // The sheet border between the two rows of sheets.
        ASSERT_GE(g.Line2.size(), 3u);
        int riga = -1;
        for (const LineaPagina& l : g.Line2)
            if (l.visibile && l.y1 == l.y2 && l.y1 > 0) riga = int(l.y1 * s);
        ASSERT_GT(riga, 0);
        int grigi = 0;
        for (int x = 0; x < pagina.width(); ++x) {
            bool trovato = false;
            for (int dy = -1; dy <= 1 && !trovato; ++dy) {
                const QColor c = pagina.pixelColor(x, std::clamp(riga + dy, 0, pagina.height() - 1));
                trovato = c != QColor(Qt::white);
            }
            if (trovato) ++grigi;
        }
        EXPECT_GT(grigi, pagina.width() / 3);
        f->close();
        QApplication::processEvents();
    }
}

// The preview draws each line of a box in the metrics the layout measured it in: no line is
// drawn wider than its box, at any zoom, so none loses its end ("10 feb" stays "10 feb").
TEST_F(fmAnteprimaTest, EachLineOfABoxIsDrawnNoWiderThanItWasMeasured) {
    const QStringList testi = {QStringLiteral("Mario /Rossi/\r\nlunedì 10 feb 1840\r\nRoma"),
                               QStringLiteral("WWWWW MMMMM mmmmm"), QStringLiteral("iiiii lllll 11111 ....."),
                               QStringLiteral("Ottaviano Augusto\r\n† 19 ago 14, Nola")};
    for (float punti : {7.5f, 9.0f, 12.0f}) {
        SCOPED_TRACE(punti);
        ASSERT_TRUE(ImpostaCarattereMisura(NomeCarattere, punti, false, false, 0));
        CaselleAlbero.clear();
        for (int i = 0; i < testi.size(); ++i) {
            CasellaAlbero b = casella(QStringLiteral("I%1").arg(i + 1), 0, 300 + 1500 * i, testi[i]);
            const MisuraTesto m = DumbLab(testi[i]);
            b.TestoLarghezza = LarghezzaTestoCasella(m.Width);
            b.TestoAltezza = qint32(m.Height);
            CaselleAlbero.push_back(b);
        }
        MostraAnteprimaCarta(8000, 8000, TabellaLinee{{0, 0, 0, 0}}, false);
        auto* f = dynamic_cast<fmAnteprima*>(Anteprime.Attiva());
        ASSERT_TRUE(f);
        f->resize(700, 520);
        QApplication::processEvents();
        for (float z : {1.0f, 0.5f, 2.0f}) {
            SCOPED_TRACE(z);
            if (z != 1.0f) ZoomAnteprima(z);
            const QFontMetricsF fm(f->Picture2->CarattereTesti(), f->Picture2);
            const double k = f->Picture2->ScalaTesti();
            const GeometriaZoom& g = f->Geometria();
            ASSERT_EQ(g.Label1.size(), size_t(testi.size()));
            for (int i = 0; i < testi.size(); ++i) {
                const ElementoPagina& e = g.Label1[size_t(i)];
                for (const QString& riga : testi[i].split(QStringLiteral("\r\n"))) {
                    // Within one screen pixel at the zoom (the layout keeps whole twips).
                    EXPECT_LE(fm.horizontalAdvance(riga) * k, e.w + TwipPerPixel * z) << riga.toStdString();
                }
                EXPECT_LE(fm.lineSpacing() * k * testi[i].count(QStringLiteral("\r\n")), e.h + TwipPerPixel * z);
            }
        }
        f->close();
        QApplication::processEvents();
    }
}


// A line of text that pdftotext found on a printed page: its words joined by blanks and its
// extent in points.
struct RigaStampata {
    QString testo;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The lines of the first page of a PDF file with their boxes, and the page's size in points.
std::vector<RigaStampata> righeStampate(const QString& pdf, QSizeF* pagina) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    QXmlStreamReader x(p.readAllStandardOutput());
    std::vector<RigaStampata> righe;
    QStringList parole;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("page")) {
            *pagina = QSizeF(x.attributes().value("width").toDouble(), x.attributes().value("height").toDouble());
        } else if (x.isStartElement() && x.name() == QLatin1String("line")) {
            const auto a = x.attributes();
            righe.push_back({QString(), a.value("xMin").toDouble(), a.value("yMin").toDouble(), a.value("xMax").toDouble(),
                             a.value("yMax").toDouble()});
            parole.clear();
        } else if (x.isStartElement() && x.name() == QLatin1String("word")) {
            parole << x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("line") && !righe.empty()) {
            righe.back().testo = parole.join(QLatin1Char(' '));
        }
    }
    return righe;
}

// What the preview shows is what is printed: each box's lines come out of the PDF printer
// as the preview draws them, each as wide as the preview draws it, and none past its box.
// The screen's whole-pixel font sizes (10 points are 13 pixels, 8.5 are 11) made printed
// lines wider than their boxes.
TEST_F(fmAnteprimaTest, EachBoxPrintsTheLinesThePreviewShowsAsWideAsItShowsThem) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    const QStringList testi = {
        QString::fromUtf8("Maria Vittoria dal Pozzo della Cisterna\r\nlunedì 10 febbraio 1840, Torino, Piemonte\r\n"
                          "† mercoledì 8 novembre 1876, Sanremo, Liguria"),
        QString::fromUtf8("Ottaviano Augusto\r\n† 19 ago 14, Nola, Campania, Italia"),
        QStringLiteral("WWWWW MMMMM mmmmm iiiii lllll 11111"),
        QString::fromUtf8("Alexandrina Victoria of Hanover\r\nKensington Palace, London, England\r\n"
                          "giovedì 24 maggio 1819")};
    for (float punti : {10.0f, 8.5f, 12.0f}) {
        SCOPED_TRACE(punti);
        ASSERT_TRUE(ImpostaCarattereMisura(NomeCarattere, punti, false, false, 0));
        CaselleAlbero.clear();
        qint32 larghezza = 0;
        for (int i = 0; i < testi.size(); ++i) {
            CasellaAlbero b = casella(QStringLiteral("I%1").arg(i + 1), 300, 300 + 1800 * i, testi[i]);
            const MisuraTesto m = DumbLab(testi[i]);
            b.TestoLarghezza = LarghezzaTestoCasella(m.Width);
            b.TestoAltezza = qint32(m.Height);
            b.LarghezzaCasella = b.TestoLarghezza + 120;
            larghezza = std::max(larghezza, b.CasellaX + b.LarghezzaCasella);
            CaselleAlbero.push_back(b);
        }
        MostraAnteprimaCarta(larghezza + 300, 300 + 1800 * qint32(testi.size()), TabellaLinee{{0, 0, 0, 0}}, false);
        auto* f = dynamic_cast<fmAnteprima*>(Anteprime.Attiva());
        ASSERT_TRUE(f);
        f->resize(700, 520);
        QApplication::processEvents();

        // The chart as the sheet dialog prints it, into a PDF file.
        const AnteprimeStampa aperte = FonteAnteprimeStampa()();
        ASSERT_GE(aperte.Attiva, 0);
        const GraficoStampa& g = aperte.Anteprime[size_t(aperte.Attiva)];
        const QString pdf = env.path(QStringLiteral("anteprima.pdf"));
        {
            StampantePdf stampante(pdf, g.Foglio);
            ImpostaStampaAnteprima(true, g, stampante);
            ASSERT_TRUE(StampaAlbero(g, [](qint64) { return true; }, stampante));
        }
        QSizeF pagina;
        const std::vector<RigaStampata> stampate = righeStampate(pdf, &pagina);
        ASSERT_FALSE(stampate.empty());
        // Points on the page to twips of the chart, stretched over the printable area.
        const double kx = g.Foglio.LarghezzaStampabile / pagina.width();
        const double ky = g.Foglio.AltezzaStampabile / pagina.height();

        const QFontMetricsF fm(f->Picture2->CarattereTesti(), f->Picture2);
        const double k = f->Picture2->ScalaTesti();
        const GeometriaZoom& geo = f->Geometria();
        ASSERT_EQ(geo.Label1.size(), size_t(testi.size()));
        for (int i = 0; i < testi.size(); ++i) {
            SCOPED_TRACE(i);
            const ElementoPagina& e = geo.Label1[size_t(i)];
            const QStringList mostrate = f->CaptionLabel1(i).split(QStringLiteral("\r\n"));
            QStringList lette;
            std::vector<const RigaStampata*> sue;
            for (const RigaStampata& r : stampate) {
                const double centro = (r.y1 + r.y2) / 2 * ky;
                if (centro >= e.y && centro <= e.y + e.h) sue.push_back(&r);
            }
            std::sort(sue.begin(), sue.end(), [](auto* a, auto* b) { return a->y1 < b->y1; });
            for (const RigaStampata* r : sue) lette << r->testo;
            QStringList attese;
            for (const QString& m : mostrate) attese << m.simplified();
            ASSERT_EQ(lette, attese);
            for (int j = 0; j < int(sue.size()); ++j) {
                SCOPED_TRACE(attese[j].toStdString());
                const double inizio = sue[size_t(j)]->x1 * kx, fine = sue[size_t(j)]->x2 * kx;
                const double mostrata = fm.horizontalAdvance(mostrate[j]) * k;
                // Within a hundredth of the line, and never past its box by more than a
                // twentieth of a character.
                EXPECT_NEAR(fine - inizio, mostrata, mostrata * 0.01 + 10);
                EXPECT_NEAR(inizio, e.x, 15);
                EXPECT_LE(fine, e.x + e.w + punti);
            }
        }
        f->close();
        QApplication::processEvents();
    }
}


// At its first size the preview shows the whole page of a small chart with a margin round
// it, left of the vertical slider and above the horizontal one: the first box's left edge
// is not cut and no part of the page lies under a slider.
TEST_F(fmAnteprimaTest, TheFirstLayoutShowsTheWholePageInsideItsMargin) {
    // A sheet of 10 x 8 cm, smaller than the window's first size.
    Stampante.LarghezzaStampabile = 5670;
    Stampante.AltezzaStampabile = 4536;
    CaselleAlbero = {casella("I1", 0, 0, "Primo\r\nRadice"), casella("I2", 3000, 200, "Secondo")};
    MostraAnteprimaCarta(5500, 3000, TabellaLinee{{0, 0, 0, 0}}, false);
    auto* f = dynamic_cast<fmAnteprima*>(Anteprime.Attiva());
    ASSERT_TRUE(f);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QApplication::processEvents();
    const QRect pagina(f->Picture2->mapTo(f, QPoint(0, 0)), f->Picture2->size());
    const QRect vista(f->Picture1->mapTo(f, QPoint(0, 0)), f->Picture1->size());
    const QRect cliente = f->widget()->geometry();
    const QRect verticale(f->Slider2->mapTo(f, QPoint(0, 0)), f->Slider2->size());
    const QRect orizzontale(f->Slider1->mapTo(f, QPoint(0, 0)), f->Slider1->size());
    SCOPED_TRACE(QStringLiteral("page %1,%2 %3x%4 client %5,%6 %7x%8 sliders x %9 y %10")
                     .arg(pagina.x()).arg(pagina.y()).arg(pagina.width()).arg(pagina.height())
                     .arg(cliente.x()).arg(cliente.y()).arg(cliente.width()).arg(cliente.height())
                     .arg(verticale.x()).arg(orizzontale.y()).toStdString());
    // The page inside the window's client area and the viewport, a margin left and above.
    EXPECT_TRUE(vista.contains(pagina));
    EXPECT_GE(pagina.left(), std::max(cliente.left(), vista.left()) + 4);
    EXPECT_GE(pagina.top(), std::max(cliente.top(), vista.top()) + 4);
    // Its first box's left edge shows: the box starts at the page's left edge.
    EXPECT_EQ(f->Geometria().Label1[0].x, 60);
    // Left of the vertical slider, above the horizontal one.
    EXPECT_LE(pagina.right(), verticale.left());
    EXPECT_LE(pagina.bottom(), orizzontale.top());
    EXPECT_TRUE(cliente.contains(verticale.united(orizzontale)));
    f->close();
    QApplication::processEvents();

    // A page larger than the window is seen up to the sliders, never under them.
    Stampante.LarghezzaStampabile = 11340;
    Stampante.AltezzaStampabile = 17010;
    MostraAnteprimaCarta(5500, 3000, TabellaLinee{{0, 0, 0, 0}}, false);
    auto* g = dynamic_cast<fmAnteprima*>(Anteprime.Attiva());
    ASSERT_TRUE(g);
    g->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g));
    QApplication::processEvents();
    ASSERT_GT(g->Picture2->width(), g->Slider2->x());
    const QRect vista2 = g->Picture2->visibleRegion().boundingRect().translated(g->Picture2->mapTo(g, QPoint(0, 0)));
    EXPECT_LE(vista2.right(), g->Slider2->mapTo(g, QPoint(0, 0)).x());
    EXPECT_LE(vista2.bottom(), g->Slider1->mapTo(g, QPoint(0, 0)).y());
    EXPECT_GE(vista2.left(), g->Picture1->mapTo(g, QPoint(0, 0)).x() + 4);
    g->close();
    QApplication::processEvents();
}

}  // namespace
