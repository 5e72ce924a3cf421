#include "windows/RadiceVista.h"

#include "windows/Condivise.h"

namespace stirpo {

RadiceVista RadiceSelezionata() { return {IdCorrente, NomeCorrente}; }

void RendiCorrente(const RadiceVista& radice) {
    CambiaSelezione({.id = radice.id, .nome = radice.nome});
}

}  // namespace stirpo
