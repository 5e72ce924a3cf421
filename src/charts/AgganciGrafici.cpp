#include "charts/AgganciGrafici.h"

#include "charts/layout/AnteprimaRiempi.h"
#include "charts/output/EsportaPowerPoint.h"
#include "charts/preview/Anteprime.h"
#include "shell/Condivise.h"
#include "store/Messaggi.h"

namespace stirpo {

namespace {

constexpr int kNonDisponibile = 9701;
bool gAvvisato = false;

void nonDisponibile() {
    if (gAvvisato) return;
    gAvvisato = true;
    Avviso(kNonDisponibile, 1);
}

AgganciGrafici standIn() {
    AgganciGrafici a;
    // The forms library puts the set-up dialog here (CollegaImpostaStampa); core alone
    // has no dialog to show.
    a.ImpostaStampa = nonDisponibile;
    // The forms library puts the sheet dialog here (CollegaFogliStampa).
    a.FogliStampa = nonDisponibile;
    a.Zoom = ZoomAnteprima;
    a.Disponi = [](quint8 posizione, bool& adatta, bool& rilegge, bool& multiplo, qint32& conta, bool& ultimo) {
        switch (posizione) {
        case 0: AnteprimaRiempi0(adatta, rilegge, multiplo, conta, ultimo); break;
        case 1: AnteprimaRiempi1(adatta, rilegge, multiplo, conta, ultimo); break;
        case 2: AnteprimaRiempi2(adatta, rilegge, multiplo, conta, ultimo); break;
        default: break;
        }
    };
    // A multiple tree whose last person was not ticked never reached its last chart:
    // the presentation still open is saved here, so that no run loses its slides.
    a.ChiudiUscita = [](qint32&) {
        if (UscitaPowerPoint) ConcludiPowerPoint();
    };
    a.Anteprima = [](qint32 W, qint32 H, const TabellaLinee& linee, qint32, bool multiplo) {
        MostraAnteprimaCarta(W, H, linee, multiplo);
    };
    return a;
}

AgganciGrafici& agganci() {
    static AgganciGrafici a = standIn();
    return a;
}

}  // namespace

AgganciGrafici& AgganciInAttesaGrafici() { return agganci(); }

void AzzeraAgganciGrafici() {
    agganci() = standIn();
    gAvvisato = false;
}

void NuovoComandoInAttesa() { gAvvisato = false; }

}  // namespace stirpo
