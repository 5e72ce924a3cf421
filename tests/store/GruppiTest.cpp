#include "store/Condivise.h"
#include "store/Gruppi.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/DescrizioniVoci.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Gruppi : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
};

TEST_F(Gruppi, TheMemberTakesTheFirstFreeTopLevelKey) {
    struct Caso {
        QList<qint64> chiavi;
        qint64 attesa;
    };
    const Caso casi[] = {
        {{10000000, 20000000, 40000000}, 30000000},
        {{}, 10000000},
        {{20000000}, 10000000},
        {{10000000, 20000000}, 30000000},
    };
    int n = 0;
    for (const Caso& c : casi) {
        const QString gruppo = QStringLiteral("G%1").arg(++n);
        for (qint64 k : c.chiavi) Riga(gruppo, "_GPART", k, {}, "I9");
        Sotto(gruppo, "NOTE", 10000000, 10100000, "sotto");   // a deeper row is no gap filler
        EXPECT_EQ(InserisciInGruppo(gruppo, "I5", false).chiave, c.attesa) << n;
        EXPECT_EQ(Campo(gruppo, c.attesa, "TagTipo").toString(), "_GPART");
        EXPECT_EQ(Campo(gruppo, c.attesa, "TagTesto").toString(), "I5");
        EXPECT_EQ(Campo(gruppo, c.attesa, "TagProp").toString(), gruppo);
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(Gruppi, NotifyingConfirmsWithMemberAndGroup) {
    EXPECT_EQ(InserisciInGruppo("G1", "I5", true).chiave, 10000000);
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{742});
    EXPECT_EQ(ParametroMessaggio[1], "I5");
    EXPECT_EQ(ParametroMessaggio[2], "G1");
    EXPECT_TRUE(ComponiMessaggio(742).contains("I5"));
    EXPECT_TRUE(ComponiMessaggio(742).contains("G1"));
}

TEST_F(Gruppi, AFullGroupIsRefusedAndNothingOverflows) {
    DbArchivio->BeginTrans();
    for (qint64 i = 1; i <= 213; ++i) Riga("G1", "_GPART", i * 10000000, {}, QStringLiteral("I%1").arg(i));
    DbArchivio->CommitTrans();
    EsitoAnnullato = 0;
    const EsitoScrittura m = InserisciInGruppo("G1", "I999", true);
    EXPECT_EQ(m.chiave, 0);
    EXPECT_FALSE(m.modificato);
    EXPECT_EQ(m, EsitoScrittura::Rifiutato);
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{77});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1'"), 213);
}

TEST_F(Gruppi, AMemberAddedHereIsFoundByTheLookupUnderItsGroup) {
    EXPECT_EQ(InserisciInGruppo("G4", "I5", false).chiave, 10000000);
    AlberoFinto albero;
    RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, {});
    IndiceLavoro = riga.Riga();
    CambiaSelezione({.id = "I5"});
    AlberoGruppoRiempi(IdCorrente, IndiceLavoro);
    ASSERT_EQ(albero.nodi.size(), 2);
    EXPECT_EQ(albero.nodi[1].testo, "G4");
    EXPECT_EQ(albero.nodi[1].genitore, "_GROUP");
}

TEST_F(Gruppi, AnErrorIsReportedAndGivesNoKey) {
    DbArchivio.reset();
    EXPECT_EQ(InserisciInGruppo("G1", "I5", false).chiave, 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
}

}  // namespace
