#include "platform/desktop/MimeDesktop.h"
#include "support/AmbienteDesktop.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::desktop;

TEST(ExecArguments, SplitsQuotingAndReplacesFieldCodes) {
    struct Caso {
        const char* exec;
        QStringList atteso;
    };
    const Caso casi[] = {
        {"\"/usr/bin/foo\" --new %U", {"/usr/bin/foo", "--new", "/tmp/a b.txt"}},
        {"foo %f %F", {"foo", "/tmp/a b.txt"}},
        {"foo", {"foo", "/tmp/a b.txt"}},
        {"foo \"a \\\\\"q\\\\\" b\" 100%% %i %c %k", {"foo", "a \"q\" b", "100%", "Prova", "/tmp/a b.txt"}},
        {"\"/opt/a\\\\\\\\b/prog\" %f", {"/opt/a\\b/prog", "/tmp/a b.txt"}},
        // Inside an argument the first file code becomes the file, the others go; a
        // percent sign at the end stays.
        {"prog --in=%f --out=%u%d end%", {"prog", "--in=/tmp/a b.txt", "--out=", "end%"}},
        {"\"senza fine", {}},
        {"", {}},
    };
    for (const Caso& c : casi) {
        DesktopApp app{"prova.desktop", "", "Prova", c.exec};
        EXPECT_EQ(ExecArguments(app, "/tmp/a b.txt"), c.atteso) << c.exec;
    }
}

class MimeDesktopTest : public ::testing::Test {
protected:
    test::AmbienteDesktop d;
    static QString app(const char* exec, const char* extra = "") {
        return QStringLiteral("[Desktop Entry]\nType=Application\nName=App\nExec=%1\n%2").arg(exec, extra);
    }
};

TEST_F(MimeDesktopTest, RegisteredExtensionOpensWithItsProgram) {
    ASSERT_TRUE(RegisterExtension(".ged", "Radicario.Ged", "/opt/Radi cario/stirpo", "File GEDCOM"));
    ASSERT_TRUE(RegisterExtension("rdb", "Radicario.Rdb", "/opt/Radi cario/stirpo", "Archivio Radicario"));
    EXPECT_EQ(MimeTypeForName("Famiglia.GED"), "application/x-radicario-ged");
    EXPECT_EQ(MimeTypeForName("/x/Rossi.rdb"), "application/x-radicario-rdb");

    const DesktopApp ged = DefaultApplication("application/x-radicario-ged");
    ASSERT_TRUE(ged.isValid());
    EXPECT_EQ(ged.id, "stirpo-radicario-ged.desktop");
    EXPECT_EQ(ExecArguments(ged, "/tmp/a b.ged"), (QStringList{"/opt/Radi cario/stirpo", "/tmp/a b.ged"}));
    // Both associations live side by side in the user's list.
    EXPECT_TRUE(DefaultApplication("application/x-radicario-rdb").isValid());
    QFile list(d.configHome() + "/mimeapps.list");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray testo = list.readAll();
    EXPECT_TRUE(testo.contains("application/x-radicario-ged=stirpo-radicario-ged.desktop;"));
    EXPECT_TRUE(testo.contains("application/x-radicario-rdb=stirpo-radicario-rdb.desktop;"));
}

TEST_F(MimeDesktopTest, RegisteringKeepsTheUsersOtherChoices) {
    d.scrivi("config/mimeapps.list",
             "[Added Associations]\ntext/plain=vim.desktop;\n\n[Default Applications]\ntext/html=firefox.desktop;\n");
    ASSERT_TRUE(RegisterExtension(".ged", "Radicario.Ged", "/usr/bin/stirpo", "GEDCOM"));
    QFile list(d.configHome() + "/mimeapps.list");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(list.readAll());
    EXPECT_TRUE(testo.contains("[Added Associations]\ntext/plain=vim.desktop;\n"));
    EXPECT_TRUE(testo.contains("[Default Applications]\ntext/html=firefox.desktop;\napplication/x-radicario-ged="));
}

TEST_F(MimeDesktopTest, DefaultsWinOverAddedAssociationsAndDeclaredTypes) {
    d.scriviApplicazione("dichiara.desktop", app("dichiara %f", "MimeType=text/x-prova;\n"), d.dataDir());
    EXPECT_EQ(DefaultApplication("text/x-prova").id, "dichiara.desktop");

    d.scriviApplicazione("aggiunta.desktop", app("aggiunta %f"));
    d.scrivi("system/applications/mimeapps.list", "[Added Associations]\ntext/x-prova=aggiunta.desktop;\n");
    EXPECT_EQ(DefaultApplication("text/x-prova").id, "aggiunta.desktop");

    d.scriviApplicazione("scelta.desktop", app("scelta %f"));
    d.scriviApplicazione("nascosta.desktop", app("nascosta %f", "Hidden=true\n"));
    d.scrivi("config/mimeapps.list",
             "[Default Applications]\ntext/x-prova=mancante.desktop;nascosta.desktop;scelta.desktop;\n");
    EXPECT_EQ(DefaultApplication("text/x-prova").id, "scelta.desktop");
}

TEST_F(MimeDesktopTest, RemovedAssociationsAreSkipped) {
    d.scriviApplicazione("tolta.desktop", app("tolta %f", "MimeType=text/x-prova;\n"));
    d.scriviApplicazione("altra.desktop", app("altra %f", "MimeType=text/x-prova;\n"));
    d.scrivi("config/mimeapps.list", "[Removed Associations]\ntext/x-prova=altra.desktop;\n");
    EXPECT_EQ(DefaultApplication("text/x-prova").id, "tolta.desktop");
    d.scrivi("config/mimeapps.list", "[Removed Associations]\ntext/x-prova=altra.desktop;tolta.desktop;\n");
    EXPECT_FALSE(DefaultApplication("text/x-prova").isValid());
}

TEST_F(MimeDesktopTest, VendorPrefixedIdsFindEntriesInSubfolders) {
    d.scriviApplicazione("kde/kwrite.desktop", app("kwrite %U"));
    d.scrivi("config/mimeapps.list", "[Default Applications]\ntext/x-prova=kde-kwrite.desktop;\n");
    const DesktopApp a = DefaultApplication("text/x-prova");
    EXPECT_EQ(a.id, "kde-kwrite.desktop");
    EXPECT_EQ(ExecProgram(a), "kwrite");
}

TEST_F(MimeDesktopTest, UnknownTypeHasNoApplication) {
    EXPECT_FALSE(DefaultApplication("").isValid());
    EXPECT_FALSE(DefaultApplication("application/x-nessuno").isValid());
    EXPECT_EQ(MimeTypeForName("senza-estensione-nota.zzq"), "");
}
