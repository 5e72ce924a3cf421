#pragma once
// What every record editor's "Salva" gets from one place: the check that the record
// still exists, one transaction for everything the save writes (a refusal of the store
// or an error rolls it all back), the rows the user deleted, and the change stamp.

#include "platform/vb/Variante.h"
#include "store/Transazioni.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace stirpo {

// True when the archive still holds the record: an individual's Individuo row, a
// family's links or rows, any other record's rows.
bool RecordEsistente(const QString& idRecord);

enum class EsitoSalvataggio { Salvato, RecordMancante, Rifiutato, Errore };

struct Salvataggio {
    QString idRecord;                    // "" for a record the save creates
    std::vector<qint64> righeEliminate;  // rows the editor loaded and the user deleted
    // Writes the record; returns its ID (a new record's new ID). A step that refuses (a
    // store writer's Rifiutato, an editor's own check) throws Annullamento after its
    // message; any other exception is an error.
    std::function<QString()> scrivi;
    std::optional<QDateTime> timbro;     // stamps the change date and time when set
    bool nuovoCambio = false;            // the stamp adds a CHAN row of its own
    QString procedura;                   // the name errors are reported under
};

// Runs a save: an existing record gone meanwhile gives message 9602 and writes nothing;
// deleted rows go with their subtrees (a row already gone is passed over), then the
// editor's writes, then the stamp, all in one transaction. A refusal rolls back without
// a further message; an error rolls back and is reported. The outcome is returned, and
// nothing else tells it. The record's ID ends in idScritto, the stamp's day serial in
// giorno.
EsitoSalvataggio SalvaRecord(const Salvataggio& s, QString* idScritto = nullptr, double* giorno = nullptr);

// Writes the change stamp of a record: its one top-level CHAN row (made when missing)
// with DATE the day (exact, as a day serial) and under it TIME "hh:mm:ss". Returns the
// day serial, none when a row was refused (after its message). nuovo adds a CHAN row
// with its DATE and TIME beside the rows there are.
std::optional<double> ScriviCambio(const QString& idRecord, const QDateTime& quando, bool nuovo = false);
// The day serial of a record's change date; 0 when it has none.
double LeggiCambio(const QString& idRecord);

// SalvaTag for an editor's box: nothing unless changed, and nothing for a blank box
// that has no row yet (chiave 0).
EsitoScrittura SalvaCampo(const QString& idRecord, const Variante& genitore, bool cambiato, const QString& testo,
                          const QString& tipoTag, qint32 chiave);

}  // namespace stirpo
