#include "charts/InAttesaGrafici.h"

#include "charts/layout/AnteprimaRiempi.h"
#include "charts/preview/Anteprime.h"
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
    // pending: the sheet dialog fmPagina builds it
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
    // pending: the PowerPoint writer builds it
    a.ChiudiUscita = [](qint32&) {};
    // pending: the PowerPoint writer builds it
    a.PowerPoint = [](bool, qint32&, bool) { nonDisponibile(); };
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
