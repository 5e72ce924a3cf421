#include "shell/ImmaginiRecord.h"

#include "platform/jet/Jet.h"
#include "shell/Condivise.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/Transazioni.h"
#include "windows/Attivazione.h"
#include "windows/ScrittureContesto.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <algorithm>

namespace stirpo {

namespace {

// The paths of the linked object records, then those of the objects written inside the
// record, with the key of the OBJE row that leads to them.
const QString kImmagini = QStringLiteral(
    "SELECT f.TagNota, f.TagTesto, o.TagKey FROM Dati AS o INNER JOIN Dati AS f ON o.TagTesto = f.TagIndiId "
    "WHERE o.TagTipo = 'OBJE' AND o.TagIndiId = ? AND f.TagTipo = 'FILE' "
    "UNION ALL "
    "SELECT f.TagNota, f.TagTesto, o.TagKey FROM Dati AS o INNER JOIN Dati AS f "
    "ON f.TagIndiId = o.TagIndiId AND f.TagProp = CStr(o.TagKey) "
    "WHERE o.TagTipo = 'OBJE' AND o.TagIndiId = ? AND f.TagTipo = 'FILE' "
    "ORDER BY 3");

bool esiste(const QString& p) { return !p.isEmpty() && QFileInfo(p).isFile(); }

}  // namespace

QString TrovaFileOggetto(const QString& percorso) {
    const QString p = percorso.trimmed();
    if (p.isEmpty()) return {};
    if (esiste(p)) return p;
    const QString barre = QString(p).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (esiste(barre)) return barre;
    const QString nome = NomeFileDaPercorso(p);
    if (nome.isEmpty()) return {};
    QStringList cartelle;
    if (!CartellaOggetti->isEmpty()) cartelle << CartellaOggetti;
    if (!ArchivioCorrente.isEmpty()) cartelle << QFileInfo(ArchivioCorrente).absolutePath();
    for (const QString& c : cartelle) {
        const QString q = c + QLatin1Char('/') + nome;
        if (esiste(q)) return q;
    }
    return {};
}

bool FileImmagine(const QString& file) {
    if (!esiste(file)) return false;
    QImageReader lettore(file);
    lettore.setDecideFormatFromContent(true);
    return lettore.canRead();
}

QString ChiaveAnteprima(const QString& idRecord, qint64 chiave) {
    return idRecord + QStringLiteral("???") + QString::number(chiave);
}

QVector<ImmagineRecord> ImmaginiRecord(const QString& idRecord) {
    QVector<ImmagineRecord> tutte;
    if (idRecord.isEmpty() || !DbArchivio) return tutte;
    const QVariant marcata = DbArchivio->Scalar(
        QStringLiteral("SELECT TagProp FROM Dati WHERE TagTipo = '_TPIC' AND TagIndiId = ? ORDER BY TagKey"), {idRecord});
    const qint64 chiaveMarcata = marcata.isNull() ? -1 : marcata.toString().toLongLong();
    auto s = DbArchivio->Prepare(kImmagini);
    s->bindText(0, idRecord);
    s->bindText(1, idRecord);
    QSet<QString> visti;
    while (s->step()) {
        const QString percorso = s->isNull(0) ? s->text(1) : s->text(0);
        const qint64 chiave = s->integer(2);
        const QString file = TrovaFileOggetto(percorso);
        if (file.isEmpty()) continue;
        const QString chi = file + QLatin1Char('|') + QString::number(chiave);
        if (visti.contains(chi)) continue;
        visti.insert(chi);
        tutte.push_back({file, chiave, chiave == chiaveMarcata});
    }
    std::stable_partition(tutte.begin(), tutte.end(), [](const ImmagineRecord& i) { return i.segnata; });
    return tutte;
}

QVector<ImmagineRecord> ImmaginiIndividuo(const QString& idIndividuo) {
    QVector<ImmagineRecord> tutte;
    if (idIndividuo.isEmpty() || !DbArchivio) return tutte;
    const QVariant marcata = DbArchivio->Scalar(
        QStringLiteral("SELECT TagProp FROM Dati WHERE TagTipo = '_TPIC' AND TagIndiId = ? ORDER BY TagKey"),
        {idIndividuo});
    bool numero = false;
    const qint64 chiaveMarcata = marcata.isNull() ? -1 : marcata.toString().trimmed().toLongLong(&numero);
    auto s = DbArchivio->Prepare(QStringLiteral(
        "SELECT DISTINCT CStr(f.TagNota), o.TagKey FROM Dati AS o INNER JOIN Dati AS f ON o.TagTesto = f.TagIndiId "
        "WHERE o.TagTipo = 'OBJE' AND o.TagIndiId = ? AND f.TagTipo = 'FILE' ORDER BY 2, 1"));
    s->bindText(0, idIndividuo);
    while (s->step()) {
        const qint64 chiave = s->integer(1);
        tutte.push_back({TrovaFileOggetto(s->isNull(0) ? QString() : s->text(0)), chiave,
                         numero && chiave == chiaveMarcata});
    }
    return tutte;
}

bool CambiaImmagineAlbero(const QString& idRecord, qint64 chiave) {
    jet::Database& db = ArchivioAperto();
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT TagProp, TagTipo, TagKey FROM Dati WHERE TagTipo = '_TPIC' AND TagIndiId = ? ORDER BY TagKey"),
        {idRecord});
    auto segna = [&] {
        Variante genitore(QString::number(chiave));
        SegnaEsito(SalvaTag(idRecord, genitore, true, VocStr(622), QStringLiteral("_TPIC"), 0));
    };
    auto togli = [&](qint64 k) {
        db.Execute(QStringLiteral("DELETE FROM Dati WHERE TagIndiId = ? AND TagKey = ?"), {idRecord, k});
    };
    auto chiedi = [](int messaggio) {
        return Chiedi({.testo = messaggio, .icona = 3, .pulsanti = {6, 7}}) == 6;
    };
    if (rs.Eof()) {
        if (!chiedi(797)) return false;
        InTransazione(segna);
    } else {
        const qint64 k = rs.Fields(2).toLongLong();
        bool numero = false;
        const qint64 p = rs.Fields(0).toString().trimmed().toLongLong(&numero);
        // A mark whose parent is no key is a damaged row: the error goes to the caller.
        if (!numero)
            throw jet::JetError(13, QStringLiteral("Type mismatch."));
        if (p == chiave) {
            if (!chiedi(795)) return false;
            InTransazione([&] { togli(k); });
        } else {
            if (!chiedi(796)) return false;
            // The old mark goes and the new one comes together, or neither.
            InTransazione([&] {
                togli(k);
                segna();
            });
        }
    }
    AggiornaAlberoCorrente();
    return true;
}

void CambiaImmagineAlberoDaMenu(const QString& idRecord, qint64 chiave) {
    try {
        CambiaImmagineAlbero(idRecord, chiave);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("CambiaImmagineAlbero"), 0);
    }
}

}  // namespace stirpo
