#pragma once
// The writers of Dati rows: a tag's short value, a long text, and a pointer row to
// another record. Each tells a new row (key 0), a changed one and an emptied one (which
// goes with its subtree) from its arguments. None traps errors: a database error rises
// to the caller.

#include "platform/vb/Variante.h"
#include "store/Transazioni.h"

#include <QString>
#include <QStringList>

namespace stirpo {

// What a tag-row writer gives back: its outcome, and the parent the row went under as
// written: the record ID when the parent named the top level ("", "0", "FamIndi" or any
// text but a key), the parent given otherwise.
struct [[nodiscard]] RigaScritta : EsitoScrittura {
    Variante genitore;
};

// Writes the short value of a tag. chiave 0 adds a row under genitore and gives its key;
// otherwise the row at chiave is updated, or deleted with its subtree when testo is
// blank. The text "{&%$~}" stores the tag without a value. Nothing is done unless
// modificato. contesto: the tag of the context for the key calculator; "" is the
// record's own kind (INDI for I1 ...). Rifiutato, after its message, when no key could
// be given or the row is gone.
RigaScritta SalvaTag(const QString& idRecord, const Variante& genitore, bool modificato, const QString& testo,
                     const QString& tipoTag, qint32 chiave, const QString& contesto = QString());

// Writes the long text (TagNota) of a tag, as SalvaTag does for the short value; a blank
// text adds nothing. denominazione makes a new row the record's naming row at 10000000,
// under the record.
RigaScritta SalvaNota(const QString& idRecord, const Variante& genitore, bool modificato, qint32 chiave,
                      const QString& testo, const QString& tipoTag, bool denominazione, const QString& contesto = QString());

// A pointer row to write: the link kind (a code of the tag tree's link menu), the record
// that holds it, the row it goes under (a key, or the record for a top-level row), the
// tag the key calculator is asked for (the tag tree's current tag) and the record
// pointed to.
struct Puntatore {
    int codice = 0;
    QString idRecord;
    Variante genitore;
    QString tipoTag;
    QString puntato;
};

// Writes the pointer row of a link and gives its key, with the parent as SalvaTag gives
// it; code 92 writes no row. Rifiutato for an unknown code, no record pointed to, no
// key, or a parent that is gone.
RigaScritta AggiungiPuntatore(const Puntatore& p);

// The tag written by a link kind of the tag tree's link menu, "" for any other code.
QString TagDaCodiceLegame(int codice);
// Tags whose value is the ID of another record: the link tags and the family and group
// member tags.
const QStringList& TagPuntatori();

}  // namespace stirpo
