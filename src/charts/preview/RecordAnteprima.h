#pragma once
// The record of one chart preview: everything needed to draw, zoom and print the chart
// again after its layout tables are gone. Plain data; one per row of the previews' table
// (Anteprime), which reuses its rows.

#include "charts/CaselleAlbero.h"
#include "charts/layout/Disposizione.h"

#include <QString>
#include <vector>

namespace stirpo {

struct RecordAnteprima {
    std::vector<CasellaAlbero> Caselle;   // the chart's boxes, texts and pictures included
    TabellaLinee Linee;                   // connector segments x1, y1, x2, y2; the last one spare
    quint8 InUso = 0;                     // 1 while an open preview holds the row
    QString Archivio;                     // the archive the chart was made from
    quint8 NumeroGrafico = 0;             // the chart's number in its caption (0 none)
    qint32 Larghezza = 0;                 // chart width, twips
    qint32 Altezza = 0;                   // chart height, twips
    float Zoom = 1;                       // 1, 0.5 or 0.25
    qint32 Alimentazione = 4;             // paper bin (4 manual feed)
    qint32 Orientamento = 1;              // 1 portrait, 2 landscape
    qint32 Carta = 9;                     // paper size code (256 a size of the user's own)
    qint32 LarghezzaFoglio = 0;           // sheet, twips
    qint32 AltezzaFoglio = 0;
    QString NomeCarattere;                // box text font
    float DimensioneCarattere = 0;        // points, as measured (fitted) for the boxes
    bool Corsivo = false;
    bool Grassetto = false;
    qint32 MargineSinistro = 0;           // twips
    qint32 MargineAlto = 0;
    qint32 LarghezzaStampabile = 0;       // printable area of a sheet, twips
    qint32 AltezzaStampabile = 0;
    QString IdRadice;                     // the chart's root person
    float TwipPerUnita = 567;             // the length unit when the chart was laid out
    quint8 Linea = 1;                     // 1 ancestors, 2 descendants
    qint16 Generazioni = 0;               // the generations the chart was made with
    bool Adattato = false;                // the chart was fitted to one sheet ("Adatta alla pagina")

    // Connector segments proper (the spare last one left out).
    int NumeroLinee() const { return Linee.empty() ? 0 : int(Linee.size()) - 1; }
};

}  // namespace stirpo
