#pragma once
// What the record editors of notes, sources, objects, repositories, submitters,
// submissions, headers and groups read and write outside their own fields: the rows of
// a record in key order, the counter that numbers the next record of a kind, and the
// title a record's row shows in its list window. The text and date windows read the one
// row they show through the same readers.

#include "windows/RigheSelettore.h"  // ColonnaContatore

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace stirpo {

// One Dati row as an editor shows it.
struct RigaRecord {
    qint64 chiave = 0;
    QString tipo;       // TagTipo
    QString prop;       // TagProp: the record ID or the parent's key
    QVariant testo;     // TagTesto (Null for a row without a value)
    QVariant nota;      // TagNota
    QVariant data1;
    QVariant data2;
};

// Every row of a record, in key order.
std::vector<RigaRecord> LeggiRigheRecord(const QString& idRecord);
// The rows a query gives, its columns in RigaRecord's order (key, tag, parent, text,
// long text, first and second date).
std::vector<RigaRecord> LeggiRighe(const QString& sql, const QVariantList& parametri);

// The row at chiave of a record and every row below it, in key order (the key range of
// the row's level); nothing for a key that is not positive.
std::vector<RigaRecord> LeggiRigheSottoalbero(const QString& idRecord, qint64 chiave);

// The row at chiave of a record; nothing when the record has no such row.
std::optional<RigaRecord> LeggiRigaRecord(const QString& idRecord, qint64 chiave);
// The rows directly under the row at padre (their TagProp is its key), in key order.
std::vector<RigaRecord> LeggiRigheSotto(const QString& idRecord, qint64 padre);

// Writes the naming row of a record saved for the first time (a title, a name, a type),
// at the key given and with the record's ID as its parent, inside the caller's transaction.
void ScriviRigaNominante(const QString& idRecord, const QString& tag, qint64 chiave, const QString& testo);

// One citation of a source: a SOUR pointer row whose value is the source's ID, in the
// record that holds it.
struct CitazioneFonte {
    QString titolare;      // the holder's ID
    qint64 chiave = 0;     // the pointer's key
    QString prop;          // the pointer's TagProp: its parent's key, or the holder's ID
    QString tipoPadre;     // the parent row's tag; "" for a pointer under its record
    QString nomePadre;     // that tag's name in the current language ("" without one)
    QString validazione;   // the _VALI value under the pointer, "" without one
};
// Every citation of the source, one per pointer row, in one query; a pointer of an
// individual that is no longer in the archive is left out.
std::vector<CitazioneFonte> LeggiCitazioni(const QString& idFonte);

// One use of a repository: a REPO pointer row whose value is the repository's ID.
struct UsoRepository {
    QString titolare;      // the holder's ID
    qint64 chiave = 0;     // the pointer's key
    QVariant tipoPadre;    // the parent row's tag; Null for a pointer under its record
    QVariant nomePadre;    // that tag's name in the current language (Null without one)
};
// Every use of the repository, one per pointer row, in one query.
std::vector<UsoRepository> LeggiUsiRepository(const QString& idRepository);

// The number the next record of the kind gets; 0 when the kind has no counter.
qint64 LeggiContatore(int tipo);
// Moves the kind's counter on by one, inside the caller's transaction.
void AvanzaContatore(int tipo);

// The title of a record in its list window: its naming text trimmed, at most lunghezza
// characters.
QString TitoloElenco(const QString& testo, int lunghezza = 40);

// A text with every line end (LF, CR or CR LF) as CR LF, the one form the archive keeps
// (the GEDCOM import writes it, the export reads it).
QString TestoCrLf(const QString& testo);

}  // namespace stirpo
