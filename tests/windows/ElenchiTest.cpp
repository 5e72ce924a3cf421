#include "lists/ElenchiFamiglie.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Famiglie.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/Elenchi.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Elenchi : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Bianchi/ jr", "F");
        ConiugeIn("I1", "F1");
        ConiugeIn("I2", "F1");
        famiglie.archivio = ArchivioCorrente;
        ElencoFamiglie = &famiglie;
        StatoElenchi[10] = 2;
    }
    ElencoFinto famiglie;
    // The families list keeps its rows itself; its double follows the same notices.
    IscrizioneAvvisi upkeep{ReazioniElencoFamiglie()};
};

TEST(DividiNome, AtTheFirstSlash) {
    EXPECT_EQ(DividiNome("Anna /Rossi/"), std::make_pair(QString("Anna "), QString("Rossi/")));
    EXPECT_EQ(DividiNome("Maria Luisa"), std::make_pair(QString("Maria Luisa"), QString()));
    EXPECT_EQ(DividiNome("/Rossi/ jr"), std::make_pair(QString(), QString("Rossi/ jr")));
}

TEST_F(Elenchi, ModesOfTheFamilyRow) {
    AvvisaFamiglia(1, "F1");
    ASSERT_EQ(famiglie.NumeroRighe(), 1);
    EXPECT_EQ(famiglie.righe[0].colonne, (QStringList{"Mario ", "Rossi/", "Anna ", "Bianchi/ jr", "F1", VocStr(90)}));
    EXPECT_EQ(famiglie.selezionata, 0);
    famiglie.righe[0].colonne[0] = "vecchio";
    AvvisaFamiglia(6, "F1");
    EXPECT_EQ(famiglie.righe[0].colonne[0], "vecchio");
    EXPECT_EQ(famiglie.righe[0].colonne[5], VocStr(692));
    DbArchivio->Execute("DELETE FROM RelConiugi WHERE IndiId = 'I1'");
    AvvisaFamiglia(4, "F1");
    EXPECT_EQ(famiglie.righe[0].colonne.mid(0, 4), (QStringList{"", "", "Anna ", "Bianchi/ jr"}));
    AvvisaFamiglia(3, "F1");
    EXPECT_EQ(famiglie.NumeroRighe(), 0);
    // Only a new row turns the toolbar on, and only the last row's going empties it.
    EXPECT_EQ(famiglie.modiPulsanti, (QVector<int>{0, 2}));
}

TEST_F(Elenchi, NothingForAnotherArchiveOrAListNotLoaded) {
    famiglie.archivio = "/altro/Archivio.rdb";
    AvvisaFamiglia(1, "F1");
    StatoElenchi[10] = 0;
    famiglie.archivio = ArchivioCorrente;
    AvvisaFamiglia(1, "F1");
    EXPECT_EQ(famiglie.NumeroRighe(), 0);
    EXPECT_TRUE(famiglie.modiPulsanti.isEmpty());
}

}  // namespace
