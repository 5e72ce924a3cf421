#include "views/RadiceVista.h"

#include "windows/Condivise.h"

namespace stirpo {

RadiceVista RadiceSelezionata() { return {IdCorrente, NomeCorrente}; }

void RendiCorrente(const RadiceVista& radice) {
    CambiaSelezione({.id = radice.id});
    NomeCorrente = radice.nome;
}

}  // namespace stirpo
