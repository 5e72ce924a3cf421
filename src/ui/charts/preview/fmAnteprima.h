#pragma once
// The chart preview window: the viewport Picture1 with the two sliders and the chart page
// Picture2, on which the box texts (Label1), box pictures (Image1), connectors (Line1)
// and sheet borders (Line2) are painted where the last zoom placed them. A click on a box
// makes its person the selection for the Albero menu; the sliders and keys scroll the
// page, segment by segment when the chart is larger than one page can be.

#include "charts/preview/Anteprime.h"
#include "store/Avvisi.h"
#include "ui/windows/widgets/FinestraVista.h"
#include "ui/windows/widgets/Ritraducibile.h"

#include <QHash>
#include <QImage>
#include <QSlider>
#include <QWidget>

namespace stirpo {

// A slider that marks the loaded segment of the chart on its track.
class CursoreSegmento : public QSlider {
    Q_OBJECT
public:
    using QSlider::QSlider;
    bool selezione = false;
    int inizioSelezione = 0;
    int lunghezzaSelezione = 0;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class fmAnteprima;

// The chart page, scaled in twips.
class PaginaAnteprima : public QWidget {
    Q_OBJECT
public:
    explicit PaginaAnteprima(fmAnteprima* finestra, QWidget* parent);
    // The box text (Label1) or box picture (Image1) at a point of the page, pixels: its
    // index, -1 when none.
    int Label1A(QPoint p) const;
    int Image1A(QPoint p) const;

    // The box texts are drawn in the twip font they were measured in (CarattereDisegno),
    // scaled by the zoom: every line takes the width the layout measured for it, the width
    // the printer gives it too. The font, and the page units per unit of that font.
    QFont CarattereTesti() const;
    double ScalaTesti() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    fmAnteprima* f_;
    int premuto_ = -1;          // the box text pressed, or picture + 1000000000
};

class fmAnteprima : public FinestraVista, public VistaAnteprima, public Ritraducibile {
    Q_OBJECT
public:
    explicit fmAnteprima(const CampiAnteprima& campi, QWidget* parent = nullptr);
    ~fmAnteprima() override;

    QWidget* Picture1 = nullptr;
    CursoreSegmento* Slider1 = nullptr;
    CursoreSegmento* Slider2 = nullptr;
    PaginaAnteprima* Picture2 = nullptr;

    // Public state under its names.
    qint32& SezioneY() { return stato_.SezioneY; }
    qint32& SezioneX() { return stato_.SezioneX; }
    bool& IgnoraEventi() { return stato_.IgnoraEventi; }
    bool& ScorrimentoSospeso() { return stato_.ScorrimentoSospeso; }
    qint32& PosizioneX() { return stato_.PosizioneX; }
    qint32& PosizioneY() { return stato_.PosizioneY; }
    const GeometriaZoom& Geometria() const { return geom_; }
    RecordAnteprima* Record();
    // What the arrays show: the Tag (person) and caption of a box text, the Tag of a
    // picture, and whether a picture could be loaded.
    QString TagLabel1(int i) const;
    QString CaptionLabel1(int i) const;
    QString TagImage1(int k) const;
    bool Image1Caricata(int k);
    const QImage& ImmagineImage1(int k);

    // VistaAnteprima
    StatoAnteprima& Stato() override { return stato_; }
    double LarghezzaViewport() const override;
    double AltezzaViewport() const override;
    double LarghezzaPagina() const override { return geom_.Wa; }
    double AltezzaPagina() const override { return geom_.Ha; }
    void AbilitaAnteprima(bool attiva) override { setEnabled(attiva); }
    void ApplicaZoom(const GeometriaZoom& g) override;
    void ImpostaDidascalia(const QString& testo) override { setWindowTitle(testo); }
    void ImpostaSfondo(qint32 colore) override;
    int Riga() const override { return FinestraVista::Riga(); }
    // AnteprimaConCursori
    void SospendiCursori(bool sospesi) override { stato_.ScorrimentoSospeso = sospesi; }
    CursoreAnteprima LeggiCursore(int numero) const override;
    void ScriviCursore(int numero, const CursoreAnteprima& c) override;
    int Direzione() const override;
    // FinestraFiglia
    void Disponi() override { AnteprimaRidisegna(); }
    bool DaiFuoco() override;

    void AnteprimaRidisegna();
    // Makes the chart again from the archive after a change of what it shows (a person's
    // name or links, the calendar or the language of the dates, the language); a chart of
    // an archive that is not the current one, or one asked while a long job runs, is made
    // again at its next activation.
    void Rifai();
    bool RifareInAttesa() const { return rifareInAttesa_ || rifareInCoda_; }
    // Ritraducibile: the caption and the boxes' labels in the language chosen.
    void Ritraduci() override;
    void Identifica(bool Identificato, const QString& IdIndividuo);
    void Form_Activate();
    void Riattiva() override { Form_Activate(); }
    void Guida() override;
    void Slider1_Change();
    void Slider2_Change();
    void AnteprimaScorriX();
    void AnteprimaScorriY();
    // Keys by their codes (33 to 40 arrows and pages, 119 F8, 112 F1).
    void Form_KeyDown(int codice);
    void Picture1_KeyDown(int codice, int shift);
    void Picture2_KeyDown(int codice, int shift);
    // Mouse on a box text (i) or box picture (k), on the page and on the viewport.
    void Label1_MouseDown(int i, Qt::MouseButton b);
    void Label1_MouseUp(int i, Qt::MouseButton b);
    void Image1_MouseDown(int k, Qt::MouseButton b);
    void Image1_MouseUp(int k, Qt::MouseButton b);
    void Picture2_MouseUp(Qt::MouseButton b);
    void Picture1_MouseUp(Qt::MouseButton b);
    // The page's edge in the viewport, centimetres.
    double BordoSinistro() const { return bordoX_; }
    double BordoAlto() const { return bordoY_; }
    // Pixels per twip on the screen.
    double Scala() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The change notices that touch the chart.
    class Cambiamenti : public OsservatoreAvvisi {
    public:
        explicit Cambiamenti(fmAnteprima* f) : f_(f) {}
        void FormaDateCambiata() override { f_->chiediRifare(); }
        void RecordCambiato(int tipo, const QString& id, CambioRecord cambio) override;
        void FamigliaCambiata(int, const QString&) override;
        void ArchivioRicaricato(const QString& archivio, bool cambiato) override;

    private:
        fmAnteprima* f_;
    };
    // Queues the chart's making for the next turn: several notices of one change make it once.
    void chiediRifare();
    bool archivioCorrente();
    QString nomeInCasella(const QString& id);
    void rilasciaCasella(const QString& tag, bool testo, Qt::MouseButton b);
    void rialzaImpostaStampa();
    void cambioCursore(int numero);
    void posizionaPagina();
    // One scroll step along an axis: the slider's steps, or the section drawn again.
    void scorri(bool orizzontale);
    int codiceTasto(const QKeyEvent* k) const;

    StatoAnteprima stato_;
    GeometriaZoom geom_;
    double bordoX_ = 0, bordoY_ = 0;
    QHash<int, QImage> immagini_;    // pictures by number, loaded when first shown
    QWidget* interno_ = nullptr;
    QWidget* cornice_ = nullptr;     // the viewport's part left of and above the sliders
    bool rifareInAttesa_ = false;    // to be made again when its archive is current
    bool rifareInCoda_ = false;      // queued for the next turn
    bool erroreSegnalato_ = false;   // Identifica's failure reported, until it succeeds again
    Cambiamenti cambiamenti_{this};
    IscrizioneAvvisi iscrizione_{cambiamenti_};
};

// Puts the preview windows in place for AnteprimaNuova.
void CollegaAnteprime();

}  // namespace stirpo
