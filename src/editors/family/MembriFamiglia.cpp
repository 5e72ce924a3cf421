#include "editors/family/MembriFamiglia.h"

#include "shell/Condivise.h"
#include "store/Transazioni.h"

namespace stirpo {

namespace {

bool maschio(const QString& sesso) { return sesso.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0; }

// The sort setting picks one of two fixed texts: it never reaches the SQL itself.
QLatin1String ordineSesso() {
    return OrdineListe->trimmed().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ? QLatin1String("DESC")
                                                                                         : QLatin1String("ASC");
}

}  // namespace

QVector<GenitoreTrovato> ApriGenitoriFam(const QStringList& persone) {
    QVector<GenitoreTrovato> out;
    QStringList segnaposti;
    QVariantList parametri;
    for (const QString& p : persone) {
        if (p.isEmpty()) continue;
        segnaposti << QStringLiteral("?");
        parametri << p;
    }
    if (parametri.isEmpty()) return out;
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT Individuo.Nome, Individuo.Sesso, Individuo.IndiId, RelFigli.IndiId, RelConiugi.FamConiugeId "
                       "FROM (RelFigli INNER JOIN RelConiugi ON RelFigli.FamFiglioId = RelConiugi.FamConiugeId) "
                       "INNER JOIN Individuo ON RelConiugi.IndiId = Individuo.IndiId WHERE RelFigli.IndiId IN (") +
            segnaposti.join(QLatin1Char(',')) + QLatin1Char(')'),
        parametri);
    for (; !rs.Eof(); rs.MoveNext())
        out.push_back({rs.Fields(2).toString(), rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(3).toString(),
                       rs.Fields(4).toString()});
    return out;
}

bool LeggiMembriFamiglia(const QString& famiglia, const MembroNuovoFamiglia& nuovo, bool nuova, MembriFamiglia& membri,
                         QVector<FiglioFamiglia>& figli) {
    jet::Database& db = ArchivioAperto();
    // The couple first; a later row of one sex overwrites an earlier one.
    QStringList coppia;
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT Individuo.Nome, Individuo.Sesso, Individuo.IndiId FROM RelConiugi INNER JOIN Individuo "
                       "ON RelConiugi.IndiId = Individuo.IndiId WHERE RelConiugi.FamConiugeId = ? ORDER BY Individuo.Sesso ") +
            ordineSesso(),
        {famiglia});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Fields(2).toString();
        membri[maschio(rs.Fields(1).toString()) ? 0 : 1] = {id, rs.Fields(0).toString(), famiglia};
        coppia << id;
    }
    if (coppia.isEmpty()) {
        membri[maschio(nuovo.sesso) ? 0 : 1] = {nuovo.id, nuovo.nome, nuovo.sesso};
        coppia << nuovo.id;
    }

    // Two generations of parents, one query each; the grandparents are looked up for
    // every parent found.
    const QVector<GenitoreTrovato> genitori = ApriGenitoriFam(coppia);
    QStringList secondi;
    for (const GenitoreTrovato& g : genitori) secondi << g.id;
    const QVector<GenitoreTrovato> nonni = ApriGenitoriFam(secondi);

    rs = db.OpenRecordset(
        QStringLiteral("SELECT Individuo.Nome, Individuo.IndiId FROM RelFigli INNER JOIN Individuo "
                       "ON RelFigli.IndiId = Individuo.IndiId WHERE RelFigli.FamFiglioId = ? ORDER BY RelFigli.OrdineFigli"),
        {famiglia});
    for (; !rs.Eof(); rs.MoveNext()) figli.push_back({rs.Fields(1).toString(), rs.Fields(0).toString()});

    // Each parent goes above the first slot that holds its child; a grandparent whose
    // child is not the parent finally shown finds no slot and is dropped.
    auto colloca = [&membri](const QVector<GenitoreTrovato>& righe) {
        for (const GenitoreTrovato& g : righe) {
            for (int e = 0; e <= 5; ++e) {
                if (membri[e].id.isEmpty() || membri[e].id != g.figlio) continue;
                membri[2 * e + 2 + (maschio(g.sesso) ? 0 : 1)] = {g.id, g.nome, g.famiglia};
                break;
            }
        }
    };
    colloca(genitori);
    colloca(nonni);

    const bool senzaCoppia = membri[0].id.isEmpty() && membri[1].id.isEmpty();
    const bool nuovaIncompleta = nuova && figli.isEmpty() && (membri[0].id.isEmpty() || membri[1].id.isEmpty());
    return !senzaCoppia && !nuovaIncompleta;
}

}  // namespace stirpo
