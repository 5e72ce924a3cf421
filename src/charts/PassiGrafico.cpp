
#include "charts/PassiGrafico.h"
#include "store/Messaggi.h"

namespace stirpo {

namespace {

constexpr int kNonDisponibile = 9701;
bool gAvvisato = false;

}  // namespace

PassiGrafico& PassiGraficoSostituiti() {
    static PassiGrafico p;
    return p;
}

void GraficoNonDisponibile() {
    if (gAvvisato) return;
    gAvvisato = true;
    Avviso(kNonDisponibile, 1);
}

void AzzeraPassiGrafico() {
    PassiGraficoSostituiti() = PassiGrafico{};
    gAvvisato = false;
}

void NuovoComandoInAttesa() { gAvvisato = false; }

}  // namespace stirpo
