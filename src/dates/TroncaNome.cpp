#include "dates/TroncaNome.h"

#include "store/Condivise.h"

namespace stirpo {

QString TroncaNome(const QString& nome) { return TroncaNome(nome, LunghezzaTesto); }

QString TroncaNome(const QString& nome, int lunghezza) {
    const int max = lunghezza;
    const qsizetype primo = nome.indexOf(QLatin1Char('/'));
    if (primo < 0) return nome.left(qMax(0, max - 2)) + QStringLiteral("//");
    if (nome.size() <= max) return nome;

    const qsizetype secondo = nome.indexOf(QLatin1Char('/'), primo + 1);
    const QString nomi = nome.left(primo).trimmed();
    const QString cognome = (secondo < 0 ? nome.mid(primo + 1) : nome.mid(primo + 1, secondo - primo - 1)).trimmed();
    const QString suffisso = secondo < 0 ? QString() : nome.mid(secondo + 1).trimmed();
    qsizetype lg = nomi.size(), ls = cognome.size(), lx = suffisso.size();
    while (lg + ls + lx + 2 > max && lg + ls + lx > 0) {
        const qsizetype m = qMax(lg, qMax(ls, lx));
        if (lg == m) --lg;
        if (ls == m) --ls;
        if (lx == m) --lx;
    }
    return nomi.left(lg) + QLatin1Char('/') + cognome.left(ls) + QLatin1Char('/') + suffisso.left(lx);
}

}  // namespace stirpo
