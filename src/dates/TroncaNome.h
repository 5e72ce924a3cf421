#pragma once

#include <QString>

namespace stirpo {

// Fits a GEDCOM name (given names /surname/ suffix) into LunghezzaTesto characters,
// shortening the longest parts together; a name without slashes gets an empty surname.
QString TroncaNome(const QString& nome);
// The same fitted into lunghezza characters.
QString TroncaNome(const QString& nome, int lunghezza);

}  // namespace stirpo
