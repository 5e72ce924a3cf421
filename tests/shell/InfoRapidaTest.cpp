#include "shell/InfoRapida.h"
#include "store/Finestre.h"
#include "support/AmbienteProva.h"
#include "windows/Condivise.h"

#include "support/FinestreFinte.h"

#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

TEST(InfoRapida, ALabelWrapsAt22EmsOnlyWhenItIsWider) {
    struct Caso {
        double twip, punti;
        int acapo;
    } casi[] = {
        {22 * 20 * 9, 9, 0},                 // exactly 22 ems
        {22.49 * 20 * 9, 9, 0},              // rounds to 22
        {22.5 * 20 * 9, 9, 0},               // a half goes to the even 22
        {22.51 * 20 * 9, 9, 22 * 20 * 9},    // rounds to 23: wraps at 22 ems
        {23 * 20 * 10, 10, 22 * 20 * 10},
        {400 * 20 * 8, 8, 22 * 20 * 8},
        {100, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.twip);
        EXPECT_EQ(LarghezzaAcapoInfo(c.twip, c.punti), c.acapo);
    }
}

namespace {

class InfoRapidaFuoco : public ::testing::Test {
protected:
    test::AmbienteProva ambiente;
};

}  // namespace

TEST_F(InfoRapidaFuoco, TheFocusGoesBackByTheActiveWindowsName) {
    PrincipaleFinto domo;
    RegistrazionePrincipale r(&domo);
    VistaFinta<AlberoFinto> albero;
    RigaAlbero riga(FinestreAlbero, &albero, "a.rdb", {});
    IndiceAlbero = riga.Riga();
    VistaFinta<NucleoFinto> nucleo;
    RigaPrincipale rigaNucleo(FinestrePrincipali, &nucleo, "a.rdb", {});
    IndicePrincipale = rigaNucleo.Riga();

    struct Caso {
        GenereFinestra forma;
        int tipo;
        bool treeNascosto;
        const char* diario;     // what the main window was asked, "" nothing
        int fuochiAlbero, fuochiNucleo;
        bool principale;
    } casi[] = {
        {Vista::Albero, 6, false, "fuoco 6", 0, 0, false},      // the archive tree is the context
        {Vista::Albero, 2, false, "", 1, 0, false},             // the tag tree window
        {GenereDaNome("FMALBERO"), 2, false, "", 1, 0, false},  // names read without regard to case
        {Vista::Albero, 6, true, "", 0, 0, true},               // the tree hidden: the main window
        {Vista::Cerca, 4, false, "fuoco 4", 0, 0, false},
        {Vista::Principale, 1, false, "", 0, 1, false},
        {Editor(TipoRecord::Indi), 0, false, "", 0, 0, false},               // anything else: the focus stays
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(NomeFinestra(c.forma).toStdString());
        domo.diario.clear();
        domo.pannelliNascosti = c.treeNascosto ? QVector<int>{6} : QVector<int>{};
        albero.fuochi = nucleo.fuochi = 0;
        FormAttiva = c.forma;
        TipoFinestraAttiva = quint8(c.tipo);
        EXPECT_EQ(RestituisciFuocoInfo(), c.principale);
        EXPECT_EQ(domo.diario.join(","), QString::fromLatin1(c.diario));
        EXPECT_EQ(albero.fuochi, c.fuochiAlbero);
        EXPECT_EQ(nucleo.fuochi, c.fuochiNucleo);
    }
}

TEST_F(InfoRapidaFuoco, ThePopupOpensOnReleaseOnlyAfterTheHoverDelay) {
    class Domo : public PrincipaleFinto {
    public:
        int armato = 0, mostrato = 0;
        void AvviaAttesaInfo() override { ++armato; }
        void MostraInfo() override { ++mostrato; }
    } domo;
    RegistrazionePrincipale r(&domo);
    AzzeraInfoRapida();
    AvviaAttesaInfo();
    RichiestaInfoRapida();           // released before the timer fired
    EXPECT_EQ(domo.armato, 1);
    EXPECT_EQ(domo.mostrato, 0);
    InfoRapidaPronta = true;         // the timer fired
    RichiestaInfoRapida();
    EXPECT_EQ(domo.mostrato, 1);
    EXPECT_FALSE(InfoRapidaPronta);
    AzzeraInfoRapida();
}
