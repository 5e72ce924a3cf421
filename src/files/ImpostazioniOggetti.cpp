#include "files/ImpostazioniOggetti.h"

#include <QFileInfo>
#include <cmath>

namespace stirpo {

void LeggiCartellaOggetti(const QString& valore) {
    CartellaOggetti = !valore.isEmpty() && QFileInfo(valore).isDir() ? valore : QString();
}

void LeggiOpzioneCopiaOggetti(const QString& valore) {
    double n = 0;
    OpzioneCopiaOggetti = 0;
    if (CartellaOggetti.isEmpty() || !LeggiNumero(valore, &n)) return;
    n = std::nearbyint(n);
    if (n >= -32768 && n <= impostazione::kInteger) OpzioneCopiaOggetti = qint16(n);
}

}  // namespace stirpo
