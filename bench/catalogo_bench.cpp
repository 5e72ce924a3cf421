// The values catalogue's two queries on an archive of 100,000 individuals (about
// 1,100,000 tag rows, 300,000 of them PLAC with 5,000 distinct places): the PLAC
// catalogue, with and without a prefix, and the records of one value.
#include "ArchivioBench.h"
#include "dialogs/Catalogo.h"
#include "store/Condivise.h"

#include <benchmark/benchmark.h>

using namespace stirpo;

namespace {

constexpr int kIndividui = 100000;
constexpr int kLuoghi = 5000;

void riempi(jet::Database& db) {
    auto individuo = db.Prepare(QStringLiteral("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES (?, ?, ?)"));
    auto dati = db.Prepare(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)"));
    auto riga = [&](const QString& id, const char* tipo, const QString& prop, qint64 chiave, const QVariant& testo) {
        dati->exec({id, QString::fromLatin1(tipo), prop, chiave, testo});
    };
    db.BeginTrans();
    for (int i = 0; i < kIndividui; ++i) {
        const QString id = QStringLiteral("I%1").arg(i);
        individuo->exec({QStringLiteral("Nome%1 /Cognome%2/").arg(i).arg(i / 3), id, i % 2 ? "F" : "M"});
        const char* eventi[3] = {"BIRT", "DEAT", "RESI"};
        for (int e = 0; e < 3; ++e) {
            const qint64 k = (3 + e) * 10000000LL;
            riga(id, eventi[e], id, k, QVariant());
            riga(id, "DATE", QString::number(k), k + 100000, QStringLiteral("!!/$$"));
            riga(id, "PLAC", QString::number(k), k + 200000, QStringLiteral("Luogo %1").arg((i * 7 + e) % kLuoghi));
        }
        riga(id, "OCCU", id, 60000000, QStringLiteral("Mestiere %1").arg(i % 200));
        riga(id, "NOTE", id, 70000000, QVariant());
    }
    db.CommitTrans();
}

struct Archivio : bench::ArchivioBench {
    Archivio() : ArchivioBench(riempi) {}
};

Archivio& archivio() {
    static Archivio a;
    return a;
}

void BM_CatalogoPlac(benchmark::State& state) {
    archivio();
    for (auto _ : state) {
        const auto valori = ValoriCatalogo(*DbArchivio, QStringLiteral("PLAC"), QString());
        benchmark::DoNotOptimize(valori.size());
        state.counters["valori"] = double(valori.size());
    }
}
BENCHMARK(BM_CatalogoPlac)->Unit(benchmark::kMillisecond);

void BM_CatalogoPlacConPrefisso(benchmark::State& state) {
    archivio();
    for (auto _ : state) {
        const auto valori = ValoriCatalogo(*DbArchivio, QStringLiteral("PLAC"), QStringLiteral("Luogo 12"));
        benchmark::DoNotOptimize(valori.size());
        state.counters["valori"] = double(valori.size());
    }
}
BENCHMARK(BM_CatalogoPlacConPrefisso)->Unit(benchmark::kMillisecond);

void BM_RecordDelValore(benchmark::State& state) {
    archivio();
    const ValoreCatalogo v{QStringLiteral("Luogo 1234"), false, {}};
    for (auto _ : state) {
        const QStringList id = RecordDelValore(*DbArchivio, QStringLiteral("PLAC"), v);
        benchmark::DoNotOptimize(id.size());
        state.counters["record"] = double(id.size());
    }
}
BENCHMARK(BM_RecordDelValore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
