#pragma once
// The archive transfer: records of one archive (the source) appended to another (the
// target) under new IDs, every number shifted by the target's counter of its kind.
// Both archives are opened once each for the whole job, the source only read; every
// row goes into the target inside one transaction of the target, which the user
// confirms unless the target is the temporary archive of a partial GEDCOM
// export. A refusal or an error leaves the target's rows as they were; a target file
// created for the job and text columns widened for it stay.

#include "platform/jet/Jet.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace stirpo {

// The kinds number of every kind but headers: no references are collected for it.
inline constexpr qint32 TipiSenzaIntestazioni = 111110111;

// What the last transfer did.
struct EsitoTrasferimento {
    bool confermato = false;          // the copy was committed
    bool iniziato = false;            // the target's transaction began
    qint64 righeDati = 0;             // Dati rows written
    qint64 individui = 0;             // Individuo rows written
    qint64 coniugi = 0;               // RelConiugi rows written
    qint64 figli = 0;                 // RelFigli rows written
    qint64 famiglie = 0;              // family records written (by the IDs of their rows)
    qint64 altriRecord = 0;           // records of the other kinds written
    qint64 record() const { return individui + famiglie + altriRecord; }
    QStringList puntatoriInvariati;   // "ID TAG value": pointer values copied unchanged
    QStringList puntatoriSenzaRecord; // new pointer values naming no record of the target, and
                                      // "ID TAG @X@" for a value "@X@" naming none of the source
    QStringList righeScartate;        // source IDs left out: not a letter and a number
};

// The IDs that the records of the chosen kinds refer to, in the order found, and
// whether the first search found anything (RiferimentiTrovati).
struct Riferimenti {
    QStringList ids;
    bool trovati = false;
};

// Follows the links of the chosen kinds' records in the source: their pointers to
// individuals, families and the kinds not chosen, then those records' own such
// pointers, until nothing new turns up. The IDs live in a temporary table of the
// source's connection, never in the text of a statement.
Riferimenti RaccogliRiferimenti(jet::Database& sorgente, qint32 Tipi);

// Copies the source Da into the target A: Modo 1 everything, Modo 2 the kinds of Tipi
// with what they refer to. A target that does not exist is created from the module
// file. Before the commit the user is told what is about to be copied and confirms it,
// and once the copy stands, how many records it copied (the temporary archive of a
// partial GEDCOM export asks and says nothing). Afterwards the source is the current,
// open archive and the target is closed; UltimoTrasferimento() says whether the copy was
// confirmed. False when the
// records were not copied: the same file twice, another long job running, a source or
// target that cannot be opened, an error on the way.
bool RdbImpEx(const QString& Da, const QString& A, quint8 Modo, qint32 Tipi);

const EsitoTrasferimento& UltimoTrasferimento();

// Tests make a step fail: called with the step's name ("dati", "individui", "coniugi",
// "figli", "contatori"); what it throws ends the transfer as an error there would.
inline std::function<void(const char* passo)> GuastoTrasferimento;

}  // namespace stirpo
