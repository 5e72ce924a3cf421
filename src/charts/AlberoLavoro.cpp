#include "charts/AlberoLavoro.h"

#include "charts/CaselleAlbero.h"
#include "charts/ComandoGrafico.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/SchedaIndividuo.h"
#include "platform/NonCopiabile.h"
#include "platform/jet/Jet.h"
#include "platform/rtf/Rtf.h"
#include "shell/Condivise.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/Testi.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"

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
    const QString verso = OrdineListe->compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("DESC")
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

// The progress of the tree: the long job given, else one of its own.
class Avanzamento {
public:
    Avanzamento(int titolo, LavoroLungo* lavoro) : titolo_(VocStr(titolo)), lavoro_(lavoro) {
        if (lavoro_) return;
        proprio_.emplace(titolo);
        avviato_ = proprio_->avviato();
        lavoro_ = &*proprio_;
    }
    ~Avanzamento() {
        if (mostrato_) MonitorChiudi();
    }
    bool avviato() const { return avviato_; }
    void righe(const QString& r1, const QString& r2, const QString& r3) {
        r1_ = r1;
        r2_ = r2;
        r3_ = r3;
    }
    void mostraOra() {
        mostrato_ = true;
        MonitorMostra(titolo_, r1_, r2_, r3_);
        lavoro_->turnoOra();
    }
    // One step; false when the user asked to stop.
    bool passo() {
        return lavoro_->passo([this] {
            mostrato_ = true;
            MonitorMostra(titolo_, r1_, r2_, r3_);
        });
    }

private:
    QString titolo_, r1_, r2_, r3_;
    LavoroLungo* lavoro_;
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

// Gives the whole text of the report window being written one tab stop, and the caret goes
// back to the start.
void tabulazione(int twip) {
    FinestraRelazione* r = RelazioneScritta();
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

QString intestazioneRadice(const QString& id, const QString& nome) {
    QString t;
    if (ConCodice == 1) t = id + QLatin1Char(' ');
    return t + nome.toUpper() + kCRLF + kCRLF;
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

namespace {

// The tree window of row IndiceLavoro while a tree is written into it. It counts as gone
// once its row holds another window or it was emptied meanwhile; at the end the window
// still there shows its last node and the whole tree.
class FinestraInRiempimento : NonCopiabile {
public:
    explicit FinestraInRiempimento(int riga) : riga_(riga >= 0 ? riga : IndiceLavoro) {}
    ~FinestraInRiempimento() {
        if (!valida()) return;
        // However deep the tree, it opens at its root, selected.
        finestra_->MostraAlbero(true);
        finestra_->SelezionaRadice();
        finestra_->ImpostaRiempimento(false);
    }
    // Takes the window; false when there is none or it is being filled already.
    bool prendi() {
        AlberoTag* f = FinestreAlbero.Finestra(riga_);
        if (!f || f->InRiempimento()) return false;
        finestra_ = f;
        generazione_ = f->Generazione();
        f->ImpostaRiempimento(true);
        return true;
    }
    bool valida() const {
        return finestra_ && FinestreAlbero.Finestra(riga_) == finestra_ && finestra_->Generazione() == generazione_;
    }
    AlberoTag* operator->() const { return finestra_; }

private:
    AlberoTag* finestra_ = nullptr;
    quint64 generazione_ = 0;
    int riga_;
};

// One tree: the root laid down, the generations read one query block at a time, then
// the output of the mode. The coded modes keep a box per occurrence of a person (posti_),
// modes 2 and 4 a row per relative in their own layouts (righe_).
class Costruzione {
public:
    Costruzione(quint8 modo, const RichiestaAlbero& richiesta, LavoroLungo* lavoro, FinestraInRiempimento& finestra)
        : modo_(modo), r_(richiesta), lavoro_(lavoro), finestra_(finestra),
          codificato_(modo == AlberoInFinestra || modo == AlberoCaselle || modo == AlberoHenry ||
                      modo == AlberoCompatto) {}

    // The whole building; false when it was stopped here or its output was stopped. A
    // root whose summary refuses the fitted font ends it at once: fermato() tells that.
    bool costruisci();
    const std::optional<QString>& nomeRadice() const { return nome_; }
    // A box's summary refused the fitted font: the chart can no longer be fitted.
    bool fermato() const { return fermato_; }

private:
    enum class Posa { OltreLimite, Nessuno, Posto };

    // The root's box, row or node; false when the tree ends there.
    bool radice();
    int limite() const;
    // The generations; false when stopped or the tree window went away.
    bool generazioni();
    // The tree window's: every person's relatives read once, then the places laid out.
    bool generazioniInFinestra();
    void percorriInFinestra(const QHash<QString, QVector<RigaGenerazione>>& parenti, int ultima);
    QStringList prossimaGenerazione(const QVector<RigaGenerazione>& generazione, int g);
    Posa poni(const RigaGenerazione& r, int g, QHash<QString, int>& ordinali,
              QHash<QString, QVector<int>>& prossimeOccorrenze);
    bool ripetuto(const RigaGenerazione& r, int g, const QString& codice, int padre);
    void mostraGenerazione(int g, int totale);
    void lascia();
    // The output of the mode; false when it was stopped.
    bool uscita();
    bool avanza(int k);
    bool inFinestra();
    bool caselle();
    bool testo();
    bool relazione();
    void elencoPagine();

    const quint8 modo_;
    const RichiestaAlbero& r_;
    LavoroLungo* const lavoro_;
    FinestraInRiempimento& finestra_;
    const bool codificato_;
    std::optional<QString> nome_;
    bool fermato_ = false;
    std::optional<Avanzamento> avanzamento_;
    QString etichettaIndividui_;
    QString etichettaUscita_;   // the progress's first line while the output is made
    QVector<Posto> posti_;      // coded modes: every box, root first
    QVector<RigaAlbero> righe_; // modes 2 and 4
    // Coded modes: the boxes of each person of the previous generation.
    QHash<QString, QVector<int>> occorrenze_;
    QSet<QString> oltreLimite_;
    QStringList nomiOltreLimite_;
    // The tree window shows each person once: the box where a person is expanded, the
    // first place in the order the tree is shown (depth first). A person met again further
    // down (pedigree collapse, a child of two descendants, a loop) is a leaf that names
    // that box, and its relatives are not followed again. The tree then holds at most the
    // distinct relatives plus one leaf per further link.
    QHash<QString, int> espanso_;
};

bool Costruzione::costruisci() {
    nome_ = NomeIndividuo(r_.radice);
    if (!radice()) return true;
    avanzamento_.emplace(r_.discendenti ? 121 : 120, lavoro_);
    if (!avanzamento_->avviato()) return false;
    etichettaIndividui_ = NomeTag(QStringLiteral("INDI")) + QStringLiteral(": ");
    etichettaUscita_ = VocStr(555);
    if (!generazioni()) {
        if (modo_ == AlberoCaselle) CaselleAlbero.clear();
        Interruzione = 0;
        lascia();
        return false;
    }
    const bool scritto = uscita();
    if (!scritto && modo_ == AlberoCaselle) CaselleAlbero.clear();
    if (modo_ == AlberoInFinestra) lascia();
    return scritto;
}

bool Costruzione::radice() {
    const QString& id = r_.radice;
    if (codificato_) posti_.push_back({*nome_, id, QString(), 0, QString(), -1});
    else if (modo_ == AlberoRelazione)
        righe_.push_back({id, *nome_, ChiaveCognome(*nome_, true), QStringLiteral("0"), QString()});
    if (modo_ == AlberoInFinestra) {
        finestra_->AggiungiNodo(QString(), QStringLiteral(", 1,"), *nome_, id, 0);
        finestra_->MostraAlbero(false);
    }
    if (modo_ != AlberoCaselle) return true;
    CaselleAlbero.assign(1, CasellaAlbero{});
    SchedaIndividuo(id, true, *nome_, QString(), 0, 0, false, false, &fermato_);
    if (fermato_) {
        CaselleAlbero.clear();
        Interruzione = 0;
        return false;
    }
    if (NumeroGenerazioni <= 1) {
        CaselleAlbero[0].CodiceCasella = CodiceRadice;
        return false;
    }
    return true;
}

// The tree window keeps the generations of the chart setting, as the chart does (a
// setting of 1 still shows the parents or children; none read, every generation).
int Costruzione::limite() const {
    if (modo_ == AlberoInFinestra)
        return NumeroGenerazioni >= 1 ? std::max(1, int(NumeroGenerazioni) - 1) : std::numeric_limits<int>::max();
    return modo_ == AlberoRelazione ? int(NumeroGenerazioni) : int(NumeroGenerazioni) - 1;
}

bool Costruzione::generazioni() {
    if (modo_ == AlberoInFinestra) return generazioniInFinestra();
    QueryGenerazioni query(r_.discendenti);
    QStringList precedenti{r_.radice};   // the IDs the next generation is reached from
    occorrenze_[r_.radice.toUpper()] = {0};
    bool fermato = false;
    const int ultima = limite();
    for (int g = 1; g <= ultima && !precedenti.isEmpty(); ++g) {
        if (Interruzione == 1) {
            fermato = true;
            break;
        }
        const QVector<RigaGenerazione> generazione = leggiGenerazione(query, precedenti);
        if (generazione.isEmpty()) break;
        precedenti = prossimaGenerazione(generazione, g);
        if (Interruzione == 1) {
            fermato = true;
            break;
        }
        mostraGenerazione(g, codificato_ ? int(posti_.size()) : int(righe_.size()));
    }
    for (const QString& nome : nomiOltreLimite_) Avviso(kTestoTroppiParenti, 1, nome);
    return !fermato;
}

// Reads the relatives of every person reached, generation by generation, one query per
// block and each person once; then lays the places out depth first, so that the place a
// person is expanded at is the first one shown.
bool Costruzione::generazioniInFinestra() {
    QueryGenerazioni query(r_.discendenti);
    QHash<QString, QVector<RigaGenerazione>> parenti;   // upper-case ID: relatives in query order
    QHash<QString, QString> nomi{{r_.radice.toUpper(), *nome_}};
    QStringList precedenti{r_.radice};
    bool fermato = false;
    const int ultima = limite();
    for (int g = 1; g <= ultima && !precedenti.isEmpty(); ++g) {
        if (Interruzione == 1 || !finestra_.valida()) {
            fermato = true;
            break;
        }
        const QVector<RigaGenerazione> generazione = leggiGenerazione(query, precedenti);
        if (generazione.isEmpty()) break;
        QStringList prossimi;
        for (const RigaGenerazione& r : generazione) {
            const QString da = r.da.toUpper();
            QVector<RigaGenerazione>& diDa = parenti[da];
            if (diDa.size() >= MassimoParenti) {
                if (!oltreLimite_.contains(da)) {
                    oltreLimite_.insert(da);
                    nomiOltreLimite_ << nomi.value(da, r.da);
                }
                continue;
            }
            diDa.push_back(r);
            const QString id = r.id.toUpper();
            // A person reached before (this generation or an earlier one) is read once.
            if (!nomi.contains(id)) {
                nomi.insert(id, r.nome);
                prossimi << r.id;
            }
            if (!avanzamento_->passo()) break;
        }
        precedenti = std::move(prossimi);
        if (Interruzione == 1) {
            fermato = true;
            break;
        }
        mostraGenerazione(g, int(nomi.size()));
    }
    for (const QString& nome : nomiOltreLimite_) Avviso(kTestoTroppiParenti, 1, nome);
    if (!fermato) percorriInFinestra(parenti, ultima);
    return !fermato;
}

// The persons of the tree window expanded somewhere, that is at a place before the last
// generation kept, when every person is expanded at its first such place in the order the
// tree shows.
QSet<QString> espandibili(const QHash<QString, QVector<RigaGenerazione>>& parenti, const QString& radice, int ultima) {
    QSet<QString> espansi{radice.toUpper()};
    struct Passo {
        const QVector<RigaGenerazione>* figli;
        int generazione;
        int prossimo = 0;
    };
    std::vector<Passo> pila;
    if (const auto it = parenti.constFind(radice.toUpper()); it != parenti.constEnd()) pila.push_back({&*it, 0});
    while (!pila.empty()) {
        Passo& p = pila.back();
        if (p.prossimo >= p.figli->size()) {
            pila.pop_back();
            continue;
        }
        const QString id = (*p.figli)[p.prossimo++].id.toUpper();
        const int g = p.generazione + 1;
        if (g >= ultima || espansi.contains(id)) continue;
        espansi.insert(id);
        if (const auto it = parenti.constFind(id); it != parenti.constEnd()) pila.push_back({&*it, g});
    }
    return espansi;
}

// The places of the tree window in the order it shows them: each person's relatives in
// query order under it, a person met again a leaf naming where it stands. A person stands
// expanded at its first place before the last generation kept; a place on that generation
// is a leaf anyway, and names the person as shown only when the person is expanded
// nowhere (then its first place is where it stands).
void Costruzione::percorriInFinestra(const QHash<QString, QVector<RigaGenerazione>>& parenti, int ultima) {
    const QSet<QString> espansiAltrove = espandibili(parenti, r_.radice, ultima);
    espanso_.insert(r_.radice.toUpper(), 0);
    struct Passo {
        int posto;                                   // the place whose relatives are laid out
        const QVector<RigaGenerazione>* figli;       // its relatives
        int prossimo = 0;                            // the next of them
    };
    auto relativi = [&](const QString& id) -> const QVector<RigaGenerazione>* {
        const auto it = parenti.constFind(id.toUpper());
        return it == parenti.constEnd() ? nullptr : &*it;
    };
    std::vector<Passo> pila;
    if (const auto* figli = relativi(r_.radice)) pila.push_back({0, figli});
    while (!pila.empty()) {
        Passo& p = pila.back();
        if (p.prossimo >= p.figli->size()) {
            pila.pop_back();
            continue;
        }
        const RigaGenerazione& r = (*p.figli)[p.prossimo++];
        const int padre = p.posto;
        const int g = posti_[padre].generazione + 1;
        const QString codicePadre = posti_[padre].codice;
        const QString codice = codicePadre + segmento(p.prossimo);
        gCodicePadreMassimo = std::max(gCodicePadreMassimo, int(codicePadre.size()));
        if (ripetuto(r, g, codice, padre)) continue;
        const int posto = int(posti_.size());
        posti_.push_back({r.nome, r.id, r.da, g, codice, padre});
        const QString id = r.id.toUpper();
        if (g >= ultima) {
            if (!espansiAltrove.contains(id)) espanso_.insert(id, posto);
            continue;
        }
        espanso_.insert(id, posto);
        if (const auto* figli = relativi(r.id)) pila.push_back({posto, figli});
    }
}

// Adds the rows of generation g; returns the IDs the next generation is reached from.
QStringList Costruzione::prossimaGenerazione(const QVector<RigaGenerazione>& generazione, int g) {
    QStringList prossimi;
    QHash<QString, QVector<int>> prossimeOccorrenze;
    QHash<QString, int> ordinali;
    const QString testoG = QString::number(g);
    for (const RigaGenerazione& r : generazione) {
        if (!codificato_) {
            righe_.push_back({r.id, r.nome, modo_ == AlberoRelazione ? ChiaveCognome(r.nome, false) : r.da, testoG,
                              QString()});
            prossimi << r.id;
        } else {
            const Posa posa = poni(r, g, ordinali, prossimeOccorrenze);
            if (posa == Posa::OltreLimite) continue;
            if (posa == Posa::Posto) prossimi << r.id;
        }
        if (!avanzamento_->passo()) break;
    }
    occorrenze_ = std::move(prossimeOccorrenze);
    return prossimi;
}

// Puts relative r under every box of the person it was reached from, unless following it
// again would never end; past MassimoParenti relatives of one person the rest are left out.
Costruzione::Posa Costruzione::poni(const RigaGenerazione& r, int g, QHash<QString, int>& ordinali,
                                    QHash<QString, QVector<int>>& prossimeOccorrenze) {
    const QString da = r.da.toUpper();
    const int ordinale = ++ordinali[da];
    if (ordinale > MassimoParenti) {
        if (!oltreLimite_.contains(da)) {
            oltreLimite_.insert(da);
            const QVector<int> occ = occorrenze_.value(da);
            nomiOltreLimite_ << (occ.isEmpty() ? r.da : posti_[occ.first()].nome);
        }
        return Posa::OltreLimite;
    }
    const QString seg = segmento(ordinale);
    const QString id = r.id.toUpper();
    bool posto = false;
    for (int padre : occorrenze_.value(da)) {
        const QString codicePadre = posti_[padre].codice;
        if (sulCammino(posti_, padre, r.id)) continue;
        gCodicePadreMassimo = std::max(gCodicePadreMassimo, int(codicePadre.size()));
        posti_.push_back({r.nome, r.id, r.da, g, codicePadre + seg, padre});
        prossimeOccorrenze[id].push_back(int(posti_.size()) - 1);
        posto = true;
    }
    return posto ? Posa::Posto : Posa::Nessuno;
}

// A person already expanded in the tree window becomes a leaf naming where it stands.
bool Costruzione::ripetuto(const RigaGenerazione& r, int g, const QString& codice, int padre) {
    const auto prima = espanso_.constFind(r.id.toUpper());
    if (prima == espanso_.constEnd()) return false;
    Posto foglia{r.nome, r.id, r.da, g, codice, padre};
    const Posto& primo = posti_[*prima];
    foglia.ripetuto = true;
    foglia.generazionePrima = primo.generazione;
    if (primo.padre >= 0) foglia.tramitePrima = posti_[primo.padre].nome;
    posti_.push_back(std::move(foglia));
    return true;
}

void Costruzione::mostraGenerazione(int g, int totale) {
    avanzamento_->righe(VocStr(558) + QStringLiteral(": ") + QString::number(g),
                        etichettaIndividui_ + QString::number(totale), VocStr(389));
    avanzamento_->mostraOra();
}

void Costruzione::lascia() {
    posti_ = {};
    righe_ = {};
    restituisciMemoria();
}

bool Costruzione::uscita() {
    if (codificato_) {
        avanzamento_->righe(VocStr(346), QString(), QString());
        avanzamento_->mostraOra();
        // The places after the root in the order of their codes, depth first.
        QVector<QString> codici;
        codici.reserve(posti_.size());
        for (qsizetype i = 1; i < posti_.size(); ++i) codici.push_back(posti_[i].codice);
        const std::vector<int> ordine = OrdineStabileTesti(codici);
        QList<Posto> ordinati;
        ordinati.reserve(posti_.size());
        if (!posti_.isEmpty()) ordinati.push_back(std::move(posti_[0]));
        for (int i : ordine) ordinati.push_back(std::move(posti_[i + 1]));
        posti_ = std::move(ordinati);
        avanzamento_->righe(VocStr(555), QString(), QString());
    }
    switch (modo_) {
    case AlberoInFinestra: return inFinestra();
    case AlberoCaselle: return caselle();
    case AlberoHenry:
    case AlberoCompatto: return testo();
    case AlberoRelazione: return relazione();
    case AlberoElencoPagine: elencoPagine(); return true;
    default: return true;
    }
}

// Every tenth item the progress and a step of the job; false when the user asked to stop.
bool Costruzione::avanza(int k) {
    if (k % 10 != 0) return true;
    avanzamento_->righe(etichettaUscita_, etichettaIndividui_ + QString::number(k), QString());
    return avanzamento_->passo();
}

bool Costruzione::inFinestra() {
    const QString testoRipetuto = VocStr(TestoAntenatoRipetuto);
    const QString testoRipetutoRadice = VocStr(TestoAntenatoRipetuto + 1);
    for (int k = 1; k < posti_.size(); ++k) {
        if (!finestra_.valida()) break;
        const Posto& p = posti_[k];
        QString testo = p.nome;
        if (p.ripetuto)
            testo = TestoRipetuto(p.tramitePrima.isEmpty() ? testoRipetutoRadice : testoRipetuto, p.nome,
                                  p.generazionePrima, p.tramitePrima);
        finestra_->AggiungiNodo(QStringLiteral(", 1,") + CodicePadre(p.codice), QStringLiteral(", 1,") + p.codice, testo,
                                p.id, 0);
        // The tree is hidden while it fills and every node shows its parent expanded: the
        // window opens at the root once it is done.
        if (!avanza(k)) return false;
    }
    return true;
}

bool Costruzione::caselle() {
    CaselleAlbero.resize(size_t(posti_.size()));
    for (int k = 0; k < posti_.size(); ++k) {
        // The summaries' rows are read a block of boxes at a time.
        if (k > 0 && (k - 1) % SchedeInBlocco == 0) {
            QStringList blocco;
            for (int i = k; i < std::min(int(posti_.size()), k + SchedeInBlocco); ++i) blocco << posti_[i].id;
            LeggiSchedeAvanti(blocco);
        }
        const Posto& p = posti_[k];
        // A box whose summary refuses the fitted font stops the chart for the caller; the
        // other boxes are still filled.
        bool fermato = false;
        if (k > 0) SchedaIndividuo(p.id, true, p.nome, p.da, p.generazione, k, false, false, &fermato);
        if (fermato) fermato_ = true;
        CaselleAlbero[size_t(k)].CodiceCasella = CodiceRadice + p.codice;
        if (!avanza(k)) {
            LeggiSchedeAvanti({});
            return false;
        }
    }
    LeggiSchedeAvanti({});
    return true;
}

// The Henry report (codes, one tab stop) or the compact report (generation numbers,
// indented by the code).
bool Costruzione::testo() {
    const bool henry = modo_ == AlberoHenry;
    riga(intestazioneRadice(r_.radice, *nome_), 22, 0, 0);
    if (henry)
        riga(VocStr(747) + kCRLF + kCRLF, 20, 0, 0);
    else
        riga(VocStr(LineaAlbero != 0 ? 121 : 120) + QLatin1Char(' ') + VocStr(116) + kCRLF + kCRLF, 20, 0, 0);
    bool completo = true;
    for (int k = 0; k < posti_.size(); ++k) {
        const Posto& p = posti_[k];
        const int rientro = int(p.codice.size()) * 100;
        QString testo = henry ? CodiceRadice + p.codice + QLatin1Char('\t') + p.nome
                              : QString::number(p.codice.size() / 3 + 1) + QLatin1Char(' ') + p.nome;
        if (ConCodice == 1) testo += QLatin1Char(' ') + p.id;
        riga(testo + kCRLF, 12, henry ? 0 : rientro, -2);
        if (r_.conSchede) {
            const QString scheda = SchedaIndividuo(p.id, false, p.nome, QString(), 0, 0, false, true);
            riga(scheda + kCRLF, 8, henry ? 150 : rientro + 150, -2);
        }
        if (!avanza(k)) {
            completo = false;
            break;
        }
    }
    if (henry) tabulazione(gCodicePadreMassimo * kTwipPerCarattereCodice);
    return completo;
}

// The tree report, in the order the set-up dialog's "Ordina" frame asks for; without the
// dialog the rows stay in the order of building.
bool Costruzione::relazione() {
    const DialogoImpostaStampa* d = ControlliImpostaStampa;
    const int colonna = d && d->Option9(0) ? 1 : d && d->Option9(1) ? 2 : -1;
    if (colonna >= 0 && d->Check9()) {
        int inizio = 1;
        while (inizio < righe_.size()) {
            int fine = inizio;
            while (fine + 1 < righe_.size() && righe_[fine + 1][3] == righe_[inizio][3]) ++fine;
            OrdinaTestiDoppi(righe_, inizio, fine, colonna);
            inizio = fine + 1;
        }
    } else if (colonna >= 0) {
        OrdinaTestiDoppi(righe_, 0, int(righe_.size()) - 1, colonna);
    }
    return RelazioneAlbero(righe_, lavoro_);
}

// The set-up dialog's person list of a multiple tree: the persons each page begins from.
void Costruzione::elencoPagine() {
    DialogoImpostaStampa* d = ControlliImpostaStampa;
    const int p = r_.generazioniPagina;
    if (!d || p < 2) return;
    QHash<QString, QString> nomi;
    nomi.insert(r_.radice.toUpper(), *nome_);
    for (const RigaAlbero& r : righe_) nomi.insert(r[0].toUpper(), r[1]);
    QStringList inizi;
    for (const RigaAlbero& r : righe_) {
        const int g = r[3].toInt();
        if ((g - p) % (p - 1) != 0) continue;
        if (!inizi.isEmpty() && uguali(inizi.last(), r[2])) continue;
        inizi << r[2];
    }
    for (const QString& inizio : inizi) {
        const bool leggi = Interruzione == 0;
        d->AggiungiPersona(leggi ? nomi.value(inizio.toUpper(), NomeIndividuo(inizio)) : QString(), inizio);
    }
}

EsitoAlbero costruisci(quint8 modo, const RichiestaAlbero& richiesta, LavoroLungo* lavoro) {
    Interruzione = 0;
    gCodicePadreMassimo = 0;
    if (!ApriData(QString())) return {std::nullopt, true};
    FinestraInRiempimento finestra(richiesta.riga);
    if (modo == AlberoInFinestra && !finestra.prendi()) return {};
    std::optional<SerieSchede> serie;
    if (modo == AlberoCaselle || richiesta.conSchede) serie.emplace();
    Costruzione albero(modo, richiesta, lavoro, finestra);
    bool fatto = false;
    try {
        fatto = albero.costruisci();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("AlberoLavoro"), 0);
        if (modo == AlberoCaselle) CaselleAlbero.clear();
    }
    const bool annullato = !fatto || albero.fermato();
    Interruzione = 0;
    return {albero.nomeRadice(), annullato};
}

}  // namespace

EsitoAlbero CostruisciAlbero(quint8 modo, const RichiestaAlbero& richiesta, LavoroLungo& lavoro) {
    return costruisci(modo, richiesta, &lavoro);
}

EsitoAlbero CostruisciAlbero(quint8 modo, const RichiestaAlbero& richiesta) {
    return costruisci(modo, richiesta, nullptr);
}

bool AlberoLavoro(const QString& radice, quint8 ModoAlbero, bool Discendenti, int GenerazioniPagina, bool ConSchede) {
    const EsitoAlbero esito = CostruisciAlbero(ModoAlbero, {radice, Discendenti, GenerazioniPagina, ConSchede});
    if (esito.nomeRadice) CambiaSelezione({.nome = *esito.nomeRadice});
    return esito.annullato;
}

bool AlberoLavoro(quint8 ModoAlbero, bool Discendenti, int GenerazioniPagina, bool ConSchede) {
    return AlberoLavoro(IdCorrente, ModoAlbero, Discendenti, GenerazioniPagina, ConSchede);
}

}  // namespace stirpo
