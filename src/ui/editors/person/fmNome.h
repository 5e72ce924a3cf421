#pragma once
// The name dialog: one GEDCOM NAME line split into its parts, the person's sex, capital
// initials (on the part being typed: the line is always the parts as their boxes hold
// them, so a change touches only the part edited). Salva hands the line to the person's own name (SalvaNomeIndividuo) or to a
// further NAME row (SalvaTag). Modal, one at a time; registered as FinestraNome while
// loaded, so the name writer and the change of sex read its options.

#include "editors/person/LetturePersona.h"
#include "editors/person/NomiPersona.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "ui/windows/widgets/EsitoChiusura.h"
#include "ui/windows/widgets/Ritraducibile.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stirpo {

class fmNome : public QDialog, public DialogoNome, public Ritraducibile, public EsitoChiusura {
    Q_OBJECT
public:
    explicit fmNome(QWidget* parent = nullptr);
    ~fmNome() override;

    // Controls, by the names the dialog gives them.
    std::array<QLineEdit*, 6> Text2{};      // NPFX, GIVN, SPFX, SURN, NSFX, NICK
    std::array<QLabel*, 6> Label1{};        // their labels: NPFX, GIVN, NICK, SPFX, SURN, NSFX
    QLineEdit* Label5 = nullptr;            // the full NAME line
    std::array<QLabel*, 2> Label6{};        // the person's ID; the caption of the context line
    std::array<QRadioButton*, 3> Option2{}; // undefined, male, female
    QCheckBox* Check1 = nullptr;            // capital initials
    QPushButton* Command1 = nullptr;        // Salva
    QPushButton* Command2 = nullptr;        // Chiudi
    std::array<QGroupBox*, 3> Frame{};      // Frame1, Frame2, Frame3

    // Load: captions, the name, the sex preset, the visit. Then Mostra runs it modally.
    // What the dialog shows, as its caller gives it; set before Carica.
    void ImpostaApertura(const Apertura& apertura) { apertura_ = apertura; }
    // What it is to know of the windows around it (the node, the person chosen, the
    // editors below), as its caller gives it; set before Carica.
    void ImpostaContesto(ContestoNome contesto) { contesto_ = std::move(contesto); }
    void Carica();
    void Mostra();
    void TraduciNome();
    void Ritraduci() override { TraduciNome(); }

    // Events by the controls' names.
    void Text2_Change(int Index);
    // The user typed into a part box: capital initials on that part, while ticked.
    void Text2_Edited(int Index);
    void Label5_Change();
    void Option2_Click(int Index);
    void Command1_Click();
    void Command2_Click();

    // DialogoNome
    bool Opzione(int indice) const override;
    bool Abilitato() const override;
    void Scarica() override;

    bool Scaricata() const { return scaricata_; }

    // Esc and the close box: typing not saved is asked about first, as Chiudi does.
    void reject() override;

protected:
    void done(int r) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    Apertura apertura_;
    ContestoNome contesto_;
    ModoFinestra modo_ = ModoFinestra::Record;   // the mode it works in: the opening's, a field once saved as one
    // Salva once the line is accepted: the person's name or a further NAME row, and the
    // outcome for the caller.
    void SalvaNome();
    // Before the user closes the dialog: a name or sex typed and not saved is asked about
    // (save, drop it, or stay). True: the dialog may close; false: it stays, or the save
    // the user asked for ran.
    bool ConfermaChiusura();
    // The boxes in their frames, the full name, the context and the commands; the tab order.
    void DisponiNome();
    void CaricaNome();
    bool LeggiPersonaDelNodo();
    void ImpostaSessoFn();
    void ImpostaSesso(const QString& sesso);
    void Scegli(int opzione);        // sets an option not set before, as a click would
    void MostraRiga(const QString& riga);
    // Shows the person read (its name at chiaveNome); false when none was read.
    bool LeggiPersona(const std::optional<PersonaLetta>& persona, qint64 chiaveNome);
    void CaricaParti(const NomeDiviso& diviso, const QString& idRecord, qint64 chiaveNome);
    // The parts a save writes with the name at chiaveNome: none for a name not loaded.
    PartiNomeDaScrivere PartiCambiate(qint64 chiaveNome) const;
    // Marks the full-name box while the line is longer than the archive holds.
    void SegnalaLunghezza();
    int LunghezzaNomeMassima() const;

    bool caricando_ = false;
    bool riscrivendo_ = false;       // a part box or the line written back from code
    bool scaricata_ = false;
    bool digitato_ = false;          // the user typed a part or the line, or clicked a sex
    QString rigaComposta_;           // the line the parts (or the load) last put in Label5
    RegistrazioneSlot<DialogoNome> registrazione_{FinestraNome};   // FinestraNome while loaded
    bool caricandoParti_ = false;    // the boxes filled from a stored name: its line stays as stored
    // The name loaded, whose part rows a save keeps in step with the boxes.
    bool nomeCaricato_ = false;
    qint64 chiaveNome_ = 0;
    PartiDelNome partiCaricate_;
    std::array<bool, 6> conRiga_{};
};

// The context of the name dialog as the selection and the open windows give it: what the
// menus, which act on the user's selection, hand to it (MotivoNome::Selezione); a caller
// with a reason of its own sets it and the values that go with it.
ContestoNome ContestoNomeDaFinestre(const Apertura& apertura);

// Shows the name dialog for the value and the context given, and hands back its outcome
// (EsitoFinestra::scritto when its save wrote into the archive).
EsitoFinestra ApriNomeNelContesto(const Apertura& apertura, const ContestoNome& contesto);
// The opener of kind 13: the context from the selection (ContestoNomeDaFinestre).
EsitoFinestra ApriFinestraNome(const Apertura& apertura);

}  // namespace stirpo
