#pragma once
// The notice of where the program keeps its files and folders, shown at the end of
// start-up until the user ticks that it need not be shown again. From it the user can
// print its text, open the options on the object-folder page, or check an archive.

#include "ui/windows/widgets/Ritraducibile.h"
#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextDocument;

namespace stirpo {

class fmPosizioniFile : public QDialog, public Ritraducibile {
    Q_OBJECT
public:
    explicit fmPosizioniFile(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* TextBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    std::array<QPushButton*, 4> Command1{};

    void TraduciPosizioni();

    void Ritraduci() override { TraduciPosizioni(); }
    void Command1_Click(int indice);

    // The text is printed through Servizi().StampaPosizioniFile (the system's print
    // dialog).

protected:
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
};

// Shows the notice modally unless setting "mostrapos" of "Generale" is "0".
void MostraPosizioniFile(QWidget* parent);
// Fills the notice's step in the services: the print of its text.
void CollegaPosizioniFile();

}  // namespace stirpo
