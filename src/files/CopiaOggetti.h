#pragma once
// The runs of the object-files copy dialog: every file an archive's FILE rows name is
// copied into a chosen folder (backup), or brought back from it in one of three ways
// (restore): into the folders the archive names, creating the missing ones; into one new
// folder the archive is then pointed at; or only pointing the archive at the chosen
// folder. Each file gets its lines in the report, which the dialog shows.

#include <QString>
#include <QVector>
#include <functional>

namespace stirpo {

class LavoroLungo;

class CopiaOggettiLavoro {
public:
    // What to do with a target file that exists (the dialog's first group).
    enum Sovrascrittura { Chiedi = 0, Sovrascrivi = 1, Rinomina = 2 };
    // The restore method (the dialog's second group, its option numbers).
    enum Metodo { NuovaCartella = 3, CartelleArchivio = 4, SoloPercorsi = 5 };

    bool ModoBackup = true;
    QString PercorsoArchivio;  // the archive whose objects are copied
    QString PercorsoCartella;  // the folder of the copies, with its final "/"
    int Politica = Chiedi;
    int Modo = CartelleArchivio;
    QString Relazione;  // the report, never cleared while the dialog is open

    // After each file: the dialog shows the report with the caret at its end.
    std::function<void()> Aggiorna;
    // The dialog's controls off during a run and on again after it.
    std::function<void(bool)> Abilita;

    // "Procedi": from the file window (CodiceOperazione 100 or more) one run for each
    // selected archive row, the rows counted again after each; otherwise one run.
    void Procedi();
    // One run over one archive: Archivio is the archive from the file window, "" otherwise.
    // False when it could not start (another long job runs) or the archive did not open;
    // a cancelled question is no failure.
    bool CopiaOggetti(bool DaFinestraFile, const QString& Archivio);
    // Copies the file Origine into the folder Destinazione (with its final "/") and reports
    // it; the path of the copy, "" when none was made.
    QString CopiaFileOggetto(const QString& Destinazione, const QString& Origine);

    // The folder of a stored path where files may be written again, with its final "/":
    // "" for a relative path, a drive-letter or backslash path, a ".." component or a
    // component beginning with ".".
    static QString CartellaUtilizzabile(const QString& percorso);
    // A file that exists as a regular file whose name does not begin with ".".
    static bool FilePiano(const QString& percorso);

private:
    // One FILE row: its stored path, its record and row key.
    struct RigaFile {
        QString percorso;
        QString id;
        qint64 chiave;
    };
    // The question of the run (OK or cancel); for a new folder, the folder chosen first.
    // False when the user cancelled.
    bool Conferma(bool DaFinestraFile, const QString& Archivio, QString& nuovaCartella);
    // The copy or restore of one FILE row by the mode; true when its row was rewritten
    // through riscrivi. A copy error, a failed write or a full disk (rethrown) is reported.
    bool CopiaRiga(const RigaFile& r, const QString& nuovaCartella, const std::function<void(const QString&)>& riscrivi);
    // Every FILE row copied or restored, a step of the job each, until the user stops;
    // the restores that point the rows elsewhere rewrite them in one transaction. True
    // when rows were rewritten and committed.
    bool CopiaRighe(const QVector<RigaFile>& righe, const QString& nuovaCartella, LavoroLungo& lavoro);
    // The restore into a new folder of one FILE row: the file's copy there, and the row
    // pointed at it through riscrivi; without a file there, the row keeps its original
    // path and the report names the file as missing. True when the row was rewritten.
    bool RiportaInNuovaCartella(const QString& cartella, const QString& originale, const QString& nome,
                                const std::function<void(const QString&)>& riscrivi);
    void Riga(const QString& testo);
    void Fine();
};

}  // namespace stirpo
