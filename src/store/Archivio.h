#pragma once
// Opening, creating and cloning archives, and the path helpers that go with them.

#include <QString>
#include <exception>
#include <functional>

namespace stirpo {

// What an opening does with a failure that may be a damaged archive: says what is wrong
// with the file and offers the recovery, true; false for any other failure, which the
// opening reports as an unexpected error. The files' check of an archive registers its
// own at start-up (SegnalaArchivioGuasto, files/RecuperoArchivio.h); it stays through
// the resets. None registered: every failure is reported as unexpected.
using SegnalazioneGuasto = std::function<bool(const std::exception& e, const QString& percorso)>;
void RegistraSegnalazioneGuasto(SegnalazioneGuasto segnala);
// Hands a failure to the registered SegnalazioneGuasto: true when it said what is wrong.
bool SegnalaGuasto(const std::exception& e, const QString& percorso);

// Makes the archive at path ("" = ArchivioCorrente) the open DbArchivio, closing the
// archive open before and running the upgrade check; an archive still protected by the
// older password gets the current one first. On failure the previous archive is open
// again (and current) and EsitoAnnullato is 1. Status panel 4 shows the text size.
// Returns whether the archive is open and usable (EsitoAnnullato 0).
bool ApriData(const QString& percorso = QString());
// ApriData's opening without its outcome flag: ArchivioModificato 1, then true when the
// archive is open and usable; false as ApriData fails, EsitoAnnullato untouched.
bool ApriArchivio(const QString& percorso = QString());

// Reads LunghezzaTesto from the open archive's size of Dati.TagTesto and shows it in
// status panel 4; nothing without an open archive.
void ScriviPannelloDimensione();

// Creates an archive from the module file at percorso ("" = ask a plain name for a new
// file in CartellaArchivio) and makes it current and open. Unless azzera, writes the
// owner, the version and the fixed records of H0, M0 and C0; azzera leaves Principale
// empty. Both text columns get dimensione (0 = LunghezzaMassimaTesto). False when no
// archive was made (the name was not given, or the file could not be written, after the
// user was told).
bool NuovoArchivio(const QString& percorso, bool azzera, quint8 dimensione);

// Copies an archive (percorso, "" = chosen in a file dialog) to a new plain name asked
// of the user, in the same folder, with the extension ".rdb". True when the copy was made.
// The copy closes every archive: the caller opens again what it needs.
bool ClonaArchivio(const QString& percorso);

// With no archive file in CartellaArchivio disables the archive tabs; with a current
// archive that is missing takes the first archive of the tree; otherwise enables them.
void EsistenzaArchivi();

// True when no archive is usable and the user did not create a first one (message 35).
bool NessunArchivio();

// True when two paths name the same file: the same absolute path, or one file reached
// by two names (another letter case on a file system that ignores it, a link). An
// empty path names no file.
bool StessoFile(const QString& a, const QString& b);

// The last component of a path: the text after the last backslash, then after the last "/".
QString NomeFileDaPercorso(const QString& percorso);
// The folder of a path with its final separator ("/" or a backslash); "" when there is none.
QString TogliBarraFinale(const QString& percorso);

// The text with every apostrophe doubled, for an SQL literal between apostrophes.
QString RaddoppiaApici(const QString& testo);

// The temporary archive of the archive transfer, in the data folder.
QString ArchivioTrasferimento();

// The main window's procedures that the archive procedures and the window core call are
// in the services (store/Servizi.h). The store never refreshes the archive tree or the
// status bar itself: that an archive was created, copied or imported into goes out as a
// change notice (store/Avvisi.h), and the window core answers it with those two.

}  // namespace stirpo
