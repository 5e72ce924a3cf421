#include "lists/InAttesaElenchi.h"

#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "shell/CondivisePrincipale.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/TipiFinestre.h"


namespace stirpo {

namespace {

qint64 gMassimo = 0;   // the bar's maximum during a filling

}  // namespace

bool BarraRiempimentoVisibile() {
    // BarraRiempimento shows the bar for more than 100 persons, the counter its maximum.
    gMassimo = FinestraDomo && DbArchivio
                   ? DbArchivio->Scalar(QStringLiteral("SELECT NumIndividui FROM Principale")).toLongLong()
                   : 0;
    return gMassimo > 100;
}

void AvanzaBarraRiempimento(qint64 righe) {
    if (!FinestraDomo) return;
    if (gMassimo < righe) {
        gMassimo = righe;
        FinestraDomo->MassimoAvanzamento(double(righe));
    }
    FinestraDomo->ValoreAvanzamento(double(righe));
}

// pending: the options dialog fmOpzioni (main window subsystem).
void MostraOpzioni() {}

}  // namespace stirpo
