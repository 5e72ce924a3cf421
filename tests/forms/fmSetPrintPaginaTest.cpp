// The page tab of the chart set-up dialog for PowerPoint and SVG charts: the boxes in the
// user's unit, the PowerPoint limit of 56 inches with its corrections, the SVG page kept
// as typed, and the sketch of the page and its usable part.

#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/PaginaUtile.h"
#include "charts/PassiGrafico.h"
#include "charts/output/EsportaSvg.h"
#include "charts/output/Stampante.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "store/Finestre.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "ui/charts/setup/fmSetPrint.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class fmSetPrintPaginaTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        FinestraDomo = &principale;
        TwipPerUnita = 567;
        LarghezzaPaginaPpt = *AltezzaPaginaPpt = *LarghezzaPaginaSvg = *AltezzaPaginaSvg = 80514;   // 1420 x 56.7
    }
    void TearDown() override {
        delete d;
        FinestraDomo = nullptr;
        StoreFixture::TearDown();
    }
    // The dialog with the output chosen (1 PowerPoint, 2 SVG) and the page tab shown.
    fmSetPrint* pagina(int uscita) {
        d = new fmSetPrint;
        d->Form_Activate();
        d->Option8[size_t(uscita)]->setChecked(true);
        QTest::mouseClick(d->TabStrip1, Qt::LeftButton, {}, d->TabStrip1->tabRect(4).center());
        EXPECT_EQ(d->TabStrip1->currentIndex(), 4);
        ui->messages.clear();
        return d;
    }
    static QString numero(const char* s) {
        return QString::fromLatin1(s).replace('.', vb::LocaleSistema().decimalPoint());
    }
    PrincipaleFinto principale;
    fmSetPrint* d = nullptr;
};

TEST_F(fmSetPrintPaginaTest, PowerPointWidthIsCappedAt56InchesSilently) {
    pagina(1);
    EXPECT_EQ(d->Text1[0]->text(), numero("142.00"));
    EXPECT_EQ(d->Text1[1]->text(), numero("142.00"));
    d->Text1[0]->setText("150");
    EXPECT_EQ(d->Text1[0]->text(), numero("142.22"));
    EXPECT_EQ(LarghezzaPaginaPpt, 80639);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(fmSetPrintPaginaTest, PowerPointMarginTooLargeIsReducedWithItsMessage) {
    struct Caso {
        qint32 larghezza;
        const char* margine;
        qint32 atteso;
        const char* mostrato;
    };
    for (const Caso& c : {Caso{80000, "8.82", 320, "5.64"}, Caso{80001, "10", 319, "5.63"}}) {
        delete d;
        d = nullptr;
        TwipPerUnita = 56.7f;
        LarghezzaPaginaPpt = c.larghezza;
        MargineSinistroPpt = 0;
        pagina(1);
        EXPECT_EQ(LarghezzaPaginaPpt, c.larghezza);
        d->Text1[2]->setText(numero(c.margine));
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{712}) << c.larghezza;
        EXPECT_EQ(MargineSinistroPpt, c.atteso);
        EXPECT_EQ(d->Text1[2]->text(), numero(c.mostrato));
        EXPECT_LE(LarghezzaPaginaPpt + 2 * MargineSinistroPpt, 80640);
    }
    // The same for the height and the top margin.
    ui->messages.clear();
    AltezzaPaginaPpt = 80000;
    d->Text1[3]->setText(numero("8.82"));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{713});
    EXPECT_EQ(MargineAltoPpt, 320);
}

TEST_F(fmSetPrintPaginaTest, SvgPageIsStoredAsTyped) {
    TwipPerUnita = 56.7f;
    LarghezzaPaginaSvg = 80000;
    pagina(2);
    d->Text1[2]->setText(numero("8.82"));
    d->Text1[0]->setText("1500");
    EXPECT_EQ(MargineSinistroSvg, 500);
    EXPECT_EQ(LarghezzaPaginaSvg, 85050);
    EXPECT_EQ(d->Text1[0]->text(), "1500");
    EXPECT_TRUE(ui->messages.isEmpty());
    // The PowerPoint page is not touched.
    EXPECT_EQ(LarghezzaPaginaPpt, 80514);
}

TEST_F(fmSetPrintPaginaTest, EmptyBoxChangesNothingAndTextAsksForANumber) {
    pagina(1);
    d->Text1[1]->setText("");
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(AltezzaPaginaPpt, 80514);
    d->Text1[1]->setText("abc");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{714});
    EXPECT_EQ(AltezzaPaginaPpt, 80514);
}

TEST_F(fmSetPrintPaginaTest, SketchKeepsThePageProportions) {
    struct Caso {
        qint32 w, h;
        QSize schizzo;
    };
    for (const Caso& c : {Caso{80514, 80514, QSize(1800, 1800)}, Caso{10000, 20000, QSize(1050, 2100)}}) {
        delete d;
        d = nullptr;
        LarghezzaPaginaPpt = c.w;
        AltezzaPaginaPpt = c.h;
        pagina(1);
        EXPECT_EQ(d->SchizzoPagina.size(), c.schizzo) << c.w << "x" << c.h;
        EXPECT_EQ(d->Picture2[2]->width(), qRound(c.schizzo.width() / TwipPerPixel));
    }
    // Margins of more than half the page, no frame: the usable part has no size.
    delete d;
    d = nullptr;
    LarghezzaPaginaSvg = 10000;
    AltezzaPaginaSvg = 20000;
    pagina(2);
    d->Text1[2]->setText("100");
    EXPECT_EQ(LarghezzaUtileSvg, 0);
    EXPECT_EQ(d->SchizzoUtile.width(), 0);
}

TEST_F(fmSetPrintPaginaTest, PageWithoutHeightLeavesBoxesAndSketchAlone) {
    pagina(1);
    const QRect prima = d->SchizzoPagina;
    const QString testo = d->Text1[0]->text();
    AltezzaPaginaPpt = 0;
    d->VerificaPaginaPowerPoint(true);
    EXPECT_EQ(d->SchizzoPagina, prima);
    EXPECT_EQ(d->Text1[0]->text(), testo);
}

TEST_F(fmSetPrintPaginaTest, TheFrameBoxRevalidatesThePage) {
    CornicePaginaSvg = true;
    pagina(1);
    d->Check8[0]->setChecked(true);
    EXPECT_EQ(LarghezzaUtilePpt, 80514 - 4 * IngombroCornice);
    EXPECT_GT(IngombroCornice, 0);
}

}  // namespace
