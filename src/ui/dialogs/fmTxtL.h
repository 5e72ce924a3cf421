#pragma once
// The long-text editor: the text (TagNota) of one row: a note, an inline source or a
// TEXT row, of an existing row (its Apertura's record and row) or of a new inline row that
// its save creates (mode NuovaRiga) under the link key or the row it was opened on. Opened by
// every editor and tag tree through kind 12; always modal, not stacked. A new row written
// goes back to the opener as the outcome's chiave. The individual editor's "Inserisci"
// (azione 10) makes a top-level text of the person unless the opener names the editor's
// association list it works for (Apertura::campo).

#include "ui/windows/widgets/EsitoChiusura.h"

#include <QDialog>
#include <QVector>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace stirpo {

class fmTxtL : public QDialog, public EsitoChiusura {
    Q_OBJECT
public:
    explicit fmTxtL(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;   // the long text, plain Unicode
    QFrame* Frame1 = nullptr;          // the bottom strip
    QPushButton* Command1 = nullptr;   // Salva
    QPushButton* Command2 = nullptr;   // Controlla (spelling)
    QPushButton* Command4 = nullptr;   // Chiudi
    QVector<QLabel*> Label1;           // 0 caption, 1 the record ID
    QSlider* Slider1 = nullptr;        // the display size of the text

    QString TagDelTesto;

    // The Load: captions, the row's text, the tag, the caption and the visit. A caller
    // may set caption and text after it and before the window shows.
    // What the dialog shows, as its caller gives it; set before Form_Load.
    void ImpostaApertura(const Apertura& apertura) { apertura_ = apertura; }
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Slider1_Change();

    // Esc and the close box: a text typed and not saved is asked about first, as Chiudi does.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    Apertura apertura_;
    void costruisci();
    void dispone();
    // Before the user closes the window: a text changed from the one loaded is asked about
    // (save, drop it, or stay). True: the window may close; false: it stays, or the save
    // the user asked for ran.
    bool ConfermaChiusura();
    bool scaricata_ = false;
    QString testoCaricato_;          // the text as the window showed it
};

// Shows the long-text editor modally over the active window: the opener of kind 12.
EsitoFinestra ApriTestoLungo(const Apertura& apertura);

}  // namespace stirpo
