#pragma once
// The whole-archive report dialog: the records of chosen kinds, or one sheet per
// individual, in the chosen order of the individuals; "Interrompi" stops a running
// report, and the dialog closes after every run.

#include "ui/windows/widgets/EsitoChiusura.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace stirpo {

class fmRelArc : public QDialog, public EsitoChiusura {
    Q_OBJECT
public:
    explicit fmRelArc(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;                 // record kinds
    std::array<QGroupBox*, 2> Frame2{};          // 0 sort order, 1 content
    std::array<QCheckBox*, 11> Chk{};            // H M C I F R S N O E G
    std::array<QRadioButton*, 5> Option1{};      // 0-2 sort, 3 selected records, 4 sheets
    // The progress line: the whole text, shown on one line of the dialog's width (cut short
    // with "..." when longer, the whole of it in the tip); it never makes the dialog wider.
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;             // Procedi
    QPushButton* Command2 = nullptr;             // Annulla
    QPushButton* Command3 = nullptr;             // Interrompi

    void Chk_Click(int indice);
    void Option1_Click(int indice);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreaControlli();
    void Traduci();
};

// Opens the dialog modally, the abort flag cleared; "Annulla" ends it cancelled.
void ApriRelazioneCompleta(QWidget* parent);

}  // namespace stirpo
