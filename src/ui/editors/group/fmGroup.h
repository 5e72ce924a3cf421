#pragma once
// The group editor: one _GROUP record on three tabs: its name, type and record number
// with the change date; its members (any record) with a catalogue of the kinds a member
// can be and the member's own details; and the group's own events and links with a
// catalogue of their kinds. Members and links added or ticked wait for Salva; inline
// citations and embedded events are written at once by the window that makes them.

#include "shell/PopBut.h"
#include "ui/editors/person/fmIndi.h"  // ListaParenti
#include "ui/editors/records/widgets/EditorCornice.h"

#include <QHash>
#include <QMap>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTabBar;
class QToolBar;

namespace stirpo {
class ListaCollegamenti;
}

namespace stirpo {

// A list of the group editor: flat rows with a tag picture, sub-items, the row's key in
// its Tag and, for the entry lists, a check box that marks the row for deletion.
class ListaGruppo : public ListaParenti {
    Q_OBJECT
public:
    explicit ListaGruppo(bool spunte, QWidget* parent = nullptr);
    int AggiungiRiga(const QString& testo, int icona, const QString& tag) override;
    void SpuntaRiga(int voce, bool spunta) override;
    void SelezionaRiga(int voce) override;
    // A row built without adding it (for filling many rows at once).
    QTreeWidgetItem* NuovaRiga(const QString& testo, int icona, const QString& tag, const QString& colonna2) const;
};

class fmGroup : public EditorCornice {
    Q_OBJECT
public:
    explicit fmGroup(QWidget* parent = nullptr);
    ~fmGroup() override;

    // A field changed, or a member, event or citation picked and not written yet.
    bool ModificheDaSalvare() const override;

    // Parts of CambiGruppo.
    enum Parte { kNome = 0, kTipo = 1, kRin = 2, kDataCambio = 3, kOraCambio = 4, kMembri = 5, kEventi = 6 };

    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* Pagine = nullptr;
    std::array<QWidget*, 3> Frame1Schede{};       // Frame1(0) to Frame1(2)
    QTabBar* TabStrip2 = nullptr;
    QStackedWidget* Pagine2 = nullptr;
    std::array<QWidget*, 2> Frame2{};
    std::array<ListaGruppo*, 2> ListView1_{};      // members list, member-kind catalogue
    std::array<ListaGruppo*, 2> ListView2_{};      // events list, link-kind catalogue
    std::array<QPlainTextEdit*, 2> Text4{};        // the selected kind's explanation
    QToolBar* Toolbar1 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    // The toolbar buttons by key ("LINK", "ARCHIVE", ...); the picture number they show
    // is their property "Immagine".
    QMap<QString, QAction*> Pulsanti1;
    QMap<QString, QAction*> Pulsanti2;
    QMap<int, QLabel*> Label10;
    QMap<int, QLabel*> Label3;
    QMap<int, QLabel*> Label7;
    QLabel* Label2_1 = nullptr;
    EtichettaSegnalata* Label8 = nullptr;        // the member's date
    std::array<ListaCollegamenti*, 3> List1_{};  // the member's SOUR, OBJE and NOTE citations
    QPushButton* Command5 = nullptr;

    // Form state.
    std::array<std::array<qint64, 6>, 2> CambiDettagliGruppo{};
    qint32 ContatoreFonti = 0;
    qint32 ContatoreNote = 0;
    qint32 ContatoreOggetti = 0;
    bool SalvaDaScheda = false;
    qint64 ChiaveDettagli = 0;
    std::array<Variante, 4> DateGruppo;          // the pane's date: text, first and second date, written form
    // The states of the link popup as the last enable rule left them.
    VociPopBut StatoPopup;


    // FinestraEditor
    ListaVoci* ListView1(int i) override;
    ListaVoci* ListView2(int i) override;
    int SchedaSelezionata() const override;
    StatoLista StatoListView1() const override;
    QListWidget* List1(int i) override;
    QString VoceList1(int i) const override;
    void MemoriaDate(int, bool salva) override { MemoriaDateGroup(salva); }
    void ImpostaTestoData(int indice, const QString& testo) override;
    // The date dialog's exchange with the pane: true keeps DataTesto, DataData1 and
    // DataData2 as the pane's date, false hands the pane's date to them.
    void MemoriaDateGroup(bool Salva);

    // Handlers.
    void Text1_GotFocus(int Index) override;
    void Command2_Click(int Index) override;
    bool TabStrip1_BeforeClick();
    void TabStrip1_Click(int scheda);
    void TabStrip2_Click(int scheda);

    // The lists' actions.
    void RiempiCatalogoGruppo();
    void AbilitaPulsantiGruppo(int Lista);
    void AzioneDaPulsanteGruppo(const QString& chiave, int Lista);
    // Runs the item azione of the toolbar or the link popup on the list Lista.
    void EseguiAzioneGruppo(int Lista, quint8 azione);
    void ListView_DblClick(int n, int Index);
    void ListView_ItemClick(int n, int Index);
    void ListView_KeyDown(int n, int Index, int KeyCode);
    void ListView_MouseUp(int n, int Index, Qt::MouseButton Button);
    void ListView_GotFocus();

    // The member detail pane. The pane belongs to the member row it was filled for; its
    // key is ChiaveDettagli (0 for a member not written yet).
    void RiempiDettagliGruppo(qint64 Chiave);
    void PulisciDettagliGruppo();
    // Writes the pane's rows under the member key Chiave; errors rise (the caller's
    // transaction takes them back).
    void SalvaDettagliGruppo(qint64 Chiave);
    bool TabStrip2_BeforeClick();
    void Command5_Click();
    void Command1_Click(int Index) override;
    void List1_DblClick(int Index) override;
    // The pane follows the members list's selected row (details sub-tab in view); false
    // when the details of the member shown could not be written (the pane stays).
    bool SeguiMembro();
    QTreeWidgetItem* MembroDettagli() const { return membroDettagli_; }

protected:
    void Traduci() override;
    void CaricaRecord() override;
    bool DistribuisciRiga(const RigaRecord& r) override;
    bool Controlli() override;
    int ParteNome() const override { return kNome; }
    void ScriviNome(Variante& genitore) override;
    void ScriviAltreParti(Variante& genitore) override;
    void DopoSalvataggio() override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void AltroFuoco(QWidget* ora) override;

private:
    void CostruisciSchede();
    QWidget* CostruisciMembri();
    QWidget* CostruisciEventi();
    QToolBar* CostruisciBarra(const QStringList& chiavi, const QList<int>& immagini, int Lista,
                              QMap<QString, QAction*>& pulsanti);
    ListaGruppo* CostruisciLista(int n, int Index, bool spunte);
    void RigaEvento(const RigaRecord& r);
    // Writes the rows of list l: a row not written yet (tag "0") and not ticked through
    // nuova; a written row ticked for removal is deleted with its subtree (flag parte on)
    // and leaves the list through TogliRiga once the save stood.
    void ScriviRighe(ListaGruppo* l, const QString& id, int parte, const std::function<void(QTreeWidgetItem*)>& nuova);
    // A row that leaves a list of the group: the details pane emptied and let go when it
    // showed it, its details waiting for a save dropped, the row deleted.
    void TogliRiga(QTreeWidgetItem* r);
    void ScriviMembri(const QString& id);
    void ScriviEventi(const QString& id);
    ListaGruppo* Lista(int Lista, int Index) const;
    QMap<QString, QAction*>& PulsantiDi(int Lista);
    // Adds a row to the list of the tab and selects it; its index.
    int AggiungiVoce(int Lista, const QString& testo, int icona, const QString& colonna2, const QString& tag);
    void AzioneNuovoCollegato(int Lista);
    void AzioneInLinea(int Lista);
    void AzioneDaArchivio(int Lista);
    void AzioneApri(int Lista);
    void AzioneElimina(int Lista);
    void ImpostaImmagineArchivio(int Lista, int iconaCatalogo);

    // What the pane holds for a member, kept for a member not written yet while another
    // member is shown.
    struct Pannello {
        QString luogo, ruolo;
        std::array<Variante, 4> data;
        QString testoData;
        std::array<qint64, 6> flag{};
        std::array<QStringList, 3> citazioni;    // IDs picked, not written yet
    };
    Pannello StatoPannello() const;
    void MostraPannello(const Pannello& p);
    bool PannelloCambiato() const;
    void LasciaMembro();
    void ScriviDettagliMembri(const QString& id);
    void CostruisciDettagli(QWidget* riquadro);

    std::vector<QTreeWidgetItem*> membriCaricati_;
    QTreeWidgetItem* membroDettagli_ = nullptr;
    QHash<QTreeWidgetItem*, Pannello> inAttesa_;
    QHash<QTreeWidgetItem*, qint32> chiaviNuove_;   // members written by the save running
    int schedaMostrata_ = 0;
    bool cambioScheda_ = false;
    bool dettagliVisti_ = false;
};

// The opener of kind 8: a group editor shown modally.
EsitoFinestra ApriFinestraGruppo(const Apertura& apertura = {});

}  // namespace stirpo
