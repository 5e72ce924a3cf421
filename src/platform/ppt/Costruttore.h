#pragma once
// The operations a chart writer asks of a presentation program, one call per operation,
// and the builder that turns them into a presentation held in memory. Shapes are
// numbered from 1 within their slide, in the order they were added; the last slide added
// is the one being drawn. Lengths are points; colours 0x00BBGGRR as the settings hold them.

#include "platform/ppt/Presentazione.h"

#include <QString>
#include <memory>

namespace stirpo {

// The formatting every shape added later takes.
struct FormatoPredefinitoPpt {
    bool riempimentoPieno = true;
    qint32 coloreRiempimento = 0xFFFFFF;
    double trasparenzaRiempimento = 0;
    double spessoreLinea = 0.75;
    int trattoLinea = 1;         // 1 solid
    int stileLinea = 1;          // 1 single
    double trasparenzaLinea = 0;
    bool lineaVisibile = true;
    int coloreSchemaLinea = 2;   // 2 foreground
    qint32 coloreSfondoLinea = 0xFFFFFF;
    double margini = 0;          // the four margins of the text frame
};

// The text of a shape: lines separated by CR LF, left-aligned, fitted to the text.
struct TestoFormaPpt {
    QString testo;
    QString carattere;
    double dimensione = 10;
    bool grassetto = false;
    bool corsivo = false;
    double margine = 0;          // points between the shape's outline and its text
};

class DestinazionePpt {
public:
    virtual ~DestinazionePpt() = default;
    virtual void NuovaPresentazione() = 0;
    // Custom slide size, first slide number 1, notes across.
    virtual void ImpostaPagina(double larghezza, double altezza) = 0;
    virtual void FormaPredefinita(const FormatoPredefinitoPpt& formato) = 0;
    virtual void Attiva() = 0;
    // 1 across, 2 upright.
    virtual void OrientamentoDiapositive(int orientamento) = 0;
    // A blank slide at position indice (from 1).
    virtual void AggiungiDiapositiva(int indice) = 0;
    virtual void DimensioniDiapositive(double larghezza, double altezza) = 0;
    // The number of the new shape on the slide; a picture that cannot be read adds
    // nothing and gives 0.
    virtual int AggiungiRettangolo(double sinistra, double alto, double larghezza, double altezza) = 0;
    virtual int AggiungiImmagine(const QString& file, double sinistra, double alto, double larghezza, double altezza) = 0;
    virtual int AggiungiLinea(double x1, double y1, double x2, double y2) = 0;
    virtual void RiempimentoVisibile(int forma, bool visibile) = 0;
    // The outline of a page frame: a pattern of the program's numbering and a weight.
    virtual void LineaMotivo(int forma, int motivo, double spessore, bool visibile) = 0;
    virtual void LineaVisibile(int forma, bool visibile) = 0;
    virtual void TestoForma(int forma, const TestoFormaPpt& testo) = 0;
    // Sends the shape behind every other shape of its slide.
    virtual void InFondo(int forma) = 0;
    // The presentation built and still held, when this destination builds one.
    virtual const PresentazionePpt* Modello() const { return nullptr; }
    // No slide was drawn.
    virtual bool Vuota() const;
    // Saves the presentation drawn as a .pptx file; false with the reason in errore.
    virtual bool Salva(const QString& percorso, QString& errore);
};

class CostruttorePpt : public DestinazionePpt {
public:
    // Slide by slide, each slide goes into the package as soon as the next one is added
    // (the new slide then always comes last) and the model holds only the slide being
    // drawn; else the model holds every slide until it is saved.
    enum class Modo { Intero, DiapositivaPerDiapositiva };
    explicit CostruttorePpt(Modo modo = Modo::Intero);
    ~CostruttorePpt() override;

    void NuovaPresentazione() override;
    void ImpostaPagina(double larghezza, double altezza) override;
    void FormaPredefinita(const FormatoPredefinitoPpt& formato) override;
    void Attiva() override {}
    void OrientamentoDiapositive(int) override {}
    void AggiungiDiapositiva(int indice) override;
    void DimensioniDiapositive(double larghezza, double altezza) override;
    int AggiungiRettangolo(double sinistra, double alto, double larghezza, double altezza) override;
    int AggiungiImmagine(const QString& file, double sinistra, double alto, double larghezza, double altezza) override;
    int AggiungiLinea(double x1, double y1, double x2, double y2) override;
    void RiempimentoVisibile(int forma, bool visibile) override;
    void LineaMotivo(int forma, int motivo, double spessore, bool visibile) override;
    void LineaVisibile(int forma, bool visibile) override;
    void TestoForma(int forma, const TestoFormaPpt& testo) override;
    void InFondo(int forma) override;
    const PresentazionePpt* Modello() const override { return &modello_; }
    bool Vuota() const override;
    bool Salva(const QString& percorso, QString& errore) override;

private:
    // The shapes of the slide last added (throws when there is none).
    std::vector<FormaPpt>& formeCorrenti();
    FormaPpt& forma(int n);
    FormaPpt nuova(FormaPpt::Tipo tipo) const;
    // Places f in its frame (a line: its two ends) on top of the current slide; its number.
    int aggiungi(FormaPpt f, double sinistra, double alto, double larghezza, double altezza);
    // The slides held so far into the package (slide by slide only).
    void consegna();

    PresentazionePpt modello_;
    FormaPpt predefinita_;
    int corrente_ = -1;                 // index of the slide last added
    qint64 fondo_ = 0;                  // the lowest drawing order on the current slide
    Modo modo_;
    std::unique_ptr<PacchettoPptx> pacchetto_;   // the slides handed on, slide by slide
};

// 0x00BBGGRR to 0xRRGGBB.
quint32 RgbDaColore(qint32 colore);
// The preset pattern of a .pptx nearest to a pattern of the program's numbering.
QString MotivoPptx(int motivo);

}  // namespace stirpo
