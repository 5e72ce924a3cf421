#include "files/RecordPerduti.h"

#include "store/Chiavi.h"

#include <QSet>

namespace stirpo {

namespace {

// The record tag of each ID letter: a record's own row carries it.
struct Tipo {
    char lettera;
    const char* tag;
};
constexpr Tipo kTipi[] = {{'F', "FAM"}, {'S', "SOUR"}, {'R', "REPO"}, {'N', "NOTE"}, {'O', "OBJE"}, {'E', "_HIST"},
                          {'M', "SUBM"}, {'C', "SUBN"}, {'H', "HEAD"}, {'G', "_GROUP"}};

// The tags whose value, a letter and a number, names a record.
constexpr const char* kTagPuntatori[] = {"HUSB", "WIFE", "CHIL", "FAMC", "FAMS", "ASSO", "ALIA", "ANCI", "DESI",
                                         "_GPART", "_GROUP", "SOUR", "NOTE", "OBJE", "REPO", "SUBM", "SUBN", "_HIST"};

// An ID in the column col: a letter and up to eleven digits, as the counters read IDs.
QString formaId(const QString& col) {
    return QStringLiteral("length(%1) BETWEEN 2 AND 12 AND upper(substr(%1, 1, 1)) IN "
                          "('I', 'F', 'S', 'R', 'N', 'O', 'E', 'M', 'C', 'H', 'G') AND substr(%1, 2) NOT GLOB '*[^0-9]*'")
        .arg(col);
}

// The record named in col has no row: no tag row and no Individuo row.
QString senzaRecord(const QString& col) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM Dati x WHERE x.TagIndiId = %1) "
                          "AND NOT EXISTS (SELECT 1 FROM Individuo i WHERE i.IndiId = %1)")
        .arg(col);
}

// The IDs a query gives, each once whatever its letters' case, in the query's order.
QStringList idDistinti(jet::Database& db, const QString& sql, const QVariantList& parametri = {}) {
    auto st = db.Prepare(sql);
    st->bindAll(parametri);
    QStringList id;
    QSet<QString> visti;
    while (st->step()) {
        const QString v = st->text(0).left(1).toUpper() + st->text(0).mid(1);
        if (!visti.contains(v.toUpper())) {
            visti.insert(v.toUpper());
            id << v;
        }
    }
    return id;
}

// The empty record of each ID: a person's Individuo row, any other record's own row.
void scriviVuoti(jet::Database& db, const QStringList& id) {
    std::unique_ptr<jet::Statement> persona, riga;
    for (const QString& r : id) {
        const QChar lettera = r.at(0).toUpper();
        if (lettera == QLatin1Char('I')) {
            if (!persona) persona = db.Prepare(QStringLiteral("INSERT INTO Individuo (IndiId) VALUES (?)"));
            persona->exec({r});
            continue;
        }
        for (const Tipo& t : kTipi) {
            if (lettera != QLatin1Char(t.lettera)) continue;
            if (!riga)
                riga = db.Prepare(QStringLiteral(
                    "INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?1, ?2, ?1, ?3, NULL)"));
            // A family's first three top-level places are its spouses' and first child's.
            const qint64 chiave = lettera == QLatin1Char('F') ? 4 * PassoPrincipale : PassoPrincipale;
            riga->exec({r, QString::fromLatin1(t.tag), chiave});
        }
    }
}

}  // namespace

bool IdRicostruibile(const QString& id) {
    if (id.size() < 2 || id.size() > 12) return false;
    if (!QStringLiteral("IFSRNOEMCHG").contains(id.at(0).toUpper())) return false;
    for (qsizetype i = 1; i < id.size(); ++i)
        if (!id.at(i).isDigit() || id.at(i).unicode() > 127) return false;
    return true;
}

QStringList RicostruisciPersoneDeiLegami(jet::Database& db) {
    const QString persona = QStringLiteral("%1 AND upper(substr(%2, 1, 1)) = 'I' AND %3");
    const QStringList id = idDistinti(
        db, QStringLiteral("SELECT r.IndiId FROM RelConiugi r WHERE %1 "
                           "UNION ALL SELECT r.IndiId FROM RelFigli r WHERE %1 "
                           "UNION ALL SELECT d.TagTesto FROM Dati d WHERE d.TagIndiId = d.TagProp AND d.TagKey > 0 "
                           "AND d.TagTipo IN ('HUSB', 'WIFE', 'CHIL') AND upper(substr(d.TagIndiId, 1, 1)) = 'F' AND %2")
                .arg(persona.arg(formaId(QStringLiteral("r.IndiId")), QStringLiteral("r.IndiId"), senzaRecord(QStringLiteral("r.IndiId"))),
                     persona.arg(formaId(QStringLiteral("d.TagTesto")), QStringLiteral("d.TagTesto"),
                                 senzaRecord(QStringLiteral("d.TagTesto")))));
    scriviVuoti(db, id);
    return id;
}

QStringList RicostruisciRecordPuntati(jet::Database& db) {
    QStringList segnaposti;
    QVariantList tag;
    for (const char* t : kTagPuntatori) {
        segnaposti << QStringLiteral("?");
        tag << QString::fromLatin1(t);
    }
    // A NOTE row that holds its own text is a note, not a pointer.
    const QStringList id = idDistinti(
        db, QStringLiteral("SELECT d.TagTesto FROM Dati d WHERE d.TagTipo IN (%1) AND d.TagNota IS NULL "
                           "AND d.TagIndiId IS NOT NULL AND %2 AND %3 ORDER BY d.rowid")
                .arg(segnaposti.join(QLatin1Char(',')), formaId(QStringLiteral("d.TagTesto")),
                     senzaRecord(QStringLiteral("d.TagTesto"))),
        tag);
    scriviVuoti(db, id);
    return id;
}

}  // namespace stirpo
