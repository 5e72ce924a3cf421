#include "lists/ElenchiRecord.h"

#include "lists/RiempimentoElenchi.h"
#include "platform/jet/Jet.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/TipiFinestre.h"
#include "windows/Condivise.h"
#include "windows/Elenchi.h"
#include "windows/Finestre.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <vector>

namespace stirpo {

namespace {

constexpr int kSogliaCascataPiccola = 3720;   // the submitter and submission editors
constexpr int kSogliaCascata = 7380;          // any other editor
constexpr int kPassoCascata = 300;

// A filling of at least this many rows hands back the memory it used on the way.
constexpr qint64 kRigheRilascio = 100000;

// What a large filling leaves behind besides its rows: the archive's pages the engine
// cached while reading them, and the blocks freed on the way (the growing tables' old
// copies, the read texts), which the allocator would keep for itself. Both go back to the
// system, so that a list at rest holds its rows and little else.
void rilasciaMemoria() {
    try {
        if (DbArchivio) DbArchivio->Execute(QStringLiteral("PRAGMA shrink_memory"));
    } catch (const jet::JetError&) {
    }
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

QString NomeFormSelezione() { return NomeFinestra(Elenco(TipoRecordCorrente)); }

int ColonneElenco(int tipo) {
    if (tipo == 9) return kColonneIndividui;
    if (tipo == 10) return 6;
    return tipo == 4 ? 4 : 3;
}

bool StampoCorrente(const QString& stampo) { return StessoFile(stampo, ArchivioCorrente); }

void DimenticaArchivioElenchi() { DimenticaArchivioElenchi(ArchivioCorrente); }

void DimenticaArchivioElenchi(const QString& archivio) {
    for (int tipo = 0; tipo <= 10; ++tipo) {
        ElencoRecord* e = ElencoCaricato(tipo);
        if (e && StessoFile(e->Archivio(), archivio)) e->ImpostaArchivio(QString());
    }
}

RigaElenco RigaIndividuo(const QString& id, const QString& nome, const QString& sesso) {
    const auto [prima, dopo] = DividiNome(nome);
    return {id, {prima, dopo, id, sesso, QString()}};
}

AvanzamentoElenco::AvanzamentoElenco(int tipo, qint32 passo)
    : barra_(passo != 0 && BarraRiempimentoVisibile(tipo)), passo_(passo) {}

void AvanzamentoElenco::riga() {
    ++righe_;
    if (barra_ && righe_ % passo_ == 0) AvanzaBarraRiempimento(righe_);
}

namespace {

// Empties the model and fills it through leggi, which gets the progress bar's step (0 without
// a bar) and returns the rows it added, with the sorting off meanwhile; ElencoVuoto tells
// whether a row came. A database error ends the filling and is reported as procedura's once
// the model is closed and sorted again and the progress bar of the kind (when it has one) is
// hidden. False after that error.
bool riempiModello(ModelloElenco& modello, std::optional<int> tipoBarra, const QString& procedura,
                   const std::function<qint64(qint32)>& leggi) {
    SvuotaListaConBarra(modello);
    modello.Ordinamento(false);
    if (ArchivioCorrente.isEmpty()) {
        modello.Ordinamento(true);
        return true;
    }
    bool fatto = true;
    qint64 righe = 0;
    try {
        const qint32 passo = tipoBarra ? BarraRiempimento(*tipoBarra, true) : 0;
        if (!DbArchivio) throw jet::JetError(jet::Err::ObjectInvalid, QStringLiteral("Object invalid or no longer set"));
        ElencoVuoto = 1;
        righe = leggi(passo);
        if (righe > 0) ElencoVuoto = 0;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        fatto = false;
    }
    modello.ChiudiLotto();
    modello.Ordinamento(true);
    if (righe >= kRigheRilascio) rilasciaMemoria();
    if (tipoBarra) BarraRiempimento(*tipoBarra, false);
    if (!fatto) SegnalaErrore(procedura, 0);
    return fatto;
}

// Adds a person's row, the name split as RigaIndividuo splits it without copying its parts.
void accodaIndividuo(ModelloElenco& modello, const QString& id, const QString& nome, const QString& sesso) {
    const auto [prima, dopo] = PartiNome(nome);
    modello.AccodaRiga(id, {prima, dopo, id, sesso, QStringView()});
}

}  // namespace

bool RiempiElencoTipo(ModelloElenco& modello, int tipo, const QString& procedura,
                      const std::function<void(AvanzamentoElenco&)>& leggi) {
    return riempiModello(modello, tipo, procedura, [&](qint32 passo) {
        AvanzamentoElenco avanzamento(tipo, passo);
        leggi(avanzamento);
        return avanzamento.righe();
    });
}

bool RiempiIndividui(ModelloElenco& modello) {
    return RiempiElencoTipo(modello, 9, NomeFinestra(Elenco(TipoRecord::Indi)) + QStringLiteral("Riempi"), [&](AvanzamentoElenco& avanzamento) {
        // Persons of the same name come by their ID, as in the first screen's reading.
        auto st = DbArchivio->Prepare(QStringLiteral("SELECT IndiId, Nome, Sesso FROM Individuo ORDER BY Nome, IndiId"));
        // A Null name or sex reads as empty: the row is listed and the filling goes on.
        while (st->step()) {
            accodaIndividuo(modello, st->text(0), st->text(1), st->text(2));
            avanzamento.riga();
        }
    });
}

namespace {

// The first screen of the individual list in the order of a column, as SQL would give it
// for "ORDER BY <the column's text> COLLATE NOCASE [DESC], Nome, IndiId": the text a row
// shows in the column (for the ID its letters, then its number), without regard to the
// case of the ASCII letters, then the name and the ID (both columns compare so), a Null
// before any text. Of two names that differ only
// in the case of an accented letter, the first screen may hold the other one at its last
// row; the whole filling then sorts them as the list does. The persons are read once in
// the table's order and only the first rows are kept: no sort of every person.

// A UTF-16 code unit in the order of its code point (surrogates after the rest of the
// basic plane), folded as the engine folds case: the ASCII letters only.
inline char32_t unita(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z') return u + 32;
    if (u >= 0xE000) return char32_t(u) - 0x800;
    if (u >= 0xD800) return char32_t(u) + 0x2000;
    return u;
}

int confronta(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t x = unita(a[i]), y = unita(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A Null comes before any text.
int confrontaNull(bool nullA, QStringView a, bool nullB, QStringView b) {
    if (nullA || nullB) return nullA == nullB ? 0 : (nullA ? -1 : 1);
    return confronta(a, b);
}

struct RigaPrima {
    QString nome, id, sesso;
    bool nomeNull = false, idNull = false;
};

// The text a row shows in a column of the list, as SQL takes it for the order.
QStringView testoColonna(int colonna, const RigaPrima& r) {
    switch (colonna) {
    case kColonnaNome: return PartiNome(r.nome).first;
    case kColonnaCognome: return PartiNome(r.nome).second;
    case kColonnaSesso: return r.sesso;
    default: return {};
    }
}

// An ID as the list sorts it: the letters before its closing digits, then the number those
// digits make (none make 0; one past the 64-bit range stays at its top, as SQL casts it).
struct PartiId {
    QStringView lettere;
    qint64 numero = 0;
};

PartiId partiId(QStringView id) {
    qsizetype k = id.size();
    while (k > 0 && id[k - 1] >= u'0' && id[k - 1] <= u'9') --k;
    PartiId p{id.left(k), 0};
    constexpr qint64 massimo = std::numeric_limits<qint64>::max();
    for (qsizetype i = k; i < id.size(); ++i) {
        const int cifra = id[i].unicode() - u'0';
        if (p.numero > (massimo - cifra) / 10) return {p.lettere, massimo};
        p.numero = p.numero * 10 + cifra;
    }
    return p;
}

// Two rows by the column alone, in ascending order.
int confrontaColonna(int colonna, const RigaPrima& a, const RigaPrima& b) {
    if (colonna != kColonnaId) return confronta(testoColonna(colonna, a), testoColonna(colonna, b));
    const PartiId x = partiId(a.id), y = partiId(b.id);
    const int r = confronta(x.lettere, y.lettere);
    if (r != 0 || x.numero == y.numero) return r;
    return x.numero < y.numero ? -1 : 1;
}

class PrimeRighe {
public:
    PrimeRighe(int colonna, Qt::SortOrder ordine, int quante)
        : colonna_(colonna), inversa_(ordine == Qt::DescendingOrder && colonna >= kColonnaNome && colonna <= kColonnaSesso),
          quante_(size_t(std::max(quante, 0))) {}

    // The rows in order: by the column's text (reversed for a descending order), then by
    // the name and the ID.
    bool prima(const RigaPrima& a, const RigaPrima& b) const {
        int r = confrontaColonna(colonna_, a, b);
        if (inversa_) r = -r;
        if (r == 0) r = confrontaNull(a.nomeNull, a.nome, b.nomeNull, b.nome);
        if (r == 0) r = confrontaNull(a.idNull, a.id, b.idNull, b.id);
        return r < 0;
    }

    // Reads every person (the statement gives IndiId, Nome, Sesso) and keeps the first
    // ones. A row whose column text alone puts it after the last one kept is left at that:
    // its other columns are not read.
    void leggi(jet::Statement& st) {
        const auto ordine = [this](const RigaPrima& a, const RigaPrima& b) { return prima(a, b); };
        const bool conId = colonna_ == kColonnaId, conSesso = colonna_ == kColonnaSesso;
        RigaPrima r;
        while (st.step()) {
            r.nomeNull = st.isNull(1);
            r.nome = st.text(1);
            if (conId) r.id = st.text(0);
            if (conSesso) r.sesso = st.text(2);
            const bool pieno = righe_.size() >= quante_;
            if (pieno) {
                if (righe_.empty()) continue;
                int c = confrontaColonna(colonna_, r, righe_.front());
                if (inversa_) c = -c;
                if (c > 0) continue;
            }
            r.idNull = st.isNull(0);
            if (!conId) r.id = st.text(0);
            if (!conSesso) r.sesso = st.text(2);
            if (!pieno) {
                righe_.push_back(std::move(r));
                std::push_heap(righe_.begin(), righe_.end(), ordine);
            } else if (prima(r, righe_.front())) {
                std::pop_heap(righe_.begin(), righe_.end(), ordine);
                righe_.back() = std::move(r);
                std::push_heap(righe_.begin(), righe_.end(), ordine);
            }
            r = RigaPrima{};
        }
        std::sort_heap(righe_.begin(), righe_.end(), ordine);
    }
    std::vector<RigaPrima>& righe() { return righe_; }

private:
    int colonna_;
    bool inversa_;
    size_t quante_;
    std::vector<RigaPrima> righe_;
};

// The given names as the index of the list's first column holds them: the name up to its
// first "/", without regard to ASCII case.
const QString kNomeDato =
    QStringLiteral("(CASE WHEN instr(Nome, '/') > 0 THEN substr(Nome, 1, instr(Nome, '/') - 1) ELSE Nome END)");

// The statement giving the persons (IndiId, Nome, Sesso) that may stand among the first
// quante rows of the list: in the order of the first column, only those whose given name
// reaches no further than the quante-th row's, read through the index; every person in
// any other order, or where the archive lacks the index. Whatever it gives, PrimeRighe
// keeps the same rows.
std::unique_ptr<jet::Statement> personeCandidate(const ModelloElenco& modello, int quante) {
    const QString tutte = QStringLiteral("SELECT IndiId, Nome, Sesso FROM Individuo");
    if (modello.ColonnaOrdine() != kColonnaNome) return DbArchivio->Prepare(tutte);
    const bool discendente = modello.Ordine() == Qt::DescendingOrder;
    QVariant confine;
    try {
        auto st = DbArchivio->Prepare(QStringLiteral("SELECT IFNULL(%1, '') FROM Individuo INDEXED BY IdxIndividuoNomeDato "
                                                     "ORDER BY %1 COLLATE NOCASE%2 LIMIT 1 OFFSET ?")
                                          .arg(kNomeDato, discendente ? QStringLiteral(" DESC") : QString()));
        st->bindInt(0, std::max(quante - 1, 0));
        if (!st->step()) return DbArchivio->Prepare(tutte);   // fewer persons than that
        confine = st->text(0);
    } catch (const jet::JetError&) {
        return DbArchivio->Prepare(tutte);   // an archive without the index
    }
    // The list takes a missing name for an empty one: those persons stand with the empty
    // given names.
    const bool vuoto = confine.toString().isEmpty();
    auto st = DbArchivio->Prepare(
        QStringLiteral("SELECT IndiId, Nome, Sesso FROM Individuo WHERE %1 COLLATE NOCASE %2 ?%3")
            .arg(kNomeDato, discendente ? QStringLiteral(">=") : QStringLiteral("<="),
                 !discendente || vuoto ? QStringLiteral(" UNION ALL SELECT IndiId, Nome, Sesso FROM Individuo WHERE %1 IS NULL")
                                             .arg(kNomeDato)
                                       : QString()));
    st->bind(0, confine);
    return st;
}

}  // namespace

bool RiempiIndividuiInizio(ModelloElenco& modello, int massimo, bool& completo) {
    completo = true;
    const bool fatto = riempiModello(modello, std::nullopt, NomeFinestra(Elenco(TipoRecord::Indi)) + QStringLiteral("Riempi"), [&](qint32) {
        // One row more than the screen tells whether there is more to read.
        auto st = personeCandidate(modello, massimo + 1);
        PrimeRighe prime(modello.ColonnaOrdine(), modello.Ordine(), massimo + 1);
        prime.leggi(*st);
        int righe = 0;
        for (const RigaPrima& r : prime.righe()) {
            if (righe == massimo) {
                completo = false;
                break;
            }
            accodaIndividuo(modello, r.id, r.nome, r.sesso);
            ++righe;
        }
        return qint64(righe);
    });
    if (!fatto) completo = false;
    return fatto;
}

// The rows go in one step: a model has no per-row cost to spread over a progress bar.
void SvuotaListaConBarra(ModelloElenco& modello) { modello.Svuota(); }

std::vector<int> PosizioniEditori(const std::vector<GenereFinestra>& pila, int editori, int altezzaSchermo) {
    if (pila.size() < 2) return {};
    int h = 0;
    for (const GenereFinestra finestra : pila) {
        const bool piccolo = finestra == Editor(TipoRecord::Subm) ||
                             finestra == Editor(TipoRecord::Subn);
        h = std::max(h + kPassoCascata, piccolo ? kSogliaCascataPiccola : kSogliaCascata);
    }
    if (altezzaSchermo < h) return {};
    std::vector<int> alti;
    for (int k = 0; k < editori; ++k) alti.push_back((altezzaSchermo - h) / 2 + kPassoCascata * k);
    return alti;
}

}  // namespace stirpo
