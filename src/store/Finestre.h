#pragma once
// What core code needs of the windows, one small interface per window kind, and the
// tables of the instances that exist now. A window registers itself for its lifetime
// through a registration member (RigaRegistrata, RegistrazioneElenco,
// RegistrazioneEditor, RegistrazionePrincipale): however it goes, it leaves no entry
// behind. The windows library implements the interfaces; tests register doubles. No
// widget is reached from here.
// Declared in the store, below every folder that asks a window for something, with the
// tables and their accessors (src/store/Finestre.cpp); the registrations of the lists and
// editors, the loaded lists and the lists' date text are the window core's
// (windows/Finestre.h).

#include "platform/NonCopiabile.h"
#include "platform/vb/Variante.h"
#include "store/Apertura.h"   // ModoFinestra
#include "store/TipiFinestre.h"

#include <QString>
#include <QTextCursor>
#include <array>
#include <optional>
#include <functional>
#include <vector>

class QAction;
class QListWidget;
class QMdiArea;
class QMenu;
class QMenuBar;
class QWidget;

namespace stirpo {

// ---- Interfaces -------------------------------------------------------------------

// What every browsing window (nucleus, tag tree, report, chart preview) offers.
class FinestraFiglia {
public:
    virtual ~FinestraFiglia() = default;
    virtual void Disponi() {}                         // lays itself out again
    virtual bool DaiFuoco() { return false; }         // focuses its main control; false when it cannot
    virtual bool Abilitata() const { return true; }
};

// A tag-tree window (its TreeView1).
class AlberoTag : public FinestraFiglia {
public:
    virtual bool InUso() const = 0;
    virtual int Vista() const = 0;                    // 2, 3 charts; 41 a person, 42 a family, 43 another record
    virtual QString ChiaveSelezionata() const = 0;    // key of the selected node, "" when none
    virtual QString TestoRadice() const = 0;          // text of the root above the selected node
    virtual int NumeroNodi() const = 0;
    // Adds a node under the node keyed genitore ("" for a root node).
    virtual void AggiungiNodo(const QString& genitore, const QString& chiave, const QString& testo,
                              const QString& tag, int immagine) = 0;
    virtual void MostraUltimoNodo() = 0;              // scrolls and expands until the newest node shows
    virtual void Svuota() {}                          // removes every node
    // The selected node as the selection reads it; a tree without a selected node
    // answers empty texts and false.
    virtual QString TagSelezionato() const { return {}; }
    virtual QString TestoSelezionato() const { return {}; }
    virtual QString TestoPrimoNodo() const { return {}; }     // the tree's first node (the root)
    virtual bool SelezionatoPrimo() const { return false; }   // the selected node is the first node
    virtual bool SelezionatoAllaRadice() const { return false; }  // its first sibling is the first node
    virtual QString ChiaveGenitore() const { return {}; }     // "" at the root level
    virtual QString TagGenitore() const { return {}; }
    // The rest of the selected node's surroundings, as the Albero menu reads them; a
    // tree without a selected node (or the node without a parent) answers false.
    virtual bool HaNodoSelezionato() const { return !ChiaveSelezionata().isEmpty(); }
    // The first and the last sibling show the same text, compared without regard to case
    // (so also for a node without siblings).
    virtual bool FratelliEstremiUguali() const { return false; }
    virtual bool HaGenitore() const { return false; }
    virtual bool GenitoreAllaRadice() const { return false; }    // the parent's first sibling is the first node
    virtual bool GenitorePrimo() const { return false; }         // the parent is the first node
    virtual QString TagPrimoNodo() const { return {}; }          // the root's tag (a chart's root person)
    // What the fillers and the refresher need besides.
    virtual bool EsisteNodo(const QString& chiave) const = 0;   // keys compared without regard to case
    virtual void SelezionaRadice() {}                 // selects the first node, when there is one
    virtual void MostraAlbero(bool) {}                // hides the tree while it fills, shows it again
    // Changes whenever the window opens again or its tree is emptied, so that a filling
    // that yielded meanwhile knows its nodes are no longer wanted.
    virtual quint64 Generazione() const { return 0; }
    virtual bool InRiempimento() const { return false; }   // a filling of this tree is running
    virtual void ImpostaRiempimento(bool) {}
    virtual QString Didascalia() const { return {}; }      // the window's caption
    virtual void Chiudi() {}                               // closes the window
};

// A list window of records (individuals, families, or one of the other kinds): rows
// keyed by record ID, column 0 the row's text, columns 1.. its sub-items.
class ElencoRecord {
public:
    virtual ~ElencoRecord() = default;
    virtual QString Archivio() const = 0;             // path of the archive the list shows
    virtual void ImpostaArchivio(const QString& archivio) = 0;  // the stamp; "" reads again at the next opening
    virtual bool Visibile() const = 0;
    virtual int NumeroRighe() const = 0;
    virtual int RigaSelezionata() const = 0;          // -1 when none
    virtual int RigaDaChiave(const QString& chiave) const = 0;  // -1 when absent
    virtual QString Testo(int riga, int colonna) const = 0;
    virtual void ImpostaTesto(int riga, int colonna, const QString& testo) = 0;
    virtual int AggiungiRiga(const QString& chiave) = 0;       // the new row's index
    virtual void RimuoviRiga(int riga) = 0;
    virtual void SelezionaRiga(int riga) = 0;         // selects the row and scrolls it into view
    virtual bool PulsanteAbilitato(int pulsante) const = 0;    // a button of the list's toolbar
    virtual void Pulsanti(int modo) = 0;              // toolbar state: 0 rows, 1, 2 empty list
    virtual void Disattiva() = 0;                     // hides the list and pops it off the stack
    virtual bool ElencoInRiempimento() const { return false; }  // true while the rows are being filled
    // The pick the showing under way was opened for; none while browsing.
    virtual std::optional<LegameInAttesa> SceltaAperta() const { return std::nullopt; }
    // The kind of the editor or dialog that opened the list (Apertura::chiamante), -1 none.
    virtual int Chiamante() const { return -1; }
    virtual void Svuota() = 0;                        // removes every row
    virtual void Ordinamento(bool attivo) = 0;        // automatic sorting (off while filling)
    // The header: column captions, the order the user put the columns in (the display
    // position of a column), the toolbar's tooltips by button position (separators
    // count) and the hint box Text1 of the persons list.
    virtual int NumeroColonne() const { return 0; }
    virtual QString Intestazione(int) const { return {}; }
    virtual void ImpostaIntestazione(int, const QString&) {}
    virtual int PosizioneColonna(int colonna) const { return colonna; }
    virtual void ImpostaSuggerimento(int, const QString&) {}
    virtual void ImpostaTesto1(const QString&) {}
    // A date cell: shows TestoDataElenco of the day (windows/Finestre.h) and keeps the day
    // itself, so that the column sorts by the day and not by its text.
    virtual void ImpostaData(int riga, int colonna, std::optional<double> giorno) = 0;
};

// The tag dictionary fmTags as a list window: the tag of its selected row and its
// "EVENTO" toolbar button (button 5).
class DizionarioTag {
public:
    virtual ~DizionarioTag() = default;
    virtual std::optional<QString> TagSelezionato() const = 0;  // SubItems(1); none without a selected row
    virtual void PulsanteEvento(bool abilitato, int immagine, bool premuto, const QString& suggerimento) = 0;
    virtual void ImpostaIntestazione(int, const QString&) {}
    virtual void ImpostaSuggerimento(int, const QString&) {}
    virtual void Scarica() {}                                   // unloads the window
    // The mode it was opened in: the mode of the window its choice opens.
    virtual ModoFinestra ModoApertura() const { return ModoFinestra::Record; }
    // The row the chosen tag goes under: the row it was opened on, as the choice moved it
    // (the tag tree's record or family).
    virtual Variante ChiaveScelta() const { return Variante(); }
    virtual void ImpostaChiaveScelta(const Variante&) {}
};

// The file window fmFiles: the rows of its archive list (name, folder, selected) and
// its caption, which the transfer dialog reads and sets while it works through the
// selected archives.
class FinestraFile {
public:
    virtual ~FinestraFile() = default;
    virtual int NumeroRighe() const = 0;
    virtual QString NomeRiga(int riga) const = 0;        // the file name (the row's text)
    virtual QString CartellaRiga(int riga) const = 0;    // its folder (SubItems(1)), ending with a separator
    virtual bool RigaSelezionata(int riga) const = 0;
    virtual QString Didascalia() const = 0;
    virtual void ImpostaDidascalia(const QString& testo) = 0;
};

// A nucleus window: its seven lists of relatives, each row keyed by the relative's ID.
class FinestraNucleo : public FinestraFiglia {
public:
    virtual void SvuotaLista(int indice) = 0;         // 0 to 6
    virtual int RigheLista(int /*indice*/) const { return 0; }  // rows of a list GedL1
    virtual int RigaNucleo() const { return -1; }     // its row of FinestrePrincipali
    virtual int ListaFuoco() const { return 1; }      // the list that had the focus last
    // The selected row of a list: the relative's ID and name; "" when none is selected.
    virtual QString IdSelezionato(int /*lista*/) const { return {}; }
    virtual QString NomeSelezionato(int /*lista*/) const { return {}; }
    virtual QString Titolo() const { return {}; }     // the window's caption
    // Appends a relative to a list with its small icon; false (nothing added) when the
    // list holds that ID already.
    virtual bool AggiungiParente(int /*lista*/, const QString& /*id*/, const QString& /*nome*/, int /*icona*/) {
        return false;
    }
    virtual void SelezionaParente(int /*lista*/, int /*riga*/) {}  // selects a row and shows it
};

// A report window: its rich-text box.
class FinestraRelazione : public FinestraFiglia {
public:
    // Appends a heading at the end: font size, indent in twips, alignment (0 centred).
    virtual void AggiungiRiga(const QString& testo, int dimensione, int rientro, int allineamento) = 0;
    virtual void InserisciTesto(const QString& testo) = 0;     // at the caret
    virtual QString TestoSelezionato() const { return {}; }    // the selected text ("" when none)
    // The rich-text box's document, and its caret with the selection (a copy: set it back
    // with ImpostaSelezione). A window without a document has nothing to write into.
    virtual QTextDocument* Documento() { return nullptr; }
    virtual QTextCursor Selezione() const { return {}; }
    virtual void ImpostaSelezione(const QTextCursor&) {}
    // The text box's right margin in twips, and its background (a colour as 0x00BBGGRR or
    // a system colour).
    virtual void ImpostaMargineDestro(int /*twip*/) {}
    virtual void ImpostaSfondo(qint32 /*colore*/) {}
    // The calendar (0 to 5) the report's dates are written in, when its writer chose one
    // other than the display calendar (the chronology's own choice).
    virtual void ImpostaCalendario(quint8 /*calendario*/) {}
};

// A chart preview's slider measures, in user units.
struct CursoreAnteprima {
    int grande = 0;           // large change
    int piccolo = 0;          // small change
    int massimo = 0;
    int valore = 0;
    int inizioSelezione = 0;
    int lunghezzaSelezione = 0;
};

// A chart preview with its two sliders (1 horizontal, 2 vertical).
class AnteprimaConCursori : public FinestraFiglia {
public:
    // While suspended the preview's slider handlers ignore changes.
    virtual void SospendiCursori(bool sospesi) = 0;
    virtual CursoreAnteprima LeggiCursore(int numero) const = 0;
    virtual void ScriviCursore(int numero, const CursoreAnteprima& c) = 0;
    virtual int Direzione() const { return 0; }       // 1 an ancestor chart, 2 a descendant chart
};

// The tag list of an editor: items with a text, a Tag (the row's key), a small icon and
// sub-items.
class ListaVoci {
public:
    virtual ~ListaVoci() = default;
    virtual int NumeroVoci() const = 0;
    virtual int VoceSelezionata() const = 0;          // -1 when none
    virtual QString Testo(int voce) const = 0;
    virtual QString Tag(int voce) const = 0;
    virtual int Icona(int voce) const = 0;
    virtual QString Colonna(int voce, int colonna) const = 0;  // sub-item
    virtual void ImpostaColonna(int voce, int colonna, const QString& testo) = 0;
    virtual void Ordinamento(bool attivo) = 0;        // automatic sorting on or off
    // Adds a row (its text, small icon and Tag) and returns its index, -1 when the list
    // takes no rows.
    virtual int AggiungiRiga(const QString&, int, const QString&) { return -1; }
    virtual void SelezionaRiga(int) {}                // selects the row and scrolls it into view
    virtual bool RigaSpuntata(int) const { return false; }  // the row's Checked mark
    virtual void SpuntaRiga(int, bool) {}
};

// What the chooser of previous relations answers.
struct RelazioneScelta {
    bool annullata = false;    // cancelled, or no chooser to ask
    QString id;                // the family or child chosen; the person asked about when none
    quint8 tipoNucleo = 0;     // 0 new family, 1 couple family, 2 single-parent family
    quint8 opzione = 0;        // the option last chosen: 0 the first, 1 the second (the row)
};

// The window a choice of previous relations serves: a person editor, a family editor, a
// tag tree's person node, or another.
enum class ChiamanteRelazioni : quint8 { Altro, Individuo, Famiglia, AlberoPersona };

// What the chooser of previous relations is asked: the families of the person as a spouse
// (else the children of famiglia), whether the pending link wants a single-parent family,
// the pending link's relation code, and the window the choice serves.
struct OpzioniRelazioni {
    bool famiglieConiuge = false;
    bool genitoreSingolo = false;
    // The codes 30, 34 and 14 head the list of families; a link of code 34 lists every
    // family of the person, couples too.
    quint8 codiceRelazione = 0;
    // A person editor's spouse row, a family editor's member box or a tag tree's person
    // node may imply the one child; a family editor shows the family chosen.
    ChiamanteRelazioni chiamante = ChiamanteRelazioni::Altro;
    QString famiglia;   // the family whose children are listed, without famiglieConiuge
};

// The modal chooser of previous relations: lists what opzioni asks for about persona.
class SceltaRelazioni {
public:
    virtual ~SceltaRelazioni() = default;
    virtual RelazioneScelta Scegli(const QString& persona, OpzioniRelazioni opzioni) = 0;
};

// The name dialog, as the name writer and the change of sex read it.
class DialogoNome {
public:
    virtual ~DialogoNome() = default;
    virtual bool Opzione(int indice) const = 0;       // sex option 0 undefined, 1 male, 2 female
    virtual bool Abilitato() const = 0;
    virtual void Scarica() = 0;                       // closes the dialog
};

// An open record editor, with the members other windows call on it by name. Every
// member but Genere does nothing by default: each editor overrides what it has.
class FinestraEditor {
public:
    virtual ~FinestraEditor() = default;
    virtual GenereFinestra Genere() const = 0;        // which editor (Editor(TipoRecord::Indi), ...)
    virtual bool Visibile() const { return true; }    // false in its Load, before it shows
    virtual QString SessoMostrato() const { return {}; }  // the sex box of the individual editor
    // The control that has the focus, or had it last: its name and its index in its
    // control array (-1 outside an array).
    virtual QString ControlloAttivo() const { return {}; }
    virtual int IndiceControlloAttivo() const { return -1; }
    virtual QListWidget* List1(int) { return nullptr; }     // link lists
    // The entry of List1(i) at its ListIndex ("" when none) and the list's Tag.
    virtual QString VoceList1(int) const { return {}; }
    virtual QString TagList1(int) const { return {}; }
    virtual ListaVoci* ListView1(int) { return nullptr; }   // tag lists
    virtual ListaVoci* ListView2(int) { return nullptr; }
    virtual QString Label3(int) const { return {}; }        // single-link labels
    virtual void ImpostaLabel3(int, const QString&) {}
    virtual QString Label5() const { return {}; }           // the record's ID
    virtual int SchedaSelezionata() const { return 0; }     // selected tab of TabStrip1
    virtual void CambiaMemoriaLista(int) {}                 // the source editor's data events
    virtual void InformaCambioUso(int) {}
    virtual void InformaCambioEventi() {}
    virtual void InformaCambioAsso(int) {}                  // 7, 8, 9: association notes, sources, associations
    virtual void AbilitaFrame3() {}                         // the source editor's recorded-event fields
    // The editor's held date of index (0 for editors holding one): salva true copies
    // DataTesto, DataData1 and DataData2 into it, false copies it into them.
    virtual void MemoriaDate(int, bool) {}
    // Shows the display text of the held date of index in the editor's own control.
    virtual void ImpostaTestoData(int, const QString&) {}
    virtual int IndiceCatalogo() const { return -1; }       // the values catalogue's field
    // A box reached by its control name ("Text1_3"): its text; false when the editor has
    // no such box. Setting a text longer than the box's limit refuses it (message 201).
    virtual bool TestoControllo(const QString&, QString*) const { return false; }
    virtual bool ImpostaTestoControllo(const QString&, const QString&) { return false; }
    // What the record buttons' popup reads: the focused control's Tag (the record kind
    // of its list as text), the check-box lists List1(i) and ListView1 (a ticked row is
    // deleted on save), the family editor's children list List2 and its focused box (0
    // and 1 spouses, 2 to 13 ancestors, 14 children).
    struct StatoLista {
        int righe = 0;
        int corrente = -1;                          // ListIndex; -1 when none
        bool spuntata = false;                      // the current row is ticked
    };
    virtual QString TagControlloAttivo() const { return {}; }
    virtual StatoLista StatoList1(int) const { return {}; }
    virtual StatoLista StatoListView1() const { return {}; }
    virtual StatoLista StatoList2() const { return {}; }
    virtual int RiquadroFamiglia() const { return 0; }
    // What other editors read of this one: the individual editor's obligation to give a
    // sex (ObbligaSesso) and the relative it is opened for (IndiceParente); the family
    // editor's member of a box (TrovaVetG1), and the family chosen in the chooser of
    // previous relations, which it shows when the box it waits on is empty.
    virtual bool SessoObbligato() const { return false; }
    virtual int ParenteInCorso() const { return 0; }
    virtual QString MembroFamiglia(int /*riquadro*/) const { return {}; }
    virtual void MostraFamigliaScelta(const QString& /*id*/) {}
};

// A small window that the busy state disables (the chart print set-up, quick info).
class FinestraAusiliaria {
public:
    virtual ~FinestraAusiliaria() = default;
    virtual void Abilita(bool attiva) = 0;
    // The chart set-up: unticks the selected person of its list, whose chart cannot be
    // fitted to the page. Other windows have no such list.
    virtual void TogliSpuntaPersona() {}
    // Brings the window to the top of the others.
    virtual void Rialza() {}
    // Unloads the window (quick information).
    virtual void Scarica() {}
};

// The chart set-up dialog's controls that the chart command and the work tree read: the
// "Ordina" frame of the tree report (Check9 "Generazione", Option9 0 "Nome", 1
// "Cognome"), the fit-to-page box Check5, and the person list ListView1 of a multiple
// tree (rows from 0: a name, an ID, a tick).
class DialogoImpostaStampa {
public:
    virtual ~DialogoImpostaStampa() = default;
    virtual bool Check9() const = 0;
    virtual bool Option9(int indice) const = 0;
    virtual bool Check5() const = 0;
    virtual int Persone() const = 0;
    virtual QString NomePersona(int riga) const = 0;
    virtual QString IdPersona(int riga) const = 0;
    virtual bool PersonaSpuntata(int riga) const = 0;
    virtual void SelezionaPersona(int riga) = 0;          // selects the row and scrolls it into view
    virtual void AggiungiPersona(const QString& nome, const QString& id) = 0;
    virtual void RinominaPersona(int riga, const QString& nome) = 0;
    virtual void RimuoviPersona(int riga) = 0;
    virtual void TogliSpunta(int riga) = 0;
};

// The main window as core reaches it.
class FinestraPrincipale {
public:
    enum class Menu { Albero, Finestra, Fuoco, StampaItem1 };
    virtual ~FinestraPrincipale() = default;
    virtual bool Visibile() const = 0;
    virtual bool Abilitata() const = 0;
    virtual void Abilita(bool attiva) = 0;
    // The side-panel controls: 4 the search results ListView1, 6 the archive tree
    // TreeView1, 7 the recent-data ListView2. FuocoPannello is false when the control
    // cannot take the focus.
    virtual bool PannelloVisibile(int pannello) const = 0;
    virtual bool FuocoPannello(int pannello) = 0;
    virtual int SchedaPrincipale() const = 0;         // selected side-panel tab: 0 archives, 1 search, 2 recent
    virtual void AbilitaPulsante(int pulsante, bool attivo) = 0;  // toolbar GedT (18 RELAZIONE, 19 STAMPA)
    virtual void AbilitaMenu(Menu menu, bool attivo) = 0;
    virtual void ScriviPannello(int pannello, const QString& testo) = 0;  // status bar SB1, 1 to 8
    virtual QString TestoPannello(int /*pannello*/) const { return {}; }  // what a panel shows
    virtual void ArrangiaFinestre() = 0;              // arranges the MDI children by ModoDisposizione
    // An entry of a menu control array ("mnuAlberoItemQuater", 62) on or off; nothing
    // where the index does not exist.
    virtual void AbilitaVoce(const QString& /*matrice*/, int /*indice*/, bool /*attiva*/) {}
    // The status bar SB1 and the progress bar ProgressBar1 that takes its place while a
    // list fills. BarraStatoScelta: the View menu's "Barra di stato" is ticked.
    virtual bool BarraStatoScelta() const { return true; }
    virtual void MostraBarraStato(bool) {}
    virtual void MostraAvanzamento(bool) {}
    virtual void MassimoAvanzamento(double) {}
    virtual void ValoreAvanzamento(double) {}
    // The picture strip and quick information.
    virtual bool PulsantePremuto(int) const { return false; }  // a toggle button of GedT (26 INFO)
    virtual QString TagPrimaAnteprima() const { return {}; }   // the Tag of PanPre(0)
    virtual void PrimaAnteprimaInCima() {}            // PanPre(0) back to the strip's top
    virtual void MostraImmaginiIndividuo(const QString&) {}
    virtual void AvviaAttesaInfo() {}                 // arms the hover timer Timer1
    virtual void MostraInfo() {}                      // loads fmInfo anew at the pointer
    virtual void ImpostaTagCerca(const QString&) {}   // the search panel's tag box Text1(0)
    // What the windows library's forms use of it: the window itself (the parent of the
    // dialogs, its fonts and size), the MDI area the views open in, whether it is
    // minimised, its menus and menu entries ("mnuPopBut"; "mnuPopButItem", 1) and its menu
    // bar for the record buttons' popup, which the editor in sight prepares.
    virtual QWidget* Finestra() { return nullptr; }
    virtual QMdiArea* AreaFinestre() const { return nullptr; }
    virtual bool Ridotta() const { return false; }
    virtual QMenu* MenuDiNome(const QString& /*nome*/) const { return nullptr; }
    virtual QAction* Voce(const QString& /*matrice*/, int /*indice*/) const { return nullptr; }
    virtual QMenuBar* BarraMenu() const { return nullptr; }
    virtual void ArrangiaPopBut(FinestraEditor* /*editor*/) {}
    // The Aiuto and Lingua menus' items (false: nothing was run).
    virtual bool Aiuto(int /*voce*/) { return false; }
    virtual bool Lingua(int /*voce*/) { return false; }
    // The wallpaper loaded again from FileSfondo and laid out.
    virtual void RicaricaSfondo() {}
    // The archive tree of the side panel: it shows with nodes; a node selected by its
    // archive's path (silenzioso: without running the tree's click), false when the tree
    // has no such node.
    virtual bool AlberoArchiviMostrato() const { return false; }
    virtual bool SelezionaNodoArchivio(const QString& /*percorso*/, bool /*silenzioso*/) { return false; }
};

// ---- Tables of browsing windows -----------------------------------------------------

// The rows of one kind of browsing window. Rows are reused, never removed; unlike the
// old fixed tables there is no limit of 255 rows.
template <typename W, typename Campi>
class TabellaFinestre {
public:
    struct Riga {
        bool inUso = false;
        QString archivio;     // the current archive when the window opened
        Campi campi{};
        W* finestra = nullptr;
        quint64 serie = 0;    // which taking of the row this is: no two takings share one
    };
    int indice = 0;           // the row that was last current
    quint8 aperta = 0;        // 1 once the first window of the kind opened

    // Takes the first free row, else a new one at the end, and fills it.
    int Occupa(W* finestra, const QString& archivio, const Campi& campi) {
        aperta = 1;
        size_t r = 0;
        while (r < righe_.size() && righe_[r].inUso) ++r;
        if (r == righe_.size()) righe_.emplace_back();
        righe_[r] = Riga{true, archivio, campi, finestra, ++serie_};
        ultima_ = int(r);
        return int(r);
    }
    // The serial of a row in use, 0 for a free one.
    quint64 Serie(int r) const { return InUso(r) ? righe_[size_t(r)].serie : 0; }
    // The row taken last and the serial it was given then (0 before any).
    int UltimaOccupata() const { return ultima_; }
    quint64 UltimaSerie() const { return serie_; }
    // Frees a row; its fields stay until the row is taken again.
    void Libera(int r) {
        if (r < 0 || r >= Righe()) return;
        righe_[size_t(r)].inUso = false;
        righe_[size_t(r)].finestra = nullptr;
    }
    int Righe() const { return int(righe_.size()); }
    bool InUso(int r) const { return r >= 0 && r < Righe() && righe_[size_t(r)].inUso; }
    Riga* Voce(int r) { return r >= 0 && r < Righe() ? &righe_[size_t(r)] : nullptr; }
    const Riga* Voce(int r) const { return r >= 0 && r < Righe() ? &righe_[size_t(r)] : nullptr; }
    W* Finestra(int r) const { return InUso(r) ? righe_[size_t(r)].finestra : nullptr; }
    W* Attiva() const { return Finestra(indice); }
    int PrimaInUso() const {
        for (int r = 0; r < Righe(); ++r)
            if (righe_[size_t(r)].inUso) return r;
        return -1;
    }
    // The serials go on growing, so that no holder kept from before knows a row again.
    void Azzera() {
        righe_.clear();
        indice = 0;
        aperta = 0;
        ultima_ = -1;
    }

private:
    std::vector<Riga> righe_;
    quint64 serie_ = 0;
    int ultima_ = -1;
};

// A window of a table as the code working for it holds it, across the turns of the window
// system: its row and that row's serial. Finestra() is the window while it is still open
// in that row, else nullptr: a window closed meanwhile is never reached, nor the window
// that takes its row next.
template <typename W, typename Campi>
class FinestraTenuta {
public:
    FinestraTenuta() = default;
    FinestraTenuta(const TabellaFinestre<W, Campi>& tabella, int riga)
        : tabella_(&tabella), riga_(riga), serie_(tabella.Serie(riga)) {}
    W* Finestra() const { return tabella_ && serie_ != 0 && tabella_->Serie(riga_) == serie_ ? tabella_->Finestra(riga_) : nullptr; }
    int Riga() const { return Finestra() ? riga_ : -1; }
    bool operator==(const FinestraTenuta& altra) const = default;

private:
    const TabellaFinestre<W, Campi>* tabella_ = nullptr;
    int riga_ = -1;
    quint64 serie_ = 0;
};

struct CampiPrincipale {
    QString persona;          // IdCorrente when the window opened
    int lista = 1;            // the member list GedL1 that last had the focus
};
struct CampiAlbero {
    int vista = 0;            // 2 ancestor chart, 3 descendant chart, 41, 42, 43 tag trees
    QString id;               // the record shown
};
struct CampiRelazione {
    QString guida;            // the report's help page
};
// Each open chart preview registers its row here; the rest of its record (boxes, lines,
// printer, font) is kept row for row beside this table by the charts.
struct CampiAnteprima {
    float twipPerUnita = 0;   // the unit its sliders are in; 0 until the preview sets it
};

inline TabellaFinestre<FinestraNucleo, CampiPrincipale> FinestrePrincipali;
inline TabellaFinestre<AlberoTag, CampiAlbero> FinestreAlbero;
inline TabellaFinestre<FinestraRelazione, CampiRelazione> FinestreRelazione;
inline TabellaFinestre<AnteprimaConCursori, CampiAnteprima> Anteprime;

// A report window as its writer holds it.
using RelazioneTenuta = FinestraTenuta<FinestraRelazione, CampiRelazione>;
// The report window the report writers write into: the one last made for a report
// (ApriFinestraRelazione), for as long as it is open. Never the window merely active,
// which the user, or an activation the window system delivers late, changes at any turn.
inline RelazioneTenuta RelazioneInScrittura;

// The tables' active indexes and open flags under their own names.
inline int& IndicePrincipale = FinestrePrincipali.indice;
inline quint8& PrincipaliAperte = FinestrePrincipali.aperta;
inline int& IndiceAlbero = FinestreAlbero.indice;
inline quint8& AlberiAperti = FinestreAlbero.aperta;
inline int& IndiceRelazione = FinestreRelazione.indice;
inline quint8& RelazioniAperte = FinestreRelazione.aperta;
inline int& IndiceAnteprima = Anteprime.indice;
inline quint8& AnteprimeAperte = Anteprime.aperta;
inline int IndiceLavoro = 0;                      // the tag-tree row being filled

// Holds a browsing window's row for the window's lifetime.
template <typename W, typename Campi>
class RigaRegistrata : NonCopiabile {
public:
    RigaRegistrata(TabellaFinestre<W, Campi>& tabella, W* finestra, const QString& archivio, const Campi& campi)
        : tabella_(tabella), riga_(tabella.Occupa(finestra, archivio, campi)) {}
    // Takes over a row that its opener filled already, before the window existed.
    RigaRegistrata(TabellaFinestre<W, Campi>& tabella, W* finestra, int riga) : tabella_(tabella), riga_(riga) {
        if (auto* v = tabella.Voce(riga)) v->finestra = finestra;
    }
    ~RigaRegistrata() { Rilascia(); }
    int Riga() const { return riga_; }
    // Frees the row now (a window's Unload); the destructor then does nothing.
    void Rilascia() {
        if (riga_ < 0) return;
        tabella_.Libera(riga_);
        riga_ = -1;
    }

private:
    TabellaFinestre<W, Campi>& tabella_;
    int riga_;
};

// ---- List windows, editors, the main window ----------------------------------------------

inline ElencoRecord* ElencoIndividui = nullptr;   // the individuals list (TipoRecord::Indi)
inline ElencoRecord* ElencoFamiglie = nullptr;    // the families list (TipoRecord::Fam)
inline std::array<ElencoRecord*, 9> FormSelHORS{};  // the lists of TipoRecord::Repo to TipoRecord::Group
inline std::vector<FinestraEditor*> FormEditor;   // open editors, newest last
inline SceltaRelazioni* FinestraRelPrec = nullptr;  // the chooser of previous relations
inline DialogoNome* FinestraNome = nullptr;       // the name dialog while it is loaded
// The main window mdiDomo registers itself here for its lifetime.
inline FinestraPrincipale* FinestraDomo = nullptr;  // the main window
inline FinestraAusiliaria* FinestraImpostaStampa = nullptr;  // fmSetPrint while loaded
inline DialogoImpostaStampa* ControlliImpostaStampa = nullptr;  // its controls, while loaded
inline FinestraAusiliaria* FinestraInfo = nullptr;           // fmInfo while loaded
inline FinestraAusiliaria* FinestraApertura = nullptr;       // the opening window fmApertura while loaded
inline DizionarioTag* FinestraTags = nullptr;     // the tag dictionary while loaded
inline FinestraFile* FinestraFiles = nullptr;     // the file window while loaded

// Holds a window in its slot of the tables above (FinestraNome, FinestraInfo, FinestraTags,
// FinestraImpostaStampa, ControlliImpostaStampa, FinestraApertura, FinestraFiles, FinestraDomo):
// Occupa puts it there at the point of its loading, Rilascia (its Unload) or the destructor
// takes it out while it is still there.
template <typename T>
class RegistrazioneSlot : NonCopiabile {
public:
    explicit RegistrazioneSlot(T*& slot) : slot_(slot) {}
    RegistrazioneSlot(T*& slot, T* finestra) : slot_(slot) { Occupa(finestra); }
    ~RegistrazioneSlot() { Rilascia(); }
    void Occupa(T* finestra) {
        f_ = finestra;
        slot_ = finestra;
    }
    void Rilascia() {
        if (f_ && slot_ == f_) slot_ = nullptr;
        f_ = nullptr;
    }
    bool Registrata() const { return f_ && slot_ == f_; }

private:
    T*& slot_;
    T* f_ = nullptr;
};

// Puts the file window into its slot for its lifetime.
class RegistrazioneFile : public RegistrazioneSlot<FinestraFile> {
public:
    explicit RegistrazioneFile(FinestraFile* f) : RegistrazioneSlot(FinestraFiles, f) {}
};

// Makes a window the main window for its lifetime.
class RegistrazionePrincipale : public RegistrazioneSlot<FinestraPrincipale> {
public:
    explicit RegistrazionePrincipale(FinestraPrincipale* f) : RegistrazioneSlot(FinestraDomo, f) {}
};

// ---- Accessors -----------------------------------------------------------------------

// The registered window of an index, or nullptr when its row is free.
AlberoTag* AlberoAttivo();                        // row IndiceAlbero
AlberoTag* AlberoInLavoro();                      // row IndiceLavoro
FinestraNucleo* NucleoAttivo();
FinestraRelazione* RelazioneAttiva();
// The window of RelazioneInScrittura, nullptr once it has closed.
FinestraRelazione* RelazioneScritta();
// The application's active window; none when no window of the program is active.
GenereFinestra GenereFinestraAttiva();
// The newest open editor, nullptr when none.
FinestraEditor* EditorInCima();

// Removes the last entry of FormEditor (nothing when it is empty).
void TogliUltimaFinestra();

}  // namespace stirpo
