#pragma once
// The values catalogue's work without a window: the distinct values of a tag with their
// counts, the records that use a value, the archive files of the archive folders, and
// the box of the top editor that receives a chosen value. Every value is bound.

#include "platform/jet/Jet.h"
#include "store/TipiFinestre.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace stirpo {

// One row of the values list: the value as stored ("" for the row that stands for every
// empty, blank or Null value), whether it is that row, and the count ("?" for FILE).
struct ValoreCatalogo {
    QString valore;
    bool vuoto = false;
    QString conteggio;
};

// The values of a tag in db. FILE: one row per FILE row (its path), count "?", no
// prefix. Other tags: the distinct values in the order of the index, with their counts;
// the empty, blank and Null values make one row; a prefix keeps the values that begin
// with it, compared literally and without regard to case ("%" and "_" are characters).
QVector<ValoreCatalogo> ValoriCatalogo(jet::Database& db, const QString& tag, const QString& prefisso);

// The distinct record IDs (not blank) whose row of the tag holds the value: for FILE the
// rows whose trimmed path is the value; for the empty row the rows whose value is empty,
// blank or Null.
QStringList RecordDelValore(jet::Database& db, const QString& tag, const ValoreCatalogo& valore);

// The archive files offered for the catalogue: every "*.rdb" (in any letter case) of each
// folder named (in order, one entry per naming, so a folder named twice is listed twice),
// then of the program's own archive folder once; a folder named that is the program's
// folder or does not exist adds nothing (BuonFile tells the user of a missing one).
// Paths are joined with "/".
QStringList ArchiviCatalogo(const QStringList& cartelle, const QString& cartellaProgramma);

// The text box of the top editor that receives a value, by the editor's window name and
// its IndiceCatalogo: "Text3_i" for fmIndi and fmFam, "Text1_i" or "Text2_(i-10)" for
// fmRepo, "Text1_i" or "Text2_(i-20)" for fmSour, "Text1_i" for the other editors; ""
// for an index below 0 or a window not in the table.
QString CasellaCatalogo(GenereFinestra finestra, int indice);

}  // namespace stirpo
