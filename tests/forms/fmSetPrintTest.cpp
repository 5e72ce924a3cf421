// The chart set-up dialog driven offscreen: the kind and output rules, the page placement
// sample, the root lock, the person list of a multiple tree and the captions.

#include "charts/ComandoGrafico.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/PassiGrafico.h"
#include "charts/output/EsportaSvg.h"
#include "charts/output/Stampante.h"
#include "platform/vb/Vb.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/charts/setup/fmSetPrint.h"
#include "ui/reports/widgets/ApriRelazioni.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class fmSetPrintTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        FinestraDomo = &principale;
        CollegaRelazioni();
        CollegaGrafici();
        TwipPerUnita = 567;
        NumeroGenerazioni = 4;
        GenerazioniPerPagina = 2;
        AltezzaImmagine = 2000;
        OrdineListe = "ASC";
        Persona("I1", "Primo /Rossi/", "M");
        Persona("I2", "Secondo /Rossi/", "M");
        Persona("I3", "Terzo /Rossi/", "M");
        Persona("I4", "Quarto /Rossi/", "M");
        Persona("I5", "Quinta /Rossi/", "F");
        FamigliaProva("F1", "I1", "", {"I2", "I5"});
        FamigliaProva("F2", "I2", "", {"I3"});
        FamigliaProva("F3", "I3", "", {"I4"});
        CambiaSelezione({.riga = QStringLiteral("I1"), .didascalia = QStringLiteral("Primo /Rossi/")});
        PassiGraficoSostituiti().Disponi = [this](quint8, bool&, bool&, bool&, qint32&, bool&) {
            disposti << IdCorrente;
        };
    }
    void TearDown() override {
        delete d;
        if (FinestraRelazione* r = RelazioneAttiva()) delete dynamic_cast<QWidget*>(r);
        FinestraDomo = nullptr;
        StoreFixture::TearDown();
    }
    fmSetPrint* carica() {
        delete d;
        d = new fmSetPrint;
        d->Form_Activate();
        return d;
    }
    QStringList spunte() const {
        QStringList s;
        for (int i = 0; i < d->ListView1->topLevelItemCount(); ++i)
            s << d->ListView1->topLevelItem(i)->text(1) +
                     (d->ListView1->topLevelItem(i)->checkState(0) == Qt::Checked ? "+" : "-");
        return s;
    }
    PrincipaleFinto principale;
    fmSetPrint* d = nullptr;
    QStringList disposti;
};

TEST_F(fmSetPrintTest, EachKindEnablesOnlyItsControls) {
    ContenutoCasella = 2;   // text and picture: the picture controls follow the kind alone
    carica();
    // Controls no kind touches keep what they were given.
    d->Option4[2]->setEnabled(false);
    d->Option5[4]->setEnabled(false);
    d->Option8[2]->setEnabled(false);
    d->Check7->setEnabled(false);
    struct Caso {
        int tipo;
        bool check4, option3, option4, check1, option7, lista, option8, option9, option5, slider1;
    } casi[] = {
        {0, false, true, true, true, false, false, true, false, true, true},
        {1, true, true, false, false, false, false, false, true, false, false},
        {2, false, false, false, false, false, false, false, false, false, false},
        {3, false, true, true, true, true, true, true, false, true, true},
        {4, false, true, false, false, false, false, false, false, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        d->Option6[size_t(c.tipo)]->setChecked(true);
        EXPECT_EQ(TipoGrafico, c.tipo);
        EXPECT_EQ(d->Check4->isEnabled(), c.check4);
        EXPECT_EQ(d->Option3[0]->isEnabled(), c.option3);
        EXPECT_EQ(d->Option3[1]->isEnabled(), c.option3);
        EXPECT_EQ(d->Option4[1]->isEnabled(), c.option4);
        EXPECT_EQ(d->Check1[9]->isEnabled(), c.check1);
        EXPECT_EQ(d->Option7[4]->isEnabled(), c.option7);
        EXPECT_EQ(d->ListView1->isEnabled(), c.lista);
        EXPECT_EQ(d->Command6[2]->isEnabled(), c.lista);
        EXPECT_EQ(d->Option8[1]->isEnabled(), c.option8);
        EXPECT_EQ(d->Option9Box[1]->isEnabled(), c.option9);
        EXPECT_EQ(d->Check9Box->isEnabled(), c.option9);
        EXPECT_EQ(d->Option5[3]->isEnabled(), c.option5);
        EXPECT_EQ(d->Option2[3]->isEnabled(), c.slider1);
        EXPECT_EQ(d->Slider1->isEnabled(), c.slider1);
        EXPECT_FALSE(d->Option4[2]->isEnabled());
        EXPECT_FALSE(d->Option5[4]->isEnabled());
        EXPECT_FALSE(d->Option8[2]->isEnabled());
        EXPECT_FALSE(d->Check7->isEnabled());
    }
}

TEST_F(fmSetPrintTest, TheProceedCaptionAndFitBoxFollowKindAndOutput) {
    carica();
    d->Option8[2]->setEnabled(true);
    d->Option6[3]->setChecked(true);
    d->Option8[2]->setChecked(true);
    EXPECT_EQ(d->Command1->text(), "&SVG");
    EXPECT_FALSE(d->Check5Box->isEnabled());
    EXPECT_EQ(d->TabStrip1->tabText(4), "SVG");
    d->Option8[0]->setChecked(true);
    EXPECT_EQ(d->Command1->text(), "&" + VocStr(167));
    EXPECT_TRUE(d->Check5Box->isEnabled());
    EXPECT_EQ(d->TabStrip1->tabText(4), "SVG/PowerPoint");
    d->Option8[1]->setChecked(true);
    EXPECT_EQ(d->Command1->text(), "&PowerPoint");
    // A report kind says "Relazione" whatever the output; after it paper and PowerPoint
    // cannot be chosen, SVG keeps its state.
    d->Option6[1]->setChecked(true);
    EXPECT_EQ(d->Command1->text(), "&" + VocStr(126));
    EXPECT_FALSE(d->Option8[0]->isEnabled());
    EXPECT_FALSE(d->Option8[1]->isEnabled());
    EXPECT_TRUE(d->Option8[2]->isEnabled());

    // Loaded with PowerPoint stored and the Henry report, the caption is still the report's;
    // PowerPoint needs no Office program, so its option is there to choose.
    delete d;
    d = nullptr;
    UscitaPowerPoint = true;
    TipoGrafico = 2;
    carica();
    EXPECT_EQ(d->Command1->text(), "&" + VocStr(126));
    EXPECT_TRUE(d->Option8[1]->isChecked());
    d->Option6[0]->setChecked(true);
    EXPECT_TRUE(d->Option8[1]->isEnabled());
    EXPECT_EQ(d->Command1->text(), "&PowerPoint");
}

TEST_F(fmSetPrintTest, PagePlacementSetsTheFlagsAndMovesTheSamples) {
    AdattaAllaPagina = 1;
    carica();
    d->Option5[4]->setChecked(true);
    EXPECT_EQ(AdattaPagina, 1);
    EXPECT_FALSE(CentraOrizzontale);
    EXPECT_FALSE(CentraVerticale);
    EXPECT_EQ(AdattaAllaPagina, 1);
    const QRect foglio = d->Shape1->geometry();
    for (QLabel* s : d->Shape2) {
        EXPECT_EQ(s->x(), (foglio.width() - s->width()) / 2 + foglio.left());
        EXPECT_EQ(s->y(), (foglio.height() - s->height()) / 2 + foglio.top());
    }
    d->Option5[0]->setChecked(true);
    EXPECT_EQ(AdattaPagina, 0);
    for (QLabel* s : d->Shape2) EXPECT_EQ(s->pos(), foglio.topLeft());
    d->Option5[2]->setChecked(true);
    EXPECT_TRUE(CentraOrizzontale);
    EXPECT_FALSE(CentraVerticale);
    EXPECT_EQ(d->Shape2[1]->x(), foglio.left());

    // The arrangement shows its one sample.
    d->Option4[1]->setChecked(true);
    EXPECT_EQ(PosizioneGenerazioni, 1);
    EXPECT_TRUE(d->Shape2[0]->isHidden());
    EXPECT_FALSE(d->Shape2[1]->isHidden());
}

TEST_F(fmSetPrintTest, PictureHeightShowsOneDecimalAtLoadAndTwoWhenMoved) {
    carica();
    const QString punto = vb::LocaleSistema().decimalPoint();
    EXPECT_EQ(d->Label3->text(), "3" + punto + "5");
    d->Slider1->setValue(2002);
    EXPECT_EQ(d->Label3->text(), "3" + punto + "53");
    EXPECT_EQ(AltezzaImmagine, 2002);
    d->Slider2->setValue(7);
    EXPECT_EQ(NumeroGenerazioni, 7);
    EXPECT_EQ(d->Label2->text(), "7");
}

TEST_F(fmSetPrintTest, TheRootStaysLockedUntilTheLockIsReleased) {
    principale.pannelli[3] = "I3";
    carica();
    EXPECT_TRUE(d->Check6->isChecked());
    EXPECT_EQ(d->Label10[1]->text(), "I1");
    EXPECT_EQ(d->Label10[0]->text(), "Primo /Rossi/");
    EXPECT_EQ(d->Label10[2]->text(), ArchivioCorrente);
    d->Form_Activate();
    EXPECT_EQ(d->Label10[1]->text(), "I1");

    CambiaSelezione({.riga = QStringLiteral("I3"), .didascalia = QStringLiteral("Terzo /Rossi/")});
    d->Check6->setChecked(false);
    EXPECT_EQ(d->Label10[1]->text(), "I3");
    EXPECT_EQ(d->Label10[0]->text(), "Terzo /Rossi/");
    EXPECT_TRUE(d->Command1->isEnabled());

    // An empty panel 3 empties the name too and nothing can be started.
    principale.pannelli[3] = "";
    d->Check6->click();   // locked, and freed again: the free root follows panel 3
    d->Check6->click();
    EXPECT_EQ(d->Label10[0]->text(), "");
    EXPECT_FALSE(d->Command1->isEnabled());
    EXPECT_FALSE(d->Command4->isEnabled());

    // Code 60 on behalf of a chosen person locks the loaded dialog on that person.
    CambiaSelezione({.riga = QStringLiteral("I2"), .didascalia = QStringLiteral("Secondo /Rossi/")});
    GraficoSuSelezionato = true;
    fmSetPrint::MostraOppureRialza();
    EXPECT_EQ(fmSetPrint::Caricato(), d);
    EXPECT_TRUE(d->Check6->isChecked());
    EXPECT_EQ(d->Label10[1]->text(), "I2");
    EXPECT_FALSE(GraficoSuSelezionato);
}

TEST_F(fmSetPrintTest, AllTicksEveryoneAndTheReportListsEveryItem) {
    LineaAlbero = 1;
    carica();
    d->Option6[3]->setChecked(true);
    d->Command6[0]->click();
    ASSERT_GE(d->ListView1->topLevelItemCount(), 2);
    EXPECT_TRUE(d->ListaComposta());
    for (int i = 0; i < d->ListView1->topLevelItemCount(); ++i)
        EXPECT_EQ(d->ListView1->topLevelItem(i)->checkState(0), Qt::Checked);
    d->Command6[1]->click();   // "Tutto": ticks all, then offers none
    EXPECT_EQ(d->Command6[1]->text(), "&" + VocStr(305));
    d->Command6[1]->click();
    for (int i = 0; i < d->ListView1->topLevelItemCount(); ++i)
        EXPECT_EQ(d->ListView1->topLevelItem(i)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(d->Command6[1]->text(), "&" + VocStr(570));

    d->ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    d->Command6[2]->click();
    FinestraRelazione* r = RelazioneAttiva();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->Documento(), nullptr);
    const QString t = r->Documento()->toPlainText();
    const QTreeWidgetItem* prima = d->ListView1->topLevelItem(0);
    EXPECT_TRUE(t.contains(prima->text(1) + " " + prima->text(0)));
    EXPECT_TRUE(t.contains(VocStr(585) + " " + VocStr(121)));
    for (int i = 0; i < d->ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* v = d->ListView1->topLevelItem(i);
        EXPECT_TRUE(t.contains(QString::number(i + 1) + "    " + v->text(1) + "    " + v->text(0))) << i;
    }
}

TEST_F(fmSetPrintTest, ProceedRecomposesAStaleListOnly) {
    LineaAlbero = 1;
    carica();
    d->Option6[3]->setChecked(true);
    d->Option7[1]->setChecked(true);
    d->Command6[0]->click();
    const int persone = d->ListView1->topLevelItemCount();
    ASSERT_GE(persone, 2);
    // The line alone leaves the list as the user ticked it.
    d->ListView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    d->Option3[0]->setChecked(true);
    d->Option3[1]->setChecked(true);
    d->Command1->click();
    EXPECT_EQ(d->ListView1->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(disposti.size(), persone - 1);
    EXPECT_EQ(d->TabStrip1->currentIndex(), 2);
    // The generations slider, and the generations per page, make it stale.
    for (int caso = 0; caso < 2; ++caso) {
        SCOPED_TRACE(caso);
        d->ListView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        if (caso == 0) d->Slider2->setValue(5);
        else {
            d->Option7[2]->setChecked(true);
            d->Option7[1]->setChecked(true);
        }
        EXPECT_FALSE(d->ListaComposta());
        disposti.clear();
        d->Command1->click();
        EXPECT_TRUE(d->ListaComposta());
        for (int i = 0; i < d->ListView1->topLevelItemCount(); ++i)
            EXPECT_EQ(d->ListView1->topLevelItem(i)->checkState(0), Qt::Checked);
        EXPECT_EQ(disposti.size(), d->ListView1->topLevelItemCount());
    }
    EXPECT_TRUE(principale.Abilitata());
}

TEST_F(fmSetPrintTest, TheFrameBoxChangesOnlyTheCurrentOutputsFlag) {
    carica();
    CornicePaginaSvg = false;
    CornicePaginaPpt = false;
    d->Option8[1]->setChecked(true);
    d->Check8[0]->setChecked(true);
    EXPECT_TRUE(CornicePaginaPpt);
    EXPECT_FALSE(CornicePaginaSvg);
    d->Option8[2]->setChecked(true);
    d->Check8[2]->setChecked(true);
    EXPECT_TRUE(UsaColoreFondoSvg);
    EXPECT_FALSE(UsaColoreFondoPpt);
}

TEST_F(fmSetPrintTest, CaptionsComeFromTheLanguageTableOncePerLoad) {
    UscitaSvg = true;
    TwipPerUnita = 1440;
    carica();
    EXPECT_EQ(d->Command1->text(), "&SVG");
    EXPECT_TRUE(d->Label5->text().endsWith(" in"));
    EXPECT_TRUE(d->Label8[15]->text().endsWith(" in"));
    EXPECT_TRUE(d->Label8[12]->text().endsWith(" in"));
    EXPECT_EQ(d->Option6[2]->text(), VocStr(747));
    EXPECT_EQ(d->TabStrip1->tabText(2), VocStr(549));
    EXPECT_EQ(d->windowTitle(), VocStr(314));
    // A tag the dictionary lacks reads as text 512, a blank and the tag.
    DbArchivio->Execute(QStringLiteral("DELETE FROM Tags WHERE TagId = ?"), {QStringLiteral("CAUS")});
    // A second activation of the same load keeps the captions; a new load sets them again.
    d->Check9Box->setText("x");
    d->Form_Activate();
    EXPECT_EQ(d->Check9Box->text(), "x");
    carica();
    EXPECT_EQ(d->Check9Box->text(), VocStr(558));
    EXPECT_EQ(d->Check1[9]->text(), VocStr(512) + " CAUS");
}

TEST_F(fmSetPrintTest, TheLoadedDialogStandsInItsSlotsUntilClosed) {
    carica();
    EXPECT_TRUE(ImpostaStampaCaricato);
    EXPECT_EQ(ControlliImpostaStampa, d);
    EXPECT_FALSE(d->Check9());
    EXPECT_FALSE(d->Option9(0));
    EXPECT_FALSE(d->Option9(1));
    d->Option6[1]->setChecked(true);
    d->Option9Box[1]->setChecked(true);
    EXPECT_TRUE(d->Option9(1));
    d->mnuImpostazioniItemFn(6);
    EXPECT_FALSE(ImpostaStampaCaricato);
    EXPECT_EQ(ControlliImpostaStampa, nullptr);
    EXPECT_EQ(FinestraImpostaStampa, nullptr);
    // Closing deletes it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    d = nullptr;
}

}  // namespace

namespace {

TEST_F(fmSetPrintTest, Code60ShowsOneDialogAndRaisesItAfterwards) {
    CollegaImpostaStampa();
    ComandoGrafico(60);
    fmSetPrint* primo = fmSetPrint::Caricato();
    ASSERT_NE(primo, nullptr);
    EXPECT_TRUE(primo->isVisible());
    EXPECT_FALSE(primo->isModal());
    EXPECT_EQ(FinestraImpostaStampa, primo);
    ComandoGrafico(60);
    EXPECT_EQ(fmSetPrint::Caricato(), primo);
    EXPECT_FALSE(ui->messageNumbers().contains(9701));
    d = primo;
}

TEST_F(fmSetPrintTest, ThePageTabShowsWhatTheChosenOutputWillWrite) {
    // Each output its own values: what a box shows is what that output writes.
    CornicePaginaSvg = true;
    CorniceCaselleSvg = true;
    UsaColoreFondoSvg = false;
    CornicePaginaPpt = false;
    CorniceCasellePpt = false;
    UsaColoreFondoPpt = true;
    UscitaSvg = true;
    carica();
    d->Option8[2]->setChecked(true);
    struct Caso {
        int uscita;
        bool pagina, caselle, fondo;
    } casi[] = {{1, false, false, true}, {2, true, true, false}, {1, false, false, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.uscita);
        d->Option8[size_t(c.uscita)]->setChecked(true);
        EXPECT_EQ(d->Check8[0]->isChecked(), c.pagina);
        EXPECT_EQ(d->Check8[1]->isChecked(), c.caselle);
        EXPECT_EQ(d->Check8[2]->isChecked(), c.fondo);
    }
    // Showing changed nothing; ticking on the PowerPoint page changes PowerPoint's alone.
    EXPECT_TRUE(CorniceCaselleSvg);
    EXPECT_FALSE(CorniceCasellePpt);
    d->Check8[1]->setChecked(true);
    EXPECT_TRUE(CorniceCasellePpt);
    d->Option8[2]->setChecked(true);
    EXPECT_TRUE(d->Check8[1]->isChecked());
    d->Check8[1]->setChecked(false);
    EXPECT_FALSE(CorniceCaselleSvg);
    EXPECT_TRUE(CorniceCasellePpt);
}

TEST_F(fmSetPrintTest, FitThePageIsOfferedForPaperTreesAndOtherwiseSaysWhy) {
    carica();
    d->Option8[2]->setEnabled(true);
    struct Caso {
        int tipo, uscita;
        bool abilitata;
        int motivo;
    } casi[] = {{0, 0, true, 18206}, {3, 0, true, 18206}, {0, 2, false, 18205},
                {3, 1, false, 18205}, {1, 2, false, 18204}, {4, 2, false, 18204}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo * 10 + c.uscita);
        d->Option6[size_t(c.tipo)]->setChecked(true);
        d->Option8[size_t(c.uscita)]->setEnabled(true);
        d->Option8[size_t(c.uscita)]->setChecked(true);
        EXPECT_EQ(d->Check5Box->isEnabled(), c.abilitata);
        EXPECT_EQ(d->Check5Box->toolTip(), VocStr(c.motivo));
    }
}

// "Relazione Henry" is the Henry report, which numbers descendants only: while it is
// chosen the line shows "Discendente", greyed, and says why; the other kinds get the line
// setting back as it was.
TEST_F(fmSetPrintTest, TheHenryReportShowsTheDescendantLineAndSaysWhy) {
    LineaAlbero = 0;
    carica();
    d->Option6[4]->setChecked(true);
    ASSERT_TRUE(d->Option3[0]->isChecked());
    d->Option6[2]->setChecked(true);
    EXPECT_TRUE(d->Option3[1]->isChecked());
    EXPECT_FALSE(d->Option3[0]->isEnabled());
    EXPECT_FALSE(d->Option3[1]->isEnabled());
    EXPECT_EQ(d->Option3[0]->toolTip(), VocStr(18261));
    EXPECT_EQ(d->Frame5->toolTip(), VocStr(18261));
    EXPECT_EQ(LineaAlbero, 0);   // the setting of the other kinds is kept
    for (int tipo : {4, 0, 1, 3}) {
        SCOPED_TRACE(tipo);
        d->Option6[2]->setChecked(true);
        d->Option6[size_t(tipo)]->setChecked(true);
        EXPECT_TRUE(d->Option3[0]->isChecked());
        EXPECT_TRUE(d->Option3[0]->isEnabled());
        EXPECT_TRUE(d->Option3[0]->toolTip().isEmpty());
        EXPECT_TRUE(d->Frame5->toolTip().isEmpty());
    }
    // Loaded with the Henry report stored, the line is the descendants' from the start.
    delete d;
    d = nullptr;
    TipoGrafico = 2;
    carica();
    EXPECT_TRUE(d->Option3[1]->isChecked());
    EXPECT_EQ(d->Option3[1]->toolTip(), VocStr(18261));
    EXPECT_EQ(LineaAlbero, 0);
}

// The compact report with "Ascendente", asked through the dialog's "Procedi", lists every
// ancestor by generation, not the root alone; with "Discendente" the descendants.
TEST_F(fmSetPrintTest, TheCompactReportOfAncestorsListsTheAncestorsThroughTheDialog) {
    struct Caso {
        const char* radice;
        int linea;
        int finestra;
        QStringList righe;
    } casi[] = {
        {"I4", 0, 14, {"1 Quarto /Rossi/", "2 Terzo /Rossi/", "3 Secondo /Rossi/", "4 Primo /Rossi/"}},
        {"I3", 0, 14, {"1 Terzo /Rossi/", "2 Secondo /Rossi/", "3 Primo /Rossi/"}},
        {"I1", 1, 15, {"1 Primo /Rossi/", "2 Secondo /Rossi/", "3 Terzo /Rossi/", "4 Quarto /Rossi/", "2 Quinta /Rossi/"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.radice);
        CambiaSelezione({.riga = QString::fromLatin1(c.radice), .didascalia = NomeIndividuo(QString::fromLatin1(c.radice))});
        LineaAlbero = quint8(1 - c.linea);
        TipoGrafico = 0;
        carica();
        d->Option6[4]->setChecked(true);
        d->Option3[size_t(c.linea)]->setChecked(true);
        d->Slider2->setValue(5);
        ui->messageAnswers.push_back(7);   // no sheets under the names
        d->Command1->click();
        FinestraRelazione* r = RelazioneAttiva();
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->Documento(), nullptr);
        auto* w = dynamic_cast<QWidget*>(r);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->windowTitle().contains(TitoloRelazione(c.finestra))) << w->windowTitle().toStdString();
        QStringList righe = r->Documento()->toPlainText().split(QChar('\n'));
        righe = righe.filter(QRegularExpression("^\\d+ "));
        EXPECT_EQ(righe, c.righe);
        delete w;
    }
}

// In English every caption of the dialog comes from the language table and says what its
// control does (the frame of the chart kinds is "Produce", not "Insert into"; the Henry
// kind is not "Compact report"; sorting is not "Move"); none keeps its Italian caption
// but the names that read alike in both; every button and frame is as wide as its text,
// in both languages.
// The page tab names the output it sets, and with paper output, picked with the mouse, it
// says what it is for and where a paper chart's sheet is set: never a blank caption over
// an empty page. Paper chosen while the tab is shown brings that page; PowerPoint again
// brings its page boxes back.
TEST_F(fmSetPrintTest, ThePageTabWithPaperOutputSaysWhatItIsFor) {
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = QString::fromLatin1(lingua);
        UscitaPowerPoint = *UscitaSvg = false;
        LarghezzaPaginaPpt = *AltezzaPaginaPpt = 5670;   // 10 x 10 cm
        carica();
        d->show();
        const auto scheda = [this](int i) {
            QTest::mouseClick(d->TabStrip1, Qt::LeftButton, {}, d->TabStrip1->tabRect(i).center());
            QApplication::processEvents();
            EXPECT_EQ(d->TabStrip1->currentIndex(), i);
        };
        EXPECT_EQ(d->TabStrip1->tabText(4), "SVG/PowerPoint");
        scheda(4);
        ASSERT_EQ(d->Pagine->currentWidget(), d->PaginaCarta);
        EXPECT_TRUE(d->LabelCarta->isVisible());
        const QString nota = d->LabelCarta->text();
        EXPECT_EQ(nota, VocStr(18268).replace("^1^", VocStr(578)));
        EXPECT_TRUE(nota.contains(VocStr(578)));
        EXPECT_FALSE(nota.contains("^1^"));
        // The note is read whole at the dialog's size: wrapped inside the page.
        EXPECT_LE(d->LabelCarta->heightForWidth(d->LabelCarta->width()), d->LabelCarta->height());

        // A radio button takes a click on its mark or its caption.
        const auto scegli = [](QRadioButton* o) {
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
            EXPECT_TRUE(o->isChecked()) << o->objectName().toStdString();
        };
        scheda(0);
        scegli(d->Option8[1]);
        EXPECT_EQ(d->TabStrip1->tabText(4), "PowerPoint");
        scheda(4);
        EXPECT_EQ(d->Pagine->currentWidget(), d->Frame100[5]);
        EXPECT_EQ(d->Text1[0]->text().toDouble(), 10.0) << d->Text1[0]->text().toStdString();
        scheda(0);
        scegli(d->Option8[0]);
        EXPECT_EQ(d->TabStrip1->tabText(4), "SVG/PowerPoint");
        scheda(4);
        EXPECT_EQ(d->Pagine->currentWidget(), d->PaginaCarta);
    }
    CodiceLingua = QStringLiteral("1");
}

TEST_F(fmSetPrintTest, EnglishCaptionsComeFromTheTableAndFitTheirText) {
    // Every caption of the dialog by its control's path.
    auto didascalie = [this] {
        QMap<QString, QString> out;
        const auto percorso = [this](QObject* o) {
            QString p;
            for (; o && o != d; o = o->parent()) p = o->objectName() + QLatin1Char('/') + p;
            return p;
        };
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) out[percorso(b)] = b->text();
        for (QGroupBox* g : d->findChildren<QGroupBox*>()) out[percorso(g)] = g->title();
        for (QLabel* l : d->findChildren<QLabel*>()) out[percorso(l)] = l->text();
        for (int i = 0; i < d->TabStrip1->count(); ++i) out[QStringLiteral("tab%1").arg(i)] = d->TabStrip1->tabText(i);
        return out;
    };
    // Every button and frame of every page at least as wide as its caption needs.
    auto misurate = [this] {
        d->show();
        for (int t = 0; t < d->TabStrip1->count(); ++t) {
            d->TabStrip1->setCurrentIndex(t);
            QApplication::processEvents();
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
                if (!b->isVisible() || b->text().isEmpty()) continue;
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            }
            for (QGroupBox* g : d->findChildren<QGroupBox*>()) {
                if (!g->isVisible() || g->title().isEmpty()) continue;
                EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title())) << g->title().toStdString();
            }
        }
    };
    CodiceLingua = QStringLiteral("1");
    carica();
    const QMap<QString, QString> italiane = didascalie();
    misurate();
    CodiceLingua = QStringLiteral("2");
    carica();
    const QMap<QString, QString> inglesi = didascalie();
    misurate();
    struct Caso {
        QWidget* controllo;
        QString attesa;
    } casi[] = {{d->Frame8, VocStr(18262)},     {d->Frame14, VocStr(18263)},       {d->Frame3, VocStr(18264)},
                {d->Option6[2], VocStr(747)},   {d->Option6[4], VocStr(18265)},    {d->Command6[0], "&" + VocStr(18266)},
                {d->Frame13[1], VocStr(18267)}, {d->Option1[1], VocStr(592)},      {d->Command6[1], "&" + VocStr(570)}};
    for (const Caso& c : casi) {
        const auto* g = qobject_cast<QGroupBox*>(c.controllo);
        const QString testo = g ? g->title() : static_cast<QAbstractButton*>(c.controllo)->text();
        EXPECT_EQ(testo, c.attesa) << c.controllo->objectName().toStdString();
    }
    EXPECT_EQ(VocStr(18262), "Produce");
    EXPECT_EQ(VocStr(747), "Henry report");
    EXPECT_NE(d->Option6[2]->text(), d->Option6[4]->text());
    // What reads alike in both languages: names of outputs, digits, units, IDs; and the
    // root's labels, which show the chosen person and archive.
    const QRegularExpression uguali(QStringLiteral("^(&?SVG|&?PowerPoint|SVG/PowerPoint|ID|&?OK|Pt|\\.\\.\\.|[0-9., ]*|.*[0-9].*)$"));
    for (auto it = inglesi.cbegin(); it != inglesi.cend(); ++it) {
        if (it.value().isEmpty() || it.value() != italiane.value(it.key()) || uguali.match(it.value()).hasMatch() ||
            it.key().contains(QLatin1String("/Label10_")))
            continue;
        ADD_FAILURE() << "Italian caption in English: " << it.key().toStdString() << " = " << it.value().toStdString();
    }
    CodiceLingua = QStringLiteral("1");
}

}  // namespace
