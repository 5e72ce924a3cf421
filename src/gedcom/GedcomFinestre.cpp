#include "gedcom/GedcomFinestre.h"

#include "store/Monitor.h"
#include "windows/Servizi.h"

namespace stirpo {

QString TestoRelazione(const QVector<BloccoRelazione>& blocchi) {
    QString t;
    for (const BloccoRelazione& b : blocchi) t += b.testo;
    return t;
}

void AzzeraAgganciGedcom() { Servizi().MostraRelazioneGedcom = {}; }

// The reports put the report window into the services (CollegaRelazioni); without them,
// as in the command-line tools, the report is only handed back to the caller as text.
void RelazioneInFinestra(int tipo, const QString& file, const QVector<BloccoRelazione>& blocchi) {
    if (const auto& mostra = Servizi().MostraRelazioneGedcom) mostra(tipo, file, blocchi);
}

void MostraMonitor(const QString& titolo, const QString& etichetta1, const QString& etichetta2, const QString& etichetta3,
                   qint64 posizione, qint64 dimensione) {
    MonitorMostra(titolo, etichetta1, etichetta2, etichetta3, posizione, dimensione);
}

void ChiudiMonitor() { MonitorChiudi(); }

}  // namespace stirpo
