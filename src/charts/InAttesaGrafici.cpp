#include "charts/InAttesaGrafici.h"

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
    // pending: the sheet dialog fmPagina and the preview windows build it
    a.FogliStampa = nonDisponibile;
    // pending: the preview windows' zoom AnteprimaZoom builds it
    a.Zoom = [](float) { nonDisponibile(); };
    // pending: the chart layouts AnteprimaRiempi0, 1 and 2 build it
    a.Disponi = [](quint8, bool&, bool&, bool&, qint32&, bool&) { nonDisponibile(); };
    // pending: the PowerPoint writer builds it
    a.ChiudiUscita = [](qint32&) {};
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
