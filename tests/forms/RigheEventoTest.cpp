#include "editors/event/RigheEvento.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RigheEventoTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        // I12 holds rows of top indexes 3, 4, 12, 13 and 40 (nine digits from 10 up), and
        // two rows of seven digits; I13 has its own event under 40000000.
        for (qint64 k : {30000000LL, 40000000LL, 40100000LL, 40110000LL, 49900000LL, 50000000LL, 120000000LL,
                         120100000LL, 129900000LL, 130000000LL, 400000000LL, 1200000LL, 1210000LL})
            Riga("I12", "EVEN", k, {}, "x");
        Riga("I13", "BIRT", 40000000);
        Sotto("I13", "PLAC", 40000000, 40100000, "altrove");
    }
    static QList<qint64> chiavi(const std::vector<RigaRecord>& righe) {
        QList<qint64> k;
        for (const RigaRecord& r : righe) k << r.chiave;
        return k;
    }
};

TEST_F(RigheEventoTest, ASubTreeIsTheRangeOfKeysOfItsLengthAndLeadingDigits) {
    struct Caso {
        qint64 chiave;
        QList<qint64> attese;
    };
    const Caso casi[] = {
        // Eight digits: the top index 4, never the nine-digit 400000000 nor I13's rows.
        {40000000, {40000000, 40100000, 40110000, 49900000}},
        // A deeper key of a tag tree keeps only its top index.
        {40110000, {40000000, 40100000, 40110000, 49900000}},
        // Nine digits of top index 12: never the eight-digit rows of top index 1.
        {120000000, {120000000, 120100000, 129900000}},
        // Seven digits or fewer: the rows of that length beginning with the whole key.
        {1200000, {1200000}},
        {1210000, {1210000}},
        // A key the record does not hold reads nothing.
        {60000000, {}},
    };
    for (const Caso& c : casi) EXPECT_EQ(chiavi(LeggiSottoalbero("I12", c.chiave)), c.attese) << c.chiave;
}

TEST_F(RigheEventoTest, TheRowsCarryTheirValuesAndTheRecordIdIgnoresCase) {
    const auto righe = LeggiSottoalbero("i13", 40000000);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].tipo, "BIRT");
    EXPECT_EQ(righe[0].prop, "I13");
    EXPECT_EQ(righe[1].tipo, "PLAC");
    EXPECT_EQ(righe[1].prop, "40000000");
    EXPECT_EQ(righe[1].testo.toString(), "altrove");
}

}  // namespace
