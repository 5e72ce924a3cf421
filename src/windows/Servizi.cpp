#include "windows/Servizi.h"

#include "store/Condivise.h"
#include "store/Messaggi.h"

namespace stirpo {

ServiziProgramma& Servizi() {
    static ServiziProgramma s;
    return s;
}

void AzzeraServizi() { Servizi() = ServiziProgramma{}; }

void FinestraNonDisponibile(const QString& nome) {
    Avviso(9601, 1, nome);
    EsitoAnnullato = 1;
}

}  // namespace stirpo
