#pragma once
// The individual editor: one person with name and sex, parents, spouses and children,
// the record's restriction, the catalogue numbers and the change date. Name, sex and the
// family links are written elsewhere (the name dialog, the relation actions); Salva
// writes the restriction, the catalogue numbers and the change stamp in one transaction.

#include "editors/person/NomiPersona.h"
#include "ui/windows/widgets/EditorRecord.h"
#include "ui/windows/widgets/ListaAlbero.h"
#include "ui/windows/widgets/Ritraducibile.h"
#include "windows/EsitoPasso.h"

#include <QTreeWidget>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTextEdit;
class QTimer;

namespace stirpo {

class PaginaTag;
struct VociTagScritte;
struct TagRecordLetti;
class PannelloAssociati;

// A relatives list: a tree of flat rows reachable as the lists' interface of the window
// core (sub-items from 1, as the selection reads them).
class ListaParenti : public ListaAlbero {
    Q_OBJECT
public:
    using ListaAlbero::ListaAlbero;
    int AggiungiRiga(const QString& testo, int icona, const QString& tag) override;
};

class fmIndi : public EditorRecord, public Ritraducibile {
    Q_OBJECT
public:
    // A flag of the change table is on, or a list holds a row not written yet (an entry
    // taken from the archive, a tag row) or ticked for deletion: closing asks before it
    // drops the change.
    bool ModificheDaSalvare() const override;
    void SalvaPrimaDiChiudere() override { Command2_Click(0); }
    // The captions in the current language (at opening and after a language change).
    void ImpostaDidascalieIndi();
    void Ritraduci() override { ImpostaDidascalieIndi(); }
    // What the name dialog the editor's name button opens is to show: this person.
    Apertura AperturaNome() const;
    // ... and what it is to know around it: this person, and why the editor opens it (its
    // name button, a new person's first activation, its relatives button) with the values
    // that reason presets from.
    ContestoNome ContestoDelNome(MotivoNome motivo = MotivoNome::NomePersona) const;
    explicit fmIndi(QWidget* parent = nullptr);
    ~fmIndi() override;

    // Columns of CambiIndi.
    enum Colonna {
        kTag = 0, kAssoNote = 7, kAssoFonti = 8, kAsso = 9, kRefn = 10, kType = 11, kRin = 12,
        kAfn = 13, kRfn = 14, kAssoType = 15, kAssoRela = 16, kData = 17, kOra = 18, kResn = 19,
        kColonne = 20
    };
    // Columns of the relatives lists as sub-items (the row text is column 0).
    enum ColonnaGenitori { kGenMadre = 1, kGenFamiglia = 2, kGenTipo = 3 };
    enum ColonnaConiugi { kConId = 1, kConFamiglia = 2 };
    enum ColonnaFigli { kFigId = 1, kFigFamiglia = 2, kFigTipo = 3 };

    // CambiIndi: row 0 the flags, row 1 the keys of the rows shown.
    std::array<std::array<qint32, kColonne>, 2> CambiIndi{};

    // Public members other windows reach by name.
    int IndiceParente = 0;
    bool ObbligaSesso = false;
    bool SessoObbligato() const override { return ObbligaSesso; }
    int ParenteInCorso() const override { return IndiceParente; }
    void InformaCambioAsso(int Index) override;

    // Window state.
    bool NuovaPersona = false;
    bool ArchivioScritto = false;
    bool PersonaModificata = false;
    bool CreatoInContesto = false;
    bool SalvaSenzaChiudere = false;
    bool SalvataggioParziale = false;
    bool TagRiempiti = false;
    bool AssociatiRiempiti = false;

    // Controls.
    QTabBar* TabStrip1 = nullptr;
    std::array<QWidget*, 4> Frame2{};
    QTextEdit* Text1 = nullptr;                     // person summary
    QPushButton* Command5 = nullptr;
    std::array<QLineEdit*, 2> Label7{};             // name and sex
    std::array<QPushButton*, 3> Command4{};
    std::array<ListaParenti*, 3> Lista2{};          // ListView2(0..2)
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    std::array<QLineEdit*, 7> Text3{};
    QMap<int, QLabel*> Label2;
    std::array<QPushButton*, 3> Command2{};
    QCheckBox* Check1 = nullptr;
    EtichettaSegnalata* Label1 = nullptr;
    EtichettaSegnalata* Label6 = nullptr;
    QTimer* Timer1 = nullptr;
    ListaParenti* Lista1Tag = nullptr;              // kept hidden: the tag page's list stands in its place
    PaginaTag* PaginaTagIndi = nullptr;             // ListView1(0), ListView1(1), Toolbar1
    std::array<QListWidget*, 3> Liste1{};           // List1(7..9)
    PannelloAssociati* Associati = nullptr;         // the association panel of page 3

    // Handlers by the controls' names.
    // Salva (0), Chiudi (1), Catalogo (2), with how the button ended (the tag page and the
    // association panel save through it): Fatto, Fermato with nothing done (a relative above
    // a family editor still without its sex, a close not confirmed), or Rifiutato (a save
    // turned down by a check or by the store).
    EsitoPasso Command2_Click(int Index);
    void Check1_Click();
    void Option1_Click(int Index);
    void Timer1_Timer();
    void Text3_Change(int Index);
    void Text3_GotFocus(int Index);
    void Label7_Change();
    void Label7_DblClick();
    bool TabStrip1_BeforeClick(int scheda);     // false refuses the change (message 224)
    void TabStrip1_Click(int scheda);
    // The name dialog on this person, for the reason given (the name button's by default).
    void Command5_Click(MotivoNome motivo = MotivoNome::NomePersona);
    void AzzeraCambiIndi();
    // The person of Label5 into the name and sex boxes, the relatives lists and the
    // restriction, as an existing person's Load reads them.
    void LeggiPersona();

    // The name dialog (kind 13), shown modally, is Servizi().DialogoNomePersona, given
    // AperturaNome() and ContestoDelNome(); its outcome says whether it wrote.

    // How a relation action ended: the relations changed (the lists are read again),
    // nothing was done, or the choice was cancelled or refused.
    enum class EsitoParente { Modificata, Nulla, Annullata };
    // Relation actions: link, open, unlink parents, spouses and children through the
    // main window's relation menu (Command4, the lists' right button and F8), which returns
    // how the action chosen ended (Nulla when the menu ran none).
    EsitoParente EseguiSceltaIndi(quint8 scelta, int lista);
    EsitoParente Command4_Click(int Index);
    EsitoParente ListView2_MouseUp(int Index, Qt::MouseButton pulsante, QPoint punto);
    void ListView2_DblClick(int Index);
    void ListView2_KeyDown(int Index, int tasto);
    void ListView2_ItemClick(int Index);
    void ListView2_ColumnClick(int Index, int colonna);
    // The relation menu is Servizi().MenuRelazioniPersona: it arranges the main window's
    // mnuPopBut for this editor, shows it at the point (screen) and returns the item
    // chosen.
    // The individuals list opened for a choice is Servizi().SceltaParente, with its
    // outcome (cancelled when no choice was made).

    // FinestraEditor
    QString SessoMostrato() const override;
    ListaVoci* ListView1(int i) override;
    ListaVoci* ListView2(int i) override;
    QListWidget* List1(int i) override;
    QString VoceList1(int i) const override;
    int SchedaSelezionata() const override;

protected:
    void CaricaRecord() override;
    QString ScriviRecord() override;
    QString IdRecord() const override;
    std::optional<QDateTime> TimbroSalvataggio() override;
    QString PaginaGuida() const override { return QStringLiteral("fmIndi.htm"); }
    void done(int r) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The pages' controls and layouts: the person and the relatives, the tags, the
    // associations and the catalogue data.
    void CostruisciPersona();
    void CostruisciTag();
    void CostruisciCatalogo();
    // The controls' signals to their handlers.
    void CollegaIndi();
    void LeggiIndividuo();
    void RiempiConiugiIndi();
    void RiempiGenitoriIndi();
    void RiempiFigliIndi();
    void LeggiRestrizioneIndi();
    void RiempiCatalogoIndi(const TagRecordLetti& letti);
    void ChiudiFlag();
    // True (after its message) when the person is new and has neither a name nor a sex.
    bool PersonaVuota();
    // False when the store turned the save down.
    bool SalvaPersona();
    void SeguiFuocoIndi(QWidget* ora);
    void CollegaRelazioni();
    bool FiltroParenti(QObject* o, QEvent* e);
    // False (after message 9602) when a window above deleted the person.
    bool PersonaPresente();
    EsitoParente MenuParenti(int Index, QPoint punto, bool daLista);
    void RiempiParenti();
    // The steps of EseguiSceltaIndi, one per choice.
    EsitoParente CollegaParenteNuovo(int lista, const QString& io);
    EsitoParente CollegaParenteScelto(int lista, const QString& io);
    void ApriParente(int lista);
    // The record the selected row of relatives list lista stands for: the parents' family,
    // the spouse, the child; "" without a selected row.
    QString ParenteSelezionato(int lista) const;
    EsitoParente ScollegaParente(int lista, const QString& io);
    void Rosso(QWidget* w, bool rosso);
    bool Rosso(QWidget* w) const;

    int schedaPrima_ = 0;
    bool caricando_ = false;
    bool scaricata_ = false;
    std::array<qint32, kColonne> chiaviScritte_{};
    std::unique_ptr<VociTagScritte> vociScritte_;
};

// The opener of kind 9: an individual editor shown modally.
EsitoFinestra ApriFinestraIndividuo(const Apertura& apertura = {});
// Fills the editor's steps in the services: its name dialog, relation menu and pick of a
// relative.
void CollegaEditorePersona();

}  // namespace stirpo
