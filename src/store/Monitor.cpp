#include "store/Monitor.h"

#include "platform/presenter/Presenter.h"
#include "store/Servizi.h"

namespace stirpo {

void MonitorMostra(const QString& titolo, const QString& riga1, const QString& riga2, const QString& riga3,
                   qint64 posizione, qint64 dimensione) {
    if (const auto& mostra = Servizi().MonitorMostra) {
        mostra(titolo, riga1, riga2, riga3);
        return;
    }
    presenter().progress(QStringLiteral("%1: %2 · %3 · %4").arg(titolo, riga1, riga2, riga3), posizione, dimensione);
}

void MonitorInterrompibile(bool si) {
    if (const auto& interrompibile = Servizi().MonitorInterrompibile) interrompibile(si);
}

void MonitorChiudi() {
    if (const auto& chiudi = Servizi().MonitorChiudi) {
        chiudi();
        return;
    }
    presenter().progressEnd();
}

}  // namespace stirpo
