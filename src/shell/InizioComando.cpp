#include "shell/InizioComando.h"

#include "store/Condivise.h"

#include <QScopedValueRollback>

namespace stirpo {

void FuoriDalComando(const std::function<void()>& passo) {
    const QScopedValueRollback<quint8> esito(EsitoAnnullato);
    passo();
}

}  // namespace stirpo
