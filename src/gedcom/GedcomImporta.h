#pragma once
// The GEDCOM import: a whole GEDCOM 5.5 file appended to an archive, every record under
// an ID that continues the archive's own numbering, in one transaction that is
// committed only when the user confirms at the end (message 2). An abort, a refusal or
// an error rolls everything back.

#include "gedcom/GedcomRighe.h"

#include <QString>
#include <QVector>

namespace stirpo {

// Imports FileGed into Archivio.
// Tipo selects the dialogs of the first phase and the order of the final question's
// parameters: the archive dialog for 1, 3, 5, 6, 7, 8; the GEDCOM dialog for 2, 4, 6;
// ^1^ and ^2^ archive and file for 1, 3, 5, 10, file and archive for 2, 4, 6, 8, 12,
// ^2^ the archive for 7 and 11. Dialogs are shown only in the phases "Primo" and ""
// (a batch of files passes "Intermedio" and "Ultimo" for the others); "Primo" also asks
// before importing into an archive that is not empty (message 3). Silenzioso: a batch,
// without the progress window and without the offer to create a first archive.
// Results: EsitoAnnullato 0 after a commit, 1 after a refusal, an abort, an error or a
// stop before the import (a cancelled archive dialog alone leaves it as it was);
// ArchivioModificato 1 after a commit, else 0; FileGed and Archivio as chosen.
void GedImporta(quint8 Tipo, QString& FileGed, QString& Archivio, bool Silenzioso, const QString& Fase);
// The file dialog of an import into Archivio, in the data folder's GEDCOM folder; ""
// when cancelled.
QString ScegliFileGedcom(const QString& Archivio);

// What the last import that reached the reading did.
struct EsitoImportazioneGedcom {
    bool confermata = false;       // committed
    qint64 righeLette = 0;         // lines taken from the file
    qint64 recordScritti = 0;
    qint64 righeScritte = 0;       // rows of Dati, Individuo, RelConiugi and RelFigli
    QVector<QPair<QString, qint64>> recordPerTipo;   // records written by their GEDCOM tag, in file order
    QVector<SegnalazioneGedcom> segnalazioni;
    QString relazione;             // the report shown at its end; "" when there was nothing to report
};
const EsitoImportazioneGedcom& UltimaImportazioneGedcom();
// The records of an import by kind ("INDI: 12, FAM: 4").
QString RecordPerTipo(const EsitoImportazioneGedcom& esito);
// After a confirmed import into Archivio: one message of what was written (the records
// by kind) and where the import's notes are (the report window "GEDCOM Import"), or that
// there were none. Nothing after an import that was not committed.
void AvvisaImportazioneConclusa(const QString& Archivio);

}  // namespace stirpo
