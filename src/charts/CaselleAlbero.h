#pragma once
// The boxes of a chart: one record per person shown, filled by the person's summary
// (text, picture, sizes), placed by the layouts and read by the preview, the printing
// and the writers; and the position code that ties every box to the box it hangs from.

#include <QString>
#include <vector>

namespace stirpo {

// One box. Lengths in twips; text and picture lie at their offsets from the box's
// top-left corner, both inside LarghezzaCasella x AltezzaCasella.
struct CasellaAlbero {
    QString IdIndividuo;        // the person in the box
    QString IdTramite;          // the relative through whom it was reached; "" for the root
    qint32 Generazione = 0;     // 0 for the root
    qint32 CasellaY = 0;        // top edge in the chart
    qint32 CasellaX = 0;        // left edge in the chart
    QString TestoCasella;       // lines separated by CR LF
    qint32 TestoLarghezza = 0;
    qint32 TestoAltezza = 0;
    qint32 TestoY = 0;
    qint32 TestoX = 0;
    QString ImmagineFile;       // "" when the box shows no picture
    qint32 ImmagineLarghezza = 0;
    qint32 ImmagineAltezza = 0;
    qint32 ImmagineY = 0;
    qint32 ImmagineX = 0;
    QString CodiceCasella;      // position code
    qint32 NumeroImmagine = 0;  // among the chart's pictures, in table order
    qint32 LarghezzaCasella = 0;
    qint32 AltezzaCasella = 0;
};

// The boxes of the chart being produced, root first, in the order of the sorted work
// tree; the next chart overwrites them.
inline std::vector<CasellaAlbero> CaselleAlbero;

// Position codes: three characters per generation, " 1," for the root; a relative adds
// the segment of its ordinal among the relatives reached from the same person (" 3,",
// "10,"). Sorted as text they list the tree depth-first.
inline const QString CodiceRadice = QStringLiteral(" 1,");
// The segment of ordinal n (1 to 99).
QString SegmentoCodice(int n);
// The code of the n-th relative reached from the box of codice.
QString CodiceParente(const QString& codice, int n);
// The generation of a code: 0 for the root.
int GenerazioneCodice(const QString& codice);
// The code of the box a code hangs from; "" for the root.
QString CodicePadre(const QString& codice);

}  // namespace stirpo
