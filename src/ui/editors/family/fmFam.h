#pragma once
// The family editor: a couple with their parents and grandparents in fourteen member
// boxes and their children in a list, the family's tags and its cataloguing data. The
// relation actions link and unlink members at once through the record store; Salva
// writes REFN, TYPE, RIN and the change date in one transaction.

#include "editors/family/MembriFamiglia.h"
#include "store/Transazioni.h"
#include "ui/windows/widgets/EditorRecord.h"
#include "ui/windows/widgets/Ritraducibile.h"
#include "windows/EsitoPasso.h"

#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTextEdit;

namespace stirpo {

class PaginaTag;
struct VociTagScritte;

class fmFam : public EditorRecord, public Ritraducibile {
    Q_OBJECT
public:
    // A flag of the change table is on, or a tag row waits to be written or deleted:
    // closing asks before it drops the change.
    bool ModificheDaSalvare() const override;
    void SalvaPrimaDiChiudere() override { Command2_Click(0); }
    explicit fmFam(QWidget* parent = nullptr);
    ~fmFam() override;

    // Columns of CambiFam.
    enum Colonna { kTagLista = 0, kRefn = 4, kType = 5, kRin = 6, kData = 7, kOra = 8, kColonne = 9 };
    // CambiFam: row 0 the flags, row 1 the keys of the rows shown.
    std::array<std::array<qint32, kColonne>, 2> CambiFam{};

    // Members and window state.
    MembriFamiglia VettoreMembri;
    QVector<FiglioFamiglia> VettoreFigli;
    MembroNuovoFamiglia MembroNuovo;
    // The person a new family is made for (opened whole for her): her name and sex.
    MembroNuovoFamiglia personaIntera_;
    bool MembroInSospeso = false;
    bool GenitoriInSospeso = false;
    bool MembriModificati = false;
    bool SalvataggioParziale = false;
    bool TagCaricatiFam = false;
    int RiquadroMenu = 0;

    // Controls.
    QMap<int, QLabel*> Label2;
    QTabBar* TabStrip1 = nullptr;
    std::array<QWidget*, 4> Frame2{};               // 0 members, 1 tags, 3 cataloguing
    std::array<QGroupBox*, 4> Frame1{};             // the member sections
    std::array<QRadioButton*, 4> Option1{};
    QListWidget* List2 = nullptr;                   // the children
    std::array<QLineEdit*, 14> Text1{};             // the member boxes
    QPushButton* Command4 = nullptr;
    QTextEdit* Text2 = nullptr;                     // summary of the person clicked last
    std::array<QLineEdit*, 3> Text3{};              // REFN, TYPE, RIN
    QCheckBox* Check1 = nullptr;
    EtichettaSegnalata* Label1 = nullptr;
    EtichettaSegnalata* Label6 = nullptr;
    std::array<QPushButton*, 3> Command2{};
    PaginaTag* PaginaTagFam = nullptr;              // ListView1(0), ListView1(1), Toolbar1

    // The name of member box Index ("" for an empty entry), as the name dialog reads it.
    QString TrovaVetG1(int Index) const;
    // False when the family has neither husband nor wife (or, new, lacks a spouse and has
    // no children) and no member waits to be written: the boxes are left as they are.
    bool RiempiMembriFam();
    void MostraNomeIdFam(int Index);
    void AzzeraCambiFam();
    // The tag page and the cataloguing boxes, once per window.
    void RiempiTagFam();
    void ImpostaDidascalieFam();
    void Ritraduci() override { ImpostaDidascalieFam(); }
    // A relation choice, with how it ended: Fatto; Fermato (refused, declined, or a window
    // it opened was cancelled); or Annullato for good: the choice of a first spouse was
    // cancelled, or the members reloaded to a family without husband and wife while the
    // relation menu ran the choice. A load that ran the choice closes the editor on Annullato.
    // nominato: the person the caller already named for the link (a new family's child),
    // linked without asking the user for one.
    EsitoPasso EseguiSceltaFam(quint8 scelta, const std::optional<QString>& nominato = std::nullopt);

    // Handlers by the controls' names.
    void Option1_Click(int Index);
    bool TabStrip1_BeforeClick();              // false refuses the change (message 220)
    void TabStrip1_Click(int scheda);
    void Text3_Change(int Index);
    void Text3_GotFocus(int Index);
    void Check1_Click();
    void Check1_GotFocus();
    // Salva (0), Chiudi (1), the values catalogue (2). Salva ends Rifiutato when a check
    // stopped it or nothing could be written; Chiudi ends Fermato when the user stays.
    EsitoPasso Command2_Click(int Index);
    void Command4_Click();
    // chiudi: the step before the focus was cancelled for good (the load's relation choice,
    // or the load of a new family for a person without a sex): the editor closes instead.
    void Text1_GotFocus(int Index, bool chiudi = false);
    void Text1_DblClick(int Index);
    void Text1_MouseDown(int Index, Qt::MouseButton bottone);
    void Text1_KeyDown(int Index, int tasto);
    void List2_GotFocus();
    void List2_DblClick();
    void List2_MouseDown();
    void List2_MouseUp(Qt::MouseButton bottone);
    void List2_KeyDown(int tasto);
    void Form_Activate();

    // The expanded section (0 children, 1 couple, 2 parents, 3 grandparents) and the
    // current box (0 to 13, 14 the children list).
    int SezioneEspansa() const { return sezione_; }
    // True once the window asked to close itself (also during its load, before showing).
    bool ChiusuraRichiesta() const { return chiudi_; }

    // The relation menu is Servizi().MenuRelazioniFamiglia: it arranges the main window's
    // mnuPopBut for this editor and shows it at the point (screen).
    // The individuals list opened for a choice is Servizi().SceltaMembro, given the link
    // it is for (kCodiceMembro); its outcome is cancelled when nobody was chosen, and
    // names the person chosen with her name and sex otherwise.
    static constexpr quint8 kCodiceMembro = 30;

    // FinestraEditor
    QString SessoMostrato() const override { return {}; }
    ListaVoci* ListView1(int i) override;
    int SchedaSelezionata() const override;
    StatoLista StatoList2() const override;
    int RiquadroFamiglia() const override { return riquadro_; }
    QString MembroFamiglia(int riquadro) const override { return TrovaVetG1(riquadro); }
    // The family chosen among the previous relations, shown when the box the editor
    // waits on (a spouse's) is still empty.
    void MostraFamigliaScelta(const QString& id) override;

protected:
    void CaricaRecord() override;
    QString ScriviRecord() override;
    QString IdRecord() const override;
    std::optional<QDateTime> TimbroSalvataggio() override;
    // The tag page has a page of its own.
    QString PaginaGuida() const override;
    void done(int r) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // The pages' controls and layouts: the members, the tags, the catalogue data.
    void CostruisciMembri();
    void CostruisciTag();
    void CostruisciCatalogo();
    // The controls' signals to their handlers.
    void CollegaFam();
    // Tab order: the boxes from the couple outwards, the children, then the buttons.
    void OrdineTabulazione();
    void CaricaEsistente();
    // The relation choice the load ran, if any, or its own cancel.
    EsitoPasso CaricaNuova();
    // The child selected in the children list of the person editor below, when a new
    // family is opened from that list (empty when no row is selected); none otherwise.
    std::optional<QString> FiglioDaCollegare() const;
    void DisponiSezioni();
    void DisponiTitoli();
    void MostraFigli();
    void EvidenziaRiquadro(int Index);
    void MostraScheda(const QString& id, const QString& nome);
    void Chiudi();
    void CambiaFamiglia(const QString& id, const QString& didascalia);
    void SeguiFuocoFam(QWidget* ora);
    // The steps of EseguiSceltaFam; anything but Fatto stops before the common tail.
    EsitoPasso CollegaMembro(quint8 scelta, int b, const std::optional<QString>& nominato);
    // The steps of CollegaMembro: the chosen person (none when nobody was chosen or
    // saved), then one link per kind of box.
    // The person a member box takes, as the pick or the new person's editor handed her
    // back: her ID, name and sex, and the code of the link she joins by.
    struct MembroScelto {
        QString id;
        QString nome;
        QString sesso;
        quint8 codice = 0;
    };
    std::optional<MembroScelto> ScegliMembroDaCollegare(quint8 scelta, const std::optional<QString>& nominato);
    // The member in the partner box of b; none when that box is
    // empty (the relation chooser then lists families of a single parent too).
    std::optional<stirpo::MembroFamiglia> PartnerPresente(int b);
    EsitoPasso CollegaComeConiuge(int b, const MembroScelto& membro);
    bool CollegaComeGenitore(int b, const MembroScelto& membro);
    bool CollegaComeFiglio(const QString& figlio, quint8 codice);
    bool ScollegaMembro(int b);
    // The member's unlink from this family's record and the current row, which becomes the
    // member's pointer row.
    EsitoScrittura ScollegaDallaFamiglia(QString famiglia, QString persona, const QString& ruolo);
    // apertoAnnullato: the member's editor opened by the choice was cancelled.
    EsitoPasso CodaComune(int b, bool apertoAnnullato);
    bool RiquadroPieno(int i) const;
    // The spouse shown in the husband's or the wife's box of a family not stored yet: the
    // family's only member, which Salva writes as the family. None when there is none.
    std::optional<QString> ConiugeInSospeso() const;
    // Salva's first step for such a family: the family written with its spouse (a number
    // taken meanwhile moves it to the next one). False when the store refused it.
    bool ScriviConiugeInSospeso();
    QString FiglioSelezionato() const;
    // The row of List2 it highlights (current and selected), -1 when none.
    int rigaFiglio() const;

    int sezione_ = 1;
    int riquadro_ = 0;
    int schedaPrima_ = 0;
    bool nuova_ = false;
    bool caricando_ = false;
    bool chiudi_ = false;
    bool scaricata_ = false;
    // The item the editor runs: the relation menu's choice while Command4_Click runs it,
    // 0 once one of the editor's own choices has run; before that, the item its opener
    // ran (the opening value's).
    std::optional<quint8> azione_;
    quint8 AzioneInCorso() const;
    std::array<qint32, kColonne> chiaviScritte_{};
    std::unique_ptr<VociTagScritte> vociScritte_;
};

// The opener of kind 10: a family editor shown modally.
EsitoFinestra ApriFinestraFamiglia(const Apertura& apertura = {});
// Fills the editor's steps in the services: its relation menu and pick of a member.
void CollegaEditoreFamiglia();

}  // namespace stirpo
