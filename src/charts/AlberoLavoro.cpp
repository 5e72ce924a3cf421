#include "charts/AlberoLavoro.h"

#include "charts/CaselleAlbero.h"
#include "charts/ComandoGrafico.h"
#include "charts/SchedaIndividuo.h"
#include "platform/jet/Jet.h"
#include "platform/rtf/Rtf.h"
#include "reports/FinestreRelazione.h"
#include "shell/Condivise.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Individui.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/Testi.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stirpo {

namespace {

const QString kCRLF = QStringLiteral("\r\n");
constexpr int kTwipPerCarattereCodice = 140;
constexpr int kTestoTroppiParenti = 10440;

int gCodicePadreMassimo = 0;

// One row of a generation's query: the relative, and the person it was reached from.
struct RigaGenerazione {
    QString nome, id, da;
};

// One box of a coded tree: a person under one occurrence of the person it was reached
// from. padre is the index of that occurrence's box (-1 for the root).
struct Posto {
    QString nome, id, da;
    int generazione = 0;
    QString codice;           // without the root's leading " 1,"
    int padre = -1;
    // A repeat leaf of the tree window: where the person stands expanded, by generation
    // and the person it was reached from there.
    bool ripetuto = false;
    int generazionePrima = 0;
    QString tramitePrima;
};

bool uguali(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Only natural links are followed when the setting of the direction asks for it.
QString filtroNaturale(bool discendenti) {
    const bool soloNaturali = discendenti ? SoloFigliNaturali == 1 : SoloGenitoriNaturali == 1;
    return soloNaturali ? QStringLiteral(" AND (RelFigli.TipoFamId IS NULL OR RelFigli.TipoFamId = 'B')") : QString();
}

QString sqlGenerazione(bool discendenti, int identificativi) {
    QString segnaposti;
    segnaposti.reserve(identificativi * 2);
    for (int i = 0; i < identificativi; ++i) segnaposti += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    const QString filtro = filtroNaturale(discendenti);
    if (discendenti)
        return QStringLiteral(
                   "SELECT DISTINCT Individuo.Nome, Individuo.IndiId, RelConiugi.IndiId "
                   "FROM RelConiugi INNER JOIN RelFigli ON RelConiugi.FamConiugeId = RelFigli.FamFiglioId "
                   "INNER JOIN Individuo ON RelFigli.IndiId = Individuo.IndiId "
                   "WHERE RelConiugi.IndiId IN (%1)%2 "
                   "ORDER BY RelConiugi.IndiId, RelConiugi.OrdineConiugi, RelFigli.OrdineFigli, RelFigli.rowid")
            .arg(segnaposti, filtro);
    // Only the two directions of the setting are ever put into the sort.
    const QString verso = OrdineListe.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("DESC")
                                                                                              : QStringLiteral("ASC");
    return QStringLiteral(
               "SELECT DISTINCT Individuo.Nome, Individuo.IndiId, RelFigli.IndiId "
               "FROM RelFigli INNER JOIN RelConiugi ON RelConiugi.FamConiugeId = RelFigli.FamFiglioId "
               "INNER JOIN Individuo ON Individuo.IndiId = RelConiugi.IndiId "
               "WHERE RelFigli.IndiId IN (%1)%2 "
               "ORDER BY RelFigli.OrdineGenitori, RelFigli.IndiId, Individuo.Sesso %3, RelConiugi.rowid")
        .arg(segnaposti, filtro, verso);
}

// The queries of one tree, prepared once per block size.
class QueryGenerazioni {
public:
    explicit QueryGenerazioni(bool discendenti) : discendenti_(discendenti) {}
    // The rows of the next generation, reached from the IDs da[primo..ultimo].
    QVector<RigaGenerazione> Leggi(const QStringList& da, int primo, int ultimo) {
        const int n = ultimo - primo + 1;
        std::unique_ptr<jet::Statement>& st = query_[n];
        if (!st) st = DbArchivio->Prepare(sqlGenerazione(discendenti_, n));
        st->reset();
        for (int i = 0; i < n; ++i) st->bindText(i, da[primo + i]);
        QVector<RigaGenerazione> righe;
        while (st->step()) righe.push_back({st->text(0), st->text(1), st->text(2)});
        st->reset();
        return righe;
    }

private:
    bool discendenti_;
    std::map<int, std::unique_ptr<jet::Statement>> query_;
};

// The rows of a whole generation: one query per block, a row that an earlier block gave
// already (same relative, same person reached from) taken once.
QVector<RigaGenerazione> leggiGenerazione(QueryGenerazioni& q, const QStringList& da) {
    const auto blocchi = BlocchiGenerazione(int(da.size()));
    if (blocchi.size() == 1) return q.Leggi(da, 0, int(da.size()) - 1);
    QVector<RigaGenerazione> tutte;
    QSet<QString> viste;
    for (const auto& [primo, ultimo] : blocchi) {
        const QVector<RigaGenerazione> blocco = q.Leggi(da, primo, ultimo);
        QSet<QString> diQuesto;
        for (const RigaGenerazione& r : blocco) {
            const QString chiave = r.id.toUpper() + QLatin1Char('\x1f') + r.da.toUpper();
            if (viste.contains(chiave)) continue;
            diQuesto.insert(chiave);
            tutte.push_back(r);
        }
        viste.unite(diQuesto);
    }
    return tutte;
}

// The progress of the tree: the chart command's long job when one runs, else its own.
class Avanzamento {
public:
    Avanzamento(int titolo) : titolo_(VocStr(titolo)) {
        if (!LavoroGraficoInCorso) {
            proprio_.emplace(titolo);
            avviato_ = proprio_->avviato();
        }
    }
    ~Avanzamento() {
        if (mostrato_) MonitorChiudi();
    }
    bool avviato() const { return avviato_; }
    LavoroLungo* lavoro() { return proprio_ ? &*proprio_ : LavoroGraficoInCorso; }
    void righe(const QString& r1, const QString& r2, const QString& r3) {
        r1_ = r1;
        r2_ = r2;
        r3_ = r3;
    }
    void mostraOra() {
        mostrato_ = true;
        MonitorMostra(titolo_, r1_, r2_, r3_);
        if (LavoroLungo* l = lavoro()) l->turnoOra();
    }
    // One step; false when the user asked to stop.
    bool passo() {
        LavoroLungo* l = lavoro();
        if (!l) return Interruzione == 0;
        return l->passo([this] {
            mostrato_ = true;
            MonitorMostra(titolo_, r1_, r2_, r3_);
        });
    }

private:
    QString titolo_, r1_, r2_, r3_;
    std::optional<LavoroLungo> proprio_;
    bool avviato_ = true;
    bool mostrato_ = false;
};

// The code segment of the n-th relative reached from one person.
QString segmento(int n) { return SegmentoCodice(n); }

// Whether id already stands on the path from the root to box indice: following it again
// would never end (a person recorded as their own ancestor).
bool sulCammino(const QVector<Posto>& posti, int indice, const QString& id) {
    for (int i = indice; i >= 0; i = posti[i].padre)
        if (uguali(posti[i].id, id)) return true;
    return false;
}

// The outputs of the report modes write here.
void riga(const QString& testo, int dimensione, int rientro, int allineamento) {
    AggiungiRiga(testo, dimensione, rientro, allineamento);
}

// Gives the whole text of the current report window one tab stop, and the caret goes
// back to the start.
void tabulazione(int twip) {
    FinestraRelazione* r = RelazioneAttiva();
    if (!r || !r->Documento()) return;
    QTextDocument* d = r->Documento();
    QTextCursor c(d);
    c.beginEditBlock();
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        QTextCursor cb(b);
        QTextBlockFormat f = b.blockFormat();
        f.setTabPositions({QTextOption::Tab(twip / rtf::TwipPerUnitaDocumento, QTextOption::LeftTab)});
        cb.setBlockFormat(f);
    }
    c.endEditBlock();
    c.movePosition(QTextCursor::Start);
    r->ImpostaSelezione(c);
}

// Hands the memory of a large tree that was let go back to the system.
void restituisciMemoria() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

QString intestazioneRadice() {
    QString t;
    if (ConCodice == 1) t = IdCorrente + QLatin1Char(' ');
    return t + NomeCorrente.toUpper() + kCRLF + kCRLF;
}

}  // namespace

QVector<std::pair<int, int>> BlocchiGenerazione(int righe, int dimensione) {
    // The first block ends at row dimensione - 1, each further one that many rows - 1 on
    // (0-200, 201-400, 401-600 ...).
    QVector<std::pair<int, int>> blocchi;
    const int passo = std::max(1, dimensione - 1);
    for (int primo = 0, ultimo = dimensione - 1; primo < righe; primo = ultimo + 1, ultimo += passo)
        blocchi.push_back({primo, std::min(ultimo, righe - 1)});
    return blocchi;
}

QString ChiaveCognome(const QString& nome, bool radice) {
    const qsizetype barra = nome.indexOf(QLatin1Char('/'));
    if (barra < 0) return nome + nome;
    const QString dopo = nome.mid(barra + 1);
    return (radice ? dopo : dopo.trimmed()) + nome;
}

int CodicePadreMassimo() { return gCodicePadreMassimo; }

QString TestoRipetuto(const QString& modello, const QString& nome, int generazione, const QString& tramite) {
    // The model's ^1^ is the name, ^2^ the generation, ^3^ the person reached from.
    QString t = modello;
    t.replace(QStringLiteral("^1^"), nome);
    t.replace(QStringLiteral("^2^"), QString::number(generazione));
    t.replace(QStringLiteral("^3^"), tramite);
    return t;
}

void AlberoLavoro(quint8 ModoAlbero, bool Discendenti, int GenerazioniPagina, bool ConSchede) {
    const quint8 modo = ModoAlbero;
    const bool codificato = modo == AlberoInFinestra || modo == AlberoCaselle || modo == AlberoHenry || modo == AlberoCompatto;
    Interruzione = 0;
    EsitoAnnullato = 0;
    gCodicePadreMassimo = 0;
    ApriData(QString());
    if (EsitoAnnullato == 1) return;

    // The tree window being filled, while it is still the same window.
    AlberoTag* finestra = nullptr;
    quint64 generazioneFinestra = 0;
    const int rigaFinestra = IndiceLavoro;
    auto finestraValida = [&] {
        return finestra && FinestreAlbero.Finestra(rigaFinestra) == finestra && finestra->Generazione() == generazioneFinestra;
    };
    if (modo == AlberoInFinestra) {
        finestra = AlberoInLavoro();
        if (!finestra || finestra->InRiempimento()) return;
        generazioneFinestra = finestra->Generazione();
        finestra->ImpostaRiempimento(true);
    }
    struct FineFinestra {
        std::function<void()> f;
        ~FineFinestra() { f(); }
    } fineFinestra{[&] {
        if (finestraValida()) {
            finestra->MostraUltimoNodo();
            finestra->MostraAlbero(true);
            finestra->ImpostaRiempimento(false);
        }
    }};

    std::optional<SerieSchede> serie;
    if (modo == AlberoCaselle || ConSchede) serie.emplace();
    std::optional<Avanzamento> avanzamento;
    bool abbandona = false;   // stopped or failed: the output is not made

    try {
        NomeCorrente = NomeIndividuo(IdCorrente);
        const QString radice = IdCorrente;
        QVector<Posto> posti;             // coded modes: every box, root first
        QVector<RigaAlbero> righe;        // modes 2 and 4, in their own layouts
        if (codificato) posti.push_back({NomeCorrente, radice, QString(), 0, QString(), -1});
        else if (modo == AlberoRelazione)
            righe.push_back({radice, NomeCorrente, ChiaveCognome(NomeCorrente, true), QStringLiteral("0"), QString()});

        if (modo == AlberoInFinestra) {
            finestra->AggiungiNodo(QString(), QStringLiteral(", 1,"), NomeCorrente, radice, 0);
            finestra->MostraAlbero(false);
        }
        if (modo == AlberoCaselle) {
            CaselleAlbero.assign(1, CasellaAlbero{});
            SchedaIndividuo(radice, true, NomeCorrente, QString(), 0, 0, false, false);
            if (EsitoAnnullato == 1) {
                CaselleAlbero.clear();
                Interruzione = 0;
                return;
            }
            if (NumeroGenerazioni <= 1) {
                CaselleAlbero[0].CodiceCasella = CodiceRadice;
                return;
            }
        }

        // The tree window keeps the generations of the chart setting, as the chart does (a
        // setting of 1 still shows the parents or children; none read, every generation).
        const int limite = modo == AlberoInFinestra  ? NumeroGenerazioni >= 1 ? std::max(1, int(NumeroGenerazioni) - 1)
                                                                              : std::numeric_limits<int>::max()
                           : modo == AlberoRelazione ? int(NumeroGenerazioni)
                                                     : int(NumeroGenerazioni) - 1;
        avanzamento.emplace(Discendenti ? 121 : 120);
        if (!avanzamento->avviato()) {
            EsitoAnnullato = 1;
            return;
        }
        const QString etichettaIndividui = NomeTag(QStringLiteral("INDI")) + QStringLiteral(": ");
        QueryGenerazioni query(Discendenti);
        QStringList precedenti{radice};       // the IDs the next generation is reached from
        // Coded modes: the boxes of each person of the previous generation.
        QHash<QString, QVector<int>> occorrenze;
        occorrenze[radice.toUpper()] = {0};
        QSet<QString> oltreLimite;
        QStringList nomiOltreLimite;
        // The tree window shows each person once: the box where a person is expanded. A
        // person reached again (pedigree collapse, a child of two descendants, a loop) is a
        // leaf that names that box, and its relatives are not followed again. The tree then
        // holds at most the distinct relatives plus one leaf per further link.
        const bool unaVolta = modo == AlberoInFinestra;
        QHash<QString, int> espanso;
        espanso.insert(radice.toUpper(), 0);

        for (int g = 1; g <= limite && !precedenti.isEmpty(); ++g) {
            if (Interruzione == 1 || (modo == AlberoInFinestra && !finestraValida())) {
                abbandona = true;
                break;
            }
            const QVector<RigaGenerazione> generazione = leggiGenerazione(query, precedenti);
            if (generazione.isEmpty()) break;
            QStringList prossimi;
            QHash<QString, QVector<int>> prossimeOccorrenze;
            QHash<QString, int> ordinali;
            const QString testoG = QString::number(g);
            for (const RigaGenerazione& r : generazione) {
                if (!codificato) {
                    if (modo == AlberoRelazione)
                        righe.push_back({r.id, r.nome, ChiaveCognome(r.nome, false), testoG, QString()});
                    else
                        righe.push_back({r.id, r.nome, r.da, testoG, QString()});
                    prossimi << r.id;
                } else {
                    const QString da = r.da.toUpper();
                    const int ordinale = ++ordinali[da];
                    if (ordinale > MassimoParenti) {
                        if (!oltreLimite.contains(da)) {
                            oltreLimite.insert(da);
                            const QVector<int>& occ = occorrenze.value(da);
                            nomiOltreLimite << (occ.isEmpty() ? r.da : posti[occ.first()].nome);
                        }
                        continue;
                    }
                    const QString seg = segmento(ordinale);
                    bool posto = false;
                    const QString idMaiuscolo = r.id.toUpper();
                    for (int padre : occorrenze.value(da)) {
                        const QString& codicePadre = posti[padre].codice;
                        if (unaVolta) {
                            const auto prima = espanso.constFind(idMaiuscolo);
                            if (prima != espanso.constEnd()) {
                                Posto ripetuto{r.nome, r.id, r.da, g, codicePadre + seg, padre};
                                const Posto& primo = posti[*prima];
                                ripetuto.ripetuto = true;
                                ripetuto.generazionePrima = primo.generazione;
                                if (primo.padre >= 0) ripetuto.tramitePrima = posti[primo.padre].nome;
                                posti.push_back(std::move(ripetuto));
                                continue;
                            }
                            espanso.insert(idMaiuscolo, int(posti.size()));
                        } else if (sulCammino(posti, padre, r.id)) {
                            continue;
                        }
                        gCodicePadreMassimo = std::max(gCodicePadreMassimo, int(codicePadre.size()));
                        posti.push_back({r.nome, r.id, r.da, g, codicePadre + seg, padre});
                        prossimeOccorrenze[idMaiuscolo].push_back(int(posti.size()) - 1);
                        posto = true;
                    }
                    if (posto) prossimi << r.id;
                }
                if (!avanzamento->passo()) break;
            }
            if (Interruzione == 1) {
                abbandona = true;
                break;
            }
            const int totale = codificato ? int(posti.size()) : int(righe.size());
            avanzamento->righe(VocStr(558) + QStringLiteral(": ") + testoG, etichettaIndividui + QString::number(totale),
                               VocStr(389));
            avanzamento->mostraOra();
            precedenti = prossimi;
            occorrenze = std::move(prossimeOccorrenze);
        }
        for (const QString& nome : nomiOltreLimite) Avviso(kTestoTroppiParenti, 1, nome);

        if (abbandona) {
            EsitoAnnullato = 1;
            if (modo == AlberoCaselle) CaselleAlbero.clear();
            Interruzione = 0;
            posti = {};
            righe = {};
            restituisciMemoria();
            return;
        }

        // ---- Outputs --------------------------------------------------------------------
        if (codificato) {
            avanzamento->righe(VocStr(346), QString(), QString());
            avanzamento->mostraOra();
            std::stable_sort(posti.begin() + 1, posti.end(),
                             [](const Posto& a, const Posto& b) { return ConfrontaTesti(a.codice, b.codice) < 0; });
            avanzamento->righe(VocStr(555), QString(), QString());
        }
        auto poll = [&](int k) {
            if (k % 10 != 0) return true;
            avanzamento->righe(VocStr(555), etichettaIndividui + QString::number(k), QString());
            return avanzamento->passo();
        };
        bool fermato = false;

        switch (modo) {
        case AlberoInFinestra: {
            int ultimaGenerazione = -1;
            const QString testoRipetuto = VocStr(TestoAntenatoRipetuto);
            const QString testoRipetutoRadice = VocStr(TestoAntenatoRipetuto + 1);
            for (int k = 1; k < posti.size(); ++k) {
                if (!finestraValida()) break;
                const Posto& p = posti[k];
                QString testo = p.nome;
                if (p.ripetuto)
                    testo = TestoRipetuto(p.tramitePrima.isEmpty() ? testoRipetutoRadice : testoRipetuto, p.nome,
                                          p.generazionePrima, p.tramitePrima);
                finestra->AggiungiNodo(QStringLiteral(", 1,") + CodicePadre(p.codice), QStringLiteral(", 1,") + p.codice,
                                       testo, p.id, 0);
                if (p.generazione != ultimaGenerazione) {
                    finestra->MostraUltimoNodo();
                    ultimaGenerazione = p.generazione;
                }
                if (!poll(k)) {
                    fermato = true;
                    break;
                }
            }
            break;
        }
        case AlberoCaselle: {
            CaselleAlbero.resize(size_t(posti.size()));
            for (int k = 0; k < posti.size(); ++k) {
                const Posto& p = posti[k];
                // A box whose summary refuses the fitted font leaves EsitoAnnullato 1
                // for the caller; the other boxes are still filled.
                if (k > 0) SchedaIndividuo(p.id, true, p.nome, p.da, p.generazione, k, false, false);
                CaselleAlbero[size_t(k)].CodiceCasella = CodiceRadice + p.codice;
                if (!poll(k)) {
                    fermato = true;
                    break;
                }
            }
            break;
        }
        case AlberoHenry:
        case AlberoCompatto: {
            riga(intestazioneRadice(), 22, 0, 0);
            if (modo == AlberoHenry)
                riga(VocStr(747) + kCRLF + kCRLF, 20, 0, 0);
            else
                riga(VocStr(LineaAlbero != 0 ? 121 : 120) + QLatin1Char(' ') + VocStr(116) + kCRLF + kCRLF, 20, 0, 0);
            for (int k = 0; k < posti.size(); ++k) {
                const Posto& p = posti[k];
                QString testo;
                const int rientro = int(p.codice.size()) * 100;
                if (modo == AlberoHenry)
                    testo = CodiceRadice + p.codice + QLatin1Char('\t') + p.nome;
                else
                    testo = QString::number(p.codice.size() / 3 + 1) + QLatin1Char(' ') + p.nome;
                if (ConCodice == 1) testo += QLatin1Char(' ') + p.id;
                riga(testo + kCRLF, 12, modo == AlberoHenry ? 0 : rientro, -2);
                if (ConSchede) {
                    const QString scheda = SchedaIndividuo(p.id, false, p.nome, QString(), 0, 0, false, true);
                    riga(scheda + kCRLF, 8, modo == AlberoHenry ? 150 : rientro + 150, -2);
                }
                if (!poll(k)) {
                    fermato = true;
                    break;
                }
            }
            if (modo == AlberoHenry) tabulazione(gCodicePadreMassimo * kTwipPerCarattereCodice);
            break;
        }
        case AlberoRelazione: {
            // The order the set-up dialog's "Ordina" frame asks for; without the dialog
            // the rows stay in the order of building.
            const DialogoImpostaStampa* d = ControlliImpostaStampa;
            const int colonna = d && d->Option9(0) ? 1 : d && d->Option9(1) ? 2 : -1;
            if (colonna >= 0) {
                if (d->Check9()) {
                    int inizio = 1;
                    while (inizio < righe.size()) {
                        int fine = inizio;
                        while (fine + 1 < righe.size() && righe[fine + 1][3] == righe[inizio][3]) ++fine;
                        OrdinaTestiDoppi(righe, inizio, fine, colonna);
                        inizio = fine + 1;
                    }
                } else {
                    OrdinaTestiDoppi(righe, 0, int(righe.size()) - 1, colonna);
                }
            }
            RelazioneAlbero(righe);
            fermato = EsitoAnnullato == 1;
            break;
        }
        case AlberoElencoPagine: {
            DialogoImpostaStampa* d = ControlliImpostaStampa;
            const int p = GenerazioniPagina;
            if (!d || p < 2) break;
            QHash<QString, QString> nomi;
            nomi.insert(radice.toUpper(), NomeCorrente);
            for (const RigaAlbero& r : righe) nomi.insert(r[0].toUpper(), r[1]);
            QStringList inizi;
            for (const RigaAlbero& r : righe) {
                const int g = r[3].toInt();
                if ((g - p) % (p - 1) != 0) continue;
                if (!inizi.isEmpty() && uguali(inizi.last(), r[2])) continue;
                inizi << r[2];
            }
            for (int k = 0; k < inizi.size(); ++k) {
                const bool leggi = Interruzione == 0;
                d->AggiungiPersona(leggi ? nomi.value(inizi[k].toUpper(), NomeIndividuo(inizi[k])) : QString(), inizi[k]);
            }
            break;
        }
        default: break;
        }
        if (fermato) {
            EsitoAnnullato = 1;
            if (modo == AlberoCaselle) CaselleAlbero.clear();
        }
        if (modo == AlberoInFinestra) {
            posti = {};
            restituisciMemoria();
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("AlberoLavoro"), 0);
        EsitoAnnullato = 1;
        if (modo == AlberoCaselle) CaselleAlbero.clear();
    }
    Interruzione = 0;
}

}  // namespace stirpo
