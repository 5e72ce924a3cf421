// An archive whose index disagrees with its table: the engine's quick check passes it,
// but a look-up through the index misses good rows. The check says the archive is
// damaged; the repair (alone, or after a compaction) builds the indexes anew before any
// step reads through them, keeps every row and ends with the full check passing.
#include "files/BlocchiRelazione.h"
#include "files/ControlloArchivio.h"
#include "files/RecuperoArchivio.h"
#include "files/RiparaArchivio.h"
#include "gedcom/GedcomFinestre.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Monitor.h"
#include "store/Servizi.h"
#include "support/DannoProva.h"
#include "support/FileProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// Straight SQL on the archive file, below the database layer: the damage is made the
// way a stray write to the file would make it.
class FileGrezzo {
public:
    explicit FileGrezzo(const QString& percorso) {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(percorso).constData(), &db_), SQLITE_OK);
    }
    ~FileGrezzo() { sqlite3_close(db_); }
    void esegui(const QString& sql) {
        char* errore = nullptr;
        const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &errore);
        EXPECT_EQ(rc, SQLITE_OK) << sql.toStdString() << ": " << (errore ? errore : "");
        sqlite3_free(errore);
    }
    QString testo(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr);
        QString t;
        if (st && sqlite3_step(st) == SQLITE_ROW)
            t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return t;
    }

private:
    sqlite3* db_ = nullptr;
};

class IndiceDanneggiato : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Servizi().MostraRelazioneGedcom = [this](int, const QString&, const QVector<BloccoRelazione>&) { ++relazioni; };
        archivio = apriArchivioNuovo("Danno.rdb");
        // Three persons with their events, a family of them; I2's rows lie deepest.
        for (int i = 1; i <= 3; ++i) {
            const QString id = QString("I%1").arg(i);
            Persona(id, QString("Persona%1 /Prova/").arg(i), i == 2 ? "F" : "M");
            Riga(id, "BIRT", 30000000);
            Sotto(id, "DATE", 30000000, 30100000, QString("!!ABT/$$"));
            Sotto(id, "PLAC", 30000000, 30200000, QString("Verona"));
            Riga(id, "OCCU", 40000000, {}, QString("Fabbro"));
            Sotto(id, "SOUR", 40000000, 40100000, QString("S1"));
            Sotto(id, "PAGE", 40100000, 40110000, QString("p. 12"));
        }
        Riga("S1", "TITL", 10000000, {}, QString("Registro"));
        FamigliaProva("F1", "I1", "I2", {"I3"});
        // The counters past the records, as the program keeps them.
        Contatore("NumIndividui", 4);
        Contatore("NumFamiglie", 2);
        Contatore("NumSorgenti", 2);
        DbArchivio->Close();
        DbArchivio.reset();
        // I2's rows move up by five places: the table says 8..., 9..., the index still
        // 3..., 4....
        CambiaDietroIndice(archivio, "IdxDatiRecordKey",
                           "UPDATE Dati SET TagKey = TagKey + 50000000, TagProp = CASE WHEN TagProp = TagIndiId THEN TagProp "
                           "ELSE CAST(CAST(TagProp AS INTEGER) + 50000000 AS TEXT) END WHERE TagIndiId = 'I2'");
        apri();
        prima = contenuto();
        ASSERT_TRUE(prima.contains("I2|DATE|80100000|80000000|!!ABT/$$"));
        chiudi();
    }
    void TearDown() override {
        StoreFixture::TearDown();
    }

    void apri() {
        chiudi();
        DbArchivio = WsArchivio.OpenDatabase(archivio, true, false, PasswordArchivio());
        ArchivioCorrente = archivio;
    }
    static void chiudi() {
        if (DbArchivio) DbArchivio->Close();
        DbArchivio.reset();
    }
    // Every row of the four tables, read from the tables themselves, never through an index.
    static QStringList contenuto() {
        QStringList righe;
        for (const char* sql :
             {"SELECT TagIndiId, TagTipo, TagKey, TagProp, TagTesto FROM Dati NOT INDEXED",
              "SELECT IndiId, Nome, Sesso, '', '' FROM Individuo NOT INDEXED",
              "SELECT IndiId, FamConiugeId, OrdineConiugi, '', '' FROM RelConiugi NOT INDEXED",
              "SELECT IndiId, FamFiglioId, TipoFamId, OrdineFigli, OrdineGenitori FROM RelFigli NOT INDEXED"}) {
            for (auto rs = DbArchivio->OpenRecordset(sql); !rs.Eof(); rs.MoveNext()) {
                QStringList c;
                for (int i = 0; i < 5; ++i) c << (rs.Fields(i).isNull() ? "<null>" : rs.Fields(i).toString());
                righe << c.join('|');
            }
        }
        righe.sort();
        return righe;
    }
    static QString pragma(const char* sql) { return DbArchivio->Scalar(sql).toString(); }
    static QByteArray impronta(const QString& p) { return LeggiFile(p); }
    // Writes a second row of the tag dictionary under the first row's ID, behind its unique
    // index's back, and gives that ID; the recovery's report text then gathers in testo.
    QString doppioneSottoIndice(QString& testo) {
        QString tag;
        {
            FileGrezzo f(archivio);
            tag = f.testo("SELECT TagId FROM Tags NOT INDEXED ORDER BY rowid LIMIT 1");
        }
        CambiaDietroIndice(archivio, "IdxTagsId",
                           QString("INSERT INTO Tags (TagId, TagNome1) SELECT TagId, 'la seconda' FROM Tags WHERE TagId = '%1'")
                               .arg(tag));
        Servizi().MostraRelazioneGedcom = [&testo](int, const QString&, const QVector<BloccoRelazione>& b) {
            testo += TestoRelazione(b);
        };
        return tag;
    }

    QString archivio;
    QStringList prima;  // the rows as the tables hold them once the index is damaged
    int relazioni = 0;
};

TEST_F(IndiceDanneggiato, TheQuickCheckPassesItAndALookUpMissesAGoodRow) {
    apri();
    EXPECT_EQ(pragma("PRAGMA quick_check"), "ok");
    EXPECT_NE(pragma("PRAGMA integrity_check"), "ok");
    // The row is in the table, but the index does not find it there.
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati NOT INDEXED WHERE TagIndiId = 'I2' AND TagKey = 80000000").toInt(), 1);
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I2' AND TagKey = 80000000").toInt(), 0);
}

TEST_F(IndiceDanneggiato, TheCheckReportsDamageAsDamage) {
    EXPECT_EQ(EsaminaArchivio(archivio), StatoArchivio::Danneggiato);
    apri();
    EXPECT_FALSE(DannoArchivio(*DbArchivio).isEmpty());
    EXPECT_EQ(EsaminaArchivio(archivio), StatoArchivio::Danneggiato);  // on the open archive too
    chiudi();
    const QByteArray bytes = impronta(archivio);
    // Said so, the recovery offered and refused: no report of orphans, nothing changed.
    ui->messageAnswers = {7};
    QString percorso = archivio;
    bool trovato = false;
    RdbControlla(true, percorso, true, trovato);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{12850});
    EXPECT_FALSE(trovato);
    EXPECT_EQ(relazioni, 0);
    chiudi();
    EXPECT_EQ(impronta(archivio), bytes);
}

// The repair mode on the open archive: without the indexes built anew its orphan step
// would take I2's dates, places and pages for orphans and delete them.
TEST_F(IndiceDanneggiato, TheRepairKeepsEveryRowAndEndsWhole) {
    apri();
    bool scarto = false;
    EXPECT_EQ(RiparaArchivio(*DbArchivio, false, scarto), "");
    EXPECT_EQ(pragma("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(contenuto(), prima);
    bool trovato = false;
    RiparaArchivio(*DbArchivio, true, trovato);
    EXPECT_FALSE(trovato);
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I2' AND TagKey = 80000000").toInt(), 1);
}

// The repair command's rewrite: the compacted copy is repaired and takes the archive's
// place, the index built from the table.
TEST_F(IndiceDanneggiato, TheRepairCommandLeavesAWholeArchiveWithEveryRow) {
    EXPECT_EQ(RiparaArchivioSicuro(archivio), "");
    apri();
    EXPECT_EQ(pragma("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(contenuto(), prima);
}

// The compaction does not carry the index: the repair of the compacted copy builds it
// anew from the table before its steps read through it, and every row stays.
TEST_F(IndiceDanneggiato, TheCompactionDoesNotCarryTheDamagedIndex) {
    QString percorso = archivio;
    CompattaArchivio(percorso, true);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{25});
    apri();
    EXPECT_EQ(pragma("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(contenuto(), prima);
    // The copy kept in the Old folder is the archive as it was.
    const QStringList vecchie = QDir(CartellaDati + "/Old").entryList({"Danno*.Old"}, QDir::Files);
    ASSERT_EQ(vecchie.size(), 1);
    chiudi();
    archivio = CartellaDati + "/Old/" + vecchie.front();
    apri();
    EXPECT_NE(pragma("PRAGMA integrity_check"), "ok");
}

// A damage that building the indexes anew cannot mend (two rows of the tag dictionary
// under one ID, which its unique index refuses): the repair says so and keeps nothing.
TEST_F(IndiceDanneggiato, ARepairThatCannotMendSaysSoAndChangesNothing) {
    CambiaDietroIndice(archivio, "IdxTagsId", "INSERT INTO Tags SELECT * FROM Tags LIMIT 1");
    apri();
    const QStringList righe = contenuto();
    bool scarto = false;
    try {
        RiparaArchivio(*DbArchivio, false, scarto);
        ADD_FAILURE() << "the repair did not say it could not mend the archive";
    } catch (const ArchivioNonRiparato& e) {
        EXPECT_FALSE(e.esito().isEmpty());
    }
    EXPECT_EQ(contenuto(), righe);
    chiudi();
    const QByteArray bytes = impronta(archivio);
    EXPECT_THROW(RiparaArchivioSicuro(archivio), ArchivioNonRiparato);
    chiudi();
    EXPECT_EQ(impronta(archivio), bytes);
    EXPECT_FALSE(QFileInfo::exists(archivio + ".riscrittura"));
    // The compaction, whose own check reads the pages alone, finds it once it has built
    // the indexes anew: it says the archive is damaged and offers the recovery, as the
    // check does; refused, no old copy, nothing beside it.
    ui->messages.clear();
    ui->messageAnswers = {7};
    QString percorso = archivio;
    EXPECT_FALSE(CompattaArchivio(percorso, true));
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{12850}));
    ASSERT_FALSE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->messages.front().text.contains(archivio));
    chiudi();
    EXPECT_EQ(impronta(archivio), bytes);
    EXPECT_FALSE(QFileInfo::exists(archivio + ".riscrittura"));
    EXPECT_TRUE(QDir(CartellaDati + "/Old").entryList({"Danno*"}, QDir::Files).isEmpty());
}

}  // namespace

namespace {

// A second row of the tag dictionary under one ID, behind its unique index's back: the
// check says the archive is damaged and, the recovery taken, the new archive keeps the
// first row of the two and every other row; the other is named in the recovery's report,
// and the message counts what the new archive holds.
TEST_F(IndiceDanneggiato, ADuplicateUnderAUniqueIndexIsRecoveredOneRowKeptTheOtherNamed) {
    qint64 tags = 0;
    {
        FileGrezzo f(archivio);
        tags = f.testo("SELECT COUNT(*) FROM Tags NOT INDEXED").toLongLong();
    }
    QString testo;
    const QString tag = doppioneSottoIndice(testo);
    ASSERT_FALSE(tag.isEmpty());
    ui->messageAnswers = {6, 1};
    QString percorso = archivio;
    bool trovato = false;
    RdbControlla(true, percorso, true, trovato);
    ASSERT_EQ(ui->messageNumbers(), (QVector<int>{12850, 12852}));
    EXPECT_TRUE(testo.contains("Tags: TagId = " + tag)) << testo.toStdString();
    apri();
    EXPECT_EQ(pragma("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Tags").toLongLong(), tags);
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Tags WHERE TagId = ?", {tag}).toLongLong(), 1);
    EXPECT_NE(DbArchivio->Scalar("SELECT TagNome1 FROM Tags WHERE TagId = ?", {tag}).toString(), "la seconda");
    EXPECT_EQ(contenuto(), prima);
    EXPECT_TRUE(ui->messages[1].text.contains(QString("Tags: %1").arg(tags))) << ui->messages[1].text.toStdString();
}

// An index entry the engine cannot read, on a page the quick check passes: the compaction
// says the archive is damaged and offers the recovery instead of compacting; declined, the
// archive is as it was; taken, the new archive holds every row, its indexes whole.
TEST_F(IndiceDanneggiato, ACompactionOfAnArchiveWhoseIndexPageCannotBeReadOffersTheRecovery) {
    // Only this damage: the index the set-up left behind its table is built anew first.
    apri();
    DbArchivio->Execute("REINDEX IdxDatiRecordKey");
    EXPECT_EQ(pragma("PRAGMA integrity_check"), "ok");
    chiudi();
    GuastaPaginaIndice(archivio, "IdxDatiTesto");
    apri();
    EXPECT_EQ(pragma("PRAGMA quick_check"), "ok");
    EXPECT_THROW(DannoArchivio(*DbArchivio), jet::JetError);
    chiudi();
    const QByteArray bytes = impronta(archivio);
    ui->messageAnswers = {7};
    QString percorso = archivio;
    EXPECT_FALSE(CompattaArchivio(percorso, true));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{12850});
    chiudi();
    EXPECT_EQ(impronta(archivio), bytes);
    EXPECT_TRUE(QDir(CartellaDati + "/Old").entryList({"Danno*"}, QDir::Files).isEmpty());

    ui->messages.clear();
    ui->messageAnswers = {6, 1};
    EXPECT_FALSE(CompattaArchivio(percorso, true));
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{12850, 12852}));
    apri();
    EXPECT_EQ(pragma("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(contenuto(), prima);
}

// The same duplicate met by File > Compatta: the recovery it offers, taken, leaves a whole
// archive with one row of the two and every other row, the report window listing the one
// left out.
TEST_F(IndiceDanneggiato, ACompactionThatMeetsADuplicateUnderAUniqueIndexRecoversTheArchive) {
    QString testo;
    const QString tag = doppioneSottoIndice(testo);
    ui->messageAnswers = {6, 1};
    QString percorso = archivio;
    EXPECT_FALSE(CompattaArchivio(percorso, true));
    ASSERT_EQ(ui->messageNumbers(), (QVector<int>{12850, 12852}));
    EXPECT_TRUE(testo.contains("Tags: TagId = " + tag)) << testo.toStdString();
    apri();
    EXPECT_EQ(pragma("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Tags WHERE TagId = ?", {tag}).toLongLong(), 1);
    EXPECT_EQ(contenuto(), prima);
}

}  // namespace
