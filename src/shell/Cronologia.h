#pragma once
// The visit history: one entry of section "Crono" per record opened, named by a signed
// 32-bit number that grows with each visit and holding "archive|ID|tag|date time". The
// recent-data list shows the visits of the current archive; start-up reopens the newest
// visited record of a kind. Record IDs come from a settings file the user can edit: they
// are only ever bound as values.

#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>

namespace stirpo {

// One entry of the history.
struct VoceCronologia {
    QString nome;        // the entry's name in the section
    QString archivio;    // the archive current at the visit, as it was held
    QString id;          // record ID
    QString tag;         // the field's tag when a field dialog recorded it, else ""
    QString quando;      // date and time as display text
};

// Splits an entry's text; the archive path may itself hold "|", so the last three fields
// are taken from the right. False when the text has fewer than three "|".
bool LeggiVoceCronologia(const QString& nome, const QString& testo, VoceCronologia& voce);
// The entries in write order, the unreadable ones left out.
QVector<VoceCronologia> VociCronologia();

// True when a history archive is the given archive: the same file on disk, else the same
// text without regard to case (the entry may come from an older run).
bool StessoArchivio(const QString& archivioVoce, const QString& archivio);

// The date and time of a visit as the history writes it: "yyyy/mm/dd hh:mm" with the
// system's date and time separators.
QString TestoDataCronologia(const QDateTime& quando);

// Records a visit of the current archive's record (tag "" for a window or an editor),
// unless the history is locked or the visit repeats the last one; prunes the section to
// NumeroVociCronologia entries.
void RegistraCronologia(const QString& id, const QString& tag);

// A row of the recent-data list.
struct RigaCronologia {
    QString id;
    QString titolo;      // the tag's display name, else the record's title
    QString quando;
};
// The visits of the current archive, newest first; conteggio is the number of entries in
// the whole section, 0 when it is empty or the current archive cannot be opened.
QVector<RigaCronologia> RigheCronologia(int& conteggio);

// The record the start window shows for the kind of tag ("" with FinestraIniziale 16,
// any kind): the newest visit of the kind (of the current archive when archivioScelto,
// else of any listed archive, which then becomes current), else the kind's record with
// the highest number; "" when there is none. "_HIST" and "_GROUP" come back as "EVEN"
// and "GROUP". A visited record that no longer exists counts as missing.
QString UltimoVisitato(QString& tag, bool archivioScelto);

// The record of a kind letter with the highest number in the open archive, or "".
QString UltimoDelTipo(QChar lettera);

// The one-line title of a record by its ID letter; text 55 when it has none.
QString TitoloRecord(const QString& id);

// The clock of the visits (tests set their own); an empty function restores the system's.
void ImpostaOrologioCronologia(std::function<QDateTime()> orologio);
// Forgets the last recorded visit and restores the clock (tests).
void AzzeraCronologia();

}  // namespace stirpo
