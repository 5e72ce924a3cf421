#pragma once
// Damage made to a closed archive file below the database layer, the way a stray write to
// the file or a copy cut short would make it.

#include <QString>

namespace stirpo::test {

// Hides an index from the schema, runs sql on its table behind its back, and puts the
// index back: its entries still say what the rows said before (a second row under a
// unique key, a key changed that the index does not know of).
void CambiaDietroIndice(const QString& percorso, const QString& indice, const QString& sql);

// Cuts the file to the given share of its size.
void TroncaFile(const QString& percorso, double quota);

// Writes bytes into the file where the first cell of the index's first leaf page begins:
// its record's header says it is longer than the whole cell. The pages stay well formed
// (the engine's quick check passes), but the engine cannot read that entry.
void GuastaPaginaIndice(const QString& percorso, const QString& indice);

}  // namespace stirpo::test
