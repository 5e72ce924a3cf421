#pragma once
// The base of the list windows of records: registered as its kind's list for its
// lifetime, StatoElenchi 1 while shown, 2 hidden, 0 gone, and on the window stack from
// its first activation after being shown until its Disattiva. It is the frame the lists
// share: a toolbar of keyed buttons, the rows in a sortable report list over a keyed
// model, the quick-information box; activation, hiding, the close box, the layout, the
// clicks, keys and popup of the list and the bracket around a toolbar action. A list
// window adds its buttons, its filler, its toolbar modes and its actions.

#include "shell/MenuAlbero.h"
#include "store/Apertura.h"
#include "store/Avvisi.h"
#include "store/Finestre.h"
#include "ui/windows/widgets/EsitoChiusura.h"
#include "windows/Elenchi.h"   // MisureElenco
#include "windows/Finestre.h"
#include "windows/Pila.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <optional>
#include <QVector>
#include <utility>

class QAction;
class QTextEdit;
class QToolBar;
class QTreeView;

namespace stirpo {

class ModelloElenco;

class FinestraElenco : public QDialog, public ElencoRecord, public EsitoChiusura {
    Q_OBJECT
public:
    // tipo: the record kind 0 to 10; the window's name is its kind's list window name.
    explicit FinestraElenco(int tipo, QWidget* parent = nullptr);
    ~FinestraElenco() override;

    int Tipo() const { return registrazione_.Tipo(); }

    QToolBar* Toolbar1 = nullptr;
    QVector<QAction*> Buttons;        // by the toolbar's index from 1; nullptr at 0 and for separators
    QTreeView* ListView1 = nullptr;
    QTextEdit* Text1 = nullptr;       // the quick-information box, read-only
    ModelloElenco* Modello() const { return modello_; }

    // ---- ElencoRecord, over the model's rows (a row index is the row's place in the
    // model's table, which sorting leaves alone).
    QString Archivio() const override { return stampo_; }
    void ImpostaArchivio(const QString& archivio) override { stampo_ = archivio; }
    bool Visibile() const override { return isVisible(); }
    int NumeroRighe() const override;
    // The row the list highlights (the view's current row while it is selected), -1 for
    // none: the one row every command of the list acts on.
    int RigaSelezionata() const override;
    // The record of the highlighted row, "" when no row is highlighted. Every command of
    // the list (its toolbar, the popup's items, a double click, Enter, F6, F7) reads the
    // row through this, never through a copy a click left behind.
    QString IdEvidenziato() const;
    int RigaDaChiave(const QString& chiave) const override;
    QString Testo(int riga, int colonna) const override;
    void ImpostaTesto(int riga, int colonna, const QString& testo) override;
    int AggiungiRiga(const QString& chiave) override;
    void RimuoviRiga(int riga) override;
    void SelezionaRiga(int riga) override;
    bool PulsanteAbilitato(int pulsante) const override;
    // The mode's buttons; while the list is open for a choice the buttons it cannot use
    // are hidden, so "Seleziona" always stands on the toolbar (never in its overflow).
    void Pulsanti(int modo) override;
    // Hides the list, sets the choosing mode and takes it off the stack; StatoElenchi 2.
    // A showing for a choice that did not hand a row back ends cancelled.
    void Disattiva() override;
    // The hand-back gave a row to whoever waits for the choice: the showing ends with
    // that choice, its outcome esito (the record picked, EsitoFinestra::scelto, and for a
    // person her name and sex).
    void SceltaConsegnata(const EsitoFinestra& esito);
    void Svuota() override;
    void Ordinamento(bool attivo) override;
    int NumeroColonne() const override;
    QString Intestazione(int colonna) const override;
    void ImpostaIntestazione(int colonna, const QString& testo) override;
    int PosizioneColonna(int colonna) const override;
    void ImpostaSuggerimento(int pulsante, const QString& testo) override;
    void ImpostaTesto1(const QString& testo) override;
    bool ElencoInRiempimento() const override { return riempimento_; }
    // The pick the list is opened for, kept by whoever opens it for as long as its
    // showings last (none: browsing, or a list shown without its opener); Seleziona
    // completes it (SceltaAperta). chiamante is the kind of the editor or dialog that
    // opened the list (Apertura::chiamante), -1 none.
    void ImpostaScelta(std::optional<LegameInAttesa> scelta, int chiamante = -1) {
        scelta_ = std::move(scelta);
        chiamante_ = chiamante;
    }
    std::optional<LegameInAttesa> SceltaAperta() const override { return scelta_; }
    int Chiamante() const override { return chiamante_; }
    // A date cell of the model's date column: the day in the display calendar, sorted by it.
    void ImpostaData(int riga, int colonna, std::optional<double> giorno) override;

    // ---- What each list fills in.
    // Reads the rows of the current archive; false when an error ended the reading.
    virtual bool Riempi() { return true; }
    // Applies a toolbar mode: 0 browse, 1 choose, 2 empty; 0 on an empty loaded list
    // becomes 2, for the caller too.
    virtual void ImpostaModo(int& modo) { (void)modo; }
    // The action of a toolbar key; returns whether it ended cancelled (failed, refused,
    // left without a choice), which the showing's outcome takes unless the action decided
    // that itself (IniziaAzione).
    virtual bool Toolbar1_ButtonClick(const QString& chiave) {
        (void)chiave;
        return false;
    }

    // The first screen of rows as the whole filling would show them, at most massimo;
    // completo true when they are all the rows. A list without a reading of its own for
    // it reads every row.
    virtual bool RiempiInizio(int massimo, bool& completo) {
        completo = true;
        return Riempi();
    }

    // Runs the filler with ElencoInRiempimento true; its result.
    bool RiempiElenco();
    // The opening's filling: the first screen now; when more rows are there, the rest is
    // read once that screen is drawn, and only then is the list stamped with the archive
    // (false: a database error ended the reading). completo tells whether every row is in.
    bool RiempiElencoApertura(bool& completo);
    // A record editor opened from the list hides it; once the editor has closed the list
    // shows again (its opening asks RiapriDopoEditor after the showing ended).
    void RiapriDopoEditor() { riapri_ = true; }
    // Opens the editor of kind tipo from the list with what it is to show; the list, if it
    // still exists, comes back once the editor has closed. Returns the editor's outcome.
    EsitoFinestra ApriEditorDaElenco(TipoRecord::Tipo tipo, const Apertura& apertura);
    bool RiaperturaChiesta() { return std::exchange(riapri_, false); }
    // The size and the column widths the user gave the list: kept across its fillings and
    // its hidings, and in the settings for the next run.
    void SalvaMisure() const;
    void RipristinaMisure();
    // True from a first screen until the rest of the rows is in.
    bool RestoInAttesa() const { return !restoDa_.isEmpty(); }
    // Reads the rest of the rows now, as the first drawing of the screen would.
    void CompletaRiempimento();
    // The rows of the first screen, enough for the tallest list.
    static constexpr int kRighePrimaSchermata = 200;
    // The Unload: hidden and enabled again; its owner then destroys it.
    void Scarica();
    // The set-up flag: false after the load and every Disattiva, set by the next activation.
    bool Impostata() const { return impostata_; }

    // ---- The frame's events.
    // A list may depart from the frame in the handlers marked virtual.
    void Form_Activate();
    void Form_Resize();
    void Form_KeyUp(int tasto);
    void ListView1_ColumnClick(int colonna);
    virtual void ListView1_ItemClick();
    void ListView1_DblClick();
    virtual void ListView1_KeyDown(int tasto);
    virtual void ListView1_MouseDown(Qt::MouseButton pulsante);
    virtual void ListView1_MouseUp(Qt::MouseButton pulsante);
    // A toolbar button by index, inside the bracket: the window disabled while its action
    // runs, which decides the showing's outcome anew.
    void PremiPulsante(int indice);
    // The outcome of the showing that ended, taken by whoever opened the list for it; the
    // next showing starts with none. A showing for browsing starts as done (nothing
    // cancelled); an action the user runs in it decides the outcome from what it reports
    // (IniziaAzione). A showing for a choice ends done, with the record in
    // its id, only when the hand-back gave the row to the caller (Seleziona, a double
    // click, Enter, the popup's "Seleziona"); left any other way (Esc, the close box, the
    // popup's "Chiudi", another window taking its place) it ends cancelled.
    EsitoFinestra PrendiEsito() { return std::exchange(EsitoInCorso(), {}); }
    int IndicePulsante(const QString& chiave) const;   // -1 when no button has the key
    // Whether the command of a toolbar key acts on the highlighted row (and so does
    // nothing without one).
    static bool ComandoDiRiga(const QString& chiave);

protected:
    // Makes the highlighted row the program's selection for a command about to act on it:
    // the row chosen, its caption, the linked record and, when record is true or the list
    // is browsing, the current record. False, with nothing changed, when no row is
    // highlighted.
    bool PrendiRigaEvidenziata(bool record);
    // Shows the main window's popup over the list. An item that opens a view in the main
    // window (a tree, a nucleus, a report, a preview) makes the list step aside as its
    // buttons do, so that the view is in reach at once. Returns the outcome of the item
    // chosen with the action it prepared for the list's follow-up (as MostraMenuContesto
    // gives them).
    EsitoMenu MenuContestoDellaLista();
    // Adds the next toolbar button with its key and tooltip text number.
    QAction* AggiungiPulsante(const QString& chiave, int testo);
    void AggiungiSeparatore();
    // The record a row stands for and its caption, as a row click writes SelezioneScelta.
    virtual QString IdRiga(int riga) const;
    virtual QString DidascaliaRiga(int riga) const;
    virtual QString TagElenco() const;
    virtual QString Didascalia() const;             // the window caption at set-up
    virtual QString PaginaGuida() const;
    // The quick information of the current row in the information box Text1. Once shown
    // (a row held under the pointer, F7), the box follows the current row until the list
    // is read again or the box is given another text.
    virtual void MostraInfoRapida() {}
    // Where the controls go for the window's outer size, in twips.
    virtual MisureElenco Misure(int larghezza, int altezza, int altezzaToolbar, int didascaliaPiccola) const;
    // A later activation of the same showing handles the selected row again.
    virtual bool RiattivaRiga() const { return true; }
    // The window is disabled while a toolbar action runs.
    virtual bool DisabilitaInAzione() const { return true; }
    // An action the user starts in the list (a toolbar button, an item of its popup, a
    // row clicked) decides the showing's outcome anew: it goes back to undecided. The
    // action tells the returned guard how it ended
    // (Concludi); when the guard ends the action, that becomes the showing's outcome,
    // unless the action decided it itself (a row handed back, a choice left as the list
    // hid). The outcome is the list's one track: whoever opened the list takes it
    // (PrendiEsito).
    class Azione {
    public:
        explicit Azione(FinestraElenco* f) : f_(f) { f->AzzeraEsitoAzione(); }
        Azione(const Azione&) = delete;
        Azione& operator=(const Azione&) = delete;
        ~Azione() {
            if (f_) f_->ConcludiAzione(annullato_);
        }
        // How the action ended: cancelled (failed, refused, left without a choice) or not.
        void Concludi(bool annullato) { annullato_ = annullato; }

    private:
        QPointer<FinestraElenco> f_;
        bool annullato_ = false;
    };
    [[nodiscard]] Azione IniziaAzione() { return Azione(this); }
    // What closing by the close box tells a waiting caller, after the list hid: puts it
    // into the showing's outcome, which the close box then hands to AllaChiusura and its
    // opener takes (PrendiEsito).
    virtual void AnnullaAllaChiusura();

private:
    void AzzeraEsitoAzione();
    void ConcludiAzione(bool annullato);

protected:

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void done(int r) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    class Ricarica : public OsservatoreAvvisi {
    public:
        explicit Ricarica(FinestraElenco* f) : f_(f) {}
        void ArchivioRicaricato(const QString& archivio, bool cambiato) override;
        void FormaDateCambiata() override;

    private:
        FinestraElenco* f_;
    };
    void rigaAttiva();
    void creaControlli();
    // The key of the current row, "" for none.
    QString ChiaveRigaCorrente() const;
    // Makes the row of chiave current without acting on it; none current when it is gone.
    void TornaAllaRiga(const QString& chiave);
    // The caption again with the rows counted now, once the list has been set up.
    void aggiornaDidascalia();

    RegistrazioneElenco registrazione_;
    PresenzaPila pila_;
    ModelloElenco* modello_ = nullptr;
    QString stampo_;
    bool impostata_ = false;
    bool riempimento_ = false;
    bool selezioneInterna_ = false;
    bool riapri_ = false;
    bool perScelta_ = false;       // the showing under way is for a choice
    std::optional<LegameInAttesa> scelta_;  // the pick the list was opened for
    int chiamante_ = -1;                   // the kind of the window that opened it
    bool consegnata_ = false;      // and its row was handed back
    bool ultimaPerScelta_ = false; // the last showing was for a choice
    QString rigaNavigazione_;      // the row browsing was on when a pick began
    QString rigaScelta_;           // the row the last pick ended on
    bool infoSegue_ = false;       // the information box describes the current row
    bool infoAllaChiusura_ = false;   // the box described the current row when the list was hidden
    bool misureLette_ = false;
    QByteArray colonne_;           // the header's state before a reset of the model
    std::optional<QPoint> posto_;  // where the list stood when it was last hidden
    QString restoDa_;              // the archive whose rest is still to read after the first screen
    bool restoInCoda_ = false;     // its reading is queued
    Ricarica ricarica_{this};
    IscrizioneAvvisi iscrizione_{ricarica_};
};

// What a list window of kind tipo (0 to 10) makes of its showing at its first activation:
// the current record kind is the list's, and the list stands shown (StatoElenchi 1).
void ElencoInVista(int tipo);

// Tells the list window elenco that its row was handed back, with the showing's outcome
// (SceltaConsegnata).
void ConsegnaScelta(ElencoRecord* elenco, const EsitoFinestra& esito);

}  // namespace stirpo
