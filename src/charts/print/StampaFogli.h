#pragma once
// Printing a chart on a grid of printer sheets. The printer is an interface of ours over
// QPainter, so the sheets print headless (a PDF file through QPdfWriter, or a recording
// double in tests); the forms library opens it over the QPrinter the user chose.
// Coordinates are twips on the printer's scale (ScaleLeft, ScaleTop, ScaleWidth,
// ScaleHeight), stretched over the device's printable area; box texts are laid out in the
// twip font they were measured in (CarattereDisegno) and scaled with the chart.

#include "charts/CaselleAlbero.h"
#include "charts/output/Stampante.h"

#include <array>

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

namespace stirpo {

// One box of a chart to print, in twips: its place, its text and its picture, each with
// its offset inside the box.
struct CasellaStampa {
    qint32 X = 0;
    qint32 Y = 0;
    QString Testo;                 // lines separated by CR LF
    qint32 LarghezzaTesto = 0;
    qint32 AltezzaTesto = 0;
    qint32 TestoX = 0;
    qint32 TestoY = 0;
    QString ImmagineFile;          // empty: no picture
    qint32 LarghezzaImmagine = 0;
    qint32 AltezzaImmagine = 0;
    qint32 ImmagineX = 0;
    qint32 ImmagineY = 0;
};

// One connector, from (x1, y1) to (x2, y2), twips.
struct LineaStampa {
    qint32 x1 = 0;
    qint32 y1 = 0;
    qint32 x2 = 0;
    qint32 y2 = 0;
};

// A laid-out chart as a preview holds it: what the sheet dialog and the sheet printing need.
struct GraficoStampa {
    QString Didascalia;            // the preview's caption; a multiple-tree run's begins "|n|"
    qint32 LarghezzaGrafico = 0;
    qint32 AltezzaGrafico = 0;
    std::vector<CasellaStampa> Caselle;
    std::vector<LineaStampa> Linee;
    QString NomeCarattere = QStringLiteral("Arial");
    float DimensioneCarattere = 10;
    bool Grassetto = false;
    bool Corsivo = false;
    RecordStampante Foglio;        // the printer's sheet the chart was laid out on
};

// A chart of the box table and connector table of a layout (the last segment of a
// connector table is the spare one and is left out), in the current chart font and sheet.
GraficoStampa GraficoDaCaselle(const std::vector<CasellaAlbero>& caselle,
                               const std::vector<std::array<qint32, 4>>& linee, qint32 larghezza, qint32 altezza);

// The sheets a chart covers: columns one printable width wide, rows one printable height
// less 30 twips per point of the font high, numbered row by row from 1.
struct GrigliaFogli {
    double Larghezza = 0;          // Pw
    double Altezza = 0;            // H = Ph - 30 x points
    qint64 C = 0;                  // last column index
    qint64 R = 0;                  // last row index
    qint64 Fogli() const { return (C + 1) * (R + 1); }
    qint64 Riga(qint64 foglio) const { return (foglio - 1) / (C + 1); }
    qint64 Colonna(qint64 foglio) const { return (foglio - 1) % (C + 1); }
};

struct LimitiFoglio {
    qint32 Sinistra = 0;
    qint32 Destra = 0;
    qint32 Alto = 0;
    qint32 Basso = 0;
};

// The grid of a chart; false (and no grid) when the printable width is not positive or the
// printable height is not above 30 x the font size.
bool CalcolaGriglia(double larghezzaGrafico, double altezzaGrafico, double larghezzaStampabile,
                    double altezzaStampabile, double punti, GrigliaFogli& griglia);
// The part of the chart that sheet n covers, rounded half to even.
LimitiFoglio Limiti(const GrigliaFogli& griglia, qint64 foglio);

// The grid a chart prints on: the printable area of the sheet it was laid out on (the
// current printer's when it holds none) and the size its box texts have (a fitted chart's
// is smaller than the chart font's), as ImpostaStampaAnteprima gives them to the printer.
// The sheet dialog numbers its boxes by it and StampaAlbero prints by it.
bool GrigliaGrafico(const GraficoStampa& grafico, GrigliaFogli& griglia);
// That sheet: the chart's own, or the current printer's when the chart holds no printable
// area.
const RecordStampante& FoglioGrafico(const GraficoStampa& grafico);
// The part of a chart one cell of a sheet grid shows (a printed sheet, a slide), in the
// chart's units: from Sinistra and Alto included to Destra and Basso excluded, as the
// printing puts a line lying on the edge between two cells on the second.
struct CellaFoglio {
    double Sinistra = 0, Alto = 0, Destra = 0, Basso = 0;
};

// Whether a connector runs across a cell: it comes in on one side and goes out on another
// (from edge to edge at least). A connector that ends in the cell, or turns in it (where
// one of its pieces ends and the next begins), only reaches into it.
bool AttraversaCella(const CellaFoglio& cella, const LineaStampa& linea);

// The one rule for which cells of a sheet grid are made: a printed sheet, a tick of the
// sheet dialog, a slide. A cell is made when a box (its text or picture) is on it
// (conCasella, by the test its maker draws boxes with), or a connector drawn on it runs
// across it; the end or the corner of a connector that only reaches into a cell makes
// none, whatever its length: the connector is still drawn on the cells that are made.
bool CellaConFoglio(bool conCasella, const CellaFoglio& cella, const std::vector<LineaStampa>& linee);

// For each sheet of a grid (index n - 1 for sheet n), whether it is made (CellaConFoglio),
// with the boxes and connectors the printing puts on it.
std::vector<bool> FogliOccupati(const GraficoStampa& grafico, const GrigliaFogli& griglia);

// The printer: a print job on one device.
class InterfacciaStampante {
public:
    virtual ~InterfacciaStampante() = default;
    virtual QString NomeDispositivo() const = 0;
    // The coordinate scale in twips; it starts as the device's printable area.
    virtual void ImpostaScala(double sinistra, double alto, double larghezza, double altezza) = 0;
    virtual double ScalaSinistra() const = 0;
    virtual double ScalaAlto() const = 0;
    virtual double ScalaLarghezza() const = 0;
    virtual double ScalaAltezza() const = 0;
    // The sheet (paper size, orientation, custom size) before anything is drawn.
    virtual void ImpostaFoglio(const RecordStampante& foglio) = 0;
    virtual void ImpostaCarattere(const QFont& f) = 0;
    virtual QFont Carattere() const = 0;
    virtual void SpessoreLinea(int pixel) = 0;
    virtual void Linea(double x1, double y1, double x2, double y2) = 0;
    // Prints one line at the print position and moves it down by one line of the font.
    virtual void StampaRiga(const QString& riga) = 0;
    virtual void Immagine(const QImage& immagine, double x, double y, double larghezza, double altezza) = 0;
    virtual void NuovaPagina() = 0;
    virtual void FineDocumento() = 0;
    // True once the device refused something; the job is then over.
    virtual bool Guasto() const = 0;

    double CurrentX = 0;
    double CurrentY = 0;
};

// The printer over a paged device (QPdfWriter, QPrinter); the painter starts with the
// first drawing.
class StampanteDispositivo : public InterfacciaStampante {
public:
    StampanteDispositivo(QPagedPaintDevice* dispositivo, const QString& nome);
    ~StampanteDispositivo() override;

    QString NomeDispositivo() const override { return nome_; }
    void ImpostaScala(double sinistra, double alto, double larghezza, double altezza) override;
    double ScalaSinistra() const override { return sinistra_; }
    double ScalaAlto() const override { return alto_; }
    double ScalaLarghezza() const override { return larghezza_; }
    double ScalaAltezza() const override { return altezza_; }
    void ImpostaFoglio(const RecordStampante& foglio) override;
    void ImpostaCarattere(const QFont& f) override;
    QFont Carattere() const override { return carattere_; }
    void SpessoreLinea(int pixel) override { spessore_ = pixel; }
    void Linea(double x1, double y1, double x2, double y2) override;
    void StampaRiga(const QString& riga) override;
    void Immagine(const QImage& immagine, double x, double y, double larghezza, double altezza) override;
    void NuovaPagina() override;
    void FineDocumento() override;
    bool Guasto() const override { return guasto_; }

protected:
    QPagedPaintDevice* Dispositivo() const { return dispositivo_; }

private:
    // A line's glyphs as the painter would shape them, and how far their baseline lies
    // below the top of the line.
    struct RigaComposta {
        QList<QGlyphRun> corse;
        double ascesa = 0;
    };
    bool pronto();
    void scalaNaturale();
    QPointF punto(double x, double y) const;
    const RigaComposta& composta(const QString& riga);
    void modoTesto(bool testo);
    void accoda(const QGlyphRun& corsa, const QPointF& origine);
    void svuota();

    QPagedPaintDevice* dispositivo_;
    QString nome_;
    std::unique_ptr<QPainter> pittore_;
    QFont carattere_;
    QFont disegno_;                                       // carattere_ in twips, as the boxes were measured
    std::optional<std::pair<double, double>> metriche_;   // disegno_'s ascent and line spacing, twips
    QHash<QString, RigaComposta> composte_;               // lines shaped in disegno_, by text
    int spessore_ = 1;
    bool inTesto_ = false;                                // the painter is in twips, with disegno_ and a black pen
    // The glyphs of the lines drawn since the painter last drew anything else, while they
    // share one font: they go to the device as one run.
    QGlyphRun attesa_;
    QList<quint32> glifiInAttesa_;
    QList<QPointF> postiInAttesa_;
    double sinistra_ = 0, alto_ = 0, larghezza_ = 0, altezza_ = 0;
    bool guasto_ = false;
    bool finito_ = false;
};

// The printer over a PDF file (tests, tools, a machine without printers).
class StampantePdf : public StampanteDispositivo {
public:
    StampantePdf(const QString& percorso, const RecordStampante& foglio);
    ~StampantePdf() override;

private:
    static QPdfWriter* crea(const QString& percorso, const RecordStampante& foglio);
    std::unique_ptr<QPdfWriter> scrittore_;
};

// Opens print job number lavoro (from 0) of a run on the current printer; nullptr when
// there is none. The forms library installs one over its QPrinter.
using ApriStampante = std::function<std::unique_ptr<InterfacciaStampante>(int lavoro)>;
ApriStampante& ApertoreStampante();

// ImpostaStampaAnteprima for a chart: its font, and with Stampa its sheet and scale, to the
// printer.
void ImpostaStampaAnteprima(bool Stampa, const GraficoStampa& grafico, InterfacciaStampante& stampante);

// Prints the ticked sheets of a chart as one job: connectors, texts line by line, then
// pictures, each moved to its sheet. A picture that cannot be loaded is left out. False
// after a grid that cannot be built or a printer fault (both reported).
bool StampaAlbero(const GraficoStampa& grafico, const std::function<bool(qint64)>& spuntato,
                  InterfacciaStampante& stampante);

// The printer's line width for a font of the given points: half of it, within bounds.
int SpessoreConnettori(double punti);

// The test page of the set-up dialog: the picture stretched into its rectangle, then the
// text line by line from (testoX, testoY), then the end of the document.
void StampaPaginaProva(InterfacciaStampante& stampante, const QImage& immagine, const QRect& rettangoloImmagine,
                       const QString& testo, int testoX, int testoY);

}  // namespace stirpo
