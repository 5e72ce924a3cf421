#include "dialogs/Catalogo.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Catalogo : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        qint64 k = 30000000;
        for (const char* v : {"Milano", "Roma", "Milano", "5%_a", "5xya", "Sant'Anna"}) Riga("I1", "PLAC", k += 10000000, {}, v);
        Riga("I2", "PLAC", 30000000, {}, QVariant());
        Riga("I3", "PLAC", 30000000, {}, "");
        Riga("I4", "PLAC", 30000000, {}, "  ");
        Riga("I5", "PLAC", 30000000, {}, "milano");
    }
    static QStringList valori(const QVector<ValoreCatalogo>& v) {
        QStringList out;
        for (const auto& c : v) out << (c.vuoto ? QStringLiteral("<vuoto>") : c.valore) + QLatin1Char('=') + c.conteggio;
        return out;
    }
};

TEST_F(Catalogo, ThePrefixIsLiteralAndIgnoresCase) {
    struct Caso {
        const char* prefisso;
        QStringList attesi;
    };
    const Caso casi[] = {
        {"Mil", {"milano=3"}},          // values that differ in case only are one value
        {"mIL", {"milano=3"}},
        {"5%_", {"5%_a=1"}},
        {"Sant'", {"Sant'Anna=1"}},
        {"Zz", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.prefisso);
        QStringList v = valori(ValoriCatalogo(*DbArchivio, "PLAC", c.prefisso));
        for (QString& t : v) t = t.toLower();
        QStringList attesi = c.attesi;
        for (QString& t : attesi) t = t.toLower();
        EXPECT_EQ(v, attesi);
    }
}

TEST_F(Catalogo, EmptyBlankAndNullValuesMakeOneRow) {
    const QStringList tutti = valori(ValoriCatalogo(*DbArchivio, "PLAC", {}));
    EXPECT_EQ(tutti.count("<vuoto>=3"), 1);
    EXPECT_EQ(tutti.size(), 6);
    EXPECT_TRUE(tutti.contains("Roma=1"));
    ValoreCatalogo vuoto{QString(), true, QString()};
    QStringList id = RecordDelValore(*DbArchivio, "PLAC", vuoto);
    id.sort();
    EXPECT_EQ(id, QStringList({"I2", "I3", "I4"}));
    EXPECT_EQ(RecordDelValore(*DbArchivio, "PLAC", {"Sant'Anna", false, {}}), QStringList{"I1"});
}

TEST_F(Catalogo, FileRowsAreListedOneByOneAndFoundByTheTrimmedPath) {
    Riga("O1", "FILE", 10000000, {}, QVariant(), "C:/foto/a.jpg");
    Riga("O2", "FILE", 10000000, {}, QVariant(), "  C:/foto/a.jpg  ");
    Riga("O3", "FILE", 10000000, {}, QVariant(), "C:/foto/b.jpg");
    const auto v = ValoriCatalogo(*DbArchivio, "FILE", "C:/");
    ASSERT_EQ(v.size(), 3);
    for (const auto& c : v) EXPECT_EQ(c.conteggio, "?");
    QStringList id = RecordDelValore(*DbArchivio, "FILE", v[1]);
    id.sort();
    EXPECT_EQ(id, QStringList({"O1", "O2"}));
}

TEST(CasellaCatalogo, TheRoutingTableOfTheEditorsBoxes) {
    struct Caso {
        GenereFinestra finestra;
        int indice;
        const char* casella;
    };
    const Caso casi[] = {
        {Editor(TipoRecord::Indi), 2, "Text3_2"}, {Editor(TipoRecord::Fam), 0, "Text3_0"},  {Editor(TipoRecord::Repo), 9, "Text1_9"},  {Editor(TipoRecord::Repo), 12, "Text2_2"},
        {Editor(TipoRecord::Sour), 19, "Text1_19"}, {Editor(TipoRecord::Sour), 20, "Text2_0"}, {Editor(TipoRecord::Note), 1, "Text1_1"},  {GenereDaNome("FMEVENTO"), 3, "Text1_3"},
        {Editor(TipoRecord::Group), 0, "Text1_0"}, {Editor(TipoRecord::Subn), 2, "Text1_2"}, {Editor(TipoRecord::Repo), -1, ""},        {Vista::Albero, 1, ""},
    };
    for (const Caso& c : casi) EXPECT_EQ(CasellaCatalogo(c.finestra, c.indice), c.casella) << NomeFinestra(c.finestra).toStdString() << c.indice;
}

TEST_F(Catalogo, ArchiveFoldersAreListedAsNamedAndTheProgramFolderOnce) {
    QTemporaryDir altra, programma;
    for (const char* nome : {"uno.rdb", "DUE.RDB", "tre.txt"}) {
        QFile f(altra.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile p(programma.filePath("casa.Rdb"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    const QStringList cartelle{altra.path(), "", altra.path() + "/", programma.path(), altra.path() + "/manca"};
    const QStringList archivi = ArchiviCatalogo(cartelle, programma.path());
    EXPECT_EQ(archivi, QStringList({altra.path() + "/DUE.RDB", altra.path() + "/uno.rdb", altra.path() + "/DUE.RDB",
                                    altra.path() + "/uno.rdb", programma.path() + "/casa.Rdb"}));
    // The missing folder was reported.
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{57});
}

}  // namespace
