#include "charts/RialzaImpostaStampa.h"

#include "store/Finestre.h"

namespace stirpo {

void RialzaImpostaStampa() {
    if (ComandoInAttesa != 60 || !FinestraImpostaStampa) return;
    FinestraImpostaStampa->Rialza();
    ComandoInAttesa = 0;
}

}  // namespace stirpo
