#pragma once
// A presentation held in memory and written as a .pptx package: a slide size, slides,
// and on each slide rectangles with a text frame, embedded pictures and straight lines.
// Lengths are points (a .pptx holds EMU, 12700 per point). Nothing in here knows charts.

#include "platform/NonCopiabile.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;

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

// A .pptx package made slide by slide: each slide added becomes its XML and its
// relationships at once, kept compressed, each picture once; the parts that list every
// slide are made when the package is written. The slides added are never all in memory.
class PacchettoPptx : NonCopiabile {
public:
    PacchettoPptx();
    ~PacchettoPptx();

    // Adds the slide after those added before.
    void AggiungiDiapositiva(const DiapositivaPpt& diapositiva);
    size_t Diapositive() const { return diapositive_; }
    // The package of the slides added, on slides of the given size in points; empty with
    // errorString() on failure.
    QByteArray Pacchetto(double larghezza, double altezza);
    // The package written through a temporary file that replaces the target only when
    // complete: an older file of that name stays whole on failure.
    bool Scrivi(const QString& percorso, double larghezza, double altezza);
    QString errorString() const { return errore_; }

    // A part of the package: its name, its bytes compressed (raw deflate), their CRC-32
    // and their size before compression.
    struct Parte {
        QByteArray nome;
        QByteArray compressa;
        quint32 crc = 0;
        qint64 dimensione = 0;
    };

private:
    class Compressore;
    bool zip(QIODevice& uscita, double larghezza, double altezza);
    void aggiungi(const QString& nome, const QByteArray& dati);
    // The file under ppt/media/ of a picture, added at its first use.
    QString media(const FormaPpt& forma);

    std::unique_ptr<Compressore> compressore_;
    std::vector<Parte> parti_;            // slides, their relationships and pictures, in order
    QHash<QByteArray, QString> media_;    // a picture's digest -> its file
    size_t diapositive_ = 0;
    QString errore_;
};

// Writes a presentation held whole in memory as a .pptx file, as PacchettoPptx does.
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
