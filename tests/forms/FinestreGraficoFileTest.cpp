// The main window and the chart set-up dialog stay where the user had them, as large as
// they were, while a chart is written as an SVG or PowerPoint file and while it is saved:
// a window hidden and shown again is fitted to the screen as a new one.

#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/output/EsportaPowerPoint.h"
#include "charts/output/EsportaSvg.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "store/Servizi.h"
#include "support/AmbienteDesktop.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/charts/setup/fmSetPrint.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/widgets/AdattaSchermo.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class FinestreGraficoFile : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Luigi /Rossi/", "M");
        Persona("I3", "Anna /Bianchi/", "F");
        FamigliaProva("F1", "I2", "I3", {"I1"});
        CambiaSelezione({.riga = QStringLiteral("I1"), .didascalia = QStringLiteral("Mario /Rossi/")});
        TwipPerUnita = 567;
        NumeroGenerazioni = 2;
        desktop.registraTipo("image/svg+xml", "*.svg");
        InstallaAdattaSchermo();
    }
    void TearDown() override {
        RimuoviAdattaSchermo();
        delete fmSetPrint::Caricato();
        StoreFixture::TearDown();
    }
    AmbienteDesktop desktop;
};

TEST_F(FinestreGraficoFile, TheMainWindowAndTheSetUpDialogKeepTheirPlaceAndSizeWhileAnSvgChartIsWritten) {
    mdiDomo principale;
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
    // The user has the main window over the whole free area of the screen.
    const QRect libero = principale.screen()->availableGeometry();
    principale.setGeometry(libero);
    QApplication::processEvents();
    const QRect prima = principale.geometry();
    Servizi().ImpostaStampa();
    fmSetPrint* d = fmSetPrint::Caricato();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    const QRect dialogo = d->geometry();
    // The option's own round button, where the user clicks it.
    QTest::mouseClick(d->Option8[2], Qt::LeftButton, {}, QPoint(8, d->Option8[2]->height() / 2));
    ASSERT_TRUE(UscitaSvg);
    // The SVG folder of the data folder ("no" to another one), the file written.
    ui->messageAnswers = {7};
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(UltimoFileSvg().isEmpty()) << ui->messageNumbers().size();
    EXPECT_TRUE(QFileInfo(UltimoFileSvg()).isFile());
    EXPECT_TRUE(principale.isVisible());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(principale.geometry(), prima);
    EXPECT_EQ(d->geometry(), dialogo);
    d->close();
    principale.close();
}

// PowerPoint: at every turn the job gives the window system, the one at the file's
// question included, both windows are on the screen where they were.
TEST_F(FinestreGraficoFile, TheMainWindowStaysInPlaceWhileAPowerPointChartIsWrittenAndSaved) {
    mdiDomo principale;
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
    const QRect libero = principale.screen()->availableGeometry();
    principale.setGeometry(libero.adjusted(40, 60, -80, -50));
    QApplication::processEvents();
    const QRect prima = principale.geometry();
    Servizi().ImpostaStampa();
    fmSetPrint* d = fmSetPrint::Caricato();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    const QRect dialogo = d->geometry();
    QTest::mouseClick(d->Option8[1], Qt::LeftButton, {}, QPoint(8, d->Option8[1]->height() / 2));
    ASSERT_TRUE(UscitaPowerPoint);
    LarghezzaPaginaPpt = 16838;   // A4 landscape, margins of 1 cm
    AltezzaPaginaPpt = 11906;
    MargineSinistroPpt = *MargineAltoPpt = 567;
    QTemporaryDir cartella;
    const QString pptx = cartella.filePath("I1.pptx");
    ui->fileAnswers = {pptx};
    int turni = 0, fuoriPosto = 0;
    ui->turno = [&] {
        ++turni;
        if (!principale.isVisible() || principale.geometry() != prima || !d->isVisible() || d->geometry() != dialogo)
            ++fuoriPosto;
    };
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    QApplication::processEvents();
    ui->turno = {};
    ASSERT_EQ(UltimoFilePpt(), pptx) << ui->messageNumbers().size() << " messages, first " << ui->messageNumbers().value(0)
                                     << ", files asked " << ui->files.size();
    EXPECT_TRUE(QFileInfo(pptx).isFile());
    EXPECT_EQ(ui->files.size(), 1);
    EXPECT_GT(turni, 0);
    EXPECT_EQ(fuoriPosto, 0);
    EXPECT_EQ(principale.geometry(), prima);
    EXPECT_EQ(d->geometry(), dialogo);
    AzzeraEsportaPowerPoint();
    UscitaPowerPoint = false;
    d->close();
    principale.close();
}

}  // namespace
