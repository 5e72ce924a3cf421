#include "charts/Ordinamenti.h"

#include <QCollator>
#include <algorithm>
#include <numeric>
#include <vector>

namespace stirpo {

namespace {

QCollator collatore() {
    QCollator c{QLocale()};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setIgnorePunctuation(false);
    c.setNumericMode(false);
    return c;
}

// The C locale collates by code point and heeds no case: its texts are compared case
// folded, which keeps blanks and punctuation before the digits and the digits before
// the letters.
bool localeC() { return QLocale().language() == QLocale::C; }

// Whether primo..ultimo is a range of at least two elements inside n.
bool daOrdinare(qsizetype n, int primo, int ultimo) { return ultimo > primo && primo >= 0 && ultimo < n; }

// Sorts elements primo..ultimo of v by the text chiave(element): each key is made once,
// then the elements are put in the order of their keys.
template <typename T, typename Chiave>
void ordinaPerTesto(QVector<T>& v, int primo, int ultimo, Chiave chiave) {
    if (!daOrdinare(v.size(), primo, ultimo)) return;
    const int n = ultimo - primo + 1;
    std::vector<int> ordine(static_cast<size_t>(n));
    std::iota(ordine.begin(), ordine.end(), 0);
    if (localeC()) {
        std::vector<QString> chiavi;
        chiavi.reserve(size_t(n));
        for (int i = 0; i < n; ++i) chiavi.push_back(chiave(v[primo + i]).toCaseFolded());
        std::sort(ordine.begin(), ordine.end(), [&](int a, int b) { return chiavi[size_t(a)] < chiavi[size_t(b)]; });
    } else {
        const QCollator c = collatore();
        std::vector<QCollatorSortKey> chiavi;
        chiavi.reserve(size_t(n));
        for (int i = 0; i < n; ++i) chiavi.push_back(c.sortKey(chiave(v[primo + i])));
        std::sort(ordine.begin(), ordine.end(),
                  [&](int a, int b) { return chiavi[size_t(a)].compare(chiavi[size_t(b)]) < 0; });
    }
    QVector<T> ordinati;
    ordinati.reserve(n);
    for (int i : ordine) ordinati.push_back(std::move(v[primo + i]));
    std::move(ordinati.begin(), ordinati.end(), v.begin() + primo);
}

}  // namespace

int ConfrontaTesti(const QString& a, const QString& b) {
    if (localeC()) return QString::compare(a.toCaseFolded(), b.toCaseFolded());
    return collatore().compare(a, b);
}

std::vector<int> OrdineStabileTesti(const QVector<QString>& testi) {
    std::vector<int> ordine(static_cast<size_t>(testi.size()));
    std::iota(ordine.begin(), ordine.end(), 0);
    if (localeC()) {
        std::vector<QString> chiavi;
        chiavi.reserve(ordine.size());
        for (const QString& t : testi) chiavi.push_back(t.toCaseFolded());
        std::stable_sort(ordine.begin(), ordine.end(),
                         [&](int a, int b) { return QString::compare(chiavi[size_t(a)], chiavi[size_t(b)]) < 0; });
    } else {
        const QCollator c = collatore();
        std::vector<QCollatorSortKey> chiavi;
        chiavi.reserve(ordine.size());
        for (const QString& t : testi) chiavi.push_back(c.sortKey(t));
        std::stable_sort(ordine.begin(), ordine.end(),
                         [&](int a, int b) { return chiavi[size_t(a)].compare(chiavi[size_t(b)]) < 0; });
    }
    return ordine;
}

void OrdinaTestiDoppi(QVector<RigaAlbero>& righe, int primo, int ultimo, int colonna) {
    if (colonna < 0 || colonna > 4) return;
    ordinaPerTesto(righe, primo, ultimo, [colonna](const RigaAlbero& r) -> const QString& { return r[size_t(colonna)]; });
}

void OrdinaNumeri(QVector<qint32>& elenco, int primo, int ultimo) {
    if (!daOrdinare(elenco.size(), primo, ultimo)) return;
    std::sort(elenco.begin() + primo, elenco.begin() + ultimo + 1);
}

void OrdinaTesti(QVector<QString>& elenco, int primo, int ultimo) {
    ordinaPerTesto(elenco, primo, ultimo, [](const QString& s) -> const QString& { return s; });
}

}  // namespace stirpo
