#pragma once
// Opening the editor or dialog of a record kind. Core never includes a form: the forms
// library puts one opener per kind into the table at start-up (RegistraApritori), and
// ApriFinestraRecord runs the steps around it.

#include <QString>
#include <QtGlobal>
#include <array>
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

// An opener creates its kind's window, shows it modally and returns its outcome when it
// closed.
using Apritore = std::function<EsitoFinestra()>;

// The openers of kinds 0 to 15; an empty one means the window is not built yet.
std::array<Apritore, 16>& Apritori();

// Opens the window of a kind 0 to 15 modally and returns when it has closed. Callers set
// the selection context first. The current archive is opened first (nothing more when
// that fails); then TipoSelettore is the kind. A kind without an opener shows text 9601
// and ends cancelled; an opener that throws is reported ("ApriFinestraRecord", 0). Any
// other value opens nothing. The window's outcome goes into EsitoAnnullato,
// ArchivioModificato and AggiornaChiamante, and the returned outcome holds all three as
// they stand afterwards.
EsitoFinestra ApriFinestraRecord(int tipo);

// Copies the flags a window decided into EsitoAnnullato, ArchivioModificato and
// AggiornaChiamante, and returns all three as they stand afterwards.
EsitoFinestra RiportaEsito(EsitoFinestra esito);

// Empties the opener table (tests).
void AzzeraApritori();

}  // namespace stirpo
