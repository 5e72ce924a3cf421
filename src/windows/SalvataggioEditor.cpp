#include "windows/SalvataggioEditor.h"

#include "dates/Date.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Elimina.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Transazioni.h"

namespace stirpo {

namespace {

const QDate kGiornoZero(1899, 12, 30);

bool conta(const QString& sql, const QString& id) { return ArchivioAperto().Scalar(sql, {id}).toLongLong() > 0; }

// The key of the row of a tag under a parent (the record ID or a key), 0 when none.
qint64 rigaFiglia(const QString& idRecord, const QString& genitore, const QString& tag) {
    const QVariant v = ArchivioAperto().Scalar(
        QStringLiteral("SELECT TagKey FROM Dati WHERE TagIndiId = ? AND TagProp = ? AND TagTipo = ? ORDER BY TagKey"),
        {idRecord, genitore, tag});
    return v.isNull() ? 0 : v.toLongLong();
}

}  // namespace

bool RecordEsistente(const QString& idRecord) {
    if (idRecord.startsWith(QLatin1Char('I'), Qt::CaseInsensitive))
        return conta(QStringLiteral("SELECT COUNT(*) FROM Individuo WHERE IndiId = ?"), idRecord);
    if (conta(QStringLiteral("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ?"), idRecord)) return true;
    if (!idRecord.startsWith(QLatin1Char('F'), Qt::CaseInsensitive)) return false;
    return conta(QStringLiteral("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = ?"), idRecord) ||
           conta(QStringLiteral("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = ?"), idRecord);
}

EsitoSalvataggio SalvaRecord(const Salvataggio& s, QString* idScritto, double* giorno) {
    try {
        if (!s.idRecord.isEmpty() && !RecordEsistente(s.idRecord)) {
            Avviso(9602, 2, s.idRecord);
            return EsitoSalvataggio::RecordMancante;
        }
        QString id = s.idRecord;
        double giornoScritto = 0;
        const bool fatto = InTransazioneAnnullabile([&] {
            for (qint64 chiave : s.righeEliminate)
                if (ChiaveEsistente(s.idRecord, chiave)) EliminaSottoalbero(s.idRecord, chiave);
            if (s.scrivi) id = s.scrivi();
            if (s.timbro && !id.isEmpty()) {
                const std::optional<double> g = ScriviCambio(id, *s.timbro, s.nuovoCambio);
                if (!g) throw Annullamento{};
                giornoScritto = *g;
            }
        });
        if (!fatto) return EsitoSalvataggio::Rifiutato;
        if (idScritto) *idScritto = id;
        if (giorno && s.timbro) *giorno = giornoScritto;
        return EsitoSalvataggio::Salvato;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(s.procedura, 0);
        return EsitoSalvataggio::Errore;
    }
}

std::optional<double> ScriviCambio(const QString& idRecord, const QDateTime& quando, bool nuovo) {
    const double giorno = double(kGiornoZero.daysTo(quando.date()));
    qint64 chan = nuovo ? 0 : rigaFiglia(idRecord, idRecord, QStringLiteral("CHAN"));
    if (chan == 0) {
        Variante padre(idRecord);
        const EsitoScrittura riga = SalvaTag(idRecord, padre, true, MarcatoreSenzaValore, QStringLiteral("CHAN"), 0);
        if (Rifiutata(riga)) return std::nullopt;
        chan = riga.chiave;
    }
    qint64 data = rigaFiglia(idRecord, QString::number(chan), QStringLiteral("DATE"));
    Variante padreData{qlonglong(chan)};
    const EsitoScrittura rigaData = SalvaData(idRecord, padreData, 1, Variante(QStringLiteral("!!/$$")), Variante(giorno),
                                              Variante(), qint32(data));
    if (Rifiutata(rigaData)) return std::nullopt;
    if (data == 0) data = rigaData.chiave;
    const qint64 ora = rigaFiglia(idRecord, QString::number(data), QStringLiteral("TIME"));
    Variante padreOra{qlonglong(data)};
    if (Rifiutata(SalvaTag(idRecord, padreOra, true, quando.time().toString(QStringLiteral("hh:mm:ss")),
                           QStringLiteral("TIME"), qint32(ora))))
        return std::nullopt;
    return giorno;
}

double LeggiCambio(const QString& idRecord) {
    const qint64 chan = rigaFiglia(idRecord, idRecord, QStringLiteral("CHAN"));
    if (chan == 0) return 0;
    const QVariant v = ArchivioAperto().Scalar(
        QStringLiteral("SELECT TagData1 FROM Dati WHERE TagIndiId = ? AND TagProp = ? AND TagTipo = 'DATE' ORDER BY TagKey"),
        {idRecord, QString::number(chan)});
    return v.isNull() ? 0 : v.toDouble();
}

EsitoScrittura SalvaCampo(const QString& idRecord, const Variante& genitore, bool cambiato, const QString& testo,
                          const QString& tipoTag, qint32 chiave) {
    if (!cambiato) return EsitoScrittura::Fatto;
    if (chiave == 0 && testo.trimmed().isEmpty()) return EsitoScrittura::Fatto;
    return SalvaTag(idRecord, genitore, true, testo, tipoTag, chiave);
}

}  // namespace stirpo
