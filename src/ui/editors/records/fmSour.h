#pragma once
// The source editor: one SOUR record on three tabs: its own fields (author, title,
// abbreviation, publication, text) with its repositories, objects and notes; its DATA
// block (the events the source records, each with a date and a place, the agency and
// the block's notes) with the catalogue fields and the change date; and the citations
// that point to it.

#include "platform/vb/Variante.h"
#include "ui/editors/records/fmRepo.h"  // ListaUsi
#include "ui/editors/records/widgets/EditorCornice.h"

#include <array>
#include <optional>

class QPlainTextEdit;
class QStackedWidget;
class QTabBar;

namespace stirpo {

class fmSour : public EditorCornice {
    Q_OBJECT
public:
    explicit fmSour(QWidget* parent = nullptr);

    // Parts of the change table CambiSour.
    enum Parte {
        kAuth = 0, kTitl = 1, kAbbr = 2, kPubl = 3, kEvento = 4, kData = 5, kLuogo = 6, kAgenzia = 7,
        kRefn = 8, kType = 9, kRin = 10, kTesto = 11, kDataCambio = 12, kOraCambio = 13,
        kNote = 14, kNoteDati = 15, kDepositi = 16, kOggetti = 17
    };

    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* Pagine = nullptr;
    QVector<QWidget*> Frame1Schede;      // Frame1(0) to Frame1(3); Frame1(3) is the frame's Frame1
    QGroupBox* Frame3 = nullptr;         // date and place of the current entry
    QPushButton* Command3 = nullptr;     // the current entry's date
    QPlainTextEdit* RichTextBox1 = nullptr;   // the citation's text (citations pane)
    QPlainTextEdit* RichTextBox2 = nullptr;   // the source's TEXT

    // The citations pane: the pointers to this source in any record, and the rows under
    // the one shown (its PAGE, QUAY, EVEN, ROLE, the DATA's DATE and TEXT, its NOTE and
    // OBJE links). A citation's rows belong to its holder and are written under its ID.
    enum ParteCitazione { kPage = 0, kQuay = 1, kEven = 2, kRole = 3, kDataCit = 4, kTestoCit = 5,
                          kNoteCit = 6, kOggettiCit = 7 };
    ListaUsi* ListView1 = nullptr;
    static constexpr int kRuoloIcona = Qt::UserRole + 3;   // an entry's tag picture number
    std::array<QLineEdit*, 5> Text2{};        // PAGE, QUAY, EVEN, ROLE, the date shown
    std::array<QLabel*, 5> Label3{};          // their captions; Label3(4) is the text's
    QPushButton* Command4 = nullptr;          // the citation's date
    QPushButton* Command5 = nullptr;          // "&Contesto"
    std::array<std::array<qint64, 2>, 8> CambiCitazione{};
    QString ChiaveDatiCitazione;              // the citation's DATA row, "" without one
    QString IdCitazione;                      // the holder of the citation shown
    qint64 ChiaveCitazione = 0;               // its pointer key
    bool UsoCaricato = false;                 // the list was filled (first visit of tab 3)
    bool CitazioneSalvata = false;            // a citation was written by this window

    // Form state.
    QString ChiaveDati;                  // the DATA row's key, "" while there is none
    int EventoCorrente = 0;              // position of the current entry in List1(3)
    bool InCaricamento = false;
    bool SalvaDaDomanda = false;
    bool ModificheScritte = false;
    std::array<Variante, 6> DateSorgente;
    std::array<Variante, 2> ScritteSorgente;  // the written form of date 0 and 1

    // Called by name by other windows on the topmost source editor.
    void MemoriaDateSour(int Indice, bool Salva);
    void InformaCambioEventi() override;
    void InformaCambioUso(int Indice) override;
    void CambiaMemoriaLista(int Indice) override;
    void MemoriaDate(int indice, bool salva) override { MemoriaDateSour(indice, salva); }
    void ImpostaTestoData(int indice, const QString& testo) override;
    void AbilitaFrame3() override;
    int SchedaSelezionata() const override;

    // Handlers.
    void Text1_GotFocus(int Index) override;
    void Command1_Click(int Index) override;
    // Steps of Command1_Click: where the list's entry goes, and the save before a new link.
    std::optional<QString> DestinazioneInLinea(int Index, int& tipo);
    std::optional<bool> ScriviPrimaDelNuovo(int Index, const QString& titolare);
    void Command2_Click(int Index) override;
    void List1_DblClick(int Index) override;
    void List1_3_Click();
    void Command3_Click();
    void RichTextBox2_Change();
    void RichTextBox2_GotFocus();
    // The tab strip: BeforeClick (false keeps the tab) and Click.
    bool TabStrip1_BeforeClick();
    void TabStrip1_Click(int scheda);

    // The data events.
    // The item azione of the link popup run on the data events' list.
    void AzioneEventiDati(quint8 azione);
    // A record (an event type for the recorded events, 3) picked from the archive for the
    // list Index: a new entry of that list, not written yet, with what the list's change
    // means to the editor.
    void CompletaScelta(int Index, const QString& id);
    void ApriEventoDati(QListWidget* l);
    void EliminaEventoDati(QListWidget* l);
    void CaricaEventoDati();
    // Before another data event shows: pending changes of the one shown are saved after
    // message 217; false when the shown one stays current (said no to, or not saved),
    // true when it was saved or had nothing pending.
    bool ChiediSalvaSorgente();

    // The citations pane.
    void RiempiUso();
    // Clears the pane and shows the citation whose pointer key is chiave in the holder
    // named by the entry.
    void CaricaCitazione(qint64 chiave, QTreeWidgetItem* voce);
    void PulisciCitazione();
    // Asks about the citation shown and writes it in its own transaction under the
    // holder and pointer it was loaded for.
    EsitoRiquadro SalvaCitazione();
    // Deletes the ticked citations inside the running save; true when any was ticked.
    bool EliminaCitazioni();
    void ListView1_ItemClick(QTreeWidgetItem* voce);
    void ListView1_ColumnClick(int colonna);
    void Command5_Click();
    void Command4_Click(int Index = 0) override;
    void Text2_Change(int Index);
    void Text2_GotFocus(int Index);
    void RichTextBox1_Change();
    void RichTextBox1_GotFocus();
    QTreeWidgetItem* CitazioneMostrata() const { return voceMostrata_; }
    StatoLista StatoListView1() const override;

protected:
    void Traduci() override;
    void CaricaRecord() override;
    bool DistribuisciRiga(const RigaRecord& r) override;
    bool Controlli() override;
    bool NomeVuoto() const override;
    int MessaggioNomeVuoto() const override { return 754; }
    int ParteNome() const override { return kTitl; }
    void ScriviNome(Variante& genitore) override;
    void ScriviAltreParti(Variante& genitore) override;
    int TipoInLinea(int lista) const override { return lista == 1 || lista == 5 ? 3 : 12; }
    QString IdInLinea(int indice) const override;
    bool ElencoDelRecord(int indice) const override { return indice != 4 && indice != 5; }
    bool SalvaEditor() override { return SalvaSour(); }
    bool RiquadroRifiutato() const override { return rifiutoCitazione_; }
    bool ScrittoFuoriRecord() const override { return ModificheScritte || CitazioneSalvata; }
    QString ScriviRecord() override;
    Variante GenitoreElenco(int indice, const QString& id) override;
    QWidget* CasellaControllo() override;
    void AltroFuoco(QWidget* ora) override;
    void DopoSalvataggio() override;
    QString PaginaGuida() const override;
    void done(int r) override;

private:
    // The controls of the first two tabs, then the layout of each tab and of the window.
    void CostruisciCampi();
    void DisponiScheda1();
    void DisponiScheda2();
    void DisponiFinestra();
    // The controls' signals to their handlers.
    void CollegaFonte();
    // Each tab's fields in reading order, then the commands.
    void OrdineTabulazione();
    QLineEdit* CampoProprio(int indice, QWidget* genitore);
    void CostruisciCitazioni(QWidget* riquadro);
    void DisponiCitazioni(QWidget* riquadro, QListWidget* note, QListWidget* oggetti);
    void TraduciCitazioni();
    EsitoRiquadro ControllaCitazione();
    void ScriviCitazione();
    void ScriviDatiCitazione(const QString& id, qint64 puntatore);
    void ApplicaCitazione();
    void DistribuisciCitazione(const RigaRecord& r, const QString& puntatore);
    bool FuocoCitazioni(QWidget* ora);
    // Salva from the button or from a partial save; false when refused or failed.
    bool SalvaSour();
    void ScriviDati();
    void MostraEvento(const RigaRecord& r);
    void MostraLuogo(const RigaRecord& r);
    void RiselezionaCorrente();
    void SvuotaDataSlot0();
    bool TitoloVuoto() const;

    QString chiaveDatiScrittura_;
    int pulsanteInCorso_ = -1;
    quint8 azioneEventi_ = 0;   // the item AzioneEventiDati runs, 0 between runs
    int schedaMostrata_ = 0;
    bool cambioScheda_ = false;

    QTreeWidgetItem* voceMostrata_ = nullptr;   // the entry whose citation the pane shows
    bool citazioneDaScrivere_ = false;
    bool citazioniEliminate_ = false;
    bool rifiutoCitazione_ = false;
    std::array<std::array<qint64, 2>, 8> lavoroCit_{};
    qint64 datiScritti_ = 0;                 // the DATA row a save wrote (> 0) or deleted (-1)
    CambiElencoCollegamenti noteCit_, oggettiCit_;
};

// The opener of kind 1: a source editor shown modally.
EsitoFinestra ApriFinestraFonte(const Apertura& apertura = {});

}  // namespace stirpo
