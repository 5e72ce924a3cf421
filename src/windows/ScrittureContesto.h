#pragma once
// The store's writers as the current selection drives them. Each procedure here reads
// the window context (the current record, row and tag, the active tag tree) once, hands
// it to the writer as arguments and returns the writer's outcome; none writes or reads
// the program's outcome flags.

#include "store/Elimina.h"
#include "store/Famiglie.h"
#include "store/RigheTag.h"
#include "store/Transazioni.h"

#include <QString>

namespace stirpo {

// Sets EsitoAnnullato from the outcome, 0 or 1 (a procedure the system names, at its edge).
void SegnaEsito(EsitoScrittura esito);

// Writes the pointer row of the pending link of code codice under ChiaveCorrente in the
// record of the active tag tree's selected node; the record pointed to is IdCorrente (the
// person selected in the individuals list for ASSO and ALIA). Code 92 writes no row.
// Refused without a tag tree. ChiaveCorrente becomes the parent as written (the record ID
// for a top-level row). Returns the writer's outcome.
EsitoScrittura AggiungiPuntatore(quint8 codice);
// Without a row chosen (ChiaveCorrente empty or 0) the current row becomes the top of
// record: a pointer written next goes there.
void InCimaSenzaRiga(const QString& record);

// The unlink itself from the record an editor shows (record) instead of the current one:
// the member's pointer row becomes the current row and a menu action waiting for a pick
// ends; the outcome is returned.
EsitoScrittura ScollegaDaFamiglia(const QString& record, QString& famiglia, QString& persona, const QString& ruolo,
                                  bool chiedi, quint8 flag);
// EliminaRecord from where the command was given (a family from a person's tag tree
// while no editor is open); returns the writer's outcome.
EsitoScrittura EliminaRecord(const QString& idRecord);

}  // namespace stirpo
