#pragma once
// The repository editor: one REPO record (name, address, telephone, reference with its
// type, record number, notes, change date) and, in the uses pane, the REPO pointers of
// the sources that cite it, each with the call number, medium, two custom rows and notes
// the source keeps below its pointer. A use's rows belong to the source that holds it:
// they are read by the pointer's key range and written under the source's ID.

#include "ui/editors/records/widgets/EditorCornice.h"

#include <QTreeWidget>
#include <array>

class QGroupBox;

namespace stirpo {

// The uses list: one row per pointer (the holder's ID, what it hangs under), the
// pointer's key in its Tag, a check box that only the program sets.
class ListaUsi : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListaUsi(QWidget* parent = nullptr);
    // The pointer key of a row (its Tag).
    static qint64 Chiave(const QTreeWidgetItem* voce);
    static void ImpostaChiave(QTreeWidgetItem* voce, qint64 chiave);
    static bool Spuntata(const QTreeWidgetItem* voce);
    // Ticks or unticks a row as the program does.
    static void Spunta(QTreeWidgetItem* voce, bool spuntata);
    // Puts the rows in at once (no sorting or repainting per row), sorts them once as the
    // list is sorted and makes the last one current, which it returns.
    QTreeWidgetItem* Riempi(const QList<QTreeWidgetItem*>& voci);
    // Makes voce the current row as the program does: InSelezione meanwhile, so that the
    // editor's row-click handling keeps out.
    void Seleziona(QTreeWidgetItem* voce);
    bool InSelezione() const { return selezione_; }
    // The rows, the current one and its tick, as the editor reports the list.
    FinestraEditor::StatoLista Stato() const;
    // Hands elimina the holder and key of every ticked row whose pointer row is still in
    // the archive; true when any row was ticked.
    static bool EliminaSpuntate(const QTreeWidget* lista, const std::function<void(const QString&, qint64)>& elimina);
    // The link popup under pulsante for the current row: "Contesto" ticks it, "Annulla"
    // unticks it. An error is reported under procedura.
    void MenuUso(EditorCornice& editor, QWidget* pulsante, const QString& procedura);

private:
    void ControllaSpunta(QTreeWidgetItem* voce, int colonna);

    bool selezione_ = false;
};

class fmRepo : public EditorCornice {
    Q_OBJECT
public:
    explicit fmRepo(QWidget* parent = nullptr);
    ~fmRepo() override;

    // Parts of the change table CambiRepo.
    enum Parte { kName = 0, kAddr = 1, kPhon = 2, kRefn = 3, kType = 4, kRin = 5, kNote = 6, kData = 7, kOra = 8 };
    // Parts of the use's change table CambiUsoRepo.
    enum ParteUso { kCaln = 0, kMedi = 1, kSrep1 = 2, kSrep2 = 3, kNoteUso = 4 };

    QGroupBox* Frame2 = nullptr;                 // the uses pane
    ListaUsi* ListView1 = nullptr;
    std::array<QLineEdit*, 4> Text2{};
    std::array<QLabel*, 4> Label3{};
    QPushButton* Command5 = nullptr;             // "&Contesto"

    // The use shown: its holder, its pointer key, its change table (flag, key per part).
    QString IdUsoRepo;
    qint64 ChiaveUsoRepo = 0;
    std::array<std::array<qint64, 2>, 5> CambiUsoRepo{};
    bool UsoSalvato = false;
    bool UsiPresenti = false;
    // True only while the note button saves a new repository before linking.
    bool SalvaSenzaChiudere = false;

    // The pane's procedures.
    void RiempiUso();
    // Clears the pane and shows the use whose pointer key is chiave in the holder named
    // by the entry; chiave comes back divided down to its prefix.
    void CaricaUsoRepo(qint64& chiave, QTreeWidgetItem* voce);
    void PulisciUsoRepo();
    // Asks about the use shown and writes it, in its own transaction, under the holder
    // and pointer key the pane was loaded with; the step is left refused unless written or
    // unchanged.
    EsitoRiquadro SalvaUsoRepo();
    // Deletes the ticked uses inside the running save; true when any was ticked.
    bool EliminaUsiRepo();
    void AzzeraCambiRepo() { AzzeraCambi(); }

    // Handlers.
    void Text2_Change(int Index);
    void Text2_GotFocus(int Index);
    void ListView1_ItemClick(QTreeWidgetItem* voce);
    // A header click sorts by its column (the same column again reverses the order).
    void ListView1_ColumnClick(int colonna);
    void Command5_Click();

    // FinestraEditor
    StatoLista StatoListView1() const override;

protected:
    void Traduci() override;
    void CaricaRecord() override;
    bool Controlli() override;
    int MessaggioNomeVuoto() const override { return 743; }
    int ParteNome() const override { return kName; }
    QString ScriviRecord() override;
    void DopoSalvataggio() override;
    void AltroFuoco(QWidget* ora) override;
    QString IdInLinea(int indice) const override;
    Variante GenitoreInLinea(int indice, const QString& id) const override;
    bool SalvaPrimaDiInserire(int indice) const override { return indice == 0; }
    bool SalvaEditor() override;
    bool RiquadroRifiutato() const override { return rifiutoUso_; }
    bool ScrittoFuoriRecord() const override { return UsoSalvato; }
    bool ElencoDelRecord(int indice) const override { return indice == 0; }
    QString PaginaGuida() const override;
    void done(int r) override;

private:
    void CreaPannelloUsi();
    void DisponiPannelloUsi(ListaCollegamenti* noteUso);
    // The question and the checks before the use shown is written.
    EsitoRiquadro ControllaUso();
    // Writes the use shown inside the caller's transaction (its parts' keys in lavoro).
    void ScriviUso(std::array<std::array<qint64, 2>, 5>& lavoro, CambiElencoCollegamenti& note);
    void DistribuisciUso(const RigaRecord& r, const QString& puntatore);
    void MostraCampoUso(int parte, const RigaRecord& r);
    void ApplicaUso();

    bool usoDaScrivere_ = false;
    bool usiEliminati_ = false;
    bool rifiutoUso_ = false;
    QTreeWidgetItem* voceMostrata_ = nullptr;   // the entry whose use the pane shows
    std::array<std::array<qint64, 2>, 5> lavoroUso_{};
    CambiElencoCollegamenti noteUso_;
};

// The opener of kind 0: a repository editor shown modally.
EsitoFinestra ApriFinestraRepo(const Apertura& apertura = {});

}  // namespace stirpo
