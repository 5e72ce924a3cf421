#include "windows/CondiviseCollegamenti.h"

namespace stirpo {

GanciCollegamenti& Ganci() {
    static GanciCollegamenti ganci;
    return ganci;
}

void AzzeraCondiviseCollegamenti() {
    RiempimentoListe = false;
    AggiornaChiamante = false;
    ModoEvento = 0;
    ValoreLavoro = Variante();
    ChiudiSceltaFamiglia();
    ElementoLista = -1;
    Ganci() = GanciCollegamenti{};
}

}  // namespace stirpo
