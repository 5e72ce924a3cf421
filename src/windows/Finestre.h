#pragma once
// What the record store needs of the windows, one small interface per window kind,
// and the registry of the instances that exist now. The windows library implements
// the interfaces and registers its windows as they load; tests register doubles. No
// widget is reached from here.

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace stirpo {

// A tag-tree window (its TreeView1).
class AlberoTag {
public:
    virtual ~AlberoTag() = default;
    virtual bool InUso() const = 0;
    virtual int Vista() const = 0;                    // 41 a person, 42 a family, 43 another record
    virtual QString ChiaveSelezionata() const = 0;    // key of the selected node, "" when none
    virtual QString TestoRadice() const = 0;          // text of the root above the selected node
    virtual int NumeroNodi() const = 0;
    // Adds a node under the node keyed genitore ("" for a root node).
    virtual void AggiungiNodo(const QString& genitore, const QString& chiave, const QString& testo,
                              const QString& tag, int immagine) = 0;
    virtual void MostraUltimoNodo() = 0;              // scrolls and expands until the newest node shows
};

// A list window of records (individuals, families, or one of the other kinds): rows
// keyed by record ID, column 0 the row's text, columns 1.. its sub-items.
class ElencoRecord {
public:
    virtual ~ElencoRecord() = default;
    virtual QString Archivio() const = 0;             // path of the archive the list shows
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
};

// A nucleus window: its seven lists of relatives.
class FinestraNucleo {
public:
    virtual ~FinestraNucleo() = default;
    virtual void SvuotaLista(int indice) = 0;         // 0 to 6
};

// A report window: its rich-text box.
class FinestraRelazione {
public:
    virtual ~FinestraRelazione() = default;
    // Appends a heading at the end: font size, indent in twips, alignment (0 centred).
    virtual void AggiungiRiga(const QString& testo, int dimensione, int rientro, int allineamento) = 0;
    virtual void InserisciTesto(const QString& testo) = 0;     // at the caret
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
};

// The modal chooser of previous relations. It reads IdCorrente, RelPrecFamiglieConiuge
// and RelPrecGenitoreSingolo and leaves IdCorrente (the family chosen), TipoNucleo and
// EsitoAnnullato (1 when cancelled).
class SceltaRelazioni {
public:
    virtual ~SceltaRelazioni() = default;
    virtual void MostraModale() = 0;
};

// The name dialog, as the name writer and the change of sex read it.
class DialogoNome {
public:
    virtual ~DialogoNome() = default;
    virtual bool Opzione(int indice) const = 0;       // sex option 0 undefined, 1 male, 2 female
    virtual bool Abilitato() const = 0;
    virtual void Scarica() = 0;                       // closes the dialog
};

// An open record editor.
class FinestraEditor {
public:
    virtual ~FinestraEditor() = default;
    virtual QString Nome() const = 0;                 // form name ("fmIndi", "fmFam", ...)
    virtual QString SessoMostrato() const = 0;        // the sex box of the individual editor, "" elsewhere
    // The control that has the focus: its name and its index in a control array (-1 for none).
    virtual QString ControlloAttivo() const { return {}; }
    virtual int IndiceControlloAttivo() const { return -1; }
    // The editor's held date number indice: salva true copies DataTesto, DataData1 and
    // DataData2 into it, false copies it into them.
    virtual void MemoriaDate(int /*indice*/, bool /*salva*/) {}
    // The display text of held date indice: shown in the editor's own box, and read back.
    virtual void ImpostaTestoData(int /*indice*/, const QString& /*testo*/) {}
    virtual QString TestoData(int /*indice*/) const { return {}; }
};

// The windows that exist now.
inline std::vector<AlberoTag*> FormAlbero;        // tag-tree windows
inline int IndiceAlbero = 0;                      // the active one
inline int IndiceLavoro = 0;                      // the one being filled
inline quint8 AlberiAperti = 0;                   // 1 once a tag-tree window exists
inline std::array<quint8, 12> StatoElenchi{};     // list window by record kind: 0 not loaded, 1 shown, 2 hidden
inline ElencoRecord* ElencoIndividui = nullptr;   // the individuals list
inline ElencoRecord* ElencoFamiglie = nullptr;    // the families list
inline std::array<ElencoRecord*, 9> FormSelHORS{};  // the lists of kinds 0 (REPO) to 8 (_GROUP)
inline std::vector<FinestraNucleo*> FormPrincipali;
inline int IndicePrincipale = 0;
inline std::vector<FinestraRelazione*> FormRelazione;
inline int IndiceRelazione = 0;
inline std::vector<FinestraEditor*> FormEditor;   // open editors, newest last
inline SceltaRelazioni* SceltaRelPrec = nullptr;  // the chooser of previous relations
inline DialogoNome* FinestraNome = nullptr;       // the name dialog while it is loaded
inline std::function<QString()> FinestraAttiva;   // name of the active window

// The registered window of an index, or nullptr when there is none.
AlberoTag* AlberoAttivo();                        // FormAlbero(IndiceAlbero)
AlberoTag* AlberoInLavoro();                      // FormAlbero(IndiceLavoro)
FinestraNucleo* NucleoAttivo();
FinestraRelazione* RelazioneAttiva();
// The list window of a record kind (0 to 10) when it is loaded, else nullptr.
ElencoRecord* ElencoCaricato(int tipo);
// The list window of a record kind when it is loaded and shows the current archive.
ElencoRecord* ElencoDellArchivio(int tipo);
QString NomeFinestraAttiva();

// Forgets every registered window (tests).
void AzzeraFinestre();

}  // namespace stirpo
