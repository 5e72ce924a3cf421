#pragma once
// The frame of the record editors of notes, sources, objects, repositories, submitters,
// submissions, headers and groups, on the editor base: the change table, the load that
// dispatches the record's rows to the fields, the values-catalogue context of the
// focused field, the change-date tick, the link lists with their buttons, and Salva
// inside the base's one transaction. What lives on screen (the flags, the keys, the
// lists, the list windows' rows) changes only once a save stood.

#include "editors/records/RigheRecord.h"
#include "store/Transazioni.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/EditorRecord.h"
#include "ui/windows/widgets/Ritraducibile.h"

#include <QMap>
#include <QPoint>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QCheckBox;
class QGroupBox;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QVBoxLayout;
class QLineEdit;
class QPushButton;

namespace stirpo {

class ListaCollegamenti;

// An editor's row of the member table.
struct MembroCornice {
    int tipo = 0;                // record kind
    QString nome;                // form name on the window stack ("fmNota")
    QString tagRecord;           // "NOTE"
    QChar lettera;               // of a new ID ('N')
    int parti = 0;               // parts of the change table (0 To parti - 1)
    int flagData = -1;           // the CHAN date and time parts, -1 without CHAN
    int flagOra = -1;
    bool regolaChiusura = true;  // the close box above no other editor cancels
    bool controlla = false;      // has the spelling check
    QString pagina;              // F1 page
};

class EditorCornice : public EditorRecord, public Ritraducibile {
    Q_OBJECT
public:
    explicit EditorCornice(const MembroCornice& membro, QWidget* parent = nullptr);
    ~EditorCornice() override;
    // Every caption again, in the current language (after a language change).
    void Ritraduci() override {
        TraduciCornice();
        Traduci();
    }

    const MembroCornice& Membro() const { return membro_; }

    // What the save of the sub-record a pane shows beside its list (a source's use, a
    // citation) came to: nothing changed, written, the user said No to message 217, a
    // field check refused it (message 32), or the archive failed (reported).
    enum class EsitoRiquadro { Niente, Scrivi, No, Rifiutato, Errore };

    // The change table: flag i (0 or 1) and key i (the row shown for part i, 0 none).
    qint32 Flag(int i) const;
    qint64 Chiave(int i) const;
    void ImpostaFlag(int i, qint32 valore);
    bool QualcheFlag() const;
    // A field changed and not saved, or a record picked for a link list and not written
    // yet: Chiudi asks before it drops it.
    bool ModificheDaSalvare() const override;
    void SalvaPrimaDiChiudere() override { Command2_Click(0); }
    // The clearer: every flag back to 0, the keys stay.
    void AzzeraCambi();

    bool NuovoRecord = false;
    bool SalvaDaCollegamento = false;
    bool CollegatoInContesto = false;
    qint64 ChiaveChan = 0;

    // Controls every member has.
    QMap<int, QLineEdit*> Text1;
    QMap<int, QLabel*> Label2;
    QVector<QPushButton*> Command2;               // Salva, Chiudi, Catalogo, Controlla
    QCheckBox* Check1 = nullptr;
    EtichettaSegnalata* Label1 = nullptr;         // CHAN date
    EtichettaSegnalata* Label6 = nullptr;         // CHAN time
    QGroupBox* Frame1 = nullptr;
    QMap<int, QPushButton*> Command1;
    // Single links: the linked record's ID in Label3(i), its button Command4(i).
    QMap<int, QLabel*> Etichetta3;
    QMap<int, QPushButton*> Command4;

    // Handlers by the controls' names.
    void Text1_Change(int Index);
    virtual void Text1_GotFocus(int Index);
    void Check1_Click();
    void Check1_GotFocus();
    virtual void Command1_Click(int Index);
    void Command1_GotFocus(int Index);
    virtual void Command2_Click(int Index);
    virtual void List1_DblClick(int Index);
    virtual void Command4_Click(int Index);

    // The link popup under a link button: arranges the main window's mnuPopBut for the
    // editor, shows it at the point (screen) and returns the item chosen (0 none). Tests
    // put a script in its place.
    using MostraPopBut = std::function<quint8(EditorCornice& editor, QPoint punto)>;
    static MostraPopBut& PopBut();

    // FinestraEditor
    QListWidget* List1(int i) override;
    QString VoceList1(int i) const override;
    QString Label3(int i) const override;
    void ImpostaLabel3(int i, const QString& testo) override;

protected:
    // A single-valued text field Text1(indice) of the tag, with its caption Label2(indice);
    // genitore is the part whose row holds it (-1: the record).
    QLineEdit* AggiungiCampo(int indice, const QString& tag, int genitore = -1);
    // A link list List1(indice) of the link tag with its button Command1(indice) (Tag: the
    // linked kind); its flag and key sit in part parte.
    ListaCollegamenti* AggiungiElenco(int indice, const QString& tag, int tipoCollegato, int parte);
    // A single link Label3(indice) with its button Command4(indice) (Tag: the linked kind)
    // for the top-level pointer row of tag; its flag and key sit in part parte. A second
    // row locks the button and the later ID shows.
    QLabel* AggiungiCollegamentoSingolo(int indice, const QString& tag, int tipoCollegato, int parte);
    // Writes single link indice under the record, in the editor's order of parts.
    void ScriviCollegamentoSingolo(int indice);

    // What each editor adds to the frame.
    virtual void Traduci();                        // captions beyond the frame's own
    virtual bool DistribuisciRiga(const RigaRecord&) { return false; }  // true when taken
    // Salva's step 1; false refuses. By default the naming field must be filled: its
    // notice otherwise.
    virtual bool Controlli();
    // The naming field is empty; by default the text box of the naming part.
    virtual bool NomeVuoto() const;
    virtual int MessaggioNomeVuoto() const { return 32; }
    virtual int ParteNome() const = 0;             // the naming part
    // Salva's step 3: the naming row, through the working copy of the change table; by
    // default the naming part is a text field of the record, its row written through
    // ScriviRigaNome, and the record is the parent of the rest.
    virtual void ScriviNome(Variante& genitore);
    // Salva's step 5: the other parts; the frame writes its text fields in index order
    // (the naming part was written in step 3).
    virtual void ScriviAltreParti(Variante& genitore);
    virtual int TipoInLinea(int /*lista*/) const { return 12; }
    // List1_DblClick's opening of the selected entry of list Index, as the item azione
    // when it names a record.
    void ApriVoceList1(int Index, quint8 azione = 0);
    virtual QWidget* CasellaControllo() { return nullptr; }  // the spelling check's box
    // The focus reached a control of the editor's own (not a field, tick, button).
    virtual void AltroFuoco(QWidget*) {}

    // The parent row of the entries of link list indice ("" and the record: the record).
    virtual Variante GenitoreElenco(int /*indice*/, const QString& id) { return Variante(id); }
    // An inline entry of link list indice: the record that holds its row, the parent a
    // new one goes under, and whether Inserisci saves this editor's record first.
    virtual QString IdInLinea(int /*indice*/) const;
    virtual Variante GenitoreInLinea(int /*indice*/, const QString& id) const { return Variante(id); }
    virtual bool SalvaPrimaDiInserire(int /*indice*/) const { return true; }
    // A link list of the record's own rows (loaded and saved with it); false for a list
    // that belongs to other rows the editor shows.
    virtual bool ElencoDelRecord(int /*indice*/) const { return true; }
    // The editor's own Salva (the button, and the save before a link action).
    virtual bool SalvaEditor() { return SalvaCornice(); }
    // A save that keeps the window open (before a link action, a tab change or a pending
    // entry is loaded): the editor's own Salva with SalvaDaCollegamento on; false when
    // refused or failed. The caller goes by the value: the step is left done either way.
    bool SalvaParziale();
    // Rows of other records written while the window was open (a use, a citation): the
    // only window on the stack then tells its caller that the archive changed.
    virtual bool ScrittoFuoriRecord() const { return false; }
    // Whether the save about to run keeps the window open (by default: in context, or
    // before a link action of a new record). It writes only the naming row, unless it runs
    // after a Yes to message 217 (SalvaDopoConferma), which writes every change.
    virtual bool SalvataggioParzialeRichiesto() const;
    // A pane's sub-record saved in a transaction of its own: controlla asks and checks, and
    // only on Scrivi does scrivi run (an error reported under procedura) and applica, once
    // the write stood, take what it wrote.
    EsitoRiquadro SalvaRiquadro(const std::function<EsitoRiquadro()>& controlla, const std::function<void()>& scrivi,
                                const std::function<void()>& applica, const QString& procedura);
    // The record's rows with the sub-record its pane shows: scrivi (when riquadro) first, in
    // the same transaction, then the record's own rows; outside a partial save, elimina then
    // takes the pane's ticked entries out of the archive (true when any was ticked, which
    // eliminati tells). Returns the record's ID.
    QString ScriviConRiquadro(bool riquadro, const std::function<void()>& scrivi, const std::function<bool()>& elimina,
                              bool& eliminati);
    // The closing rule after a full save: the caller's flags, then the window closes.
    virtual void ChiudiDopoSalvataggio();
    // Controlli refused only because of the sub-record its pane shows (a citation, a use).
    virtual bool RiquadroRifiutato() const { return false; }
    // Salva's checks and writing, the window kept open for a partial save; false when
    // refused or failed. Leaves the step's outcome (Lasciato) afresh: refused when refused
    // or failed, done when saved or when only the pane's sub-record refused.
    bool SalvaCornice();
    // Sets flag i of the working copy during a save (a part written and done with).
    void ImpostaFlagInScrittura(int i, qint32 valore);

    // The naming row of a record whose new ID takes the kind's counter: the row shown is
    // updated; a new record's first save advances the counter and inserts the row at
    // 10000000; an existing record without one gets it under a new key. The list window
    // of the kind shows the trimmed text once the save stood.
    void ScriviRigaNome(int parte, const QString& tag, const QString& testo);
    // The naming field is empty where a link button needs the record: the editor's notice.
    virtual void AvvisaNomeVuoto();
    // Message 32 naming the window and an empty required field; the step is left refused.
    void AvvisaCampoVuoto(const QString& campo, quint8 icona = 2);
    // The rows every member lays out the same: the ID with its caption, the change date
    // with the word before its time, and the commands. The frame captions the two labels.
    QHBoxLayout* RigaIdentita(QLabel* didascalia);
    QHBoxLayout* RigaCambio(QLabel* alle);
    QHBoxLayout* RigaComandi();
    // A part of an editor's column: a row of controls or one control, with its stretch.
    struct PezzoColonna {
        QLayout* riga = nullptr;
        QWidget* controllo = nullptr;
        int allungamento = 0;
    };
    // Lays the editor out in one column: the ID row captioned by didascalia, the parts in
    // order, and the commands.
    void DisponiColonna(QLabel* didascalia, std::initializer_list<PezzoColonna> pezzi);
    // The captions Label2(i) beside the fields Text1(i) of the given parts, a row each, in
    // a grid (on riquadro when given); and the button Command1(indice) over its link list.
    QGridLayout* GrigliaCampi(std::initializer_list<int> parti, QWidget* riquadro = nullptr);
    QVBoxLayout* ColonnaElenco(int indice, QWidget* riquadro = nullptr);
    // Message 32 for REFN empty with TYPE filled; false then.
    bool ControllaRiferimento(int refn, int type);
    // Working copy of the change table during a save.
    qint64 ChiaveInScrittura(int i) const;
    void ImpostaChiaveInScrittura(int i, qint64 chiave);
    qint32 FlagInScrittura(int i) const;
    // Runs once the save stood (a list window's row).
    void DopoIlCommit(std::function<void()> f) { dopo_.push_back(std::move(f)); }
    // Deletes the row at chiave with its subtree inside the save; a fixed row of H0, M0
    // or C0 is refused (message 11).
    void EliminaRiga(const QString& idRecord, qint64 chiave);
    // The changes a save makes, collected from its writers: RegistraScrittura takes a writer's
    // value (and hands it back), RegistraModifica a change made without one (a row
    // deleted with its subtree). They count for the window's outcome once the save
    // stood: the record's save confirms them itself, a save of the window's own (a pane)
    // calls ConfermaModifiche after its commit. A save that did not stand drops them.
    EsitoScrittura RegistraScrittura(EsitoScrittura esito);
    void RegistraModifica() { modificaInLavoro_ = true; }
    void ConfermaModifiche() { modificato_ = std::exchange(modificaInLavoro_, false) || modificato_; }
    void ScartaModifiche() { modificaInLavoro_ = false; }
    // A save of this window that stood changed the archive.
    bool Modificato() const { return modificato_; }
    // A text field's write: nothing for a blank new field; a blanked field loses its row.
    // ScriviValore does it for a row at chiave (0 none) and returns the key the field shows
    // afterwards (0 when it has no row).
    qint64 ScriviValore(const QString& id, Variante& genitore, qint64 chiave, const QString& testo,
                        const QString& tag);
    void ScriviCampo(const QString& id, Variante& genitore, int parte, const QString& testo, const QString& tag);
    // A changed field of a sub-record (its flag and key in parte, the key updated) under the
    // row at padre; a field whose parent has no row writes nothing.
    void ScriviCampoSotto(const QString& id, std::array<qint64, 2>& parte, qint64 padre, const QString& testo,
                          const QString& tag);

    // While loading: the record read, and the key of the row a part shows.
    const QString& IdCaricato() const { return idCarico_; }
    void ImpostaChiaveCaricata(int i, qint64 chiave);
    QString IdInSalvataggio() const { return idSalvataggio_; }

    // EditorRecord
    void CaricaRecord() override;
    QString ScriviRecord() override;
    QString IdRecord() const override;
    void DopoSalvataggio() override;
    std::optional<QDateTime> TimbroSalvataggio() override;
    QString PaginaGuida() const override { return membro_.pagina; }
    void done(int r) override;
    bool event(QEvent* e) override;

private:
    struct Campo {
        QString tag;
        int genitore = -1;
    };
    struct Elenco {
        QString tag;
        int tipo = 0;
        int parte = 0;
        ListaCollegamenti* lista = nullptr;
    };
    struct Singolo {
        QString tag;
        int parte = 0;
    };
    void TraduciCornice();
    void Distribuisci(const RigaRecord& r);
    bool DistribuisciCampo(const RigaRecord& r);
    bool DistribuisciElenco(const RigaRecord& r);
    bool DistribuisciSingolo(const RigaRecord& r);
    void SeguiFuocoCornice(QWidget* ora);

    MembroCornice membro_;
    std::vector<std::array<qint64, 2>> cambi_;
    bool modificaInLavoro_ = false;  // a writer of the save under way changed the archive
    bool modificato_ = false;        // a save of this window that stood changed it
    std::vector<std::array<qint64, 2>> lavoro_;
    QMap<int, Campo> campi_;
    QMap<int, Elenco> elenchi_;
    QMap<int, Singolo> singoli_;
    QMap<int, CambiElencoCollegamenti> differiti_;
    std::vector<std::function<void()>> dopo_;
    QLabel* didascaliaId_ = nullptr;     // the caption before the ID
    QLabel* didascaliaAlle_ = nullptr;   // the word between the change date and time
    qint64 chiaveDataCambio_ = 0;
    QString idSalvataggio_;
    QString idCarico_;
};

}  // namespace stirpo
