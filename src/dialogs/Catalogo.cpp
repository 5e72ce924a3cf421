#include "dialogs/Catalogo.h"

#include "store/OperazioniFile.h"
#include "store/TipiFinestre.h"

#include <QDir>
#include <QFileInfo>

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool stessaCartella(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void aggiungiArchivi(const QString& cartella, QStringList& out) {
    QString base = cartella;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (base.size() > 1 && base.endsWith(QLatin1Char('/'))) base.chop(1);
    const QFileInfoList file = QDir(base).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : file)
        if (f.suffix().compare(QLatin1String("rdb"), Qt::CaseInsensitive) == 0) out << base + QLatin1Char('/') + f.fileName();
}

}  // namespace

QVector<ValoreCatalogo> ValoriCatalogo(jet::Database& db, const QString& tag, const QString& prefisso) {
    QVector<ValoreCatalogo> out;
    if (uguale(tag, "FILE")) {
        auto st = db.Prepare(QStringLiteral("SELECT TagNota FROM Dati WHERE TagTipo = ?"));
        st->bind(0, tag);
        while (st->step()) {
            const QString v = st->text(0);
            out.push_back({v, v.trimmed().isEmpty(), QStringLiteral("?")});
        }
        return out;
    }
    // The prefix as characters: its first characters compared without regard to case.
    QString sql = QStringLiteral("SELECT TagTesto, Count(*) FROM Dati WHERE TagTipo = ?");
    QVariantList parametri{tag};
    if (!prefisso.isEmpty()) {
        sql += QStringLiteral(" AND substr(TagTesto, 1, ?) = ? COLLATE NOCASE");
        parametri << qint64(prefisso.size()) << prefisso;
    }
    sql += QStringLiteral(" GROUP BY TagTesto ORDER BY TagTesto");
    auto st = db.Prepare(sql);
    st->bindAll(parametri);
    int vuota = -1;
    while (st->step()) {
        const bool nullo = st->isNull(0);
        const QString v = st->text(0);
        const qint64 n = st->integer(1);
        if (nullo || v.trimmed().isEmpty()) {
            if (vuota < 0) {
                vuota = int(out.size());
                out.push_back({QString(), true, QString::number(n)});
            } else {
                out[vuota].conteggio = QString::number(out[vuota].conteggio.toLongLong() + n);
            }
            continue;
        }
        out.push_back({v, false, QString::number(n)});
    }
    return out;
}

QStringList RecordDelValore(jet::Database& db, const QString& tag, const ValoreCatalogo& valore) {
    std::unique_ptr<jet::Statement> st;
    if (uguale(tag, "FILE")) {
        st = db.Prepare(QStringLiteral("SELECT DISTINCT TagIndiId FROM Dati WHERE TagTipo = 'FILE' AND trim(TagNota) = ?"));
        st->bind(0, valore.valore.trimmed());
    } else if (valore.vuoto) {
        st = db.Prepare(QStringLiteral(
            "SELECT DISTINCT TagIndiId FROM Dati WHERE TagTipo = ? AND (TagTesto IS NULL OR trim(TagTesto) = '')"));
        st->bind(0, tag);
    } else {
        st = db.Prepare(QStringLiteral("SELECT DISTINCT TagIndiId FROM Dati WHERE TagTipo = ? AND TagTesto = ?"));
        st->bindAll({tag, valore.valore});
    }
    QStringList out;
    while (st->step()) {
        const QString id = st->text(0);
        if (!id.trimmed().isEmpty()) out << id;
    }
    return out;
}

QStringList ArchiviCatalogo(const QStringList& cartelle, const QString& cartellaProgramma) {
    QStringList out;
    for (const QString& cartella : cartelle) {
        if (cartella.trimmed().isEmpty() || stessaCartella(cartella, cartellaProgramma)) continue;
        // A folder that is not there is reported as BuonFile reports a missing path.
        if (!QFileInfo(cartella).isDir()) {
            BuonFile(cartella, false, false, false);
            continue;
        }
        aggiungiArchivi(cartella, out);
    }
    if (!cartellaProgramma.isEmpty()) aggiungiArchivi(cartellaProgramma, out);
    return out;
}

QString CasellaCatalogo(GenereFinestra finestra, int indice) {
    if (indice < 0) return {};
    if (finestra == Editor(TipoRecord::Indi) || finestra == Editor(TipoRecord::Fam)) return QStringLiteral("Text3_%1").arg(indice);
    if (finestra == Editor(TipoRecord::Repo))
        return indice < 10 ? QStringLiteral("Text1_%1").arg(indice) : QStringLiteral("Text2_%1").arg(indice - 10);
    if (finestra == Editor(TipoRecord::Sour))
        return indice < 20 ? QStringLiteral("Text1_%1").arg(indice) : QStringLiteral("Text2_%1").arg(indice - 20);
    for (int tipo : {TipoRecord::Note, TipoRecord::Obje, TipoRecord::Even, TipoRecord::Head, TipoRecord::Subm,
                     TipoRecord::Subn, TipoRecord::Group})
        if (finestra == Editor(tipo)) return QStringLiteral("Text1_%1").arg(indice);
    return {};
}

}  // namespace stirpo
