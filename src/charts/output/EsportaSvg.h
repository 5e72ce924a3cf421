#pragma once
// Charts written as SVG 1.1 files: a prepare pass that moves the boxes onto the SVG page
// (margins, frame room, centring) before the connectors are computed, and a write pass
// that builds the whole file in memory, copies the box pictures beside it, writes it in
// one go and opens it in the program of SVG files. The files of one chart command share
// a folder and a random prefix: prefix(0).svg, prefix(1).svg, ...

#include "charts/CaselleAlbero.h"
#include "charts/layout/Disposizione.h"

#include <QString>
#include <functional>
#include <span>
#include <vector>

namespace stirpo {

inline qint32 ScostamentoSinistroSvg = 0;   // MargineSinistroSvg + IngombroCornice
inline qint32 ScostamentoAltoSvg = 0;       // MargineAltoSvg + IngombroCornice

// The SVG writer hides the main window and the set-up dialog while a file is written,
// through the services' MostraFinestreGrafico (nothing without it).

// "(r,g,b)" of a colour 0x00BBGGRR.
QString TestoRgb(qint32 Colore);
// Lunghezza random letters and digits.
QString StringaCasuale(int Lunghezza);
// A number of the format: at most seven significant digits, no trailing zeros.
QString NumeroSvg(double valore);
// The family the box texts of font nome are measured in: the font database's match for
// it, which may be a stand-in of other name; "" without a font database.
QString FamigliaMisurataSvg(const QString& nome, bool grassetto, bool corsivo);
// The font-family list of the chart's texts: the chart font, the measured family when
// another, then "Arial Unicode MS" and the generic sans-serif family as fallbacks.
QString FamiglieCarattereSvg(const QString& nome, const QString& misurata);

// The file text of a chart, pictures named by href (the file name each box's picture
// has beside the file; "" leaves the picture out). Lines end in CR LF; the text ends
// without one.
QString FormatoSvg(std::span<const CasellaAlbero> caselle, const TabellaLinee& Linee, qint32 numeroLinee,
                   qint32 larghezzaPagina, qint32 altezzaPagina,
                   const std::function<QString(const CasellaAlbero&)>& href);
// The text as the file holds it: iso-8859-1, characters beyond it as character references.
QByteArray CodificaSvg(const QString& testo);

// Both passes. Prepara: moves the boxes 0 to UltimaCasella and may raise AltezzaGrafico.
// Write: asks for the folder on the first chart of the command (ContaGrafici 0), writes
// the file and counts it. False when the file could not be written (reported).
bool EsportaSvg(bool Prepara, qint32 UltimaCasella, qint32& AltezzaGrafico, qint32& LarghezzaGrafico,
                const TabellaLinee& Linee, qint32 numeroLinee, qint32& ContaGrafici);

// The last file written (tests and the bench).
QString UltimoFileSvg();
// At the end of a chart command: says where its SVG files went (the last one's path and a
// button for its folder), and whether a program showed them. Nothing when none was written.
void ConcludiSvg();
// Forgets the folder and prefix of the last command (tests).
void AzzeraEsportaSvg();

}  // namespace stirpo
