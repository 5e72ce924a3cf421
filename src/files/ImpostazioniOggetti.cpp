#include "files/ImpostazioniOggetti.h"

#include <QFileInfo>
#include <cmath>

namespace stirpo {

namespace {

using namespace impostazione;

// CartellaOggetti: an existing folder.
void leggiCartellaOggetti(const QString& valore) {
    CartellaOggetti = !valore.isEmpty() && QFileInfo(valore).isDir() ? valore : QString();
}

void leggiOpzioneCopiaOggetti(const QString& valore) {
    double n = 0;
    OpzioneCopiaOggetti = 0;
    if (CartellaOggetti->isEmpty() || !LeggiNumero(valore, &n)) return;
    n = std::nearbyint(n);
    if (n >= -32768 && n <= kInteger) OpzioneCopiaOggetti = qint16(n);
}

}  // namespace

// In their reading order: the copy option needs the folder.
Opzione<QString> CartellaOggetti{FaseLettura::Oggetti, Speciale(SezioneGenerale, "opat", leggiCartellaOggetti)};
Opzione<qint16> OpzioneCopiaOggetti{FaseLettura::Oggetti, Speciale(SezioneGenerale, "opin", leggiOpzioneCopiaOggetti)};
Opzione<bool> EliminaOriginali{FaseLettura::Oggetti, Uno(SezioneGenerale, "elor")};

}  // namespace stirpo
