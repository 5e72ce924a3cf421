#include "dialogs/RegoleTag.h"

#include <initializer_list>
#include <optional>

namespace stirpo {

namespace {

// Tags are compared exactly, letter case included: the rules name them as stored.
bool tra(const QString& tag, std::initializer_list<const char*> elenco) {
    for (const char* t : elenco)
        if (tag == QLatin1String(t)) return true;
    return false;
}

// Record IDs are compared without regard to case, as everywhere in the program.
bool iniziaCon(const QString& id, char lettera) { return id.startsWith(QLatin1Char(lettera), Qt::CaseInsensitive); }

// The key of the context row, when the caller gave one.
bool chiaveNumerica(const QString& testo, qint64* chiave) {
    bool ok = false;
    const double d = testo.trimmed().toDouble(&ok);
    if (ok) *chiave = qint64(d);
    return ok;
}

// TagTesto of the context row; nothing when the row does not exist.
std::optional<QVariant> testoRigaContesto(jet::Database& db, qint64 chiave, const QString& id) {
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Dati.TagTesto FROM Dati WHERE Dati.TagKey = ? AND Dati.TagIndiId = ?;"),
                               {chiave, id});
    if (rs.Eof()) return std::nullopt;
    return rs.Fields(0);
}

// Tag of the context row's parent: the row of the same record whose key, written as
// text, is the context row's TagProp. A top-level row has none. With `soloTipo` only a
// parent of that tag counts.
std::optional<QString> tagGenitore(jet::Database& db, qint64 chiave, const QString& id, const QString& soloTipo = {}) {
    QString sql = QStringLiteral(
        "SELECT Dati.TagTipo FROM Dati INNER JOIN Dati AS Dati_1 ON (Dati.TagIndiId = Dati_1.TagIndiId) "
        "AND (CStr(Dati.TagKey) = Dati_1.TagProp) WHERE Dati_1.TagKey = ? AND Dati_1.TagIndiId = ?");
    QVariantList valori{chiave, id};
    if (!soloTipo.isEmpty()) {
        sql += QStringLiteral(" AND Dati.TagTipo = ?");
        valori << soloTipo;
    }
    auto rs = db.OpenRecordset(sql + QLatin1Char(';'), valori);
    if (rs.Eof()) return std::nullopt;
    return rs.Fields(0).toString();
}

bool TagAmmessiSorgente(const QString& candidato, quint8 livello, const ContestoTag& c) {
    if (c.SelezioneRecord) return tra(candidato, {"AUTH", "TITL", "DATA", "ABBR", "PUBL", "TEXT", "REFN", "RIN", "CHAN"});
    // An inline source: the header's own source takes nothing more.
    if (livello == 1) return !iniziaCon(c.IdCorrente, 'H') && tra(candidato, {"TEXT", "_VALI"});
    return tra(candidato, {"PAGE", "EVEN", "DATA", "QUAY", "OBJE", "_VALI"});
}

bool TagAmmessiOggetto(const QString& candidato, quint8 livello) {
    switch (livello) {
    case 0: return true;
    case 1: return candidato == QLatin1String("_TPIC");
    case 2: return tra(candidato, {"TITL", "FORM", "FILE"});
    default: return false;
    }
}

bool TagAmmessiEvento(const QString& candidato, quint8 livello) {
    switch (livello) {
    case 0: return !tra(candidato, {"AGE", "HUSB", "WIFE"});
    case 1: return candidato == QLatin1String("ROLE");
    case 2: return tra(candidato, {"DATE", "PLAC"});
    default: return false;
    }
}

bool TagAmmessiArchivio(const QString& candidato, const ContestoTag& c) {
    if (c.SelezioneRecord) return tra(candidato, {"NAME", "ADDR", "REFN", "RIN", "CHAN", "PHON"});
    return tra(candidato, {"CALN", "_SREP"});
}

bool TagAmmessiDati(const QString& candidato, quint8 livello) {
    switch (livello) {
    case 0: return tra(candidato, {"AGNC", "EVEN"});
    case 1: return tra(candidato, {"DATE", "TEXT"});
    case 2: return tra(candidato, {"DATE", "COPR"});
    default: return false;
    }
}

// NAME, TITL and NOTE share one rule: open at level 0, citations only at level 1.
bool TagAmmessiNome(const QString& candidato, quint8 livello) {
    if (livello == 0) return true;
    return livello == 1 && candidato == QLatin1String("SOUR");
}
bool TagAmmessiTitolo(const QString& candidato, quint8 livello) { return TagAmmessiNome(candidato, livello); }
bool TagAmmessiNota(const QString& candidato, quint8 livello) { return TagAmmessiNome(candidato, livello); }

// A submitter or submission record is open; a pointer to one takes nothing.
bool TagAmmessiMittente(quint8 livello) { return livello == 0; }
bool TagAmmessiContenuto(quint8 livello) { return TagAmmessiMittente(livello); }

// A spouse row directly under the family takes nothing; under a family event it is open.
bool TagAmmessiConiuge(quint8 livello) { return livello == 1; }

bool TagAmmessiGruppo(const QString& candidato, const ContestoTag& c) {
    if (c.SelezioneRecord) return tra(candidato, {"NAME", "TYPE", "SOUR", "NOTE", "OBJE", "RIN", "CHAN", "EVEN"});
    return tra(candidato, {"_MARK", "NOTE", "SOUR", "OBJE", "ROLE", "TYPE"});
}

}  // namespace

quint8 CalcolaLivelloContesto(jet::Database& db, const ContestoTag& c) {
    qint64 chiave = 0;
    if (!chiaveNumerica(c.ChiaveCorrente, &chiave)) return 0;
    const QString& tag = c.TagCorrente;
    const QString& id = c.IdCorrente;

    if (tag == QLatin1String("SOUR")) {
        // A Null value is an inline source; a value is a pointer to a source record.
        const auto testo = testoRigaContesto(db, chiave, id);
        return testo && testo->isNull() ? 1 : 0;
    }
    if (tag == QLatin1String("OBJE")) {
        const auto testo = testoRigaContesto(db, chiave, id);
        if (!testo) return 0;
        return testo->isNull() || testo->toString().isEmpty() ? 2 : 1;
    }
    if (tag == QLatin1String("EVEN")) {
        const auto genitore = tagGenitore(db, chiave, id);
        if (!genitore) return 0;
        if (*genitore == QLatin1String("SOUR")) return 1;
        if (*genitore == QLatin1String("DATA")) return 2;
        return 5;
    }
    if (tag == QLatin1String("DATA")) {
        if (!tagGenitore(db, chiave, id, QStringLiteral("SOUR"))) return 0;  // the DATA of a source record
        return iniziaCon(id, 'H') ? 2 : 1;
    }
    if (tag == QLatin1String("NAME")) return iniziaCon(id, 'I') || iniziaCon(id, 'M') || chiave == 0 ? 0 : 1;
    if (tag == QLatin1String("TITL")) {
        const auto genitore = tagGenitore(db, chiave, id);
        return genitore && *genitore == QLatin1String("INDI") ? 0 : 1;
    }
    if (tag == QLatin1String("NOTE")) return c.SelezioneRecord ? 0 : 1;
    if (tag == QLatin1String("SUBM")) return iniziaCon(id, 'M') ? 0 : 1;
    if (tag == QLatin1String("SUBN")) return iniziaCon(id, 'C') ? 0 : 1;
    if (tag == QLatin1String("HUSB") || tag == QLatin1String("WIFE")) {
        const auto genitore = tagGenitore(db, chiave, id);
        return genitore && *genitore != QLatin1String("FAM") ? 1 : 0;
    }
    return 0;
}

bool TagAmmesso(const QString& genitore, const QString& candidato, quint8 livello, const ContestoTag& c) {
    if (candidato == QLatin1String("NOTE") || candidato == QLatin1String("_MARK")) return true;
    if (genitore == QLatin1String("SOUR")) return TagAmmessiSorgente(candidato, livello, c);
    if (genitore == QLatin1String("OBJE")) return TagAmmessiOggetto(candidato, livello);
    if (genitore == QLatin1String("EVEN")) return TagAmmessiEvento(candidato, livello);
    if (genitore == QLatin1String("REPO")) return TagAmmessiArchivio(candidato, c);
    if (genitore == QLatin1String("DATA")) return TagAmmessiDati(candidato, livello);
    if (genitore == QLatin1String("NAME")) return TagAmmessiNome(candidato, livello);
    if (genitore == QLatin1String("TITL")) return TagAmmessiTitolo(candidato, livello);
    if (genitore == QLatin1String("NOTE")) return TagAmmessiNota(candidato, livello);
    if (genitore == QLatin1String("SUBM")) return TagAmmessiMittente(livello);
    if (genitore == QLatin1String("SUBN")) return TagAmmessiContenuto(livello);
    if (genitore == QLatin1String("HUSB") || genitore == QLatin1String("WIFE")) return TagAmmessiConiuge(livello);
    if (genitore == QLatin1String("_GROUP")) return TagAmmessiGruppo(candidato, c);
    return true;
}

bool TagElencato(const VoceTag& voce, const ContestoTag& c, quint8 livello, bool tagsDaMenu, quint8 codiceAzione) {
    if (tagsDaMenu || codiceAzione == 2) return true;
    const QString master = voce.TagMaster.isNull() ? QString() : voce.TagMaster.toString();
    if (master.isEmpty()) return false;
    if (!TagAmmesso(c.TagCorrente, voce.TagId, livello, c)) return false;
    // A plain substring test, as the parent lists are written for it: an empty context
    // tag occurs in every list.
    return master == QLatin1String(".ALL.") || master.contains(c.TagCorrente, Qt::CaseSensitive);
}

QVector<VoceTag> LeggiDizionarioTag(jet::Database& db, const QString& lingua) {
    // The language number becomes part of the column names, so it must be digits only.
    bool numero = !lingua.isEmpty();
    for (QChar ch : lingua) numero = numero && ch.isDigit();
    if (!numero)
        throw jet::JetError(jet::Err::FieldNotFound, QStringLiteral("no dictionary columns for language '%1'").arg(lingua));

    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT Tags.TagId, Tags.TagNome%1, Tags.TagNota%1 , Tags.TagMaster, Tags.TagDescr%1 FROM Tags;").arg(lingua));
    QVector<VoceTag> voci;
    voci.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        VoceTag v;
        v.TagId = rs.Fields(0).toString();
        v.TagNome = rs.Fields(1).toString();
        v.TagNota = rs.Fields(2).toString();
        v.TagMaster = rs.Fields(3).isNull() ? QVariant() : rs.Fields(3);
        v.TagDescr = rs.Fields(4).toString();
        voci.push_back(v);
    }
    return voci;
}

QVector<VoceTag> TagDelContesto(jet::Database& db, const ContestoTag& c, bool tagsDaMenu, quint8 codiceAzione,
                                const QString& lingua) {
    const quint8 livello = CalcolaLivelloContesto(db, c);
    QVector<VoceTag> elencate;
    for (const VoceTag& v : LeggiDizionarioTag(db, lingua))
        if (TagElencato(v, c, livello, tagsDaMenu, codiceAzione)) elencate.push_back(v);
    return elencate;
}

}  // namespace stirpo
