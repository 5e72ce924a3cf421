#pragma once
// The quick-start dialog: offered after start-up when no usable archive is current, it
// lets the user begin with a first individual, family, event or group, or the file
// window. The dialog keeps the choice (Scelta: 0 nothing, 1000 + option).

#include <QDialog>
#include <QVector>

class QPushButton;

namespace stirpo {

class fmIniVel : public QDialog {
    Q_OBJECT
public:
    explicit fmIniVel(QWidget* parent = nullptr);

    QVector<QPushButton*> Option1;     // 0 individual, 1 family, 2 event, 3 group, 4 file window
    QVector<QPushButton*> Command1;    // 0 "Procedi", 1 "Chiudi"

    void Option1_Click(int Index);
    void Command1_Click(int Index);

    // A close that does not come from the two buttons (close box, Esc, shutdown).
    void reject() override;

    // What the user chose: 0 nothing, 1000 + the option pressed before "Procedi".
    int Scelta() const { return scelta_; }

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    int scelta_ = 0;
};

// After start-up: without a usable current archive, offers the quick-start dialog and
// opens what the user picks; gestito is True when a window was opened.
void InizioVeloce(bool& gestito);

}  // namespace stirpo
