#pragma once
// What the chart command needs of the parts of the charts built later: the set-up
// dialog, the sheet dialog, the zoom of a preview, the layouts and the end of an output.
// Each starts as a stand-in; the part that builds it puts its own in place.

#include <QtGlobal>
#include <functional>

namespace stirpo {

struct AgganciGrafici {
    std::function<void()> ImpostaStampa;       // code 60: open or raise fmSetPrint
    std::function<void()> FogliStampa;         // code 62: fmPagina of the active preview
    std::function<void(float fattore)> Zoom;   // codes 65 to 67
    // The layout of PosizioneGenerazioni 0, 1 or 2, with AnteprimaRiempi's arguments.
    std::function<void(quint8 posizione, bool& Adatta, bool& RileggiStampante, bool& AlberoMultiplo,
                       qint32& ContaGrafici, bool& UltimoGrafico)>
        Disponi;
    // After a multiple tree: the output still open (a presentation) is written.
    std::function<void(qint32& ContaGrafici)> ChiudiUscita;
};
AgganciGrafici& AgganciInAttesaGrafici();
// Puts the stand-ins back (tests).
void AzzeraAgganciGrafici();
// A chart command begins: a stand-in says once per command that it is not available.
void NuovoComandoInAttesa();

}  // namespace stirpo
