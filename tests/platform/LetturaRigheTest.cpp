#include "platform/jet/Jet.h"
#include "platform/jet/LetturaRighe.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace stirpo::jet;
using stirpo::test::TestEnv;

namespace {

struct LetturaRigheFixture : ::testing::Test {
    TestEnv env;
    Workspace ws;
    DatabasePtr db;
    void SetUp() override {
        db = ws.CreateDatabase(env.path("a.rdb"), "segreto");
        db->Execute("CREATE TABLE Dati (TagIndiId TEXT(20), TagKey LONG, TagData1 DATETIME, TagNota MEMO)");
    }
};

}  // namespace

TEST_F(LetturaRigheFixture, ReadsEveryValueAsTheStatementDoes) {
    // Texts with accents, a leading byte-order mark, an empty text, Null, whole and real
    // numbers, a number kept in a text column.
    const QString bom = QString(QChar(0xFEFF)) + "I1";
    const QVariantList righe[] = {{"I1", 10, 1.5, "nota"},       {QString::fromUtf8("Città"), 20, QVariant(), ""},
                                  {bom, QVariant(), -3.25, 42},  {QVariant(), 3.5, 0.0, QVariant()}};
    for (const QVariantList& r : righe) db->Execute("INSERT INTO Dati VALUES (?, ?, ?, ?)", r);
    const QString sql = "SELECT TagIndiId, TagKey, TagData1, TagNota FROM Dati WHERE TagKey IS NULL OR TagKey <> ? ORDER BY rowid";
    const std::unique_ptr<Statement> s = db->Prepare(sql);
    s->bind(0, 99);
    LetturaRighe r(*db, sql);
    r.bindText(0, QStringLiteral("99"));
    int lette = 0;
    while (s->step()) {
        ASSERT_TRUE(r.step());
        ++lette;
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(r.isNull(c), s->isNull(c)) << lette << c;
            EXPECT_EQ(r.text(c), s->text(c)) << lette << c;
            EXPECT_EQ(r.integer(c), s->integer(c)) << lette << c;
            EXPECT_EQ(r.real(c), s->real(c)) << lette << c;
            EXPECT_EQ(r.utf8(c).isNull(), s->isNull(c)) << lette << c;
            if (!s->isNull(c) && r.isText(c)) EXPECT_EQ(QString::fromUtf8(r.utf8(c)), s->text(c).remove(QChar(0xFEFF)));
        }
    }
    EXPECT_FALSE(r.step());
    EXPECT_EQ(lette, 4);
    // The kinds of the stored values.
    r.reset();
    ASSERT_TRUE(r.step());
    EXPECT_TRUE(r.isText(0));
    EXPECT_TRUE(r.isInteger(1));
    EXPECT_FALSE(r.isInteger(2));
    ASSERT_TRUE(r.step());
    ASSERT_TRUE(r.step());
    ASSERT_TRUE(r.step());
    EXPECT_FALSE(r.isInteger(1));   // 3.5 stays a real number in a whole-number column
}

TEST_F(LetturaRigheFixture, AStatementTheEngineRefusesThrowsTheLayersError) {
    EXPECT_THROW(LetturaRighe(*db, "SELECT Manca FROM Dati"), JetError);
    db->Close();
    EXPECT_THROW(LetturaRighe(*db, "SELECT TagKey FROM Dati"), JetError);
}
