#pragma once
// The chronology dialog: which records, calendar, notes, changes and order the
// chronology lists, and for the day-of-the-year listing the day and month; and the run
// of the chronology with the dialog's choices.

#include "ui/windows/widgets/EsitoChiusura.h"
#include "ui/windows/widgets/Ritraducibile.h"
#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;

namespace stirpo {

class fmOggi : public QDialog, public Ritraducibile, public EsitoChiusura {
    Q_OBJECT
public:
    explicit fmOggi(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;   // day and month
    QGroupBox* Frame2 = nullptr;   // order
    QGroupBox* Frame3 = nullptr;   // calendar
    QGroupBox* Frame4 = nullptr;   // changes
    QGroupBox* Frame5 = nullptr;   // notes
    QGroupBox* Frame6 = nullptr;   // record kinds
    std::array<QRadioButton*, 4> Option1{};
    std::array<QRadioButton*, 3> Option2{};
    std::array<QRadioButton*, 3> Option3{};
    std::array<QRadioButton*, 3> Option4{};
    std::array<QCheckBox*, 3> Check1{};
    QListWidget* List1 = nullptr;
    std::array<QSlider*, 2> Slider1{};
    std::array<QLabel*, 2> Label1{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    int Calendario() const;          // the selected calendar 0-5
    void List1_Click();
    void Option2_Click();
    void Option4_Click();
    void Slider1_Scroll(int indice);
    void Command1_Click();
    void Command2_Click();
    void TraduciOggi();
    void Ritraduci() override { TraduciOggi(); }

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void etichettaMese();
};

// Runs the chronology in mode Modo (0 by date, 1 one day, 2 by month and day) with the
// choices of dialogo, or of a new dialog's start state when none is given; closes the
// dialog, opens the report window and tells of a failure with message 211 (closing the
// window then).
void OggiRiempi(quint8 Modo, fmOggi* dialogo = nullptr);

// Opens the chronology dialog modally; "Procedi" and "Chiudi" end it cancelled.
void ApriCronologia(QWidget* parent);

// Today in the display calendar: its day and month into GiornoOggi and MeseOggi.
void ImpostaOggi();

}  // namespace stirpo
