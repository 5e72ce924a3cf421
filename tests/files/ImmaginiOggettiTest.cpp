#include "files/ImmaginiOggetti.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class ImmaginiOggetti : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
};

}  // namespace

TEST_F(ImmaginiOggetti, TheExtensionOfTheObjectsFileDecides) {
    const struct {
        const char* file;
        bool immagine;
    } casi[] = {{"/foto/x.JPG", true},  {"x.mp3", true},   {"C:\\a\\b.TiFf", true}, {"x", false},
                {"/foto.jpg/x", false}, {"x.wav", false},  {".png", false},         {"a.apng", true}};
    int n = 1;
    for (const auto& c : casi) {
        const QString id = QStringLiteral("O%1").arg(n++);
        Riga(id, "FILE", 10000000, {}, QVariant(), c.file);
        QString oggetto = id;
        EXPECT_EQ(ImmagineVisualizzabile(oggetto, "0", "I1"), c.immagine) << c.file;
        EXPECT_EQ(oggetto, id);
    }
    QString senzaFile = QStringLiteral("O99");
    EXPECT_FALSE(ImmagineVisualizzabile(senzaFile, "0", "I1"));
}

TEST_F(ImmaginiOggetti, AnInlineObjectReadsTheFileUnderItsKeyWithoutTheMarkLetter) {
    Riga("I1", "OBJE", 10100000, {}, QVariant());
    Sotto("I1", "FILE", 10100000, 10110000);
    DbArchivio->Execute("UPDATE Dati SET TagNota = '/foto/nonna.gif' WHERE TagKey = 10110000");
    // The FILE row of another record under the same key does not count.
    Riga("I2", "OBJE", 10200000, {}, QVariant());
    Sotto("I2", "FILE", 10200000, 10210000);
    DbArchivio->Execute("UPDATE Dati SET TagNota = '/foto/zio.png' WHERE TagIndiId = 'I2' AND TagTipo = 'FILE'");
    QString oggetto = QStringLiteral("(O3)");
    EXPECT_TRUE(ImmagineVisualizzabile(oggetto, "Y10100000", "I1"));
    EXPECT_EQ(oggetto, "O3");
    for (const char* chiave : {"10100000", "N10100000"}) {
        QString o = QStringLiteral("(O3)");
        EXPECT_TRUE(ImmagineVisualizzabile(o, chiave, "I1")) << chiave;
    }
    QString altro = QStringLiteral("(O1)");
    EXPECT_FALSE(ImmagineVisualizzabile(altro, "10200000", "I1"));
    QString vuota = QStringLiteral("(O1)");
    EXPECT_FALSE(ImmagineVisualizzabile(vuota, "Y", "I1"));
}
