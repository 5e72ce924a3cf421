#include "editors/shared/VociTag.h"
#include "store/Condivise.h"
#include "store/Transazioni.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class SegnoImmagineTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
};

TEST_F(SegnoImmagineTest, OnlyThePictureMarkUnderThatRowGoes) {
    Riga("I1", "OBJE", 30000000, {}, "O1");
    Sotto("I1", "_TPIC", 30000000, 30100000, "Y");
    Sotto("I1", "NOTE", 30000000, 30200000, "N1");
    Riga("I1", "OBJE", 40000000, {}, "O2");
    Sotto("I1", "_TPIC", 40000000, 40100000, "Y");
    Riga("I2", "OBJE", 30000000, {}, "O1");
    Sotto("I2", "_TPIC", 30000000, 30100000, "Y");
    EliminaSegnoImmagine("i1", "30000000");
    EXPECT_FALSE(Esiste("I1", 30100000));
    EXPECT_TRUE(Esiste("I1", 30200000));
    EXPECT_TRUE(Esiste("I1", 40100000));
    EXPECT_TRUE(Esiste("I2", 30100000));
    // Inside a save that fails the mark comes back.
    EXPECT_THROW(InTransazione([] {
                     EliminaSegnoImmagine("I1", "40000000");
                     throw Annullamento{};
                 }),
                 Annullamento);
    EXPECT_TRUE(Esiste("I1", 40100000));
}

}  // namespace
