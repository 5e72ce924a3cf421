#pragma once
// The program's own message box: a modal box with a title bar, the composed text, one of
// five icons and a column of push buttons ending with the help button. It is modal to the
// window that asked and opens centred on it; once it closes that window is in front again
// with the focus it had. The default button starts with the focus and Enter presses the
// button with the focus; Esc answers cancel, else no, else the only command (never the
// help); Space presses the button with the focus, a key letter its button. A text taller
// than the screen scrolls inside the box, so that the buttons stay in view.
// Lengths are twips (1/1440 inch), converted at the screen's logical resolution.

#include "platform/presenter/Presenter.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace stirpo {

class fmMessaggio : public QDialog {
    Q_OBJECT
public:
    explicit fmMessaggio(const MessageRequest& richiesta, QWidget* parent = nullptr);

    // Shows a message modally to the window that asks (the active modal dialog, else the
    // active window, else parent), centred on it; returns the code chosen. That window is
    // put in front again with its focus when the box closes.
    static int Mostra(const MessageRequest& richiesta, QWidget* parent = nullptr);
    // The window a message shown now belongs to: the active modal dialog, else the active
    // window, else ripiego.
    static QWidget* FinestraCheChiede(QWidget* ripiego);

    // The index of the default command (the focus starts on it), and the one Esc and the
    // title bar's close command choose (-1: none; the box then stays open).
    int IndicePredefinito() const;
    int IndiceAnnulla() const;

    // The code of the command chosen (0 while none).
    int Risposta() const { return risposta_; }

    // Twips to pixels at this widget's resolution, across and down.
    int TwipX(int twip) const;
    int TwipY(int twip) const;

    QLabel* lbMessaggio = nullptr;
    QScrollArea* Testo = nullptr;       // holds lbMessaggio when it is taller than the screen allows
    QLabel* picTile = nullptr;          // the icon
    QVector<QPushButton*> lbComando;    // the commands, the help command last

    void lbComando_Click(int Index);

protected:
    void keyPressEvent(QKeyEvent* e) override;      // Esc and the key letters of the commands
    void keyReleaseEvent(QKeyEvent* e) override;    // F1
    void reject() override;                         // Esc and the close command
    bool focusNextPrevChild(bool next) override;     // Tab walks the commands
    void mousePressEvent(QMouseEvent* e) override;  // drags the borderless box
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;       // the double frame
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    int CreaComandi();
    // The height the text may take: the screen's less the box's margins, in pixels.
    int AltezzaTestoMassima() const;

    MessageRequest richiesta_;
    QVector<int> codici_;
    int risposta_ = 0;
    QPoint trascina_;
};

// Fills the box's step in the services: its help page (the help window).
void CollegaMessaggio();

}  // namespace stirpo
