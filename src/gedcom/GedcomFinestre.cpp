#include "gedcom/GedcomFinestre.h"

#include "platform/presenter/Presenter.h"

namespace stirpo {

namespace {

AgganciGedcom AgganciPredefiniti() {
    AgganciGedcom a;
    // pending: the report window of the reports subsystem (kind 8, headings through
    // AggiungiRiga, text through ScriviInTesto); until it exists the report is only
    // handed back to the caller as text.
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

// pending: the progress window fmMonitor (caption, three labels, the "Interrompi" button
// that sets Interruzione); until it exists the presenter's progress shows the labels.
void MostraMonitor(const QString& titolo, const QString& etichetta1, const QString& etichetta2, const QString& etichetta3,
                   qint64 posizione, qint64 dimensione) {
    presenter().progress(QStringLiteral("%1: %2 · %3 · %4").arg(titolo, etichetta1, etichetta2, etichetta3), posizione,
                         dimensione);
}

void ChiudiMonitor() { presenter().progressEnd(); }

}  // namespace stirpo
