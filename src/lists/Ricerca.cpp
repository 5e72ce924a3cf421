// The search engine: preparation, the passes of a search (one statement each, narrowing
// the listed hits one by one with the "E" option) and the progress on the status line.

#include "lists/Ricerca.h"

#include "lists/RicercaCalcolata.h"
#include "lists/RicercaElimina.h"
#include "platform/jet/Jet.h"
#include "platform/presenter/Presenter.h"
#include "shell/CondivisePrincipale.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "store/Transazioni.h"

#include <QElapsedTimer>

namespace stirpo {

namespace {

// The status line while the search runs and after one that failed.
constexpr int kTestoInCorso = 21400;
constexpr int kTestoErrore = 21401;
// How often the status line shows the count and the window system gets a turn.
constexpr qint32 kOgniColpi = 100;
// How long the hits found meanwhile wait before the list takes them.
constexpr qint64 kMsTraLotti = 250;

bool richiedeTesto(int tipo) { return tipo == 0 || tipo == 1 || tipo == 2 || tipo == 6; }

// The tags a tag search refuses: message 208 for the file's frame and the family links,
// our own for the records themselves (number 95 is the File menu's caption in our
// language table); 0 for the others.
constexpr int kMessaggioRecordInteri = 10064;
int messaggioTagRifiutato(const QString& testo) {
    for (const char* t : {"HEAD", "TRLR", "CONT", "CONC", "FAMS", "FAMC"})
        if (testo.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return 208;
    for (const char* t : {"INDI", "FAM"})
        if (testo.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return kMessaggioRecordInteri;
    return 0;
}

class RigaIstruzione : public RigaRisultato {
public:
    explicit RigaIstruzione(const jet::Statement& s) : s_(s) {}
    QString testo(int campo) const override { return s_.text(campo); }
    bool nullo(int campo) const override { return s_.isNull(campo); }

private:
    const jet::Statement& s_;
};

class Ricerca {
public:
    Ricerca(PaginaRicerca& pagina, int tipo, const QString& testo, bool non)
        : pagina_(pagina), tipo_(tipo), testo_(testo), non_(non),
          // The count's words, read from the language table once: the line shows them often.
          trovati_(VocStr(504) + QLatin1Char(' ')), dati_(QLatin1Char(' ') + VocStr(505)) {
        orologio_.start();
    }

    void esegui() {
        const bool restringibile = TipoRestringibile(tipo_);
        int passi = 1;
        if (restringibile && pagina_.OpzioneE() && pagina_.NumeroColpi() > 0)
            passi = pagina_.NumeroColpi();
        else
            pagina_.SvuotaColpi();
        const auto [titolo1, titolo2] = TitoliColonne(tipo_);
        if (!titolo1.isEmpty()) pagina_.TitoloColonna(1, titolo1);
        pagina_.TitoloColonna(2, titolo2);
        try {
            for (int i = 0; i < passi; ++i) {
                // An abort ends the passes: the earlier hits not narrowed yet stay listed.
                if (Interruzione) break;
                const bool restringe = restringibile && pagina_.OpzioneE() && pagina_.NumeroColpi() > 0;
                // "E" cleared while the engine yielded: narrowing stops there, rather than
                // appending the whole result once for every earlier hit left.
                if (i > 0 && !restringe) break;
                // Many earlier hits that each find little still leave room for "Interrompi".
                if (i > 0 && i % kOgniColpi == 0) {
                    presenter().yield();
                    if (Interruzione) break;
                }
                passo(restringe);
            }
        } catch (const std::exception&) {
            scarica();
            pagina_.OrdinamentoAutomatico(true);
            pagina_.StatoTradotto([] { return VocStr(kTestoErrore); });
            Interruzione = 0;
            return;
        }
        Interruzione = 0;
        pagina_.StatoTradotto([n = aggiunti_] { return QString::number(n) + QLatin1Char(' ') + VocStr(507); });
        presenter().yield();
        // Kinds 0 to 5 are sorted by the list's sort column; the others keep the order
        // their statement gives.
        if (tipo_ <= 5) pagina_.OrdinamentoAutomatico(true);
    }

private:
    void passo(bool restringe) {
        if (TipoCalcolato(tipo_) && !restringe) {
            // Computed in memory from plain readings: the hits arrive as the statement's rows would.
            pagina_.OrdinamentoAutomatico(false);
            std::vector<Colpo> colpi = ColpiCalcolati(ArchivioAperto(), tipo_);
            for (Colpo& c : colpi) {
                if (Interruzione) break;
                prendi(std::move(c));
            }
            scarica();
            return;
        }
        std::optional<Restrizione> r;
        if (restringe) r = RestrizioneDi(tipo_, pagina_.ColpoInPosizione(0));
        // A tag search over every row compares the listed tags rather than match each row's.
        const std::optional<IstruzioneRicerca> istruzione =
            tipo_ == 2 && !r ? IstruzioneTagElencati(ArchivioAperto(), testo_, non_) : IstruzioneDi(tipo_, testo_, non_, r);
        if (!istruzione) return;
        const std::unique_ptr<jet::Statement> s = ArchivioAperto().Prepare(istruzione->sql);
        s->bindAll(istruzione->valori);
        bool riga = s->step();
        if (restringe) pagina_.RimuoviPrimo();
        pagina_.OrdinamentoAutomatico(false);
        const RigaIstruzione lettura(*s);
        qint64 lette = 0;
        for (; riga && !Interruzione; riga = s->step()) {
            ++lette;
            if (std::optional<Colpo> c = ColpoDaRiga(tipo_, testo_, lettura)) {
                prendi(std::move(*c));
            } else if (lette % kOgniColpi == 0) {
                // Rows that give no hit (files that exist) still leave room for "Interrompi".
                presenter().yield();
            }
        }
        scarica();
    }

    void prendi(Colpo&& c) {
        lotto_.push_back(std::move(c));
        ++aggiunti_;
        if (aggiunti_ % kOgniColpi == 0) {
            // The list takes the first hits at once and then the new ones a few times a
            // second: every batch makes the view lay out all its rows.
            if (!scaricato_ || orologio_.elapsed() >= kMsTraLotti) {
                scarica();
                scaricato_ = true;
                orologio_.restart();
            }
            pagina_.Stato(trovati_ + QString::number(aggiunti_) + dati_);
            presenter().yield();
        }
    }

    void scarica() {
        if (lotto_.empty()) return;
        pagina_.AggiungiColpi(lotto_);
        lotto_.clear();
    }

    PaginaRicerca& pagina_;
    const int tipo_;
    const QString testo_;
    const bool non_;
    const QString trovati_;
    const QString dati_;
    qint32 aggiunti_ = 0;
    std::vector<Colpo> lotto_;
    bool scaricato_ = false;
    QElapsedTimer orologio_;
};

}  // namespace

void CercaEsegui(PaginaRicerca& pagina, int Tipo, bool Elimina) {
    // No kind chosen: nothing runs, least of all a statement left over from before.
    if (Tipo < 0 || Tipo >= kTipiRicerca) return;
    const bool non = pagina.OpzioneNon();
    const QString casella = pagina.TestoRicerca();
    QString testo;
    if (richiedeTesto(Tipo)) {
        if (casella.trimmed().isEmpty()) return;
        testo = casella;
    } else if (Tipo == 20) {
        testo = casella.trimmed();
    }
    Interruzione = 0;
    if (Tipo == 2) {
        if (const int messaggio = messaggioTagRifiutato(testo)) {
            Chiedi({.testo = messaggio, .icona = 2});
            return;
        }
    }
    ArchivioCorrente = ArchivioRicerca;
    pagina.AggiornaBarraStato();
    if (!ApriData(QString())) return;
    pagina.StatoTradotto([] { return VocStr(kTestoInCorso); });
    presenter().yield();
    if (Elimina) {
        EliminaColpi(pagina);
        return;
    }
    Ricerca(pagina, Tipo, testo, non).esegui();
}

}  // namespace stirpo
