#pragma once
// The nucleus window: one person's children, the person with brothers and sisters, the
// spouses, the parents and the spouses' parents in seven lists GedL1(0) to GedL1(6). A
// click on a relative makes it the selection of the Albero menu. A closed window keeps
// its object in FormPrincipali and is opened again when its row is reused.

#include "store/Avvisi.h"
#include "ui/windows/widgets/FinestraVista.h"
#include "ui/windows/widgets/Ritraducibile.h"
#include "windows/RadiceVista.h"

#include <QHash>
#include <QPointer>
#include <QVector>
#include <vector>

class QMdiArea;
class QTreeWidget;
class QTreeWidgetItem;

namespace stirpo {

class fmPrincipale : public FinestraVista, public FinestraNucleo, public Ritraducibile {
    Q_OBJECT
public:
    explicit fmPrincipale(QWidget* parent = nullptr);

    QVector<QTreeWidget*> GedL1;
    bool ImmaginiInAttesa = false;     // the first activation refreshes the picture strip
    bool ChiusuraInAttesa = false;     // the archive is missing: the next row click closes

    // Takes its row (already filled by the opener) and runs the Load.
    void Carica(int riga);

    // The handlers, named as the window's events.
    void Form_Activate();
    void Riattiva() override { Form_Activate(); }
    void Guida() override { Form_KeyUp(Qt::Key_F1); }
    void GedL1_Click(int Index);
    void GedL1_GotFocus(int Index);
    void GedL1_DblClick(int Index);
    void GedL1_ColumnClick(int Index);
    void GedL1_KeyDown(int Index, int KeyCode);
    void GedL1_MouseDown(int Index, Qt::MouseButton Button);
    void GedL1_MouseUp(int Index, Qt::MouseButton Button);
    void Form_KeyUp(int KeyCode);

    // FinestraNucleo
    void SvuotaLista(int indice) override;
    int RigheLista(int indice) const override;
    int RigaNucleo() const override { return Riga(); }
    int ListaFuoco() const override;
    QString IdSelezionato(int lista) const override;
    QString NomeSelezionato(int lista) const override;
    QString Titolo() const override { return windowTitle(); }
    bool AggiungiParente(int lista, const QString& id, const QString& nome, int icona) override;
    void SelezionaParente(int lista, int riga) override;
    // FinestraFiglia
    void Disponi() override;
    bool DaiFuoco() override;
    bool Abilitata() const override { return isEnabled(); }
    // Ritraducibile: the lists' captions and the window's in the language chosen.
    void Ritraduci() override;
    // A relative renamed: every row that shows the person takes the new name.
    void RinominaParente(const QString& id, const QString& nome);

protected:
    QSize DimensioneIniziale(const QMdiArea* area) const override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // A person renamed in the window's archive (the current one) shows by the new name.
    class Nomi : public OsservatoreAvvisi {
    public:
        explicit Nomi(fmPrincipale* f) : f_(f) {}
        void RecordCambiato(int tipo, const QString& id, CambioRecord cambio) override;

    private:
        fmPrincipale* f_;
    };
    int indiceLista(QObject* o) const;   // the list (or its viewport) o is, -1 when none
    void intestaListe();                 // each list's caption: what it holds
    QString tag() const;                 // its row as text, "" before the opening sets it
    void usaRiga();                      // IndicePrincipale = its row, when it has one
    void leggiSelezione(int lista);      // SelezioneScelta and panel 3 from a list
    void mostraMenu();                   // the Albero popup over the selected relative

    QVector<QHash<QString, QTreeWidgetItem*>> chiavi_;   // per list, upper-case ID to its row
    bool selezioneDaCodice_ = false;     // a row made current by the fill, not by the user
    bool tastoMouse_ = false;            // a button is down in a list
    Nomi nomi_{this};
    IscrizioneAvvisi iscrizione_{nomi_};
};

// The window objects by row of FinestrePrincipali; a slot keeps the object of a closed
// window for the next opening on that row.
std::vector<QPointer<fmPrincipale>>& FormPrincipali();
inline int RigaPrincipale = 0;         // the row of the window being opened

// Opens a new, still empty nucleus window for the person radice (captioned with her name)
// of ArchivioCorrente, on the first free row or a new one, and leaves IndicePrincipale on
// it for the fill that the caller runs next.
void ApriFinestraPrincipale(const RadiceVista& radice);
// The same for the current record and its name.
void ApriFinestraPrincipale();

// Lays out the seven lists of the nucleus window of a row (the row as text or number),
// unless another window is being built or a window is minimised.
void PrincipaleDisponi(const QString& riga);

// The MDI area the nucleus windows open in: the main window's; another one (tests)
// while set.
void ImpostaAreaNucleo(QMdiArea* area);

// Puts the nucleus window's opener and fill behind the Albero menu's hooks.
void CollegaNucleo();

}  // namespace stirpo
