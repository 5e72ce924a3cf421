#pragma once
// The record counters of an archive's Principale row (NumIndividui, NumSorgenti ...):
// each holds the number the next record of its kind gets.

#include "platform/jet/Jet.h"

#include <QString>
#include <QVector>

namespace stirpo {

// A counter that would give a new record the ID of one already there: the highest ID of
// its kind in use (in tag rows, Individuo or the relation tables) is not below it.
struct ContatoreIndietro {
    QString colonna;    // NumFamiglie ...
    QString idMassimo;  // the highest ID of the kind in use, F77 ...
    qint64 valore = 0;  // the counter now
    qint64 nuovo = 0;   // the first number past that ID
};

// Every counter of db left behind (by an older program, a hand edit, a repair), in the
// order of the Principale columns; none for an archive without its Principale row.
QVector<ContatoreIndietro> ContatoriIndietro(jet::Database& db);

// Moves every counter of db past the highest number of its kind that db already holds;
// a counter already past it stays. Returns how many counters moved.
int AllineaContatori(jet::Database& db);

}  // namespace stirpo
