#include "lists/ElenchiFamiglie.h"

#include "lists/ElenchiRecord.h"
#include "lists/RighePerRecord.h"
#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Famiglie.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "windows/Condivise.h"
#include "windows/Elenchi.h"
#include "windows/Finestre.h"
#include "windows/RigheSelettore.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace stirpo {

namespace {

bool uguale(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The sides of a row: 0 the husband's, 1 the wife's; the index of its spouse, -1 for none.
std::array<int, 2> disponi(const std::vector<ConiugeElenco>& coniugi) {
    std::vector<int> ordine(coniugi.size());
    for (size_t i = 0; i < ordine.size(); ++i) ordine[i] = int(i);
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        const ConiugeElenco& x = coniugi[size_t(a)];
        const ConiugeElenco& y = coniugi[size_t(b)];
        const int sesso = x.sesso.compare(y.sesso, Qt::CaseInsensitive);
        if (sesso != 0) return sesso > 0;
        return x.id.compare(y.id, Qt::CaseInsensitive) < 0;
    });
    std::array<int, 2> lati = {-1, -1};
    std::vector<int> altri;
    for (int i : ordine) {
        const QStringView sesso = coniugi[size_t(i)].sesso;
        const int lato = uguale(sesso, u"M") ? 0 : uguale(sesso, u"F") ? 1 : -1;
        if (lato >= 0 && lati[size_t(lato)] < 0)
            lati[size_t(lato)] = i;
        else
            altri.push_back(i);
    }
    for (int i : altri) {
        if (lati[1] < 0)
            lati[1] = i;
        else if (lati[0] < 0)
            lati[0] = i;
    }
    return lati;
}

std::vector<ConiugeElenco> coniugiArchivio(const QString& famiglia) {
    std::vector<ConiugeElenco> v;
    for (const Coniuge& c : ConiugiFamiglia(famiglia)) v.push_back({c.nome, c.sesso, c.id});
    return v;
}

void scriviConiugi(ElencoRecord* elenco, int riga, const QString& famiglia) {
    const QStringList colonne = ColonneConiugi(coniugiArchivio(famiglia));
    for (int c = 0; c < 4; ++c) elenco->ImpostaTesto(riga, c, colonne[c]);
}

// The row of a family after the record store changed it (the modes of ModoFamiglia).
// A family without a row (it had no spouse) gets one when a spouse joins; the other
// changes of such a family show nowhere. A notice comes once the change was written,
// whatever an earlier step or window ended with.
void famigliaCambiata(int modo, const QString& famiglia) {
    ElencoRecord* elenco = ElencoDellArchivio(10);
    if (!elenco) return;
    int riga = elenco->RigaDaChiave(famiglia);
    const bool aggiunge = modo == FamigliaCreata || modo == FamigliaCreataConFiglio ||
                          (modo == FamigliaConiugeAggiunto && riga < 0);
    if (aggiunge && riga < 0) {
        riga = elenco->AggiungiRiga(famiglia);
        elenco->SelezionaRiga(riga);
        presenter().yield();
        // What ran meanwhile may have changed the list.
        riga = elenco->RigaDaChiave(famiglia);
    }
    if (riga < 0) return;
    elenco->SelezionaRiga(riga);
    if (modo == FamigliaEliminata) {
        elenco->RimuoviRiga(riga);
        if (elenco->NumeroRighe() == 0) elenco->Pulsanti(2);
        ImpostaAzioneSuScelta(false);
        return;
    }
    if (modo != FamigliaFigli) scriviConiugi(elenco, riga, famiglia);
    if (aggiunge) {
        elenco->ImpostaTesto(riga, ColonnaId(10), famiglia);
        const bool creata = modo != FamigliaConiugeAggiunto;
        elenco->ImpostaTesto(riga, ColonnaStato(10), VocStr(creata ? TestoStatoNuovo : TestoStatoModificato));
        ElencoVuoto = 0;
        elenco->Pulsanti(0);
    } else {
        elenco->ImpostaTesto(riga, ColonnaStato(10), VocStr(TestoStatoModificato));
    }
}

// A spouse was renamed or changed sex: the spouse columns of the family's row.
void coniugiCambiati(const QString& famiglia) {
    ElencoRecord* elenco = ElencoDellArchivio(10);
    const int riga = elenco ? elenco->RigaDaChiave(famiglia) : -1;
    if (riga < 0) return;
    scriviConiugi(elenco, riga, famiglia);
    elenco->ImpostaTesto(riga, ColonnaStato(10), VocStr(TestoStatoModificato));
}

class Reazioni : public OsservatoreAvvisi {
public:
    void FamigliaCambiata(int modo, const QString& famiglia) override { famigliaCambiata(modo, famiglia); }
    void RecordCambiato(int tipo, const QString& id, CambioRecord cambio) override {
        if (tipo == TipoRecord::Fam && cambio == CambioRecord::Coniugi) coniugiCambiati(id);
    }
};

}  // namespace

QStringList ColonneConiugi(const std::vector<ConiugeElenco>& coniugi) {
    const std::array<int, 2> lati = disponi(coniugi);
    QStringList colonne(4);
    for (int lato = 0; lato < 2; ++lato) {
        if (lati[size_t(lato)] < 0) continue;
        const auto [prima, dopo] = DividiNome(coniugi[size_t(lati[size_t(lato)])].nome);
        colonne[lato * 2] = prima;
        colonne[lato * 2 + 1] = dopo;
    }
    return colonne;
}

bool RiempiFamiglie(ModelloElenco& modello) {
    return RiempiElencoTipo(modello, 10, NomeFinestra(Elenco(TipoRecord::Fam)) + QStringLiteral("Riempi"), [&](AvanzamentoElenco& avanzamento) {
        // A family is a record: a spouse link to a family without rows of its own is a
        // pointer to nothing (the archive check names it), not a row of the list.
        auto st = DbArchivio->Prepare(QStringLiteral(
            "SELECT RelConiugi.FamConiugeId, Individuo.Nome, Individuo.Sesso, Individuo.IndiId "
            "FROM Individuo INNER JOIN RelConiugi ON Individuo.IndiId = RelConiugi.IndiId "
            "WHERE EXISTS (SELECT 1 FROM Dati WHERE Dati.TagIndiId = RelConiugi.FamConiugeId) "
            "ORDER BY RelConiugi.FamConiugeId"));
        std::vector<ConiugeElenco> coniugi;
        // A family's row goes when its last spouse has been read.
        RighePerRecord famiglie([&](const QString& famiglia) {
            const std::array<int, 2> lati = disponi(coniugi);
            QStringView parti[4];
            for (int lato = 0; lato < 2; ++lato) {
                if (lati[size_t(lato)] < 0) continue;
                const QString& nome = coniugi[size_t(lati[size_t(lato)])].nome;
                std::tie(parti[lato * 2], parti[lato * 2 + 1]) = PartiNome(nome);
            }
            modello.AccodaRiga(famiglia, {parti[0], parti[1], parti[2], parti[3], famiglia, QStringView()});
            avanzamento.riga();
        });
        // A first screen taken whole by rows that come before any other (in an
        // ascending order, families without the sort column's text, in the order of
        // their IDs) ends the reading: nothing read after them would enter it.
        while (!modello.LottoSaturo() && st->step()) {
            if (famiglie.Nuovo(st->text(0))) coniugi.clear();
            coniugi.push_back({st->text(1), st->text(2), st->text(3)});
        }
        if (!modello.LottoSaturo()) famiglie.Fine();
    });
}

bool RiempiFamiglieInizio(ModelloElenco& modello, int massimo, bool& completo) {
    modello.LimitaLotto(std::max(massimo, 0));
    const bool fatto = RiempiFamiglie(modello);
    completo = fatto && modello.ScartateLotto() == 0;
    modello.LimitaLotto(-1);
    return fatto;
}

OsservatoreAvvisi& ReazioniElencoFamiglie() {
    static Reazioni r;
    return r;
}

}  // namespace stirpo
