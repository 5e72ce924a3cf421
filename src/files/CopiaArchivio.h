#pragma once
// Back Up and Recupera: copying one archive file to a backup folder or back from a
// backup, the trash or the old copies (ChiediPercorsoArchivio), then offering its object
// files to the copy dialog and opening the archive again (CopiaApriArchivio).
//
// Modes, shared by both: 0 back up an archive, 1 back up object files, 30 restore a
// backup, 31 restore an archive from the trash, 32 restore a compaction copy, 33 restore
// object files. Modes below 3 back up, the others restore.

#include <QString>
#include <functional>

namespace stirpo {

// The key the file window passes: the destination folder is asked for every archive.
inline const QString ChiaveEsportazioneFiles = QStringLiteral("ChiediPercorsoEsportazioneFiles");

// The destination folder chosen last in this run, with its final "/"; "" until one is
// chosen. Never stored in the settings.
inline QString CartellaCopie;

// Copies one archive file. Percorso is the archive proposed (or the one to use with
// SenzaDialogo); Destinazione receives the target path. The destination folder is asked
// when the file window calls (ChiaveEsportazioneFiles) or no folder was chosen yet in
// this run. The archive current before is open again afterwards. True when the copy was
// made and that archive opened again; false after a cancel, a file that is not an
// archive, a failed copy or a failed reopening.
bool ChiediPercorsoArchivio(quint8 Modo, const QString& Chiave, bool SenzaDialogo, QString& Percorso,
                            QString& Destinazione);

// Offers the archive's object files (message 214 for a backup, 213 for a restore), asks
// the folder and shows the copy dialog; then opens Percorso again when it is not empty.
// DaFileWindow: the dialog works through the rows selected in the file window.
// False only on an error or when Percorso could not be opened again.
bool CopiaApriArchivio(quint8 Modo, bool DaFileWindow, QString& Percorso);

// What the copy dialog is shown with.
struct RichiestaCopia {
    bool backup = true;
    bool daFinestraFile = false;  // the archive is each selected row of the file window
    QString archivio;             // the archive's path (empty from the file window)
    QString cartella;             // the folder of the copies, with its final "/"
};
// The copy dialog is shown modally through the services' MostraCopiaOggetti, which the
// windows library installs at start-up.

// File > Back Up > Archivio, and the back-up answer of the close and deletion questions:
// the current archive copied into a folder, then (unless that was cancelled or failed)
// its object files offered. True when the archive copy was made.
bool BackUpArchivioCorrente();

// Opens ArchivioCorrente (or percorso) again after a copy closed it. False when the
// archive could not be opened: nothing is left open then. A path that names no file is
// not tried (true).
bool RiapriArchivioCorrente(const QString& percorso = QString());

}  // namespace stirpo
