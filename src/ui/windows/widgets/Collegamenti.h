#pragma once
// Linking a record from an editor: the actions of an editor's link popup, the list
// windows' Seleziona, Nuovo and Chiudi, the entries an editor makes of the record picked
// for it, and the save of an editor's check-box link list.

#include "platform/vb/Variante.h"
#include "store/Apertura.h"
#include "store/TipiRecord.h"
#include "store/Transazioni.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QListWidget;

namespace stirpo {

class FinestraEditor;
class ListaVoci;

// Runs an action of the link popup of editor on its list List1(indice), or on its label
// Label3(indice) when aEtichetta is not 0: 2 picks a record of kind tipo in its list
// window (11: an event type in the values catalogue) and hands it back in the outcome
// (EsitoFinestra::scelto), which the editor puts where it waits itself; 3 opens the linked
// record, 4 marks the selected entry for deletion (a new entry goes at once), 5 takes
// the mark back, 10 and 11 create an inline or a separate record and add it. An action
// that finds no selected entry does nothing. titolare is the record that holds the inline
// row an action works on (3 on an inline row, 10): the window opened for that row shows
// it; empty, the editor's own record; chiave is the inline row action 3 opens in context.
// The window an action opens gets azione in its opening value (Apertura::azione); errors
// rise. Returns the action's outcome: the pick's for 2 (cancelled when the list could not
// open, was left without a choice or its hand-back failed), the opened window's for 3,
// for 10 and 11 done with what else the window decided; 4 and 5 decide none. The editor
// that runs the action keeps what it decided (EditorRecord::Riceve).
EsitoFinestra NuovoCollegatoDaEditor(FinestraEditor& editor, quint8 tipo, quint8 azione, int aEtichetta, int indice,
                                     const QString& titolare = QString(), const Variante& chiave = Variante());

// The action a button of an editor's link toolbar runs, by the button's key in any case:
// EMBED 10, LINK 11, ARCHIVE 2, OPEN 3, DELETE 4, UNDELETE 5, PICTURE 6; none for another
// key.
std::optional<quint8> AzioneDaPulsante(const QString& chiave);

// The kind a row of an editor's tag list opens, the mode it opens in and the record it
// opens (for a row in context, the record that holds it).
struct RigaDaAprire {
    TipoRecord::Tipo tipo = TipoRecord::Repo;
    ModoFinestra modo = ModoFinestra::Nuovo;
    QString id;
    Variante chiave;   // the row opened in context; empty for a whole record
};
// Sets the context in which the record a row of an editor's tag list names opens, and
// returns the kind to open with its mode, record and row: an inline row (its text in
// brackets) opens in context (Campo) as the row at chiave of record id under tag; any other row
// opens the record its text names (Record).
RigaDaAprire ContestoRigaCollegata(const QString& testo, qint64 chiave, const QString& tag, const QString& id);

// The pick a Seleziona completes now: the one the list window on top of the window stack
// was opened for; when that list holds none (the tag dictionary, a list shown for
// browsing), a pick of the current kind (TipoSelettore) from the current list
// (TipoRecordCorrente) with no link of its own.
LegameInAttesa LegameDaCompletare();

// The Seleziona popup and the list windows' commands on the pending link legame: 1
// "Seleziona" completes it with the chosen row (handed back to the window that opened the
// list when the pick is that window's, or an Albero link written at once), 2 "Nuovo" opens the editor of a new record, 3 "Chiudi" hides the list
// window (cancelled). Returns the item's outcome: for item 1 the outcome of the writer it
// ran or of the dictionary's choice, none when it ran none that decides; for item 2 the
// outcome of the new record's window. The caller hands it on to what follows the item
// (the menus' follow-up, the list's showing). An error is reported, leaves no link waiting
// and decides none.
std::optional<quint8> mnuSelezionaFn(const Variante& voce, const LegameInAttesa& legame);
// The same on the pick of the list on top (LegameDaCompletare).
std::optional<quint8> mnuSelezionaFn(const Variante& voce);

// Completes row r just added to an editor's tag list: the tag in column 1, "0" in columns
// 2 and 3 (nothing written yet), the row selected and kept in ElementoLista.
void CompletaRigaTag(ListaVoci& lista, int r, const QString& tag);

// A person linked as a new association of the person editor e (its list 9): the entry
// shows her name and keeps her ID, so that each one is saved as a link to its own person;
// not written yet, selected.
void AggiungiAssociazione(FinestraEditor& e, const QString& id, const QString& nome);

// Whether a record picked for an editor's list waits in it, not written yet: an entry of
// key 0 in a link list, a row whose Tag is "0" in a tag list. Such a pick is a change the
// editor asks about before it closes, as it asks about typing.
bool SceltaInAttesa(const QListWidget* lista);
bool SceltaInAttesa(const ListaVoci* righe);

// A record picked for an editor's link list: a new entry, not written yet (key 0), which
// becomes the selected one. Returns its index; -1 without a list or a record.
int AggiungiScelto(QListWidget* lista, const QString& id);

// A record picked for an editor's tag list righe: a new row, not written yet, selected;
// its tag is the one of the row selected in the companion catalogue, or _HIST (with the
// historical event's picture) for a historical event (storico). Returns its index; -1
// without a record.
int AggiungiRigaScelta(ListaVoci& righe, ListaVoci* catalogo, const QString& id, bool storico);

// What a save did to a link list: the entries written (with their new keys) and the
// ticked entries whose rows went.
struct CambiElencoCollegamenti {
    std::vector<std::pair<int, qint64>> nuove;
    std::vector<int> eliminate;
};

// What SalvaElencoCollegamenti did: Rifiutato when the store or a check refused (after
// its message; nothing of the list was written), and whether anything was deleted or
// written (1) or not (0).
struct EsitoElencoCollegamenti {
    EsitoScrittura esito = EsitoScrittura::Fatto;
    quint8 scritto = 0;
};

// Saves the link list List1(indice) of editor in one transaction (a
// savepoint inside the editor's save): ticked entries lose their link row and its
// subtree and leave the list, new entries are written as rows of tagCollegamento under
// genitore and keep their new key. A fixed row of H0, M0 or C0 is refused (message 11).
// A refusal or an error leaves the list and the archive as they were; errors rise.
// Inside a larger save, pass differiti: the list is then left as it is and what the save
// did is put there, to be applied with ApplicaCambiElenco once the larger save stood.
EsitoElencoCollegamenti SalvaElencoCollegamenti(FinestraEditor& editor, const QString& idRecord, int indice,
                                                const QString& tagCollegamento, const Variante& genitore,
                                                CambiElencoCollegamenti* differiti = nullptr);
// Gives the written entries their keys and takes the deleted ones out of the list.
void ApplicaCambiElenco(QListWidget* lista, const CambiElencoCollegamenti& cambi);

}  // namespace stirpo
