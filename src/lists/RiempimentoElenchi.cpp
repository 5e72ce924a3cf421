#include "lists/RiempimentoElenchi.h"

#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "shell/CondivisePrincipale.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/TipiFinestre.h"
#include "windows/Condivise.h"

namespace stirpo {

namespace {

qint64 gMassimo = 0;   // the bar's maximum during a filling

}  // namespace

bool BarraRiempimentoVisibile(int tipo) {
    // BarraRiempimento shows the bar for more than 100 records, the counter its maximum.
    const QString colonna = ColonnaContatore(tipo);
    gMassimo = FinestraDomo && DbArchivio && !colonna.isEmpty()
                   ? DbArchivio->Scalar(QStringLiteral("SELECT %1 FROM Principale").arg(colonna)).toLongLong()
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

}  // namespace stirpo
