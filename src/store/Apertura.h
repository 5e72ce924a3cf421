#pragma once
// The values a window opened by kind is given and hands back (Apertura, EsitoFinestra,
// LegameInAttesa) and the opener's shape (Apritore). The store's services name them; the
// table of openers and the opening itself are the window core's (windows/Apertura.h).

#include "platform/vb/Variante.h"

#include <QString>
#include <QtGlobal>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>

namespace stirpo {

// The pick a list window is opened for, which its Seleziona completes: the code of the
// link item that started it (0: a plain pick, 94: the record chosen takes a group member),
// the kind of record the pick returns (11: a tag of the dictionary), the kind of the list
// the row is taken from, the record the link goes from or to, and whether the window that
// opened the list completes the pick itself from the list's outcome (an editor's pick:
// Seleziona then only hands the row back) rather than Seleziona writing the link.
struct LegameInAttesa {
    quint8 codice = 0;
    quint8 selettore = 0;
    quint8 elenco = 0;
    QString collegato;
    bool alChiamante = false;

    bool operator==(const LegameInAttesa&) const = default;
};

// What a window opened by kind hands back when it closes: whether it was cancelled,
// whether the archive changed, whether its caller must refresh, and the record it showed.
// A flag the window did not decide stays empty; its opener decides it (RiportaEsito).
struct EsitoFinestra {
    std::optional<quint8> annullato;   // 1 cancelled or failed, 0 done
    std::optional<quint8> modificato;  // 1 when the archive changed
    std::optional<bool> aggiorna;      // the caller refreshes what it shows
    QString id;                        // the record the window showed when it closed
    bool scritto = false;              // the window's own save wrote into the archive
    std::optional<LegameInAttesa> scelta;  // a list window: the pick its showing was for
    // A list window left by a pick: the record picked, and for a person her name as the
    // list shows it ("Given/Surname") and her sex; empty when nothing was picked.
    QString scelto;
    QString nome;
    QString sesso;
    // The tag row the window wrote in context (a date, a text, a link row): its key, which
    // the editor that opened it reads from here; empty when it wrote none.
    Variante chiave;
    // A dialog that composed a text for one of its caller's own fields (the date dialog for
    // an editor's held date): the text, which the caller shows itself; none when it
    // composed none.
    std::optional<QString> testo;

    bool Annullato() const { return annullato.value_or(0) == 1; }
    bool Salvato() const { return annullato.has_value() && *annullato == 0; }
    bool Modificato() const { return modificato.value_or(0) == 1; }
    bool Aggiorna() const { return aggiorna.value_or(false); }
};

// What a window is left once a window it opened has closed: each flag that window decided
// replaces its own, the rest of lasciato stays.
inline EsitoFinestra Unisci(EsitoFinestra lasciato, const EsitoFinestra& aperto) {
    if (aperto.annullato) lasciato.annullato = aperto.annullato;
    if (aperto.modificato) lasciato.modificato = aperto.modificato;
    if (aperto.aggiorna) lasciato.aggiorna = aperto.aggiorna;
    return lasciato;
}

// How a window opened by kind is to show its record.
enum class ModoFinestra : quint8 {
    Nuovo = 0,       // a new record
    NuovaRiga = 2,   // a new tag row of the record id
    Record = 3,      // the record id as a whole
    Campo = 4,       // a field of the record id, in context
};

// What a window opened by kind is to show, given whole by whoever opens it: the window
// reads nothing else to know what it shows, and the opener writes none of it anywhere.
//   modo       how it shows the record
//   id         the record (the record a new tag row goes under; for a new record, the
//              record the caller works on, if any)
//   tag        the tag of the context
//   chiave     the row of the record the window works on (the TagKey of the row opened in
//              context, or the row a new one goes under); empty for a whole record
//   azione     the item (of the link popup or the opener's toolbar) that opens the window:
//              3 opens an entry, 4 and 5 tick and untick, 10 makes a new linked record,
//              0 none
//   chiamante  the kind (0 to 15) of the editor or dialog that opens the window, or -1 for
//              a list window, a view or the menus
//   scelta     a list window opened for a pick: the pick its Seleziona completes (none:
//              the program's pending pick as it stands when the list opens, or browsing)
//   intero     a new record stands whole as a record of its kind: a historical event
//              rather than an event row of the record id; a family made for the person id
//              (its sex decides the box she takes). A record opened in mode Record is
//              whole, one opened in mode Campo is not, whatever this says.
//   campo      which of the calling editor's own fields the window edits: the date dialog
//              opened by an editor's date button gets the index of that editor's date
//              (0, 1); the values catalogue opened by an editor's Catalogo button the box
//              its value goes into, and opened by the source editor's recorded events the
//              list (3); the long text made for one of the person editor's association
//              lists that list; -1 none, the window then works on the archive's row
//   testo      the text the caller's own field holds, which the window starts from (the
//              values catalogue opened for an editor's box); none to read the archive's
struct Apertura {
    ModoFinestra modo = ModoFinestra::Record;
    QString id;
    QString tag;
    Variante chiave;
    quint8 azione = 0;
    int chiamante = -1;
    std::optional<LegameInAttesa> scelta;
    bool intero = false;
    int campo = -1;
    std::optional<QString> testo;

    // Opened from the editor or dialog of window kind tipo.
    bool DaFinestra(int tipo) const { return chiamante == tipo; }
    bool Nuovo() const { return modo == ModoFinestra::Nuovo; }
    // The window works on a whole record of its kind, not on a part of record id.
    bool Intero() const { return modo == ModoFinestra::Record || (modo == ModoFinestra::Nuovo && intero); }
};

// An opener creates its kind's window with the value it is to show, shows it modally and
// returns its outcome when it closed. An opener that needs no value may take none.
class Apritore {
public:
    Apritore() = default;
    Apritore(std::nullptr_t) {}
    template <class F>
        requires std::invocable<F&, const Apertura&>
    Apritore(F f) : apri_(std::move(f)) {}
    template <class F>
        requires(std::invocable<F&> && !std::invocable<F&, const Apertura&>)
    Apritore(F f) : apri_([g = std::move(f)](const Apertura&) mutable { return g(); }) {}

    explicit operator bool() const { return bool(apri_); }
    EsitoFinestra operator()(const Apertura& apertura) const { return apri_(apertura); }

private:
    std::function<EsitoFinestra(const Apertura&)> apri_;
};

}  // namespace stirpo
