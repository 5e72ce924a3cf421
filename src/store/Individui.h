#pragma once
// Individuals: the Individuo row's name and sex.

#include <QString>

namespace stirpo {

// The person's Nome as stored, "" when the person has no row.
QString NomeIndividuo(const QString& persona);

}  // namespace stirpo
