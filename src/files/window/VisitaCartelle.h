#pragma once
// The listing of the file window: the files of one folder that match a pattern, alone or
// with every folder below it, one row per file with its folder, size and three dates.
// The walk hands each folder's rows on in one batch, gives the window system a turn
// before it enters a folder and before it lists a folder's own files, and stops at the
// next folder once the abort flag Interruzione is set.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QFileInfo;

namespace stirpo {

// One row of the file list. Folder ends with "/"; the texts sort as text in the order
// of their values.
struct RigaFile {
    QString nome;          // file name with extension
    QString cartella;      // the folder holding it, with a final "/"
    qint64 dimensione = 0;
    QString bytes;         // ten digits with leading zeros (more only above 9,999,999,999)
    QString creazione;     // "yyyy/mm/dd", UTC
    QString modifica;
    QString accesso;
};

// Ten digits with leading zeros (1234 gives "0000001234"); a size above ten digits
// keeps all of its digits.
QString TestoDimensione(qint64 bytes);
// "yyyy/mm/dd" of the moment's UTC day; "" for an invalid moment.
QString TestoDataFile(const QDateTime& momento);
// The row of a file; false when it is gone or is no plain file.
bool LeggiRigaFile(const QFileInfo& info, RigaFile* riga);

// The walk's folder-name filter of a folder-kind tab (1 to 7): the folders whose files
// are listed are those whose path ends with nome + "/" (escludi false), or all but
// those (escludi true); an empty name lists every folder.
struct FiltroCartelle {
    QString nome;
    bool escludi = false;
};
FiltroCartelle FiltroDaScheda(int scheda);
// True when a folder (ending with "/") passes the filter; letters compared without
// regard to case, on characters, so "MyOld/" passes "Old".
bool CartellaAmmessa(const QString& cartella, const FiltroCartelle& filtro);

// The names a pattern ("*.Old", "*.*", "*.rdb") takes in a folder listing; "*.*" takes
// every name, as the desktop's file lists do.
QStringList FiltriModello(const QString& modello);

// Receives one folder's rows, in the folder's order.
using RaccoltaRighe = std::function<void(QVector<RigaFile>& righe)>;

// Lists Modello in Cartella (with or without a final "/"): alone when SoloCartella,
// else the folder and every folder below it, every subfolder's rows before the
// folder's own (depth first, names in order without regard to case), the filter
// applying only then. Names beginning with "." and anything not a plain file are not
// listed; hidden folders and links to folders are not entered; a folder that cannot be
// read is passed over. Each call runs the moves SpostaInTesti and SpostaInCestino
// first, as every folder entered does.
void DirWalk(const QString& Modello, const QString& Cartella, bool SoloCartella, const QString& NomeCartella,
             bool Escludi, const RaccoltaRighe& raccolta);

}  // namespace stirpo
