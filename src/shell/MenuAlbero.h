#pragma once
// The record menu "A&lbero": which items can be chosen for the current selection
// (ArrangiaMenuAlbero), what each item does (mnuAlberoFn) and the popups that show it
// over lists, trees, nucleus windows and previews with the follow-up that opens the
// window an item prepared (MostraMenuContesto).

#include "platform/vb/Variante.h"
#include "store/Apertura.h"
#include "store/Servizi.h"
#include "store/TipiRecord.h"
#include "windows/CondiviseCollegamenti.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace stirpo {

// ---- State the Albero menu shares with the lists and the hand-back ----------------------
inline bool EventoComeValore = false;      // the selected tag opens as a plain value, not an event
inline quint8 SceltaInContesto = 0;        // 1 once "In contesto" was started from a list or an editor
inline quint8 ListaVuota = 0;              // 1 when the active list window has no rows

// ---- The prepared action -------------------------------------------------------------------
// What an item (or the arranging of the menu over a node) prepares for the step that follows
// it (the popup's follow-up, the list window the popup was shown over, the date dialog): the
// window of TipoSelettore opens in modo on the record id, or on the selection when id is
// empty; or, for an item that links a record, the record is first picked in the list of
// that kind (sceltaInElenco), and modo says nothing. A command that is no Albero item and
// starts an action of its own ("Definisci", the Seleziona popup's "Nuovo", the archive
// tree's popup) starts it with the value as it is made: a new record.
struct AzioneInAttesa {
    ModoFinestra modo = ModoFinestra::Nuovo;
    bool sceltaInElenco = false;
    LegameInAttesa legame;     // for a pick: the link the list's Seleziona completes
    QString id;                // the record a pointer row points to, opened instead of the selection's
};

// What a menu item hands the step that follows it (the popup's follow-up, the list window
// the popup was shown over): whether it ended cancelled - it failed, was refused, or did
// all its work itself, so that nothing follows it - and the action it prepared (none: the
// follow-up opens what was prepared before the item ran).
struct EsitoMenu {
    bool annullato = false;
    std::optional<AzioneInAttesa> azione;
};

// ---- The main window's menus as the Albero menu reaches them -----------------------------
// Entries are named by control array and index ("mnuAlberoItemBis", 10).
class MenuDomo {
public:
    virtual ~MenuDomo() = default;
    virtual bool VoceAbilitata(const QString& matrice, int indice) const = 0;
    virtual void AbilitaVoce(const QString& matrice, int indice, bool attiva) = 0;
    virtual bool VoceSpuntata(const QString& matrice, int indice) const = 0;
    virtual void SpuntaVoce(const QString& matrice, int indice, bool spuntata) = 0;
    // Shows a menu ("mnuAlbero", "mnuSeleziona", "mnuArchivio") at the mouse over the
    // named window; the handler of the item chosen runs before it returns. Returns that
    // item's outcome; none when nothing was chosen.
    virtual std::optional<EsitoMenu> MostraPopup(const QString& menu, const QString& finestra) = 0;
    virtual int NodiArchivio() const = 0;             // nodes of the archive tree
    virtual void RimuoviNodoArchivio() = 0;           // its selected node
    // A button of the toolbar GedT: pressed or not, and its image.
    virtual bool PulsantePremuto(int pulsante) const = 0;
    virtual void ImpostaPulsante(int pulsante, bool premuto, int immagine) = 0;
    virtual void AggiornaBarraStato() = 0;

    // The action the menu was last arranged for (ArrangiaMenuAlbero over a tag tree's node
    // read to its end); none when the last arranging found none. It is kept here, by the
    // menus' owner, because it outlives the call that arranged the menu: an item of the menu
    // bar runs in an event of its own, after the menu was arranged as it opened, and the
    // item's follow-up opens what the arranging prepared when the item prepared nothing.
    const std::optional<AzioneInAttesa>& AzioneArrangiata() const { return arrangiata_; }
    void ImpostaAzioneArrangiata(std::optional<AzioneInAttesa> azione) { arrangiata_ = std::move(azione); }

private:
    std::optional<AzioneInAttesa> arrangiata_;
};
inline MenuDomo* MenuPrincipale = nullptr;        // set by the main window for its lifetime

// ---- The procedures ----------------------------------------------------------------------
// Reads the selection and switches the Enabled state of the items its rules name; sets
// ContestoMenu and EventoComeValore. Nothing else of the menu changes. False when the
// selection cannot be worked on: its record or row is gone (already reported) or its
// archive could not be opened; the last check made decides, true when none was made.
bool ArrangiaMenuAlbero();
// Runs one Albero item (the entry "Muovi" comes as 90) and returns its outcome: cancelled
// when it failed, was refused or finished its work itself, and the action it prepared for
// its follow-up (none when it prepared none). The outcome is what the item's steps
// returned (done where they return none); it is also left in EsitoAnnullato, which nothing
// in between reads.
EsitoMenu mnuAlberoFn(int voce);
// Shows the popup of ContestoMenu (SoloAzione 0) and runs the follow-up. voce is the outcome
// of the command run before it (the menu bar's item, whose follow-up runs with SoloAzione 1;
// a popup that starts an action of its own); an item chosen in the popup hands over its own.
// Returns the outcome the follow-up went by, with the action it is for: the popup's item's,
// else voce's, else the one the menu was arranged for, else a new record's.
EsitoMenu MostraMenuContesto(quint8& SoloAzione, const EsitoMenu& voce = {});

// Puts the shared state above and the action the menu was arranged for back to their start
// values (tests).
void AzzeraMenuAlbero();

// The value a window opened on the user's selection gets, in modo on record id: the
// selection's tag and row, opened from the menus. The one place an opening value is taken
// from the selection: the menus and the tag dictionary's choice act on what the user chose.
Apertura AperturaSelezione(ModoFinestra modo, const QString& id);
// The value the window an action prepared opens with: the action's record (else the
// current record, IdCorrente) with the current tag and row (ChiaveCorrente), in the
// action's mode, opened from the menus.
Apertura AperturaVoce(const AzioneInAttesa& azione);
// Opens the window of kind tipo that azione prepared, with AperturaVoce.
EsitoFinestra ApriFinestraPreparata(TipoRecord::Tipo tipo, const AzioneInAttesa& azione);
// Opens the list window of tipo (the tag dictionary for TipoRecord::Tags) from a menu or
// the toolbar with AperturaVoce of azione, or says that it is not available.
void ApriElencoDaMenu(TipoRecord::Tipo tipo, const AzioneInAttesa& azione);

}  // namespace stirpo
