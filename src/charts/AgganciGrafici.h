#pragma once
// The parts of the charts the chart command reaches through hooks: the set-up dialog and
// the sheet dialog (put in place by the forms library), the zoom of a preview, the
// layouts and the preview of a paper chart (the real ones by default; tests record them)
// and the end of an output (the presentation still open after a multiple tree). Until
// the forms library puts its dialogs in place (core alone, tests), their stand-ins say
// once per command that they are not available.

#include "charts/layout/Disposizione.h"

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
    // A laid-out chart for paper: a new preview window with the boxes of CaselleAlbero,
    // the chart's size and its connectors.
    std::function<void(qint32 W, qint32 H, const TabellaLinee& linee, qint32 numeroLinee, bool multiplo)> Anteprima;
};
AgganciGrafici& AgganciInAttesaGrafici();
// Puts the stand-ins back (tests).
void AzzeraAgganciGrafici();
// A chart command begins: a stand-in says once per command that it is not available.
void NuovoComandoInAttesa();

}  // namespace stirpo
