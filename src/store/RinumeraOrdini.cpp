#include "store/RinumeraOrdini.h"

#include "store/Condivise.h"

#include <optional>

namespace stirpo {

namespace {

struct Ordine {
    const char* quale;
    const char* tabella;
    const char* gruppo;    // the column whose equal values form a group
    const char* famiglia;  // the family column naming the row with IndiId
    const char* colonna;   // the order column
};

constexpr Ordine kOrdini[] = {
    {"Figli", "RelFigli", "FamFiglioId", "FamFiglioId", "OrdineFigli"},
    {"Genitori", "RelFigli", "IndiId", "FamFiglioId", "OrdineGenitori"},
    {"Coniugi", "RelConiugi", "IndiId", "FamConiugeId", "OrdineConiugi"},
};

}  // namespace

void RinumeraOrdini(const QString& Quale) {
    const Ordine* o = nullptr;
    for (const Ordine& c : kOrdini)
        if (Quale.compare(QLatin1String(c.quale), Qt::CaseInsensitive) == 0) o = &c;
    if (!o) return;
    const QString tabella = QLatin1String(o->tabella), gruppo = QLatin1String(o->gruppo),
                  famiglia = QLatin1String(o->famiglia), colonna = QLatin1String(o->colonna);
    jet::Database& db = *DbArchivio;

    db.BeginTrans();
    try {
        // The scan reads the rows as the updates go: only the order column changes, and
        // no scan order depends on it.
        auto lettura = db.Prepare(QStringLiteral("SELECT %1, %2, IndiId, %3 FROM %4 ORDER BY %1, rowid")
                                      .arg(gruppo, famiglia, colonna, tabella));
        // Each update names its row by family and individual, as the rows have no key.
        auto azzera = db.Prepare(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 = ? AND IndiId = ?").arg(tabella, colonna, famiglia));
        auto imposta = db.Prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND IndiId = ?").arg(tabella, colonna, famiglia));
        std::optional<QString> precedente;
        int posizione = 0;
        while (lettura->step()) {
            const QString g = lettura->value(0).toString();
            const bool vuota = lettura->value(3).isNull();
            if (!precedente || g.compare(*precedente, Qt::CaseInsensitive) != 0) {
                posizione = 0;
                if (!vuota) azzera->exec({lettura->value(1), lettura->value(2)});
            } else {
                ++posizione;
                if (vuota) imposta->exec({posizione, lettura->value(1), lettura->value(2)});
            }
            precedente = g;
        }
        lettura.reset();
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

}  // namespace stirpo
