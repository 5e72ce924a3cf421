// Compaction and repair stopped by a kill at every step: the archive opens whole every
// time, holding either what it held before or the compacted and repaired data, and an
// unfinished rewrite is found and reported at the next opening.

#include "files/ControlloArchivio.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Riscrittura.h"
#include "support/FileProva.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <initializer_list>
#include <sys/wait.h>
#include <unistd.h>

using namespace stirpo;

namespace {

class RiscritturaInterrotta : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo(QStringLiteral("Rossi.rdb"));
        // Enough rows for the engine to take many turns while it copies and repairs.
        DbArchivio->BeginTrans();
        for (int i = 2; i <= 3000; ++i)
            DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) "
                                "VALUES (?, 'TITL', ?, ?, ?, ?)",
                                {QStringLiteral("S%1").arg(i), QStringLiteral("S%1").arg(i), 10000000,
                                 QStringLiteral("Titolo %1").arg(i), QStringLiteral("Testo numero %1 ").arg(i).repeated(8)});
        // A fault that the repair removes: a top row at key 0.
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('S1', 'TITL', 'S1', 0, 'x')");
        DbArchivio->CommitTrans();
        QDir().mkpath(env.path("Old"));
        prima = contenuto();
        DbArchivio->Close();
        DbArchivio.reset();
    }
    void TearDown() override {
        PuntoRiscrittura = nullptr;
        StoreFixture::TearDown();
    }

    QStringList contenuto() {
        QStringList righe;
        auto rs = DbArchivio->OpenRecordset("SELECT TagIndiId, TagKey, TagTesto FROM Dati ORDER BY 1, 2");
        for (; !rs.Eof(); rs.MoveNext()) righe << rs.Fields(0).toString() + '|' + rs.Fields(1).toString() + '|' + rs.Fields(2).toString();
        return righe;
    }

    // Runs the job in a child process that kills itself with SIGKILL at step n; true when
    // the child died there.
    template <typename F>
    bool uccidiAlPasso(int n, F&& lavoro) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            PuntoRiscrittura = [n](int passo) {
                if (passo == n) ::raise(SIGKILL);
            };
            lavoro();
            ::_exit(0);   // the step was never reached
        }
        int stato = 0;
        ::waitpid(figlio, &stato, 0);
        return WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL;
    }

    // Opens the archive as the program does; it must open whole. Returns what it holds.
    QStringList apriIntero(int passo, bool* avvisato) {
        ui->messages.clear();
        ApriData(archivio);
        EXPECT_EQ(EsitoAnnullato, 0) << "step " << passo;
        if (!DbArchivio || !DbArchivio->isOpen()) return {};
        EXPECT_EQ(DbArchivio->Scalar("PRAGMA integrity_check").toString(), "ok") << "step " << passo;
        *avvisato = ui->messageNumbers().contains(12031);
        const QStringList c = contenuto();
        DbArchivio->Close();
        DbArchivio.reset();
        EXPECT_FALSE(QFileInfo::exists(PercorsoRiscrittura(archivio))) << "step " << passo;
        return c;
    }

    // Kills the job at each step and opens the archive after: up to the swap (step 9) it
    // holds what it held before, from the swap on dopo; the copy beside it is found and
    // reported from the first written byte up to the swap.
    void uccidiAOgniPasso(std::initializer_list<int> passi, const std::function<void()>& lavoro,
                          const QStringList& dopo) {
        for (int passo : passi) {
            ASSERT_TRUE(uccidiAlPasso(passo, lavoro)) << "step " << passo;
            bool avvisato = false;
            const QStringList c = apriIntero(passo, &avvisato);
            EXPECT_EQ(c, passo < 9 ? prima : dopo) << "step " << passo;
            EXPECT_EQ(avvisato, passo >= 2 && passo < 9) << "step " << passo;
        }
    }

    QString archivio;
    QStringList prima;
};

}  // namespace

TEST_F(RiscritturaInterrotta, AKilledCompactionLeavesTheOldArchiveOrTheNewOneWhole) {
    QStringList dopo = prima;
    dopo.removeAll(QStringLiteral("S1|0|x"));
    ASSERT_EQ(dopo.size(), prima.size() - 1);
    // Steps 1 to 8 come before the swap, 9 right after it (the folder not yet synced), 10
    // once the compacted archive is open again.
    uccidiAOgniPasso({1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                     [&] {
                         QString p = archivio;
                         CompattaArchivio(p, true);
                     },
                     dopo);
}

TEST_F(RiscritturaInterrotta, AKilledRepairLeavesTheOldArchiveOrTheRepairedOneWhole) {
    QStringList dopo = prima;
    dopo.removeAll(QStringLiteral("S1|0|x"));
    // The repair keeps no old copy (no step 7) and ends with the swap (no step 10); up to
    // the swap every kill leaves the unrepaired archive for the next round.
    uccidiAOgniPasso({1, 2, 3, 4, 5, 6, 8, 9},
                     [&] {
                         ArchivioCorrente = archivio;
                         RiparaArchivioSicuro(archivio);
                     },
                     dopo);
}

// The old copy of a compaction stopped while it was written (7), written but not yet
// used (8), and kept once the compacted archive had taken the archive's place (9): the
// next opening removes the copy the archive does not need, partial or whole, and names
// the one it does.
TEST_F(RiscritturaInterrotta, AnInterruptedCompactionsOldCopyIsRemovedOrNamedAtTheNextOpening) {
    QStringList dopo = prima;
    dopo.removeAll(QStringLiteral("S1|0|x"));
    const QString old = env.path("Old");
    for (int passo : {7, 8, 9}) {
        SCOPED_TRACE(passo);
        QDir(old).removeRecursively();
        QDir().mkpath(old);
        ASSERT_TRUE(uccidiAlPasso(passo, [&] {
            QString p = archivio;
            CompattaArchivio(p, true);
        }));
        const QStringList lasciati = QDir(old).entryList(QDir::Files);
        EXPECT_EQ(lasciati, QStringList{passo == 7 ? "Rossi.old.parziale" : "Rossi.old"});
        bool avvisato = false;
        EXPECT_EQ(apriIntero(passo, &avvisato), passo < 9 ? prima : dopo);
        EXPECT_EQ(avvisato, passo < 9);
        EXPECT_FALSE(QFileInfo::exists(PercorsoNotaRiscrittura(archivio)));
        if (passo < 9) {
            EXPECT_TRUE(QDir(old).entryList(QDir::Files).isEmpty());
            continue;
        }
        // The copy is the archive as it was, and the message says where it is.
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{20200});
        EXPECT_TRUE(ui->messages[0].text.contains(old + "/Rossi.old"));
        auto copia = WsArchivio.OpenDatabase(old + "/Rossi.old", false, true, PasswordArchivio());
        EXPECT_EQ(copia->Scalar("SELECT COUNT(*) FROM Dati").toLongLong(), prima.size());
        copia->Close();
    }
}

TEST_F(RiscritturaInterrotta, CompactionAndRepairReplaceTheArchiveAndLeaveNothingBeside) {
    ArchivioCorrente = archivio;
    QString p = archivio;
    CompattaArchivio(p, true);
    EXPECT_EQ(ui->messageNumbers().last(), 25);
    ASSERT_TRUE(DbArchivio && DbArchivio->isOpen());
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1'").toLongLong(), 0);
    EXPECT_TRUE(QFileInfo::exists(env.path("Old/Rossi.Old")));
    EXPECT_FALSE(QFileInfo::exists(PercorsoRiscrittura(archivio)));
    // The old copy is the archive as it was.
    auto vecchio = WsArchivio.OpenDatabase(env.path("Old/Rossi.Old"), false, true, PasswordArchivio());
    EXPECT_EQ(vecchio->Scalar("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1'").toLongLong(), 1);
    vecchio->Close();
    // A stale copy beside an archive is removed at the opening, with a word to the user.
    DbArchivio->Close();
    test::ScriviFile(PercorsoRiscrittura(archivio), "mezzo");
    ui->messages.clear();
    ApriData(archivio);
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{12031});
    EXPECT_FALSE(QFileInfo::exists(PercorsoRiscrittura(archivio)));
}

TEST_F(RiscritturaInterrotta, TheRewrittenArchiveHoldsEveryRowAndTheWorkSeesThemAll) {
    RiscritturaArchivio r;
    r.archivio = archivio;
    r.password = PasswordArchivio();
    qint64 visti = 0;
    r.lavoro = [&](jet::Database& db) { visti = db.Scalar("SELECT COUNT(*) FROM Dati").toLongLong(); };
    RiscriviArchivio(r);
    EXPECT_EQ(visti, prima.size());
    DbArchivio = WsArchivio.OpenDatabase(archivio, true, false, PasswordArchivio());
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati").toLongLong(), prima.size());
    EXPECT_EQ(contenuto(), prima);
}
