#include "gedcom/GedcomFinestre.h"

#include "store/Monitor.h"
#include "store/Servizi.h"

namespace stirpo {

void MostraMonitor(const QString& titolo, const QString& etichetta1, const QString& etichetta2, const QString& etichetta3,
                   qint64 posizione, qint64 dimensione) {
    MonitorMostra(titolo, etichetta1, etichetta2, etichetta3, posizione, dimensione);
}

void ChiudiMonitor() { MonitorChiudi(); }

}  // namespace stirpo
