#include "store/Individui.h"

#include "store/Avvisi.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Elimina.h"
#include "store/Famiglie.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/TipiRecord.h"
#include "store/Transazioni.h"

#include <QHash>
#include <QSet>

namespace stirpo {

namespace {

constexpr qint64 kChiaveMarito = 10000000;
constexpr qint64 kChiaveMoglie = 20000000;

bool uguale(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QStringList famiglieConiuge(const QString& persona) {
    auto rs = ArchivioAperto().OpenRecordset(QStringLiteral("SELECT FamConiugeId FROM RelConiugi WHERE IndiId = ?"), {persona});
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) out << rs.Fields(0).toString();
    return out;
}

void aggiornaRigheFamiglie(const QStringList& famiglie) {
    for (const QString& f : famiglie) AggiornaRigaFamiglia(f);
}

bool daScrivere(const PartiNomeDaScrivere& parti) {
    for (const auto& p : parti)
        if (p) return true;
    return false;
}

// --- the chain of spouses ---

struct Voce {
    QString persona;
    QString famiglia;
    int profondita;
};

// Every spouse (the persons given included) of every family of the persons, by family.
QVector<std::pair<QString, QString>> coniugiDelleFamiglie(const QStringList& persone) {
    QVector<std::pair<QString, QString>> out;
    constexpr qsizetype kBlocco = 400;
    for (qsizetype da = 0; da < persone.size(); da += kBlocco) {
        const QStringList parte = persone.mid(da, kBlocco);
        QString segnaposti = QStringLiteral("?");
        for (qsizetype i = 1; i < parte.size(); ++i) segnaposti += QStringLiteral(",?");
        QVariantList parametri;
        for (const QString& p : parte) parametri << p;
        auto rs = ArchivioAperto().OpenRecordset(
            QStringLiteral("SELECT DISTINCT Altri.IndiId, RelConiugi.FamConiugeId FROM RelConiugi INNER JOIN RelConiugi AS Altri "
                           "ON RelConiugi.FamConiugeId = Altri.FamConiugeId WHERE RelConiugi.IndiId IN (%1) "
                           "ORDER BY RelConiugi.FamConiugeId")
                .arg(segnaposti),
            parametri);
        for (; !rs.Eof(); rs.MoveNext()) out.push_back({rs.Fields(0).toString(), rs.Fields(1).toString()});
    }
    return out;
}

// Walks the families joined through shared spouses, pass after pass: a person keeps the
// depth at which it was first met; the side of an entry is its depth modulo 2.
QVector<Voce> catena(const QString& persona, const QVector<std::pair<QString, QString>>& primo) {
    QVector<Voce> voci;
    QHash<QString, int> profondita;
    QSet<QString> coppie;
    auto chiave = [](const QString& s) { return s.toUpper(); };
    QStringList prossimi;
    for (const auto& [p, f] : primo) {
        const int d = uguale(p, persona) ? 0 : 1;
        voci.push_back({p, f, d});
        coppie.insert(chiave(p) + QLatin1Char('\t') + chiave(f));
        if (!profondita.contains(chiave(p))) profondita.insert(chiave(p), d);
        if (d) prossimi << p;
    }
    for (int passo = 2; !prossimi.isEmpty(); ++passo) {
        QStringList nuovi;
        for (const auto& [p, f] : coniugiDelleFamiglie(prossimi)) {
            const QString coppia = chiave(p) + QLatin1Char('\t') + chiave(f);
            if (coppie.contains(coppia)) continue;
            coppie.insert(coppia);
            const int d = profondita.value(chiave(p), passo);
            profondita.insert(chiave(p), d);
            voci.push_back({p, f, d});
            if (!uguale(p, persona)) nuovi << p;
        }
        prossimi = nuovi;
    }
    return voci;
}

// Puts a family's spouse pointer rows where the spouses' new sexes want them (the
// husband's at the first position, the wife's at the second), each with the rows below
// it: both positions move in one statement, so an exchange never collides. A pointer
// row whose place is held by a row that stays is left where it is.
void riassegnaRuoli(const QString& famiglia, const QHash<QString, QString>& sessi) {
    jet::Database& db = ArchivioAperto();
    auto rs = db.OpenRecordset(QStringLiteral("SELECT TagKey, TagTesto FROM Dati WHERE TagIndiId = ? AND TagKey IN (?, ?) "
                                              "AND TagTipo IN ('HUSB', 'WIFE')"),
                               {famiglia, kChiaveMarito, kChiaveMoglie});
    qint64 delta[2] = {0, 0};   // for the husband's and the wife's position
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 chiave = rs.Fields(0).toLongLong();
        const QString sesso = sessi.value(rs.Fields(1).toString().toUpper());
        if (sesso.isEmpty()) continue;
        const qint64 voluta = uguale(sesso, QStringLiteral("M")) ? kChiaveMarito : kChiaveMoglie;
        if (voluta != chiave) delta[chiave == kChiaveMarito ? 0 : 1] = voluta - chiave;
    }
    for (int i = 0; i < 2; ++i) {
        const int altra = 1 - i;
        const qint64 destinazione = (i + 1) * kChiaveMarito + delta[i];
        if (delta[i] != 0 && delta[altra] == 0 &&
            db.Scalar(QStringLiteral("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagKey >= ? AND TagKey < ?"),
                      {famiglia, destinazione, destinazione + kChiaveMarito})
                    .toLongLong() > 0)
            delta[i] = 0;
    }
    if (delta[0] == 0 && delta[1] == 0) return;
    db.Execute(
        QStringLiteral(
            "UPDATE Dati SET "
            "TagKey = TagKey + CASE WHEN TagKey < 20000000 THEN ? ELSE ? END, "
            "TagProp = CASE WHEN TagKey > 10000000 AND TagKey < 20000000 AND ? <> 0 THEN CAST(CAST(TagProp AS INTEGER) + ? AS TEXT) "
            "WHEN TagKey > 20000000 AND ? <> 0 THEN CAST(CAST(TagProp AS INTEGER) + ? AS TEXT) ELSE TagProp END, "
            "TagTipo = CASE WHEN TagKey = 10000000 AND ? <> 0 AND TagTipo IN ('HUSB', 'WIFE') THEN 'WIFE' "
            "WHEN TagKey = 20000000 AND ? <> 0 AND TagTipo IN ('HUSB', 'WIFE') THEN 'HUSB' ELSE TagTipo END "
            "WHERE TagIndiId = ? AND TagKey >= 10000000 AND TagKey < 30000000"),
        {delta[0], delta[1], delta[0], delta[0], delta[1], delta[1], delta[0], delta[1], famiglia});
}

}  // namespace

QString NomeIndividuo(const QString& persona) {
    return ArchivioAperto().Scalar(QStringLiteral("SELECT Nome FROM Individuo WHERE IndiId = ?"), {persona}).toString();
}

QString SessoIndividuo(const QString& persona) {
    return ArchivioAperto().Scalar(QStringLiteral("SELECT Sesso FROM Individuo WHERE IndiId = ?"), {persona}).toString();
}

QString CognomeDaNome(QString& nome) {
    const qsizetype barra = nome.indexOf(QLatin1Char('/'));
    if (barra < 0) return {};
    nome = nome.mid(barra + 1);
    const qsizetype seconda = nome.indexOf(QLatin1Char('/'));
    if (seconda >= 0) nome = nome.left(seconda);
    return nome.trimmed();
}

const std::array<QString, 6>& TagPartiNome() {
    static const std::array<QString, 6> tag = {QStringLiteral("NPFX"), QStringLiteral("GIVN"), QStringLiteral("SPFX"),
                                               QStringLiteral("SURN"), QStringLiteral("NSFX"), QStringLiteral("NICK")};
    return tag;
}

RighePartiNome LeggiPartiNome(const QString& idRecord, qint64 chiaveNome) {
    RighePartiNome r;
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT TagTipo, TagKey, TagTesto, TagNota FROM Dati WHERE TagIndiId = ? AND TagProp = ? "
                       "AND TagTipo IN ('NPFX', 'GIVN', 'SPFX', 'SURN', 'NSFX', 'NICK') ORDER BY TagKey"),
        {idRecord, QString::number(chiaveNome)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString tag = rs.Fields(0).toString();
        for (size_t i = 0; i < TagPartiNome().size(); ++i) {
            if (!uguale(tag, TagPartiNome()[i]) || r.chiave[i] != 0) continue;
            r.chiave[i] = rs.Fields(1).toInt();
            r.valore[i] = rs.Fields(2).isNull() ? rs.Fields(3).toString() : rs.Fields(2).toString();
        }
    }
    return r;
}

void ScriviPartiNome(const QString& idRecord, qint64 chiaveNome, const PartiNomeDaScrivere& parti) {
    if (!daScrivere(parti)) return;
    const RighePartiNome righe = LeggiPartiNome(idRecord, chiaveNome);
    jet::Database& db = ArchivioAperto();
    for (size_t i = 0; i < parti.size(); ++i) {
        if (!parti[i]) continue;
        const QString valore = parti[i]->trimmed();
        const qint32 chiave = righe.chiave[i];
        if (chiave != 0 && valore.isEmpty()) {
            EliminaSottoalbero(idRecord, chiave);
        } else if (chiave != 0) {
            if (valore != righe.valore[i])
                db.Execute(QStringLiteral("UPDATE Dati SET TagTesto = ?, TagNota = Null WHERE TagIndiId = ? AND TagKey = ?"),
                           {valore, idRecord, chiave});
        } else if (!valore.isEmpty()) {
            Variante genitore(QString::number(chiaveNome));
            FermaSeAnnullato(SalvaTag(idRecord, genitore, true, valore, TagPartiNome()[i], 0));
        }
    }
}

QString NuovoIndividuo(const QString& nome, const QString& sesso) {
    jet::Database& db = ArchivioAperto();
    const qint32 n = db.Scalar(QStringLiteral("SELECT NumIndividui FROM Principale")).toInt();
    NumeroIndividui = n;
    const QString id = QStringLiteral("I%1").arg(n);
    InTransazione([&] {
        db.Execute(QStringLiteral("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES (?, ?, ?)"),
                   {nome, id, sesso.isEmpty() ? QVariant() : QVariant(sesso)});
        db.Execute(QStringLiteral("UPDATE Principale SET NumIndividui = ?"), {n + 1});
    });
    return id;
}

EsitoScrittura RinominaIndividuo(const QString& persona, const QString& nome, const PartiNomeDaScrivere& parti) {
    // Compared as typed: a change of letter case alone is a change too.
    const bool rinomina = nome != NomeIndividuo(persona);
    if (!rinomina && !daScrivere(parti)) return EsitoScrittura::Fatto;
    // The name and its parts stand or fall together.
    const bool scritto = InTransazioneAnnullabile([&] {
        if (rinomina)
            ArchivioAperto().Execute(QStringLiteral("UPDATE Individuo SET Nome = ? WHERE IndiId = ?"), {nome, persona});
        ScriviPartiNome(persona, PassoPrincipale, parti);
    });
    if (!scritto) return EsitoScrittura::Rifiutato;
    AvvisaRecord(TipoRecord::Indi, persona, CambioRecord::Nome);
    return EsitoScrittura::Scritta();
}

void AggiornaRigheConiuge(const QString& persona) { aggiornaRigheFamiglie(famiglieConiuge(persona)); }

EsitoScrittura SalvaRigaNome(const QString& idRecord, const Variante& genitore, bool modificato, const QString& testo,
                             qint32 chiave, const PartiNomeDaScrivere& parti) {
    EsitoScrittura esito;
    const bool fatto = InTransazioneAnnullabile([&] {
        esito = SalvaTag(idRecord, genitore, modificato, testo, QStringLiteral("NAME"), chiave);
        FermaSeAnnullato(esito);
        if (!modificato || testo.trimmed().isEmpty()) return;
        ScriviPartiNome(idRecord, chiave != 0 ? chiave : esito.chiave, parti);
    });
    return fatto ? esito : EsitoScrittura::Rifiutato;
}

namespace {

// InvertiSesso's work; false when nothing changed.
bool invertiSesso(const QString& persona, const QString& sesso) {
    if (uguale(SessoIndividuo(persona), sesso)) return false;
    jet::Database& db = ArchivioAperto();
    const auto primo = coniugiDelleFamiglie({persona});
    if (primo.isEmpty()) {
        db.Execute(QStringLiteral("UPDATE Individuo SET Sesso = ? WHERE IndiId = ?"),
                   {sesso.isEmpty() ? QVariant() : QVariant(sesso), persona});
        AvvisaRecord(TipoRecord::Indi, persona, CambioRecord::Sesso);
        return true;
    }
    if (sesso.isEmpty()) {
        Chiedi({.testo = 40, .icona = 2});
        return false;
    }
    if (Chiedi({.testo = 39, .icona = 3, .pulsanti = {6, 7}}) != 6) return false;
    const QString opposto = uguale(sesso, QStringLiteral("M")) ? QStringLiteral("F") : QStringLiteral("M");
    const QVector<Voce> voci = catena(persona, primo);
    QHash<QString, QString> sessi;
    QStringList persone, famiglie;
    for (const Voce& v : voci) {
        const QString p = v.persona.toUpper();
        if (!sessi.contains(p)) {
            sessi.insert(p, v.profondita % 2 == 0 ? sesso : opposto);
            persone << v.persona;
        }
        if (famiglie.isEmpty() || !uguale(famiglie.last(), v.famiglia)) famiglie << v.famiglia;
    }
    famiglie.removeDuplicates();
    InTransazione([&] {
        for (const QString& p : persone)
            db.Execute(QStringLiteral("UPDATE Individuo SET Sesso = ? WHERE IndiId = ?"), {sessi.value(p.toUpper()), p});
        for (const QString& f : famiglie) riassegnaRuoli(f, sessi);
    });
    for (const QString& p : persone) AvvisaRecord(TipoRecord::Indi, p, CambioRecord::Sesso);
    aggiornaRigheFamiglie(famiglie);
    return true;
}

}  // namespace

EsitoScrittura InvertiSesso(const QString& persona, const QString& sesso) {
    return invertiSesso(persona, sesso) ? EsitoScrittura::Scritta() : EsitoScrittura::Rifiutato;
}

}  // namespace stirpo
