#include "views/NucleoDisposizione.h"

#include "platform/vb/Vb.h"

namespace stirpo {

MisureNucleo DisposizioneNucleo(qint32 larghezza, qint32 altezza, qint32 didascalia) {
    MisureNucleo m;
    const double sw = larghezza;
    const double sh = altezza;
    m.M = didascalia + 130;
    m.A = vb::CLng(sw / 50);
    m.B = vb::CLng(sw * 0.05);
    m.C = vb::CLng((sw - 4.0 * m.A) / 3 + m.B - 40);
    m.D = vb::CLng((sh - m.M - 5.0 * m.A) / 4);
    const qint32 A = m.A, B = m.B, C = m.C, D = m.D;
    const qint32 x2 = 2 * A - 3 * B + C;
    const qint32 x3 = 3 * A - 3 * B + 2 * C;
    m.sinistra = {A, x2, x2, x3, x3, x3, x3};
    // List 0 sits between lists 1 and 2 of the second column, centred on their gap.
    m.alto = {D / 2.0 * 3 + A * 2.5, D / 2.0 + A * 1.5, D / 2.0 * 5 + A * 3.5, double(A), double(2 * A + D),
              double(3 * A + 2 * D), double(4 * A + 3 * D)};
    if (C - 1000 > 0) m.primaColonna = C - 1000;
    m.valida = C >= 0 && D >= 0;
    return m;
}

bool NucleoDaDisporre(const QString& riga, int indice, quint8 inCostruzione, bool principaleRidotta,
                      bool finestraRidotta) {
    if (inCostruzione != 0 && (inCostruzione != 1 || riga.trimmed() != QString::number(indice))) return false;
    return !principaleRidotta && !finestraRidotta;
}

}  // namespace stirpo
