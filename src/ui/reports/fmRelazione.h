#pragma once
// A report window: an MDI child with one rich-text box, RichTextBox1, into which the
// report writers append. Its row of FinestreRelazione holds its archive and help page;
// it closes by itself at the next focus once its archive file is gone (not the windows
// of the GEDCOM and archive checks).

#include "platform/rtf/TestoCompatto.h"
#include "ui/windows/widgets/FinestraVista.h"
#include "ui/windows/widgets/Ritraducibile.h"
#include "windows/FinestreRelazione.h"
#include "windows/RelazioneRiempibile.h"

#include <QTextCursor>

class QLabel;
class QTextEdit;

namespace stirpo {

class fmRelazione : public FinestraVista, public FinestraRelazione, public RelazioneRiempibile, public Ritraducibile {
    Q_OBJECT
public:
    explicit fmRelazione(const CampiRelazione& campi, QWidget* parent = nullptr);
    ~fmRelazione() override;

    QTextEdit* RichTextBox1 = nullptr;
    // The status line under the text: a report is text made once, and its dates stay in
    // the calendar chosen when it was made, which the line names.
    QLabel* Label1 = nullptr;
    bool DaChiudere = false;
    // The calendar (0 to 5) of the report's dates: the display calendar of the moment the
    // window was made, or the one its writer chose.
    quint8 Calendario() const { return calendario_; }
    // Ritraducibile: the status line in the language chosen (the report keeps its text).
    void Ritraduci() override;

    // FinestraRelazione
    void AggiungiRiga(const QString& testo, int dimensione, int rientro, int allineamento) override;
    void InserisciTesto(const QString& testo) override;
    QString TestoSelezionato() const override;
    QTextDocument* Documento() override;
    QTextCursor Selezione() const override { return cursore_; }
    void ImpostaSelezione(const QTextCursor& c) override { cursore_ = c; }
    void ImpostaMargineDestro(int twip) override;
    void ImpostaSfondo(qint32 colore) override;
    void ImpostaCalendario(quint8 calendario) override;
    // RelazioneRiempibile
    void IniziaRiempimento() override;
    void ConcludiRiempimento() override;
    void Alleggerisci() override;
    bool ConCoda() const override { return !coda_.isEmpty(); }
    bool SalvaRtf(rtf::ScrittoreRtf& scrittore, const QString& percorso) override;
    bool InRiempimento() const { return riempimento_ != nullptr; }
    // Shows the next page of a report longer than a page (the box asks for it when its
    // end comes into view); nothing when all of it is shown.
    void MostraPagina();
    // The paragraphs of the report not in the box's document yet.
    qsizetype ParagrafiNonMostrati() const { return coda_.isEmpty() ? 0 : coda_.Paragrafi() - mostrati_; }
    // FinestraFiglia
    void Disponi() override;
    bool DaiFuoco() override;

    int MargineDestro() const { return margineDestro_; }   // twips
    // The activation: the current report window, the main window's commands, the
    // window's archive made current (or the window marked to close when it is gone).
    void Form_Activate();
    void Riattiva() override { Form_Activate(); }
    // The help page of the report's kind, when it has one.
    void Guida() override;
    void RichTextBox1_MouseUp(Qt::MouseButton bottone);
    bool VerificaCodice();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* interno_ = nullptr;
    QTextCursor cursore_;     // the writers' caret, kept at the end while they write
    QTextDocument* riempimento_ = nullptr;   // the document being filled, not yet shown
    // A report longer than a page: all its paragraphs, of which the box's document holds
    // the first mostrati_.
    rtf::TestoCompatto coda_;
    qsizetype mostrati_ = 0;
    // Pours the paragraphs of the queue up to fine into the box's document (none when the
    // queue is empty or they are there).
    void mostraFino(qsizetype fine);
    // The queue's first mostrati paragraphs are in the box's document; a queue shown whole
    // is dropped.
    void segnaMostrati(qsizetype mostrati);
    int margineDestro_ = 0;
    bool inAttivazione_ = false;
    quint8 calendario_ = 0;
};

// Opens the window of a new report for ApriFinestraRelazione.
void NuovaFinestraRelazione(const QString& titolo, const QString& file, const CampiRelazione& campi);

}  // namespace stirpo
