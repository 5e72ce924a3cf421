#include "files/BlocchiRelazione.h"
#include "files/ControlloArchivio.h"
#include "files/RecuperoArchivio.h"
#include "files/RiparaArchivio.h"
#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomFinestre.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Contatori.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/Riscrittura.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QHash>
#include <QRegularExpression>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RecuperoArchivio : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Servizi().MostraRelazioneGedcom = [this](int, const QString&, const QVector<BloccoRelazione>&) { ++relazioni; };
    }
    void TearDown() override {
        PuntoRiscrittura = nullptr;
        StoreFixture::TearDown();
    }

    // The pages a loss takes: every leaf of the persons' table and the person index (which
    // would give the persons back whole), and the tag rows' leaves past the first prima
    // rows: each leaf that holds any of those later rows (conQuelle), else only the leaves
    // that hold nothing but them.
    static QList<qint64> pagineDopo(qint64 prima, bool conQuelle) {
        QList<qint64> perse;
        qint64 celle = 0;
        auto rs = DbArchivio->OpenRecordset(
            "SELECT pageno, ncell, name FROM dbstat WHERE (name = 'Dati' AND pagetype = 'leaf') OR "
            "(name = 'Individuo' AND pagetype = 'leaf') OR name = 'IdxIndividuoElenco' ORDER BY name, path");
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs.Fields(2).toString() != "Dati") {
                perse << rs.Fields(0).toLongLong();
                continue;
            }
            const qint64 prime = celle;
            celle += rs.Fields(1).toLongLong();
            if (conQuelle ? celle > prima : prime >= prima) perse << rs.Fields(0).toLongLong();
        }
        rs.Close();
        return perse;
    }

    // Closes the archive p and zeroes the pages given (numbered from 1, of misura bytes).
    static void chiudiEAzzera(const QString& p, const QList<qint64>& pagine, qint64 misura) {
        DbArchivio->Close();
        DbArchivio.reset();
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (const qint64 pagina : pagine) {
            f.seek((pagina - 1) * misura);
            f.write(QByteArray(int(misura), '\0'));
        }
    }

    // An archive of 2,000 persons, each with two rows and a family with the next one,
    // closed and cut to the given share of its size.
    QString tronco(double quota) {
        const QString p = apriArchivioNuovo("Danneggiato.rdb");
        DbArchivio->BeginTrans();
        for (int i = 1; i <= 2000; ++i) {
            const QString id = QString("I%1").arg(i);
            Persona(id, QString("Nome%1 /Cognome%1/").arg(i), i % 2 ? "M" : "F");
            Riga(id, "OCCU", 30000000, {}, QString("Mestiere numero %1 con un testo di una certa lunghezza").arg(i));
            Riga(id, "NOTE", 40000000, {}, QVariant(), QString("Nota %1 ").arg(i).repeated(8));
            if (i % 2 == 0) FamigliaProva(QString("F%1").arg(i / 2), QString("I%1").arg(i - 1), id);
        }
        Contatore("NumIndividui", 2001);
        Contatore("NumFamiglie", 1001);
        DbArchivio->CommitTrans();
        righeDati = Conta("SELECT COUNT(*) FROM Dati");
        DbArchivio->Close();
        DbArchivio.reset();
        QFile f(p);
        const qint64 dimensione = f.size();
        EXPECT_TRUE(f.resize(qint64(double(dimensione) * quota)));
        ArchivioCorrente = p;
        return p;
    }
    // The same archive, whole and closed, its Dati rows listed in righeOriginali; the
    // offsets in the file of the cell area of the leaf page of Dati that stands halfway
    // through the table's leaves, [inizio, fine), and the end of the area's first cell.
    QString conPaginaDiMezzo(qint64* inizio, qint64* fine, qint64* primaCella) {
        const QString p = tronco(1.0);
        DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
        righeOriginali = righe();
        const qint64 misura = Conta("PRAGMA page_size");
        auto rs = DbArchivio->OpenRecordset(
            "SELECT pageno FROM dbstat WHERE name = 'Dati' AND pagetype = 'leaf' ORDER BY pageno");
        QList<qint64> foglie;
        for (; !rs.Eof(); rs.MoveNext()) foglie << rs.Fields(0).toLongLong();
        rs.Close();
        DbArchivio->Close();
        DbArchivio.reset();
        EXPECT_GT(foglie.size(), 10);
        const qint64 pagina = (foglie.value(foglie.size() / 2) - 1) * misura;
        // A table leaf's header gives where its cells begin (bytes 5 and 6, big-endian).
        const QByteArray file = LeggiFile(p);
        const QByteArray testata = file.mid(pagina, 8);
        EXPECT_EQ(quint8(testata[0]), 0x0D);
        *inizio = pagina + ((quint8(testata[5]) << 8) | quint8(testata[6]));
        *fine = pagina + misura;
        // A cell: its payload's size and its rowid as varints, then the payload (a row
        // this short has no overflow).
        qint64 qui = *inizio;
        const auto varint = [&] {
            qint64 v = 0;
            for (int k = 0; k < 9; ++k) {
                const quint8 b = quint8(file[qui++]);
                if (k == 8) return (v << 8) | b;
                v = (v << 7) | (b & 0x7F);
                if (!(b & 0x80)) break;
            }
            return v;
        };
        const qint64 carico = varint();
        varint();
        *primaCella = qui + carico;
        return p;
    }
    // An archive of 300 persons and 100 families (husband, wife, a child, the marriage
    // with its date), the families' tag rows written after every person's, closed; then
    // every leaf page of Dati that holds a row of a family is overwritten with zeros: the
    // families' own rows are lost, their members and links are whole. F3 and F4 also
    // have a link of a person who does not exist, and the family counter is behind.
    // Checks the archive at p with the recovery taken (Yes, then OK on its end) and opens
    // the recovered archive; finestra gathers what the report window was given. The
    // damage is said by the message danno: 22100 where the opening names what it found.
    void recuperaEApri(QString& p, QString& finestra, int danno = 12850) {
        Servizi().MostraRelazioneGedcom = [&finestra](int, const QString&, const QVector<BloccoRelazione>& b) {
            finestra += TestoRelazione(b);
        };
        ui->messageAnswers = {6, 1};
        bool trovato = false;
        RdbControlla(true, p, true, trovato);
        ASSERT_EQ(ui->messageNumbers(), (QVector<int>{danno, 12852}));
        DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
        ArchivioCorrente = p;
    }

    QString famiglieSenzaRighe() {
        const QString p = apriArchivioNuovo("Famiglie.rdb");
        DbArchivio->BeginTrans();
        for (int i = 1; i <= 300; ++i) {
            const QString id = QString("I%1").arg(i);
            Persona(id, QString("Nome%1 /Cognome%1/").arg(i), i % 2 ? "M" : "F");
            Riga(id, "OCCU", 30000000, {}, QString("Mestiere numero %1 con un testo di una certa lunghezza").arg(i));
        }
        for (int k = 1; k <= 100; ++k) {
            const QString f = QString("F%1").arg(k);
            FamigliaProva(f, QString("I%1").arg(2 * k - 1), QString("I%1").arg(2 * k), {QString("I%1").arg(200 + k)});
            Riga(f, "MARR", 30000000, {}, QVariant());
            Sotto(f, "DATE", 30000000, 30100000, QString("!!%1").arg(1800 + k));
        }
        ConiugeIn("I999", "F3");
        Figlio("I998", "F4");
        Contatore("NumIndividui", 301);
        Contatore("NumFamiglie", 1);
        DbArchivio->CommitTrans();
        const qint64 primaFamiglia = Conta("SELECT MIN(rowid) FROM Dati WHERE TagIndiId LIKE 'F%'");
        const qint64 prima = Conta("SELECT COUNT(*) FROM Dati WHERE rowid < ?", {primaFamiglia});
        const qint64 misura = Conta("PRAGMA page_size");
        QList<qint64> perse;
        qint64 celle = 0;
        auto rs = DbArchivio->OpenRecordset(
            "SELECT pageno, ncell FROM dbstat WHERE name = 'Dati' AND pagetype = 'leaf' ORDER BY path");
        for (; !rs.Eof(); rs.MoveNext()) {
            celle += rs.Fields(1).toLongLong();
            if (celle > prima) perse << rs.Fields(0).toLongLong();
        }
        rs.Close();
        DbArchivio->Close();
        DbArchivio.reset();
        EXPECT_GE(perse.size(), 3);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        for (const qint64 pagina : perse) {
            f.seek((pagina - 1) * misura);
            f.write(QByteArray(int(misura), '\0'));
        }
        f.close();
        ArchivioCorrente = p;
        return p;
    }
    // Every Dati row of the open archive: record, key, tag, text and note.
    QStringList righe() {
        QStringList r;
        auto rs = DbArchivio->OpenRecordset("SELECT TagIndiId, TagKey, TagTipo, TagTesto, TagNota FROM Dati ORDER BY 1, 2, 3");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 0; i < 5; ++i) c << (rs.Fields(i).isNull() ? "<null>" : rs.Fields(i).toString());
            r << c.join('|');
        }
        return r;
    }
    static QByteArray impronta(const QString& p) {
        return QCryptographicHash::hash(LeggiFile(p), QCryptographicHash::Sha256);
    }
    QStringList fileOld() const { return QDir(CartellaDati + "/Old").entryList(QDir::Files); }

    int relazioni = 0;
    qint64 righeDati = 0;
    QStringList righeOriginali;
};

TEST_F(RecuperoArchivio, ATruncatedArchiveIsSaidDamagedAndLeftUntouched) {
    QString p = tronco(0.6);
    const QByteArray prima = impronta(p);
    // The check and the compaction: the damage is named, the recovery declined.
    ui->messageAnswers = {7};
    bool trovato = false;
    RdbControlla(true, p, true, trovato);
    ui->messageAnswers = {7};
    CompattaArchivio(p, true);
    const QVector<int> numeri = ui->messageNumbers();
    EXPECT_EQ(numeri, (QVector<int>{12850, 12850}));
    EXPECT_FALSE(numeri.contains(59));
    EXPECT_TRUE(ui->messages[0].text.contains(p));
    EXPECT_EQ(impronta(p), prima);
    EXPECT_TRUE(fileOld().isEmpty()) << fileOld().join(' ').toStdString();
    EXPECT_EQ(relazioni, 0);
}

// The archive in use is cut short behind the program's back while its pages are read
// through the memory map: the check says it is damaged instead of ending the program at
// the first mapped page past the file's new end.
TEST_F(RecuperoArchivio, AnArchiveCutShortWhileOpenIsCheckedWithoutItsMemoryMap) {
    QString p = tronco(1.0);
    ASSERT_TRUE(ApriData(p));
    ASSERT_GT(DbArchivio->Scalar("PRAGMA mmap_size").toLongLong(), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), righeDati);   // every page read, mapped
    {
        QFile f(p);
        ASSERT_TRUE(f.resize(f.size() * 2 / 3));
    }
    ui->messageAnswers = {7};
    bool trovato = false;
    RdbControlla(true, p, true, trovato);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{12850}));
    EXPECT_EQ(relazioni, 0);
}

TEST_F(RecuperoArchivio, TheRecoveryReadsWhatCanBeReadIntoAnArchiveThatChecksCleanAndExports) {
    QString p = tronco(0.6);
    const QByteArray prima = impronta(p);
    ui->messageAnswers = {6, 1};
    bool trovato = false;
    RdbControlla(true, p, true, trovato);
    ASSERT_EQ(ui->messageNumbers(), (QVector<int>{12850, 12852})) << ui->messages.back().text.toStdString();
    // The damaged file is kept whole in the Old folder.
    const QStringList vecchi = fileOld();
    ASSERT_EQ(vecchi.size(), 1);
    EXPECT_EQ(impronta(CartellaDati + "/Old/" + vecchi[0]), prima);
    EXPECT_TRUE(ui->messages[1].text.contains(vecchi[0]));

    // The new archive has the old one's path, opens, and holds the rows the report counts.
    DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
    ArchivioCorrente = p;
    const qint64 dati = Conta("SELECT COUNT(*) FROM Dati");
    const qint64 individui = Conta("SELECT COUNT(*) FROM Individuo");
    EXPECT_GT(dati, 0);
    EXPECT_LT(dati, righeDati);
    EXPECT_GT(individui, 0);
    const QString rapporto = ui->messages[1].text;
    EXPECT_TRUE(rapporto.contains(QString("Individuo: %1").arg(individui))) << rapporto.toStdString();
    EXPECT_TRUE(rapporto.contains("Dati: ")) << rapporto.toStdString();
    // The dictionary and the counters came through: a new person takes a free number.
    EXPECT_GT(Conta("SELECT COUNT(*) FROM Tags"), 0);
    const qint64 massimo = Conta("SELECT MAX(CAST(substr(IndiId, 2) AS INTEGER)) FROM Individuo");
    EXPECT_GT(LeggiContatore("NumIndividui"), massimo);
    bool sporco = false;
    EXPECT_EQ(RiparaArchivio(*DbArchivio, true, sporco), VocStr(491) + "\r\n\r\n");
    EXPECT_FALSE(sporco);
    ui->messages.clear();
    OpzioniEsportazione o;
    o.Utf8 = true;
    o.File = env.path("recuperato.ged");
    const EsitoEsportazione e = EsportaGedcom(o);
    EXPECT_TRUE(e.scritto);
    EXPECT_GT(e.records, individui);
}

// A page whose cells are lost (zeros) can still be walked, and gives cells of rowid 0 with
// every value Null: none of them is a row; a cell cut inside its last value gives that
// value with zeros at its end. Whether the page is overwritten in the middle of the file
// or the file ends inside it, the recovery brings back only rows of the archive, each
// once, reads on past the damage, and ends with an archive that checks clean.
TEST_F(RecuperoArchivio, APageWithoutItsCellsGivesNoRowsAndTheReadingMovesOn) {
    enum class Danno { Zeri, TaglioTraLeCelle, TaglioInUnValore };
    struct Caso {
        const char* nome;
        Danno danno;
    };
    for (const Caso c : {Caso{"overwritten", Danno::Zeri}, Caso{"cut short", Danno::TaglioTraLeCelle},
                         Caso{"cut inside a value", Danno::TaglioInUnValore}}) {
        SCOPED_TRACE(c.nome);
        qint64 inizio = 0, fine = 0, primaCella = 0;
        const QString p = conPaginaDiMezzo(&inizio, &fine, &primaCella);
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        if (c.danno == Danno::TaglioTraLeCelle) {
            ASSERT_TRUE(f.resize(inizio + (fine - inizio) / 2));
        } else if (c.danno == Danno::TaglioInUnValore) {
            ASSERT_TRUE(f.resize(primaCella - 1));
        } else {
            f.seek(inizio);
            f.write(QByteArray(int(fine - inizio), '\0'));
        }
        f.close();
        ArchivioCorrente = p;
        const EsitoRecupero e = RecuperaArchivio(p);
        ASSERT_TRUE(e.fatto);
        DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
        ArchivioCorrente = p;
        const QStringList dopo = righe();
        EXPECT_LT(dopo.size(), righeOriginali.size());
        // Past an overwritten page the rest of the table comes back.
        if (c.danno == Danno::Zeri) EXPECT_GT(dopo.size(), righeOriginali.size() * 9 / 10);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId IS NULL"), 0);
        QStringList estranee;
        for (const QString& r : dopo)
            if (!righeOriginali.contains(r)) estranee << r;
        EXPECT_TRUE(estranee.isEmpty()) << estranee.mid(0, 5).join(' ').toStdString();
        EXPECT_EQ(QSet<QString>(dopo.begin(), dopo.end()).size(), dopo.size());
        bool sporco = false;
        EXPECT_EQ(RiparaArchivio(*DbArchivio, true, sporco), VocStr(491) + "\r\n\r\n");
        DbArchivio->Close();
        DbArchivio.reset();
        QDir(CartellaDati + "/Old").removeRecursively();
    }
}

// The recovery stopped by a kill at each of its steps, in a child process: the copy of the
// damaged file begun (7) and made (1 is before it), the new archive half written (2) and
// written (3), the repair under way (4), the new archive synced (5, 6), the swap next (8),
// done (9), and the report next (10). At the next opening the archive is the damaged one
// untouched, with nothing left of the recovery and a word that the work did not finish,
// or the recovered one, whole, with a word that says where the damaged file is kept.
TEST_F(RecuperoArchivio, AKilledRecoveryLeavesTheDamagedArchiveOrTheRecoveredOneAndSaysWhereTheOriginalIs) {
    const QString p = tronco(0.6);
    const QByteArray danneggiato = LeggiFile(p);
    // What a recovery that runs to its end gives, for comparison.
    ASSERT_TRUE(RecuperaArchivio(p).fatto);
    DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
    const QStringList recuperate = righe();
    DbArchivio->Close();
    DbArchivio.reset();
    ASSERT_GT(recuperate.size(), 1000);
    const QString old = CartellaDati + "/Old";
    const QStringList accanto = {PercorsoRiscrittura(p), PercorsoAppoggioRiscrittura(p), PercorsoNotaRiscrittura(p)};
    for (int passo = 1; passo <= 10; ++passo) {
        SCOPED_TRACE(passo);
        QDir(old).removeRecursively();
        ScriviFile(p, danneggiato);
        ArchivioCorrente = p;
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            PuntoRiscrittura = [passo](int n) {
                if (n == passo) ::raise(SIGKILL);
            };
            RecuperaArchivio(p);
            ::_exit(0);   // the step was never reached
        }
        int stato = 0;
        ::waitpid(figlio, &stato, 0);
        ASSERT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL);

        ui->messages.clear();
        ui->messageAnswers = {7, 7};   // a recovery offered again is declined
        const bool sostituito = passo >= 9;
        if (!sostituito) {
            ApriData(p);
            if (DbArchivio) DbArchivio->Close();
            DbArchivio.reset();
            EXPECT_EQ(impronta(p), QCryptographicHash::hash(danneggiato, QCryptographicHash::Sha256));
            EXPECT_EQ(ui->messageNumbers().contains(12031), passo > 1) << ui->messageNumbers().size();
            EXPECT_FALSE(ui->messageNumbers().contains(20200));
            EXPECT_TRUE(fileOld().isEmpty()) << fileOld().join(' ').toStdString();
        } else {
            ApriData(p);
            EXPECT_EQ(EsitoAnnullato, 0);
            ASSERT_TRUE(DbArchivio && DbArchivio->isOpen());
            EXPECT_EQ(DbArchivio->Scalar("PRAGMA integrity_check").toString(), "ok");
            EXPECT_EQ(righe(), recuperate);
            DbArchivio->Close();
            DbArchivio.reset();
            ASSERT_EQ(ui->messageNumbers(), QVector<int>{20200});
            ASSERT_EQ(fileOld(), QStringList{"Danneggiato.old"});
            EXPECT_TRUE(ui->messages[0].text.contains(old + "/Danneggiato.old"));
            EXPECT_EQ(LeggiFile(old + "/Danneggiato.old"), danneggiato);
        }
        for (const QString& f : accanto) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
        ui->messages.clear();
    }
}

// The report says what the new archive holds once the repair of what the lost rows left
// dangling is done, table by table, and names every row and link that repair deleted or
// wrote, in the report window.
TEST_F(RecuperoArchivio, TheReportCountsWhatTheRecoveredArchiveHoldsAndNamesWhatTheRepairChanged) {
    QString p = tronco(0.6);
    QString finestra;
    ASSERT_NO_FATAL_FAILURE(recuperaEApri(p, finestra));
    const QString messaggio = ui->messages[1].text;
    QHash<QString, qint64> contate;
    for (auto m = QRegularExpression("(\\w+): (\\d+)").globalMatch(messaggio); m.hasNext();) {
        const auto r = m.next();
        contate.insert(r.captured(1), r.captured(2).toLongLong());
    }
    for (const char* tabella : {"Dati", "Individuo", "RelConiugi", "RelFigli", "Principale", "Tags"}) {
        SCOPED_TRACE(tabella);
        ASSERT_TRUE(contate.contains(tabella)) << messaggio.toStdString();
        EXPECT_EQ(contate.value(tabella), Conta(QString("SELECT COUNT(*) FROM %1").arg(tabella)));
    }
    // The cut leaves links and rows that name persons and records that are gone: the
    // repair brought those back empty, made the family again from its links, or deleted
    // what it could not keep, and says so.
    EXPECT_TRUE(finestra.contains(VocStr(12828))) << finestra.toStdString();
    EXPECT_TRUE(finestra.contains(": " + VocStr(12822)) || finestra.contains(VocStr(12813)) ||
                finestra.contains(VocStr(12811)) || finestra.contains(VocStr(12861).section("^1^", 0, 0)) ||
                finestra.contains(": " + VocStr(12881)))
        << finestra.toStdString();
    EXPECT_TRUE(messaggio.contains(VocStr(12829))) << messaggio.toStdString();
}

// The recovery of an archive whose families' own rows were lost: each family is made
// again from its links (the husband's and wife's rows by their sex, the child's CHIL row)
// and named once in the report, every link is kept, and a person a link names who has no
// row at all comes back empty; the family counter moves past the highest family, the
// person counter past the persons brought back, and the recovered archive checks clean.
TEST_F(RecuperoArchivio, TheFamiliesWhoseRowsWereLostAreRebuiltFromTheirLinks) {
    QString p = famiglieSenzaRighe();
    QString finestra;
    ASSERT_NO_FATAL_FAILURE(recuperaEApri(p, finestra));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 302);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId IN ('I998', 'I999') AND Nome IS NULL AND Sesso IS NULL"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo IN ('MARR', 'DATE')"), 0);   // lost for good
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 201);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 101);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I999'") + Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I998'"), 2);
    QStringList attese, trovate;
    for (int k = 1; k <= 100; ++k) {
        const QString f = QString("F%1").arg(k);
        attese << QString("HUSB:10000000:%1:I%2").arg(f).arg(2 * k - 1) << QString("WIFE:20000000:%1:I%2").arg(f).arg(2 * k)
               << QString("CHIL:40000000:%1:I%2").arg(f).arg(200 + k);
        if (k == 4) attese << "CHIL:50000000:F4:I998";
        trovate << Righe(f);
    }
    EXPECT_EQ(trovate, attese);
    EXPECT_EQ(Conta("SELECT COUNT(DISTINCT TagIndiId) FROM Dati WHERE TagIndiId LIKE 'F%'"), 100);
    EXPECT_EQ(finestra.count(VocStr(12861).section("^1^", 0, 0)), 100) << finestra.left(2000).toStdString();
    EXPECT_TRUE(finestra.contains("F7 " + VocStr(12861).replace("^1^", QString("HUSB I13 (%1), WIFE I14 (%1), CHIL I207").arg(VocStr(22150)))))
        << finestra.left(2000).toStdString();
    for (const QString& persona : {"I998", "I999"})
        EXPECT_TRUE(finestra.contains(persona + " " + VocStr(12880) + ": " + VocStr(12881))) << finestra.left(2000).toStdString();
    EXPECT_FALSE(finestra.contains(VocStr(12813)));
    EXPECT_FALSE(finestra.contains(VocStr(12816)));
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 101);
    EXPECT_EQ(LeggiContatore("NumIndividui"), 1000);
    // I999 is F3's third spouse: no place is left for it, and the check says so.
    EXPECT_TRUE(finestra.contains("F3 " + VocStr(12861).replace("^1^", QString("HUSB I5 (%1), WIFE I6 (%1), CHIL I203, I999 (%2)").arg(VocStr(22150), VocStr(12875)))))
        << finestra.left(2000).toStdString();
    bool sporco = false;
    EXPECT_EQ(RiparaArchivio(*DbArchivio, true, sporco), "F3 I999 " + VocStr(470) + " (" + VocStr(12875) + ")\r\n\r\n");
}

// The recovery of an archive that lost every page of its persons' rows (and of the person
// index that holds them whole) and its families'
// own rows: each person whose tag rows came back gets its person row (the check of the
// result finds nothing to say of it) without a name, for its only NAME row is another name
// of the person and never stands for the one that was lost, and each family is made again
// from its links with a member row for every spouse, the roles said to be guessed: the
// archive no longer has the spouses' sex.
TEST_F(RecuperoArchivio, PersonsAndFamiliesWhoseRowsWereLostComeBackFromTheirOwnRowsWithTheGuessesSaid) {
    const QString p = apriArchivioNuovo("Persone.rdb");
    DbArchivio->BeginTrans();
    for (int i = 1; i <= 200; ++i) {
        const QString id = QString("I%1").arg(i);
        Persona(id, QString("Nome%1 /Cognome%1/").arg(i), i % 2 ? "M" : "F");
        Riga(id, "NAME", 30000000, {}, QString("Altro%1 /Cognome%1/").arg(i));
        Riga(id, "OCCU", 40000000, {}, QString("Mestiere numero %1 con un testo di una certa lunghezza").arg(i));
    }
    // Notes between the persons' rows and the families': the page where they meet is lost
    // with the families' rows, and holds no person's row.
    for (int n = 1; n <= 30; ++n) Riga(QString("N%1").arg(n), "NOTE", 10000000, {}, QVariant(), QString("Nota %1 ").arg(n).repeated(40));
    for (int k = 1; k <= 50; ++k) {
        const QString f = QString("F%1").arg(k);
        FamigliaProva(f, QString("I%1").arg(2 * k - 1), QString("I%1").arg(2 * k), {QString("I%1").arg(100 + k)});
        Riga(f, "MARR", 30000000, {}, QVariant());
    }
    Contatore("NumIndividui", 201);
    Contatore("NumFamiglie", 51);
    DbArchivio->CommitTrans();
    const qint64 primaFamiglia = Conta("SELECT MIN(rowid) FROM Dati WHERE TagIndiId LIKE 'F%'");
    const qint64 prima = Conta("SELECT COUNT(*) FROM Dati WHERE rowid < ?", {primaFamiglia});
    const qint64 misura = Conta("PRAGMA page_size");
    const QList<qint64> perse = pagineDopo(prima, true);
    ASSERT_NO_FATAL_FAILURE(chiudiEAzzera(p, perse, misura));
    ArchivioCorrente = p;
    QString percorso = p, finestra;
    ASSERT_NO_FATAL_FAILURE(recuperaEApri(percorso, finestra, 22100));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 200);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE Nome IS NULL AND Sesso IS NULL"), 200);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'OCCU'"), 200);
    EXPECT_TRUE(finestra.contains("I7 " + VocStr(12872) + ": " + VocStr(12873))) << finestra.left(3000).toStdString();
    EXPECT_FALSE(finestra.contains("Altro7")) << finestra.left(3000).toStdString();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 100);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi r WHERE NOT EXISTS (SELECT 1 FROM Dati d "
                    "WHERE d.TagIndiId = r.FamConiugeId AND d.TagTesto = r.IndiId AND d.TagTipo IN ('HUSB', 'WIFE'))"),
              0);
    const QString guess = " (" + VocStr(12874) + ")";
    EXPECT_TRUE(finestra.contains("F7 " + VocStr(12861).replace("^1^", "HUSB I13" + guess + ", WIFE I14" + guess + ", CHIL I107")))
        << finestra.left(3000).toStdString();
    EXPECT_EQ(finestra.count(VocStr(12874)), 100);
    bool sporco = false;
    EXPECT_EQ(RiparaArchivio(*DbArchivio, true, sporco), VocStr(491) + "\r\n\r\n");
}

// The recovery of an archive that lost the pages of its sources, notes, objects,
// repositories, events, groups and submitters, and every person row: the persons' rows
// that cite and name them are whole. Each record that a kept row names comes back as an
// empty record of its ID (its own row; a person its Individuo row), named in the report,
// and every citation stays with its page and the rows below; a record that nothing names
// does not come back; each counter moves past the IDs brought back.
TEST_F(RecuperoArchivio, EveryRecordThatAKeptRowNamesComesBackEmptyAndKeepsItsCitations) {
    const QString p = apriArchivioNuovo("Fonti.rdb");
    DbArchivio->BeginTrans();
    for (int i = 1; i <= 200; ++i) Persona(QString("I%1").arg(i), QString("Nome%1 /Cognome%1/").arg(i), i % 2 ? "M" : "F");
    // Persons known by their links only: their person rows are lost with the others'.
    for (int k = 1; k <= 10; ++k) Persona(QString("I%1").arg(300 + k), QString("Solo%1").arg(k), "M");
    // A family kept whole whose child is one of them, and a source kept that names a
    // repository that is lost.
    FamigliaProva("F1", "I1", "I2", {"I301"});
    Riga("S99", "TITL", 10000000, {}, "Fonte rimasta");
    Riga("S99", "REPO", 20000000, {}, "R1");
    for (int i = 1; i <= 200; ++i) {
        const QString id = QString("I%1").arg(i);
        Riga(id, "NAME", 30000000, {}, QString("Nome%1 /Cognome%1/").arg(i));
        Riga(id, "SOUR", 40000000, {}, QString("S%1").arg(i % 40 + 1));
        Sotto(id, "PAGE", 40000000, 40100000, QString("pagina %1").arg(i));
        Sotto(id, "NOTE", 40000000, 40200000, QString("N%1").arg(i % 30 + 1));
        Riga(id, "OBJE", 50000000, {}, QString("O%1").arg(i % 20 + 1));
        if (i <= 10) Riga(id, "ASSO", 60000000, {}, QString("I%1").arg(300 + i));
        if (i <= 5) {
            Riga(id, "_HIST", 70000000, {}, QString("E%1").arg(i));
            Riga(id, "_GROUP", 80000000, {}, QString("G%1").arg(i));
        }
    }
    Riga("H0", "SUBM", 2000000000, {}, "M1");
    // Notes that nothing names, between the persons' rows and the records': the page
    // where they meet is lost, and holds no person's row.
    for (int n = 100; n <= 179; ++n) Riga(QString("N%1").arg(n), "NOTE", 10000000, {}, QVariant(), QString("Nota %1 ").arg(n).repeated(40));
    for (int k = 1; k <= 40; ++k) {
        Riga(QString("S%1").arg(k), "TITL", 10000000, {}, QString("Fonte %1").arg(k));
        Riga(QString("S%1").arg(k), "AUTH", 20000000, {}, QString("Autore %1").arg(k));
    }
    for (int k = 1; k <= 30; ++k) Riga(QString("N%1").arg(k), "NOTE", 10000000, {}, QVariant(), QString("Testo %1").arg(k));
    for (int k = 1; k <= 20; ++k) Riga(QString("O%1").arg(k), "FILE", 10000000, {}, QVariant(), QString("/foto/%1.jpg").arg(k));
    Riga("R1", "NAME", 10000000, {}, "Archivio di Stato");
    for (int k = 1; k <= 5; ++k) {
        Riga(QString("E%1").arg(k), "TYPE", 10000000, {}, QString("Guerra %1").arg(k));
        Riga(QString("G%1").arg(k), "NAME", 10000000, {}, QString("Gruppo %1").arg(k));
    }
    Riga("M1", "NAME", 10000000, {}, "Mittente");
    DbArchivio->CommitTrans();
    const qint64 primoRecord = Conta("SELECT MIN(rowid) FROM Dati WHERE TagIndiId = 'N100'");
    const qint64 prima = Conta("SELECT COUNT(*) FROM Dati WHERE rowid < ?", {primoRecord});
    const qint64 citazioni = Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId LIKE 'I%'");
    const qint64 misura = Conta("PRAGMA page_size");
    // Only pages that hold no row before the unnamed notes: their rows are records'.
    const QList<qint64> perse = pagineDopo(prima, false);
    ASSERT_NO_FATAL_FAILURE(chiudiEAzzera(p, perse, misura));
    ArchivioCorrente = p;
    QString percorso = p, finestra;
    ASSERT_NO_FATAL_FAILURE(recuperaEApri(percorso, finestra, 22100));
    // Every row of the persons stays: the citations with their pages and notes, the
    // objects, associations, events and groups they name.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId LIKE 'I%'"), citazioni);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'PAGE'"), 200);
    EXPECT_EQ(Righe("S99"), QStringList({"TITL:10000000:S99:Fonte rimasta", "REPO:20000000:S99:R1"}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I301' AND FamFiglioId = 'F1'"), 1);
    // Each record named comes back once, empty; the others do not.
    QStringList vuoti;
    const auto vuoto = [&](const QString& tag, const QString& lettera, int da, int a) {
        for (int k = da; k <= a; ++k) {
            const QString id = lettera + QString::number(k);
            vuoti << id;
            EXPECT_EQ(Righe(id), QStringList({QString("%1:10000000:%2:<null>").arg(tag, id)}));
        }
    };
    vuoto("SOUR", "S", 1, 40);
    vuoto("NOTE", "N", 1, 30);
    vuoto("OBJE", "O", 1, 20);
    vuoto("REPO", "R", 1, 1);
    vuoto("_HIST", "E", 1, 5);
    vuoto("_GROUP", "G", 1, 5);
    vuoto("SUBM", "M", 1, 1);
    for (int k = 1; k <= 10; ++k) vuoti << QString("I%1").arg(300 + k);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId LIKE 'I3__' AND Nome IS NULL AND Sesso IS NULL"), 10);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId LIKE 'N1__' AND TagNota IS NULL"), 0);
    for (const QString& id : std::as_const(vuoti))
        EXPECT_EQ(finestra.count(id + " " + VocStr(12880) + ": " + VocStr(12881) + "\r\n"), 1) << id.toStdString();
    EXPECT_EQ(finestra.count(VocStr(12881)), vuoti.size()) << finestra.left(3000).toStdString();
    EXPECT_FALSE(finestra.contains(VocStr(12811))) << finestra.left(3000).toStdString();
    // The counters, left at their start, move past the highest IDs, those brought back.
    EXPECT_EQ(LeggiContatore("NumOggetti"), 21);
    EXPECT_EQ(LeggiContatore("NumAvvenimenti"), 6);
    EXPECT_EQ(LeggiContatore("NumGruppi"), 6);
    EXPECT_EQ(LeggiContatore("NumMittenti"), 2);
    EXPECT_EQ(LeggiContatore("NumCollezioni"), 2);
    EXPECT_EQ(LeggiContatore("NumIndividui"), 311);
    bool sporco = false;
    EXPECT_EQ(RiparaArchivio(*DbArchivio, true, sporco), VocStr(491) + "\r\n\r\n");
}

// The recovery keeps the widths the archive gave its text columns, not the longest value
// it happened to find.
TEST_F(RecuperoArchivio, TheTextColumnsKeepTheArchivesOwnWidth) {
    const QString p = apriArchivioNuovo("Largo.rdb");
    DbArchivio->SetFieldSize("Dati", "TagTesto", 255);
    DbArchivio->SetFieldSize("Individuo", "Nome", 120);
    Persona("I1", "Anna /Rossi/", "F");
    Riga("I1", "OCCU", 30000000, {}, QString(157, 'x'));
    Contatore("NumIndividui", 2);
    DbArchivio->Close();
    DbArchivio.reset();
    ArchivioCorrente = p;
    ASSERT_TRUE(RecuperaArchivio(p).fatto);
    DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
    EXPECT_EQ(DbArchivio->FieldSize("Dati", "TagTesto"), 255);
    EXPECT_EQ(DbArchivio->FieldSize("Individuo", "Nome"), 120);
    EXPECT_EQ(Campo("I1", 30000000, "TagTesto").toString(), QString(157, 'x'));
}

TEST_F(RecuperoArchivio, AFileThatIsNoArchiveHasItsOwnMessage) {
    const QString p = env.path("Testo.rdb");
    ScriviFile(p, QByteArray("questo non è un archivio\r\n").repeated(200));
    const QByteArray prima = impronta(p);
    QString percorso = p;
    bool trovato = false;
    RdbControlla(true, percorso, true, trovato);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{12851});
    EXPECT_EQ(impronta(p), prima);
    EXPECT_EQ(EsaminaArchivio(p), StatoArchivio::NonArchivio);
    ui->messages.clear();
    CompattaArchivio(percorso, true);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{12851});
    EXPECT_EQ(impronta(p), prima);
}

TEST_F(RecuperoArchivio, ASoundArchiveIsSound) {
    const QString p = apriArchivioNuovo("Sano.rdb");
    Persona("I1", "Anna", "F");
    EXPECT_EQ(EsaminaArchivio(p), StatoArchivio::Integro);
    DbArchivio->Close();
    DbArchivio.reset();
    EXPECT_EQ(EsaminaArchivio(p), StatoArchivio::Integro);
    EXPECT_TRUE(ui->messages.isEmpty());
}

}  // namespace
