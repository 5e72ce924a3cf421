#include "files/window/VisitaCartelle.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "support/FileProva.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

TEST(TestoDimensione, TenDigitsUpToTheLimitAndEveryDigitAbove) {
    const struct {
        qint64 bytes;
        const char* testo;
    } casi[] = {
        {1234, "0000001234"}, {0, "0000000000"}, {9999999999LL, "9999999999"}, {12345678901LL, "12345678901"},
        {3000000000LL, "3000000000"},   // beyond 32 bits, still its own size
    };
    for (const auto& c : casi) EXPECT_EQ(TestoDimensione(c.bytes), QLatin1String(c.testo)) << c.bytes;
}

TEST(TestoDataFile, TheUtcDayWhateverTheZoneOfTheMoment) {
    const QTimeZone piuDue(2 * 3600);
    const struct {
        QDateTime momento;
        const char* testo;
    } casi[] = {
        {QDateTime(QDate(2009, 3, 5), QTime(0, 0), Qt::UTC), "2009/03/05"},
        {QDateTime(QDate(2009, 3, 5), QTime(23, 59), Qt::UTC), "2009/03/05"},
        // 00:30 at UTC+2 is still the 5th in UTC
        {QDateTime(QDate(2009, 3, 6), QTime(0, 30), piuDue), "2009/03/05"},
        {QDateTime(QDate(1999, 12, 31), QTime(12, 0), Qt::UTC), "1999/12/31"},
        {QDateTime(), ""},
    };
    for (const auto& c : casi) EXPECT_EQ(TestoDataFile(c.momento), QLatin1String(c.testo)) << c.momento.toString().toStdString();
}

TEST(CartellaAmmessa, ComparesTheEndOfThePathOnCharactersWithoutCase) {
    const struct {
        const char* cartella;
        int scheda;
        bool ammessa;
    } casi[] = {
        {"/d/Testi/", 3, true},     {"/d/sub/TESTI/", 3, true}, {"/d/Testi2/", 3, false}, {"/d/x/", 3, false},
        {"/d/MyOld/", 1, true},     {"/d/Oldies/", 1, false},   {"/d/Cestino/", 4, false}, {"/d/mycestino/", 4, false},
        {"/d/GEDCOM/", 4, true},    {"/d/Rdb", 5, true},        {"/d/", 5, false},         {"/d/any/", 6, true},
        {"/d/any/", 7, true},       {"/d/any/", 9, true},
    };
    for (const auto& c : casi)
        EXPECT_EQ(CartellaAmmessa(QLatin1String(c.cartella), FiltroDaScheda(c.scheda)), c.ammessa)
            << c.cartella << " tab " << c.scheda;
}

class DirWalkTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ImpostaCartellaEseguibile(env.path("prog"));
        QDir().mkpath(env.path("prog"));
        radice = env.path("albero");
        for (const char* f : {"a.txt", ".nascosto.txt", "Testi/t1.txt", "sub/Testi/t2.txt", "sub/altro/o.txt", "g.ged",
                              "Cestino/c.ged", "x/y.GED", "r.rdb", "Rdb/r2.rdb", "MyOld/m.old", "Old/o.old",
                              "Oldies/n.old", ".cartella/h.txt"})
            test::ScriviFile(radice + "/" + f, "x");
        QFile::link(radice + "/a.txt", radice + "/collegamento.txt");
        QFile::link(radice + "/sub", radice + "/cartellacollegata");
    }
    void TearDown() override {
        ImpostaCartellaEseguibile(QString());
        Interruzione = 0;
        StoreFixture::TearDown();
    }
    // The rows of a walk, each as its path below the fixture's root.
    QStringList cammina(const QString& modello, bool solo, int scheda, const QString& da = QString()) {
        QStringList righe;
        const FiltroCartelle f = FiltroDaScheda(scheda);
        DirWalk(modello, da.isEmpty() ? radice : da, solo, f.nome, f.escludi, [&](QVector<RigaFile>& r) {
            ++lotti;
            for (const RigaFile& x : r) righe << (x.cartella + x.nome).mid(radice.size() + 1);
        });
        return righe;
    }
    QString radice;
    int lotti = 0;
};

TEST_F(DirWalkTest, EachKindsFilterPicksItsFolders) {
    const struct {
        const char* modello;
        int scheda;
        QStringList righe;
    } casi[] = {
        {"*.*", 3, {"sub/Testi/t2.txt", "Testi/t1.txt"}},
        {"*.Ged", 4, {"x/y.GED", "g.ged"}},
        // the start folder does not end with "Rdb/": its own archive is not listed
        {"*.Rdb", 5, {"Rdb/r2.rdb"}},
        {"*.Old", 1, {"MyOld/m.old", "Old/o.old"}},
    };
    for (const auto& c : casi) EXPECT_EQ(cammina(QLatin1String(c.modello), false, c.scheda), c.righe) << c.modello;
}

TEST_F(DirWalkTest, ObjectsListEveryFileSubfoldersFirstAndNothingHidden) {
    const QStringList righe = cammina("*.*", false, 7);
    const QStringList attese = {"Cestino/c.ged", "MyOld/m.old", "Old/o.old", "Oldies/n.old", "Rdb/r2.rdb",
                                "sub/altro/o.txt", "sub/Testi/t2.txt", "Testi/t1.txt", "x/y.GED",
                                "a.txt", "g.ged", "r.rdb"};
    EXPECT_EQ(righe, attese);
    EXPECT_EQ(lotti, 10);   // one batch per folder with rows
}

TEST_F(DirWalkTest, TheFolderAloneListsItsOwnFilesWithoutTheFilter) {
    EXPECT_EQ(cammina("*.Rdb", true, 5), QStringList{"r.rdb"});
    EXPECT_EQ(cammina("*.*", true, 3), (QStringList{"a.txt", "g.ged", "r.rdb"}));
}

TEST_F(DirWalkTest, AMissingFolderOrAnEmptyPatternListsNothing) {
    EXPECT_TRUE(cammina("*.*", false, 7, radice + "/svanita").isEmpty());
    EXPECT_TRUE(cammina("", false, 7).isEmpty());
    EXPECT_TRUE(cammina("*.*", true, 7, radice + "/svanita").isEmpty());
}

TEST_F(DirWalkTest, RowsCarryFolderSizeAndDates) {
    test::ScriviFile(radice + "/dati/mille.bin", QByteArray(1234, 'x'));
    test::ScriviFile(radice + "/dati/vuoto.bin", QByteArray());
    QFile f(radice + "/dati/mille.bin");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2009, 3, 5), QTime(22, 0), Qt::UTC), QFileDevice::FileModificationTime));
    f.close();
    QVector<RigaFile> righe;
    DirWalk("*.bin", radice + "/dati/", true, {}, false, [&](QVector<RigaFile>& r) { righe += r; });
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].nome, "mille.bin");
    EXPECT_EQ(righe[0].cartella, radice + "/dati/");
    EXPECT_EQ(righe[0].bytes, "0000001234");
    EXPECT_EQ(righe[0].modifica, "2009/03/05");
    EXPECT_EQ(righe[0].creazione.size(), 10);
    EXPECT_EQ(righe[1].bytes, "0000000000");
}

// Stops the walk at a given turn of the window system, as "Interrompi" does.
class PresenterInterrompe : public test::ScriptedPresenter {
public:
    int fermaAl = 0;
    void yield() override {
        if (++yields == fermaAl) Interruzione = 1;
    }
};

TEST_F(DirWalkTest, TheAbortFlagStopsBeforeTheNextFolderAndKeepsTheRowsFound) {
    auto p = std::make_unique<PresenterInterrompe>();
    PresenterInterrompe* interrompe = p.get();
    auto prima = installPresenter(std::move(p));
    // Turns: before Cestino (1), its files (2), before MyOld (3), its files (4): the flag
    // set at turn 4 lets MyOld's own files in and stops before Old.
    interrompe->fermaAl = 4;
    const QStringList righe = cammina("*.*", false, 7);
    installPresenter(std::move(prima));
    EXPECT_EQ(righe, (QStringList{"Cestino/c.ged", "MyOld/m.old"}));

    Interruzione = 1;
    EXPECT_TRUE(cammina("*.*", false, 7).isEmpty());
}

TEST_F(DirWalkTest, EveryFolderEnteredBringsTheProgramsTextsIn) {
    test::ScriviFile(env.path("prog/Testi/vecchio.txt"), "v");
    cammina("*.txt", true, 3);
    EXPECT_TRUE(QFileInfo::exists(CartellaDati + "/Testi/vecchio.txt"));
    EXPECT_FALSE(QFileInfo::exists(env.path("prog/Testi/vecchio.txt")));
}

}  // namespace
