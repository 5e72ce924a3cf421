#include "windows/Elenchi.h"

namespace stirpo {

std::pair<QString, QString> DividiNome(const QString& nome) {
    const qsizetype barra = nome.indexOf(QLatin1Char('/'));
    if (barra < 0) return {nome, QString()};
    return {nome.left(barra), nome.mid(barra + 1)};
}

MisureElenco CalcolaMisureElenco(int larghezza, int altezza, int altezzaToolbar, int didascaliaPiccola) {
    MisureElenco m;
    if (altezza <= 3215) {
        m.altezzaFinestra = 3215;
        m.listaAltezza = 800;
    } else {
        m.altezzaFinestra = altezza;
        m.listaAltezza = altezza - didascaliaPiccola - 2020;
    }
    m.listaLarghezza = larghezza - 250;
    m.infoLarghezza = larghezza - 270;
    m.listaSinistra = 60;
    m.listaAlto = altezzaToolbar;
    m.infoSinistra = 70;
    m.infoAlto = m.listaAlto + m.listaAltezza + 100;
    return m;
}

}  // namespace stirpo
