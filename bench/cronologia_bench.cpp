// The visit history on an archive of 100,000 individuals and 50,000 families, built
// directly with prepared statements in one transaction: the recent-data rows of a full
// history (255 visits, titles read from the archive) and the start record with no visit
// of its kind (the person with the highest number), also when the counter runs far
// ahead of the records.
#include "ArchivioBench.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/Cronologia.h"
#include "shell/Impostazioni.h"
#include "store/Condivise.h"

#include <benchmark/benchmark.h>

using namespace stirpo;

namespace {

constexpr int kIndividui = 100000;
constexpr int kVisite = 255;

void riempi(jet::Database& db) {
    auto individuo = db.Prepare(QStringLiteral("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES (?, ?, ?)"));
    auto dati = db.Prepare(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)"));
    auto coniuge = db.Prepare(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId) VALUES (?, ?)"));
    db.BeginTrans();
    for (int i = 0; i < kIndividui; ++i) {
        const QString id = QStringLiteral("I%1").arg(i);
        const QString famiglia = QStringLiteral("F%1").arg(i / 2);
        individuo->exec({QStringLiteral("Nome%1 /Cognome%2/").arg(i).arg(i / 2), id, i % 2 ? "F" : "M"});
        dati->exec({id, QStringLiteral("BIRT"), id, 30000000, QVariant()});
        dati->exec({id, QStringLiteral("OCCU"), id, 50000000, QStringLiteral("Contadino")});
        coniuge->exec({id, famiglia});
        dati->exec({famiglia, QString::fromLatin1(i % 2 ? "WIFE" : "HUSB"), famiglia, i % 2 ? 20000000 : 10000000, id});
    }
    for (int s = 0; s < 1000; ++s)
        dati->exec({QStringLiteral("S%1").arg(s), QStringLiteral("TITL"), QStringLiteral("S%1").arg(s), 10000000, QStringLiteral("Registro %1").arg(s)});
    db.Execute(QStringLiteral("UPDATE Principale SET NumIndividui = ?, NumFamiglie = ?, NumSorgenti = 1000"), {kIndividui, kIndividui / 2});
    db.CommitTrans();
}

struct Archivio : bench::ArchivioBench {
    Archivio() : ArchivioBench(riempi) {
        AzzeraCronologia();
        NumeroVociCronologia = 255;
        BloccaCronologia = 0;
    }
    ~Archivio() { AzzeraCronologia(); }
};

Archivio& archivio() {
    static Archivio a;
    return a;
}

void BM_CronologiaRiempi(benchmark::State& state) {
    archivio();
    registry::DeleteSetting(AppImpostazioni, SezioneCrono);
    // Persons, families and sources spread over the archive, a field visit now and then.
    for (int v = 0; v < kVisite; ++v) {
        const int n = v * 389 % kIndividui;
        const QString id = v % 3 == 0 ? QStringLiteral("I%1").arg(n) : v % 3 == 1 ? QStringLiteral("F%1").arg(n / 2) : QStringLiteral("S%1").arg(v);
        RegistraCronologia(id, v % 10 == 0 ? QStringLiteral("DATE") : QString());
    }
    int conteggio = 0;
    for (auto _ : state) {
        const QVector<RigaCronologia> righe = RigheCronologia(conteggio);
        benchmark::DoNotOptimize(righe.size());
        if (righe.size() != kVisite || conteggio != kVisite) state.SkipWithError("the history was not listed whole");
    }
}
BENCHMARK(BM_CronologiaRiempi)->Unit(benchmark::kMillisecond);

void BM_CronologiaUltimoSenzaVisite(benchmark::State& state) {
    archivio();
    registry::DeleteSetting(AppImpostazioni, SezioneCrono);
    FinestraIniziale = 9;
    DbArchivio->Execute(QStringLiteral("UPDATE Principale SET NumIndividui = ?"), {qlonglong(state.range(0))});
    for (auto _ : state) {
        QString tag = QStringLiteral("INDI");
        const QString id = UltimoVisitato(tag, true);
        if (id != QStringLiteral("I%1").arg(kIndividui - 1)) state.SkipWithError("not the highest number");
    }
}
// The counter as the archive keeps it, and one far ahead of the records.
BENCHMARK(BM_CronologiaUltimoSenzaVisite)->Arg(kIndividui)->Arg(10 * kIndividui)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
