#pragma once
// The object-files copy dialog: the archive and the folder of the copies ("Da" above,
// "A" below), what to do with a target file that exists, the restore method, the report
// of every file copied, and Procedi, Relazione and Chiudi. The runs themselves are
// CopiaOggettiLavoro's (src/files/CopiaOggetti).

#include "files/CopiaOggetti.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace stirpo {

struct RichiestaCopia;

class fmCopia : public QDialog {
    Q_OBJECT
public:
    explicit fmCopia(QWidget* parent = nullptr);

    std::array<QLabel*, 2> Label2{};
    std::array<QLabel*, 2> Label1{};
    std::array<QPushButton*, 2> Command5{};
    QGroupBox* Frame1 = nullptr;  // the restore method
    QGroupBox* Frame2 = nullptr;  // a target file that exists
    std::array<QRadioButton*, 6> Option1{};
    QTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

    // "True" for a backup, "False" for a restore; set before the paths.
    void ImpostaModo(bool backup);
    // Sets a path label and takes both paths again from the labels.
    void ImpostaPercorso(int indice, const QString& testo);
    void Label1_Change(int indice);
    void Command5_Click(int indice);
    void Command1_Click();
    void Command2_Click();
    void TraduciCopia();

    CopiaOggettiLavoro& Lavoro() { return lavoro_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QLayout* CreaPercorsi();
    QLayout* CreaMetodi();
    QLayout* CreaComandi();
    void Attiva();
    CopiaOggettiLavoro lavoro_;
    bool backup_ = true;
};

// Shows the dialog modally as CopiaApriArchivio asks; installed as MostraCopiaOggetti.
void MostraCopia(const RichiestaCopia& richiesta);
// Puts MostraCopia where the archive copies reach it.
void CollegaCopia();

}  // namespace stirpo
