#pragma once
// The chooser of previous relations: in spouse mode the person's spouse families, so
// that a new link can join one of them; in children mode a family's children, so that an
// unlink can remove one of them instead of the member. It only chooses: Scelta() is its
// answer, the row chosen or the cancel. Modal, loaded fresh at each use; where the
// choice is empty or implied it unloads without showing.

#include "store/Finestre.h"
#include "ui/windows/widgets/EsitoChiusura.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTreeWidget;

namespace stirpo {

class fmRelPrec : public QDialog, public EsitoChiusura {
    Q_OBJECT
public:
    // Columns of ListView1 (the row text is column 0).
    static constexpr int kConFamiglia = 1, kConConiuge = 2, kConFigli = 3;  // spouse mode
    static constexpr int kFigTipo = 1, kFigId = 2;                         // child mode

    // persona: whose spouse families the spouse mode lists.
    explicit fmRelPrec(const QString& persona = QString(), OpzioniRelazioni opzioni = {}, QWidget* parent = nullptr);

    QTreeWidget* ListView1 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    std::array<QPushButton*, 2> Command1{};   // Procedi, Annulla
    QLabel* Label1 = nullptr;
    QTextEdit* Text1 = nullptr;
    bool ListaCaricata = false;

    void Form_Load();
    void Form_Activate();        // the first activation fills the list, or unloads
    void Mostra();               // load, first activation, then modal until unloaded

    void Command1_Click(int Index);
    void Option1_Click(int Index);
    void ListView1_DblClick();
    void ListView1_ColumnClick(int colonna);

    bool Scaricata() const { return scaricata_; }
    // The answer so far: the row chosen (the person given while none), its kind of
    // family, the option last chosen, and whether the choice was cancelled.
    RelazioneScelta Scelta() const;

    // Escape cancels, as the close box does.
    void reject() override;

protected:
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void RiempiConiugi();
    void RiempiFigli();
    bool SceltaImplicita() const;
    void Scarica();

    const QString persona_;
    const OpzioniRelazioni opzioni_;
    bool modoConiugi_ = true;
    bool scaricata_ = false;
    RelazioneScelta scelta_;
};

// The chooser as the relation operations and the editors reach it: shows it for the
// person and returns its answer.
class SceltaRelPrecFinestra : public SceltaRelazioni {
public:
    RelazioneScelta Scegli(const QString& persona, OpzioniRelazioni opzioni) override;
};

// Puts the chooser into FinestraRelPrec (start-up, and tests that want the real one).
void RegistraSceltaRelPrec();

}  // namespace stirpo
