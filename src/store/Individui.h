#pragma once
// Individuals: the Individuo row's name and sex, written by the name dialog's save.

#include "platform/vb/Variante.h"
#include "store/Transazioni.h"

#include <QString>
#include <array>
#include <optional>

namespace stirpo {

// The person's Nome as stored, "" when the person has no row.
QString NomeIndividuo(const QString& persona);
// The person's Sesso ("M", "F" or what the row holds), "" for Null or no row.
QString SessoIndividuo(const QString& persona);
// The surname of a GEDCOM name: the text between its first and second "/", trimmed. The
// caller's variable is cut to it; a name without "/" gives "" and stays as it is.
QString CognomeDaNome(QString& nome);

// The tags of a name's parts in the name dialog's box order: NPFX, GIVN, SPFX, SURN,
// NSFX, NICK.
const std::array<QString, 6>& TagPartiNome();
// A name's part rows, in box order: the value of each part that has a row (TagTesto, or
// TagNota for a value longer than the text column; "" without a row) and its key (0
// without a row). Of two rows of one tag the first counts.
struct RighePartiNome {
    std::array<QString, 6> valore;
    std::array<qint32, 6> chiave{};
};
// The part rows under the name at chiaveNome of the record (10000000: an individual's
// own name in Individuo.Nome; else the key of a further NAME row).
RighePartiNome LeggiPartiNome(const QString& idRecord, qint64 chiaveNome);
// The parts a save writes, in box order: the new value of each part to write; a part
// left out is left as it is.
using PartiNomeDaScrivere = std::array<std::optional<QString>, 6>;
// Writes the parts inside the caller's transaction: a part emptied deletes its row with
// the rows below it, a part with a row gets the new value, a part without one gets a new
// row under the name. A refusal (a full level, a name that is gone) throws Annullamento
// after its message.
void ScriviPartiNome(const QString& idRecord, qint64 chiaveNome, const PartiNomeDaScrivere& parti);

// A new person named nome with the sex sesso ("" for none): the next individual
// number, in one transaction with the counter. Returns the new ID.
QString NuovoIndividuo(const QString& nome, const QString& sesso);
// Gives an existing person the name nome (when it differs, letter case included) and
// writes the parts, in one transaction; the person's lists learn of the new name.
// Rifiutato, after its message, when a part could not be written.
EsitoScrittura RinominaIndividuo(const QString& persona, const QString& nome, const PartiNomeDaScrivere& parti);
// Announces the person's spouse families as changed, for the spouse columns of their
// rows in the families list.
void AggiornaRigheConiuge(const QString& persona);
// A further NAME row of the record (SalvaTag's arguments: chiave 0 adds one under
// genitore) with its part rows, in one transaction.
EsitoScrittura SalvaRigaNome(const QString& idRecord, const Variante& genitore, bool modificato, const QString& testo,
                             qint32 chiave, const PartiNomeDaScrivere& parti);

// Gives the person the sex sesso ("M", "F" or "") and keeps every family of the chain
// of spouses consistent: the spouses take the opposite sex, their other spouses the
// person's, and so on; in each family the spouses' pointer rows exchange key and tag,
// each with the rows below it. Asks message 39 once. Rifiutato when nothing changed
// (same sex, declined, or no sex for a person with spouse families: message 40).
EsitoScrittura InvertiSesso(const QString& persona, const QString& sesso);

}  // namespace stirpo
