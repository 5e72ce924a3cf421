#include "store/Chiavi.h"

#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"

#include <cmath>

namespace stirpo {

namespace {

bool uguale(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Top positions that the calculator never hands out, by the context's tag.
int riservate(bool famIndi, const QString& tipoTag, const QString& contesto) {
    const QString t = contesto.toUpper();
    if (t == QLatin1String("HUSB") || t == QLatin1String("WIFE") || t == QLatin1String("CHIL"))
        return famIndi || uguale(tipoTag, QStringLiteral("ASSO")) || uguale(tipoTag, QStringLiteral("ALIA")) ? 2 : 0;
    if (t == QLatin1String("INDI") || t == QLatin1String("REPO") || t == QLatin1String("SOUR") || t == QLatin1String("OBJE"))
        return 2;
    if (t == QLatin1String("FAM") || t == QLatin1String("_HIST")) return 3;
    return 0;
}

enum class Esito { Chiave, TroppoProfondo, LivelloPieno, Fallito };

struct Risultato {
    Esito esito = Esito::Chiave;
    qint64 chiave = 0;
};

// The first free index among the children's keys (sorted), at the level of the first.
Risultato primoLibero(const QVector<qint64>& figli, int r) {
    const int livello = LivelloChiave(figli.first());
    const qint64 passo = PassoLivello(livello);
    qint64 migliore = 0;
    qint64 c = 0;
    for (qint64 k : figli) {
        ++c;
        if (livello >= 3) {
            if (c >= 9) return {Esito::LivelloPieno, migliore};
            const qint64 cifra = (k / passo) % 10;
            if (cifra != c) return {Esito::Chiave, k + (c - cifra) * passo};
            migliore = k + passo;
        } else if (livello == 2) {
            if (c >= 99) return {Esito::LivelloPieno, migliore};
            const qint64 indice = (k / passo) % 100;
            if (indice != c) return {Esito::Chiave, (k / PassoPrincipale) * PassoPrincipale + c * passo};
            migliore = k + passo;
        } else {
            if (c >= IndiceMassimoPrincipale) return {Esito::LivelloPieno, migliore};
            const qint64 indice = k / PassoPrincipale;
            const qint64 primoLibero = (r + 1) * PassoPrincipale;
            if (c > r && indice > c) return {Esito::Chiave, c * PassoPrincipale};
            if (c < r && indice > r + 1) return {Esito::Chiave, primoLibero};
            if (migliore <= primoLibero && indice != r + 1) migliore = primoLibero;
            else migliore = k + PassoPrincipale;
            c = indice;
        }
    }
    return {Esito::Chiave, migliore};
}

Risultato calcola(Variante& genitore, const QString& idRecord, const QString& tipoTag, const QString& contesto) {
    const bool famIndi = uguale(genitore.toString(), MarcatoreFamIndi);
    qint64 chiaveGenitore = 0;
    bool numerico = ChiaveDaVariante(genitore, &chiaveGenitore);
    const QString g = genitore.toString().trimmed();
    if (g.isEmpty() || g == QLatin1String("0") || (!numerico && !uguale(g, idRecord))) {
        genitore = Variante(idRecord);
        numerico = false;
    }
    const int r = riservate(famIndi, tipoTag, contesto);
    jet::Database& db = *DbArchivio;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT TagKey FROM Dati WHERE TagProp = ? AND TagIndiId = ? ORDER BY TagKey"),
                               {TestoGenitore(genitore), idRecord});
    QVector<qint64> figli;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 k = rs.Fields(0).toLongLong();
        if (k > 0) figli << k;
    }
    if (figli.isEmpty()) {
        if (!numerico) {
            // The top level of a record without rows: an individual starts after its name
            // and sex; any other record at its first position above the reserved ones.
            if (idRecord.startsWith(QLatin1Char('I'), Qt::CaseInsensitive)) return {Esito::Chiave, 3 * PassoPrincipale};
            return {Esito::Chiave, (r + 1) * PassoPrincipale};
        }
        const int livello = LivelloChiave(chiaveGenitore);
        if (livello < 1 || livello >= 7) return {Esito::TroppoProfondo, 0};
        return {Esito::Chiave, chiaveGenitore + PassoLivello(livello + 1)};
    }
    if (uguale(tipoTag, QStringLiteral("MARR"))) {
        const QVariant marr = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'MARR' AND TagIndiId = ?"), {idRecord});
        if (marr.toLongLong() == 0) return {Esito::Chiave, 3 * PassoPrincipale};
    }
    return primoLibero(figli, r);
}

void avvisa(int messaggio, const QStringList& parametri = {}) {
    Chiedi({.testo = messaggio, .icona = 2, .parametri = parametri});
}

// CalcolaChiave's work once the archive is open: the key, or why there is none, after
// its message.
Risultato chiaveCalcolata(Variante& genitore, const QString& idRecord, const QString& tipoTag, const QString& contesto) {
    if (idRecord == IdParcheggio) return {Esito::Fallito, 0};
    Risultato r;
    try {
        r = calcola(genitore, idRecord, tipoTag, contesto);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("CalcolaChiave"), 0);
        return {Esito::Fallito, 0};
    }
    if (r.esito == Esito::TroppoProfondo) avvisa(76);
    else if (r.esito == Esito::LivelloPieno) avvisa(77);
    return r;
}

}  // namespace

int LivelloChiave(qint64 chiave) {
    if (chiave <= 0) return 0;
    int zeri = 0;
    while (chiave % 10 == 0 && zeri < 9) {
        chiave /= 10;
        ++zeri;
    }
    if (zeri >= 7) return 1;
    if (zeri >= 5) return 2;
    return 7 - zeri;
}

qint64 PassoLivello(int livello) {
    static constexpr qint64 passi[8] = {0, 10000000, 100000, 10000, 1000, 100, 10, 1};
    return livello >= 1 && livello <= 7 ? passi[livello] : 0;
}

bool ChiaveDaVariante(const Variante& valore, qint64* chiave) {
    if (!valore.haValore()) return false;
    bool ok = false;
    const double d = valore.valore().toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    if (chiave) *chiave = qint64(std::llround(d));
    return true;
}

QString TestoGenitore(const Variante& genitore) {
    qint64 k = 0;
    if (ChiaveDaVariante(genitore, &k)) return QString::number(k);
    return genitore.toString();
}

bool ChiaveEsistente(const QString& idRecord, qint64 chiave) {
    jet::Database& db = *DbArchivio;
    if (db.Scalar(QStringLiteral("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagKey = ?"), {idRecord, chiave}).toLongLong() > 0)
        return true;
    if (idRecord.startsWith(QLatin1Char('I'), Qt::CaseInsensitive) && (chiave == PassoPrincipale || chiave == 2 * PassoPrincipale))
        return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM Individuo WHERE IndiId = ?"), {idRecord}).toLongLong() > 0;
    return false;
}

EsitoScrittura SegnalaChiaveMancante(const QString& idRecord, qint64 chiave) {
    avvisa(9501, {QString::number(chiave), idRecord});
    return EsitoScrittura::Rifiutato;
}

QString ContestoChiave(const QString& idRecord, const QString& contesto) {
    return contesto.isEmpty() ? TagDaPrefisso(idRecord).toString() : contesto;
}

std::optional<qint32> CalcolaChiave(Variante& genitore, const QString& idRecord, const QString& tipoTag,
                                    const QString& contesto) {
    if (!ApriArchivio()) return std::nullopt;
    const Risultato r = chiaveCalcolata(genitore, idRecord, tipoTag, contesto);
    if (r.esito != Esito::Chiave) return std::nullopt;
    return qint32(r.chiave);
}

}  // namespace stirpo
