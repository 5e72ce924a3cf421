#include "store/Ricerche.h"



#include "platform/presenter/Presenter.h"
#include "store/Chiavi.h"
#include "store/Famiglie.h"
#include "store/Finestre.h"
#include "store/ImpostazioniArchivio.h"
#include "store/Individui.h"
#include "store/NomiTag.h"
#include "store/Testi.h"
#include "store/Transazioni.h"

#include <limits>

namespace stirpo {

namespace {

constexpr int kLunghezzaAnteprima = 50;

QString primoTesto(const QString& sql, const QVariantList& parametri) {
    return ArchivioAperto().Scalar(sql, parametri).toString();
}

// A per-language column of Tags for the interface language. The name is built only
// from a language number that the table really has as a column; anything else reads
// the Italian column.
QString colonnaTags(const QString& prefisso) {
    const QString colonna = prefisso + CodiceLingua;
    bool numero = false;
    CodiceLingua->toInt(&numero);
    if (numero && ArchivioAperto().GetTableDef(QStringLiteral("Tags")).indexOf(colonna) >= 0) return colonna;
    return prefisso + QLatin1Char('1');
}

}  // namespace

// A membership row stands in the group's record and carries the member's ID as its value.
QStringList GruppiDelMembro(const QString& membro) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT TagIndiId FROM Dati WHERE TagTipo = '_GPART' AND TagTesto = ?"), {membro});
    QStringList gruppi;
    for (; !rs.Eof(); rs.MoveNext()) gruppi << rs.Fields(0).toString();
    return gruppi;
}

Variante TagDaPrefisso(const QString& idRecord) {
    static const std::pair<char, const char*> tags[] = {
        {'I', "INDI"}, {'F', "FAM"}, {'R', "REPO"}, {'S', "SOUR"}, {'N', "NOTE"}, {'O', "OBJE"},
        {'E', "_HIST"}, {'H', "HEAD"}, {'M', "SUBM"}, {'C', "SUBN"}, {'G', "_GROUP"},
    };
    if (idRecord.isEmpty()) return {};
    const QChar lettera = idRecord[0].toUpper();
    for (const auto& [l, tag] : tags)
        if (lettera == QLatin1Char(l)) return Variante(QString::fromLatin1(tag));
    return {};
}

QString TipoEvento(const QString& idRecord) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT TagTesto FROM Dati WHERE TagIndiId = ? AND TagTipo = 'TYPE' ORDER BY TagKey"), {idRecord});
    if (!rs.Eof()) return rs.Fields(0).toString();
    return NomeTag(QStringLiteral("_HIST"));
}

QString NotaTag(const QString& tag) {
    const QString nota = ArchivioAperto()
                             .Scalar(QStringLiteral("SELECT %1 FROM Tags WHERE TagId = ?").arg(colonnaTags(QStringLiteral("TagNota"))), {tag})
                             .toString();
    return nota.isEmpty() ? VocStr(511) : nota;
}

QString NomeLivelloPrincipale(const QString& idRecord) {
    return primoTesto(QStringLiteral("SELECT TagTesto FROM Dati WHERE TagTipo = 'NAME' AND TagIndiId = ? AND TagProp = ? ORDER BY TagKey"),
                      {idRecord, idRecord});
}


QString NotaPerChiave(const QString& idRecord, qint32 chiave) {
    return primoTesto(QStringLiteral("SELECT TagNota FROM Dati WHERE TagKey = ? AND TagIndiId = ?"), {chiave, idRecord})
        .left(kLunghezzaAnteprima);
}

QString TestoLivelloPrincipale(const QString& idRecord, const QString& tag) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT TagTesto, TagNota FROM Dati WHERE TagTipo = ? AND TagProp = ? AND TagIndiId = ? ORDER BY TagKey"),
        {tag, idRecord, idRecord});
    if (rs.Eof()) return {};
    if (tag.compare(QLatin1String("NOTE"), Qt::CaseInsensitive) == 0) return rs.Fields(1).toString().left(kLunghezzaAnteprima);
    return rs.Fields(0).toString();
}

QString TitoloSottoTag(const QString& idRecord, qint32 chiave) {
    const QString genitore = chiave == 0 ? idRecord : QString::number(chiave);
    return primoTesto(QStringLiteral("SELECT TagTesto FROM Dati WHERE TagTipo = 'TITL' AND TagProp = ? AND TagIndiId = ? ORDER BY TagKey"),
                      {genitore, idRecord});
}

QString NomeRecord(const QString& idRecord) {
    return primoTesto(QStringLiteral("SELECT TagTesto FROM Dati WHERE TagTipo = 'NAME' AND TagIndiId = ? ORDER BY TagKey"), {idRecord});
}

namespace {

// The names of a family's spouses in the order of their sex codes that the setting
// OrdineListe gives.
QStringList nomiConiugi(const QString& famiglia) {
    // The setting reaches the statement only as one of its two directions.
    const bool discendente = OrdineListe->compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT Individuo.Nome FROM RelConiugi INNER JOIN Individuo ON RelConiugi.IndiId = Individuo.IndiId "
                       "WHERE RelConiugi.FamConiugeId = ? ORDER BY Individuo.Sesso ") +
            (discendente ? QStringLiteral("DESC") : QStringLiteral("ASC")),
        {famiglia});
    QStringList nomi;
    for (; !rs.Eof(); rs.MoveNext()) nomi << rs.Fields(0).toString();
    return nomi;
}

}  // namespace

QString NomiConiugi(const QString& famiglia) {
    QString nomi;
    for (const QString& n : nomiConiugi(famiglia)) nomi += n + QStringLiteral(", ");
    return nomi;
}

// The caption of a family: its first two spouses in NomiConiugi's order joined by text 278.
QString NomeFamiglia(const QString& famiglia) {
    const QStringList nomi = nomiConiugi(famiglia);
    if (nomi.isEmpty()) return {};
    return nomi.size() == 1 ? nomi[0] : nomi[0] + QLatin1Char(' ') + VocStr(278) + QLatin1Char(' ') + nomi[1];
}


void ValiditaFonte(const QString& idRecord, qint32 chiave, ListaVoci& lista, int riga) {
    lista.Ordinamento(false);
    jet::Database& db = ArchivioAperto();
    // The citations and their _VALI rows lie above the parent's key and inside its top-level
    // block, a range of the record's (record, key) index (the block rather than the exact
    // sub-tree, so that rows keyed off the usual steps are still counted); "+TagTipo" keeps
    // the planner on that index (left to choose, it walks the (type, text) index over every
    // SOUR or _VALI row of the archive, once per entry). A parent that is no key reads the
    // record's rows.
    const bool chiaveValida = chiave > 0;
    const qint64 inizio = chiaveValida ? qint64(chiave) : 0;
    const qint64 fine = chiaveValida ? qint64(chiave) - qint64(chiave) % PassoPrincipale + PassoPrincipale
                                     : std::numeric_limits<qint64>::max();
    auto citazioni = db.OpenRecordset(
        QStringLiteral("SELECT TagKey FROM Dati WHERE TagIndiId = ? AND TagKey > ? AND TagKey < ? AND +TagTipo = 'SOUR' "
                       "AND TagProp = ?"),
        {idRecord, inizio, fine, QString::number(chiave)});
    QVariantList parametri{idRecord, inizio, fine};
    for (; !citazioni.Eof(); citazioni.MoveNext()) parametri << QString::number(citazioni.Fields(0).toLongLong());
    const qsizetype n = parametri.size() - 3;
    qsizetype si = 0;
    qsizetype no = 0;
    if (n >= 2) {
        QString segnaposti = QStringLiteral("?");
        for (qsizetype i = 1; i < n; ++i) segnaposti += QStringLiteral(",?");
        auto validita = db.OpenRecordset(
            QStringLiteral("SELECT TagTesto FROM Dati WHERE TagIndiId = ? AND TagKey > ? AND TagKey < ? AND TagProp IN (%1) "
                           "AND +TagTipo = '_VALI'").arg(segnaposti),
            parametri);
        for (; !validita.Eof(); validita.MoveNext()) {
            const QString v = validita.Fields(0).toString();
            if (v.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0) ++si;
            else if (v.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) ++no;
        }
    }
    qsizetype accordo = 0;
    if (n >= 2) {
        if (no == 0) accordo = si == n ? 0 : si;
        else if (si == 0) accordo = no == n ? 0 : no;
        else accordo = si == no && no == n ? 0 : qMax(si, no);
    }
    lista.ImpostaColonna(riga, 2, QString::number(n));
    lista.ImpostaColonna(riga, 3, QString::number(accordo));
    lista.Ordinamento(true);
}


void ElencoMembriGruppo(const QString& membro) {
    FinestraRelazione* relazione = RelazioneScritta();
    if (!relazione) return;
    const QStringList gruppi = GruppiDelMembro(membro);
    if (gruppi.isEmpty()) return;
    const QString aCapo = QStringLiteral("\r\n");
    relazione->AggiungiRiga(aCapo + aCapo + VocStr(255) + aCapo + aCapo, 18, 0, 0);
    for (const QString& gruppo : gruppi) relazione->InserisciTesto(gruppo + QLatin1Char(' ') + NomeRecord(gruppo) + aCapo);
}

}  // namespace stirpo
