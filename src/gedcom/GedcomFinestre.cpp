#include "gedcom/GedcomFinestre.h"

#include "store/Monitor.h"

namespace stirpo {

namespace {

AgganciGedcom AgganciPredefiniti() {
    AgganciGedcom a;
    // The reports put the report window here (CollegaRelazioni); without them, as in the
    // command-line tools, the report is only handed back to the caller as text.
    a.MostraRelazione = [](int, const QString&, const QVector<BloccoRelazione>&) {};
    return a;
}

AgganciGedcom gAgganci = AgganciPredefiniti();

}  // namespace

QString TestoRelazione(const QVector<BloccoRelazione>& blocchi) {
    QString t;
    for (const BloccoRelazione& b : blocchi) t += b.testo;
    return t;
}

AgganciGedcom& AgganciFinestreGedcom() { return gAgganci; }

void AzzeraAgganciGedcom() { gAgganci = AgganciPredefiniti(); }

void MostraMonitor(const QString& titolo, const QString& etichetta1, const QString& etichetta2, const QString& etichetta3,
                   qint64 posizione, qint64 dimensione) {
    MonitorMostra(titolo, etichetta1, etichetta2, etichetta3, posizione, dimensione);
}

void ChiudiMonitor() { MonitorChiudi(); }

}  // namespace stirpo
