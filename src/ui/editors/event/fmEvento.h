#pragma once
// The event editor: a whole historical-event record (_HIST, "E" IDs) or one event or
// attribute of the individual, family or group being edited (or of a tag tree's record),
// with its type, place, address, cause, agency, ages, date and time, its assertion or
// value, its change stamp and the records and inline sub-records linked to it. The load
// chooses one of ten opening modes from where the editor was opened; Salva writes the
// changed fields in one transaction.

#include "platform/vb/Variante.h"
#include "shell/PopBut.h"
#include "ui/windows/widgets/EditorRecord.h"
#include "ui/windows/widgets/ListaAlbero.h"
#include "ui/windows/widgets/Ritraducibile.h"

#include <QTreeWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTextEdit;
class QToolBar;
class QAction;

namespace stirpo {

struct RigaRecord;

// A list of the event editor (the links and the catalogue): check-box rows with a small
// icon, sub-items from column 1, the row's Tag (its TagKey) and Key (a SOUR row's
// validation state), reachable as the window core's list interface.
class ListaEvento : public ListaAlbero {
    Q_OBJECT
public:
    explicit ListaEvento(QWidget* parent = nullptr);

    void Ordinamento(bool attivo) override;
    int AggiungiRiga(const QString& testo, int icona, const QString& tag) override;
    void SpuntaRiga(int voce, bool spuntata) override;

    int Indice(const QTreeWidgetItem* voce) const { return indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(voce)); }
    // The row whose Tag (TagKey) is chiave, -1 when none.
    int VoceDaTag(const QString& tag) const;
    // While the load fills the list, a request to sort waits until the filling ends:
    // sorting once, not once per row.
    void SospendiOrdinamento(bool sospeso);

signals:
    // The user (or the program) changed a row's tick.
    void spuntaCambiata(QTreeWidgetItem* voce);

private:
    bool sospeso_ = false;
    bool ordinaDopo_ = false;
};

class fmEvento : public EditorRecord, public Ritraducibile {
    Q_OBJECT
public:
    // A flag of the change table is on: closing asks before it drops the change.
    bool ModificheDaSalvare() const override;
    // The close box counted the window cancelled before it asked; a save clears that.
    void SalvaPrimaDiChiudere() override {
        EsitoInCorso().annullato = 0;
        Command2_Click(0);
    }
    explicit fmEvento(QWidget* parent = nullptr);
    ~fmEvento() override;

    // Columns of CambiEvento.
    enum Campo {
        kTipo = 0, kLuogo = 1, kIndirizzo = 2, kCausa = 3, kOra = 4, kUfficio = 5, kEtaMarito = 6,
        kEtaMoglie = 7, kValore = 8, kData = 9, kDataCambio = 10, kOraCambio = 11, kCollegamenti = 12,
        kCampi = 13
    };

    // Window state.
    quint8 ModoEditorEvento = 0;
    QString TagEvento;
    // Row 0 the change flags, row 1 the key of the row each field shows (0 none).
    std::array<std::array<qint32, kCampi>, 2> CambiEvento{};
    std::array<Variante, 4> DataEvento;     // stored text, first day, second day, written form
    qint32 ChiaveMarito = 0;
    qint32 ChiaveMoglie = 0;
    qint32 ChiaveChan = 0;
    qint32 ContaSorgenti = 0;
    qint32 ContaNote = 0;
    qint32 ContaOggetti = 0;
    bool SalvaPerAzione = false;
    bool SalvaPerScheda = false;

    // Controls.
    std::array<QPushButton*, 3> Command2{};          // Salva, Chiudi, Catalogo
    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* Pagine = nullptr;                // holds Frame1(0) and Frame1(1)
    std::array<QWidget*, 2> Frame1{};
    std::array<QLineEdit*, 9> Text1{};
    std::array<QLabel*, 12> Label1{};                // 0-8 field captions, 9 change date, 10, 11
    EtichettaSegnalata* Label6 = nullptr;            // change time
    QLabel* Label2 = nullptr;                        // the type's name in the dictionary
    QLineEdit* Label3 = nullptr;                     // the event's date (any script)
    QPushButton* Command5 = nullptr;
    std::array<QGroupBox*, 2> Frame2{};
    std::array<QRadioButton*, 3> Option2{};
    QCheckBox* Check1 = nullptr;
    std::array<ListaEvento*, 2> Liste{};             // ListView1(0) links, ListView1(1) catalogue
    QToolBar* Toolbar1 = nullptr;
    std::array<QAction*, 8> Pulsanti{};              // Toolbar1 buttons 1 to 7
    QTextEdit* Text4 = nullptr;                      // Text4(0)
    std::array<QLabel*, 2> Label13{};

    // Procedures of the form.
    void MemoriaDateEvento(bool Salva);
    void AzzeraCambiEvento();
    void TraduciEvento();
    void Ritraduci() override { TraduciEvento(); }
    void RiempiTagCollegabili(bool storico);
    void AbilitaPulsantiEvento();
    // Runs the item azione of the toolbar or the link popup on the record's list.
    void EseguiAzioneEvento(quint8 azione);

    // Handlers by the controls' names.
    void Command2_Click(int Index);
    void Command5_Click();
    void Check1_Click();
    void Text1_Change(int Index);
    void Text1_GotFocus(int Index);
    void Option2_Click(int Index);
    void FuocoSenzaCatalogo();                       // Option2, Command5 got the focus
    void Label3_Change();
    bool TabStrip1_BeforeClick();                    // false refuses the change
    void TabStrip1_Click();
    void ListView1_DblClick(int Index);
    void ListView1_ItemClick(int Index);
    void ListView1_KeyDown(int Index, int tasto);
    void ListView1_MouseUp(int Index, Qt::MouseButton pulsante, QPoint punto = {});
    void ListView1_ItemCheck(int Index, QTreeWidgetItem* voce);
    void Toolbar1_ButtonClick(int pulsante);

    // Toolbar1's buttons by index, and the picture (an index of the toolbar images) each shows.
    enum Pulsante { kIncorpora = 1, kCollega = 2, kArchivio = 3, kApri = 4, kElimina = 5, kAnnulla = 6, kValida = 7 };
    int Immagine(int pulsante) const;

    // The states AbilitaPulsantiEvento gives the link popup mnuPopBut's entries.
    VociPopBut StatoPopup;
    // The link popup shown for a list at a point (screen): mnuPopBut with StatoPopup's
    // entries; it returns the item chosen (0 none). Tests put a script in its place.
    using MostraPopBut = std::function<quint8(fmEvento& editor, QPoint punto)>;
    static MostraPopBut& PopBut();

    // The field whose value the values catalogue fills (-1 none).
    // FinestraEditor
    ListaVoci* ListView1(int i) override;
    void MemoriaDate(int, bool salva) override { MemoriaDateEvento(salva); }
    void ImpostaTestoData(int, const QString& testo) override;

    // The ModoEvento the load worked with.
    quint8 ModoEventoCaricato() const { return modoEvento_; }

protected:
    void CaricaRecord() override;
    QString ScriviRecord() override;
    QString IdRecord() const override;
    void DopoSalvataggio() override;
    std::optional<QDateTime> TimbroSalvataggio() override { return std::nullopt; }
    QString PaginaGuida() const override { return QStringLiteral("fmEvento.htm"); }
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Lavoro;
    // The controls: the commands and tabs, the data page, the links page; then their
    // signals to the handlers.
    void CostruisciControlli();
    void CostruisciDati();
    void CostruisciCollegamenti();
    void CollegaEvento();
    EtichettaSegnalata* DataCambio() const;       // Label1(9)
    void Disponi();
    void DisponiPaginaDati();
    FinestraEditor* Chiamante() const;
    // Steps of CaricaRecord: the caller's lists (false without any), the caption and history.
    bool ListeDelChiamante(FinestraEditor* chiamante, ListaVoci*& elenco, ListaVoci*& catalogo) const;
    void MostraTitoloEvento();
    void ScegliModo(ListaVoci* elenco, ListaVoci* catalogo, bool listeChiamante);
    // Steps of ScegliModo: the editor's mode and tag, then the ID and the rows it shows.
    void ScegliModoEditor(ListaVoci* elenco, ListaVoci* catalogo, bool listeChiamante);
    void CaricaIdEvento(FinestraEditor* chiamante, ListaVoci* elenco);
    QString IdStoricoAperto(FinestraEditor* chiamante, ListaVoci* elenco) const;
    void LeggiRighe(const QString& id, qint64 chiave, bool sottoalbero);
    // Rows that LeggiRighe hands on: the event row of a sub-tree, its DATE, a source's _VALI.
    void MostraRigaEvento(const std::vector<RigaRecord>& righe, qint64 chiave);
    void CaricaDataEvento(const RigaRecord& r);
    void CaricaValidazione(const RigaRecord& r);
    void VoceCollegamento(qint64 chiave, const QString& tag, const QVariant& testo, const QVariant& nota,
                          const QString& id);
    void CampoCaricato(int i, const QString& valore, qint64 chiave);
    void MostraRiquadri();
    void LarghezzaTipo(bool stretta);
    void ImpostaImmagine(int pulsante, int immagine);
    // The link actions.
    void AzioneValida(int codice);
    void AzioneCollega();
    void AzioneIncorpora();
    void AzioneDaArchivio();
    void AzioneApri();
    void AzioneElimina();
    // A key "!" and a number that no row of the links list holds.
    QString ChiaveLibera() const;
    // A new row of the links list, selected, ElementoLista on it; its index.
    int NuovaVoce(const QString& testo, int icona, const QString& tag, const QString& chiaveRiga);
    // Columns 3 and 4 of the row of voce, for the citations under it in the record id.
    void AggiornaCitazioni(QTreeWidgetItem* voce, const QString& id);
    bool SalvaEvento();
    // True (after message 32) when a historical event has no type.
    bool TipoStoricoMancante();
    // The steps of ScriviRecord: the value of the event row, then its head by the editor's mode.
    QString ValoreEvento() const;
    void ScriviTestaStorica(Lavoro& l, const QString& tipo);
    // False when the event row was emptied and went with everything under it.
    bool ScriviRigaEvento(Lavoro& l, QString valore, const QString& tipo);
    void ScriviCampi(Lavoro& l);
    void ScriviDataEvento(Lavoro& l, bool storico, Variante g);
    void ScriviDataCambio(Variante g);
    // The written row chiave of the record id goes with its sub-tree; a protected row is
    // refused (message 11) and ends the save.
    void EliminaRigaScritta(const QString& id, qint64 chiave);
    void ScriviEta(Lavoro& l, const QString& tagConiuge, int campo, qint32& chiaveConiuge);
    void ScriviCollegamenti(Lavoro& l);
    void ChiudiDopoSalvataggio();
    void SvuotaStato();

    quint8 modoEvento_ = 0;
    ModoFinestra modoApertura_ = ModoFinestra::Nuovo;
    bool intero_ = false;   // the event is a whole record of its own (a historical event), as loaded
    int schedaCorrente_ = 0;
    bool inCambioScheda_ = false;
    qint64 chiaveSourUltima_ = 0;               // the SOUR entry listed last, for its _VALI row
    std::unique_ptr<Lavoro> lavoro_;            // a save's results, applied once it stood
};

// The opener of kind 4: an event editor shown modally.
EsitoFinestra ApriFinestraEvento(const Apertura& apertura = {});

}  // namespace stirpo
