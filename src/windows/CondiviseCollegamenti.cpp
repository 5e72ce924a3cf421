#include "windows/CondiviseCollegamenti.h"
#include "store/Servizi.h"

namespace stirpo {

void AzzeraCondiviseCollegamenti() {
    RiempimentoListe = false;
    ModoEvento = 0;
    ValoreLavoro = Variante();
    ChiudiSceltaFamiglia();
    ElementoLista = -1;
    ServiziProgramma& s = Servizi();
    s.ApriElencoSelezione = {};
    s.ComandoAlbero = {};
    s.SceltaDizionario = {};
    s.ChiudiDizionario = {};
}

}  // namespace stirpo
