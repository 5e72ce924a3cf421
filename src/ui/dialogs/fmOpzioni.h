#pragma once
// The options dialog: the settings of section "Generale" on six pages. "&Applica" puts
// the controls into the program-wide settings and applies them to the running program,
// "&Salva" does the same and writes the section, "&Chiudi" leaves both alone. The
// language list, "Cancella cronologia", the choosers and the registration of a new
// archive folder act at once.

#include "ui/windows/widgets/EsitoChiusura.h"
#include "ui/windows/widgets/Ritraducibile.h"
#include "ui/windows/widgets/ServiziFinestre.h"

#include <QDialog>
#include <QMap>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTabBar;

namespace stirpo {

class fmOpzioni : public QDialog, public Ritraducibile, public EsitoChiusura {
    Q_OBJECT
public:
    // Builds the pages and runs the Load: the controls show the settings.
    explicit fmOpzioni(QWidget* parent = nullptr);
    ~fmOpzioni() override;

    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* Pagine = nullptr;
    std::array<QWidget*, 6> Frame10{};
    // Page 1: linked events, unit, language, Unicode, associations, text length.
    std::array<QGroupBox*, 3> Frame13{};
    QGroupBox* Frame9 = nullptr;
    QGroupBox* Frame11 = nullptr;
    std::array<QRadioButton*, 6> Option6{};
    std::array<QRadioButton*, 2> Option7{};
    QListWidget* List1 = nullptr;
    std::array<QCheckBox*, 2> Check2{};
    QSlider* Slider2 = nullptr;
    QLabel* Label4 = nullptr;
    // The ANSI code page of GEDCOM files that name none: the first choice follows the
    // language of the system, the others are the Windows ANSI code pages.
    QGroupBox* Frame14 = nullptr;
    QComboBox* Combo1 = nullptr;
    // Page 2: the auxiliary programs.
    QGroupBox* Frame6 = nullptr;
    std::array<QGroupBox*, 2> Frame3{};
    std::array<QLineEdit*, 2> Text1{};
    std::array<QLineEdit*, 4> Text2{};
    std::array<QPushButton*, 6> Command3{};
    std::array<QRadioButton*, 2> Option3{};
    // Page 3: trees, colour and wallpaper.
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QGroupBox* Frame8 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    std::array<QRadioButton*, 2> Option2{};
    std::array<QRadioButton*, 2> Option4{};
    QLabel* Label1 = nullptr;        // the colour sample
    QPushButton* Command6 = nullptr;
    QLineEdit* Text4 = nullptr;
    QPushButton* Command4 = nullptr;
    // Page 4: the history.
    QCheckBox* Check1 = nullptr;
    QPushButton* Command7 = nullptr;
    QSlider* Slider1 = nullptr;
    std::array<QLabel*, 2> Label2{};
    std::array<QLabel*, 2> Label3{};
    QProgressBar* ProgressBar1 = nullptr;
    // Page 5: start-up.
    QGroupBox* Frame12 = nullptr;
    QMap<int, QRadioButton*> Option8;   // by start-window value
    QGroupBox* Frame4 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command8 = nullptr;
    QCheckBox* Check3 = nullptr;
    // Page 6: shared files.
    std::array<QRadioButton*, 4> Option5{};
    std::array<QLineEdit*, 3> Text5{};
    std::array<QPushButton*, 5> Command10{};
    QCheckBox* Check4 = nullptr;        // Check4(0)
    // Below the pages.
    QPushButton* Command1 = nullptr;    // &Salva
    QPushButton* Command2 = nullptr;    // &Applica
    QPushButton* Command9 = nullptr;    // &Chiudi

    void Form_Load();
    void TraduciOpzioni();
    void Ritraduci() override { TraduciOpzioni(); }
    void ApplicaOpzioni();
    void TabStrip1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command9_Click();
    void Command3_Click(int Index);
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command10_Click(int Index);
    void Check3_Click();
    void Option5_Click(int Index);
    void Option6_Click(int Index);
    void List1_ItemCheck(int Item);
    void Slider1_Change();
    void Slider2_Change();

    // The program these associations name: this program's executable.
    static QString ProgrammaProprio();

protected:
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    QWidget* creaPagina1();
    QWidget* creaPagina2();
    QWidget* creaPagina3();
    QWidget* creaPagina4();
    QWidget* creaPagina5();
    QWidget* creaPagina6();
    void collega();
    void applicaAssociazioni();
    void applicaUnicode();
    void applicaCartellaOggetti();
    // Salva's offer to fit the open archive's text fields to the length chosen here.
    void adattaArchivioAperto();
    int vociCronologia() const;
    // Steps of Form_Load: the programs and files, the history, the file associations.
    void mostraProgrammi();
    void mostraCronologia();
    void mostraAssociazioniFile();
    bool primaVolta_ = true;
    bool modoCopiaCambiato_ = false;   // the user picked a shared-file mode
    int dimensioneCaricata_ = 0;       // the text length of new archives the dialog was loaded with
    void mostraColore(const QColor& colore);   // a colour chosen for this window: its sample
    RegistrazioneColore colore_{Vista::Opzioni, [this](const QColor& c) { mostraColore(c); }};
};

// Shows the options dialog modally over the main window (on the page PaginaOpzioni asks).
void ApriOpzioni();
// Puts ApriOpzioni where the Albero menu, the auxiliary-programs menu, the toolbars and
// the list windows reach the options dialog.
void CollegaOpzioni();

}  // namespace stirpo
