#include "editors/event/RigheEvento.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class NomeTagDelTipoTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
};

TEST_F(NomeTagDelTipoTest, ATypeNamingATagShowsItsNameInTheInterfaceLanguage) {
    TagDizionario("_PROVA", "Prova di leva", "Draft board");
    TagDizionario("_VUOTO", "", "");
    DbArchivio->Execute("UPDATE Tags SET TagNome1 = NULL, TagNome2 = NULL WHERE TagId = '_VUOTO'");
    const struct {
        const char* lingua;
        const char* tipo;
        const char* nome;   // nullptr: no name
    } casi[] = {
        {"1", "_PROVA", "Prova di leva"},
        {"2", "_PROVA", "Draft board"},
        {"2", "_prova", "Draft board"},      // tags compare without regard to case
        {"1", "Battesimo in casa", nullptr}, // a free type names no tag
        {"1", "_VUOTO", nullptr},            // a tag without a name
        {"1", "", nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.lingua) + " " + c.tipo);
        CodiceLingua = QString::fromLatin1(c.lingua);
        const std::optional<QString> nome = NomeTagDelTipo(QString::fromUtf8(c.tipo));
        ASSERT_EQ(nome.has_value(), c.nome != nullptr);
        if (nome) EXPECT_EQ(*nome, QString::fromUtf8(c.nome));
    }
}

}  // namespace
