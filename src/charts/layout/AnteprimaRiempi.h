#pragma once
// The three chart layouts over CaselleAlbero, each with the same road: the progress
// window, the placement of the generations and boxes, the fitting passes (paper only),
// the printer read when asked, the writer's prepare pass or the centring on whole sheets,
// the connectors, and the output (SVG or PowerPoint writer, or a new preview); then the
// box table is emptied. The PowerPoint writer paces its progress by Lavoro when given. A failure is reported under the layout's name and the windows
// are enabled again.

#include <QtGlobal>

namespace stirpo {

class LavoroLungo;

// Generations in aligned columns.
void AnteprimaRiempi0(bool& Adatta, bool& RileggiStampante, bool& AlberoMultiplo, qint32& ContaGrafici,
                      bool& UltimoGrafico, LavoroLungo* Lavoro = nullptr);
// Generations in columns, every box centred on the boxes hanging from it.
void AnteprimaRiempi1(bool& Adatta, bool& RileggiStampante, bool& AlberoMultiplo, qint32& ContaGrafici,
                      bool& UltimoGrafico, LavoroLungo* Lavoro = nullptr);
// Generations in rows, a top-down tree.
void AnteprimaRiempi2(bool& Adatta, bool& RileggiStampante, bool& AlberoMultiplo, qint32& ContaGrafici,
                      bool& UltimoGrafico, LavoroLungo* Lavoro = nullptr);

}  // namespace stirpo
