#pragma once
// File primitives shared by the archive commands, the data folders and the file window:
// one file operation of the desktop, file checks, closing databases by path, and the
// checks and splits of file names.

#include "platform/shell/OperazioniShell.h"

#include <QString>
#include <QVector>

namespace stirpo {

// The outcome of OperazioneFile.
struct EsitoOperazioneFile {
    qint16 Esito = 0;   // 0 done, 1 the operation failed, 2 the user refused a replacement
    QString NuovoNome;  // full path given to the last file renamed on collision; "" when none
};

// One move ("Muovi"), copy ("Copia"), delete to the trash ("Cancella") or rename
// ("Rinomina"), the word compared without regard to case. Da is a path or a folder and
// a pattern ("dir/*.SVG"). With RinominaSeEsiste a taken target name gets a new name
// (and SenzaConferma is not considered); with SenzaConferma alone a taken target is
// replaced; with neither the user is asked before a file is replaced. "Cancella" always
// goes to the trash without a question and ignores A. A failure shows the error.
EsitoOperazioneFile OperazioneFile(const QString& Operazione, const QString& Da, const QString& A, bool SenzaConferma,
                                   bool RinominaSeEsiste);

// The new path of the last file renamed on collision; "" without renamings.
QString NomeDopoOperazione(const QVector<shell::NameMapping>& Mappatura);

// True when the file exists (with Cartella, when the folder CartellaArchivio exists,
// whatever Percorso says); "mailto:", "HTTP://" and "FTP://" addresses count unless
// SoloFile. A missing path shows message 57 unless Silenzioso.
bool BuonFile(const QString& Percorso, bool Cartella, bool Silenzioso, bool SoloFile);

// Closes every open database of WsArchivio whose file is Nome (letters compared without
// regard to case), or all of them for "*".
void ChiudiDatabase(const QString& Nome);

// False when the name holds one of \ / : * ? " < > |; true otherwise (also when empty).
bool NomeFileValido(const QString& Nome);

// The text after the last "." that is not the first character; "" without one.
QString EstensioneDopoPunto(const QString& Nome);

// The text before the last "." (a dot in a folder name counts); Nome without a dot.
QString NomeSenzaEstensione(const QString& Nome);

// Destinazione when no file has that name (in any case), else the first free
// "<name>(n).old" in its folder (<name> = Origine's file name less its last four
// characters).
QString NomeLiberoOld(const QString& Origine, const QString& Destinazione);
// Renames Origine to Destinazione; when Destinazione is taken, to the first free
// "<name>(n).old" in its folder (<name> = Origine's file name less its last four
// characters). Destinazione holds the final path, which is also returned.
QString RinominaInOld(const QString& Origine, QString& Destinazione);

// Turns every character outside ASCII (but the euro sign) into "?", in place.
QString SoloAscii(QString& Testo);

}  // namespace stirpo
