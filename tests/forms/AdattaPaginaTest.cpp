// "Adatta alla pagina" on paper, through the chart set-up dialog, its preview and the
// sheet printer: a five-generation pedigree with dates and places comes out on one A4
// sheet (the sheets the printed chart takes, and a real PDF's pages); without the box it
// takes several.

#include "charts/ComandoGrafico.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/output/Stampante.h"
#include "charts/preview/Anteprime.h"
#include "charts/print/StampaFogli.h"
#include "forms/Schermata.h"
#include "gedcom/GedcomImporta.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/Impostazioni.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/GraficoProva.h"
#include "support/StoreFixture.h"
#include "ui/charts/preview/fmAnteprima.h"
#include "ui/charts/print/fmPagina.h"
#include "ui/charts/print/widgets/StampanteQt.h"
#include "ui/charts/setup/fmSetPrint.h"
#include "ui/shell/mdiDomo.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// A pedigree of five generations: person k has the parents 2k and 2k + 1, each with a
// birth and a death with date and place, and a marriage.
QString pedigree() {
    QString g;
    QTextStream t(&g);
    t << "0 HEAD\n1 SOUR Prova\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
    const char* const mesi[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int k = 1; k <= 31; ++k) {
        int generazione = 0;
        for (int n = k; n > 1; n /= 2) ++generazione;
        const int nascita = 1950 - 28 * generazione - k % 5;
        t << "0 @I" << k << "@ INDI\n1 NAME Bartolomeo" << k << " Giovanni /Castelfranchi" << k << "/\n";
        t << "1 SEX " << (k == 1 || k % 2 == 0 ? "M" : "F") << "\n";
        t << "1 BIRT\n2 DATE " << 1 + k % 28 << " " << mesi[k % 12] << " " << nascita
          << "\n2 PLAC Castelnuovo di Garfagnana, Lucca, Toscana\n";
        t << "1 DEAT\n2 DATE " << 1 + (k * 7) % 28 << " " << mesi[(k * 5) % 12] << " " << nascita + 70
          << "\n2 PLAC San Giovanni in Persiceto, Bologna, Emilia-Romagna\n";
        if (k <= 15) t << "1 FAMC @F" << k << "@\n";
        if (k > 1) t << "1 FAMS @F" << k / 2 << "@\n";
    }
    for (int k = 1; k <= 15; ++k) {
        t << "0 @F" << k << "@ FAM\n1 HUSB @I" << 2 * k << "@\n1 WIFE @I" << 2 * k + 1 << "@\n1 CHIL @I" << k
          << "@\n1 MARR\n2 DATE 1900\n";
    }
    t << "0 TRLR\n";
    return g;
}

class AdattaPaginaTest : public StoreFixture {
protected:
    // The main window shown at the given size with its settings and status bar, the chart
    // font set and the paper white, as the settings have it.
    static void mostraPrincipale(mdiDomo& m, QSize misura) {
        m.SegnaImpostazioni();
        m.PreparaBarraStato();
        m.resize(misura);
        m.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
        NomeCarattere = QStringLiteral("DejaVu Sans");
        CaratteriComuni()[2] = QFont(NomeCarattere, 10);
        ColoreSfondo = 0xFFFFFF;
    }

    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        QString file = env.path(QStringLiteral("pedigree.ged"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(pedigree().toUtf8());
        }
        ui->messageAnswers.push_back(6);
        GedImporta(12, file, archivio, true, QString());
        ApriData(archivio);
        radice = DbArchivio->Scalar(QStringLiteral("SELECT IndiId FROM Individuo WHERE Nome LIKE ?"),
                                    {QStringLiteral("Bartolomeo1 %")})
                     .toString();
        ASSERT_FALSE(radice.isEmpty());
        ui->messages.clear();
        ui->messageAnswers.clear();
        FinestraDomo = &principale;
        ModoDisposizione = 4;
        CollegaAnteprime();
        CollegaGrafici();
        CollegaStampanteQt();
        GraficoDiProva();
        NumeroGenerazioni = 5;
        UscitaCarta = true;
        UscitaPowerPoint = *UscitaSvg = false;
        AdattaPagina = 0;
        CentraOrizzontale = *CentraVerticale = false;
        // The PDF printer on A4, as the printer dialog leaves it.
        StampanteCorrente().setOutputFormat(QPrinter::PdfFormat);
        StampanteCorrente().setOutputFileName(env.path(QStringLiteral("stampante.pdf")));
        StampanteCorrente().setPageSize(QPageSize(QPageSize::A4));
        StampanteCorrente().setPageOrientation(QPageLayout::Portrait);
        ASSERT_TRUE(DescriviStampante());
        StampantePresente = true;
        CambiaSelezione({.riga = radice, .didascalia = NomeIndividuo(radice)});
    }
    void TearDown() override {
        chiudiAnteprime();
        delete d;
        ApertoreStampante() = {};
        FinestraDomo = nullptr;
        FinestraImpostaStampa = nullptr;
        ImpostaStampaCaricato = false;
        StoreFixture::TearDown();
    }
    void chiudiAnteprime() {
        for (int r = 0; r < Anteprime.Righe(); ++r)
            if (auto* f = dynamic_cast<fmAnteprima*>(Anteprime.Finestra(r))) delete f;
    }
    // The chart made by the dialog's "Procedi", fitted or not, as the sheet dialog gets it.
    GraficoStampa produci(bool adatta) {
        delete d;
        d = new fmSetPrint;
        d->Form_Activate();
        d->Option6[0]->setChecked(true);
        d->Option8[0]->setChecked(true);
        d->Slider2->setValue(5);
        d->Check5Box->setChecked(adatta);
        EXPECT_TRUE(d->Check5Box->isEnabled());
        d->Command1->click();
        const AnteprimeStampa a = FonteAnteprimeStampa()();
        if (a.Attiva < 0) return {};
        return a.Anteprime[size_t(a.Attiva)];
    }
    static qint64 fogli(const GraficoStampa& g) {
        GrigliaFogli griglia;
        if (!CalcolaGriglia(g.LarghezzaGrafico, g.AltezzaGrafico, g.Foglio.LarghezzaStampabile,
                            g.Foglio.AltezzaStampabile, g.DimensioneCarattere, griglia))
            return -1;
        return griglia.Fogli();
    }
    // The chart printed whole to a PDF file: its number of pages.
    int paginePdf(const GraficoStampa& g, const QString& nome) {
        const QString pdf = env.path(nome);
        {
            StampantePdf stampante(pdf, g.Foglio);
            ImpostaStampaAnteprima(true, g, stampante);
            if (!StampaAlbero(g, [](qint64) { return true; }, stampante)) return -1;
        }
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        if (!p.waitForFinished(30000)) return -1;
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // The chart printed whole to a PDF file, its first page drawn by poppler: how much of
    // the page's width and height the drawing spans (0 when nothing could be read).
    QSizeF ingombroStampato(const GraficoStampa& g, const QString& nome) {
        const QString pdf = env.path(nome + QStringLiteral(".pdf"));
        {
            StampantePdf stampante(pdf, g.Foglio);
            ImpostaStampaAnteprima(true, g, stampante);
            if (!StampaAlbero(g, [](qint64) { return true; }, stampante)) return {};
        }
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), pdf, env.path(nome)});
        if (!p.waitForFinished(30000)) return {};
        const QImage pagina(env.path(nome + QStringLiteral(".png")));
        if (pagina.isNull()) return {};
        int sinistra = pagina.width(), destra = -1, alto = pagina.height(), basso = -1;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x)
                if (qGray(pagina.pixel(x, y)) < 200) {
                    sinistra = std::min(sinistra, x);
                    destra = std::max(destra, x);
                    alto = std::min(alto, y);
                    basso = std::max(basso, y);
                }
        if (destra < 0) return {};
        return {double(destra - sinistra + 1) / pagina.width(), double(basso - alto + 1) / pagina.height()};
    }
    // The active preview once it has been made again, its first box's text no longer
    // prima: waited for through the next turns, for at most 20 s.
    static GraficoStampa rifatta(const QString& prima) {
        GraficoStampa g;
        QElapsedTimer attesa;
        attesa.start();
        while (attesa.elapsed() < 20000) {
            QTest::qWait(50);
            const AnteprimeStampa a = FonteAnteprimeStampa()();
            if (a.Attiva < 0) continue;
            g = a.Anteprime[size_t(a.Attiva)];
            if (!g.Caselle.empty() && g.Caselle[0].Testo != prima) break;
        }
        return g;
    }
    // How far a chart fills its sheet's printable area, the fuller way.
    static double riempimento(const GraficoStampa& g) {
        return std::max(double(g.LarghezzaGrafico) / g.Foglio.LarghezzaStampabile,
                        double(g.AltezzaGrafico) / g.Foglio.AltezzaStampabile);
    }

    QString archivio, radice;
    PrincipaleFinto principale;
    fmSetPrint* d = nullptr;
};

// Births and deaths only, and every detail of the box (the program's defaults: with them
// the gaps between the boxes, left at the chart font's size, kept the fitted font under 3
// points and the chart was refused).
TEST_F(AdattaPaginaTest, AFivePedigreeFitsOneA4SheetOnlyWhenAsked) {
    struct Caso {
        const char* carattere;
        bool tutti;   // every detail of the box
    } casi[] = {{"DejaVu Sans", false}, {"Arial", true}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.carattere);
        NomeCarattere = QString::fromLatin1(k.carattere);
        CaratteriComuni()[2] = QFont(NomeCarattere, 10);
        for (quint8* m : {&*MostraTitolo, &*MostraProfessione, &*MostraConiuge, &*MostraLuogoMatrimonio,
                          &*MostraDataMatrimonio, &*MostraCausaMorte})
            *m = k.tutti ? 1 : 0;
        ui->messages.clear();
        const GraficoStampa intero = produci(false);
        ASSERT_EQ(intero.Caselle.size(), 31u);
        EXPECT_FLOAT_EQ(intero.DimensioneCarattere, 10.0f);
        const qint64 fogliInteri = fogli(intero);
        EXPECT_GT(fogliInteri, 1);
        EXPECT_EQ(paginePdf(intero, QStringLiteral("intero.pdf")), fogliInteri);
        chiudiAnteprime();

        const GraficoStampa adattato = produci(true);
        ASSERT_EQ(adattato.Caselle.size(), 31u) << "messages: " << ui->messages.size();
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.size();
        EXPECT_EQ(fogli(adattato), 1);
        EXPECT_EQ(paginePdf(adattato, QStringLiteral("adattato.pdf")), 1);
        // Smaller, and still to be read: the chart fills its sheet on one side at least.
        EXPECT_LT(adattato.DimensioneCarattere, 10.0f);
        EXPECT_GT(adattato.DimensioneCarattere, 3.0f);
        EXPECT_LE(adattato.LarghezzaGrafico, adattato.Foglio.LarghezzaStampabile);
        EXPECT_LE(adattato.AltezzaGrafico, adattato.Foglio.AltezzaStampabile - 30 * adattato.DimensioneCarattere);
        EXPECT_GT(std::max(double(adattato.LarghezzaGrafico) / adattato.Foglio.LarghezzaStampabile,
                           double(adattato.AltezzaGrafico) / adattato.Foglio.AltezzaStampabile),
                  0.75);
        // Every box lies within the sheet.
        for (const CasellaStampa& c : adattato.Caselle) {
            EXPECT_GE(c.X, 0);
            EXPECT_GE(c.Y, 0);
            EXPECT_LE(c.X + c.LarghezzaTesto, adattato.Foglio.LarghezzaStampabile);
            EXPECT_LE(c.Y + c.AltezzaTesto, adattato.Foglio.AltezzaStampabile);
        }
        // The fit is for this chart only: the next one starts from the chart font again.
        EXPECT_EQ(ScalaAdattamento, 0.0f);
        EXPECT_EQ(PassataAdattamento, 0);
        chiudiAnteprime();
    }
}

// A fitted chart made again after a change of calendar, picked from the main window's
// Calendario menu, is fitted again: its preview and its print span the sheet as before,
// in the new calendar's dates, with the set-up dialog still open and its box ticked or
// with the dialog closed.
TEST_F(AdattaPaginaTest, AFittedChartRedrawnAfterACalendarChangeStillSpansItsSheet) {
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("PathMod"), env.dir());
    mdiDomo m;
    ASSERT_NO_FATAL_FAILURE(mostraPrincipale(m, QSize(1000, 700)));
    const GraficoStampa prima = produci(true);
    ASSERT_EQ(prima.Caselle.size(), 31u);
    const double pieno = riempimento(prima);
    EXPECT_GT(pieno, 0.75);
    const QSizeF stampatoPrima = ingombroStampato(prima, QStringLiteral("prima"));
    EXPECT_GT(std::max(stampatoPrima.width(), stampatoPrima.height()), 0.6);

    struct Caso {
        const char* nome;
        bool chiudiDialogo;   // "Chiudi" of the set-up dialog before the change
        int voce;             // the Calendario menu's entry
    } casi[] = {{"the set-up dialog open, Julian", false, 2}, {"the set-up dialog closed, Hebrew", true, 4}};
    QString testoPrima = prima.Caselle[0].Testo;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        if (k.chiudiDialogo) {
            QPointer<fmSetPrint> dialogo = d;
            d = nullptr;
            QTest::mouseClick(dialogo->Command5, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(dialogo.isNull() || !dialogo->isVisible());
            ASSERT_EQ(ControlliImpostaStampa, nullptr);
        } else {
            ASSERT_TRUE(d->Check5Box->isChecked());
        }
        m.Voce(QStringLiteral("mnuCalendarioItem"), k.voce)->trigger();
        // The preview is made again at the next turns, in the new calendar's dates.
        const GraficoStampa dopo = rifatta(testoPrima);
        ASSERT_EQ(dopo.Caselle.size(), 31u);
        ASSERT_NE(dopo.Caselle[0].Testo, testoPrima) << "the preview was not made again";
        testoPrima = dopo.Caselle[0].Testo;
        EXPECT_EQ(fogli(dopo), 1);
        EXPECT_LT(dopo.DimensioneCarattere, 10.0f);
        EXPECT_GT(riempimento(dopo), 0.75) << "the chart no longer fills its sheet";
        EXPECT_NEAR(riempimento(dopo), pieno, 0.15);
        for (const CasellaStampa& c : dopo.Caselle) {
            EXPECT_GE(c.X, 0);
            EXPECT_LE(c.X + c.LarghezzaTesto, dopo.Foglio.LarghezzaStampabile);
        }
        const QSizeF stampato = ingombroStampato(dopo, QStringLiteral("dopo%1").arg(k.voce));
        EXPECT_GT(std::max(stampato.width(), stampato.height()), 0.6)
            << "printed " << stampato.width() << " x " << stampato.height() << " of the page";
    }
    Schermata(&m, QStringLiteral("h114a-anteprima-adattata-calendario-it"));
    // The language changed then: the chart made again in English still fills its one sheet.
    m.Voce(QStringLiteral("mnuLinguaItem"), 2)->trigger();
    const GraficoStampa inglese = rifatta(testoPrima);
    ASSERT_EQ(inglese.Caselle.size(), 31u);
    EXPECT_EQ(fogli(inglese), 1);
    EXPECT_GT(riempimento(inglese), 0.75);
    Schermata(&m, QStringLiteral("h114a-anteprima-adattata-calendario-en"));
}

}  // namespace

namespace {

// The Albero menu's "Anteprima e stampa" (57), its "Stampa" (62) and the menu itself.
bool menuAnteprimaAttivo(mdiDomo& m) {
    const QAction* anteprima = m.Voce(QStringLiteral("mnuAlberoItem"), 57);
    const QAction* stampa = m.Voce(QStringLiteral("mnuAlberoItemQuater"), 62);
    return m.Menu(QStringLiteral("mnuAlbero"))->isEnabled() && anteprima && anteprima->isEnabled() && stampa &&
           stampa->isEnabled();
}

}  // namespace

// A language picked from the main window's menu while a chart's preview is the active
// window: the preview is made again in the new language and stays the active window, so
// "Anteprima e stampa" stays enabled without a click into the preview; so it does on the
// way back.
TEST_F(AdattaPaginaTest, ThePreviewKeepsItsMenuThroughALanguageChange) {
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("PathMod"), env.dir());
    mdiDomo m;
    ASSERT_NO_FATAL_FAILURE(mostraPrincipale(m, QSize(1024, 768)));
    const GraficoStampa prima = produci(false);
    ASSERT_EQ(prima.Caselle.size(), 31u);
    QPointer<fmSetPrint> dialogo = d;
    d = nullptr;
    QTest::mouseClick(dialogo->Command5, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(100);
    ASSERT_TRUE(menuAnteprimaAttivo(m)) << "the preview's menu before the change";
    QString testo = prima.Caselle[0].Testo;
    for (int lingua : {2, 1}) {
        SCOPED_TRACE(lingua);
        m.Voce(QStringLiteral("mnuLinguaItem"), lingua)->trigger();
        const GraficoStampa dopo = rifatta(testo);
        ASSERT_NE(dopo.Caselle.size(), 0u);
        testo = dopo.Caselle[0].Testo;
        QTest::qWait(200);
        EXPECT_EQ(TipoFinestraAttiva, 5);
        EXPECT_TRUE(menuAnteprimaAttivo(m)) << "greyed after the language change";
        const QString nome = QStringLiteral("h124d-menu-anteprima-dopo-lingua-%1").arg(lingua == 2 ? "en" : "it");
        if (QMenu* albero = m.Menu(QStringLiteral("mnuAlbero"))) {
            albero->popup(m.mapToGlobal(QPoint(80, 30)));
            QTest::qWait(200);
            const QString cartella = qEnvironmentVariable("STIRPO_SCHERMATE");
            if (!cartella.isEmpty()) {
                // The window with its open menu drawn on it where the user sees it.
                QImage immagine = m.grab().toImage();
                QPainter p(&immagine);
                p.drawPixmap(m.mapFromGlobal(albero->pos()), albero->grab());
                p.end();
                immagine.save(QDir(cartella).filePath(nome + QStringLiteral(".png")));
            }
            albero->hide();
        }
    }
}
