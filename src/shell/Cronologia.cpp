#include "shell/Cronologia.h"

#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/Condivise.h"
#include "shell/Impostazioni.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Individui.h"
#include "store/OperazioniFile.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "store/Transazioni.h"
#include "windows/Condivise.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <limits>

namespace stirpo {

namespace {

constexpr qint32 kPrimoNome = std::numeric_limits<qint32>::min();

QString gUltimaChiave;   // the last visit recorded in this run
std::function<QDateTime()> gOrologio;

QDateTime adesso() { return gOrologio ? gOrologio() : QDateTime::currentDateTime(); }

// The first character of a locale format that is not one of the field letters.
QChar separatore(const QString& formato, const QString& lettere, QChar predefinito) {
    for (QChar c : formato)
        if (!lettere.contains(c) && !c.isSpace()) return c;
    return predefinito;
}

// Writes the entries again under the names from the lowest up, in the same order: the
// next name would not fit in 32 bits.
void rinumera(const QVector<QPair<QString, QString>>& voci) {
    registry::DeleteSetting(AppImpostazioni, SezioneCrono);
    qint64 nome = kPrimoNome;
    for (const auto& v : voci) registry::SaveSetting(AppImpostazioni, SezioneCrono, QString::number(nome++), v.second);
}

// The counter column that holds the next number of a kind letter.
QString colonnaContatore(QChar lettera) {
    switch (lettera.toUpper().unicode()) {
    case 'I': return QStringLiteral("NumIndividui");
    case 'F': return QStringLiteral("NumFamiglie");
    case 'S': return QStringLiteral("NumSorgenti");
    case 'R': return QStringLiteral("NumCollezioni");
    case 'N': return QStringLiteral("NumNote");
    case 'O': return QStringLiteral("NumOggetti");
    case 'E': return QStringLiteral("NumAvvenimenti");
    case 'M': return QStringLiteral("NumMittenti");
    case 'C': return QStringLiteral("NumContenuti");
    case 'H': return QStringLiteral("NumIntestazioni");
    case 'G': return QStringLiteral("NumGruppi");
    default: return {};
    }
}

// The table and column that hold the records of a kind letter.
QString tabellaDi(QChar lettera) {
    return lettera.toUpper() == QLatin1Char('I') ? QStringLiteral("Individuo") : QStringLiteral("Dati");
}
QString colonnaIdDi(QChar lettera) {
    return lettera.toUpper() == QLatin1Char('I') ? QStringLiteral("IndiId") : QStringLiteral("TagIndiId");
}

bool esisteRecord(const QString& id) {
    if (id.isEmpty()) return false;
    const QChar l = id[0];
    return !ArchivioAperto()
                .Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? LIMIT 1").arg(colonnaIdDi(l), tabellaDi(l)), {id})
                .isNull();
}

}  // namespace

bool LeggiVoceCronologia(const QString& nome, const QString& testo, VoceCronologia& voce) {
    const int terza = testo.lastIndexOf(QLatin1Char('|'));
    const int seconda = terza > 0 ? testo.lastIndexOf(QLatin1Char('|'), terza - 1) : -1;
    const int prima = seconda > 0 ? testo.lastIndexOf(QLatin1Char('|'), seconda - 1) : -1;
    if (prima < 0) return false;
    voce.nome = nome;
    voce.archivio = testo.left(prima);
    voce.id = testo.mid(prima + 1, seconda - prima - 1);
    voce.tag = testo.mid(seconda + 1, terza - seconda - 1);
    voce.quando = testo.mid(terza + 1);
    return true;
}

QVector<VoceCronologia> VociCronologia() {
    QVector<VoceCronologia> voci;
    for (const auto& [nome, testo] : registry::GetAllSettings(AppImpostazioni, SezioneCrono)) {
        VoceCronologia v;
        if (LeggiVoceCronologia(nome, testo, v)) voci << v;
    }
    return voci;
}

bool StessoArchivio(const QString& archivioVoce, const QString& archivio) {
    if (archivioVoce.isEmpty() || archivio.isEmpty()) return false;
    const QString a = QFileInfo(archivioVoce).canonicalFilePath();
    if (!a.isEmpty() && a == QFileInfo(archivio).canonicalFilePath()) return true;
    return archivioVoce.compare(archivio, Qt::CaseInsensitive) == 0;
}

QString TestoDataCronologia(const QDateTime& quando) {
    const QLocale l = QLocale::system();
    const QChar d = separatore(l.dateFormat(QLocale::ShortFormat), QStringLiteral("dMyg"), QLatin1Char('/'));
    const QChar t = separatore(l.timeFormat(QLocale::ShortFormat), QStringLiteral("hHmsaAptz"), QLatin1Char(':'));
    const QDate g = quando.date();
    const QTime o = quando.time();
    return QStringLiteral("%1%2%3%2%4 %5%6%7")
        .arg(g.year(), 4, 10, QLatin1Char('0'))
        .arg(d)
        .arg(g.month(), 2, 10, QLatin1Char('0'))
        .arg(g.day(), 2, 10, QLatin1Char('0'))
        .arg(o.hour(), 2, 10, QLatin1Char('0'))
        .arg(t)
        .arg(o.minute(), 2, 10, QLatin1Char('0'));
}

void RegistraCronologia(const QString& id, const QString& tag) {
    if (BloccaCronologia == 1) return;
    const QString chiave = ArchivioCorrente + QLatin1Char('|') + id + QLatin1Char('|') + tag;
    if (chiave.compare(gUltimaChiave, Qt::CaseInsensitive) == 0) return;
    const QString testo = chiave + QLatin1Char('|') + TestoDataCronologia(adesso());
    QVector<QPair<QString, QString>> voci = registry::GetAllSettings(AppImpostazioni, SezioneCrono);
    if (voci.isEmpty()) {
        registry::SaveSetting(AppImpostazioni, SezioneCrono, QString::number(kPrimoNome), testo);
    } else {
        qint64 massimo = kPrimoNome;
        for (const auto& v : voci) {
            bool numero = false;
            const qint32 n = v.first.toInt(&numero);
            if (numero) massimo = std::max<qint64>(massimo, n);
        }
        if (massimo >= std::numeric_limits<qint32>::max()) {
            rinumera(voci);
            massimo = kPrimoNome + voci.size() - 1;
        }
        registry::SaveSetting(AppImpostazioni, SezioneCrono, QString::number(massimo + 1), testo);
        voci = registry::GetAllSettings(AppImpostazioni, SezioneCrono);
        const int limite = std::max<int>(1, NumeroVociCronologia);
        for (int i = 0; i + limite < voci.size(); ++i) registry::DeleteSetting(AppImpostazioni, SezioneCrono, voci[i].first);
    }
    gUltimaChiave = chiave;
}

QVector<RigaCronologia> RigheCronologia(int& conteggio) {
    conteggio = 0;
    const QVector<QPair<QString, QString>> tutte = registry::GetAllSettings(AppImpostazioni, SezioneCrono);
    if (tutte.isEmpty()) return {};
    if (!ApriData(QString())) return {};
    QVector<RigaCronologia> righe;
    for (auto it = tutte.crbegin(); it != tutte.crend(); ++it) {
        VoceCronologia v;
        if (!LeggiVoceCronologia(it->first, it->second, v) || !StessoArchivio(v.archivio, ArchivioCorrente)) continue;
        righe << RigaCronologia{v.id, v.tag.isEmpty() ? TitoloRecord(v.id) : NomeTag(v.tag), v.quando};
    }
    conteggio = int(tutte.size());
    return righe;
}

QString UltimoDelTipo(QChar lettera) {
    const QString contatore = colonnaContatore(lettera);
    if (contatore.isEmpty()) return {};
    jet::Database& db = ArchivioAperto();
    const QString prefisso = QString(lettera.toUpper());
    // The counter holds the next number: the highest record is at most one below it, and
    // it is looked for downwards in batches of indexed lookups rather than by reading
    // every record of the kind.
    constexpr int kLotto = 64;
    constexpr int kLottiMassimi = 16;
    const qint64 prossimo = db.Scalar(QStringLiteral("SELECT %1 FROM Principale").arg(contatore)).toLongLong();
    qint64 n = prossimo - 1;
    const QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IN (%3)")
                            .arg(colonnaIdDi(lettera), tabellaDi(lettera), QStringLiteral("?,").repeated(kLotto - 1) + QLatin1Char('?'));
    for (int lotto = 0; lotto < kLottiMassimi && n >= 0; ++lotto) {
        QVariantList ids;
        for (int i = 0; i < kLotto; ++i) ids << (n - i >= 0 ? prefisso + QString::number(n - i) : QString());
        qint64 migliore = -1;
        QString trovato;
        for (auto rs = db.OpenRecordset(sql, ids); !rs.Eof(); rs.MoveNext()) {
            const QString id = rs.Fields(0).toString();
            bool numero = false;
            const qint64 v = id.mid(1).toLongLong(&numero);
            if (numero && v > migliore) {
                migliore = v;
                trovato = id;
            }
        }
        if (!trovato.isEmpty()) return trovato;
        n -= kLotto;
    }
    // Far below the counter, or a counter behind the records: the kind's own range of
    // the index, the longest number first (same length: the text orders the digits).
    return db.Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? AND %1 < ? ORDER BY LENGTH(%1) DESC, %1 DESC LIMIT 1")
                         .arg(colonnaIdDi(lettera), tabellaDi(lettera)),
                     {prefisso, QString(QChar(prefisso[0].unicode() + 1))})
        .toString();
}

QString UltimoVisitato(QString& tag, bool archivioScelto) {
    if (tag.compare(QLatin1String("_HIST"), Qt::CaseInsensitive) == 0) tag = QStringLiteral("EVEN");
    else if (tag.compare(QLatin1String("_GROUP"), Qt::CaseInsensitive) == 0) tag = QStringLiteral("GROUP");
    const bool qualsiasi = FinestraIniziale == 16;
    const QString lettera = tag.left(1);
    auto delTipo = [&](const VoceCronologia& v) {
        if (v.id.isEmpty()) return false;
        return qualsiasi || (!lettera.isEmpty() && v.id.startsWith(lettera, Qt::CaseInsensitive));
    };

    QString id;
    const QVector<VoceCronologia> voci = VociCronologia();
    for (auto it = voci.crbegin(); it != voci.crend() && id.isEmpty(); ++it) {
        const VoceCronologia& v = *it;
        if (archivioScelto) {
            if (StessoArchivio(v.archivio, ArchivioCorrente) && delTipo(v)) id = v.id;
            continue;
        }
        // A history archive missing now is passed over and its entry kept.
        if (!BuonFile(v.archivio, false, true, true)) continue;
        const int nodo = CercaNodoArchivio(NodiAlberoCorrenti(), v.archivio);
        if (nodo < 0) {
            // It cannot become current; no start archive is usable either.
            registry::SaveSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("arc"), QString());
            ArchivioPredefinito->clear();
            continue;
        }
        if (!delTipo(v)) continue;
        id = v.id;
        ArchivioCorrente = NodiAlberoCorrenti()[nodo].chiave;
    }

    if (!ApriData(QString())) return id;
    if (!id.isEmpty()) {
        CambiaSelezione({.tag = TagDaPrefisso(id).toString()});
        if (!esisteRecord(id)) id.clear();
    }
    if (id.isEmpty() && !qualsiasi && !lettera.isEmpty()) id = UltimoDelTipo(lettera[0]);
    return id;
}

QString TitoloRecord(const QString& id) {
    const QChar l = id.isEmpty() ? QChar() : id[0].toUpper();
    if (l == QLatin1Char('I')) return NomeIndividuo(id);
    if (l == QLatin1Char('F')) return NomeFamiglia(id);
    QString tipo;
    switch (l.unicode()) {
    case 'R': case 'M': tipo = QStringLiteral("NAME"); break;
    case 'S': case 'O': tipo = QStringLiteral("TITL"); break;
    case 'N': tipo = QStringLiteral("NOTE"); break;
    case 'H': tipo = QStringLiteral("SOUR"); break;
    case 'C': tipo = QStringLiteral("FAMF"); break;
    case 'E': tipo = QStringLiteral("TYPE"); break;
    default: return VocStr(55);
    }
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT TagTesto, TagNota FROM Dati WHERE TagIndiId = ? AND TagProp = ? AND TagTipo = ? ORDER BY TagKey LIMIT 1"),
        {id, id, tipo});
    if (rs.Eof()) return VocStr(55);
    // A row without value gives the empty title, so one such record does not cut the
    // recent-data list short.
    if (l == QLatin1Char('N') || l == QLatin1Char('H')) return rs.Fields(1).toString().left(30);
    return rs.Fields(0).toString();
}

void ImpostaOrologioCronologia(std::function<QDateTime()> orologio) { gOrologio = std::move(orologio); }

void AzzeraCronologia() {
    gUltimaChiave.clear();
    gOrologio = nullptr;
}

}  // namespace stirpo
