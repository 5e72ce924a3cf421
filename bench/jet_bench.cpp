// The database layer under bulk load: 1,000,000 Dati rows inserted in one transaction
// through one reused prepared statement, then every record's rows read back by ID.
#include "platform/jet/Jet.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace stirpo::jet;

namespace {

constexpr int kRows = 1000000;
constexpr int kRowsPerRecord = 10;

void createTable(Database& db) {
    db.Execute("CREATE TABLE Dati (TagIndiId TEXT(20), TagTipo TEXT(40), TagProp TEXT(20), TagKey LONG, "
               "TagTesto TEXT(80), TagData1 DATETIME, TagData2 DATETIME, TagNota MEMO)");
    db.Execute("CREATE INDEX IdxDatiRecordKey ON Dati (TagIndiId, TagKey)");
}

void fill(Database& db) {
    auto st = db.Prepare("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)");
    db.BeginTrans();
    for (int i = 0; i < kRows; ++i) {
        const int rec = i / kRowsPerRecord;
        const int key = (i % kRowsPerRecord + 1) * 10000000;
        st->exec({QStringLiteral("I%1").arg(rec), QStringLiteral("BIRT"), QStringLiteral("I%1").arg(rec), key,
                  QStringLiteral("Luogo %1").arg(i)});
    }
    db.CommitTrans();
}

void BM_InsertDati(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Workspace ws;
        auto db = ws.CreateDatabase(dir.filePath("bench.rdb"), "");
        createTable(*db);
        state.ResumeTiming();
        fill(*db);
        state.PauseTiming();
        db->Close();
        state.ResumeTiming();
    }
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertDati)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadDatiByRecord(benchmark::State& state) {
    QTemporaryDir dir;
    Workspace ws;
    auto db = ws.CreateDatabase(dir.filePath("bench.rdb"), "");
    createTable(*db);
    fill(*db);
    auto st = db->Prepare("SELECT TagTipo, TagKey, TagTesto FROM Dati WHERE TagIndiId = ? ORDER BY TagKey");
    qint64 rows = 0;
    for (auto _ : state) {
        for (int rec = 0; rec < kRows / kRowsPerRecord; ++rec) {
            st->reset();
            st->bind(0, QStringLiteral("I%1").arg(rec));
            while (st->step()) {
                benchmark::DoNotOptimize(st->value(2));
                ++rows;
            }
        }
    }
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadDatiByRecord)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
