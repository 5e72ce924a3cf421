#include "windows/Elenchi.h"

namespace stirpo {

std::pair<QString, QString> DividiNome(const QString& nome) {
    const qsizetype barra = nome.indexOf(QLatin1Char('/'));
    if (barra < 0) return {nome, QString()};
    return {nome.left(barra), nome.mid(barra + 1)};
}

}  // namespace stirpo
