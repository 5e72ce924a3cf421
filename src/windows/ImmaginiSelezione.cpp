#include "windows/ImmaginiSelezione.h"

#include "store/Finestre.h"
#include "windows/Condivise.h"

namespace stirpo {

void MostraImmaginiSelezione() {
    FinestraPrincipale* d = FinestraDomo;
    if (!d || !d->PulsantePremuto(26) || SelezioneScelta[0].isEmpty()) return;
    const QChar lettera = SelezioneScelta[0].front().toUpper();
    QString id;
    if (lettera == QLatin1Char('I') || lettera == QLatin1Char('N')) id = SelezioneScelta[0];
    else if (lettera == QLatin1Char('F')) id = IdCorrente;
    else return;
    if (!d->TagPrimaAnteprima().contains(id, Qt::CaseInsensitive)) d->PrimaAnteprimaInCima();
    d->MostraImmaginiIndividuo(id);
}

}  // namespace stirpo
