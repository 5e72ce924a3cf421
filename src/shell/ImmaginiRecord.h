#pragma once
// The picture files of a record as the main window's picture strip shows them.

#include <QString>
#include <QVector>

namespace stirpo {

struct ImmagineRecord {
    QString file;             // the file found on disk
    qint64 chiave = 0;        // the TagKey of the record's OBJE row
    bool segnata = false;     // the object is the record's picture in trees (_TPIC)
};

// The files of the objects a record links (object records it points to, and objects
// written inside it) that exist on disk, the marked one first, each file and OBJE row
// once. A path stored in Windows form is found with its "\" read as "/", else by its
// file name in the objects folder or in the archive's folder. Reads the open archive.
QVector<ImmagineRecord> ImmaginiRecord(const QString& idRecord);

// The file a stored path names on this disk; "" when none.
QString TrovaFileOggetto(const QString& percorso);

// True when the file is a picture that can be shown (read from its content, not from
// its name); other files are only named and never started.
bool FileImmagine(const QString& file);

// The identification a picture of the strip carries: record ID, "???", OBJE key.
QString ChiaveAnteprima(const QString& idRecord, qint64 chiave);

}  // namespace stirpo
