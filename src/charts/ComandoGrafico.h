#pragma once
// The one entry of chart production: every menu item, toolbar button and dialog button
// that opens the chart set-up, produces a chart, opens the sheet dialog or zooms a
// preview calls ComandoGrafico with its code.

#include <QString>
#include <QtGlobal>

namespace stirpo {

class LavoroLungo;

// The codes of ComandoGrafico.
enum CodiceComandoGrafico : int {
    GraficoImpostazioni = 60,   // open or raise the chart set-up dialog
    GraficoCarta = 61,          // produce the chosen chart for paper (a preview)
    GraficoFogli = 62,          // the sheet dialog of the active preview
    GraficoPowerPoint = 63,
    GraficoSvg = 64,
    GraficoZoom100 = 65,
    GraficoZoom50 = 66,
    GraficoZoom25 = 67,
};

inline quint8 NumeroGrafico = 0;                 // run number of multiple trees (wraps at 256)

// Runs a chart command. Production (61, 63, 64) charts Radice (a family gives way to the
// person last chosen; a multiple tree charts the persons ticked in the set-up dialog)
// inside the busy state as one long job, by TipoGrafico: 0 single tree, 1 tree report,
// 2 Henry report, 3 multiple tree, 4 compact report; when it runs to its end the root of
// the last chart drawn becomes the current record. The other codes read no root. Any
// other code does nothing beyond making sure the current archive is open. Returns whether
// it was cancelled: the archive could not be opened, the long job was refused, or a chart
// was stopped, refused by the summaries or failed (a multiple tree makes no chart after it).
bool ComandoGrafico(int Codice, const QString& Radice);

// The command for the current record.
bool ComandoGrafico(int Codice);

// Makes the chart of the open preview of row riga again from the archive, into the same
// window: its root, direction and generations as it was made with, the rest as the chart
// settings stand now (the calendar and the language of its dates, what the boxes show).
// False when it was not made: no such preview, its archive not the current one, or
// another long job running.
bool RifaiAnteprima(int riga);

// Lays out and outputs CaselleAlbero by PosizioneGenerazioni (0 aligned columns, 1
// symmetric columns, 2 rows; anything else nothing); the arguments pass through, and the
// writers pace their progress by Lavoro, the chart command's long job, when given.
void AnteprimaRiempi(bool& Adatta, bool& RileggiStampante, bool& AlberoMultiplo, qint32& ContaGrafici,
                     bool& UltimoGrafico, LavoroLungo* Lavoro = nullptr);

// Puts the chart command where the menus and the toolbar reach it.
void CollegaGrafici();

}  // namespace stirpo
