#pragma once
// The program's own message box: a borderless modal box with the composed text, one of
// five icons and a column of link-like commands ending with the help command. Lengths
// are twips (1/1440 inch), converted at the screen's logical resolution.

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

    // Shows a message modally, centred on the screen; returns the code chosen.
    static int Mostra(const MessageRequest& richiesta, QWidget* parent = nullptr);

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
    void mousePressEvent(QMouseEvent* e) override;  // drags the borderless box
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;       // the double frame
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void lbComando_MouseMove(int Index);
    void Timer1_Timer();
    void Evidenzia(QLabel* l, bool acceso);

    MessageRequest richiesta_;
    QVector<int> codici_;
    int risposta_ = 0;
    QPoint trascina_;
};

}  // namespace stirpo
