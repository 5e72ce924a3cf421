#pragma once
// Damage made to a closed archive file below the database layer, the way a stray write to
// the file or a copy cut short would make it.

#include <QByteArray>
#include <QList>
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

// A cell of a table's leaf page: where it starts in the page, its rowid, the size its
// payload claims and the first overflow page (0 when the payload is all on the page).
struct CellaFoglia {
    qint64 offset = 0;
    qint64 rowid = 0;
    qint64 carico = 0;
    qint64 trabocco = 0;
};

// The cells of the table leaf page numero (not page 1) of a file's bytes, pages of misura
// bytes: the cell count in the page header, then each cell's payload size and rowid as
// varints, and where the payload goes on past the page, the overflow page's number.
QList<CellaFoglia> CelleFoglia(const QByteArray& file, qint64 numero, qint64 misura);

}  // namespace stirpo::test
