#pragma once
// Opening the editor or dialog of a record kind. Core never includes a form: the forms
// library puts one opener per kind into the table at start-up (RegistraApritori), and
// ApriFinestraRecord runs the steps around it.
// Declared in the store with the services that name it; the window core runs the
// opening (src/windows/Apertura.cpp).

#include "platform/vb/Variante.h"
#include "store/TipiRecord.h"   // TipoRecord

#include <QString>
#include <QtGlobal>
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>

namespace stirpo {

// The pick a list window is opened for, which its Seleziona completes: the code of the
// link item that started it (0: a plain pick, 94: the record chosen takes a group member),
// the kind of record the pick returns (11: a tag of the dictionary), the kind of the list
// the row is taken from, and the record the link goes from or to.
struct LegameInAttesa {
    quint8 codice = 0;
    quint8 selettore = 0;
    quint8 elenco = 0;
    QString collegato;

    bool operator==(const LegameInAttesa&) const = default;
};

// What a window opened by kind hands back when it closes: whether it was cancelled,
// whether the archive changed, whether its caller must refresh, and the record it showed.
// A flag the window did not decide stays empty and leaves the shared value as it was
// (a window above it may have set it).
struct EsitoFinestra {
    std::optional<quint8> annullato;   // 1 cancelled or failed, 0 done
    std::optional<quint8> modificato;  // 1 when the archive changed
    std::optional<bool> aggiorna;      // the caller refreshes what it shows
    QString id;                        // the record the window showed when it closed
    bool scritto = false;              // the window's own save wrote into the archive
    std::optional<LegameInAttesa> scelta;  // a list window: the pick its showing was for

    bool Annullato() const { return annullato.value_or(0) == 1; }
    bool Salvato() const { return annullato.has_value() && *annullato == 0; }
    bool Modificato() const { return modificato.value_or(0) == 1; }
    bool Aggiorna() const { return aggiorna.value_or(false); }
};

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
struct Apertura {
    ModoFinestra modo = ModoFinestra::Record;
    QString id;
    QString tag;
    Variante chiave;
    quint8 azione = 0;
    int chiamante = -1;
    std::optional<LegameInAttesa> scelta;
    bool intero = false;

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

// The openers of kinds 0 to 15; a kind without one (a test may put it aside) opens no
// window: ApriFinestraRecord shows text 9601 and ends cancelled.
std::array<Apritore, 16>& Apritori();

// Opens the window of a kind 0 to 15 modally with what it is to show and returns when it
// has closed. The window gets the value as it is: nothing of it is taken from or written
// into the shared selection. The current archive is opened first (nothing more when that
// fails); then TipoSelettore is the kind. A kind without an opener shows text 9601 and
// ends cancelled; an opener that throws is reported ("ApriFinestraRecord", 0). Any other
// value opens nothing. The window's outcome goes into EsitoAnnullato, ArchivioModificato
// and AggiornaChiamante, and the returned outcome holds all three as they stand afterwards.
EsitoFinestra ApriFinestraRecord(TipoRecord::Tipo tipo, const Apertura& apertura);
// The same with the opener given, for a caller that hands the window more than the value
// (the person editor's name dialog and its context).
EsitoFinestra ApriFinestraRecord(TipoRecord::Tipo tipo, const Apertura& apertura, const Apritore& apri);

// Copies the flags a window decided into EsitoAnnullato, ArchivioModificato and
// AggiornaChiamante, and returns all three as they stand afterwards.
EsitoFinestra RiportaEsito(EsitoFinestra esito);

// Empties the opener table (tests).
void AzzeraApritori();

}  // namespace stirpo
