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

// The pictures of the strip for an individual: one per distinct stored path and OBJE key
// of the object records it points to (objects written inside the record are not
// shown), in the order of the OBJE keys. file is "" when the stored path names no file
// on this disk; segnata tells the record's chart picture. Reads the open archive.
QVector<ImmagineRecord> ImmaginiIndividuo(const QString& idIndividuo);

// Makes the picture of the OBJE row at chiave the record's chart picture (_TPIC), takes
// the mark off it, or moves the mark to it, after asking (797, 795, 796); the change is
// one transaction and refreshes the active tree. False when the user said no. Errors
// rise to the caller.
bool CambiaImmagineAlbero(const QString& idRecord, qint64 chiave);
// The same for the menus: an error is reported ("CambiaImmagineAlbero", 0) instead.
void CambiaImmagineAlberoDaMenu(const QString& idRecord, qint64 chiave);

// The file a stored path names on this disk; "" when none.
QString TrovaFileOggetto(const QString& percorso);

// True when the file is a picture that can be shown (read from its content, not from
// its name); other files are only named and never started.
bool FileImmagine(const QString& file);

// The identification a picture of the strip carries: record ID, "???", OBJE key.
QString ChiaveAnteprima(const QString& idRecord, qint64 chiave);

}  // namespace stirpo
