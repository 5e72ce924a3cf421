#pragma once
// The program's own message box: a modal box with a title bar, the composed text, one of
// five icons and a column of link-like commands ending with the help command. It is
// modal to the window that asked and opens centred on it; once it closes that window is
// in front again with the focus it had. Enter chooses the default command, Esc the cancel
// command (or the only one), Space the command with the focus, a key letter its command.
// Lengths are twips (1/1440 inch), converted at the screen's logical resolution.

#include "platform/presenter/Presenter.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QLabel;
class QTimer;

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

    // The index of the command Enter chooses, and the one Esc and the title bar's close
    // command choose (-1: none; the box then stays open).
    int IndicePredefinito() const;
    int IndiceAnnulla() const;

    // The code of the command chosen (0 while none).
    int Risposta() const { return risposta_; }

    // Opens a page of the help (topic "html/<page>.htm"); the help window installs it.
    static std::function<void(const QString&)>& ApriGuida();
    // Enables the opening window again when it is loaded; the start-up installs it.
    static std::function<void()>& RiabilitaApertura();

    // Twips to pixels at this widget's resolution, across and down.
    int TwipX(int twip) const;
    int TwipY(int twip) const;

    QLabel* lbMessaggio = nullptr;
    QLabel* picTile = nullptr;          // the icon
    QVector<QLabel*> lbComando;         // the commands, the help command last
    QTimer* Timer1 = nullptr;

    void lbComando_Click(int Index);

protected:
    void keyPressEvent(QKeyEvent* e) override;      // key letters of the commands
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
    void lbComando_MouseMove(int Index);
    void Timer1_Timer();
    void Evidenzia(QLabel* l, bool acceso);

    MessageRequest richiesta_;
    QVector<int> codici_;
    int risposta_ = 0;
    QPoint trascina_;
};

}  // namespace stirpo
