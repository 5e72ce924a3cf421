#include "platform/registry/Registro.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/PercorsiCostruzione.h"
#include "support/FileProva.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace stirpo;

namespace {

class CartelleDati : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        QDir().mkpath(env.path("prog"));
        QDir().mkpath(env.path("dati"));
        ImpostaCartellaEseguibile(env.path("prog"));
        CartellaDati = env.path("dati");
    }
    void TearDown() override {
        ImpostaCartellaEseguibile(QString());
        StoreFixture::TearDown();
    }
};

}  // namespace

TEST_F(CartelleDati, SpostaInOldFilesBothLegacyPlacesUnderFreeNames) {
    test::ScriviFile(env.path("prog/a.Old"), "dal programma");
    test::ScriviFile(env.path("prog/Old/a.Old"), "dalla sottocartella");
    test::ScriviFile(env.path("prog/b.OLD"), "b");
    SpostaInOld();
    EXPECT_EQ(test::FileInCartella(env.path("dati/Old")), QStringList({"a(1).old", "a.Old", "b.OLD"}));
    EXPECT_EQ(test::FileInCartella(env.path("prog")), QStringList());
    EXPECT_EQ(test::FileInCartella(env.path("prog/Old")), QStringList());
    QFile f(env.path("dati/Old/a(1).old"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "dalla sottocartella");
}

TEST_F(CartelleDati, ALegacyGedcomFileWithATakenNameArrivesUnderANewName) {
    test::ScriviFile(env.path("prog/famiglia.GED"), "nuovo");
    test::ScriviFile(env.path("prog/GEDCOM/altro.ged"), "altro");
    test::ScriviFile(env.path("prog/note.txt"), "resta");
    test::ScriviFile(env.path("dati/GEDCOM/famiglia.ged"), "vecchio");
    SpostaInGedcom();
    EXPECT_EQ(test::FileInCartella(env.path("dati/GEDCOM")), QStringList({"altro.ged", "famiglia (2).GED", "famiglia.ged"}));
    QFile f(env.path("dati/GEDCOM/famiglia.ged"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "vecchio");
    EXPECT_EQ(test::FileInCartella(env.path("prog")), QStringList({"note.txt"}));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(CartelleDati, WithoutLegacyFilesOnlyTheFoldersAreCreated) {
    SpostaInOld();
    SpostaInSvg();
    SpostaInGedcom();
    SpostaInTesti();
    SpostaInCestino();
    EXPECT_EQ(QDir(env.path("dati")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"Cestino", "GEDCOM", "Old", "SVG", "Testi"}));
    test::ScriviFile(env.path("prog/Testi/relazione.rtf"), "r");
    test::ScriviFile(env.path("prog/Cestino/x.rdb"), "x");
    test::ScriviFile(env.path("prog/Cestino/x.txt"), "resta");
    SpostaInTesti();
    SpostaInCestino();
    EXPECT_EQ(test::FileInCartella(env.path("dati/Testi")), QStringList({"relazione.rtf"}));
    EXPECT_EQ(test::FileInCartella(env.path("dati/Cestino")), QStringList({"x.rdb"}));
    EXPECT_EQ(test::FileInCartella(env.path("prog/Cestino")), QStringList({"x.txt"}));
}

TEST_F(CartelleDati, TheDataFolderInsideTheProgramFolderMovesNothingOntoItself) {
    CartellaDati = env.path("prog");
    test::ScriviFile(env.path("prog/SVG/albero.svg"), "s");
    test::ScriviFile(env.path("prog/x.svg"), "x");
    SpostaInSvg();
    EXPECT_EQ(test::FileInCartella(env.path("prog/SVG")), QStringList({"albero.svg", "x.svg"}));
}

TEST_F(CartelleDati, AMissingDataFolderRaisesAnError) {
    CartellaDati = env.path("manca/dati");
    EXPECT_THROW(SpostaInOld(), jet::JetError);
}

TEST_F(CartelleDati, CreaCartelleDatiCreatesOnlyTheMissingFolders) {
    test::ScriviFile(env.path("ogg/Radicario/Old/tenere.old"), "t");
    CreaCartelleDati(env.path("ogg"));
    EXPECT_EQ(QDir(env.path("ogg/Radicario")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"Cestino", "GEDCOM", "Oggetti", "Old", "Rdb", "SVG", "Testi"}));
    EXPECT_EQ(test::FileInCartella(env.path("ogg/Radicario/Old")), QStringList({"tenere.old"}));
}

TEST_F(CartelleDati, StartUpUsesTheSettingOrRadicarioInTheDocumentsAndCopiesTheModule) {
    registry::SaveSetting("Tuvo", "Generale", "PathMod", env.path("scelta") + "/");
    PreparaCartellaDati();
    EXPECT_EQ(CartellaDati, env.path("scelta"));
    EXPECT_TRUE(QFileInfo(env.path("scelta/Stirpo.mod")).isFile());

    const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", env.path("casa").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", env.path("casa/.config").toLocal8Bit());
    registry::SaveSetting("Tuvo", "Generale", "PathMod", "");
    PreparaCartellaDati();
    const QString predefinita = CartellaDatiPredefinita();
    qputenv("HOME", home);
    if (xdg.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", xdg);

    EXPECT_EQ(CartellaDati, predefinita);
    EXPECT_TRUE(predefinita.startsWith(env.path("casa"))) << predefinita.toStdString();
    EXPECT_TRUE(predefinita.endsWith("/Radicario"));
    EXPECT_TRUE(QFileInfo(predefinita + "/Stirpo.mod").isFile());
}

TEST_F(CartelleDati, ANewerProgramReplacesAnOlderModuleAndNeverTheOtherWayRound) {
    registry::SaveSetting("Tuvo", "Generale", "PathMod", env.path("dati"));
    test::ScriviFile(env.path("dati/Stirpo.mod"), "vecchio");
    QFile vecchio(env.path("dati/Stirpo.mod"));
    ASSERT_TRUE(vecchio.open(QIODevice::ReadWrite));
    vecchio.setFileTime(QFileInfo(ModuloDistribuito()).lastModified().addDays(-1), QFileDevice::FileModificationTime);
    vecchio.close();
    PreparaCartellaDati();
    EXPECT_EQ(QFileInfo(env.path("dati/Stirpo.mod")).size(), QFileInfo(ModuloDistribuito()).size());

    // A module newer than the program's own stays.
    test::ScriviFile(env.path("dati/Stirpo.mod"), "nuovo");
    PreparaCartellaDati();
    EXPECT_EQ(test::LeggiFile(env.path("dati/Stirpo.mod")), "nuovo");
}

TEST_F(CartelleDati, StartUpCopiesThePlaceholderPictureOnceAndKeepsTheUsersOwn) {
    registry::SaveSetting("Tuvo", "Generale", "PathMod", env.path("dati"));
    PreparaCartellaDati();
    const QString segnaposto = env.path("dati/questione.jpg");
    ASSERT_TRUE(QFileInfo(segnaposto).isFile());
    EXPECT_EQ(QFileInfo(segnaposto).size(), QFileInfo(CartellaDatiProgetto() + "/questione.jpg").size());
    EXPECT_FALSE(QImage(segnaposto).isNull());
    test::ScriviFile(segnaposto, "mia");
    PreparaCartellaDati();
    EXPECT_EQ(test::LeggiFile(segnaposto), "mia");
}
