#include "platform/desktop/Ortografia.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace stirpo::desktop;

TEST(Ortografia, ChecksWordsAndSuggestsWithASmallDictionary) {
    if (!Ortografia::LibreriaPresente()) GTEST_SKIP() << "built without hunspell";
    const QByteArray vecchio = qgetenv("DICPATH");
    qputenv("DICPATH", QFile::encodeName(QFileInfo(stirpo::test::TestData("dizionario/it_IT.dic")).absolutePath()));
    const QString percorso = Ortografia::TrovaDizionario({"xx_YY", "it_IT"});
    qputenv("DICPATH", vecchio);
    ASSERT_TRUE(percorso.endsWith("dizionario/it_IT"));

    Ortografia o;
    ASSERT_TRUE(o.Apri(percorso));
    EXPECT_TRUE(o.Corretta("casa"));
    EXPECT_TRUE(o.Corretta("è"));
    EXPECT_FALSE(o.Corretta("csa"));
    EXPECT_TRUE(o.Suggerimenti("csa").contains("casa"));
    o.Accetta("csa");
    EXPECT_TRUE(o.Corretta("csa"));
    EXPECT_FALSE(o.Apri("/non/esiste/it_IT"));
    EXPECT_FALSE(o.Aperta());
    EXPECT_EQ(Ortografia::TrovaDizionario({"zz_ZZ"}), "");
}
