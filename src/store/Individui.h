#pragma once
// Individuals: the Individuo row's name and sex, written by the name dialog's save.

#include <QString>

namespace stirpo {

// The person's Nome as stored, "" when the person has no row.
QString NomeIndividuo(const QString& persona);
// The person's Sesso ("M", "F" or what the row holds), "" for Null or no row.
QString SessoIndividuo(const QString& persona);
// The surname of a GEDCOM name: the text between its first and second "/", trimmed. The
// caller's variable is cut to it; a name without "/" gives "" and stays as it is.
QString CognomeDaNome(QString& nome);

// Saves the name composed in the name dialog (nome, the dialog's TestoComposto): a new
// person (ModoApertura 0) takes the next individual number, with the sex chosen in the
// dialog; an existing one (ChiaveRitorno, when TestoModificato is 1) gets the new name
// and then the change of sex. Keeps the individuals and families lists in step and
// closes the dialog, except when an existing person's sex did not change. A blank name
// writes nothing: message 224 and EsitoAnnullato 1.
void SalvaNomeIndividuo(const QString& nome);
// The same with the name the name dialog composed into TestoComposto.
void SalvaNomeIndividuo();

// Gives the person the sex chosen in the name dialog and keeps every family of the chain
// of spouses consistent: the spouses take the opposite sex, their other spouses the
// person's, and so on; in each family the spouses' pointer rows exchange key and tag,
// each with the rows below it. Asks message 39 once. EsitoAnnullato 1 when nothing
// changed (same sex, declined, or no sex for a person with spouse families: message 40).
void InvertiSesso(const QString& persona);

}  // namespace stirpo
