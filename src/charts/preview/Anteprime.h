#pragma once
// The chart previews in core: the slot and record of a new preview, the chart stored in
// it, the geometry of a zoom (page, boxes, pictures, connectors, sheet borders, sliders)
// and of the viewport, the scrolling by sliders and keys, and the zoom commands. The
// window (fmAnteprima) applies what is computed here; tests check the numbers without
// widgets.

#include "charts/preview/RecordAnteprima.h"
#include "store/Finestre.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace stirpo {

// The largest page a preview shows at once, twips across and down: a larger page is shown
// by segments. Tests make it small.
inline constexpr qint32 LimitePaginaPredefinito = 491505;   // 32767 pixels of 15 twips
inline qint32 LimitePaginaTwip = LimitePaginaPredefinito;

inline int IndiceNuovaAnteprima = 0;   // the row taken by the latest AnteprimaNuova
// The row of an open preview that the chart laid out now goes into, in place of a new
// preview (-1: a new one); a preview made again after a change keeps its window.
inline int RigaAnteprimaDaRifare = -1;

// A preview window's own state.
struct StatoAnteprima {
    qint32 SezioneY = 1;              // the segment of the chart the page holds, from 1
    qint32 SezioneX = 1;
    bool IgnoraEventi = true;         // the first Identifica or slider change only clears it
    bool ScorrimentoSospeso = false;  // slider changes do nothing (unit rescaling)
    qint32 PosizioneX = 0;            // scroll position, whole centimetres at zoom 1
    qint32 PosizioneY = 0;
    int NumeroLine2 = 0;              // sheet borders: the vertical ones, then the horizontal
};

// A slider of a preview with its marked segment.
struct CursoreSegmenti : CursoreAnteprima {
    bool selezione = false;           // the segment is marked
};

struct ElementoPagina {               // a box text or picture, twips on the page
    qint32 x = 0, y = 0, w = 0, h = 0;
    bool visibile = false;
};
struct LineaPagina {
    qint32 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visibile = false;
};

// What one zoom sets.
struct GeometriaZoom {
    qint32 Wp = 0, Hp = 0;            // page asked for, centimetres
    qint32 Wa = 0, Ha = 0;            // page taken, centimetres
    qint32 Ox = 0, Oy = 0;            // offsets of the loaded segment, twips
    float dimensioneCarattere = 0;    // box text size, points
    std::vector<ElementoPagina> Label1;      // by box
    std::vector<ElementoPagina> Image1;      // by picture number
    std::vector<qint32> casellaImmagine;     // the box of each picture number (-1 none)
    std::vector<LineaPagina> Line1;          // by connector
    std::vector<LineaPagina> Line2;          // sheet borders
    CursoreSegmenti Slider1, Slider2;
    std::vector<std::pair<int, int>> messaggi;  // (229 or 228, segments)
    qint32 ScalaLarghezza() const { return Wa * 567; }
    qint32 ScalaAltezza() const { return Ha * 567; }
};

// The geometry of a zoom of record r at factor z. Viewport sizes in twips; S2 the chart
// font size in points; cursori the sliders as they are (values kept).
GeometriaZoom CalcolaZoom(const RecordAnteprima& r, float z, bool Silenzioso, std::optional<int> SegmentoOrizzontale,
                          std::optional<int> SegmentoVerticale, const StatoAnteprima& stato, double viewportW,
                          double viewportH, float u, float S2, const CursoreAnteprima& cursore1,
                          const CursoreAnteprima& cursore2);

// The viewport and sliders of a window of the given size (twips; didascalia the caption
// height), for a page of the given size in centimetres.
struct DisposizioneAnteprima {
    qint32 viewportW = 0, viewportH = 0, viewportX = 60, viewportY = 80;   // twips
    double slider1Top = 0, slider1Width = 0, slider2Left = 0, slider2Height = 0;   // cm
    int grande1 = 0, piccolo1 = 0, grande2 = 0, piccolo2 = 0;
};
DisposizioneAnteprima CalcolaRidisegna(double finestraW, double finestraH, double didascalia, double paginaW,
                                       double paginaH, float u);

// A slider change: the new position from the slider's value v (step 2), and the value
// the slider then takes (step 3).
qint32 NuovaPosizione(qint32 posizione, int v, int massimo, float u);
int ValoreCursore(qint32 posizione, int massimo, float u);

// Positioning along one axis after a position change.
struct PassoScorrimento {
    bool pagina = false;              // single-page case
    double bordo = 0;                 // the page's left (top) edge, centimetres
    int grande = 0, piccolo = 0;      // single-page case: the slider's steps
    bool nuovaSezione = false;        // section case: the page must be drawn for sezione
    qint32 sezione = 1;
};
// orizzontale: the test of the horizontal slider (truncated); W the page size in cm;
// viewport the viewport's size along the axis in twips.
PassoScorrimento ScorriAsse(bool orizzontale, qint32 posizione, qint32 sezione, float z, int massimo, double W,
                            double viewport, float u);
// The page's edge in the section case after the page was drawn again.
double BordoDopoSezione(qint32 posizione, qint32 sezione, float z, double W, double viewport);

// A key pressed in a preview: the slider it moves (1, 2; 0 none) and its new value,
// stopping at 0 and at the maximum.
int TastoAnteprima(int tasto, const CursoreAnteprima& c1, const CursoreAnteprima& c2, int& valore);

// A preview window as core reaches it.
class VistaAnteprima : public AnteprimaConCursori {
public:
    virtual StatoAnteprima& Stato() = 0;
    virtual double LarghezzaViewport() const = 0;    // twips
    virtual double AltezzaViewport() const = 0;
    virtual double LarghezzaPagina() const = 0;      // cm
    virtual double AltezzaPagina() const = 0;
    virtual void AbilitaAnteprima(bool attiva) = 0;
    // The page sized in cm and its texts, pictures and lines placed.
    virtual void ApplicaZoom(const GeometriaZoom& g) = 0;
    virtual void ImpostaDidascalia(const QString& testo) = 0;
    virtual void ImpostaSfondo(qint32 colore) = 0;
    virtual int Riga() const = 0;
};

// The preview windows of the forms library come through the services' NuovaAnteprima.

// The record of the preview of row r, of the active preview, and the active preview's
// window; nullptr when the row holds no open preview.
RecordAnteprima* RecordDiRiga(int r);
// The record of row r whether or not a preview holds it (a closed preview's record keeps
// its printer and font; its boxes and lines are emptied).
RecordAnteprima* RecordDelRiga(int r);
// The records, parallel to the previews' table Anteprime: row i of one belongs to row i
// of the other. Rows only grow and are reused.
std::vector<std::shared_ptr<RecordAnteprima>>& RecordAnteprime();
RecordAnteprima* RecordAttivo();
VistaAnteprima* AnteprimaAttiva();

// Opens a new preview and makes it the active one; NumeraGrafico not 0 prefixes the
// caption with the run number. False when no window could be made.
bool AnteprimaNuova(quint8 NumeraGrafico);
// The caption of the preview of row k.
QString DidascaliaAnteprima(int k, quint8 numeroGrafico, const QString& archivio);
// Stores the current chart (CaselleAlbero), its connectors and size, the printer and the
// font into the active preview's record; zoom 1.
void SalvaAnteprima(const TabellaLinee& Linee, qint32 Larghezza, qint32 Altezza);
// The paper output of a layout: a new preview of the chart in CaselleAlbero, or the
// preview of RigaAnteprimaDaRifare shown again with it, at the zoom it had. adattato: the
// chart was fitted to one sheet, as it is to be made again.
void MostraAnteprimaCarta(qint32 W, qint32 H, const TabellaLinee& linee, bool multiplo, bool adattato = false);
// Shows the active preview at a factor, by segments when the page is too large.
void AnteprimaZoom(float FattoreZoom, bool Silenzioso, std::optional<int> SegmentoOrizzontale = std::nullopt,
                   std::optional<int> SegmentoVerticale = std::nullopt);
// Codes 65 to 67: the active preview at 1, 0.5 or 0.25.
void ZoomAnteprima(float Z);

}  // namespace stirpo
