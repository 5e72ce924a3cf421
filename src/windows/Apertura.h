#pragma once
// Opening the editor or dialog of a record kind. Core never includes a form: the forms
// library puts one opener per kind into the table at start-up (RegistraApritori), and
// ApriFinestraRecord runs the steps around it.

#include <QString>
#include <QtGlobal>
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>

namespace stirpo {

// What a window opened by kind hands back when it closes: whether it was cancelled,
// whether the archive changed, whether its caller must refresh, and the record it showed.
// A flag the window did not decide stays empty and leaves the shared value as it was
// (a window above it may have set it).
struct EsitoFinestra {
    std::optional<quint8> annullato;   // 1 cancelled or failed, 0 done
    std::optional<quint8> modificato;  // 1 when the archive changed
    std::optional<bool> aggiorna;      // the caller refreshes what it shows
    QString id;                        // the record the window showed when it closed

    bool Annullato() const { return annullato.value_or(0) == 1; }
    bool Salvato() const { return annullato.has_value() && *annullato == 0; }
    bool Modificato() const { return modificato.value_or(0) == 1; }
    bool Aggiorna() const { return aggiorna.value_or(false); }
};

// What a window opened by kind is to show, given by whoever opens it. A field left empty
// takes the shared value as it stands (ApriFinestraRecord fills it in before the window
// sees it), so a caller names only what it decides.
//   id         the record (IdCorrente)
//   modo       0 new record, 2 new tag row, 3 open the given record, 4 a field in context
//              (ModoApertura)
//   tag        the tag of the context (TagCorrente)
//   chiamante  the kind (0 to 15) of the editor or dialog that opens the window, or -1 for
//              a list window, a view or the menus; by default the window on top of the stack
struct Apertura {
    std::optional<QString> id;
    std::optional<quint8> modo;
    std::optional<QString> tag;
    std::optional<int> chiamante;

    QString Id() const { return id.value_or(QString()); }
    quint8 Modo() const { return modo.value_or(0); }
    QString Tag() const { return tag.value_or(QString()); }
    int Chiamante() const { return chiamante.value_or(-1); }
    // Opened from the editor or dialog of window kind tipo.
    bool DaFinestra(int tipo) const { return Chiamante() == tipo; }
};

// The value with every empty field taken from the shared context as it stands now: the
// record, mode and tag of the current selection, and the kind of the window on top of the
// stack.
Apertura CompletaApertura(Apertura apertura);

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

// The openers of kinds 0 to 15; an empty one means the window is not built yet.
std::array<Apritore, 16>& Apritori();

// Opens the window of a kind 0 to 15 modally with what it is to show and returns when it
// has closed. The value is completed from the shared context (CompletaApertura) and written
// back into IdCorrente, ModoApertura and TagCorrente, which the store and the windows it
// opens in turn still read; the window itself gets the value. The current archive is opened first (nothing more when
// that fails); then TipoSelettore is the kind. A kind without an opener shows text 9601
// and ends cancelled; an opener that throws is reported ("ApriFinestraRecord", 0). Any
// other value opens nothing. The window's outcome goes into EsitoAnnullato,
// ArchivioModificato and AggiornaChiamante, and the returned outcome holds all three as
// they stand afterwards.
EsitoFinestra ApriFinestraRecord(int tipo, const Apertura& apertura = {});

// Copies the flags a window decided into EsitoAnnullato, ArchivioModificato and
// AggiornaChiamante, and returns all three as they stand afterwards.
EsitoFinestra RiportaEsito(EsitoFinestra esito);

// Empties the opener table (tests).
void AzzeraApritori();

}  // namespace stirpo
