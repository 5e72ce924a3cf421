#pragma once
// The store's writers as the current selection drives them. Each procedure here reads
// the window context (the current record, row and tag, the active tag tree)
// once, hands it to the writer as arguments and copies the writer's outcome into
// EsitoAnnullato, which the windows that started the command read.

#include "store/Elimina.h"
#include "store/Famiglie.h"
#include "store/RigheTag.h"
#include "store/Transazioni.h"

#include <QString>

namespace stirpo {

// Raises EsitoAnnullato when the writer refused, and leaves it as it is otherwise (the
// command clears it before its writers).
void SegnaRifiuto(EsitoScrittura esito);
// Sets EsitoAnnullato from the outcome, 0 or 1.
void SegnaEsito(EsitoScrittura esito);

// Writes the pointer row of the pending link of code codice under ChiaveCorrente in the
// record of the active tag tree's selected node; the record pointed to is IdCorrente (the
// person selected in the individuals list for ASSO and ALIA). Code 92 writes no row.
// EsitoAnnullato 0 when written, 1 when refused or without a tag tree; ArchivioModificato 1
// when it was not refused; ChiaveCorrente the parent as written (the record ID for a
// top-level row). Returns the writer's outcome.
EsitoScrittura AggiungiPuntatore(quint8 codice);
// Without a row chosen (ChiaveCorrente empty or 0) the current row becomes the top of
// record: a pointer written next goes there.
void InCimaSenzaRiga(const QString& record);

// CreaFamigliaConiugi from the current record: none, no couple. Raises EsitoAnnullato
// on a refusal.
void CreaFamigliaConiugi(bool nuova, QString& famiglia, const QString& persona, QString& sesso, QString& partner);
// ScollegaDaFamiglia from the current record and row (IdCorrente, ChiaveCorrente; the
// member's pointer row becomes the current row) while no editor or one is open
// (EditorInCorso). Ends a menu action waiting for a pick (AzioneSuScelta) and sets
// EsitoAnnullato from the outcome.
void ScollegaDaFamiglia(QString& famiglia, QString& persona, const QString& ruolo, bool chiedi, quint8 flag);
// The unlink itself from the record an editor shows (record) instead of the current one:
// the member's pointer row becomes the current row and a menu action waiting for a pick
// ends; the outcome is returned, EsitoAnnullato left to the caller.
EsitoScrittura ScollegaDaFamiglia(const QString& record, QString& famiglia, QString& persona, const QString& ruolo,
                                  bool chiedi, quint8 flag);
// EliminaRecord from where the command was given (a family from a person's tag tree
// while no editor is open); sets EsitoAnnullato from the outcome, and ArchivioModificato
// 0 when the deletion was declined or refused.
void EliminaRecord(const QString& idRecord);

}  // namespace stirpo
