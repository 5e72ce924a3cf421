#include "store/Monitor.h"

#include "platform/presenter/Presenter.h"

namespace stirpo {

namespace {

AgganciMonitor gAgganci;

}  // namespace

AgganciMonitor& AgganciFinestraMonitor() { return gAgganci; }

void AzzeraAgganciMonitor() {
    gAgganci = AgganciMonitor{};
}

void MonitorMostra(const QString& titolo, const QString& riga1, const QString& riga2, const QString& riga3,
                   qint64 posizione, qint64 dimensione) {
    if (gAgganci.Mostra) {
        gAgganci.Mostra(titolo, riga1, riga2, riga3);
        return;
    }
    presenter().progress(QStringLiteral("%1: %2 · %3 · %4").arg(titolo, riga1, riga2, riga3), posizione, dimensione);
}

void MonitorInterrompibile(bool si) {
    if (gAgganci.AbilitaInterrompi) gAgganci.AbilitaInterrompi(si);
}

void MonitorChiudi() {
    if (gAgganci.Chiudi) {
        gAgganci.Chiudi();
        return;
    }
    presenter().progressEnd();
}

}  // namespace stirpo
