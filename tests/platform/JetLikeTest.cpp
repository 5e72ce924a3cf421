#include "platform/jet/Jet.h"
#include "platform/jet/JetLike.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace stirpo::jet;
using stirpo::test::TestEnv;

namespace {

struct Caso {
    const char16_t* testo;
    const char16_t* modello;
    bool atteso;
};

// Each case is checked through the matcher and through the SQL function, which must agree.
const Caso kCasi[] = {
    {u"D'Amico Mario", u"*D'Amico*", true},
    {u"d'amico", u"*D'AMICO*", true},
    {u"Damico", u"*D'Amico*", false},
    {u"Nicolò", u"*Nicol?*", true},          // the "?" SoloAscii puts for an accented letter
    {u"Nicolo", u"*Nicol?*", true},
    {u"Nicol", u"*Nicol?*", false},
    {u"ÀNGELO", u"*àngelo*", true},           // case is ignored beyond ASCII too
    {u"ΣΟΦΙΑ", u"*σοφια*", true},
    {u"50% di sconto", u"*50%*", true},
    {u"500 di sconto", u"*50%*", false},      // "%" is no wildcard
    {u"a_b", u"*a_b*", true},
    {u"axb", u"*a_b*", false},                // nor is "_"
    {u"anno 1850", u"*18##*", true},
    {u"anno 18x0", u"*18##*", false},
    {u"Bianchi", u"[a-c]*", true},
    {u"bianchi", u"[A-C]*", true},
    {u"Rossi", u"[a-c]*", false},
    {u"Rossi", u"[!a-c]*", true},
    {u"Bianchi", u"[!a-c]*", false},
    {u"a*b", u"a[*]b", true},
    {u"axb", u"a[*]b", false},
    {u"x?y", u"*[?]*", true},
    {u"xy", u"*[?]*", false},
    {u"[abc", u"*[abc*", true},               // a bracket never closed stands for itself
    {u"abc", u"*[abc*", false},
    {u"abc", u"a*c", true},
    {u"abcbc", u"a*bc", true},
    {u"abcbd", u"a*bc", false},
    {u"", u"*", true},
    {u"", u"**", true},
    {u"", u"*x*", false},
    {u"Rossi", u"rossi", true},               // a pattern without wildcards is equality
    {u"Rossi x", u"rossi", false},
    {u"ab", u"a[]b", true},                   // "[]" takes no character
    {u"it's", u"*'*", true},
};

class JetLikeSql : public ::testing::Test {
protected:
    TestEnv env;
    Workspace ws;
    DatabasePtr db;
    void SetUp() override { db = ws.CreateDatabase(env.path("like.rdb"), "x"); }
};

}  // namespace

TEST(JetLike, WildcardsAndLettersFollowTheEngine) {
    for (const Caso& c : kCasi) {
        const QString t = QString::fromUtf16(c.testo);
        const QString m = QString::fromUtf16(c.modello);
        EXPECT_EQ(JetLike(t, m), c.atteso) << qPrintable(t) << " Like " << qPrintable(m);
        // The compiled pattern gives the same answer again and again.
        const ModelloLike compilato(m);
        EXPECT_EQ(compilato.corrisponde(t), c.atteso);
        EXPECT_EQ(compilato.corrisponde(t), c.atteso);
    }
}

TEST(JetLike, EqualityOfTextIgnoresTheCaseOfEveryLetter) {
    EXPECT_TRUE(JetUguale(u"Müller", u"MÜLLER"));
    EXPECT_TRUE(JetUguale(u"m", u"M"));
    EXPECT_FALSE(JetUguale(u"Muller", u"Müller"));
    EXPECT_FALSE(JetUguale(u"M ", u"M"));
}

TEST_F(JetLikeSql, TheSqlFunctionsAgreeWithTheMatcherAndPassNullOn) {
    for (const Caso& c : kCasi) {
        const QString t = QString::fromUtf16(c.testo);
        const QString m = QString::fromUtf16(c.modello);
        EXPECT_EQ(db->Scalar("SELECT jet_like(?, ?)", {t, m}).toInt(), c.atteso ? 1 : 0) << qPrintable(m);
    }
    EXPECT_TRUE(db->Scalar("SELECT jet_like(NULL, '*')").isNull());
    EXPECT_TRUE(db->Scalar("SELECT NOT jet_like(NULL, '*a*')").isNull());
    EXPECT_TRUE(db->Scalar("SELECT jet_uguale(NULL, 'a')").isNull());
    EXPECT_EQ(db->Scalar("SELECT jet_uguale('ÉTÉ', 'été')").toInt(), 1);
}

TEST_F(JetLikeSql, OnePatternServesEveryRowOfAStatement) {
    db->Execute("CREATE TABLE T (v TEXT)");
    for (const char* v : {"Rossi", "ROSSINI", "Bianchi", "rosa", "Verdi"}) db->Execute("INSERT INTO T VALUES (?)", {v});
    db->Execute("INSERT INTO T VALUES (NULL)");
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM T WHERE jet_like(v, ?)", {"*ross*"}).toInt(), 2);
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM T WHERE NOT jet_like(v, ?)", {"*ross*"}).toInt(), 3);
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM T WHERE jet_like(v, ?)", {"[r]os[!s]"}).toInt(), 1);
}
