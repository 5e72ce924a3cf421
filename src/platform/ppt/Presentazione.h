#pragma once
// A presentation held in memory and written as a .pptx package: a slide size, slides,
// and on each slide rectangles with a text frame, embedded pictures and straight lines.
// Lengths are points (a .pptx holds EMU, 12700 per point). Nothing in here knows charts.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace stirpo {

// One shape of a slide. Shapes are kept in the order they were added; the drawing order
// is by ordine (the lowest lies at the back), equal values in the order added.
struct FormaPpt {
    enum class Tipo { Rettangolo, Immagine, Linea };
    Tipo tipo = Tipo::Rettangolo;
    qint64 ordine = 0;
    double sinistra = 0, alto = 0, larghezza = 0, altezza = 0;   // a line: x1, y1, x2, y2
    // Fill.
    bool riempimentoVisibile = true;
    quint32 coloreRiempimento = 0xFFFFFF;   // 0xRRGGBB
    // Outline: weight in points, pattern 0 for a plain line, else a preset pattern.
    bool lineaVisibile = true;
    double spessoreLinea = 0.75;
    quint32 coloreLinea = 0x000000;
    quint32 coloreSfondoLinea = 0xFFFFFF;
    QString motivoLinea;                    // DrawingML preset pattern name, "" = solid
    // Text frame: one left-aligned paragraph per line, fitted to the text, no margins.
    QStringList paragrafi;
    QString carattere;
    double dimensione = 10;
    bool grassetto = false;
    bool corsivo = false;
    quint32 coloreTesto = 0x000000;
    bool adattaAlTesto = false;
    double margineTesto = 0;                // points, on every side of the text
    // Picture: the encoded bytes ("png" or "jpeg").
    QByteArray immagine;
    QString formatoImmagine;
};

struct DiapositivaPpt {
    std::vector<FormaPpt> forme;
};

struct PresentazionePpt {
    double larghezza = 720, altezza = 540;   // slide size, points
    std::vector<DiapositivaPpt> diapositive;
};

// Writes a presentation as a .pptx file through a temporary file that replaces the
// target only when complete: an older file of that name stays whole on failure.
class ScrittorePptx {
public:
    bool scrivi(const PresentazionePpt& presentazione, const QString& percorso);
    // The package's bytes (what scrivi writes).
    QByteArray pacchetto(const PresentazionePpt& presentazione);
    QString errorString() const { return errore_; }

private:
    QString errore_;
};

// Points to EMU, rounded.
qint64 PuntiInEmu(double punti);
// The largest and smallest slide side a .pptx holds, in points (56 and 1 inch).
inline constexpr double LatoMassimoPpt = 4032;
inline constexpr double LatoMinimoPpt = 72;

}  // namespace stirpo
