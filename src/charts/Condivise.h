#pragma once
// Program-wide state of the charts that the settings do not hold: the chosen output,
// the fit-to-page state of the chart being laid out, and the picture of the last
// summary composed outside a chart.

#include <QString>

namespace stirpo {

inline bool UscitaCarta = false;          // the chart goes to the preview and the printer
inline float ScalaAdattamento = 0;        // fit-to-page scale, 0 while not fitting
inline quint8 PassataAdattamento = 0;     // fit-to-page pass
inline qint32 OrientamentoAdattamento = 0; // the sheet turned for the chart being fitted (1, 2; 0 not turned)
inline QString ImmagineScheda;            // picture file chosen by the last summary
inline bool ImpostaStampaCaricato = false; // the chart set-up dialog fmSetPrint is loaded
inline bool GraficoSuSelezionato = false;  // the next chart takes the listed person as root

// Puts the variables above and the chart settings back to their start values, forgets
// the labels of the summaries and the measuring font (tests).
void AzzeraCondiviseGrafici();

}  // namespace stirpo
