#pragma once
// Families: unlinking members, dissolving families.

#include <QString>

namespace stirpo {

// Takes persona out of famiglia in the role TagCorrente names, or deletes the whole
// family ("FAM"); chiedi asks first. EsitoAnnullato 1 when declined.
void ScollegaDaFamiglia(QString& famiglia, QString& persona, bool chiedi, quint8 flag);
// Asks (message 54), then takes the person out of every family and deletes the person's
// Individuo row, in one transaction.
void ScollegaIndividuo(const QString& persona);
// The same without the question and inside the caller's transaction.
void ScollegaIndividuoDaFamiglie(const QString& persona);

}  // namespace stirpo
