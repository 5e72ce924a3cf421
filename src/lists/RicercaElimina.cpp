#include "lists/RicercaElimina.h"

#include "lists/Ricerca.h"
#include "platform/jet/Jet.h"
#include "platform/presenter/Presenter.h"
#include "store/Condivise.h"
#include "store/Elimina.h"
#include "store/LavoroLungo.h"
#include "store/Monitor.h"
#include "store/Testi.h"
#include "store/Transazioni.h"
#include "windows/Avvisi.h"

namespace stirpo {

namespace {

enum class Esito { Fatto, Interrotto, Errore };

// The tag of the row a hit stands for; nullopt when the row is gone (it went with the
// subtree of an earlier hit of the run, or was deleted since the search).
std::optional<QString> tagDellaRiga(jet::Statement& s, const QString& id, qint64 chiave) {
    s.reset();
    s.bindText(0, id);
    s.bindInt(1, chiave);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

}  // namespace

void EliminaColpi(PaginaRicerca& pagina) {
    LavoroLungo lavoro(322);
    if (!lavoro.avviato()) return;
    const QString titolo = VocStr(322);
    const QString riga2 = VocStr(388);
    const QString riga3 = VocStr(389);
    MonitorMostra(titolo, QString(), riga2, riga3);
    lavoro.turnoOra();

    const int n = pagina.NumeroColpi();
    std::vector<Colpo> prima;
    prima.reserve(size_t(n));
    for (int i = 0; i < n; ++i) prima.push_back(pagina.ColpoInPosizione(i));
    std::vector<Colpo> restano;
    qint32 eliminati = 0;
    Esito esito = Esito::Fatto;

    jet::Database& db = ArchivioAperto();
    // One transaction for the run: each deletion nests in it, and only the end commits.
    jet::TransactionGuard<jet::Database> transazione(db);
    try {
        const std::unique_ptr<jet::Statement> tipo =
            db.Prepare(QStringLiteral("SELECT TagTipo FROM Dati WHERE TagIndiId = ? AND TagKey = ?"));
        for (int i = 0; i < n && esito == Esito::Fatto; ++i) {
            const auto mostra = [&] {
                MonitorMostra(titolo, QStringLiteral("Voce n. : ") + QString::number(i + 1), riga2, riga3, i, n);
            };
            if (!lavoro.passo(mostra)) {
                esito = Esito::Interrotto;
                break;
            }
            const Colpo& c = prima[size_t(i)];
            const std::optional<Restrizione> r = RestrizioneDi(0, c);
            // A hit without a tag key (an unreferenced record, a person) stands for a
            // whole record, which the lists delete, not this.
            if (!r || !r->chiave) {
                restano.push_back(c);
                continue;
            }
            const std::optional<QString> tag = tagDellaRiga(*tipo, c.testo, *r->chiave);
            if (!tag) continue;
            if (RigaStrutturale(*tag)) {
                restano.push_back(c);
                continue;
            }
            EsitoAnnullato = 0;
            InformazioniElimina(c.testo, qint32(*r->chiave), 0);
            if (EsitoAnnullato == 1) {
                // A fixed row of the archive's own records is refused with its message and
                // leaves the list; any other failure ends the run.
                if (!RigaProtetta(c.testo, *r->chiave)) esito = Esito::Errore;
                continue;
            }
            ++eliminati;
        }
        if (esito == Esito::Fatto && Interruzione) esito = Esito::Interrotto;
        if (esito == Esito::Fatto) transazione.Commit();
        else transazione.Rollback();
    } catch (const std::exception&) {
        // The guard rolls back what the run wrote (a failed commit has already).
        esito = Esito::Errore;
    }

    pagina.SvuotaColpi();
    switch (esito) {
    case Esito::Fatto:
        pagina.AggiungiColpi(restano);
        pagina.Stato(QString::number(eliminati) + QLatin1Char(' ') + VocStr(10060) + QStringLiteral(", ") +
                     QString::number(restano.size()) + QLatin1Char(' ') + VocStr(10061));
        if (eliminati > 0) AvvisaArchivio(ArchivioCorrente);
        break;
    case Esito::Interrotto:
        pagina.AggiungiColpi(prima);
        pagina.Stato(VocStr(10062));
        break;
    case Esito::Errore:
        pagina.AggiungiColpi(prima);
        pagina.Stato(VocStr(10063));
        break;
    }
}

}  // namespace stirpo
