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
// value opens nothing. Returns the window's outcome with every flag decided (RiportaEsito);
// the caller that wants what the window did takes it from there (an editor merges it into
// what it is left: Unisci).
EsitoFinestra ApriFinestraRecord(TipoRecord::Tipo tipo, const Apertura& apertura);
// The same with the opener given, for a caller that hands the window more than the value
// (the person editor's name dialog and its context).
EsitoFinestra ApriFinestraRecord(TipoRecord::Tipo tipo, const Apertura& apertura, const Apritore& apri);

// Where a window's outcome meets the shared flags the system names: the flags the window
// decided are copied into EsitoAnnullato and ArchivioModificato, and the outcome is
// returned with all three decided from its own value alone: not cancelled, the archive
// changed (it is opened anew for every window shown) and no refresh of the caller where the
// window said nothing.
EsitoFinestra RiportaEsito(EsitoFinestra esito);

// Empties the opener table (tests).
void AzzeraApritori();

}  // namespace stirpo
