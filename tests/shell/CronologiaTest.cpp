#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/Condivise.h"
#include "shell/Cronologia.h"
#include "shell/Impostazioni.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"

#include <QDir>
#include <QFile>
#include <limits>

using namespace stirpo;

namespace {

constexpr qint64 kMin = std::numeric_limits<qint32>::min();
constexpr qint64 kMax = std::numeric_limits<qint32>::max();

QString nome(qint64 n) { return QString::number(n); }

QStringList nomi() {
    QStringList n;
    for (const auto& v : registry::GetAllSettings(AppImpostazioni, SezioneCrono)) n << v.first;
    return n;
}

QStringList ids() {
    QStringList n;
    for (const VoceCronologia& v : VociCronologia()) n << v.id;
    return n;
}

class CronologiaTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ImpostaNodiAlberoCorrenti({});
        NumeroVociCronologia = 50;
        BloccaCronologia = 0;
        FinestraIniziale = 9;
        minuti_ = 0;
        ImpostaOrologioCronologia([this] { return QDateTime(QDate(2024, 3, 5), QTime(9, 0)).addSecs(60 * minuti_++); });
    }
    void TearDown() override {
        ImpostaNodiAlberoCorrenti({});
        StoreFixture::TearDown();
    }
    void scrivi(qint64 n, const QString& testo) { registry::SaveSetting(AppImpostazioni, SezioneCrono, nome(n), testo); }
    void persona(const QString& id, const QString& nomePersona = QStringLiteral("Rossi/Mario/")) {
        DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES (?, ?, 'M')", {nomePersona, id});
    }
    void riga(const QString& id, const QString& tag, const QString& testo, const QString& nota = QString()) {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) VALUES (?, ?, ?, 10000000, ?, ?)",
                            {id, tag, id, testo, nota});
    }
    void contatore(const QString& colonna, int valore) { DbArchivio->Execute("UPDATE Principale SET " + colonna + " = ?", {valore}); }

    int minuti_ = 0;
};

}  // namespace

TEST_F(CronologiaTest, TheFirstVisitTakesTheLowestNameAndEachNextOneMore) {
    ArchivioCorrente = env.path("A.rdb");
    RegistraCronologia("I1", "");
    EXPECT_EQ(nomi(), QStringList({nome(kMin)}));
    RegistraCronologia("I2", "DATE");
    EXPECT_EQ(nomi(), QStringList({nome(kMin), nome(kMin + 1)}));
    const QString testo = registry::GetSetting(AppImpostazioni, SezioneCrono, nome(kMin + 1));
    EXPECT_TRUE(testo.startsWith(env.path("A.rdb") + "|I2|DATE|2024")) << testo.toStdString();
    EXPECT_TRUE(testo.endsWith("09:01") || testo.endsWith("09.01")) << testo.toStdString();
}

TEST_F(CronologiaTest, TheNextNameFollowsTheLargestNotTheLast) {
    ArchivioCorrente = env.path("A.rdb");
    scrivi(kMin + 3, ArchivioCorrente + "|I1||x");
    scrivi(kMin, ArchivioCorrente + "|I2||x");
    RegistraCronologia("I3", "");
    EXPECT_EQ(nomi().last(), nome(kMin + 4));
}

TEST_F(CronologiaTest, TheSectionKeepsItsSizeByDroppingTheOldest) {
    ArchivioCorrente = env.path("A.rdb");
    NumeroVociCronologia = 3;
    for (const char* id : {"I1", "I2", "I3", "I4"}) RegistraCronologia(id, "");
    EXPECT_EQ(ids(), QStringList({"I2", "I3", "I4"}));
    EXPECT_EQ(nomi().first(), nome(kMin + 1));
}

TEST_F(CronologiaTest, ARepeatedVisitIsRecordedOnce) {
    ArchivioCorrente = env.path("A.rdb");
    RegistraCronologia("I1", "");
    RegistraCronologia("i1", "");
    EXPECT_EQ(ids(), QStringList({"I1"}));
    RegistraCronologia("I2", "");
    RegistraCronologia("I1", "");
    EXPECT_EQ(ids(), QStringList({"I1", "I2", "I1"}));
    // The same record in another field is another visit.
    RegistraCronologia("I1", "NAME");
    EXPECT_EQ(ids().size(), 4);
}

TEST_F(CronologiaTest, ALockedHistoryWritesAndPrunesNothing) {
    ArchivioCorrente = env.path("A.rdb");
    for (int i = 0; i < 5; ++i) scrivi(kMin + i, ArchivioCorrente + "|I" + QString::number(i) + "||x");
    NumeroVociCronologia = 3;
    BloccaCronologia = 1;
    RegistraCronologia("I9", "");
    EXPECT_EQ(nomi().size(), 5);
    EXPECT_FALSE(ids().contains("I9"));
}

TEST_F(CronologiaTest, PastTheLargest32BitNameTheSectionIsRenumberedInOrder) {
    ArchivioCorrente = env.path("A.rdb");
    scrivi(kMax - 1, ArchivioCorrente + "|I1||x");
    scrivi(kMax, ArchivioCorrente + "|I2||x");
    RegistraCronologia("I3", "");
    EXPECT_EQ(nomi(), QStringList({nome(kMin), nome(kMin + 1), nome(kMin + 2)}));
    EXPECT_EQ(ids(), QStringList({"I1", "I2", "I3"}));
}

TEST_F(CronologiaTest, EntriesAreSplitFromTheRight) {
    struct Caso {
        QString testo;
        bool letta;
        QString archivio, id, tag, quando;
    } casi[] = {
        {"/d/A.rdb|I12||2024/01/02 10:11", true, "/d/A.rdb", "I12", "", "2024/01/02 10:11"},
        {"/d/con|barra.rdb|F3|DATE|2024/01/02 10:11", true, "/d/con|barra.rdb", "F3", "DATE", "2024/01/02 10:11"},
        {"/d/A.rdb|I12|2024/01/02 10:11", false, "", "", "", ""},
        {"/d/A.rdb|I12", false, "", "", "", ""},
        {"", false, "", "", "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        VoceCronologia v;
        ASSERT_EQ(LeggiVoceCronologia("1", c.testo, v), c.letta);
        if (!c.letta) continue;
        EXPECT_EQ(v.archivio, c.archivio);
        EXPECT_EQ(v.id, c.id);
        EXPECT_EQ(v.tag, c.tag);
        EXPECT_EQ(v.quando, c.quando);
    }
}

TEST_F(CronologiaTest, TheListShowsTheCurrentArchiveNewestFirstWithTitlesAndTagNames) {
    const QString a = apriArchivioNuovo("A.rdb");
    persona("I1", "Rossi/Mario/");
    riga("S4", "TITL", "Registro dei battesimi di una parrocchia lontana");
    riga("N2", "NOTE", "", "Una nota lunga che supera di molto i trenta caratteri");
    scrivi(kMin, a + "|I1||2024/01/01 10:00");
    scrivi(kMin + 1, env.path("B.rdb") + "|I9||2024/01/02 10:00");   // another archive
    scrivi(kMin + 2, a.toUpper() + "|S4||2024/01/03 10:00");         // an older run's letter case
    scrivi(kMin + 3, a + "|I1|DATE|2024/01/04 10:00");
    scrivi(kMin + 4, a + "|N2|senza data");                           // unreadable: skipped
    scrivi(kMin + 5, a + "|N2||2024/01/05 10:00");
    scrivi(kMin + 6, a + "|I1'; DROP TABLE Individuo; --||2024/01/06 10:00");
    int conteggio = -1;
    const QVector<RigaCronologia> righe = RigheCronologia(conteggio);
    EXPECT_EQ(conteggio, 7);
    ASSERT_EQ(righe.size(), 5);
    EXPECT_EQ(righe[0].id, "I1'; DROP TABLE Individuo; --");
    EXPECT_EQ(righe[0].titolo, "");
    EXPECT_EQ(righe[1].id, "N2");
    EXPECT_EQ(righe[1].titolo, QString("Una nota lunga che supera di molto").left(30));
    EXPECT_EQ(righe[2].titolo, NomeTag("DATE"));
    EXPECT_EQ(righe[2].quando, "2024/01/04 10:00");
    EXPECT_EQ(righe[3].titolo, "Registro dei battesimi di una parrocchia lontana");
    EXPECT_EQ(righe[4].titolo, "Rossi/Mario/");
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Individuo").toInt(), 1);
}

TEST_F(CronologiaTest, AnEmptyHistoryOrAnArchiveThatCannotOpenGivesNothing) {
    int conteggio = -1;
    EXPECT_TRUE(RigheCronologia(conteggio).isEmpty());
    EXPECT_EQ(conteggio, 0);
    scrivi(kMin, env.path("Manca.rdb") + "|I1||x");
    ArchivioCorrente = env.path("Manca.rdb");
    EXPECT_TRUE(RigheCronologia(conteggio).isEmpty());
    EXPECT_EQ(conteggio, 0);
}

TEST_F(CronologiaTest, WithoutAVisitTheStartRecordIsThePersonWithTheHighestNumber) {
    apriArchivioNuovo("A.rdb");
    for (const char* id : {"I2", "I10", "I9", "I7"}) persona(id);
    contatore("NumIndividui", 12);
    QString tag = "INDI";
    EXPECT_EQ(UltimoVisitato(tag, true), "I10");
    // A counter far ahead of the records: the kind's own IDs are read.
    contatore("NumIndividui", 50000);
    EXPECT_EQ(UltimoVisitato(tag, true), "I10");
    // No individual at all.
    DbArchivio->Execute("DELETE FROM Individuo");
    EXPECT_EQ(UltimoVisitato(tag, true), "");
}

TEST_F(CronologiaTest, AVisitedFamilyWithoutRowsCountsAsMissing) {
    const QString a = apriArchivioNuovo("A.rdb");
    riga("F3", "HUSB", "I1");
    contatore("NumFamiglie", 9);
    scrivi(kMin, a + "|F3||x");
    scrivi(kMin + 1, a + "|F8||x");   // newest, but gone
    QString tag = "FAM";
    CambiaSelezione({.tag = QString()});
    EXPECT_EQ(UltimoVisitato(tag, true), "F3");
    EXPECT_EQ(TagCorrente, "FAM");
}

TEST_F(CronologiaTest, TheNewestVisitOfTheKindWinsAndKindNamesChange) {
    const QString a = apriArchivioNuovo("A.rdb");
    persona("I1");
    persona("I2");
    riga("E4", "TYPE", "Guerra");
    contatore("NumIndividui", 3);
    scrivi(kMin, a + "|I1||x");
    scrivi(kMin + 1, a + "|E4||x");
    scrivi(kMin + 2, env.path("B.rdb") + "|I2||x");   // another archive
    QString tag = "INDI";
    EXPECT_EQ(UltimoVisitato(tag, true), "I1");
    tag = "_HIST";
    EXPECT_EQ(UltimoVisitato(tag, true), "E4");
    EXPECT_EQ(tag, "EVEN");
    FinestraIniziale = 16;
    tag.clear();
    EXPECT_EQ(UltimoVisitato(tag, true), "E4");
    EXPECT_EQ(TagCorrente, "_HIST");
}

TEST_F(CronologiaTest, WithoutAStartArchiveAMissingArchiveIsPassedOverAndKept) {
    QDir().mkpath(env.path("Data"));
    const QString a = apriArchivioNuovo("Data/A.rdb");
    persona("I5");
    contatore("NumIndividui", 6);
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "dir0", env.path("Data"));
    ImpostaNodiAlberoCorrenti(NodiAlberoArchivi());
    scrivi(kMin, a + "|I5||x");
    scrivi(kMin + 1, env.path("Data/Sparito.rdb") + "|I1||x");
    ArchivioCorrente.clear();
    QString tag = "INDI";
    EXPECT_EQ(UltimoVisitato(tag, false), "I5");
    EXPECT_EQ(ArchivioCorrente, a);
    EXPECT_EQ(nomi().size(), 2);
}

TEST_F(CronologiaTest, RecordTitlesByKind) {
    apriArchivioNuovo("A.rdb");
    persona("I1", "Bianchi/Anna/");
    riga("R2", "NAME", "Archivio di Stato");
    riga("H0", "SOUR", "", "Radicario, il programma che ha scritto questo file");
    struct Caso {
        QString id, titolo;
    } casi[] = {
        {"I1", "Bianchi/Anna/"},
        {"R2", "Archivio di Stato"},
        {"H0", QString("Radicario, il programma che ha scritto questo file").left(30)},
        {"G1", VocStr(55)},
        {"S99", VocStr(55)},
        {"X1", VocStr(55)},
    };
    for (const Caso& c : casi) EXPECT_EQ(TitoloRecord(c.id), c.titolo) << c.id.toStdString();
}
