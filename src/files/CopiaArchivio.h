#pragma once
// Back Up and Recupera: copying one archive file to a backup folder or back from a
// backup, the trash or the old copies (ChiediPercorsoArchivio), then its object files
// through the copy dialog, asked about before the archive's copy (ChiediCopiaOggetti), and
// opening the archive again (CopiaOggettiArchivio).
//
// Modes, shared by both: 0 back up an archive, 1 back up object files, 30 restore a
// backup, 31 restore an archive from the trash, 32 restore a compaction copy, 33 restore
// object files. Modes below 3 back up, the others restore.

#include <QString>
#include <QStringList>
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
// this run. A restore checks the file first: a damaged one is said so and copied only when
// the user wants it all the same; an archive it replaces is asked about and kept in the
// data folder's Old folder (and named in the success message). The archive current
// before is open again afterwards. True when the copy was made and that archive opened
// again; false after a cancel, a file that is not an archive, a damaged one not wanted, a
// failed copy or a failed reopening.
bool ChiediPercorsoArchivio(quint8 Modo, const QString& Chiave, bool SenzaDialogo, QString& Percorso,
                            QString& Destinazione);

// Asks whether the archive's object files are to be copied too: message 214 for a backup,
// 213 for a restore, a question with yes and no. The commands that copy an archive ask it
// before they start, so that the answer steers the whole command. True for yes.
bool ChiediCopiaOggetti(quint8 Modo);

// The copy of the archive's object files once the user wants it: asks the folder and
// shows the copy dialog; then opens Percorso again when it is not empty. DaFileWindow:
// the dialog works through the rows selected in the file window. False only on an error
// or when Percorso could not be opened again.
bool CopiaOggettiArchivio(quint8 Modo, bool DaFileWindow, QString& Percorso);

// The object files' commands on their own: ChiediCopiaOggetti, and on yes
// CopiaOggettiArchivio. A "no" ends it (true) without opening anything again.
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
// the object files asked about first, then the current archive copied into a folder and
// (unless that was cancelled or failed) the object files copied when the user wanted
// them. True when the archive copy was made.
bool BackUpArchivioCorrente();

// What a backup or restore stopped halfway (a kill, a power cut) left in the Old folder:
// the copy of the file it was replacing. A copy that holds the same bytes as the file it
// was made of (still in place: the replacement never came) or as another file of the Old
// folder goes; any other stays, and the user is told where it is (message 20250). Run at
// start-up and before every backup or restore. The copies kept, in order.
QStringList PulisciSostituzioniInterrotte();

// For tests: called in the replacement of a file by a backup or restore, 1 once the copy
// of the file replaced is kept, 2 once the new file is in its place, so that a test can
// stop the process there. Empty in the program.
inline std::function<void(int)> PuntoSostituzione;

// Opens ArchivioCorrente (or percorso) again after a copy closed it. False when the
// archive could not be opened: nothing is left open then. A path that names no file is
// not tried (true).
bool RiapriArchivioCorrente(const QString& percorso = QString());

}  // namespace stirpo
