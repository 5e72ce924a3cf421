#include "charts/ImpostazioniGrafica.h"
#include "platform/desktop/Ortografia.h"
#include "shell/Avvio.h"
#include "shell/Condivise.h"
#include "shell/Guida.h"
#include "shell/ServiziSistema.h"
#include "store/Condivise.h"
#include "support/AmbienteDesktop.h"
#include "support/StoreFixture.h"

#include <QFileInfo>

using namespace stirpo;

class AvvioTest : public test::StoreFixture {};

TEST_F(AvvioTest, ScreenSizeAndLargeFontWarnings) {
    struct Caso {
        int larghezza, altezza, carattere;
        QVector<int> messaggi;
    };
    const Caso casi[] = {{1024, 600, 0, {}},   {800, 599, 0, {231}},  {799, 600, 16, {231}},
                         {1024, 768, 21, {230}}, {1024, 768, 20, {}}, {640, 480, 25, {231, 230}}};
    for (const Caso& c : casi) {
        ui->messages.clear();
        ControllaSchermoMisure(c.larghezza, c.altezza, c.carattere);
        EXPECT_EQ(ui->messageNumbers(), c.messaggi) << c.larghezza << "x" << c.altezza << " " << c.carattere;
    }
}

TEST_F(AvvioTest, SharedFontsFollowTheSettings) {
    UsaUnicode = true;
    NomeCarattere = "Verdana";
    DimensioneCarattere = 12;
    CarattereGrassetto = true;
    ImpostaCaratteri(CarattereGrafico());
    const auto& c = CaratteriComuni();
    EXPECT_EQ(c[0].family(), "Arial Unicode MS");
    EXPECT_DOUBLE_EQ(c[0].pointSizeF(), 8.25);
    EXPECT_EQ(c[1].family(), "Arial Unicode MS");
    EXPECT_DOUBLE_EQ(c[1].pointSizeF(), 10);
    EXPECT_EQ(c[2].family(), "Verdana");
    EXPECT_TRUE(c[2].bold());
    EXPECT_FALSE(c[2].italic());
    UsaUnicode = false;
    ImpostaCaratteri(CarattereGrafico());
    EXPECT_EQ(c[0].family(), "MS Sans Serif");
    EXPECT_EQ(c[1].family(), "Arial");
}

TEST_F(AvvioTest, SpellingIsPresentWithADictionaryOfTheLanguage) {
    test::AmbienteDesktop desktop;
    EXPECT_TRUE(ExcelPresente(false));
    CodiceLingua = "1";
    if (!desktop::Ortografia::LibreriaPresente()) {
        EXPECT_FALSE(WordPresente());
        return;
    }
    if (desktop::Ortografia::TrovaDizionario(NomiDizionari("1")).isEmpty()) EXPECT_FALSE(WordPresente());
    qputenv("DICPATH", QFile::encodeName(QFileInfo(test::TestData("dizionario/it_IT.dic")).absolutePath()));
    EXPECT_TRUE(WordPresente());
    EXPECT_TRUE(DizionarioOrtografico().endsWith("dizionario/it_IT"));
}

TEST(PaginaGuida, NamedPageOrTheContents) {
    const QString cartella = CartellaGuida();
    EXPECT_TRUE(QFileInfo(cartella + "/" + PaginaIndiceGuida).isFile());
    EXPECT_EQ(PaginaGuida("fmIniVel.htm"), cartella + "/fmIniVel.htm");
    EXPECT_EQ(PaginaGuida("html\\fmIniVel.htm"), cartella + "/fmIniVel.htm");
    EXPECT_EQ(PaginaGuida("html/fmMessaggio.htm"), cartella + "/fmMessaggio.htm");
    EXPECT_EQ(PaginaGuida("FMINIVEL"), cartella + "/fmIniVel.htm");
    EXPECT_EQ(PaginaGuida("nessuna.htm"), cartella + "/index.htm");
    EXPECT_EQ(PaginaGuida("../../etc/passwd"), cartella + "/index.htm");
    EXPECT_EQ(PaginaGuida(""), cartella + "/index.htm");
}
