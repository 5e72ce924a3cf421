#pragma once
// Deleting tag rows with their subtrees, all rows of a record, the rows that point to a
// record, and whole records. The header H0, the submitter M0 and the submission C0 are
// the archive's own records: they cannot be deleted, and their fixed rows go only when
// the caller forces it.

#include "platform/jet/Jet.h"
#include "store/Transazioni.h"

#include <QString>

namespace stirpo {

struct OrigineScollegamento;

// True for a fixed row of H0, M0 or C0 (IDs compared without regard to case).
bool RigaProtetta(const QString& idRecord, qint64 chiave);
// True for H0, M0 and C0.
bool RecordFisso(const QString& idRecord);

// Asks message 54 (delete ^1^?) for a record; true when the user answers yes.
bool ChiediEliminazione(const QString& idRecord);

// Deletes the row (idRecord, chiave) and its whole subtree, in one transaction. forza 0
// refuses a fixed row (message 11); a key the record no longer holds is reported and
// nothing changes; its own errors are reported. Each of these is Rifiutato.
EsitoScrittura InformazioniElimina(const QString& idRecord, qint32 chiave, int forza);
// Deletes a row and its subtree without any check, inside the caller's transaction;
// errors rise.
void EliminaSottoalbero(const QString& idRecord, qint64 chiave);
// The same in an archive other than the open one (an archive under repair).
void EliminaSottoalbero(jet::Database& db, const QString& idRecord, qint64 chiave);
// Deletes every top-level row of the family in one of the roles (HUSB, WIFE, CHIL) that
// names persona, each with its subtree: a member listed twice leaves no row behind.
// Inside the caller's transaction; errors rise.
void EliminaPuntatoriMembro(const QString& famiglia, const QStringList& ruoli, const QString& persona);
// Deletes every Dati row of a record; refuses H0, M0 and C0 (message 11).
EsitoScrittura EliminaDatiRecord(const QString& idRecord);
// Deletes every pointer row that points to the record, each with its subtree. Only rows
// of a pointer tag count: a text that merely equals the ID stays. A fixed row of H0, M0
// or C0 stays, with message 11, and the whole is Rifiutato while the others go.
EsitoScrittura EliminaRiferimenti(const QString& idRecord);
// When idRecord no longer exists (no Dati row, no Individuo row, no family link),
// deletes every pointer row that names it, each with its subtree, in one statement; the
// archive's fixed rows stay. Inside the caller's transaction; errors rise.
void EliminaRiferimentiSeVuoto(jet::Database& db, const QString& idRecord);
// Asks, then deletes a record by its kind (an individual with its family links, a
// family with its members' links) together with the rows that point to it, in one
// transaction, and takes its row out of the loaded list window. Declining the first
// question is Fatto; declining a family's deletion, an archive that cannot be opened or
// a fixed row that points to the record is Rifiutato.
// origine: where the command was given (a family from a person's tag tree), as
// ScollegaDaFamiglia takes it; null for nowhere in particular.
EsitoScrittura EliminaRecord(const QString& idRecord, OrigineScollegamento* origine);

}  // namespace stirpo
