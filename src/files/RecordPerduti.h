#pragma once
// Records whose own rows a damaged archive lost while rows that were kept still name
// them (a citation of a source, a note's or an object's link, a person's link to a family,
// an association): a salvage brings each back as an empty record of its ID, so that what
// names it stays, as a family whose rows were lost is made again from its links.

#include "platform/jet/Jet.h"

#include <QString>
#include <QStringList>

namespace stirpo {

// True for an ID whose kind the rebuilding knows: a record letter (I F S R N O E M C H G)
// and a number.
bool IdRicostruibile(const QString& id);

// The persons that links name (a spouse or child relation, a family's top HUSB, WIFE or
// CHIL row) who have neither an Individuo row nor tag rows: each gets an Individuo row
// without name and sex, inside the caller's transaction. The IDs written, in order.
QStringList RicostruisciPersoneDeiLegami(jet::Database& db);

// The records that pointer rows (the value a letter and a number, of a kind the
// rebuilding knows) name and that have no row: a person gets an Individuo row without
// name and sex, any other record its own row (its record's tag at the first top-level key,
// a family's at the fourth, without value), as the import keeps a record given without
// lines. The IDs written, in order.
QStringList RicostruisciRecordPuntati(jet::Database& db);

}  // namespace stirpo
