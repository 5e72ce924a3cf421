#include "store/Individui.h"

#include "store/Transazioni.h"

namespace stirpo {

QString NomeIndividuo(const QString& persona) {
    return ArchivioAperto().Scalar(QStringLiteral("SELECT Nome FROM Individuo WHERE IndiId = ?"), {persona}).toString();
}

}  // namespace stirpo
