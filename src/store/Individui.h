#pragma once
// Individuals: the Individuo row's name and sex, written by the name dialog's save.

#include "platform/vb/Variante.h"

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

// Saves the name composed in the name dialog (nome, the dialog's TestoComposto): a new
// person (ModoApertura 0) takes the next individual number, with the sex chosen in the
// dialog; an existing one (ChiaveRitorno, when TestoModificato is 1) gets the new name
// and then the change of sex. Keeps the individuals and families lists in step and
// closes the dialog, except when an existing person's sex did not change. A blank name
// writes nothing: message 224 and EsitoAnnullato 1.
// parti: the part rows of an existing person's own name, written in the transaction
// that writes the name.
void SalvaNomeIndividuo(const QString& nome, const PartiNomeDaScrivere& parti = {});
// A further NAME row of the record (SalvaTag's arguments: chiave 0 adds one under
// genitore) with its part rows, in one transaction.
void SalvaRigaNome(const QString& idRecord, Variante& genitore, qint32 modificato, const QString& testo, qint32 chiave,
                   const PartiNomeDaScrivere& parti);
// The same with the name the name dialog composed into TestoComposto.
void SalvaNomeIndividuo();

// Gives the person the sex chosen in the name dialog and keeps every family of the chain
// of spouses consistent: the spouses take the opposite sex, their other spouses the
// person's, and so on; in each family the spouses' pointer rows exchange key and tag,
// each with the rows below it. Asks message 39 once. EsitoAnnullato 1 when nothing
// changed (same sex, declined, or no sex for a person with spouse families: message 40).
void InvertiSesso(const QString& persona);

}  // namespace stirpo
