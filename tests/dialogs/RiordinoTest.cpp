#include "dialogs/Riordino.h"
#include "platform/jet/Jet.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <algorithm>
#include <utility>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// The block of a key, by the worked table of blocks.
struct CasoBlocco {
    qint64 chiave;
    int zeri;
    qint64 passo;
    qint64 quoziente;
};

TEST(BloccoDiChiave, FollowsTheTrailingZerosWithTheTwoCaps) {
    const CasoBlocco casi[] = {
        {30000000, 7, 10000000, 3},     // top index 3
        {100000000, 7, 10000000, 10},   // top index 10: 8 zeros stop at 7
        {30100000, 5, 100000, 301},     // second level 01
        {31000000, 5, 100000, 310},     // second level 10: 6 zeros read as 5
        {30150000, 4, 10000, 3015},     // third level
        {30111111, 0, 1, 30111111},     // seventh level: the key alone
    };
    for (const CasoBlocco& c : casi) {
        SCOPED_TRACE(c.chiave);
        const BloccoChiave b = BloccoDiChiave(c.chiave);
        EXPECT_EQ(b.zeri, c.zeri);
        EXPECT_EQ(b.passo, c.passo);
        EXPECT_EQ(b.quoziente, c.quoziente);
    }
}

class Riordino : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        TagDizionario("NOTE", "Nota", "Note");
        TagDizionario("BIRT", "Nascita", "Birth");
        TagDizionario("DATE", "Data", "Date");
        TagDizionario("PLAC", "Luogo", "Place");
        TagDizionario("CHIL", "Figlio", "Child");
        TagDizionario("HUSB", "Marito", "Husband");
        TagDizionario("WIFE", "Moglie", "Wife");
    }
    // Moves the row at index i up once, as the dialog's up button does.
    static void su(ElencoRiordino& e, int i) {
        auto& a = e.righe[i - 1];
        auto& b = e.righe[i];
        std::swap(a.testo, b.testo);
        std::swap(a.tag, b.tag);
        std::swap(a.contenuto, b.contenuto);
        std::swap(a.icona, b.icona);
        std::swap(a.id, b.id);
        std::swap(a.figlio, b.figlio);
    }
    static qint64 parcheggiate() { return Conta("SELECT Count(*) FROM Dati WHERE TagIndiId = '$'"); }
};

TEST_F(Riordino, WorkedExampleMovesTheLastRowFirstWithItsSubtree) {
    Riga("I5", "NOTE", 30000000, {}, QVariant(), "A");
    Riga("I5", "NOTE", 40000000, {}, QVariant(), "B");
    Riga("I5", "BIRT", 50000000);
    Sotto("I5", "DATE", 50000000, 50100000, "!!/$$");
    Sotto("I5", "PLAC", 50100000, 50110000, "Roma");
    ElencoRiordino e = RigheFratelli("I5", "I5", 50000000, {});
    ASSERT_EQ(e.righe.size(), 3);
    EXPECT_EQ(e.selezionata, 2);
    su(e, 2);
    su(e, 1);
    QStringList chiavi, tags;
    for (const auto& r : e.righe) {
        chiavi << r.chiave;
        tags << QString::number(r.tag);
    }
    EXPECT_EQ(chiavi, QStringList({"K30000000", "K40000000", "K50000000"}));
    EXPECT_EQ(tags, QStringList({"50000000", "30000000", "40000000"}));

    EXPECT_TRUE(SalvaRiordino(e));
    EXPECT_EQ(Campo("I5", 30000000, "TagTipo").toString(), "BIRT");
    EXPECT_EQ(Campo("I5", 30100000, "TagProp").toString(), "30000000");
    EXPECT_EQ(Campo("I5", 30110000, "TagProp").toString(), "30100000");
    EXPECT_EQ(Campo("I5", 30110000, "TagTesto").toString(), "Roma");
    EXPECT_EQ(Campo("I5", 40000000, "TagNota").toString(), "A");
    EXPECT_EQ(Campo("I5", 50000000, "TagNota").toString(), "B");
    EXPECT_EQ(Campo("I5", 30000000, "TagProp").toString(), "I5");
    EXPECT_EQ(parcheggiate(), 0);
}

TEST_F(Riordino, UpOnTheFirstAndSaveWithoutMoveWriteNothing) {
    Riga("I5", "NOTE", 30000000, {}, QVariant(), "A");
    Riga("I5", "NOTE", 40000000, {}, QVariant(), "B");
    ElencoRiordino e = RigheFratelli("I5", "I5", 0, {});
    EXPECT_EQ(e.selezionata, -1);
    const QStringList prima = Righe("I5");
    EXPECT_FALSE(SalvaRiordino(e));
    EXPECT_EQ(Righe("I5"), prima);
}

// Blocks that end where they must: the block of 3.10 does not take 3.11, a top index 10
// does not take 11, a seventh-level key moves alone.
TEST_F(Riordino, ExchangedBlocksLeaveTheirNeighboursAlone) {
    struct Caso {
        const char* nome;
        qint64 genitore, a, b, vicino;
    };
    const Caso casi[] = {
        {"second level 01 and 10", 30000000, 30100000, 31000000, 31100000},
        {"top index 9 and 10", 0, 90000000, 100000000, 110000000},
        {"seventh level", 30111110, 30111111, 30111112, 30111113},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'I5'");
        const QString prop = c.genitore ? QString::number(c.genitore) : QString("I5");
        Riga("I5", "NOTE", c.a, prop, QVariant(), "a");
        Riga("I5", "NOTE", c.b, prop, QVariant(), "b");
        Riga("I5", "NOTE", c.vicino, c.genitore ? QString::number(c.genitore) : QString("I5"), QVariant(), "vicino");
        if (BloccoDiChiave(c.b).passo > 1) Sotto("I5", "NOTE", c.b, c.b + BloccoDiChiave(c.b).passo / 10, "sotto b");
        // Only a and b are listed (the neighbour is a sibling the dialog moves with them).
        ElencoRiordino e = RigheFratelli("I5", prop, c.b, {});
        ASSERT_GE(e.righe.size(), 2);
        e.righe.resize(2);
        su(e, 1);
        ASSERT_TRUE(SalvaRiordino(e));
        EXPECT_EQ(Campo("I5", c.a, "TagNota").toString(), "b");
        EXPECT_EQ(Campo("I5", c.b, "TagNota").toString(), "a");
        EXPECT_EQ(Campo("I5", c.vicino, "TagNota").toString(), "vicino");
        if (BloccoDiChiave(c.b).passo > 1) {
            const qint64 sotto = c.a + BloccoDiChiave(c.b).passo / 10;
            EXPECT_EQ(Campo("I5", sotto, "TagTesto").toString(), "sotto b");
            EXPECT_EQ(Campo("I5", sotto, "TagProp").toString(), QString::number(c.a));
        }
        EXPECT_EQ(parcheggiate(), 0);
    }
}

TEST_F(Riordino, SpouseFamiliesReversedAreNumberedFromZero) {
    Persona("I1", "Anna /Rossi/", "F");
    for (const char* f : {"F1", "F2", "F3"}) ConiugeIn("I1", f);
    DbArchivio->Execute("UPDATE RelConiugi SET OrdineConiugi = CAST(SUBSTR(FamConiugeId, 2) AS INTEGER)");
    ElencoRiordino e = RigheFamiglie("I1", "F2", {});
    ASSERT_EQ(e.modo, 3);
    ASSERT_EQ(e.righe.size(), 3);
    std::reverse(e.righe.begin(), e.righe.end());
    ASSERT_TRUE(SalvaRiordino(e));
    for (auto [f, k] : {std::pair{"F3", 0}, {"F2", 1}, {"F1", 2}})
        EXPECT_EQ(Conta("SELECT OrdineConiugi FROM RelConiugi WHERE IndiId = 'I1' AND FamConiugeId = ?", {f}), k) << f;
}

TEST_F(Riordino, FamiliesWithoutMoveAreRewrittenAndTheFlagCleared) {
    Persona("I1", "Anna /Rossi/", "F");
    Figlio("I1", "F7");
    Figlio("I1", "F8");
    DbArchivio->Execute("UPDATE RelFigli SET OrdineGenitori = 5 WHERE FamFiglioId = 'F7'");
    DbArchivio->Execute("UPDATE RelFigli SET OrdineGenitori = 9 WHERE FamFiglioId = 'F8'");
    ElencoRiordino e = RigheFamiglie("I1", "I1", {});
    ASSERT_EQ(e.modo, 2);
    ASSERT_TRUE(SalvaRiordino(e));
    EXPECT_EQ(Conta("SELECT OrdineGenitori FROM RelFigli WHERE FamFiglioId = 'F7'"), 0);
    EXPECT_EQ(Conta("SELECT OrdineGenitori FROM RelFigli WHERE FamFiglioId = 'F8'"), 1);
}

TEST_F(Riordino, FamilyTopRowsHideTheFixedSpousesAndRenumberTheChildren) {
    Persona("I1", "Marco /Rossi/", "M");
    Persona("I2", "Lia /Bianchi/", "F");
    Persona("I3", "Ugo /Rossi/", "M");
    Persona("I4", "Eva /Rossi/", "F");
    FamigliaProva("F1", "I1", "I2", {"I3", "I4"});      // CHIL at 40000000 and 50000000
    Riga("F1", "NOTE", 30000000, {}, QVariant(), "nota");
    Riga("F1", "HUSB", 60000000, {}, "I9");
    ElencoRiordino e = RigheFratelli("F1", "F1", 0, {});
    QStringList tipi;
    for (const auto& r : e.righe) tipi << r.testo;
    EXPECT_EQ(tipi, QStringList({"Nota", "Figlio", "Figlio", "Marito"}));
    // y, NOTE, x: the children swap with a NOTE between them.
    std::swap(e.righe[0], e.righe[2]);
    std::swap(e.righe[0].chiave, e.righe[2].chiave);
    ASSERT_TRUE(SalvaRiordino(e));
    EXPECT_EQ(Conta("SELECT OrdineFigli FROM RelFigli WHERE IndiId = 'I4'"), 0);
    EXPECT_EQ(Conta("SELECT OrdineFigli FROM RelFigli WHERE IndiId = 'I3'"), 1);
    EXPECT_EQ(Campo("F1", 30000000, "TagTesto").toString(), "I4");
    EXPECT_EQ(Campo("F1", 40000000, "TagTesto").toString(), "I3");
    EXPECT_EQ(Campo("F1", 50000000, "TagTipo").toString(), "NOTE");
    EXPECT_EQ(Campo("F1", 10000000, "TagTesto").toString(), "I1");
}

TEST_F(Riordino, ChildrenModeListsOnlyTheNaturalFamily) {
    Persona("I1", "Marco /Rossi/", "M");
    Persona("I3", "Ugo /Rossi/", "M");
    Persona("I4", "Eva /Rossi/", "F");
    Persona("I5", "Ada /Verdi/", "F");
    FamigliaProva("F2", "I1", "", {"I5", "I3"}, "A");   // adopted: listed first by OrdineGenitori
    FamigliaProva("F1", "I1", "", {"I3", "I4"});
    DbArchivio->Execute("UPDATE RelFigli SET OrdineGenitori = 0 WHERE FamFiglioId = 'F2'");
    DbArchivio->Execute("UPDATE RelFigli SET OrdineGenitori = 1 WHERE FamFiglioId = 'F1'");
    ElencoRiordino e = RigheFigli("I3", {});
    EXPECT_EQ(e.modo, 4);
    EXPECT_EQ(e.record, "F1");
    ASSERT_EQ(e.righe.size(), 2);
    EXPECT_EQ(e.righe[0].id, "I3");
    EXPECT_EQ(e.righe[1].id, "I4");
    EXPECT_EQ(e.ultimaChiave, 40000000);
}

TEST_F(Riordino, AFailureHalfWayLeavesEverythingAsItWas) {
    Riga("I5", "NOTE", 30000000, {}, QVariant(), "A");
    Riga("I5", "NOTE", 40000000, {}, QVariant(), "B");
    Sotto("I5", "DATE", 40000000, 40100000, "x");
    ElencoRiordino e = RigheFratelli("I5", "I5", 0, {});
    su(e, 1);
    // The second block's parking fails: its key is taken by a row of "$" of nobody else
    // ... made to fail by a trigger on the second parking statement.
    DbArchivio->Execute("CREATE TRIGGER Guasto BEFORE UPDATE OF TagIndiId ON Dati WHEN NEW.TagKey = 40000000 "
                        "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    const QStringList prima = Righe("I5");
    EXPECT_FALSE(SalvaRiordino(e));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_EQ(Righe("I5"), prima);
    EXPECT_EQ(parcheggiate(), 0);
}

TEST_F(Riordino, RowsAlreadyParkedStopTheSaveAndStay) {
    Riga("I5", "NOTE", 30000000, {}, QVariant(), "A");
    Riga("I5", "NOTE", 40000000, {}, QVariant(), "B");
    Riga("$", "NOTE", 90000000, "I7", QVariant(), "di un altro");
    ElencoRiordino e = RigheFratelli("I5", "I5", 0, {});
    su(e, 1);
    const QStringList prima = Righe("I5");
    EXPECT_FALSE(SalvaRiordino(e));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{10690});
    EXPECT_EQ(Righe("I5"), prima);
    EXPECT_EQ(parcheggiate(), 1);
}

}  // namespace
