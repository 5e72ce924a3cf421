#pragma once
// The geometry of a chart: a box table in, box positions and connector segments out.
// Generations in aligned columns, in symmetric columns (every box centred on the boxes
// that hang from it) or in rows (a top-down tree); the connectors that join each box to
// the boxes hanging from it; the fitting to the printable area and the centring on whole
// sheets. All lengths are twips; S is the chart font size in points (generation gap
// S x 50, box gap S x 25).

#include "charts/CaselleAlbero.h"

#include <array>
#include <vector>

namespace stirpo {

// One connector segment x1, y1, x2, y2. A table always ends with one spare segment of
// zeros, so the number of segments is its size less one.
using SegmentoLinea = std::array<qint32, 4>;
using TabellaLinee = std::vector<SegmentoLinea>;

// Column widths per generation: sets CasellaX of generations 1 and up, the deepest
// generation in Livelli (at least 1), and returns the chart width (one generation gap
// more for a chart of the root alone).
qint32 DisponiGenerazioniInColonne(std::vector<CasellaAlbero>& caselle, float S, qint32& Livelli);
// The same by rows: CasellaY of generations 1 and up, the chart height.
qint32 DisponiGenerazioniInRighe(std::vector<CasellaAlbero>& caselle, float S, qint32& Livelli);

// Each box's height (width) plus the box gap, and the pictures numbered in box order from
// ContaImmagini on.
void ElencoAltezzeCaselle(std::vector<CasellaAlbero>& caselle, float S, std::vector<qint32>& Altezze,
                          qint32& ContaImmagini);
void ElencoLarghezzeCaselle(std::vector<CasellaAlbero>& caselle, float S, std::vector<qint32>& Larghezze,
                            qint32& ContaImmagini);

// Stacks the boxes of the columns: aligned, each level with the box it hangs from, or
// symmetric, each centred on its first and last child. Returns the chart height.
qint32 ImpilaColonneAllineate(std::vector<CasellaAlbero>& caselle, float S, const std::vector<qint32>& Altezze);
qint32 ImpilaColonneSimmetriche(std::vector<CasellaAlbero>& caselle, float S, const std::vector<qint32>& Altezze);
// Places the boxes of the rows from the left, each parent centred over its children.
// Returns the chart width.
qint32 AffiancaRighe(std::vector<CasellaAlbero>& caselle, float S, const std::vector<qint32>& Larghezze);

// The connectors of every box to the boxes hanging from it, from the deepest generation
// towards the root: per parent its children's stubs, then (columns) the bar and the
// parent's stub or (rows) the parent's stub and the bar. Righe: the row layout.
// NumeroLinee is the number of segments on return.
void CalcolaLinee(const std::vector<CasellaAlbero>& caselle, bool Righe, float S, qint32 Livelli,
                  qint32& NumeroLinee, TabellaLinee& Linee);

// Fitting to the printable area (the room a chart may take on one sheet): true when the
// chart measured at the current scale fits it and fills it in one direction (within 2 %),
// or fits it after a few passes (PassataAdattamento back to 0); otherwise the next scale,
// the largest at which the chart fits both ways (the smaller of the two ratios, times the
// current scale; a little less when the last pass did not fit), and one pass more. A
// chart smaller than the sheet grows to fill it.
bool AdattaAllaStampa(qint32 W, qint32 H, qint32 larghezzaStampabile, qint32 altezzaStampabile, float& scala,
                      quint8& passata);

// The scale at which a chart of W x H fits a room of larghezza x altezza.
double ScalaPerStare(qint32 W, qint32 H, qint32 larghezza, qint32 altezza);

// Whether a chart of W x H fits larger on the sheet turned a quarter: the printable
// width and height swap, and riduzione (the sheet grid's loss of height) goes with the
// height.
bool MeglioGirato(qint32 W, qint32 H, qint32 larghezzaStampabile, qint32 altezzaStampabile, qint32 riduzione);

// Moves boxes along one axis (CasellaX with orizzontale, else CasellaY) so that each box
// lies whole on one sheet: sheet k takes from origine + k x passo to spazio (at most
// passo) further, rounded half to even as the sheet grid rounds its edges. A box that
// would cross the end of its sheet moves to the start of the next one, with every box
// that starts at or after its start: the whole band of the chart there shifts, so the
// boxes keep their order and their rows. A box longer than a sheet stays where it is.
// Returns the length added to the chart.
qint32 ImpaginaCaselle(std::vector<CasellaAlbero>& caselle, bool orizzontale, double origine, double passo,
                       double spazio);

// The shift that centres a length in the whole number of sheets it takes (one more when
// it fills them exactly), by the divisor (2, or 4 for the rows' vertical centring).
qint32 ScartoCentratura(qint32 lunghezza, qint32 stampabile, int divisore);

}  // namespace stirpo
