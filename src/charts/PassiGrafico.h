#pragma once
// The parts of the chart command that sit elsewhere: the set-up dialog and the sheet
// dialog are windows, reached through the services (store/Servizi.h: ImpostaStampa,
// FogliStampa), which say once per command that they are not available when no window
// is installed. The layout of a paper chart and the end of an output are core steps that
// tests may replace here to record them; empty, the real ones run.

#include <QtGlobal>
#include <functional>

namespace stirpo {

struct PassiGrafico {
    // The layout of PosizioneGenerazioni 0, 1 or 2, with AnteprimaRiempi's arguments.
    std::function<void(quint8 posizione, bool& Adatta, bool& RileggiStampante, bool& AlberoMultiplo,
                       qint32& ContaGrafici, bool& UltimoGrafico)>
        Disponi;
    // After a multiple tree: the output still open (a presentation) is written.
    std::function<void(qint32& ContaGrafici)> ChiudiUscita;
};
// The replaced steps (tests).
PassiGrafico& PassiGraficoSostituiti();
// Empties the replaced steps and forgets a "not available" said (tests).
void AzzeraPassiGrafico();
// A chart command begins: a window not installed says once per command that it is not
// available.
void NuovoComandoInAttesa();
// What a chart window not installed says (text 9701, once per command).
void GraficoNonDisponibile();

}  // namespace stirpo
