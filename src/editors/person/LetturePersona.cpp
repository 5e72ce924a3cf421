#include "editors/person/LetturePersona.h"

#include "store/Testi.h"
#include "store/Transazioni.h"

namespace stirpo {

namespace {

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The row of a statement reading IndiId, Sesso and a name, in that order.
std::optional<PersonaLetta> primaPersona(const QString& sql, const QVariantList& valori) {
    auto rs = ArchivioAperto().OpenRecordset(sql, valori);
    if (rs.Eof()) return std::nullopt;
    return PersonaLetta{rs.Fields(0).toString(), rs.Fields(2).toString(), rs.Fields(1).toString()};
}

}  // namespace

std::optional<PersonaLetta> LeggiRigaIndividuo(const QString& persona) {
    return primaPersona(QStringLiteral("SELECT IndiId, Sesso, Nome FROM Individuo WHERE IndiId = ?"), {persona});
}

std::optional<PersonaLetta> LeggiIndividuoDellaRiga(const QString& idRecord, const QString& tag, qint64 chiave,
                                                  bool nomeDellaRiga) {
    return primaPersona(nomeDellaRiga ? QStringLiteral("SELECT Individuo.IndiId, Individuo.Sesso, Dati.TagTesto FROM Individuo "
                                                       "INNER JOIN Dati ON Individuo.IndiId = Dati.TagIndiId WHERE Dati.TagTipo = ? "
                                                       "AND Dati.TagKey = ? AND Dati.TagIndiId = ?")
                                      : QStringLiteral("SELECT Individuo.IndiId, Individuo.Sesso, Individuo.Nome FROM Individuo "
                                                       "INNER JOIN Dati ON Individuo.IndiId = Dati.TagTesto WHERE Dati.TagTipo = ? "
                                                       "AND Dati.TagKey = ? AND Dati.TagIndiId = ?"),
                        {tag, chiave, idRecord});
}

std::vector<ConiugePersona> LeggiConiugiPersona(const QString& persona) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT Individuo.Nome, Individuo.IndiId, RelConiugi.FamConiugeId FROM (RelConiugi "
                       "INNER JOIN RelConiugi AS RelConiugi_1 ON RelConiugi.FamConiugeId = RelConiugi_1.FamConiugeId) "
                       "INNER JOIN Individuo ON RelConiugi_1.IndiId = Individuo.IndiId WHERE RelConiugi.IndiId = ? "
                       "ORDER BY RelConiugi.OrdineConiugi, RelConiugi.FamConiugeId DESC"),
        {persona});
    std::vector<ConiugePersona> righe;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.Fields(0).toString();
        const QString membro = rs.Fields(1).toString();
        const QString fam = rs.Fields(2).toString();
        const bool altro = membro.compare(persona, Qt::CaseInsensitive) != 0;
        if (righe.empty() || fam != righe.back().famiglia) {
            righe.push_back({altro ? nome : VocStr(304), altro ? membro : QString(), fam});
        } else if (altro) {
            righe.back().nome = nome;
            righe.back().id = membro;
        }
    }
    return righe;
}

std::vector<GenitoriPersona> LeggiGenitoriPersona(const QString& persona) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT Individuo.IndiId, Individuo.Nome, Individuo.Sesso, RelConiugi.FamConiugeId, "
                       "RelFigli.TipoFamId FROM Individuo INNER JOIN (RelConiugi INNER JOIN RelFigli ON "
                       "RelConiugi.FamConiugeId = RelFigli.FamFiglioId) ON Individuo.IndiId = RelConiugi.IndiId "
                       "WHERE RelFigli.IndiId = ? ORDER BY RelConiugi.FamConiugeId, RelFigli.OrdineGenitori, "
                       "Individuo.Sesso DESC"),
        {persona});
    std::vector<GenitoriPersona> righe;
    // The family of the father whose row a mother may join; none after a mother's row.
    QString ricordata;
    bool prima = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.Fields(1).toString();
        const QString fam = rs.Fields(3).toString();
        if (rs.Fields(2).toString().compare(QLatin1String("M"), Qt::CaseInsensitive) == 0) {
            righe.push_back({nome, {}, {}, {}});
            ricordata = fam;
            prima = false;
        } else {
            if (prima || fam != ricordata || righe.empty()) {
                righe.push_back({});
                // A second woman of the same family gets a row of her own too.
                ricordata = QString();
                prima = false;
            }
            righe.back().madre = nome;
        }
        const QString t = testo(rs.Fields(4));
        righe.back().famiglia = fam;
        righe.back().tipo = t.isEmpty() || t.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0 ? QStringLiteral("N") : t;
    }
    return righe;
}

namespace {

std::vector<FiglioPersona> leggiFigli(const QString& sql, const QString& valore) {
    std::vector<FiglioPersona> figli;
    for (auto rs = ArchivioAperto().OpenRecordset(sql, {valore}); !rs.Eof(); rs.MoveNext()) {
        const QVariant tipo = rs.Fields(3);
        figli.push_back({rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString(),
                         tipo.isNull() ? QStringLiteral("N") : tipo.toString()});
    }
    return figli;
}

}  // namespace

std::vector<FiglioPersona> LeggiFigliPersona(const QString& persona) {
    return leggiFigli(
        QStringLiteral("SELECT Individuo.Nome, Individuo.IndiId, RelConiugi.FamConiugeId, RelFigli.TipoFamId FROM "
                       "(RelConiugi INNER JOIN RelFigli ON RelConiugi.FamConiugeId = RelFigli.FamFiglioId) INNER "
                       "JOIN Individuo ON RelFigli.IndiId = Individuo.IndiId WHERE RelConiugi.IndiId = ? "
                       "ORDER BY RelConiugi.OrdineConiugi, RelFigli.OrdineFigli"),
        persona);
}

std::vector<FiglioPersona> LeggiFigliFamiglia(const QString& famiglia) {
    return leggiFigli(QStringLiteral("SELECT Individuo.Nome, Individuo.IndiId, RelFigli.FamFiglioId, RelFigli.TipoFamId "
                                     "FROM RelFigli INNER JOIN Individuo ON RelFigli.IndiId = Individuo.IndiId "
                                     "WHERE RelFigli.FamFiglioId = ?"),
                      famiglia);
}

std::vector<MembroConiugale> LeggiMembriConiugali(const QString& persona) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT Membri.FamConiugeId, Individuo.Nome, Membri.IndiId, "
                       "(SELECT COUNT(RelFigli.IndiId) FROM RelFigli WHERE RelFigli.FamFiglioId = Membri.FamConiugeId) "
                       "FROM (RelConiugi INNER JOIN RelConiugi AS Membri ON RelConiugi.FamConiugeId = Membri.FamConiugeId) "
                       "INNER JOIN Individuo ON Membri.IndiId = Individuo.IndiId WHERE RelConiugi.IndiId = ? "
                       "ORDER BY Membri.FamConiugeId"),
        {persona});
    std::vector<MembroConiugale> membri;
    for (; !rs.Eof(); rs.MoveNext())
        membri.push_back({rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString(), rs.Fields(3).toString()});
    return membri;
}

std::optional<RestrizionePersona> LeggiRestrizione(const QString& persona) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT TagTesto, TagKey FROM Dati WHERE TagIndiId = ? AND TagTipo = 'RESN'"), {persona});
    if (rs.Eof()) return std::nullopt;
    return RestrizionePersona{rs.Fields(0).toString(), rs.Fields(1).toLongLong()};
}

std::vector<RigaAssociato> LeggiAssociati(const QString& persona) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT Individuo.Nome, Individuo.IndiId, Dati_1.TagTesto, Dati_1.TagTipo, Dati_1.TagKey, Dati_1.TagNota, "
                       "Dati.TagKey FROM (Dati LEFT JOIN Dati AS Dati_1 ON (Dati_1.TagProp = CStr(Dati.TagKey)) "
                       "AND (Dati.TagIndiId = Dati_1.TagIndiId)) LEFT JOIN Individuo ON Dati.TagTesto = Individuo.IndiId "
                       "WHERE Dati.TagIndiId = ? AND Dati.TagTipo = 'ASSO' ORDER BY Dati_1.TagKey, Dati.TagKey"),
        {persona});
    std::vector<RigaAssociato> righe;
    for (; !rs.Eof(); rs.MoveNext()) {
        RigaAssociato r;
        r.nome = rs.Fields(0);
        r.persona = rs.Fields(1);
        r.testo = rs.Fields(2);
        r.tipo = rs.Fields(3).toString();
        r.chiave = rs.Fields(4).toLongLong();
        r.nota = rs.Fields(5);
        r.associazione = rs.Fields(6).toLongLong();
        righe.push_back(std::move(r));
    }
    return righe;
}

}  // namespace stirpo
