#include "charts/AgganciGrafici.h"

#include "store/Messaggi.h"
#include "windows/Servizi.h"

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

void AzzeraAgganciGrafici() {
    PassiGraficoSostituiti() = PassiGrafico{};
    ServiziProgramma& s = Servizi();
    s.ImpostaStampa = {};
    s.FogliStampa = {};
    gAvvisato = false;
}

void NuovoComandoInAttesa() { gAvvisato = false; }

}  // namespace stirpo
