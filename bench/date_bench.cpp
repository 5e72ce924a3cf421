// GEDCOM date values at the scale of a 100,000-individual file: the DATE values of
// royal92.ged (3,010 individuals) repeated in proportion, each read with GedLeggiData.
// The sample folder is STIRPO_GEDCOM_DIR or ../shared/gedcom beside the source tree.
#include "dates/Condivise.h"
#include "dates/DateGedcom.h"
#include "platform/vb/Vb.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

using namespace stirpo;

namespace {

constexpr int kIndividui = 100000;

QString cartellaCampioni() {
    if (const char* d = std::getenv("STIRPO_GEDCOM_DIR")) return QString::fromLocal8Bit(d);
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../shared/gedcom");
}

// The DATE values of the sample, repeated for kIndividui individuals.
const QStringList& valori() {
    static const QStringList out = [] {
        QFile f(cartellaCampioni() + QStringLiteral("/royal92.ged"));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
            std::exit(1);
        }
        static const QRegularExpression data(QStringLiteral("^\\d+\\s+DATE\\s?(.*)$"));
        static const QRegularExpression individuo(QStringLiteral("^0\\s+@[^@]+@\\s+INDI\\b"));
        QStringList date;
        int individui = 0;
        while (!f.atEnd()) {
            const QString riga = QString::fromLatin1(f.readLine()).trimmed();
            if (individuo.match(riga).hasMatch()) ++individui;
            const auto m = data.match(riga);
            if (m.hasMatch()) date << m.captured(1);
        }
        const qint64 totale = qint64(date.size()) * kIndividui / qMax(1, individui);
        QStringList tutte;
        tutte.reserve(totale);
        for (qint64 i = 0; i < totale; ++i) tutte << date[i % date.size()];
        std::fprintf(stderr, "%lld DATE values (%lld in royal92.ged, %d individuals)\n", (long long)tutte.size(),
                     (long long)date.size(), individui);
        return tutte;
    }();
    return out;
}

void BM_GedLeggiData(benchmark::State& state) {
    vb::ImpostaLocaleSistema(QLocale(QLocale::Italian, QLocale::Italy));
    const QStringList& tutte = valori();
    qint64 comeTesto = 0;
    for (auto _ : state) {
        comeTesto = 0;
        for (const QString& v : tutte) {
            GedLeggiData(v);
            comeTesto += DataNumeroValori == 0;
        }
        benchmark::DoNotOptimize(comeTesto);
    }
    state.SetItemsProcessed(state.iterations() * tutte.size());
    state.counters["values"] = double(tutte.size());
    state.counters["held_as_text"] = double(comeTesto);
}
BENCHMARK(BM_GedLeggiData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
