#pragma once
// The writers of Dati rows: a tag's short value, a long text, and a pointer row to
// another record. Each tells a new row (key 0), a changed one and an emptied one (which
// goes with its subtree) from its arguments. None traps errors: a database error rises
// to the caller.

#include "platform/vb/Variante.h"

#include <QString>
#include <QStringList>

namespace stirpo {

// Writes the short value of a tag. chiave 0 adds a row under genitore (which may be
// replaced by the record ID) and leaves its key in ChiaveLavoro; otherwise the row at
// chiave is updated, or deleted with its subtree when testo is blank. The text
// "{&%$~}" stores the tag without a value. modificato 0 does nothing. contesto: the tag
// of the context for the key calculator; "" is the record's own kind (INDI for I1 ...).
void SalvaTag(const QString& idRecord, Variante& genitore, qint32 modificato, const QString& testo,
              const QString& tipoTag, qint32 chiave, const QString& contesto = QString());

// Writes the long text (TagNota) of a tag, as SalvaTag does for the short value; a blank
// text adds nothing. denominazione makes a new row the record's naming row at 10000000.
void SalvaNota(const QString& idRecord, Variante& genitore, qint32 modificato, qint32 chiave,
               const QString& testo, const QString& tipoTag, bool denominazione, const QString& contesto = QString());

// Writes the pointer row of the pending link (CodiceRelazione) under ChiaveCorrente in the
// record of the active tag tree's selected node; the record pointed to is IdCorrente (the
// person selected in the individuals list for ASSO and ALIA). Code 92 writes no row.
void AggiungiPuntatore();

// The tag written by a link kind of the tag tree's link menu, "" for any other code.
QString TagDaCodiceRelazione(int codice);
// Tags whose value is the ID of another record: the link tags and the family and group
// member tags.
const QStringList& TagPuntatori();

}  // namespace stirpo
