#include "store/Condivise.h"
#include "store/RinumeraOrdini.h"
#include "support/StoreFixture.h"

using namespace stirpo;

namespace {

class RinumeraOrdiniTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    void figlio(const char* indi, const char* fam, const QVariant& ordine, const QVariant& genitori = QVariant()) {
        DbArchivio->Execute("INSERT INTO RelFigli (IndiId, FamFiglioId, OrdineFigli, OrdineGenitori) VALUES (?, ?, ?, ?)",
                            {indi, fam, ordine, genitori});
    }
    QVariantList colonna(const QString& sql) {
        QVariantList out;
        auto rs = DbArchivio->OpenRecordset(sql);
        for (; !rs.Eof(); rs.MoveNext()) out << rs.Fields(0);
        return out;
    }
    QVariantList figli(const char* fam) {
        return colonna(QStringLiteral("SELECT OrdineFigli FROM RelFigli WHERE FamFiglioId = '%1' ORDER BY rowid").arg(fam));
    }
};

const QVariant N;  // Null

}  // namespace

TEST_F(RinumeraOrdiniTest, FigliFillsOnlyTheMissingPositionsOfEachFamily) {
    figlio("I1", "F1", N);
    figlio("I2", "F1", N);
    figlio("I3", "F1", N);
    figlio("I4", "F2", 4);
    figlio("I5", "F2", N);
    figlio("I6", "F2", 7);
    figlio("I7", "F3", 3);
    figlio("I8", "f3", N);  // the same family whatever the case of its ID
    RinumeraOrdini("Figli");
    EXPECT_EQ(figli("F1"), QVariantList({N, 1, 2}));
    EXPECT_EQ(figli("F2"), QVariantList({N, 1, 7}));
    EXPECT_EQ(figli("F3"), QVariantList({N, 1}));
}

TEST_F(RinumeraOrdiniTest, ASingleChildHoldingAValueGetsNull) {
    figlio("I1", "F9", 3);
    RinumeraOrdini("Figli");
    EXPECT_EQ(figli("F9"), QVariantList({N}));
}

TEST_F(RinumeraOrdiniTest, GenitoriAndConiugiGroupByPersonAndTheWordIgnoresCase) {
    figlio("I1", "F1", N, 5);
    figlio("I1", "F2", N, N);
    figlio("I2", "F2", N, N);
    for (const char* fam : {"F1", "F2", "F3"})
        DbArchivio->Execute("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES ('I9', ?, NULL)", {fam});
    RinumeraOrdini("genitori");
    EXPECT_EQ(colonna("SELECT OrdineGenitori FROM RelFigli ORDER BY rowid"), QVariantList({N, 1, N}));
    EXPECT_EQ(colonna("SELECT OrdineFigli FROM RelFigli ORDER BY rowid"), QVariantList({N, N, N}));
    RinumeraOrdini("coniugi");
    EXPECT_EQ(colonna("SELECT OrdineConiugi FROM RelConiugi ORDER BY rowid"), QVariantList({N, 1, 2}));
}

TEST_F(RinumeraOrdiniTest, AnotherWordOrAnEmptyTableChangesNothing) {
    figlio("I1", "F1", 5);
    RinumeraOrdini("Fratelli");
    EXPECT_EQ(figli("F1"), QVariantList({5}));
    RinumeraOrdini("Coniugi");
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM RelConiugi").toInt(), 0);
}
