// A three-box chart laid out in aligned columns and written as SVG text, compared with
// the file kept in tests/data/charts.

#include "charts/ImpostazioniGrafica.h"
#include "charts/layout/Disposizione.h"
#include "charts/output/EsportaSvg.h"
#include "shell/Condivise.h"
#include "support/AmbienteProva.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

CasellaAlbero casella(const QString& codice, const QString& testo, qint32 larghezza, qint32 altezza) {
    CasellaAlbero b;
    b.CodiceCasella = codice;
    b.Generazione = qint32(codice.size() / 3 - 1);
    b.TestoCasella = testo;
    b.LarghezzaCasella = larghezza;
    b.AltezzaCasella = altezza;
    b.TestoAltezza = altezza - 100;
    b.TestoX = 50;
    b.TestoY = 50;
    return b;
}

TEST(FormatoSvg, AThreeBoxChartMatchesItsFile) {
    test::AmbienteProva ambiente;
    DimensioneCarattere = 10;
    NomeCarattere = "DejaVu Sans";
    TwipPerPixel = 15;
    CorniceCaselleSvg = true;
    CornicePaginaSvg = true;
    MargineCorniceSvg = 150;
    SpessoreCornice = 15;
    std::vector<CasellaAlbero> c{casella(" 1,", "Mario Rossi\r\n1900-1970", 1800, 700),
                                 casella(" 1, 1,", "Luigi & Anna", 1500, 400),
                                 casella(" 1, 2,", QString::fromUtf8("Ада\r\nשרה"), 1500, 700)};
    qint32 livelli = 0, immagini = 0;
    const qint32 W = DisponiGenerazioniInColonne(c, DimensioneCarattere, livelli);
    std::vector<qint32> altezze;
    ElencoAltezzeCaselle(c, DimensioneCarattere, altezze, immagini);
    const qint32 H = ImpilaColonneAllineate(c, DimensioneCarattere, altezze);
    TabellaLinee linee{{0, 0, 0, 0}};
    qint32 n = 0;
    CalcolaLinee(c, false, DimensioneCarattere, livelli, n, linee);
    const QByteArray scritto = CodificaSvg(FormatoSvg(c, linee, n, W + 600, H + 600, {}) + "\r\n");
    QFile atteso(TestData("charts/tre_caselle.svg"));
    ASSERT_TRUE(atteso.open(QIODevice::ReadOnly));
    EXPECT_EQ(scritto, atteso.readAll());
}

}  // namespace
