#pragma once
// The tag-tree window fmAlbero: one record of one archive as a tree, in one of five views
// (2 and 3 a person's ancestor and descendant charts, 41 a person's, 42 a family's and
// 43 any other record's information tree). While it is active it keeps the program's
// selection, the Albero menu and the status bar in step with its selected node. Closed,
// it keeps its row and object for the next opening.

#include "store/Avvisi.h"
#include "ui/windows/widgets/FinestraVista.h"
#include "ui/windows/widgets/Ritraducibile.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <optional>

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace stirpo {

// What the window asks of other windows; tests put doubles here. Each starts as the
// program's own procedure.
struct AgganciAlbero {
    std::function<bool()> CampoInContesto;
    std::function<void()> MostraImmaginiSelezione;
    std::function<void()> MostraInfo;            // loads the quick-information window anew
    std::function<void()> ScaricaInfo;           // unloads it
    std::function<void()> MenuSuNodo;            // the Albero popup for the selected node
    std::function<void(const QString&)> MostraGuida;
};
AgganciAlbero& AgganciFinestraAlbero();
// Puts the program's own procedures back (tests).
void AzzeraAgganciAlbero();

class fmAlbero : public FinestraVista, public AlberoTag, public Ritraducibile {
    Q_OBJECT
public:
    explicit fmAlbero(int vista, const QString& radice, QWidget* parent = nullptr);
    ~fmAlbero() override;

    QTreeWidget* TreeView1 = nullptr;
    bool ImmaginiInAttesa = false;   // a chart view refreshes the picture strip at its first activation
    bool ChiusuraInAttesa = false;   // its archive file was found gone: it closes at the next focus

    // The row as text; "" while the window has none.
    QString Tag() const;
    // Opens the window again in a new view for a root record, on the same row and object.
    void Riapri(int vista, const QString& radice);

    // Handlers.
    void Form_Load();
    void Form_Activate();
    void Riattiva() override { Form_Activate(); }
    void Guida() override { Form_KeyUp(Qt::Key_F1); }
    void Form_Resize();
    void Form_KeyUp(int tasto);
    void Form_Unload();
    void TreeView1_GotFocus();
    void TreeView1_NodeClick();
    void TreeView1_KeyDown(int tasto);
    void TreeView1_MouseUp(Qt::MouseButton pulsante);
    // Writes the date nodes again in the display calendar and the date language; a tree
    // of an archive that is not the current one does so at its next activation.
    void RiscriviDate();
    // Fills the tree again for the record it shows, after a change of what it shows (a
    // name, a link, a record gone, the language), keeping the node selected and the
    // scrolling; the program's selection and history stay as they are. A tree of an
    // archive that is not the current one, or one being filled, does so later.
    void Rinnova();
    // A renewal asked and not done yet (tests).
    bool RinnovoInAttesa() const { return rinnovoInAttesa_ || rinnovoInCoda_; }
    // Ritraducibile: the caption and every node in the language chosen.
    void Ritraduci() override;

    // AlberoTag.
    bool InUso() const override;
    int Vista() const override;
    QString ChiaveSelezionata() const override;
    QString TestoRadice() const override;
    int NumeroNodi() const override { return int(nodi_.size()); }
    void AggiungiNodo(const QString& genitore, const QString& chiave, const QString& testo, const QString& tag,
                      int immagine) override;
    void MostraUltimoNodo() override;
    // Back to the selected node (an information tree's root), else to the top, and to the
    // left: where a tree opens however long or deep it is.
    void MostraInizio();
    void Svuota() override;
    QString TagSelezionato() const override;
    QString TestoSelezionato() const override;
    QString TestoPrimoNodo() const override;
    bool SelezionatoPrimo() const override;
    bool SelezionatoAllaRadice() const override;
    QString ChiaveGenitore() const override;
    QString TagGenitore() const override;
    bool FratelliEstremiUguali() const override;
    bool HaGenitore() const override;
    bool GenitoreAllaRadice() const override;
    bool GenitorePrimo() const override;
    QString TagPrimoNodo() const override;
    bool EsisteNodo(const QString& chiave) const override;
    void SelezionaRadice() override;
    void MostraAlbero(bool mostra) override;
    quint64 Generazione() const override { return generazione_; }
    bool InRiempimento() const override { return inRiempimento_; }
    void ImpostaRiempimento(bool si) override;
    QString Didascalia() const override { return windowTitle(); }
    void Chiudi() override { close(); }
    void Disponi() override;
    bool DaiFuoco() override;
    bool Abilitata() const override { return isEnabled(); }

    // Node reading for tests and the layout.
    QTreeWidgetItem* Nodo(const QString& chiave) const;
    QTreeWidgetItem* PrimoNodo() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // What the change notices ask of the tree: its dates written again, or the tree filled
    // again when a change touches what it shows.
    class Cambiamenti : public OsservatoreAvvisi {
    public:
        explicit Cambiamenti(fmAlbero* f) : f_(f) {}
        void FormaDateCambiata() override { f_->RiscriviDate(); }
        void RecordCambiato(int tipo, const QString& id, CambioRecord cambio) override;
        void FamigliaCambiata(int modo, const QString& famiglia) override;
        void ArchivioRicaricato(const QString& archivio, bool cambiato) override;

    private:
        fmAlbero* f_;
    };
    // Queues a renewal for the next turn of the window system: the notice comes from
    // inside the change, several notices of one change make one renewal.
    void chiediRinnovo();
    // The archive of the window is the current one (the one the notices speak of).
    bool archivioCorrente() const;
    // The writes committed to the tree's archive, when it is the one open; none otherwise.
    std::optional<quint64> scrittureArchivio() const;
    // A node of the chart stands for the person id.
    bool personaNelGrafico(const QString& id) const;
    void aggiornaDidascalia();
    void registra(int vista, const QString& radice);
    void tastoInfo();                 // the F7 steps
    // A right click on the tree at punto, as the user makes it: press, then release.
    void clicDestro(QPoint punto);
    QTreeWidgetItem* selezionato() const;
    const CampiAlbero* campi() const;
    void selezionaDaCodice(QTreeWidgetItem* nodo);
    // Sizes the column to its lines once the changes in hand are done.
    void rimisuraColonna();
    // The root a filling showed (its key and text), "" for an empty tree.
    QString radiceMostrata() const;

    // The tree's scrolling: its bars' values.
    struct Scorrimento {
        int alto = 0;
        int sinistra = 0;
    };
    // Where the tree stands: its bars, or the place it is still to be brought back to.
    Scorrimento scorrimento() const;
    // Brings the tree back to dove once its rows are laid out, the highlighted row in view.
    void tornaA(Scorrimento dove);
    // Where a tree emptied for a new filling stood: filled again with the same root (a
    // command's refresh after the editor it opened closed), it keeps its row and scrolling.
    struct Posto {
        QString radice;
        QString chiave;
        Scorrimento dove;
    };

    QWidget* contenitore_ = nullptr;
    QTimer* misuraColonna_ = nullptr;      // sizes the column to its lines once changes settle
    QHash<QString, QTreeWidgetItem*> nodi_;   // upper-case key to its node
    QTreeWidgetItem* ultimo_ = nullptr;       // the node added last
    quint64 generazione_ = 0;
    bool inRiempimento_ = false;
    bool selezioneDaCodice_ = false;      // the selection changes by code, not by the user
    bool cambiata_ = false;               // the press being handled changed the selection
    bool dateInAttesa_ = false;           // the dates changed while another archive was current
    bool inizioInAttesa_ = false;         // back to the top once the column is measured
    bool rinnovoInAttesa_ = false;        // a renewal waits for the archive or the filling
    quint64 scrittureViste_ = 0;          // the archive's writes its last filling had seen
    bool rinnovoInCoda_ = false;          // a renewal is queued for the next turn
    std::optional<Posto> posto_;          // where the tree stood before it was emptied
    std::optional<Scorrimento> scorrimentoInAttesa_;   // the place the tree is brought back to
    Cambiamenti cambiamenti_{this};
    IscrizioneAvvisi iscrizione_{cambiamenti_};
};

// The caption of a tag-tree window: a chart's root name or an information tree's record,
// the view and the archive.
QString DidascaliaAlbero(int vista, const QString& radice, const QString& nome, const QString& archivio);
// Opens a tag-tree window for the record radice of ArchivioCorrente in the view
// FonteSelezione asks for (2, 3 charts captioned with nome; 4 an information tree, 41, 42
// or 43 by the ID's first letter), on the first free row (reusing that row's window), and
// leaves the row in IndiceAlbero and IndiceLavoro. The caller fills the tree for the
// current record, which is radice, named nome, again when it returns.
void ApriFinestraAlbero(QString radice, QString nome);
// Fits the tree of the window in row riga to the window.
void AlberoDisponi(int riga);
// The view an opening asks for: FonteSelezione 2 or 3 itself; 4 gives 41 for an ID
// beginning with "I", 42 with "F" (either case), 43 for any other; 0 for anything else.
int VistaDaAprire(quint8 fonte, const QString& id);
// The tree's place in the window, twips: left, top, width and height from the window's
// outer width and height and its caption height.
struct PostoAlbero {
    int left, top, width, height;
};
PostoAlbero PostoDelAlbero(int larghezza, int altezza, int didascalia);
// The window objects by row, parallel to FinestreAlbero (a closed window stays).
const std::vector<QPointer<fmAlbero>>& FormAlbero();

// Puts the opener and the fillers of the tag-tree window into the window core.
void RegistraFinestraAlbero();

}  // namespace stirpo
