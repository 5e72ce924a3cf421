#pragma once
// The printer record: the sheet of the current printer in twips, which charts are
// measured and fitted against, and the chart font. The printer itself is reached through
// a reader the forms library installs (QPrinter); without one (tools, tests, a machine
// without printers) the record holds an A4 sheet without margins.

#include <QString>
#include <functional>

class QPageLayout;

namespace stirpo {

struct RecordStampante {
    qint32 LarghezzaStampabile = 11908;
    qint32 AltezzaStampabile = 16832;
    qint32 LarghezzaFoglio = 11908;
    qint32 AltezzaFoglio = 16832;
    qint32 MargineSinistroStampa = 0;
    qint32 MargineAltoStampa = 0;
    qint32 AlimentazioneCarta = 4;   // paper bin (4 manual feed)
    qint32 OrientamentoStampa = 1;   // 1 portrait, 2 landscape
    qint32 FormatoCarta = 9;         // paper size code (256 a size of the user's own)
};

inline RecordStampante Stampante;
inline bool StampantePresente = false;
// The user turned the sheet in the printer dialog: a chart fitted to the page keeps the
// orientation chosen; otherwise the fitting turns the sheet the way the chart fits larger.
inline bool OrientamentoFissato = false;

// The record of the same sheet turned to orientamento (1 portrait, 2 landscape): widths
// and heights swap when it was the other way.
void OrientaFoglio(RecordStampante& foglio, qint32 orientamento);

// Reads the current printer into a record; false when there is none or it cannot be
// read (the printer errors 482 to 484).
using LettoreStampante = std::function<bool(RecordStampante&)>;
LettoreStampante& LettoreStampanteCorrente();

// Reads the printer into Stampante; without a readable printer message 69 and an A4
// sheet without margins, bin 4, portrait (the paper size keeps its value), and false.
bool DescriviStampante();

// The chart font (CaratteriComuni()[2]) from the chart settings, then the printer read.
void ImpostaCaratteriStampa();

// The sheet as the paper names it, in millimetres: its name (A4, Letter ...; empty for a
// size of its own), its own size (A4 is 210 by 297 mm, though the record holds it in
// whole twips) turned as the sheet is, and the margins round the printable area, which is
// the size less the margins.
struct MisureFoglio {
    QString Nome;
    double Larghezza = 0, Altezza = 0;
    double Sinistro = 0, Destro = 0, Alto = 0, Basso = 0;
    double LarghezzaStampa() const { return Larghezza - Sinistro - Destro; }
    double AltezzaStampa() const { return Altezza - Alto - Basso; }
};

// The sheet of a printer record: the paper its code names when the record's sheet is
// that paper (within a millimetre), else the record's own size; the margins the record
// leaves round its printable area. With the printer's page layout (pagina, when it is the
// sheet the record was read from): its paper and its own margins.
MisureFoglio MisureDelFoglio(const RecordStampante& r, const QPageLayout* pagina = nullptr);

// A length in millimetres in the unit of twipPerUnita (567 cm, 56.7 mm, 1440 in, 14.4
// in/100), taken at its true size, as "##0.00" with the locale's decimal separator.
QString MillimetriInUnita(double millimetri, float twipPerUnita);

// Puts the record back to its start values and forgets the reader (tests).
void AzzeraStampante();

}  // namespace stirpo
