#pragma once
// The base of every record editor: a modal dialog registered in FormEditor and on the
// window stack for its lifetime, loaded once before it shows, saved in one transaction,
// with the change stamp and the routing of its boxes by control name.

#include "platform/jet/Jet.h"
#include "store/Finestre.h"
#include "ui/windows/widgets/EsitoChiusura.h"
#include "windows/Apertura.h"
#include "windows/EsitoPasso.h"
#include "windows/Finestre.h"
#include "windows/Pila.h"
#include "windows/SalvataggioEditor.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;

namespace stirpo {

struct TagRecordLetti;

// A label whose every setText is announced, also when the text stays the same: the
// editors' change-date labels set a change flag on each write, as a box's Change does.
class EtichettaSegnalata : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setText(const QString& testo) {
        QLabel::setText(testo);
        emit testoImpostato(testo);
    }
signals:
    void testoImpostato(const QString& testo);
};

// The date of its own that an editor opens the date dialog for (its opening value's
// caller and field): 0 or 1 for the source's and the header's two date buttons, 0 for the
// event's and the group's one; -1 when the dialog serves no date an editor holds.
int IndiceDataEditor(const Apertura& apertura);

// The values catalogue opened by editor for one of its boxes, the one its IndiceCatalogo()
// names (its Catalogo button, or a link action's pick of an event type): the catalogue
// starts from the box's text, and the value chosen comes back in the outcome
// (EsitoFinestra::testo), which goes into the box here unless nellaCasella is false (the
// caller adds it to a list itself).
EsitoFinestra ApriCatalogoDellEditore(FinestraEditor& editor, Apertura apertura, bool nellaCasella = true);

class EditorRecord : public QDialog, public FinestraEditor, public EsitoChiusura {
    Q_OBJECT
public:
    // tipo: the record kind 0 to 10; nome: the form's name on the stack ("fmIndi").
    EditorRecord(int tipo, const QString& nome, QWidget* parent = nullptr);
    ~EditorRecord() override;

    GenereFinestra Genere() const override { return Editor(tipo_); }
    bool Visibile() const override { return isVisible(); }
    int Tipo() const { return tipo_; }

    // What the window is to show, as its opener gives it before the Load. A field the
    // opener left empty is taken from the shared context when the Load starts.
    void ImpostaApertura(const Apertura& apertura) { apertura_ = apertura; }
    const Apertura& AperturaData() const { return apertura_; }

    // The Load: fonts, the value it was given completed, the push on the stack, then
    // CaricaRecord. An error is reported and the window unloads; false then.
    bool Carica();
    // Loads the window and shows it modally; returns when it closed, with the dialog's
    // code (its outcome for the opener is Esito()). A load that fails is reported and the
    // window closes without showing.
    int Mostra();
    // Writes the record (the "Salva" command). False when nothing was saved: the window
    // then stays open with its edits, and the step is left refused (Lasciato).
    bool Salva();
    // Where the editor stands on the window stack, as it entered it: above another window
    // (an editor, a list window, the tag dictionary), or alone; and the window right under
    // it. Neither while it is not on the stack (before its Load, after it unloaded).
    bool SopraAltraFinestra() const { return pila_.SopraAltre(); }
    bool SolaInPila() const { return pila_.Presente() && !pila_.SopraAltre(); }
    GenereFinestra FinestraSotto() const { return pila_.Sotto(); }
    // Changes typed in the window and not saved, which Chiudi would drop.
    virtual bool ModificheDaSalvare() const { return false; }
    // Rows were written since the window loaded: by a window opened from it (a note, an
    // event, the name) or by a save of its own that kept it open. Chiudi leaves them.
    bool ScrittoDopoCaricamento() const;
    // Before the window closes by the user's hand (Chiudi, Esc, the close box): typing that
    // would be lost is asked about (save, drop it, or keep the window), and what is already
    // written is said to stay. True: the window may close as the way it is left says;
    // false: it stays, or the save the user asked for ran (and closed it when it stood).
    bool ConfermaChiusura();
    // Esc and the close box: closing asks first, as Chiudi does.
    void reject() override;

    QString ControlloAttivo() const override { return controlloAttivo_; }
    int IndiceControlloAttivo() const override { return indiceAttivo_; }
    // The focused control's "Tag" property, and List1(i) read from the editor's list.
    QString TagControlloAttivo() const override { return tagAttivo_; }
    StatoLista StatoList1(int i) const override;
    int IndiceCatalogo() const override { return indiceCatalogo_; }
    bool TestoControllo(const QString& nome, QString* testo) const override;
    bool ImpostaTestoControllo(const QString& nome, const QString& testo) override;

    // The control Label5, which shows the record's ID: each editor makes it (with that
    // objectName, which help and tests know it by), lays it out and writes it; Label5()
    // reads it ("" for an editor without one).
    QLabel* ControlloLabel5 = nullptr;
    QString Label5() const override { return ControlloLabel5 ? ControlloLabel5->text() : QString(); }

    // Asks message 217 for the record id: the record is saved before a link is made from
    // it. Returns the answer: 6 yes, 7 no, 0 when the box could not show.
    static int ChiediConfermaLegame(const QString& id);
    // The same before a link action of the editor: false when the user said no, the action
    // then dropped (InContesto cleared).
    static bool ConfermaAzioneLegame(const QString& id);
    // The double click (and F7) on list indice of editore: the popup's "open" (action 3)
    // run by esegui, which is given the 3, on the list's selected row, the editor's last
    // step left done first; InContesto is cleared afterwards. Only the record's own list
    // (0) opens, and an empty one does nothing.
    static void ApriVoceLista(EditorRecord* editore, int indice, const ListaVoci& lista,
                              const std::function<void(quint8 azione)>& esegui);
    // What the double click on an entry of a check-box link list opens: the record of kind
    // tipo the entry names, opened as the item azione (Apertura::azione); or,
    // for an inline entry (its text in brackets, taken as one only when tagInLinea is
    // given), the row under tagInLinea of record idInLinea in kind tipoInLinea; chiamante
    // is the kind of the editor the list is in.
    struct AperturaVoceElenco {
        int tipo = 0;
        quint8 azione = 0;
        QString tagInLinea;
        int tipoInLinea = 12;
        QString idInLinea;
        int chiamante = -1;
    };
    // Opens the selected entry of lista as apertura says, as a whole record (mode Record):
    // the record the entry names, or the record holding an inline entry. The editor the
    // list is in is left its step done, and InContesto is cleared, afterwards. An empty
    // list, or one without a selected entry, opens nothing.
    static void ApriVoceElenco(const QListWidget* lista, const AperturaVoceElenco& apertura);
    // The date dialog for a date of the record the editor shows, opened by one of the
    // editor's date buttons: the editor's date campo (0, 1), written in the row chiave (0:
    // not written yet), whatever record a window opened from the editor left as current.
    // A date the editor holds goes to the dialog, and the date text the dialog composed
    // comes back in its outcome (EsitoFinestra::testo): the editor sets its own label and
    // keeps the date.
    EsitoFinestra ApriDataDelRecord(qint64 chiave, int campo = 0);

    // A window opened from this one has closed with esito: each flag it decided is what
    // this one is left (Lasciato). Returns esito.
    EsitoFinestra Riceve(EsitoFinestra esito) {
        lasciato_ = Unisci(lasciato_, esito);
        return esito;
    }
    // The same for the editor the widget da is in (none: nothing is kept).
    static EsitoFinestra RiceveIn(QWidget* da, EsitoFinestra esito);
    // Opens the window of kind tipo (ApriFinestraRecord) from the editor the widget da is
    // in, which keeps what the window decided (Riceve).
    static EsitoFinestra ApriDa(QWidget* da, TipoRecord::Tipo tipo, const Apertura& apertura) {
        return RiceveIn(da, ApriFinestraRecord(tipo, apertura));
    }
    EsitoFinestra ApriDaQui(TipoRecord::Tipo tipo, const Apertura& apertura) { return ApriDa(this, tipo, apertura); }

    // What the window's steps and the windows opened from it have left while it is open:
    // the last step's cancel or refusal (1) or done (0), whether the archive changed and
    // whether the caller is to refresh (as a window opened from it said, or a step of its
    // own). A close hands back each of these its own closing rule does not decide; one
    // nothing was left for stays undecided.
    const EsitoFinestra& Lasciato() const { return lasciato_; }
    // A step of the window, or of a part of it, ended: 1 refused or cancelled, 0 done.
    void PassoConcluso(quint8 annullato) { lasciato_.annullato = annullato; }
    // A refresh of what shows the archive is due: the archive changed while the window was
    // open, as Lasciato says. Until a window opened from it or a step of its own says, it
    // is: the program opens the archive anew for every window it opens by kind
    // (ApriFinestraRecord), which the lists may not show as it stands.
    bool ArchivioCambiato() const { return lasciato_.modificato.value_or(1) == 1; }

    // The change date as a day serial (0 none) and the label that shows it.
    double DataCambio() const { return dataCambio_; }
    QLabel* LabelCambio = nullptr;
    // The stamp is written at the next save while this is on (the editor's tick box).
    bool TimbraCambio = false;
    // The clock of the stamp; tests set a fixed time.
    std::function<QDateTime()> Orologio = [] { return QDateTime::currentDateTime(); };
    // Each stamped save adds a CHAN row of its own instead of moving the one there is.
    bool CambioAggiunto = false;

protected:
    // Steps the editors fill in. CaricaRecord reads the record (throws on error);
    // ScriviRecord writes it inside the save's transaction and returns its ID (a step
    // that refuses throws Annullamento after its message); IdRecord is "" for a record not
    // written yet; DopoSalvataggio runs after a save stood (refreshing the lists).
    virtual void CaricaRecord() {}
    virtual QString ScriviRecord() { return IdRecord(); }
    virtual QString IdRecord() const { return {}; }
    virtual void DopoSalvataggio() {}
    // The time the next save stamps, none for no stamp (by default the clock's time while
    // TimbraCambio is on).
    virtual std::optional<QDateTime> TimbroSalvataggio();
    // The help page F1 shows.
    virtual QString PaginaGuida() const { return objectName() + QStringLiteral(".htm"); }

    // A partial save (a use, a citation): runs scrivi in one transaction and ends Fatto; a
    // writer that refuses rolls it back (Rifiutato), an error is reported under procedura
    // and passo (Errore).
    EsitoPasso SalvaInTransazione(const std::function<void()>& scrivi, const QString& procedura, quint8 passo = 0);
    // The outcome of the Salva command's save: nothing written, a partial save that keeps
    // the window open, or the whole save that closes it.
    enum class EsitoComandoSalva { NonScritto, Parziale, Intero };
    // The Salva command's save: Salva with ChiusuraDaComando on, SalvataggioInParte() true
    // while it runs when parziale; then riordina clears what the save's work left, whatever
    // the outcome. Nothing written: the window stays with its edits, a later close box counts
    // as a cancel again (ChiusuraDaComando off) and the step is left refused.
    EsitoComandoSalva SalvaDaComando(bool parziale, const std::function<void()>& riordina);
    // The save running now keeps the window open.
    bool SalvataggioInParte() const { return salvaInParte_; }
    // The save after a Yes to message 217, which tells the user that the record's changes
    // are saved now: salva runs with ScriveTutto() on, so that a save keeping the window
    // open writes every change the window holds; its value is returned.
    bool SalvaDopoConferma(const std::function<bool()>& salva);
    // The save running now writes every change of the window: a whole save, or one that
    // keeps the window open after a Yes to message 217. Off for a partial save that writes
    // only what a link needs (the naming row of a new record).
    bool ScriveTutto() const { return !salvaInParte_ || salvaConfermato_; }
    // SalvaDopoConferma's save is running (also after its partial save ended).
    bool SalvataggioConfermato() const { return salvaConfermato_; }
    // The hand-back of a save that closes the window: the archive changed when scritto,
    // or, after a refresh was due (ArchivioCambiato) or a record picked, when a flag of
    // cambi is on; with nothing changed, a window over another hands back "cancelled".
    // Puts "changed" into the outcome, and "caller to refresh" when the archive changed;
    // true then.
    bool ConcludiSalvataggio(bool scritto, std::span<const qint32> cambi);
    // The Chiudi command: the window closes cancelled, its caller refreshing nothing, once
    // ConfermaChiusura let it.
    void ChiudiAnnullato();
    // The command buttons Command2(indice): 0 Salva runs salva, 1 Chiudi (ChiudiAnnullato),
    // 2 opens the help on dates (window 15); any other does nothing.
    void ComandoEditore(int indice, const std::function<void()>& salva);

    // A tab strip that asks before it switches.
    struct SchedeRifiutabili {
        std::function<bool(int)> ignora;  // a change that is no switch (the tab in view, the editor's own)
        std::function<bool(int)> chiedi;  // asked before the switch; false refuses it
        std::function<int()> indietro;    // the tab the strip goes back to when refused
        std::function<void(int)> passa;   // the switch
    };
    // Connects strip: a refused switch puts it back without a second change signal.
    void CollegaSchede(QTabBar* strip, SchedeRifiutabili schede);
    // Puts tab indice of strip in view from the code; inCorso is true meanwhile, so that
    // the strip's handler does not take the change for the user's.
    static void MostraScheda(QTabBar* strip, int indice, bool& inCorso);

    // The field whose values catalogue the Catalogo button opens (-1 none).
    void ImpostaIndiceCatalogo(int i) { indiceCatalogo_ = i; }
    // A field with a values catalogue took the focus: the catalogue serves tag for field
    // indice, and its button catalogo is on.
    void FuocoCatalogo(const QString& tag, int indice, QPushButton* catalogo);
    // Takes a control as the active one, as its focus would (a window not yet active).
    void SegnaControlloAttivo(QWidget* controllo) { SeguiFuoco(controllo); }
    // Makes a box reachable by its objectName through TestoControllo.
    void RegistraControllo(QWidget* controllo);
    // Names a box and makes it reachable by that name.
    void NominaControllo(QWidget* controllo, const QString& nome);
    // A row the editor loaded and the user deleted: removed with its subtree at the save.
    void SegnaRigaEliminata(qint64 chiave) { righeEliminate_.push_back(chiave); }
    // Shows the change date of the record (read from the archive when idRecord is given).
    void MostraCambio(double giorno);
    void LeggiDataCambio(const QString& idRecord);
    // Makes on riquadro the change tick Check1 and the labels of the change date (Label1,
    // the editor's LabelCambio) and time (Label6).
    void CreaControlliCambio(QWidget* riquadro, QCheckBox*& spunta, EtichettaSegnalata*& data,
                             EtichettaSegnalata*& ora);
    // The change tick: on, the clock's moment shows in data and ora and is kept for the
    // next save's stamp (the change date following it when data is LabelCambio); off, both
    // labels empty and no moment kept. The labels are emptied first, so that their change
    // flags are set even when the texts stay the same.
    void SpuntaCambio(bool spuntata, EtichettaSegnalata* data, EtichettaSegnalata* ora);
    const std::optional<QDateTime>& MomentoCambio() const { return oraCambio_; }
    // The stamp a save takes from the tick: its moment, while the change date's flag is on
    // (dataCambiata) and data shows a date; none otherwise.
    std::optional<QDateTime> MomentoDaTimbrare(bool dataCambiata, const QLabel* data) const;
    void DimenticaMomentoCambio() { oraCambio_.reset(); }
    // Where the keys of the rows MostraTagLetti shows go: box i's at refn + i, the change
    // date's at data and its time's at ora.
    struct PartiTagLette {
        int refn = 0, data = 0, ora = 0;
    };
    // Shows what the tag loader read beside the tag list: the catalogue boxes (a second row
    // of a tag locks its box, which shows the later row) and the change date (in data, the
    // editor's LabelCambio) and time; the keys of the rows shown go into chiavi.
    void MostraTagLetti(const TagRecordLetti& l, std::span<QLineEdit* const> caselle, EtichettaSegnalata* data,
                        EtichettaSegnalata* ora, std::span<qint32> chiavi, PartiTagLette parti);

    // The editor's Salva command, run when the user answers "save" to the closing question.
    virtual void SalvaPrimaDiChiudere() {}

    // What the window has been left, for its own steps to write.
    EsitoFinestra& LasciatoInCorso() { return lasciato_; }

    // The Unload: off the stack, out of FormEditor and EditorAperto. Runs once.
    void Scarica();
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Apertura apertura_;
    void SeguiFuoco(QWidget* ora);
    // The flags a close did not decide, as the window was left them.
    void CompletaEsito();

    int tipo_;
    RegistrazioneEditor registrazione_;
    PresenzaPila pila_;
    bool caricata_ = false;
    QString controlloAttivo_;
    int indiceAttivo_ = -1;
    QString tagAttivo_;
    QHash<QString, QPointer<QWidget>> controlli_;
    std::vector<qint64> righeEliminate_;
    double dataCambio_ = 0;
    int indiceCatalogo_ = -1;
    std::optional<QDateTime> oraCambio_;   // the tick's moment, stamped by the next save
    bool salvaInParte_ = false;
    bool salvaConfermato_ = false;     // SalvaDopoConferma's save is running
    bool chiusuraConfermata_ = false;   // ConfermaChiusura let the close go on
    EsitoFinestra lasciato_;
    // The open archive and its count of committed writes when the window loaded.
    std::weak_ptr<jet::Database> archivioCaricato_;
    quint64 scrittureCaricate_ = 0;
};

}  // namespace stirpo
