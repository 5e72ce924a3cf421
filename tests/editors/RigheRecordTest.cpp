#include "editors/records/RigheRecord.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RigheRecordTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
};

TEST_F(RigheRecordTest, TheRowsOfARecordComeInKeyOrderWithTheirValues) {
    Riga("N1", "REFN", 20000000, {}, "R");
    Riga("N1", "NOTE", 10000000, {}, QVariant(), "testo");
    Sotto("N1", "TYPE", 20000000, 20100000, "T");
    Riga("N2", "NOTE", 10000000, {}, QVariant(), "altro");
    const auto righe = LeggiRigheRecord("n1");
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].chiave, 10000000);
    EXPECT_EQ(righe[0].tipo, "NOTE");
    EXPECT_TRUE(righe[0].testo.isNull());
    EXPECT_EQ(righe[0].nota.toString(), "testo");
    EXPECT_EQ(righe[1].tipo, "REFN");
    EXPECT_EQ(righe[1].prop, "N1");
    EXPECT_EQ(righe[2].prop, "20000000");
    EXPECT_EQ(righe[2].testo.toString(), "T");
    EXPECT_TRUE(LeggiRigheRecord("N9").empty());
}

TEST_F(RigheRecordTest, ASubtreeIsTheRowAndEverythingBelowItOnly) {
    Riga("S1", "REPO", 20000000, {}, "R1");
    Sotto("S1", "CALN", 20000000, 20100000, "C");
    Sotto("S1", "MEDI", 20100000, 20110000, "M");
    Riga("S1", "REPO", 30000000, {}, "R2");
    Riga("S1", "REPO", 200000000, {}, "R3");      // index 20 at the top: another prefix "20"
    Sotto("S1", "NOTE", 30000000, 30100000, "N1");
    Riga("S2", "CALN", 20100000, {}, "altro record");
    const struct {
        qint64 chiave;
        QList<qint64> attese;
    } casi[] = {
        {20000000, {20000000, 20100000, 20110000}},
        {20100000, {20100000, 20110000}},
        {30000000, {30000000, 30100000}},
        {200000000, {200000000}},
        {0, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave);
        QList<qint64> chiavi;
        for (const RigaRecord& r : LeggiRigheSottoalbero("S1", c.chiave)) chiavi << r.chiave;
        EXPECT_EQ(chiavi, c.attese);
    }
}

TEST_F(RigheRecordTest, EachKindHasItsCounterAndTheCounterMovesOnByOne) {
    const struct {
        int tipo;
        const char* colonna;
    } casi[] = {{0, "NumCollezioni"}, {1, "NumSorgenti"}, {2, "NumNote"}, {3, "NumOggetti"},
                {5, "NumIntestazioni"}, {6, "NumMittenti"}, {7, "NumContenuti"}, {8, "NumGruppi"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.colonna);
        EXPECT_EQ(ColonnaContatore(c.tipo), c.colonna);
        // Past 255 and past 32767: counters are not small numbers.
        Contatore(c.colonna, 70000);
        EXPECT_EQ(stirpo::LeggiContatore(c.tipo), 70000);
        AvanzaContatore(c.tipo);
        EXPECT_EQ(stirpo::test::LeggiContatore(c.colonna), 70001);
    }
    // Persons and families count in the same table; past the kinds there is none.
    EXPECT_EQ(ColonnaContatore(9), "NumIndividui");
    EXPECT_EQ(ColonnaContatore(10), "NumFamiglie");
    EXPECT_TRUE(ColonnaContatore(11).isEmpty());
    EXPECT_TRUE(ColonnaContatore(-1).isEmpty());
    EXPECT_EQ(stirpo::LeggiContatore(11), 0);
}

TEST(TitoloElencoTest, TrimmedThenCut) {
    const struct {
        QString testo;
        QString titolo;
    } casi[] = {
        {"  due parole  ", "due parole"},
        {QString(45, 'x'), QString(40, 'x')},
        {"   " + QString(50, 'a'), QString(40, 'a')},
        {"", ""},
    };
    for (const auto& c : casi) EXPECT_EQ(TitoloElenco(c.testo), c.titolo) << c.testo.toStdString();
}

}  // namespace
