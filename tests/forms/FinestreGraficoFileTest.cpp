// The main window and the chart set-up dialog step aside while a chart is written as an
// SVG file, and come back where the user had them, as large as they were: a window shown
// again is otherwise fitted to the screen as a new one, with a title bar guessed for it.

#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/output/EsportaSvg.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "support/AmbienteDesktop.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/charts/setup/fmSetPrint.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/widgets/AdattaSchermo.h"
#include "windows/Condivise.h"
#include "store/Servizi.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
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

}  // namespace
