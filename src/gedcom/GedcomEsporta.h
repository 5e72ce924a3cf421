#pragma once
// The GEDCOM export of a whole archive: the header, submitters, submissions,
// individuals (from Individuo, Dati, RelConiugi and RelFigli), families, repositories,
// sources, notes, multimedia objects, historical events and groups, then the trailer.
// The archive is read, never written: the header's CHAR line takes the chosen encoding
// in the file only. The file appears at its path only when complete: an error or an
// interruption (Interruzione) leaves no file, and an older file there stays as it was.

#include <QString>
#include <QtGlobal>
#include <array>

namespace stirpo {

// What the transfer dialog hands the export.
struct OpzioniEsportazione {
    quint8 Modo = 0;                // 0 "GEDCOM standard", 1 "Tutto" (a partial export arrives as 1)
    qint32 Tipi = 0;                // record kinds, one decimal digit each; the export reads submissions (10^1)
    bool DaFinestraFile = false;    // started from the file window: no progress shown
    bool Utf8 = false;              // UTF-8 with byte-order mark; else ANSI (Windows code page 1252)
    // The exclusion boxes that count (enabled and ticked), in the dialog's order: the rows
    // _MARK, _SREP, _TPIC, _VALI and _HIST (with the historical-event records), the
    // submissions other than C0, and the group records with the _GROUP rows.
    std::array<bool, 7> Escludi{};
    QString File;                   // the GEDCOM file to write
};

enum Esclusione { EscludiMark, EscludiSrep, EscludiTpic, EscludiVali, EscludiHist, EscludiSubn, EscludiGroup };

struct EsitoEsportazione {
    bool scritto = false;           // the file is complete at its path
    bool interrotta = false;        // stopped by Interruzione: no file
    qint64 records = 0;             // level-0 records written, the trailer left out
    qint64 righe = 0;               // lines written
    qint64 righeArchivio = 0;       // archive rows read
    int sostituiti = 0;             // characters ANSI cannot hold, written as "?"
};

// Writes the current archive ArchivioCorrente (opened through ApriData) as a GEDCOM file.
// In mode "Tutto" the exclusions clear the digits of their kinds in opzioni.Tipi. Ends
// with a message: the records written (and the characters written as "?"), the
// interruption, or what kept the file from being written.
EsitoEsportazione EsportaGedcom(OpzioniEsportazione& opzioni);

}  // namespace stirpo
