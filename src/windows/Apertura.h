#pragma once
// Opening the editor or dialog of a record kind. Core never includes a form: the forms
// library puts one opener per kind into the table at start-up (RegistraApritori), and
// ApriFinestraRecord runs the steps around it.

#include "store/Apertura.h"
#include "store/TipiRecord.h"   // TipoRecord

#include <array>

namespace stirpo {

// The openers of kinds 0 to 15; a kind without one (a test may put it aside) opens no
// window: ApriFinestraRecord shows text 9601 and ends cancelled.
std::array<Apritore, 16>& Apritori();

// Opens the window of a kind 0 to 15 modally with what it is to show and returns when it
// has closed. The window gets the value as it is: nothing of it is taken from or written
// into the shared selection. The current archive is opened first (nothing more when that
// fails); then TipoSelettore is the kind. A kind without an opener shows text 9601 and
// ends cancelled; an opener that throws is reported ("ApriFinestraRecord", 0). Any other
// value opens nothing. The window's outcome goes into EsitoAnnullato, ArchivioModificato
// and AggiornaChiamante, and the returned outcome holds it (RiportaEsito); the window it
// was opened from, if one is registered (RegistraLasciato), is left the three too.
EsitoFinestra ApriFinestraRecord(TipoRecord::Tipo tipo, const Apertura& apertura);
// The same with the opener given, for a caller that hands the window more than the value
// (the person editor's name dialog and its context).
EsitoFinestra ApriFinestraRecord(TipoRecord::Tipo tipo, const Apertura& apertura, const Apritore& apri);

// Copies the flags a window decided into EsitoAnnullato, ArchivioModificato and
// AggiornaChiamante, and returns the outcome with all three decided: cancelled and archive
// changed as those flags stand afterwards (the procedures' refusal, the archive opened
// anew), the caller's refresh as the window said it, none when it said nothing.
EsitoFinestra RiportaEsito(EsitoFinestra esito);

// The windows open now that take the outcomes of the windows opened from them, innermost
// last. Each registers, while it is open, what its steps have left (RegistraLasciato);
// ApriFinestraRecord copies into the innermost one the three flags of each window it
// opened as they stand once that closed.
void RegistraLasciato(EsitoFinestra* lasciato);
void RilasciaLasciato(EsitoFinestra* lasciato);

// Empties the opener table (tests).
void AzzeraApritori();

}  // namespace stirpo
