#include "charts/CaselleAlbero.h"

namespace stirpo {

QString SegmentoCodice(int n) {
    // Ordinals above 99 would need a wider segment than the code allows.
    Q_ASSERT(n >= 1 && n <= 99);
    return (n < 10 ? QStringLiteral(" ") : QString()) + QString::number(n) + QLatin1Char(',');
}

QString CodiceParente(const QString& codice, int n) { return codice + SegmentoCodice(n); }

int GenerazioneCodice(const QString& codice) { return int(codice.size() / 3) - 1; }

QString CodicePadre(const QString& codice) { return codice.size() <= 3 ? QString() : codice.left(codice.size() - 3); }

}  // namespace stirpo
