#include "shell/EsitoMenu.h"

#include "store/Condivise.h"

#include <QScopedValueRollback>

namespace stirpo {

void ImpostaEsitoMenu(bool annullato) { EsitoAnnullato = annullato ? 1 : 0; }

void FuoriDalComando(const std::function<void()>& passo) {
    const QScopedValueRollback<quint8> esito(EsitoAnnullato);
    passo();
}

}  // namespace stirpo
