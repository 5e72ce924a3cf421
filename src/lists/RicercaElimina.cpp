#include "lists/RicercaElimina.h"

#include "lists/Ricerca.h"
#include "platform/jet/Jet.h"
#include "platform/presenter/Presenter.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Elimina.h"
#include "store/LavoroLungo.h"
#include "store/Monitor.h"
#include "store/Testi.h"
#include "store/Transazioni.h"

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

// What deleting the row of one hit came to.
enum class Voce {
    Resta,       // the hit stays in the list: a whole record, or a row the lists keep
    Tolta,       // the hit leaves the list: its row is gone, or is a refused fixed row
    Eliminata,   // the row was deleted
    Errore       // the deletion failed; the run ends
};

Voce eliminaVoce(jet::Statement& tipo, const Colpo& c) {
    const std::optional<Restrizione> r = RestrizioneDi(0, c);
    // A hit without a tag key (an unreferenced record, a person) stands for a
    // whole record, which the lists delete, not this.
    if (!r || !r->chiave) return Voce::Resta;
    const std::optional<QString> tag = tagDellaRiga(tipo, c.testo, *r->chiave);
    if (!tag) return Voce::Tolta;
    if (RigaStrutturale(*tag)) return Voce::Resta;
    if (Rifiutata(InformazioniElimina(c.testo, qint32(*r->chiave), 0))) {
        // A fixed row of the archive's own records is refused with its message and
        // leaves the list; any other failure ends the run.
        return RigaProtetta(c.testo, *r->chiave) ? Voce::Tolta : Voce::Errore;
    }
    return Voce::Eliminata;
}

// The lines the monitor shows through the run.
struct RigheMonitor {
    QString titolo = VocStr(322);
    QString riga2 = VocStr(388);
    QString riga3 = VocStr(389);
};

struct Corsa {
    Esito esito = Esito::Fatto;
    std::vector<Colpo> restano;   // the hits left in the list after a finished run
    qint32 eliminati = 0;
};

// Deletes the rows of the hits in order, stopping at an interruption or a failure.
Corsa eliminaTutti(LavoroLungo& lavoro, const RigheMonitor& righe, const std::vector<Colpo>& colpi) {
    Corsa corsa;
    const int n = int(colpi.size());
    jet::Database& db = ArchivioAperto();
    // One transaction for the run: each deletion nests in it, and only the end commits.
    jet::TransactionGuard<jet::Database> transazione(db);
    try {
        const std::unique_ptr<jet::Statement> tipo =
            db.Prepare(QStringLiteral("SELECT TagTipo FROM Dati WHERE TagIndiId = ? AND TagKey = ?"));
        for (int i = 0; i < n && corsa.esito == Esito::Fatto; ++i) {
            const auto mostra = [&] {
                MonitorMostra(righe.titolo, QStringLiteral("Voce n. : ") + QString::number(i + 1), righe.riga2,
                              righe.riga3, i, n);
            };
            if (!lavoro.passo(mostra)) {
                corsa.esito = Esito::Interrotto;
                break;
            }
            const Colpo& c = colpi[size_t(i)];
            switch (eliminaVoce(*tipo, c)) {
            case Voce::Resta: corsa.restano.push_back(c); break;
            case Voce::Tolta: break;
            case Voce::Eliminata: ++corsa.eliminati; break;
            case Voce::Errore: corsa.esito = Esito::Errore; break;
            }
        }
        if (corsa.esito == Esito::Fatto && Interruzione) corsa.esito = Esito::Interrotto;
        if (corsa.esito == Esito::Fatto) transazione.Commit();
        else transazione.Rollback();
    } catch (const std::exception&) {
        // The guard rolls back what the run wrote (a failed commit has already).
        corsa.esito = Esito::Errore;
    }
    return corsa;
}

// The list and status line after the run: a finished run lists the hits left, any other
// the hits as they were.
void mostraEsito(PaginaRicerca& pagina, const std::vector<Colpo>& prima, const Corsa& corsa) {
    pagina.SvuotaColpi();
    switch (corsa.esito) {
    case Esito::Fatto:
        pagina.AggiungiColpi(corsa.restano);
        pagina.StatoTradotto([eliminati = corsa.eliminati, restano = corsa.restano.size()] {
            return QString::number(eliminati) + QLatin1Char(' ') + VocStr(10060) + QStringLiteral(", ") +
                   QString::number(restano) + QLatin1Char(' ') + VocStr(10061);
        });
        if (corsa.eliminati > 0) AvvisaArchivio(ArchivioCorrente);
        break;
    case Esito::Interrotto:
        pagina.AggiungiColpi(prima);
        pagina.StatoTradotto([] { return VocStr(10062); });
        break;
    case Esito::Errore:
        pagina.AggiungiColpi(prima);
        pagina.StatoTradotto([] { return VocStr(10063); });
        break;
    }
}

}  // namespace

void EliminaColpi(PaginaRicerca& pagina) {
    LavoroLungo lavoro(322);
    if (!lavoro.avviato()) return;
    const RigheMonitor righe;
    MonitorMostra(righe.titolo, QString(), righe.riga2, righe.riga3);
    lavoro.turnoOra();

    const int n = pagina.NumeroColpi();
    std::vector<Colpo> prima;
    prima.reserve(size_t(n));
    for (int i = 0; i < n; ++i) prima.push_back(pagina.ColpoInPosizione(i));
    const Corsa corsa = eliminaTutti(lavoro, righe, prima);
    mostraEsito(pagina, prima, corsa);
}

}  // namespace stirpo
