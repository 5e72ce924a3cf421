// The statements of the search kinds and the hits their rows give. Every value the user
// typed, and every earlier hit a narrowing pass searches within, travels as a bound value;
// the engine's Like and "=" on text are the database layer's jet_like and jet_uguale.

#include "lists/Ricerca.h"
#include "platform/jet/Jet.h"
#include "platform/jet/JetLike.h"
#include "platform/jet/LetturaRighe.h"
#include "shell/ImmaginiRecord.h"
#include "shell/NomeTag.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"

#include <QStringList>
#include <algorithm>

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool pedigree(int tipo, const QString& testo) { return tipo == 2 && uguale(testo, "PEDI"); }

QString nega(bool non) { return non ? QStringLiteral("NOT ") : QString(); }

// The restriction of a narrowing pass: a statement of tag rows (colonna null) to the row
// of the hit, any other to the hit's record through its ID column.
void restringi(IstruzioneRicerca& i, const std::optional<Restrizione>& r, const char* colonna) {
    if (!r) return;
    if (colonna) {
        i.sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(colonna));
        i.valori << r->id;
        return;
    }
    i.sql += QStringLiteral(" AND Dati.TagIndiId = ?");
    i.valori << r->id;
    if (r->chiave) {
        i.sql += QStringLiteral(" AND Dati.TagKey = ?");
        i.valori << *r->chiave;
    }
}

// The rows of an event with its DATE row: the event row aliased e (of the record that
// the join condition names), the DATE row below it aliased d.
QString eventoDatato(const QString& e, const QString& d, const QString& record, const QString& tipi) {
    // The unary plus keeps the engine from leading with the kind index over every event of
    // the archive (a cross product of all births with all births); the record's index leads.
    return QStringLiteral(" INNER JOIN Dati AS %1 ON %1.TagIndiId = %3 AND +%1.TagTipo IN (%4)"
                          " INNER JOIN Dati AS %2 ON %2.TagIndiId = %1.TagIndiId"
                          " AND %2.TagProp = CAST(%1.TagKey AS TEXT) AND %2.TagTipo = 'DATE'")
        .arg(e, d, record, tipi);
}

// The rows of two dated events: the first (of record primo) with its date aliased Dati,
// the second (of record secondo) with its date aliased Dati_2.
QString dueEventi(const char* primo, const char* tipiPrimo, const char* secondo, const char* tipiSecondo) {
    return eventoDatato(QStringLiteral("Dati_1"), QStringLiteral("Dati"), QLatin1String(primo),
                        QLatin1String(tipiPrimo)) +
           eventoDatato(QStringLiteral("Dati_3"), QStringLiteral("Dati_2"), QLatin1String(secondo),
                        QLatin1String(tipiSecondo));
}

// Kinds 7 to 9: the interval between two dated events of one person.
QString intervalloPersona(const char* unita, const char* primo, const char* secondo) {
    const QString diff = QStringLiteral("DateDiff('%1', Dati.TagData1, Dati_2.TagData1)").arg(QLatin1String(unita));
    return QStringLiteral("SELECT Dati.TagIndiId, %1 AS Valore FROM Dati AS Dati_1"
                          " INNER JOIN Dati ON Dati.TagIndiId = Dati_1.TagIndiId"
                          " AND Dati.TagProp = CAST(Dati_1.TagKey AS TEXT) AND Dati.TagTipo = 'DATE'")
               .arg(diff) +
           eventoDatato(QStringLiteral("Dati_3"), QStringLiteral("Dati_2"), QStringLiteral("Dati_1.TagIndiId"),
                        QLatin1String(secondo)) +
           QStringLiteral(" WHERE Dati_1.TagTipo IN (%1) AND Valore IS NOT NULL ORDER BY Valore").arg(QLatin1String(primo));
}

// Kinds 12 and 13: per spouse, the smallest or largest age at a child's birth.
QString etaGenitore(const char* aggregato) {
    return QStringLiteral("SELECT RelConiugi.IndiId, %1(DateDiff('yyyy', Dati.TagData1, Dati_2.TagData1)) AS Valore"
                          " FROM RelConiugi INNER JOIN RelFigli ON RelFigli.FamFiglioId = RelConiugi.FamConiugeId")
               .arg(QLatin1String(aggregato)) +
           dueEventi("RelConiugi.IndiId", "'BIRT'", "RelFigli.IndiId", "'BIRT'") +
           QStringLiteral(" GROUP BY RelConiugi.IndiId HAVING Valore IS NOT NULL ORDER BY Valore");
}

// Kinds 7 to 14: the measures between dated events.
QString misuraFraDate(int tipo) {
    switch (tipo) {
    case 7: return intervalloPersona("yyyy", "'BIRT'", "'DEAT'");
    case 8: return intervalloPersona("d", "'BIRT'", "'CHR', 'BAPM'");
    case 9: return intervalloPersona("d", "'DEAT'", "'BURI'");
    case 10:
        return QStringLiteral("SELECT RelConiugi.IndiId, DateDiff('yyyy', Dati.TagData1, Dati_2.TagData1) AS Valore"
                              " FROM RelConiugi") +
               dueEventi("RelConiugi.IndiId", "'BIRT'", "RelConiugi.FamConiugeId", "'MARR'") +
               QStringLiteral(" WHERE Valore IS NOT NULL ORDER BY Valore");
    case 11:
        // Both orders of a couple give the same gap; DISTINCT keeps one row per family and gap.
        return QStringLiteral("SELECT DISTINCT RelConiugi.FamConiugeId,"
                              " Abs(DateDiff('yyyy', Dati.TagData1, Dati_2.TagData1)) AS Valore FROM RelConiugi"
                              " INNER JOIN RelConiugi AS RelConiugi_1 ON RelConiugi_1.FamConiugeId = RelConiugi.FamConiugeId"
                              " AND RelConiugi_1.IndiId <> RelConiugi.IndiId") +
               dueEventi("RelConiugi.IndiId", "'BIRT'", "RelConiugi_1.IndiId", "'BIRT'") +
               QStringLiteral(" WHERE Valore IS NOT NULL ORDER BY Valore");
    case 12: return etaGenitore("Min");
    case 13: return etaGenitore("Max");
    case 14:
        return QStringLiteral("SELECT RelFigli.FamFiglioId, Min(DateDiff('m', Dati_2.TagData1, Dati.TagData1)) AS Valore"
                              " FROM RelFigli") +
               dueEventi("RelFigli.IndiId", "'BIRT'", "RelFigli.FamFiglioId", "'MARR'") +
               QStringLiteral(" GROUP BY RelFigli.FamFiglioId HAVING Valore IS NOT NULL ORDER BY Valore");
    default: return {};
    }
}

// A kind whose statement is the same whatever the search text. colonna holds the record
// of a row for a narrowing pass (null: the statement gives tag rows).
struct IstruzioneFissa {
    int tipo;
    const char* sql;
    const char* colonna;
};

// The fixed statements of the kinds that can narrow earlier hits.
constexpr IstruzioneFissa kRicercheFisse[] = {
    // The ranges N..O and R..S of the IDs (compared without case) are the notes,
    // objects, repositories and sources; a record counts as referenced when some row
    // holds its ID as value.
    {3,
     "SELECT DISTINCT Dati_1.TagIndiId FROM Dati AS Dati_1"
     " WHERE ((Dati_1.TagIndiId >= 'N' AND Dati_1.TagIndiId < 'P')"
     " OR (Dati_1.TagIndiId >= 'R' AND Dati_1.TagIndiId < 'T'))"
     " AND NOT EXISTS (SELECT 1 FROM Dati WHERE Dati.TagTesto = Dati_1.TagIndiId)",
     "Dati_1.TagIndiId"},
    {4,
     "SELECT Individuo.IndiId, Individuo.Nome FROM Individuo"
     " WHERE NOT EXISTS (SELECT 1 FROM RelFigli WHERE RelFigli.IndiId = Individuo.IndiId)"
     " AND NOT EXISTS (SELECT 1 FROM RelConiugi WHERE RelConiugi.IndiId = Individuo.IndiId)",
     "Individuo.IndiId"},
    {5, "SELECT Dati.TagIndiId, Dati.TagNota, Dati.TagKey FROM Dati WHERE Dati.TagTipo = 'FILE'", nullptr},
};

// The counts and listings among the statistics, which take no restriction.
constexpr IstruzioneFissa kStatisticheFisse[] = {
    {15, "SELECT FamConiugeId, Count(IndiId) AS Valore FROM RelConiugi GROUP BY FamConiugeId ORDER BY Valore", nullptr},
    {16,
     "SELECT TagIndiId, Count(TagTipo) AS Valore FROM Dati WHERE TagTipo = 'CHIL' GROUP BY TagIndiId ORDER BY Valore",
     nullptr},
    {17,
     "SELECT Individuo.IndiId, Count(RelConiugi.IndiId) AS Valore FROM Individuo"
     " LEFT JOIN RelFigli ON RelFigli.IndiId = Individuo.IndiId"
     " LEFT JOIN RelConiugi ON RelConiugi.FamConiugeId = RelFigli.FamFiglioId"
     " GROUP BY Individuo.IndiId ORDER BY Valore",
     nullptr},
    {18,
     "SELECT Individuo.IndiId, Count(RelFigli.FamFiglioId) AS Valore FROM Individuo"
     " LEFT JOIN RelFigli ON RelFigli.IndiId = Individuo.IndiId"
     " GROUP BY Individuo.IndiId ORDER BY Valore",
     nullptr},
    {19,
     "SELECT RelConiugi.IndiId, Count(RelFigli.IndiId) AS Valore FROM RelConiugi"
     " LEFT JOIN RelFigli ON RelFigli.FamFiglioId = RelConiugi.FamConiugeId"
     " GROUP BY RelConiugi.IndiId ORDER BY Valore",
     nullptr},
    {21,
     "SELECT Individuo.IndiId, Individuo.Sesso FROM Dati"
     " INNER JOIN Individuo ON Individuo.IndiId = Dati.TagTesto"
     " WHERE ((Individuo.Sesso = 'F' OR Individuo.Sesso IS NULL) AND Dati.TagTipo = 'HUSB')"
     " OR ((Individuo.Sesso = 'M' OR Individuo.Sesso IS NULL) AND Dati.TagTipo = 'WIFE')",
     nullptr},
    // Kinds 22 and 23 measure each distinct value once, counted through the value's index:
    // values equal without regard to case have the same length.
    {22,
     "SELECT Len(TagTesto) AS Lunghezza, Sum(Numero) FROM (SELECT TagTesto, Count(*) AS Numero"
     " FROM Dati WHERE TagTesto IS NOT NULL GROUP BY TagTesto)"
     " GROUP BY Lunghezza ORDER BY Lunghezza",
     nullptr},
    {23,
     "SELECT Len(Nome) AS Lunghezza, Sum(Numero) FROM (SELECT Nome, Count(*) AS Numero"
     " FROM Individuo WHERE Nome IS NOT NULL GROUP BY Nome)"
     " GROUP BY Lunghezza ORDER BY Lunghezza",
     nullptr},
};

template <size_t N>
const IstruzioneFissa* fissa(const IstruzioneFissa (&tabella)[N], int tipo) {
    for (const IstruzioneFissa& f : tabella)
        if (f.tipo == tipo) return &f;
    return nullptr;
}

QString istruzioneStatistica(int tipo) {
    if (const IstruzioneFissa* f = fissa(kStatisticheFisse, tipo)) return QString::fromLatin1(f->sql);
    return misuraFraDate(tipo);
}

bool soloAscii(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 128; });
}

// The statement of a kind that can narrow earlier hits, before a pass restricts it, with
// the column that holds a row's record (null: the statement gives tag rows).
struct Restringibile {
    IstruzioneRicerca istruzione;
    const char* colonna = nullptr;
};

QString modello(const QString& testo) { return QLatin1Char('*') + testo + QLatin1Char('*'); }

// Kind 0: the text within a row's value or note.
Restringibile nelTesto(const QString& testo, bool non) {
    return {{QStringLiteral("SELECT Dati.TagIndiId, Dati.TagTipo, Dati.TagKey FROM Dati"
                            " WHERE (%1jet_like(Dati.TagTesto, ?1) OR %1jet_like(Dati.TagNota, ?1))")
                 .arg(nega(non)),
             {modello(testo)}}};
}

// Kind 1: the text within a person's name.
Restringibile nelNome(const QString& testo, bool non) {
    // Names are often written without their accents: a name is compared without them
    // ("orleans" finds "Orléans"), and an accented letter of the text stands for any one
    // letter ("Orléans" finds "Orleans").
    QString ascii = testo;
    SoloAscii(ascii);
    return {{QStringLiteral("SELECT Individuo.IndiId, Individuo.Nome FROM Individuo "
                            "WHERE (%1jet_like(jet_senza_accenti(Individuo.Nome), ?))")
                 .arg(nega(non)),
             {modello(ascii)}},
            "Individuo.IndiId"};
}

// Kind 2: the rows of a tag; PEDI lists the children's links of a kind other than birth.
Restringibile perTag(const QString& testo, bool non) {
    if (pedigree(2, testo))
        return {{QStringLiteral("SELECT RelFigli.IndiId, RelFigli.TipoFamId FROM RelFigli WHERE RelFigli.TipoFamId <> ''"),
                 {}},
                "RelFigli.IndiId"};
    return {{QStringLiteral("SELECT Dati.TagIndiId, Dati.TagKey, Dati.TagTesto, Dati.TagNota FROM Dati"
                            " WHERE (%1jet_like(Dati.TagTipo, ?))")
                 .arg(nega(non)),
             {modello(testo)}}};
}

// Kind 6: the rows whose value is the text.
Restringibile perValore(const QString& testo, bool non) {
    // A plain-letter text finds its rows through the value's index; any other is
    // compared row by row, blind to the case of every letter.
    if (!non && soloAscii(testo))
        return {{QStringLiteral("SELECT Dati.TagIndiId, Dati.TagTipo, Dati.TagKey FROM Dati WHERE Dati.TagTesto = ?"),
                 {testo}}};
    return {{QStringLiteral("SELECT Dati.TagIndiId, Dati.TagTipo, Dati.TagKey FROM Dati"
                            " WHERE %1jet_uguale(Dati.TagTesto, ?)")
                 .arg(nega(non)),
             {testo}}};
}

// Kind 20: the people of a sex; a blank text finds those of none.
Restringibile perSesso(const QString& testo) {
    const QString sesso = testo.trimmed();
    if (sesso.isEmpty())
        return {{QStringLiteral("SELECT Individuo.IndiId, Individuo.Nome FROM Individuo WHERE Individuo.Sesso IS NULL"),
                 {}},
                "Individuo.IndiId"};
    return {{QStringLiteral("SELECT Individuo.IndiId, Individuo.Nome FROM Individuo WHERE jet_uguale(Individuo.Sesso, ?)"),
             {sesso}},
            "Individuo.IndiId"};
}

std::optional<Restringibile> istruzioneRestringibile(int tipo, const QString& testo, bool non) {
    if (const IstruzioneFissa* f = fissa(kRicercheFisse, tipo))
        return Restringibile{{QString::fromLatin1(f->sql), {}}, f->colonna};
    switch (tipo) {
    case 0: return nelTesto(testo, non);
    case 1: return nelNome(testo, non);
    case 2: return perTag(testo, non);
    case 6: return perValore(testo, non);
    case 20: return perSesso(testo);
    default: return std::nullopt;
    }
}

}  // namespace

bool TipoRestringibile(int tipo) { return (tipo >= 0 && tipo <= 6) || tipo == 20; }

std::optional<Restrizione> RestrizioneDi(int tipo, const Colpo& colpo) {
    if (!TipoRestringibile(tipo)) return std::nullopt;
    Restrizione r{colpo.testo, std::nullopt};
    const qsizetype punto = colpo.chiave.indexOf(QLatin1Char('!'));
    if (punto >= 0) {
        bool ok = false;
        const qint64 k = colpo.chiave.mid(punto + 1).toLongLong(&ok);
        if (ok) r.chiave = k;
    }
    return r;
}

bool RigaStrutturale(const QString& tag) {
    for (const char* t : {"HUSB", "WIFE", "CHIL", "FAMS", "FAMC"})
        if (uguale(tag, t)) return true;
    return false;
}

std::optional<IstruzioneRicerca> IstruzioneDi(int tipo, const QString& testo, bool non,
                                              const std::optional<Restrizione>& r) {
    if (std::optional<Restringibile> f = istruzioneRestringibile(tipo, testo, non)) {
        restringi(f->istruzione, r, f->colonna);
        return f->istruzione;
    }
    IstruzioneRicerca i{istruzioneStatistica(tipo), {}};
    if (i.sql.isEmpty()) return std::nullopt;
    return i;
}

std::optional<IstruzioneRicerca> IstruzioneTagElencati(jet::Database& db, const QString& testo, bool non) {
    if (pedigree(2, testo)) return IstruzioneDi(2, testo, non, std::nullopt);
    // One tag of each kind the tag column holds apart (tags that differ only in the case
    // of ASCII letters are one for it, and Like finds either or neither), read from the
    // index of tags one seek at a time.
    constexpr int kMassimoTag = 500;
    const jet::ModelloLike simile(modello(testo));
    QVariantList valori;
    QString tag;
    bool c = false;
    {
        jet::LetturaRighe primo(db, QStringLiteral("SELECT TagTipo FROM Dati WHERE TagTipo IS NOT NULL ORDER BY TagTipo LIMIT 1"));
        c = primo.step();
        if (c) tag = primo.text(0);
    }
    jet::LetturaRighe seguente(db, QStringLiteral("SELECT TagTipo FROM Dati WHERE TagTipo > ? ORDER BY TagTipo LIMIT 1"));
    while (c) {
        if (simile.corrisponde(tag) != non) {
            if (valori.size() == kMassimoTag) return IstruzioneDi(2, testo, non, std::nullopt);
            valori << tag;
        }
        seguente.reset();
        seguente.bindText(0, tag);
        c = seguente.step();
        if (c) tag = seguente.text(0);
    }
    QStringList segni;
    for (qsizetype i = 0; i < valori.size(); ++i) segni << QStringLiteral("?");
    // The unary plus keeps the pass over the table in row order, as the statement of
    // every row's tag goes.
    return IstruzioneRicerca{QStringLiteral("SELECT Dati.TagIndiId, Dati.TagKey, Dati.TagTesto, Dati.TagNota FROM Dati"
                                            " WHERE +Dati.TagTipo IN (%1)")
                                 .arg(segni.join(QStringLiteral(", "))),
                             valori};
}

std::pair<QString, QString> TitoliColonne(int tipo) {
    switch (tipo) {
    case 0:
    case 6: return {QString(), VocStr(736)};
    case 1:
    case 4: return {QString(), NomeTag(QStringLiteral("NAME"))};
    case 2: return {QString(), VocStr(330)};
    case 3:
    case 5: return {QString(), VocStr(463)};
    case 22: return {VocStr(444), VocStr(505)};
    case 23: return {VocStr(679), VocStr(505)};
    default: return {QString(), tipo >= 7 && tipo <= 21 ? VocStr(422 + tipo) : QString()};
    }
}

std::optional<Colpo> ColpoDaRiga(int tipo, const QString& testo, const RigaRisultato& riga) {
    // The record's ID, read once: every kind's hit shows it.
    const QString id = riga.testo(0);
    const auto chiaveTag = [&](int campoChiave) { return id + QLatin1Char('!') + riga.testo(campoChiave); };
    switch (tipo) {
    case 0:
    case 6: return Colpo{id, riga.testo(1), chiaveTag(2)};
    case 1:
    case 4: return Colpo{id, riga.testo(1), QString()};
    case 2: {
        if (pedigree(tipo, testo)) {
            static const int kTesti[] = {146, 145, 147, 148};
            const QString t = riga.testo(1).toUpper();
            const qsizetype k = QStringLiteral("ABFS").indexOf(t);
            return Colpo{id, t.size() == 1 && k >= 0 ? VocStr(kTesti[k]) : QString(), QString()};
        }
        QString colonna;
        if (uguale(testo, "NOTE") || uguale(testo, "TEXT") || uguale(testo, "SOUR") || uguale(testo, "FILE"))
            colonna = !riga.testo(2).isEmpty() ? riga.testo(2) : riga.testo(3);
        else if (uguale(testo, "DATE"))
            colonna = QStringLiteral("DATE");
        else
            colonna = riga.testo(2);
        return Colpo{id, colonna, chiaveTag(1)};
    }
    case 3: {
        static const int kTesti[] = {247, 248, 249, 250};
        const qsizetype k = id.isEmpty() ? -1 : QStringLiteral("RSNO").indexOf(id[0].toUpper());
        return Colpo{id, k >= 0 ? VocStr(kTesti[k]) : QString(), id + QLatin1Char('!')};
    }
    case 5:
        // A file that is there gives no hit; a path in Windows form is looked for as the
        // picture strip looks for it.
        if (!riga.nullo(1) && !TrovaFileOggetto(riga.testo(1)).isEmpty()) return std::nullopt;
        return Colpo{id, riga.testo(1), chiaveTag(2)};
    default: return Colpo{id, riga.testo(1), QString()};
    }
}

}  // namespace stirpo
