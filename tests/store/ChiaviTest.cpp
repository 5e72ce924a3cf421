#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class CalcoloChiavi : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    // Top-level rows of a record at the given indexes.
    void principali(const QString& id, std::initializer_list<int> indici) {
        for (int i : indici) Riga(id, QStringLiteral("NOTE"), qint64(i) * 10000000);
    }
    // The key handed out, 0 for none; rifiutata tells whether there was none.
    qint32 calcola(QVariant genitore, const QString& id, const QString& tipo = QStringLiteral("NOTE")) {
        Variante g(genitore);
        const std::optional<qint32> chiave = CalcolaChiave(g, id, tipo, TagCorrente);
        rifiutata = !chiave;
        return chiave.value_or(0);
    }
    bool rifiutata = false;
};

TEST(ChiaviLivello, LevelFromTrailingZeros) {
    const std::pair<qint64, int> casi[] = {
        {10000000, 1}, {100000000, 1}, {1000000000, 1}, {2130000000, 1}, {30100000, 2}, {31000000, 2},
        {30110000, 3}, {30111000, 4}, {30111100, 5}, {30111110, 6}, {30111111, 7}, {0, 0},
    };
    for (auto [chiave, livello] : casi) EXPECT_EQ(LivelloChiave(chiave), livello) << chiave;
}

TEST_F(CalcoloChiavi, IndividualWithoutRowsStartsAfterNameAndSexWhateverNamesTheTop) {
    for (const QVariant& genitore : {QVariant("I1"), QVariant(""), QVariant("0"), QVariant("FamIndi")}) {
        Variante g(genitore);
        EXPECT_EQ(CalcolaChiave(g, "I1", "BIRT", "INDI"), 30000000) << genitore.toString().toStdString();
        EXPECT_EQ(g.toString(), "I1");
    }
}

TEST_F(CalcoloChiavi, TopLevelLeavesTheContextsReservedPositionsFree) {
    struct Caso {
        const char* contesto;
        std::initializer_list<int> indici;
        const char* tipo;
        qint32 atteso;
    };
    const Caso casi[] = {
        {"INDI", {3, 4}, "NOTE", 50000000},
        {"INDI", {3, 5}, "NOTE", 40000000},
        {"INDI", {4, 5}, "NOTE", 30000000},
        {"SOUR", {1, 2, 3}, "NOTE", 40000000},
        {"SOUR", {1}, "NOTE", 30000000},
        {"FAM", {1, 3}, "CHIL", 40000000},
        {"FAM", {1, 2, 4}, "MARR", 30000000},   // a family without MARR: its first MARR at 3
        {"NOTE", {2, 3}, "NOTE", 10000000},
        {"NOTE", {10, 11}, "NOTE", 10000000},
        {"CHIL", {3}, "NOTE", 10000000},
        {"CHIL", {3}, "ASSO", 40000000},
    };
    int n = 0;
    for (const auto& c : casi) {
        const QString id = QStringLiteral("S%1").arg(++n);
        principali(id, c.indici);
        CambiaSelezione({.tag = c.contesto});
        EXPECT_EQ(calcola(id, id, c.tipo), c.atteso) << c.contesto << " " << id.toStdString();
        EXPECT_FALSE(rifiutata);
    }
}

TEST_F(CalcoloChiavi, FamIndiWithASpouseContextKeepsPositionsOneAndTwoFree) {
    principali("F1", {3});
    CambiaSelezione({.tag = "HUSB"});
    EXPECT_EQ(calcola("FamIndi", "F1"), 40000000);
    EXPECT_EQ(calcola("F1", "F1"), 10000000);
}

TEST_F(CalcoloChiavi, TopLevelRunsToIndex213ThenRefusesWithMessage77) {
    CambiaSelezione({.tag = "INDI"});
    for (int i = 3; i <= 212; ++i) Riga("I1", "NOTE", qint64(i) * 10000000);
    EXPECT_EQ(calcola("I1", "I1"), 2130000000);
    EXPECT_FALSE(rifiutata);
    Riga("I1", "NOTE", 2130000000);
    calcola("I1", "I1");
    EXPECT_TRUE(rifiutata);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{77});
    EXPECT_EQ(ui->messages[0].icon, 2);
}

TEST_F(CalcoloChiavi, ChildrenTakeTheFirstGapOfTheirLevel) {
    struct Caso {
        qint64 genitore;
        QList<qint64> figli;
        qint32 atteso;
    };
    QList<qint64> dieciEDodici;
    for (int i = 1; i <= 10; ++i) dieciEDodici << 30000000 + i * 100000;
    dieciEDodici << 31200000;
    QList<qint64> otto;
    for (int i = 1; i <= 8; ++i) otto << 30100000 + i * 10000;
    const Caso casi[] = {
        {30000000, {30100000, 30200000, 31300000}, 30300000},
        {30000000, {31000000, 31100000}, 30100000},
        {30000000, dieciEDodici, 31100000},
        {30100000, {30110000, 30120000, 30140000}, 30130000},
        {30100000, otto, 30190000},
    };
    int n = 0;
    for (const auto& c : casi) {
        const QString id = QStringLiteral("S%1").arg(++n);
        for (qint64 k : c.figli) Sotto(id, "DATA", c.genitore, k);
        EXPECT_EQ(calcola(qlonglong(c.genitore), id), c.atteso) << id.toStdString();
        EXPECT_FALSE(rifiutata);
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(CalcoloChiavi, AFullLevelThreeGivesMessage77) {
    for (int i = 1; i <= 9; ++i) Sotto("S1", "DATA", 30100000, 30100000 + i * 10000);
    calcola("30100000", "S1");
    EXPECT_TRUE(rifiutata);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{77});
}

TEST_F(CalcoloChiavi, ParentWithoutChildrenGetsItsFirstChildOneLevelDown) {
    const std::pair<qint64, qint32> casi[] = {
        {30000000, 30100000},     {31000000, 31010000},     {30110000, 30111000},
        {30111110, 30111111},     {1000000000, 1000100000}, {2000000000, 2000100000},
    };
    for (auto [genitore, atteso] : casi) {
        EXPECT_EQ(calcola(qlonglong(genitore), "S1"), atteso) << genitore;
        EXPECT_FALSE(rifiutata);
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(CalcoloChiavi, AChildOfTheSeventhLevelGivesMessage76AndNoKey) {
    EXPECT_EQ(calcola("30111111", "S1"), 0);
    EXPECT_TRUE(rifiutata);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{76});
    EXPECT_EQ(ui->messages[0].buttons, (QVector<int>{1, 0}));
}

TEST_F(CalcoloChiavi, HandsOutWithoutReservingOrWriting) {
    CambiaSelezione({.tag = "INDI"});
    principali("I1", {3});
    EXPECT_EQ(calcola("I1", "I1"), 40000000);
    EXPECT_EQ(calcola("I1", "I1"), 40000000);
    EXPECT_EQ(Chiavi("I1"), (QList<qint64>{30000000}));
}

TEST_F(CalcoloChiavi, OtherRecordsWithoutRowsStartAboveTheirReservedPositions) {
    CambiaSelezione({.tag = "SOUR"});
    EXPECT_EQ(calcola("S9", "S9"), 30000000);
    CambiaSelezione({.tag = "NOTE"});
    EXPECT_EQ(calcola("", "N9"), 10000000);
    EXPECT_FALSE(rifiutata);
}

TEST_F(CalcoloChiavi, TheParkingRecordGetsNoKey) {
    EXPECT_EQ(calcola("$", "$"), 0);
    EXPECT_TRUE(rifiutata);
}

TEST_F(CalcoloChiavi, RecordIdsAndTagsIgnoreLetterCase) {
    CambiaSelezione({.tag = "indi"});
    principali("I1", {3});
    Variante g("i1");
    EXPECT_EQ(CalcolaChiave(g, "I1", "NOTE", TagCorrente), 40000000);
    EXPECT_EQ(g.toString(), "i1");
}

}  // namespace

namespace {

// The context is the caller's argument: a stale shared tag changes nothing, and an empty
// context is the record's own kind.
TEST_F(CalcoloChiavi, TheContextIsTheArgumentNotTheSharedTag) {
    principali("I1", {3});
    principali("F1", {1, 2});
    CambiaSelezione({.tag = "NOTE"});
    Variante g("I1");
    EXPECT_EQ(CalcolaChiave(g, "I1", "CHAN", ContestoChiave("I1", "")), 40000000);
    Variante f("F1");
    EXPECT_EQ(CalcolaChiave(f, "F1", "CHAN", ContestoChiave("F1", "")), 40000000);
    Variante n("N1");
    EXPECT_EQ(CalcolaChiave(n, "N1", "CHAN", ContestoChiave("N1", "")), 10000000);
    EXPECT_EQ(ContestoChiave("I1", "HUSB"), "HUSB");
    EXPECT_EQ(ContestoChiave("E4", ""), "_HIST");
    EXPECT_EQ(TagCorrente, "NOTE");
}

// No key is the refusal: the calculator leaves the program-wide flag as it was, whatever
// it holds.
TEST_F(CalcoloChiavi, NoKeyIsTheRefusalAndTheFlagIsLeftAlone) {
    for (quint8 flag : {quint8(0), quint8(1)}) {
        EsitoAnnullato = flag;
        Variante troppo("30111111");
        EXPECT_FALSE(CalcolaChiave(troppo, "S1", "NOTE", "SOUR").has_value());
        EXPECT_EQ(EsitoAnnullato, flag);
        Variante g("S1");
        EXPECT_EQ(CalcolaChiave(g, "S1", "NOTE", "SOUR"), 30000000);
        EXPECT_EQ(EsitoAnnullato, flag);
    }
}

}  // namespace
