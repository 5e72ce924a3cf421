#include "windows/Elenchi.h"

namespace stirpo {

std::pair<QStringView, QStringView> PartiNome(QStringView nome) {
    const qsizetype barra = nome.indexOf(QLatin1Char('/'));
    if (barra < 0) return {nome, QStringView()};
    return {nome.left(barra), nome.mid(barra + 1)};
}

std::pair<QString, QString> DividiNome(const QString& nome) {
    const auto [prima, dopo] = PartiNome(nome);
    return {prima.toString(), dopo.toString()};
}

MisureElenco CalcolaMisureElenco(int larghezza, int altezza, int altezzaToolbar, int didascaliaPiccola,
                                 const FormaElenco& forma) {
    MisureElenco m;
    if (altezza <= forma.altezzaMinima) {
        m.altezzaFinestra = forma.altezzaMinima;
        m.listaAltezza = forma.listaMinima;
    } else {
        m.altezzaFinestra = altezza;
        m.listaAltezza = altezza - didascaliaPiccola - forma.sottoLista;
    }
    m.listaLarghezza = larghezza - 250;
    m.listaSinistra = 60;
    m.listaAlto = altezzaToolbar;
    m.infoAlto = m.listaAlto + m.listaAltezza;
    if (forma.scheda) {
        m.infoLarghezza = larghezza - 270;
        m.infoSinistra = 70;
        m.infoAlto += 100;
    }
    return m;
}

}  // namespace stirpo
