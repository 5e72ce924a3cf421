#include "editors/shared/CatalogoRecord.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class CatalogoTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
};

TEST_F(CatalogoTest, TheFirstRowOfEachKindAndTheLastChangeDate) {
    Riga("F1", "REFN", 100, {}, "R-1");
    Sotto("F1", "TYPE", 100, 110, "catasto");
    Riga("F1", "REFN", 200, {}, "R-2");
    Sotto("F1", "TYPE", 200, 210, "altro");
    Riga("F1", "RIN", 300, {}, "44");
    Riga("F1", "CHAN", 400, {}, QVariant());
    Sotto("F1", "DATE", 400, 410, "1 JAN 2000");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = 36526 WHERE TagIndiId = 'F1' AND TagKey = 410");
    Sotto("F1", "TIME", 410, 420, "08:00:00");
    Riga("F1", "CHAN", 500, {}, QVariant());
    Sotto("F1", "DATE", 500, 510, "3 MAR 2024");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = 45354 WHERE TagIndiId = 'F1' AND TagKey = 510");
    Sotto("F1", "TIME", 510, 520, "10:04:05");
    // A TYPE under another row is not the REFN's.
    Sotto("F1", "TYPE", 300, 310, "orfano");

    const CatalogoRecord c = LeggiCatalogoRecord("F1");
    EXPECT_EQ(c.refn.chiave, 100);
    EXPECT_EQ(c.refn.testo, "R-1");
    EXPECT_EQ(c.type.chiave, 110);
    EXPECT_EQ(c.type.testo, "catasto");
    EXPECT_EQ(c.rin.testo, "44");
    EXPECT_EQ(c.afn.chiave, 0);
    EXPECT_EQ(c.data.chiave, 510);
    EXPECT_EQ(c.giorno, 45354);
    EXPECT_EQ(c.ora.chiave, 520);
    EXPECT_EQ(c.ora.testo, "10:04:05");
}

TEST_F(CatalogoTest, ARecordWithoutRowsHasNothing) {
    const CatalogoRecord c = LeggiCatalogoRecord("F9");
    for (const VoceCatalogo* v : {&c.refn, &c.type, &c.rin, &c.afn, &c.rfn, &c.data, &c.ora}) EXPECT_EQ(v->chiave, 0);
    EXPECT_EQ(c.giorno, 0);
}

}  // namespace
