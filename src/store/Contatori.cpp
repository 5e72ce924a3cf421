#include "store/Contatori.h"

#include <QStringList>
#include <array>

namespace stirpo {

namespace {

struct Contatore {
    char lettera;
    const char* colonna;
};
constexpr Contatore kContatori[] = {{'R', "NumCollezioni"}, {'S', "NumSorgenti"},  {'N', "NumNote"},
                                    {'O', "NumOggetti"},    {'E', "NumAvvenimenti"}, {'H', "NumIntestazioni"},
                                    {'M', "NumMittenti"},   {'C', "NumContenuti"}, {'G', "NumGruppi"},
                                    {'I', "NumIndividui"},  {'F', "NumFamiglie"}};

}  // namespace

QVector<ContatoreIndietro> ContatoriIndietro(jet::Database& db) {
    // One grouped reading of every ID a letter and digits, whatever table holds it.
    auto st = db.Prepare(QStringLiteral(
        "SELECT upper(substr(Id, 1, 1)), MAX(CAST(substr(Id, 2) AS INTEGER)) FROM ("
        "SELECT DISTINCT TagIndiId AS Id FROM Dati UNION SELECT IndiId FROM Individuo "
        "UNION SELECT FamConiugeId FROM RelConiugi UNION SELECT FamFiglioId FROM RelFigli) "
        "WHERE length(Id) BETWEEN 2 AND 12 AND substr(Id, 2) NOT GLOB '*[^0-9]*' GROUP BY 1"));
    std::array<qint64, std::size(kContatori)> massimi;
    massimi.fill(-1);
    while (st->step()) {
        const QString lettera = st->text(0);
        for (size_t i = 0; i < std::size(kContatori); ++i)
            if (lettera == QLatin1Char(kContatori[i].lettera)) massimi[i] = st->integer(1);
    }
    st.reset();
    QVector<ContatoreIndietro> indietro;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Principale"));
    if (rs.Eof()) return indietro;
    for (size_t i = 0; i < std::size(kContatori); ++i) {
        const QString colonna = QLatin1String(kContatori[i].colonna);
        const qint64 valore = rs.Fields(colonna).toLongLong();
        if (massimi[i] < valore) continue;
        indietro.append({colonna, QLatin1Char(kContatori[i].lettera) + QString::number(massimi[i]), valore, massimi[i] + 1});
    }
    return indietro;
}

int AllineaContatori(jet::Database& db) {
    const QVector<ContatoreIndietro> indietro = ContatoriIndietro(db);
    if (indietro.isEmpty()) return 0;
    QStringList set;
    QVariantList valori;
    for (const ContatoreIndietro& c : indietro) {
        set << QStringLiteral("%1 = ?").arg(c.colonna);
        valori << c.nuovo;
    }
    db.Execute(QStringLiteral("UPDATE Principale SET %1").arg(set.join(QStringLiteral(", "))), valori);
    return int(indietro.size());
}

}  // namespace stirpo
