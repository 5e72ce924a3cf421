#pragma once
// The tag page of the person and family editors: the record's tag list ListView1(0)
// (events, attributes, links, inline records, a person's picture mark) with its toolbar,
// and the catalogue ListView1(1) of the tags the record may take, by category
// (TabStrip2), with the clicked tag's explanation in Text4. What the user does in the
// list waits in its rows (row codes and deletion ticks) until the editor's Salva, which
// writes them through ScriviVociTag inside its transaction.

#include "editors/shared/VociTag.h"
#include "shell/PopBut.h"
#include "store/Finestre.h"
#include "store/TipiRecord.h"
#include "ui/windows/widgets/ListaAlbero.h"

#include <QMap>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QPlainTextEdit;
class QTabBar;
class QToolBar;

namespace stirpo {

// A list of the tag page: flat rows with a tag picture, five columns, the row code in
// the Tag, and for the record's list a deletion tick that only the program sets.
class ListaTag : public ListaAlbero {
    Q_OBJECT
public:
    ListaTag(bool spunte, QWidget* parent = nullptr);
    void Ordinamento(bool attivo) override;
    int AggiungiRiga(const QString& testo, int icona, const QString& tag) override;
    void SpuntaRiga(int voce, bool spunta) override;

    // A ticked row a save already deleted: later saves pass it over.
    bool Eliminata(int voce) const;
    void SegnaEliminata(int voce);
};

// What a save did to the rows: the new row codes and the ticked rows it deleted, put in
// place by ApplicaVociTag once the save stood.
struct VociTagScritte {
    std::vector<std::pair<int, QString>> codici;
    std::vector<int> eliminate;
    bool scritto = false;     // a row procedure wrote
    bool eliminato = false;   // the deletion pass found a ticked row
};

class PaginaTag : public QWidget {
    Q_OBJECT
public:
    // persona: the person's page (seven buttons, the picture mark); else the family's.
    PaginaTag(bool persona, QWidget* parent = nullptr);

    // What the page asks of its editor: the record's ID (Label5), the editor's own save
    // for EMBED (false when it failed), and the note that rows were written while the
    // window is open (ArchivioScritto, MembriModificati).
    std::function<QString()> IdRecord;
    std::function<bool()> SalvaParziale;
    std::function<void()> RigheScritte;
    // Connects the page to its editor: the record's ID is the editor's Label5; the save
    // before an inline action runs salva (the editor's Salva command) in context with
    // parziale on meanwhile, and stands when salva answers true (it was not refused);
    // righe is RigheScritte.
    void CollegaEditore(const FinestraEditor& editore, bool& parziale, std::function<bool()> salva,
                        std::function<void()> righe);

    QTabBar* TabStrip2 = nullptr;
    ListaTag* Lista0 = nullptr;      // ListView1(0)
    ListaTag* Catalogo = nullptr;    // ListView1(1)
    QPlainTextEdit* Text4 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QMap<QString, QAction*> Pulsanti;   // by key: EMBED, LINK, ARCHIVE, OPEN, DELETE, UNDELETE, PICTURE
    VociPopBut StatoPopup;              // the popup's entries as the last rule left them

    int ProgressivoSorgenti = 0;
    int ProgressivoNote = 0;
    int ProgressivoOggetti = 0;
    qint64 ChiaveVariazione = 0;
    bool Caricata = false;

    bool Persona() const { return persona_; }
    ListaVoci* ListView1(int i);
    // Captions in the current language.
    void Traduci();

    // RiempiCatalogoIndi / RiempiCatalogoFam: the catalogue for the selected tab.
    void RiempiCatalogo();
    // RiempiTagIndi / RiempiTagFam: the catalogue, then the record's items; returns what
    // the loader read for the boxes beside the list. The page is then loaded.
    TagRecordLetti RiempiTag();
    // AbilitaPulsantiIndi / AbilitaPulsantiFam for the list Index.
    void AbilitaPulsanti(int Index);
    // EseguiAzioneTagIndi / EseguiAzioneTagFam: runs the item azione of the toolbar or
    // the link popup.
    void EseguiAzioneTag(quint8 azione);

    // Handlers.
    void Toolbar1_ButtonClick(const QString& chiave);
    void TabStrip2_Click();
    void ListView1_DblClick(int Index);
    void ListView1_ItemClick(int Index);
    void ListView1_KeyDown(int Index, int tasto);
    void ListView1_MouseUp(int Index, Qt::MouseButton bottone);

    // SalvaVoceTagIndi / SalvaVoceTagFam over every row that needs it, then (completa)
    // EliminaTagMarcatiIndi / EliminaTagMarcatiFam. Runs inside the caller's transaction
    // and changes no row: what it did is put in fatte. A store refusal, or a new link to a
    // record deleted meanwhile (message 10660), throws Annullamento.
    void ScriviVociTag(const QString& id, bool completa, VociTagScritte& fatte);
    // The row codes and deletion marks of a save that stood.
    void ApplicaVociTag(const VociTagScritte& fatte);
    // The editors' partial save for EMBED: the rows alone (no deletion pass) in one
    // transaction. False when refused or failed (reported); the rows then stay as they
    // were. scritto tells whether a row was written.
    bool SalvaSoloVoci(const QString& id, bool* scritto = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CreaListe();
    void CreaBarra();
    void AzioneCollega();
    void AzioneInserisci();
    void AzioneDaArchivio();
    void AzioneApri(quint8 azione);
    void AzioneElimina(bool elimina);
    void AzioneImmagine();
    int TipoDaCatalogo(int icona, const QString& tag) const;
    int AggiungiVoce(const QString& testo, int icona, const QString& tag, const QString& codice);
    void ImpostaImmagineArchivio(int icona);
    // Steps of ScriviVociTag: a new row's link, a person's picture mark.
    QString ScriviVoceNuova(const QString& id, int i, const QString& tag, const QString& codice);
    bool ScriviSegnoImmagine(const QString& id, QString& codice);
    QString Id() const { return IdRecord ? IdRecord() : QString(); }
    // The kind of the editor the page is in, as the caller of the windows it opens.
    int Chiamante() const { return persona_ ? TipoRecord::Indi : TipoRecord::Fam; }
    // The tag of the editor's record, the context of the windows the page opens.
    QString TagRecord() const { return persona_ ? QStringLiteral("INDI") : QStringLiteral("FAM"); }

    bool persona_;
};

}  // namespace stirpo
