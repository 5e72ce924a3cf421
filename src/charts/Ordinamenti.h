#pragma once
// The sorts of the chart code: the rows of the work tree by one of their columns, and
// plain lists of numbers and of texts. Texts compare without regard to case in the
// user's locale, blanks and punctuation counting (before the digits), so that position
// codes come out depth-first. The sorts are not stable.

#include <QString>
#include <QVector>
#include <array>
#include <vector>

namespace stirpo {

// A row of the work tree: five texts that move together.
using RigaAlbero = std::array<QString, 5>;

// Negative, 0 or positive as a sorts before, with or after b.
int ConfrontaTesti(const QString& a, const QString& b);
// The positions of testi in the order ConfrontaTesti gives them, equal texts in the order
// they came (a stable sort); each text's key is made once rather than at every comparison.
std::vector<int> OrdineStabileTesti(const QVector<QString>& testi);

// Sorts rows primo to ultimo (bounds included) by the text of column colonna (0 to 4).
void OrdinaTestiDoppi(QVector<RigaAlbero>& righe, int primo, int ultimo, int colonna);
// Sorts elements primo to ultimo ascending by value.
void OrdinaNumeri(QVector<qint32>& elenco, int primo, int ultimo);
// Sorts elements primo to ultimo ascending by text.
void OrdinaTesti(QVector<QString>& elenco, int primo, int ultimo);

}  // namespace stirpo
