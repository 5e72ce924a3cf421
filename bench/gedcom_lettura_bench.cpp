// The GEDCOM reader over a large file: royal92.ged replicated under fresh IDs to about
// 100 MB (650,000 individuals; the variable STIRPO_BENCH_INDIVIDUI changes it), read to
// its end line by line, beside a plain read of the same bytes in the same chunks. Also
// the xref mapping of a large import: a million records and a million pointers.
#include "GeneratoreGedcom.h"
#include "gedcom/GedcomId.h"
#include "gedcom/GedcomLettura.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace stirpo;

namespace {

qint64 individuiAttesi() {
    bool ok = false;
    const qint64 n = qEnvironmentVariableIntValue("STIRPO_BENCH_INDIVIDUI", &ok);
    return ok && n > 0 ? n : 650000;
}

// The generated file of a kind, made once per run.
QString fileGenerato(bool utf8, bool scritture) {
    static QTemporaryDir cartella;
    static QHash<int, QString> fatti;
    const int chiave = int(utf8) * 2 + int(scritture);
    if (fatti.contains(chiave)) return fatti.value(chiave);
    bench::OpzioniGeneratore o;
    o.individui = individuiAttesi();
    o.utf8 = utf8;
    o.scritture = scritture;
    const QString percorso = cartella.filePath(QStringLiteral("bench%1.ged").arg(chiave));
    QString errore;
    if (!bench::GeneraGedcom(QDir(bench::CartellaCampioni()).filePath(QStringLiteral("royal92.ged")), percorso, o,
                             nullptr, &errore))
        qFatal("gedcom generator: %s", qPrintable(errore));
    fatti.insert(chiave, percorso);
    return percorso;
}

void BM_LetturaGrezza(benchmark::State& state) {
    const QString percorso = fileGenerato(true, false);
    QByteArray buf(256 * 1024, Qt::Uninitialized);
    qint64 totale = 0;
    for (auto _ : state) {
        QFile f(percorso);
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("cannot open");
        qint64 n;
        while ((n = f.read(buf.data(), buf.size())) > 0) totale += n;
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(totale);
}
BENCHMARK(BM_LetturaGrezza)->Unit(benchmark::kMillisecond);

void BM_LettoreGedcom(benchmark::State& state, bool utf8, bool scritture) {
    const QString percorso = fileGenerato(utf8, scritture);
    qint64 totale = 0;
    qint64 righe = 0;
    for (auto _ : state) {
        LettoreGedcom lettore;
        if (!lettore.apri(percorso)) state.SkipWithError("cannot open");
        RigaGedcom riga;
        qint64 individui = 0;
        while (lettore.leggi(riga)) individui += riga.livello == 0 && riga.tag == u"INDI";
        if (individui != individuiAttesi() || !lettore.problemi().isEmpty() || !lettore.trovatoTrlr())
            state.SkipWithError("the generated file did not read back whole");
        totale += lettore.posizione();
        righe += lettore.righeLette();
    }
    state.SetBytesProcessed(totale);
    state.counters["lines"] = benchmark::Counter(double(righe), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_LettoreGedcom, utf8, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LettoreGedcom, utf8_scripts, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LettoreGedcom, ansel, false, false)->Unit(benchmark::kMillisecond);

void BM_MappaId(benchmark::State& state) {
    constexpr int kRecord = 1000000;
    QVector<QString> xref;
    xref.reserve(kRecord);
    for (int i = 0; i < kRecord; ++i) xref << QStringLiteral("@I%1@").arg(i);
    for (auto _ : state) {
        GedAzzeraTabelleId();
        for (int i = 0; i < kRecord; ++i) benchmark::DoNotOptimize(GedNuovoIdIndividuo(xref[i]));
        for (int i = 0; i < kRecord; ++i) benchmark::DoNotOptimize(GedIdIndividuo(xref[int((qint64(i) * 7919) % kRecord)]));
    }
    GedAzzeraTabelleId();
    state.SetItemsProcessed(state.iterations() * 2 * kRecord);
}
BENCHMARK(BM_MappaId)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
