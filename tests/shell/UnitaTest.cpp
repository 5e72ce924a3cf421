#include "charts/ImpostazioniGrafica.h"
#include "shell/Condivise.h"
#include "shell/Unita.h"
#include "support/AmbienteProva.h"
#include "support/FinestreFinte.h"

#include <gtest/gtest.h>

using namespace stirpo;
using stirpo::test::RigaAnteprima;

TEST(NomeUnita, ExactUnitsOnly) {
    EXPECT_EQ(NomeUnita(567), " cm");
    EXPECT_EQ(NomeUnita(56.7f), " mm");
    EXPECT_EQ(NomeUnita(1440), " in");
    EXPECT_EQ(NomeUnita(14.4f), " in/100");
    EXPECT_EQ(NomeUnita(100), "");
    EXPECT_EQ(NomeUnita(56.69f), "");
}

TEST(ScalaCursore, CentimetresToMillimetres) {
    CursoreAnteprima c{5, 1, 30, 10, 4, 6};
    ScalaCursore(c, 56.7f / 567.0f);
    EXPECT_EQ(c.valore, 100);
    EXPECT_EQ(c.grande, 50);
    EXPECT_EQ(c.piccolo, 6);
    EXPECT_EQ(c.massimo, 300);
    EXPECT_EQ(c.inizioSelezione, 40);
    EXPECT_EQ(c.lunghezzaSelezione, 60);
}

namespace {

class AnteprimaFinta : public AnteprimaConCursori {
public:
    CursoreAnteprima cursori[2] = {{10, 2, 100, 10, 0, 0}, {20, 3, 200, 25, 0, 0}};
    QStringList diario;
    void SospendiCursori(bool s) override { diario << (s ? "sospesi" : "attivi"); }
    CursoreAnteprima LeggiCursore(int n) const override { return cursori[n - 1]; }
    void ScriviCursore(int n, const CursoreAnteprima& c) override {
        diario << QString("cursore %1").arg(n);
        cursori[n - 1] = c;
    }
};

}  // namespace

TEST(ScalaScorrimentoAnteprime, EveryOpenPreviewWithHandlersSuspended) {
    AnteprimaFinta a, b;
    AnteprimaFinta chiusa;
    std::optional<RigaAnteprima> rigaChiusa;
    rigaChiusa.emplace(Anteprime, &chiusa, QString(), CampiAnteprima{});
    rigaChiusa.reset();                   // a preview that closed is passed over
    RigaAnteprima rigaA(Anteprime, &a, QString(), {});
    RigaAnteprima rigaB(Anteprime, &b, QString(), {});
    AnteprimeAperte = 0;
    ScalaScorrimentoAnteprime(10);
    EXPECT_EQ(a.cursori[0].valore, 10);   // no preview opened yet: nothing moves

    AnteprimeAperte = 1;
    ScalaScorrimentoAnteprime(10);
    EXPECT_EQ(a.cursori[0].valore, 1);
    EXPECT_EQ(a.cursori[1].valore, 2);    // 2.5 rounds to even
    EXPECT_EQ(b.cursori[1].massimo, 20);
    EXPECT_EQ(a.diario, (QStringList{"sospesi", "cursore 1", "cursore 2", "attivi"}));
    EXPECT_TRUE(chiusa.diario.isEmpty());
    Anteprime.Azzera();
}

TEST(ImpostaScalaAlbero, FrameAndMarginsFromTwipsPerPixel) {
    test::AmbienteProva ambiente;
    DimensioneCarattere = 10;
    MargineSinistroSvg = 5;
    MargineAltoSvg = 20;
    ImpostaScalaAlberoCon(15);
    EXPECT_FLOAT_EQ(TwipPerPixel, 15);
    EXPECT_EQ(MargineSinistroSvg, 150);
    EXPECT_EQ(MargineAltoSvg, 20);
    EXPECT_EQ(IngombroCornice, 0);

    CornicePaginaSvg = true;
    ImpostaScalaAlberoCon(15);
    EXPECT_EQ(MargineCorniceSvg, 1500);
    EXPECT_EQ(SpessoreCornice, 30);
    EXPECT_EQ(IngombroCornice, 1530);
}
