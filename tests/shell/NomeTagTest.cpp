#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/StoreFixture.h"

using namespace stirpo;

class NomeTagTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        DbArchivio->Execute("INSERT INTO Tags (TagId, TagNome1, TagNome2) VALUES (?, ?, ?)", {"_PROVA", "Prova", "Test"});
        DbArchivio->Execute("INSERT INTO Tags (TagId, TagNome1, TagNome2) VALUES (?, ?, ?)", {"_VUOTO", QVariant(), QVariant()});
    }
};

TEST_F(NomeTagTest, NameInBothLanguages) {
    CodiceLingua = "1";
    EXPECT_EQ(NomeTag("_PROVA"), "Prova");
    EXPECT_EQ(NomeTag("_prova"), "Prova");   // tags compare without regard to case
    CodiceLingua = "2";
    EXPECT_EQ(NomeTag("_PROVA"), "Test");
}

TEST_F(NomeTagTest, MissingTagGetsTheUnknownText) {
    EXPECT_EQ(NomeTag("_XYZ"), VocStr(512) + " _XYZ");
    // A tag is data: a quote cannot change the query.
    EXPECT_EQ(NomeTag("X' OR '1'='1"), VocStr(512) + " X' OR '1'='1");
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(NomeTagTest, EmptyNameAndUnknownLanguageColumn) {
    EXPECT_EQ(NomeTag("_VUOTO"), "");
    // A language code the language table lacks reads the Italian names, never a
    // column name built from it.
    CodiceLingua = "3; DROP TABLE Tags";
    EXPECT_EQ(NomeTag("_PROVA"), "Prova");
    CodiceLingua = "1";
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Tags WHERE TagId = ?", {"_PROVA"}).toInt(), 1);
}

TEST_F(NomeTagTest, WithoutAnOpenArchiveTheCallerGetsTheError) {
    DbArchivio->Close();
    EXPECT_THROW(NomeTag("_PROVA"), jet::JetError);
}
