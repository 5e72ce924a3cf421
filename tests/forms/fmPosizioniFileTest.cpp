#include "forms/Schermata.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "support/StoreFixture.h"
#include "ui/files/fmPosizioniFile.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QtTest/QTest>

using namespace stirpo;

namespace {

class PosizioniFileTest : public test::StoreFixture {};

}  // namespace

// The notice names the data folders as they stand on disk, in both languages: every
// folder the program makes below a data folder, read back from the disk, and "Copie",
// where back-ups are offered a place; never a translated name.
TEST_F(PosizioniFileTest, TheNoticeNamesTheDataFoldersAsTheyAreOnDisk) {
    QDir().mkpath(env.path("dati"));
    CreaCartelleDati(env.path("dati"));
    QStringList cartelle = QDir(env.path("dati/Radicario")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_GE(cartelle.size(), 7);
    cartelle << "Copie";
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = lingua;
        fmPosizioniFile f;
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        const QString testo = f.Text1->toPlainText();
        for (const QString& c : cartelle)
            EXPECT_TRUE(testo.contains(QRegularExpression("\\b" + c + "\\b"))) << c.toStdString();
        for (const char* tradotta : {"Trash", "Texts", "Objects", "Cestini", "Oggetto"})
            EXPECT_FALSE(testo.contains(QLatin1String(tradotta))) << tradotta;
        test::Schermata(&f, QStringLiteral("h112g-posizioni-%1").arg(lingua[0] == '1' ? "it" : "en"));
        f.reject();
    }
}
