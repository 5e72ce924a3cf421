#include "charts/ImpostazioniGrafica.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/Impostazioni.h"
#include "support/StoreFixture.h"

#include <QLocale>

using namespace stirpo;

namespace {

class ImpostazioniGraficaTest : public test::StoreFixture {
protected:
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        StoreFixture::TearDown();
    }
    static QVector<QPair<QString, QString>> scritte() { return registry::GetAllSettings(AppImpostazioni, SezioneGrafica); }
};

}  // namespace

TEST_F(ImpostazioniGraficaTest, WritesExactlyTheFortySixKeysInTheSetUpOrder) {
    const QStringList ordine{"str",   "cfm",   "cco",   "tip",   "nug",    "imt",   "alt",   "poi",   "tit",   "pro",
                             "nco",   "lna",   "dna",   "lma",   "dma",    "lmo",   "dmo",   "cdm",   "cen",   "cat",
                             "cas",   "cab",   "cai",   "cve",   "cor",    "adp",   "adap",  "gep",   "scpp",  "lppp",
                             "appp",  "dspp",  "dapp",  "ccpp",  "fccpp",  "cfpp",  "icfpp", "ssvg",  "lpsvg", "apsvg",
                             "dssvg", "dasvg", "ccsvg", "fccsvg", "cfsvg", "icfsvg"};
    ASSERT_EQ(ordine.size(), 46);
    SalvaImpostazioniGrafica();
    QStringList chiavi;
    for (const auto& e : scritte()) chiavi << e.first;
    EXPECT_EQ(chiavi, ordine);
    // Every key is one the start-up reader knows.
    for (const QString& k : ordine) EXPECT_NE(CercaImpostazione(SezioneGrafica, k), nullptr) << qPrintable(k);
}

TEST_F(ImpostazioniGraficaTest, ValuesGoBackAsTheStartUpReadsThem) {
    NumeroGenerazioni = 7;
    ContenutoCasella = 1;
    MostraTitolo = 0;
    NomeCarattere = "DejaVu Sans";
    DimensioneCarattere = 10.5f;
    CarattereGrassetto = true;
    CentraOrizzontale = true;
    ConFamiglie = 1;
    ColoreFondoSvg = 8388863;
    UscitaSvg = true;
    SalvaImpostazioniGrafica();
    const auto prima = scritte();
    SalvaImpostazioniGrafica();
    EXPECT_EQ(scritte(), prima);   // writing twice stores the same values

    auto valore = [](const char* k) { return registry::GetSetting(AppImpostazioni, SezioneGrafica, k); };
    EXPECT_EQ(valore("nug"), "7");
    EXPECT_EQ(valore("imt"), "1");
    EXPECT_EQ(valore("tit"), "0");
    EXPECT_EQ(valore("cat"), "DejaVu Sans");
    EXPECT_EQ(valore("cas"), "10.5");
    EXPECT_EQ(valore("cab"), "True");
    EXPECT_EQ(valore("cor"), "True");
    EXPECT_EQ(valore("cve"), "False");
    EXPECT_EQ(valore("cfm"), "1");
    EXPECT_EQ(valore("ssvg"), "True");

    AzzeraCondiviseShell();
    AzzeraImpostazioniGrafica();
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ImpostaRegistoIniziale();
    EXPECT_FLOAT_EQ(DimensioneCarattere, 10.5f);
    EXPECT_EQ(NumeroGenerazioni, 7);
    EXPECT_EQ(ContenutoCasella, 1);
    EXPECT_EQ(MostraTitolo, 0);
    EXPECT_EQ(NomeCarattere, "DejaVu Sans");
    EXPECT_TRUE(CarattereGrassetto);
    EXPECT_TRUE(CentraOrizzontale);
    EXPECT_EQ(ColoreFondoSvg, 8388863);
    EXPECT_TRUE(UscitaSvg);
}

TEST_F(ImpostazioniGraficaTest, TheChartFontFollowsTheSettings) {
    struct Caso {
        const char* nome;
        float dimensione;
        bool grassetto, corsivo;
        double punti;
    } casi[] = {{"Verdana", 12, true, false, 12}, {"Arial", 0, false, true, 10}, {"Comic Sans MS", -3, true, true, 10}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NomeCarattere = c.nome;
        DimensioneCarattere = c.dimensione;
        CarattereGrassetto = c.grassetto;
        CarattereCorsivo = c.corsivo;
        const QFont f = CarattereGrafico();
        EXPECT_EQ(f.family(), c.nome);
        EXPECT_DOUBLE_EQ(f.pointSizeF(), c.punti);
        EXPECT_EQ(f.bold(), c.grassetto);
        EXPECT_EQ(f.italic(), c.corsivo);
    }
}
