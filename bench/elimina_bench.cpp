// Deleting records from a large archive: 1,000 individuals (each with its tag subtree,
// its family links and the family rows that point to it) and 1,000 sources (each cited
// by a hundred individuals, every citation with a subtree of its own) out of an archive
// of 100,000 individuals, built directly with prepared statements in one transaction.
#include "ArchivioBench.h"
#include "store/Condivise.h"
#include "store/Elimina.h"
#include "windows/ScrittureContesto.h"

#include <benchmark/benchmark.h>

using namespace stirpo;

namespace {

constexpr int kIndividui = 100000;
constexpr int kFonti = 1000;
constexpr int kNote = 500;
constexpr int kDaEliminare = 1000;

QString I(int n) { return QStringLiteral("I%1").arg(n); }
QString F(int n) { return QStringLiteral("F%1").arg(n); }

// Couples (I2k, I2k+1) form family Fk; the couple k+1 are children of family k.
void riempi(jet::Database& db) {
    auto individuo = db.Prepare(QStringLiteral("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES (?, ?, ?)"));
    auto dati = db.Prepare(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)"));
    auto coniuge = db.Prepare(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId) VALUES (?, ?)"));
    auto figlio = db.Prepare(QStringLiteral("INSERT INTO RelFigli (IndiId, FamFiglioId) VALUES (?, ?)"));
    auto riga = [&](const QString& id, const char* tipo, const QString& prop, qint64 chiave, const QVariant& testo) {
        dati->exec({id, QString::fromLatin1(tipo), prop, chiave, testo});
    };
    db.BeginTrans();
    for (int s = 0; s < kFonti; ++s) riga(QStringLiteral("S%1").arg(s), "TITL", QStringLiteral("S%1").arg(s), 10000000, QStringLiteral("Registro %1").arg(s));
    for (int n = 0; n < kNote; ++n) riga(QStringLiteral("N%1").arg(n), "NOTE", QStringLiteral("N%1").arg(n), 10000000, QVariant());
    for (int i = 0; i < kIndividui; ++i) {
        const QString id = I(i);
        individuo->exec({QStringLiteral("Nome%1 /Cognome%2/").arg(i).arg(i / 2), id, i % 2 ? "F" : "M"});
        riga(id, "BIRT", id, 30000000, QVariant());
        riga(id, "DATE", "30000000", 30100000, QStringLiteral("!!/$$"));
        riga(id, "PLAC", "30000000", 30200000, QStringLiteral("Luogo %1").arg(i % 977));
        riga(id, "SOUR", id, 40000000, QStringLiteral("S%1").arg(i % kFonti));
        riga(id, "PAGE", "40000000", 40100000, QStringLiteral("p. %1").arg(i % 300));
        riga(id, "NOTE", "40100000", 40110000, QStringLiteral("N%1").arg(i % kNote));
        riga(id, "OCCU", id, 50000000, QStringLiteral("Contadino"));
        const int k = i / 2;
        coniuge->exec({id, F(k)});
        riga(F(k), i % 2 ? "WIFE" : "HUSB", F(k), i % 2 ? 20000000 : 10000000, id);
        if (k > 0) {
            figlio->exec({id, F(k - 1)});
            riga(F(k - 1), "CHIL", F(k - 1), 40000000 + (i % 2) * 10000000, id);
        }
    }
    db.CommitTrans();
}

struct Archivio : bench::ArchivioBench {
    Archivio() : ArchivioBench(riempi) {}
};

void BM_EliminaIndividui(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Archivio archivio;
        state.ResumeTiming();
        // Spread over the archive: every hundredth person.
        for (int n = 0; n < kDaEliminare; ++n) EliminaRecord(I(n * (kIndividui / kDaEliminare)));
        state.PauseTiming();
        if (DbArchivio->Scalar(QStringLiteral("SELECT COUNT(*) FROM Individuo")).toInt() != kIndividui - kDaEliminare)
            state.SkipWithError("not every individual was deleted");
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(kDaEliminare) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EliminaIndividui)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EliminaFonti(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Archivio archivio;
        state.ResumeTiming();
        for (int s = 0; s < kDaEliminare; ++s) EliminaRecord(QStringLiteral("S%1").arg(s));
        state.PauseTiming();
        if (DbArchivio->Scalar(QStringLiteral("SELECT COUNT(*) FROM Dati WHERE TagTipo IN ('SOUR', 'PAGE')")).toInt() != 0)
            state.SkipWithError("citations left behind");
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(kDaEliminare) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EliminaFonti)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
