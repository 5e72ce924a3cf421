#include "lists/InAttesaElenchi.h"

#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "shell/CondivisePrincipale.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/TipiFinestre.h"
#include "windows/Servizi.h"


namespace stirpo {

namespace {

qint64 gMassimo = 0;   // the bar's maximum during a filling
bool gOpzioni = false;  // the options dialog is shown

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

// The options dialog, as CollegaOpzioni (dialogs) put it into the services; a list
// reads OpzioniMostrate while it is shown. Without the dialog nothing shows.
void MostraOpzioni() {
    gOpzioni = true;
    if (const auto& dialogo = Servizi().MostraOpzioni) dialogo();
    gOpzioni = false;
}

bool OpzioniMostrate() { return gOpzioni; }

}  // namespace stirpo
