#pragma once
// The tag dictionary: every tag of the archive's dictionary with its name and
// description, in three uses chosen by the opener: the plain dictionary (TagsDaMenu),
// the chooser of a sub-tag under the selected row (only what the rules admit), and the
// chooser of an event or attribute (opened for item 2). A tag chosen with "Seleziona" goes
// to the hand-back (mnuSelezionaFn), which opens the dialog of its kind or writes it.
// Modal, one at a time; on the window stack as a list window while loaded.

#include "store/Finestre.h"
#include "store/TipiRecord.h"
#include "ui/windows/widgets/EsitoChiusura.h"
#include "windows/Finestre.h"
#include "windows/Pila.h"

#include <QDialog>
#include <QVector>

class QAction;
class QLabel;
class QToolBar;
class QTreeWidget;

namespace stirpo {

class fmTags : public QDialog, public DizionarioTag, public EsitoChiusura {
    Q_OBJECT
public:
    // The dictionary offers the tags that fit the row apertura names (its record and tag);
    // it is loaded as it is made.
    explicit fmTags(const Apertura& apertura, QWidget* parent = nullptr);
    ~fmTags() override;

    QTreeWidget* ListView1 = nullptr;   // name, tag, description
    QToolBar* Toolbar1 = nullptr;
    QVector<QAction*> Buttons;          // by index from 1; nullptr at 0 and for the separator 6
    QLabel* lbTags = nullptr;           // a hint, or the explanation of a tag
    bool PulsanteDestro = false;        // a right press on the list: the next row click does not classify

    // ---- DizionarioTag
    std::optional<QString> TagSelezionato() const override;
    void PulsanteEvento(bool abilitato, int immagine, bool premuto, const QString& suggerimento) override;
    void ImpostaIntestazione(int colonna, const QString& testo) override;
    void ImpostaSuggerimento(int pulsante, const QString& testo) override;
    // Unloads the window from code (a hand-back that is done with it).
    void Scarica() override;
    ModoFinestra ModoApertura() const override { return apertura_.modo; }
    Variante ChiaveScelta() const override { return chiaveScelta_; }
    void ImpostaChiaveScelta(const Variante& chiave) override { chiaveScelta_ = chiave; }
    // The choice of a tag asks for the editor of kind tipo (the event or the object
    // editor) to take it once the choice is done; 0 asks for none.
    void ChiediEditore(int tipo) { editoreChiesto_ = tipo; }
    // The outcome the choice made in the dictionary decided (1 cancelled: refused, or
    // nothing follows it), which the dictionary hands on when it closes: a closing the
    // choice brings about keeps it.
    void DecidiEsitoScelta(quint8 annullato) {
        EsitoInCorso().annullato = annullato;
        sceltaDecisa_ = true;
    }
    int EditoreChiesto() const { return editoreChiesto_; }
    // Opened by an editor's "Da archivio" for a tag it adds itself (the source editor's
    // recorded events): the choice only hands the tag back.
    bool SceltaPerEditore() const { return apertura_.azione == 2 && apertura_.chiamante >= 0; }
    // The tag chosen for the editor: the dictionary's outcome names it (scelto) and is done.
    void ConsegnaTag(const QString& tag) {
        EsitoInCorso().scelto = tag;
        DecidiEsitoScelta(0);
    }

    int ImmaginePulsante(int indice) const;   // the picture number a button shows
    bool Scaricata() const { return scaricata_; }

    // ---- Events, as the window system raises them.
    void Form_KeyUp(int tasto);
    void Form_QueryUnload(int modo);        // 0 the close box, 1 the program; decides the outcome
    void Form_Resize();
    void Form_Unload();
    void ListView1_ColumnClick(int colonna);
    void ListView1_ItemClick();
    void ListView1_DblClick();
    void ListView1_KeyDown(int tasto);
    void ListView1_MouseDown(Qt::MouseButton pulsante);
    void ListView1_MouseUp(Qt::MouseButton pulsante);
    void Toolbar1_ButtonClick(int indice);
    void Toolbar1_MouseMove(const QPoint& punto);   // in Toolbar1's pixels

    void reject() override;

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Apertura apertura_;
    Variante chiaveScelta_;   // the row the chosen tag goes under
    int editoreChiesto_ = 0;  // the editor the choice asked for (ChiediEditore)
    bool sceltaDecisa_ = false;  // a choice decided the outcome (DecidiEsitoScelta)
    QString recordScelto_;    // the record the choice works on: the one opened for, or the record its editor made
    void creaControlli();
    QAction* aggiungiPulsante(const QString& chiave, int immagine, int testo);
    void impostaImmagine(int indice, int immagine);
    void Form_Load();
    void riempi();
    void seleziona();
    void evento();
    // Opens the editor of kind tipo the choice asked for, with the tag chosen.
    void apriEditore(int tipo);
    void menuSeleziona();
    void mostraNota();
    void chiudi(int modo);

    PresenzaPila pila_;
    RegistrazioneEditor aperto_{TipoRecord::Tags, nullptr};
    bool scaricata_ = false;
    bool ridimensiona_ = false;
    RegistrazioneSlot<DizionarioTag> registrazione_{FinestraTags};   // FinestraTags while loaded
};

// Shows the tag dictionary modally over the active window: the opener of kind 11. The
// dictionary's outcome goes into the shared flags as it closes, since a hand-back that
// closes it reads them before the dialog returns; nothing is left to copy afterwards.
EsitoFinestra ApriDizionario(const Apertura& apertura);

}  // namespace stirpo
