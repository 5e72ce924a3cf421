#include "platform/jet/LetturaPagine.h"

#include "platform/jet/Jet.h"
#include "platform/jet/JetErrors.h"
#include "platform/jet/JetInterno.h"

#include <QFile>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

namespace stirpo::jet {

namespace {

// The kinds of b-tree page, from the first byte of the page's header.
constexpr quint8 kIndiceInterna = 2;
constexpr quint8 kTabellaInterna = 5;
constexpr quint8 kIndiceFoglia = 10;
constexpr quint8 kTabellaFoglia = 13;

constexpr qint64 kCaricoMassimo = 1000000000;   // no row of the engine is longer
constexpr quint32 kPagineMassime = 1073741823;  // nor any file of more pages

// What a page is, as far as the map has found.
enum Ruolo : quint8 { Ignota, Albero, Trabocco, Libera, Riservata, Orfana, Illeggibile };

using Tipi = QVarLengthArray<qint64, 16>;

quint32 be16(const uchar* p) { return (quint32(p[0]) << 8) | p[1]; }
quint32 be32(const uchar* p) { return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3]; }

// A varint of the format (one to nine bytes, big-endian, seven bits a byte but the ninth's
// eight) read at p, which moves past it; false when it runs past fine.
bool varint(const uchar*& p, const uchar* fine, qint64* v) {
    quint64 x = 0;
    for (int i = 0; i < 9; ++i) {
        if (p >= fine) return false;
        const uchar b = *p++;
        if (i == 8) {
            x = (x << 8) | b;
            break;
        }
        x = (x << 7) | (b & 0x7F);
        if (!(b & 0x80)) break;
    }
    *v = qint64(x);
    return true;
}

// The bytes a value of a record's serial type takes.
qint64 misuraValore(qint64 t) {
    static constexpr qint64 fisse[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (t < 10) return fisse[t];
    return t % 2 ? (t - 13) / 2 : (t - 12) / 2;   // a text, a blob
}

bool numero(qint64 t) { return t >= 1 && t <= 9; }
bool testo(qint64 t) { return t >= 13 && t % 2 == 1; }

// The serial types of the record of n bytes at d; false when it is not whole: a header
// past its end, a reserved type, values that do not fill it exactly.
// The serial types of a record of n bytes from its header of `testata` bytes at d.
bool tipiTestata(const uchar* d, qint64 testata, qint64 n, Tipi* tipi) {
    tipi->clear();
    const uchar* p = d;
    qint64 letta = 0;
    if (!varint(p, d + testata, &letta) || letta != testata) return false;
    const uchar* fineTestata = d + testata;
    qint64 corpo = 0;
    while (p < fineTestata) {
        qint64 t = 0;
        if (!varint(p, fineTestata, &t) || t < 0 || t == 10 || t == 11) return false;
        tipi->append(t);
        corpo += misuraValore(t);
        if (corpo > n) return false;
    }
    return p == fineTestata && testata + corpo == n;
}

bool tipiRecord(const uchar* d, qint64 n, Tipi* tipi) {
    tipi->clear();
    const uchar* p = d;
    qint64 testata = 0;
    if (!varint(p, d + n, &testata) || testata < 1 || testata > n) return false;
    return tipiTestata(d, testata, n, tipi);
}

// A value of a column of the given affinity: the engine stores no number in a text column;
// stretto (a page given to a table by its rows' shape), a column holds only its own kind.
bool adatto(char affinita, qint64 t, bool stretto) {
    if (t == 0) return true;
    switch (affinita) {
    case 'T': return stretto ? testo(t) : !numero(t);
    case 'N': return numero(t) || !stretto;
    default: return true;
    }
}

// A record fits a table: no more columns than it has (a row written before a column was
// added has fewer; stretto, exactly as many), each value a type its column takes.
bool rigaAdatta(const Tipi& tipi, const TabellaFile& t, bool stretto) {
    const int n = int(t.colonne.size());
    if (tipi.isEmpty() || tipi.size() > n || (stretto && tipi.size() != n)) return false;
    for (int c = 0; c < tipi.size(); ++c)
        if (!adatto(t.affinita.at(c), tipi[c], stretto)) return false;
    return true;
}

qint64 intero(const uchar* p, int n) {
    qint64 v = qint8(p[0]);
    for (int i = 1; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// SQLite's affinity of a declared column type.
char affinitaDi(const QString& tipo) {
    const QString t = tipo.toUpper();
    if (t.contains(QLatin1String("INT"))) return 'N';
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT"))) return 'T';
    if (t.isEmpty() || t.contains(QLatin1String("BLOB"))) return 'B';
    return 'N';
}

// A column's default as the catalogue writes it: a number, a quoted text, or nothing.
QVariant predefinito(const QVariant& sql) {
    if (sql.isNull()) return {};
    const QString s = sql.toString().trimmed();
    if (s.size() >= 2 && s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\'')))
        return s.mid(1, s.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    bool ok = false;
    const qlonglong i = s.toLongLong(&ok);
    if (ok) return i;
    const double d = s.toDouble(&ok);
    if (ok) return d;
    return {};
}

// A page of the file: the bytes of it the file holds (fewer than a page past a cut).
struct Pagina {
    const uchar* d = nullptr;
    int n = 0;
    int h = 0;   // where the b-tree header starts: past the file header on page 1
};

// A b-tree page's header.
struct Nodo {
    quint8 tipo = 0;
    int celle = 0;
    int puntatori = 0;   // where the cell pointers start
    quint32 destra = 0;  // an interior page's right-most child
};

// A cell of a page: its key (a table's rowid), its payload's size and the part of it on
// the page, and the first overflow page when it does not all fit there.
struct Cella {
    qint64 rowid = 0;
    qint64 carico = 0;
    const uchar* locale = nullptr;
    qint64 nLocale = 0;
    quint32 trabocco = 0;
    quint32 figlio = 0;   // an interior page's child left of the cell
};

}  // namespace

struct LetturaPagine::Stato {
    QFile file;
    const uchar* base = nullptr;
    qint64 dimensione = 0;
    quint32 misura = 0;        // the page size
    quint32 utile = 0;         // the bytes of a page the b-tree uses
    quint32 nelFile = 0;       // pages that are in the file, whole or in part
    quint32 pagine = 0;        // the highest page a pointer may name: the file's, or its header's count when believable
    quint32 dichiarate = 0;    // the page count the header gives
    QVector<TabellaFile> tabelle;   // the catalogue's own table last
    bool catalogoIntero = true;     // every table's root came from the catalogue
    std::vector<quint8> ruolo;
    std::vector<qint16> proprietario;           // per page: the table whose leaf it is, or -1
    std::vector<bool> segnata;                  // per page: its cells' overflow chains counted
    std::vector<quint8> usi;                    // per page: the chains that reach it (two at most counted)
    bool condivise = false;                     // usi is whole: a page two chains reach breaks both
    mutable std::vector<quint32> timbro;        // per page: the chain walk that last met it
    mutable quint32 giro = 0;
    mutable std::vector<quint32> pagineCatena;
    std::vector<std::vector<quint32>> foglie;   // per table: its leaves, reached ones first
    std::vector<int> orfane;                    // per table: where the leaves given by shape begin
    std::vector<bool> danno;                    // per table: its walk met a page or a row it could not read
    std::vector<std::vector<qint64>> spezzate;  // per table: rowids of rows on its leaves whose overflow chain broke
    std::vector<quint32> illeggibili;
    std::vector<quint32> nonAssegnate;          // leaves of rows that fit no table, or several
    std::vector<std::vector<std::pair<qint64, qint64>>> campi;   // per table: the rowid spans of the leaves it reached, in order

    Pagina pagina(quint32 p) const {
        if (p < 1 || p > nelFile) return {};
        const qint64 da = qint64(p - 1) * misura;
        return {base + da, int(std::min<qint64>(misura, dimensione - da)), p == 1 ? 100 : 0};
    }

    bool nodo(const Pagina& pg, Nodo* t) const {
        if (!pg.d || pg.n < pg.h + 8) return false;
        const uchar* h = pg.d + pg.h;
        const quint8 tipo = h[0];
        const bool interno = tipo == kIndiceInterna || tipo == kTabellaInterna;
        if (!interno && tipo != kIndiceFoglia && tipo != kTabellaFoglia) return false;
        const int testata = interno ? 12 : 8;
        if (pg.n < pg.h + testata) return false;
        t->tipo = tipo;
        t->celle = int(be16(h + 3));
        int inizio = int(be16(h + 5));
        if (inizio == 0) inizio = 65536;
        t->puntatori = pg.h + testata;
        if (t->puntatori + 2 * t->celle > inizio || inizio > int(utile) || h[7] > 60) return false;
        if (pg.n < t->puntatori + 2 * t->celle) return false;
        t->destra = interno ? be32(h + 8) : 0;
        if (interno && (t->destra < 2 || t->destra > pagine)) return false;
        return true;
    }

    // The most of a payload kept on a page (table leaf, else index), by the format's rule.
    qint64 locale(qint64 carico, bool tabella) const {
        const qint64 u = utile;
        const qint64 massimo = tabella ? u - 35 : (u - 12) * 64 / 255 - 23;
        if (carico <= massimo) return carico;
        const qint64 minimo = (u - 12) * 32 / 255 - 23;
        const qint64 k = minimo + (carico - minimo) % (u - 4);
        return k <= massimo ? k : minimo;
    }

    bool cella(const Pagina& pg, const Nodo& n, int i, Cella* c) const {
        const int off = int(be16(pg.d + n.puntatori + 2 * i));
        if (off < n.puntatori + 2 * n.celle || off >= int(utile)) return false;
        const uchar* p = pg.d + off;
        const uchar* fine = pg.d + std::min<int>(pg.n, int(utile));
        if (p >= fine) return false;
        const bool interno = n.tipo == kIndiceInterna || n.tipo == kTabellaInterna;
        if (interno) {
            if (fine - p < 4) return false;
            c->figlio = be32(p);
            p += 4;
            if (c->figlio < 2 || c->figlio > pagine) return false;
        }
        if (n.tipo == kTabellaInterna) return varint(p, fine, &c->rowid);
        if (!varint(p, fine, &c->carico) || c->carico < 0 || c->carico > kCaricoMassimo) return false;
        if (n.tipo == kTabellaFoglia && !varint(p, fine, &c->rowid)) return false;
        c->nLocale = locale(c->carico, n.tipo == kTabellaFoglia);
        if (fine - p < c->nLocale) return false;
        c->locale = p;
        c->trabocco = 0;
        if (c->nLocale < c->carico) {
            if (fine - p - c->nLocale < 4) return false;
            c->trabocco = be32(p + c->nLocale);
        }
        return true;
    }

    // The pages of a cell's overflow chain in *catena, checked before any byte is copied:
    // as many pages as the payload needs, each in the file and whole there, none met twice
    // (nor, once the map is drawn, one that another chain reaches too), the last one ending
    // the chain. False when it is broken: a chain that loops, runs past the file, claims
    // more than the file holds or runs into a page of a tree.
    bool catena(const Cella& c, std::vector<quint32>* catena) const {
        catena->clear();
        if (!c.trabocco) return true;
        const qint64 resto = c.carico - c.nLocale;
        const qint64 perPagina = utile - 4;
        const qint64 servono = (resto + perPagina - 1) / perPagina;
        if (resto <= 0 || servono > qint64(nelFile)) return false;
        if (++giro == 0) {
            std::fill(timbro.begin(), timbro.end(), 0);
            giro = 1;
        }
        quint32 p = c.trabocco;
        for (qint64 k = 0; k < servono; ++k) {
            if (p < 2 || p > nelFile || timbro[p] == giro) return false;
            if (condivise && usi[p] > 1) return false;
            const qint64 qui = k + 1 < servono ? perPagina : resto - k * perPagina;
            const Pagina pg = pagina(p);
            if (!pg.d || pg.n < 4 + qui) return false;
            timbro[p] = giro;
            catena->push_back(p);
            p = be32(pg.d);
        }
        return p == 0;
    }

    // The whole payload of a cell in *dati: on the page, or gathered into buf from its
    // overflow chain once the chain is found sound. False when the chain is broken.
    bool carico(const Cella& c, QByteArray& buf, const uchar** dati) const {
        if (!c.trabocco) {
            *dati = c.locale;
            return true;
        }
        if (!catena(c, &pagineCatena)) return false;
        buf.resize(0);
        buf.reserve(c.carico);
        buf.append(reinterpret_cast<const char*>(c.locale), c.nLocale);
        qint64 resto = c.carico - c.nLocale;
        for (quint32 p : pagineCatena) {
            const qint64 qui = std::min<qint64>(resto, utile - 4);
            buf.append(reinterpret_cast<const char*>(pagina(p).d + 4), qui);
            resto -= qui;
        }
        *dati = reinterpret_cast<const uchar*>(buf.constData());
        return true;
    }

    // The serial types of a cell's record: from the part on the page when its header lies
    // there (the chain only checked), else from the whole payload.
    bool tipiCella(const Cella& c, QByteArray& buf, Tipi* tipi) const {
        if (c.trabocco) {
            const uchar* p = c.locale;
            qint64 testata = 0;
            if (varint(p, c.locale + c.nLocale, &testata) && testata >= 1 && testata <= c.nLocale) {
                if (!catena(c, &pagineCatena)) return false;
                return tipiTestata(c.locale, testata, c.carico, tipi);
            }
        }
        const uchar* dati = nullptr;
        return carico(c, buf, &dati) && tipiRecord(dati, c.carico, tipi);
    }

    // The chain of a cell of a page met by the map, when sound: its pages, counted (a page
    // two chains reach belongs to neither), marked as overflow pages.
    void segnaCatena(const Cella& c) {
        if (!c.trabocco) return;
        const bool era = condivise;
        condivise = false;
        const bool buona = catena(c, &pagineCatena);
        condivise = era;
        // A broken chain marks nothing: the page it ran into may be a leaf of a tree.
        if (!buona) return;
        for (quint32 p : pagineCatena) {
            if (usi[p] < 2) ++usi[p];
            if (ruolo[p] == Ignota || ruolo[p] == Illeggibile) ruolo[p] = Trabocco;
        }
    }

    // A page found unreadable; listed at the end unless something else claims it (a page
    // past the file's end is said once, by the page count, not page by page).
    void illeggibile(quint32 p) {
        if (p < 1 || p > nelFile) return;
        if (ruolo[p] == Ignota) ruolo[p] = Illeggibile;
        illeggibili.push_back(p);
    }

    // Walks the tree at radice, a table's or an index's, depth first in key order: visita
    // gets each page of it that reads as a page of its kind, and says whether the page is
    // the tree's (a leaf of another table's rows is not). A page that is no page of a tree
    // is unreadable (when segna); it, a page of another kind, a page past the file's end
    // and a page visita refuses make the walk's result false. Pages taken are marked when
    // segna; a page met twice is not walked again.
    bool percorri(quint32 radice, bool tabella, bool segna, const std::function<bool(const Pagina&, const Nodo&, quint32)>& visita) {
        std::vector<bool> visto(pagine + 1);
        std::vector<quint32> pila{radice};
        bool intero = true;
        while (!pila.empty()) {
            const quint32 p = pila.back();
            pila.pop_back();
            if (p < 1 || p > pagine || visto[p]) {
                intero = false;
                continue;
            }
            visto[p] = true;
            const Pagina pg = pagina(p);
            Nodo n;
            const quint8 interna = tabella ? kTabellaInterna : kIndiceInterna;
            const quint8 foglia = tabella ? kTabellaFoglia : kIndiceFoglia;
            if (!nodo(pg, &n)) {
                if (segna) illeggibile(p);
                intero = false;
                continue;
            }
            if ((n.tipo != interna && n.tipo != foglia) || !visita(pg, n, p)) {
                intero = false;
                continue;
            }
            if (segna) ruolo[p] = Albero;
            if (n.tipo != interna) continue;
            pila.push_back(n.destra);
            for (int i = n.celle - 1; i >= 0; --i) {
                Cella c;
                if (cella(pg, n, i, &c)) pila.push_back(c.figlio);
                else intero = false;
            }
        }
        return intero;
    }

    // The overflow chains of the cells of a page, marked, once.
    void segnaCelle(const Pagina& pg, const Nodo& n, quint32 p) {
        if (segnata[p]) return;
        segnata[p] = true;
        for (int i = 0; i < n.celle; ++i) {
            Cella c;
            if (cella(pg, n, i, &c)) segnaCatena(c);
        }
    }

    void segnaLibere(quint32 tronco) {
        std::vector<bool> visto(pagine + 1);
        while (tronco >= 2 && tronco <= pagine && !visto[tronco]) {
            visto[tronco] = true;
            ruolo[tronco] = Libera;
            const Pagina pg = pagina(tronco);
            if (!pg.d || pg.n < 8) return;
            const quint32 n = be32(pg.d + 4);
            if (n > utile / 4 - 2 || pg.n < int(8 + 4 * n)) return;
            for (quint32 i = 0; i < n; ++i) {
                const quint32 f = be32(pg.d + 8 + 4 * i);
                if (f >= 2 && f <= pagine) ruolo[f] = Libera;
            }
            tronco = be32(pg.d);
        }
    }

    // The cells of a leaf of the table that do not read whole as rows of it.
    int celleNonLette(const Pagina& pg, const Nodo& n, const TabellaFile& t) const {
        QByteArray buf;
        Tipi tipi;
        int perse = 0;
        for (int i = 0; i < n.celle; ++i) {
            Cella c;
            if (!cella(pg, n, i, &c) || !tipiCella(c, buf, &tipi) || !rigaAdatta(tipi, t, false)) ++perse;
        }
        return perse;
    }

    // How the rows of a leaf that read whole fit the tables: per table, whether every one
    // fits it exactly (esatte) and whether one at least fits it as a row written before
    // columns were added may (qualcuna). False when no row reads.
    bool forma(const Pagina& pg, const Nodo& n, std::vector<bool>* esatte, std::vector<bool>* qualcuna) const {
        esatte->assign(tabelle.size(), true);
        qualcuna->assign(tabelle.size(), false);
        QByteArray buf;
        Tipi tipi;
        bool letta = false;
        for (int i = 0; i < n.celle; ++i) {
            Cella c;
            if (!cella(pg, n, i, &c) || !tipiCella(c, buf, &tipi)) continue;
            letta = true;
            for (int t = 0; t < tabelle.size(); ++t) {
                if ((*esatte)[t] && !rigaAdatta(tipi, tabelle[t], true)) (*esatte)[t] = false;
                if (!(*qualcuna)[t] && rigaAdatta(tipi, tabelle[t], false)) (*qualcuna)[t] = true;
            }
        }
        return letta;
    }

    // A leaf the walk of table t reached is its own: its rows fit t, and are not every one
    // exactly a row of another table that t's rows are not (a damaged child pointer leads
    // into any page). A leaf none of whose rows reads is taken: nothing tells it apart.
    bool propria(const Pagina& pg, const Nodo& n, int t) const {
        std::vector<bool> esatte, qualcuna;
        if (!forma(pg, n, &esatte, &qualcuna)) return true;
        if (!qualcuna[t]) return false;
        if (esatte[t]) return true;
        for (int u = 0; u < tabelle.size(); ++u)
            if (u != t && esatte[u]) return false;
        return true;
    }

    // The rowids of a leaf's first and last cells whose keys read; false when none does.
    bool campo(const Pagina& pg, const Nodo& n, std::pair<qint64, qint64>* c) const {
        bool letto = false;
        for (int i = 0; i < n.celle; ++i) {
            Cella x;
            if (!cella(pg, n, i, &x)) continue;
            if (!letto) c->first = x.rowid;
            c->second = x.rowid;
            letto = true;
        }
        return letto;
    }

    // A table's own leaves, reached from its root, already hold the rowids of the span c:
    // a leaf of those rowids is none of its.
    bool coperto(int t, const std::pair<qint64, qint64>& c) const {
        const auto& v = campi[t];
        auto i = std::lower_bound(v.begin(), v.end(), std::pair<qint64, qint64>(c.first, std::numeric_limits<qint64>::min()));
        if (i != v.end() && i->first <= c.second) return true;
        return i != v.begin() && std::prev(i)->second >= c.first;
    }

    // The table whose rows an orphan leaf holds: the one table every row that reads whole
    // fits exactly; else of those, the one whose own leaves do not already hold the leaf's
    // rowids; else of those the one table whose tree was found damaged; -1 when the rows
    // fit no table or several, -2 when no row reads.
    int proprietaria(const Pagina& pg, const Nodo& n) const {
        std::vector<bool> adatta, qualcuna;
        if (!forma(pg, n, &adatta, &qualcuna)) return -2;
        std::vector<int> candidate;
        for (int t = 0; t < tabelle.size(); ++t)
            if (adatta[t]) candidate.push_back(t);
        if (candidate.size() == 1) return candidate[0];
        std::pair<qint64, qint64> c;
        if (candidate.size() > 1 && campo(pg, n, &c)) {
            std::vector<int> libere;
            for (int t : candidate)
                if (!coperto(t, c)) libere.push_back(t);
            if (libere.size() == 1) return libere[0];
            if (!libere.empty()) candidate = libere;
        }
        int danneggiata = -1, quanteDanneggiate = 0;
        for (int t : candidate)
            if (danno[t]) {
                danneggiata = t;
                ++quanteDanneggiate;
            }
        return quanteDanneggiate == 1 ? danneggiata : -1;
    }

    bool testata() {
        if (dimensione < 100 || std::memcmp(base, "SQLite format 3", 16) != 0) return false;
        misura = be16(base + 16);
        if (misura == 1) misura = 65536;
        if (misura < 512 || (misura & (misura - 1))) return false;
        utile = misura - base[20];
        if (utile < 480) return false;
        // Texts in UTF-8: the archives are copies of the module file, which holds them so.
        if (be32(base + 56) > 1) return false;
        nelFile = quint32((dimensione + misura - 1) / misura);
        // The page count the header gives, when the header says it is current and it is a
        // count the file could have held (a header overwritten is no measure of the loss).
        dichiarate = be32(base + 24) == be32(base + 92) ? be32(base + 28) : 0;
        const bool credibile = dichiarate <= kPagineMassime && quint64(dichiarate) <= 64ULL * nelFile + 1024;
        pagine = credibile ? std::max(dichiarate, nelFile) : nelFile;
        return true;
    }

    // The pages no walk needs read: the page of the engine's locks, and the pointer map's
    // pages of a file that vacuums itself.
    void segnaRiservate() {
        const quint64 blocco = 1073741824ULL / misura + 1;
        if (blocco <= pagine) ruolo[blocco] = Riservata;
        if (be32(base + 52) == 0) return;
        const quint32 ogni = utile / 5 + 1;
        for (quint64 p = 2; p <= pagine; p += ogni) ruolo[p] = Riservata;
    }

    // The tree at the root of table t holds its rows: a leaf it reaches holds rows only t
    // takes exactly, and none holds rows of another table and not of t.
    bool radiceConfermata(int t) {
        bool conferma = false, estranea = false;
        percorri(tabelle[t].radice, true, false, [&](const Pagina& pg, const Nodo& nd, quint32) {
            if (nd.tipo != kTabellaFoglia) return true;
            std::vector<bool> esatte, qualcuna;
            if (!forma(pg, nd, &esatte, &qualcuna)) return true;
            bool altra = false;
            for (int u = 0; u < tabelle.size(); ++u)
                if (u != t && esatte[u]) altra = true;
            if (!qualcuna[t] || (altra && !esatte[t])) estranea = true;
            if (esatte[t] && !altra) conferma = true;
            return !estranea;
        });
        return conferma && !estranea;
    }

    // An orphan leaf given to table t by its rows.
    void daiFoglia(quint32 p, const Pagina& pg, const Nodo& nd, int t) {
        ruolo[p] = Orfana;
        proprietario[p] = qint16(t);
        foglie[t].push_back(p);
        segnaCelle(pg, nd, p);
    }

    void mappa() {
        ruolo.assign(size_t(pagine) + 1, Ignota);
        proprietario.assign(size_t(pagine) + 1, -1);
        segnata.assign(size_t(pagine) + 1, false);
        usi.assign(size_t(pagine) + 1, 0);
        segnaRiservate();
        segnaLibere(be32(base + 32));
        const int n = int(tabelle.size());
        foglie.assign(n, {});
        orfane.assign(n, 0);
        danno.assign(n, false);
        spezzate.assign(n, {});
        std::vector<bool> rotte(n);
        for (int t = 0; t < n; ++t) {
            // A root the catalogue did not give is walked only when its leaves bear it out:
            // an archive compacted since it was made has its tables at other roots.
            if (!tabelle[t].certa && !radiceConfermata(t)) {
                danno[t] = true;
                continue;
            }
            danno[t] = !percorri(tabelle[t].radice, true, true, [&](const Pagina& pg, const Nodo& nd, quint32 p) {
                if (nd.tipo != kTabellaFoglia) return true;
                if (proprietario[p] >= 0 || !propria(pg, nd, t)) return false;
                proprietario[p] = qint16(t);
                foglie[t].push_back(p);
                segnaCelle(pg, nd, p);
                const int perse = celleNonLette(pg, nd, tabelle[t]);
                if (perse > 0) rotte[t] = true;
                if (perse > 0 && perse == nd.celle) illeggibile(p);
                return true;
            });
            orfane[t] = int(foglie[t].size());
            if (rotte[t]) danno[t] = true;
            for (const TabellaFile::Indice& i : std::as_const(tabelle[t].indici))
                percorri(i.radice, false, true, [&](const Pagina& pg, const Nodo& nd, quint32 p) {
                    segnaCelle(pg, nd, p);
                    return true;
                });
        }
        campi.assign(n, {});
        for (int t = 0; t < n; ++t) {
            for (quint32 p : foglie[t]) {
                const Pagina pg = pagina(p);
                Nodo nd;
                std::pair<qint64, qint64> c;
                if (nodo(pg, &nd) && campo(pg, nd, &c)) campi[t].push_back(c);
            }
            std::sort(campi[t].begin(), campi[t].end());
        }
        // What no walk reached: leaves given to a table by their rows, other pages of a
        // tree left aside (their rows are on leaves), and the rest unreadable once the
        // overflow chains of the leaves given away have been marked.
        std::vector<quint32> resto, dubbie;
        for (quint32 p = 2; p <= nelFile; ++p) {
            if (ruolo[p] != Ignota) continue;
            const Pagina pg = pagina(p);
            Nodo nd;
            if (!nodo(pg, &nd)) {
                resto.push_back(p);
                continue;
            }
            if (nd.tipo != kTabellaFoglia || nd.celle == 0) {
                ruolo[p] = Orfana;
                continue;
            }
            const int t = proprietaria(pg, nd);
            if (t == -1) {
                ruolo[p] = Orfana;
                dubbie.push_back(p);
                continue;
            }
            if (t < 0) {
                illeggibile(p);
                continue;
            }
            daiFoglia(p, pg, nd, t);
        }
        // A leaf whose rows fit several tables, once the others are given: the rowids of
        // the leaves each table now has tell which one lacks them.
        for (int t = 0; t < n; ++t) {
            for (size_t i = size_t(orfane[t]); i < foglie[t].size(); ++i) {
                const Pagina pg = pagina(foglie[t][i]);
                Nodo nd;
                std::pair<qint64, qint64> c;
                if (nodo(pg, &nd) && campo(pg, nd, &c)) campi[t].push_back(c);
            }
            std::sort(campi[t].begin(), campi[t].end());
        }
        for (quint32 p : dubbie) {
            const Pagina pg = pagina(p);
            Nodo nd;
            nodo(pg, &nd);
            const int t = proprietaria(pg, nd);
            if (t >= 0) daiFoglia(p, pg, nd, t);
            else nonAssegnate.push_back(p);
        }
        for (quint32 p : resto)
            if (ruolo[p] == Ignota) illeggibile(p);
        // A page found unreadable that turned out to be an overflow page or a free one is none.
        std::erase_if(illeggibili, [&](quint32 p) { return ruolo[p] == Trabocco || ruolo[p] == Libera; });
        std::sort(illeggibili.begin(), illeggibili.end());
        illeggibili.erase(std::unique(illeggibili.begin(), illeggibili.end()), illeggibili.end());
        // Every chain counted: a row whose chain is broken, or shares a page with another
        // chain, is lost, and its table's tree damaged.
        condivise = true;
        for (int t = 0; t < n; ++t) {
            for (quint32 p : foglie[t]) {
                const Pagina pg = pagina(p);
                Nodo nd;
                if (!nodo(pg, &nd)) continue;
                for (int i = 0; i < nd.celle; ++i) {
                    Cella c;
                    if (cella(pg, nd, i, &c) && c.trabocco && !catena(c, &pagineCatena)) spezzate[t].push_back(c.rowid);
                }
            }
            std::sort(spezzate[t].begin(), spezzate[t].end());
            spezzate[t].erase(std::unique(spezzate[t].begin(), spezzate[t].end()), spezzate[t].end());
            if (!spezzate[t].empty()) danno[t] = true;
        }
    }

    // The catalogue's rows that read from its own pages give the roots of the tables known
    // only from the program's empty archive (their columns): a table none names keeps the
    // empty archive's root, which its leaves must bear out, and no index.
    void leggiCatalogo() {
        struct Voce {
            QString tipo, nome, tabella;
            quint32 radice = 0;
        };
        QVector<Voce> voci;
        QByteArray buf;
        Tipi tipi;
        percorri(1, true, false, [&](const Pagina& pg, const Nodo& nd, quint32) {
            if (nd.tipo != kTabellaFoglia) return true;
            for (int i = 0; i < nd.celle; ++i) {
                Cella c;
                const uchar* dati = nullptr;
                if (!cella(pg, nd, i, &c) || !carico(c, buf, &dati) || !tipiRecord(dati, c.carico, &tipi)) continue;
                if (tipi.size() != 5 || !testo(tipi[0]) || !testo(tipi[1]) || !testo(tipi[2]) || !numero(tipi[3]) || tipi[3] == 7) continue;
                const uchar* q = dati;
                qint64 dove = 0;
                varint(q, dati + c.carico, &dove);
                QVariantList v;
                for (int k = 0; k < 4; ++k) {
                    v << valore(tipi[k], dati + dove);
                    dove += misuraValore(tipi[k]);
                }
                const qint64 radice = v[3].toLongLong();
                if (radice < 2 || radice > qint64(pagine)) continue;
                voci.append({v[0].toString(), v[1].toString(), v[2].toString(), quint32(radice)});
            }
            return true;
        });
        for (TabellaFile& t : tabelle) {
            if (t.certa) continue;
            const auto tabella = std::find_if(voci.cbegin(), voci.cend(), [&](const Voce& v) {
                return v.tipo == QLatin1String("table") && v.nome.compare(t.nome, Qt::CaseInsensitive) == 0;
            });
            if (tabella == voci.cend()) {
                catalogoIntero = false;
                t.indici.clear();
                continue;
            }
            t.radice = tabella->radice;
            t.certa = true;
            QVector<TabellaFile::Indice> indici;
            for (const Voce& v : std::as_const(voci)) {
                if (v.tipo != QLatin1String("index") || v.tabella.compare(t.nome, Qt::CaseInsensitive) != 0) continue;
                for (const TabellaFile::Indice& noto : std::as_const(t.indici))
                    if (noto.nome.compare(v.nome, Qt::CaseInsensitive) == 0) indici.append({v.nome, v.radice, noto.chiavi});
            }
            t.indici = indici;
        }
    }

    int indice(const QString& nome) const {
        for (int t = 0; t + 1 < tabelle.size(); ++t)
            if (tabelle[t].nome.compare(nome, Qt::CaseInsensitive) == 0) return t;
        return -1;
    }

    QVariant valore(qint64 t, const uchar* p) const {
        switch (t) {
        case 0: return {};
        case 1: case 2: case 3: case 4: return qlonglong(intero(p, int(t)));
        case 5: return qlonglong(intero(p, 6));
        case 6: return qlonglong(intero(p, 8));
        case 7: {
            const quint64 bit = quint64(intero(p, 8));
            double d = 0;
            std::memcpy(&d, &bit, sizeof d);
            return d;
        }
        case 8: return qlonglong(0);
        case 9: return qlonglong(1);
        default: break;
        }
        const qint64 n = misuraValore(t);
        if (testo(t)) return detail::textFromUtf8(reinterpret_cast<const char*>(p), n);
        return QByteArray(reinterpret_cast<const char*>(p), n);
    }
};

QVector<TabellaFile> TabelleFile(Database& db, const QString& schema) {
    QVector<TabellaFile> tabelle;
    const QString s = detail::quoteId(schema);
    try {
        auto catalogo = db.Prepare(QStringLiteral("SELECT type, name, tbl_name, rootpage, sql FROM %1.sqlite_master "
                                                  "WHERE type IN ('table', 'index') AND rootpage > 0 ORDER BY type DESC").arg(s));
        auto colonne = db.Prepare(QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?, ?) ORDER BY cid"));
        auto chiavi = db.Prepare(QStringLiteral("SELECT COUNT(*) FROM pragma_index_info(?, ?)"));
        static const QRegularExpression senzaRowid(QStringLiteral("WITHOUT\\s+ROWID\\s*$"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression parziale(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
        while (catalogo->step()) {
            const QString nome = catalogo->text(1);
            const auto radice = quint32(catalogo->integer(3));
            const QString sql = catalogo->text(4);
            if (catalogo->text(0) == QLatin1String("table")) {
                if (senzaRowid.match(sql).hasMatch()) continue;
                TabellaFile t;
                t.nome = nome;
                t.radice = radice;
                colonne->bindText(0, nome);
                colonne->bindText(1, schema);
                while (colonne->step()) {
                    t.colonne << colonne->text(0);
                    t.affinita.append(affinitaDi(colonne->text(1)));
                    t.predefiniti << predefinito(colonne->value(2));
                }
                colonne->reset();
                if (!t.colonne.isEmpty()) tabelle << t;
                continue;
            }
            if (parziale.match(sql).hasMatch()) continue;
            const QString tabella = catalogo->text(2);
            for (TabellaFile& t : tabelle) {
                if (t.nome.compare(tabella, Qt::CaseInsensitive) != 0) continue;
                chiavi->bindText(0, nome);
                chiavi->bindText(1, schema);
                const int n = chiavi->step() ? int(chiavi->integer(0)) : 0;
                chiavi->reset();
                if (n > 0) t.indici.append({nome, radice, n});
            }
        }
    } catch (const JetError&) {
        tabelle.clear();
    }
    return tabelle;
}

LetturaPagine::LetturaPagine(const QString& percorso, const QVector<TabellaFile>& tabelle) : s_(std::make_unique<Stato>()) {
    Stato& s = *s_;
    s.file.setFileName(percorso);
    // Without the catalogue's tables no page can be told from another's leftovers.
    if (tabelle.isEmpty() || !s.file.open(QIODevice::ReadOnly) || s.file.size() == 0) return;
    s.dimensione = s.file.size();
    s.base = s.file.map(0, s.dimensione);
    if (!s.base || !s.testata()) {
        s.base = nullptr;
        return;
    }
    s.tabelle = tabelle;
    // The catalogue's own table, for its pages: none of its rows is read here.
    TabellaFile catalogo;
    catalogo.nome = QStringLiteral("sqlite_master");
    catalogo.radice = 1;
    catalogo.colonne = {QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("tbl_name"), QStringLiteral("rootpage"),
                        QStringLiteral("sql")};
    catalogo.affinita = "TTTNT";
    catalogo.predefiniti = QVariantList(5);
    s.tabelle << catalogo;
    s.timbro.assign(size_t(s.nelFile) + 1, 0);
    s.leggiCatalogo();
    s.mappa();
}

LetturaPagine::~LetturaPagine() = default;

bool LetturaPagine::leggibile() const { return s_->base != nullptr; }

const std::vector<quint32>& LetturaPagine::Illeggibili() const { return s_->illeggibili; }

const std::vector<quint32>& LetturaPagine::NonAssegnate() const { return s_->nonAssegnate; }

quint32 LetturaPagine::PagineNelFile() const { return s_->base ? s_->nelFile : 0; }

quint32 LetturaPagine::PagineDichiarate() const { return s_->base ? s_->dichiarate : 0; }

bool LetturaPagine::CatalogoIntero() const { return s_->catalogoIntero; }

QStringList LetturaPagine::Colonne(const QString& tabella) const {
    const int t = s_->base ? s_->indice(tabella) : -1;
    return t < 0 ? QStringList() : s_->tabelle[t].colonne;
}

bool LetturaPagine::Danneggiata(const QString& tabella) const {
    const int t = s_->base ? s_->indice(tabella) : -1;
    return t >= 0 && s_->danno[t];
}

std::vector<qint64> LetturaPagine::RowidSpezzati(const QString& tabella) const {
    const int t = s_->base ? s_->indice(tabella) : -1;
    return t < 0 ? std::vector<qint64>() : s_->spezzate[t];
}

std::vector<qint64> LetturaPagine::RowidIndicizzati(const QString& tabella) const {
    Stato& s = *s_;
    const int t = s.base ? s.indice(tabella) : -1;
    std::vector<qint64> rowid;
    // A table whose tree is whole and whose every row reads has lost nothing: a rowid only
    // its index names is the index's damage.
    if (t < 0 || !s.danno[t]) return rowid;
    QByteArray buf;
    Tipi tipi;
    for (const TabellaFile::Indice& indice : std::as_const(s.tabelle[t].indici)) {
        std::vector<qint64> questi;
        const bool intero = s.percorri(indice.radice, false, false, [&](const Pagina& pg, const Nodo& n, quint32) {
            for (int i = 0; i < n.celle; ++i) {
                Cella c;
                const uchar* dati = nullptr;
                if (!s.cella(pg, n, i, &c) || !s.carico(c, buf, &dati) || !tipiRecord(dati, c.carico, &tipi)) continue;
                if (tipi.size() != indice.chiavi + 1 || !numero(tipi.back()) || tipi.back() == 7) continue;
                const uchar* p = dati;
                qint64 testata = 0;
                varint(p, dati + c.carico, &testata);
                qint64 dove = testata;
                for (int k = 0; k + 1 < tipi.size(); ++k) dove += misuraValore(tipi[k]);
                questi.push_back(s.valore(tipi.back(), dati + dove).toLongLong());
            }
            return true;
        });
        std::sort(questi.begin(), questi.end());
        questi.erase(std::unique(questi.begin(), questi.end()), questi.end());
        if (intero) return questi;
        std::vector<qint64> unione;
        std::set_union(rowid.begin(), rowid.end(), questi.begin(), questi.end(), std::back_inserter(unione));
        rowid.swap(unione);
    }
    return rowid;
}

LetturaPagine::Righe LetturaPagine::righe(const QString& tabella, const QStringList& colonne) const {
    Righe r;
    r.l_ = this;
    const Stato& s = *s_;
    r.tabella_ = s.base ? s.indice(tabella) : -1;
    if (r.tabella_ < 0) return r;
    const TabellaFile& t = s.tabelle[r.tabella_];
    for (const QString& c : colonne) {
        qsizetype i = 0;
        while (i < t.colonne.size() && t.colonne[i].compare(c, Qt::CaseInsensitive) != 0) ++i;
        r.colonne_ << (i < t.colonne.size() ? int(i) : -1);
    }
    const std::vector<quint32>& foglie = s.foglie[r.tabella_];
    for (size_t i = 0; i < foglie.size(); ++i) {
        const Pagina pg = s.pagina(foglie[i]);
        Nodo n;
        if (!s.nodo(pg, &n)) continue;
        for (int k = 0; k < n.celle; ++k) {
            Cella c;
            if (!s.cella(pg, n, k, &c)) continue;
            r.attese_.push_back({foglie[i], int(i) < s.orfane[r.tabella_] ? 0 : 1, k, c.rowid});
            break;
        }
    }
    std::stable_sort(r.attese_.begin(), r.attese_.end(), [](const Righe::Cursore& a, const Righe::Cursore& b) {
        return a.rowid != b.rowid ? a.rowid < b.rowid : a.priorita < b.priorita;
    });
    return r;
}

bool LetturaPagine::Righe::prossima() {
    if (tabella_ < 0) return false;
    const Stato& s = *l_->s_;
    const TabellaFile& t = s.tabelle[tabella_];
    // The heap's order: the least rowid on top, a leaf reached from the root before one
    // given by shape, then the lower page.
    const auto prima = [](const Cursore& a, const Cursore& b) {   // true when a comes after b
        if (a.rowid != b.rowid) return a.rowid > b.rowid;
        if (a.priorita != b.priorita) return a.priorita > b.priorita;
        return a.pagina > b.pagina;
    };
    QByteArray buf;
    Tipi tipi;
    for (;;) {
        while (prossimaAttesa_ < attese_.size() && (heap_.empty() || attese_[prossimaAttesa_].rowid <= heap_.front().rowid)) {
            heap_.push_back(attese_[prossimaAttesa_++]);
            std::push_heap(heap_.begin(), heap_.end(), prima);
        }
        if (heap_.empty()) return false;
        std::pop_heap(heap_.begin(), heap_.end(), prima);
        Cursore c = heap_.back();
        heap_.pop_back();
        const Pagina pg = s.pagina(c.pagina);
        Nodo n;
        s.nodo(pg, &n);
        Cella cella;
        bool buona = (!iniziata_ || c.rowid > rowid_) && s.cella(pg, n, c.cella, &cella);
        const uchar* dati = nullptr;
        buona = buona && s.carico(cella, buf, &dati) && tipiRecord(dati, cella.carico, &tipi) && rigaAdatta(tipi, t, false);
        if (buona) {
            valori_.resize(colonne_.size() + 1);
            valori_[0] = qlonglong(c.rowid);
            QVarLengthArray<qint64, 16> posizione(tipi.size());
            const uchar* p = dati;
            qint64 dove = 0;
            varint(p, dati + cella.carico, &dove);
            for (int k = 0; k < tipi.size(); ++k) {
                posizione[k] = dove;
                dove += misuraValore(tipi[k]);
            }
            bool vuota = true;
            for (int k = 0; k < colonne_.size() && buona; ++k) {
                const int col = colonne_[k];
                QVariant& v = valori_[k + 1];
                if (col < 0) v = QVariant();
                else if (col >= tipi.size()) v = t.predefiniti.value(col);
                else {
                    v = s.valore(tipi[col], dati + posizione[col]);
                    if (testo(tipi[col]) && v.toString().contains(QChar(0))) buona = false;
                }
                if (!v.isNull()) vuota = false;
            }
            if (vuota) buona = false;
        }
        // The page's next cell whose key reads.
        for (++c.cella; c.cella < n.celle; ++c.cella) {
            Cella prossima;
            if (!s.cella(pg, n, c.cella, &prossima)) continue;
            c.rowid = prossima.rowid;
            heap_.push_back(c);
            std::push_heap(heap_.begin(), heap_.end(), prima);
            break;
        }
        if (buona) {
            rowid_ = valori_[0].toLongLong();
            iniziata_ = true;
            return true;
        }
    }
}

}  // namespace stirpo::jet
