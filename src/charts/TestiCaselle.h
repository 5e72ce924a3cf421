#pragma once
// The texts of chart boxes: wrapping at 50 characters, the measuring font and the
// measured size of a box text, the picture's size, and the placement of text and
// picture inside the box.

#include "charts/CaselleAlbero.h"

#include <QFont>
#include <QString>

namespace stirpo {

// Breaks each line of a text (lines end with CR LF) into lines of at most 50 characters
// at blanks (CR LF after each line that ends at a blank; a word longer than 51
// characters is not broken; a label "Label: " is not left alone at a line's end while its
// value has blanks of its own), when a chart output is chosen (UscitaCarta,
// UscitaPowerPoint or UscitaSvg); otherwise returns it unchanged.
QString ACapo50(const QString& Testo);

// The font in which box texts are measured: the chart font as the last box set it. The
// layouts read its size.
QFont& CarattereDumbLab();

// The size of a text in twips, measured in the drawing font of CarattereDumbLab (below):
// the widest line, and one line height per line (a final CR LF starts an empty last
// line). The preview, the printer and the SVG writer draw in that same font, so a line is
// as wide on screen and on paper as the layout measured it. Needs the application's font
// database (a QGuiApplication).
struct MisuraTesto {
    double Width = 0;
    double Height = 0;
};
MisuraTesto DumbLab(const QString& Caption);

// The font that measures and draws box texts on a page laid out in twips: the chart font
// at its point size in twips (20 a point) taken as pixels, without hinting. Drawn on a
// painter that maps twips to the device (the preview at its zoom, the printer over its
// sheet) it keeps the advances it was measured with. Needs the font database.
QFont CarattereDisegno(const QString& nome, float punti, bool grassetto, bool corsivo);

// The width of a box text from its measured width in twips: whole twips, and a tenth
// wider for an SVG chart (UscitaSvg), whose viewers draw text wider than the screen.
qint32 LarghezzaTestoCasella(double misurata);

// Sets the measuring font from the chart settings for a box at the fit-to-page scale.
// False, changing nothing, when the scaled size would be 3 points or less.
bool ImpostaCarattereMisura(const QString& nome, float punti, bool grassetto, bool corsivo, float scala);

// The picture of a box: larghezza x altezza pixels of its own, shown altezzaImmagine
// twips high keeping its proportions, then scaled when scala is not 0; whole twips,
// halves to even.
struct DimensioniImmagine {
    qint32 Larghezza = 0;
    qint32 Altezza = 0;
};
DimensioniImmagine DimensioneImmagine(double larghezza, double altezza, qint32 altezzaImmagine, float scala);

// Places picture and text of a box from their sizes (ImmagineLarghezza/Altezza,
// TestoLarghezza/Altezza): posizione 0 picture above the text, 1 below, 2 left of it,
// 3 right of it, the smaller one centred across; sets the offsets and the box size.
// Any other position counts as 0.
void DisponiCasella(CasellaAlbero& c, int posizione);
// A box without picture: the text alone at the corner.
void CasellaSenzaImmagine(CasellaAlbero& c);
// The room between a box's frame and its contents in the outputs that draw box frames
// (SVG and PowerPoint): a quarter of the font size, in twips; 0 on paper.
qint32 ImbottituraCasella();
// Widens a placed box by that room on every side, its contents moved inside.
void ImbottisciCasella(CasellaAlbero& c);

}  // namespace stirpo
