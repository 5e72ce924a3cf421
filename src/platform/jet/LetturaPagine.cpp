#include "platform/jet/LetturaPagine.h"

#include "platform/jet/Jet.h"
#include "platform/jet/JetErrors.h"
#include "platform/jet/JetInterno.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>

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
    int fine = 0;         // where the cell ends in the page
};

// What proprietaria finds of a leaf no tree reaches, when it gives it to no table.
constexpr int kIncerta = -1;      // its rows fit no table, or several
constexpr int kNessunaRiga = -2;  // none of its rows reads
constexpr int kDiSistema = -3;    // its rows are the engine's own tables' only

// A digest of values, to tell an index entry from the row it stands for: a number by its
// value (the same number may take another width), a text or a blob by its bytes.
struct Impronta {
    quint64 h = 1469598103934665603ULL;
    void byte(const void* p, qint64 n) {
        const auto* b = static_cast<const uchar*>(p);
        for (qint64 i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    }
    void intero(qint64 v) {
        byte("i", 1);
        byte(&v, sizeof v);
    }
    void nullo() { byte("n", 1); }
    void testo(const QByteArray& t) {
        byte("t", 1);
        const qint64 n = t.size();
        byte(&n, sizeof n);
        byte(t.constData(), n);
    }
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
    quint32 codifica = 1;      // the encoding of the texts: 1 UTF-8, 2 UTF-16le, 3 UTF-16be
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
    TestataFile intestazione;                   // what the header gives, and the page size the pages read at
    quint32 oltreFine = 0;                      // the highest page past the file's end a tree names
    QStringList radiciErrate;                   // tables whose catalogue root is none of theirs
    std::map<QString, qint64> righeNonAssegnate;   // rows no table took, by the tables they fit
    // An index's entries, as digests of their keys and rowid, read when first needed.
    struct VociIndice {
        bool letto = false;
        bool usabile = false;   // every key is a column of the table
        bool intero = false;    // its tree read whole
        std::vector<quint64> impronte;
    };
    std::vector<std::vector<VociIndice>> voci;  // per table, per index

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
        if (n.tipo == kTabellaInterna) {
            if (!varint(p, fine, &c->rowid)) return false;
            c->fine = int(p - pg.d);
            return true;
        }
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
        c->fine = int(p - pg.d + c->nLocale + (c->trabocco ? 4 : 0));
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
            if (p > nelFile) {
                oltreFine = std::max(oltreFine, p);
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
    // into any page); where they fit another table exactly too, the indexes of the other
    // must not say they are its rather than t's. A leaf none of whose rows reads is taken:
    // nothing tells it apart.
    bool propria(const Pagina& pg, const Nodo& n, int t) {
        std::vector<bool> esatte, qualcuna;
        if (!forma(pg, n, &esatte, &qualcuna)) return true;
        if (!qualcuna[t]) return false;
        if (esatte[t]) {
            for (int u = 0; u < tabelle.size(); ++u)
                if (u != t && esatte[u] && !diSistema(u) && !tabelle[u].indici.isEmpty() && indiciConfermano(pg, n, u) &&
                    !indiciConfermano(pg, n, t))
                    return false;
            return true;
        }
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

    // The table whose rows an orphan leaf holds, of those every row that reads whole fits
    // exactly, the engine's own tables and the catalogue aside: the one such table; else of
    // those, the one whose indexes hold the leaf's rows; else the one whose own leaves do
    // not already hold the leaf's rowids; else of those the one table whose tree was found
    // damaged. kIncerta when the rows fit no table or several, kDiSistema when they fit
    // only the engine's own, kNessunaRiga when no row reads.
    int proprietaria(const Pagina& pg, const Nodo& n) {
        std::vector<bool> adatta, qualcuna;
        if (!forma(pg, n, &adatta, &qualcuna)) return kNessunaRiga;
        std::vector<int> candidate;
        bool sistema = false;
        for (int t = 0; t < tabelle.size(); ++t) {
            if (!adatta[t]) continue;
            if (diSistema(t)) sistema = true;
            else candidate.push_back(t);
        }
        if (candidate.empty()) return sistema ? kDiSistema : kIncerta;
        if (candidate.size() == 1) return candidate[0];
        std::vector<int> indicizzate;
        for (int t : candidate)
            if (indiciConfermano(pg, n, t)) indicizzate.push_back(t);
        if (indicizzate.size() == 1) return indicizzate[0];
        if (!indicizzate.empty()) candidate = indicizzate;
        std::pair<qint64, qint64> c;
        if (campo(pg, n, &c)) {
            std::vector<int> libere;
            for (int t : candidate)
                if (!coperto(t, c)) libere.push_back(t);
            if (libere.size() == 1) return libere[0];
            if (!libere.empty()) candidate = libere;
        }
        int danneggiata = kIncerta, quanteDanneggiate = 0;
        for (int t : candidate)
            if (danno[t]) {
                danneggiata = t;
                ++quanteDanneggiate;
            }
        return quanteDanneggiate == 1 ? danneggiata : kIncerta;
    }

    // The header of the file, and the page size and reserved bytes at which its pages read
    // as pages: a damaged field is not followed. A header whose first bytes are not the
    // format's (overwritten, zeroed) is an SQLite file's all the same when its pages read
    // as pages: its fields are then taken from the pages alone. Texts are read in the
    // encoding the pages' texts are in.
    bool testata() {
        if (dimensione < 512) return false;
        TestataFile& t = intestazione;
        t.firma = std::memcmp(base, "SQLite format 3", 16) == 0;
        quint32 scritta = be16(base + 16);
        if (scritta == 1) scritta = 65536;
        t.campoMisura = scritta;
        t.misuraTestata = scritta >= 512 && !(scritta & (scritta - 1)) ? scritta : 0;
        t.codifica = be32(base + 56);
        t.riservatiTestata = base[20];
        quint32 migliore = 0, riservati = base[20];
        int punti = 0;
        std::vector<quint32> misure;
        if (t.misuraTestata) misure.push_back(t.misuraTestata);
        for (quint32 m = 512; m <= 65536; m *= 2)
            if (m != t.misuraTestata) misure.push_back(m);
        // The engine leaves no bytes at the end of a page unless asked: the header's count
        // and none are tried.
        std::vector<quint32> fini{base[20]};
        if (base[20] != 0) fini.push_back(0);
        for (quint32 r : fini)
            for (quint32 m : misure) {
                const int qui = puntiMisura(m, r);
                if (qui > punti) {
                    punti = qui;
                    migliore = m;
                    riservati = r;
                }
            }
        // Without the format's own first bytes, two pages at least must read as pages.
        if (!t.firma && punti < 2) return false;
        if (!migliore) migliore = t.misuraTestata;
        if (!migliore || migliore <= riservati || migliore - riservati < 480) return false;
        t.misura = misura = migliore;
        t.riservati = riservati;
        utile = misura - riservati;
        t.pagineNelFile = nelFile = quint32((dimensione + misura - 1) / misura);
        // The page count the header gives, when the header says it is current and it is a
        // count the file could have held (a header overwritten is no measure of the loss).
        t.pagineTestata = dichiarate = t.firma && be32(base + 24) == be32(base + 92) ? be32(base + 28) : 0;
        const bool credibile = dichiarate <= kPagineMassime && quint64(dichiarate) <= 64ULL * nelFile + 1024;
        pagine = credibile ? std::max(dichiarate, nelFile) : nelFile;
        t.codificaPagine = codifica = codificaDeiTesti();
        return true;
    }

    // How many of the file's first pages read, at page size m with r bytes reserved at
    // each page's end, as b-tree pages of cells that all read and fill the page to its
    // end, as the engine writes them. At a size twice the real one, every page read stops
    // half way; at half of it, cells run past it.
    int puntiMisura(quint32 m, quint32 r) {
        if (m <= r || m - r < 480) return 0;
        misura = m;
        utile = m - r;
        nelFile = pagine = quint32((dimensione + m - 1) / m);
        int punti = 0;
        for (quint32 p = 1; p <= std::min<quint32>(nelFile, 512); ++p) {
            const Pagina pg = pagina(p);
            Nodo n;
            if (!nodo(pg, &n) || n.celle == 0) continue;
            int fine = 0;
            bool tutte = true;
            for (int i = 0; i < n.celle && tutte; ++i) {
                Cella c;
                tutte = cella(pg, n, i, &c);
                fine = std::max(fine, c.fine);
            }
            // The free blocks of the cell area.
            const uchar* h = pg.d + pg.h;
            for (quint32 b = be16(h + 1), giri = 0; b && giri < 1000 && int(b) + 4 <= pg.n; ++giri) {
                fine = std::max(fine, int(b + be16(pg.d + b + 2)));
                b = be16(pg.d + b);
            }
            if (tutte && fine == int(utile)) ++punti;
        }
        misura = utile = nelFile = pagine = 0;
        return punti;
    }

    // The encoding of the texts the table leaves among the file's first pages hold, by
    // their bytes: a text of UTF-16 has a zero byte in every other place where it is
    // Latin, one of UTF-8 has none. 1 UTF-8 (also when no text tells), 2 UTF-16le, 3 UTF-16be.
    quint32 codificaDeiTesti() const {
        int voti[4] = {};
        Tipi tipi;
        for (quint32 p = 1; p <= std::min<quint32>(nelFile, 256) && voti[1] + voti[2] + voti[3] < 400; ++p) {
            const Pagina pg = pagina(p);
            Nodo n;
            if (!nodo(pg, &n) || n.tipo != kTabellaFoglia) continue;
            for (int i = 0; i < n.celle; ++i) {
                Cella c;
                if (!cella(pg, n, i, &c) || c.trabocco || !tipiRecord(c.locale, c.carico, &tipi)) continue;
                const uchar* q = c.locale;
                qint64 dove = 0;
                varint(q, c.locale + c.carico, &dove);
                for (qint64 t : tipi) {
                    const qint64 l = misuraValore(t);
                    if (testo(t) && l >= 4 && l % 2 == 0) {
                        const uchar* v = c.locale + dove;
                        int pari = 0, dispari = 0;
                        for (qint64 k = 0; k < l; ++k)
                            if (!v[k]) ++(k % 2 ? dispari : pari);
                        if (!pari && !dispari) ++voti[1];
                        else if (!pari && dispari * 2 >= l / 2) ++voti[2];
                        else if (!dispari && pari * 2 >= l / 2) ++voti[3];
                    } else if (testo(t) && l >= 3) {
                        // An odd length is no UTF-16 text.
                        if (!std::memchr(c.locale + dove, 0, size_t(l))) ++voti[1];
                    }
                    dove += l;
                }
            }
        }
        if (voti[2] > voti[1] && voti[2] >= voti[3]) return 2;
        if (voti[3] > voti[1] && voti[3] > voti[2]) return 3;
        return 1;
    }

    // The pages no walk needs read: the page of the engine's locks, and the pointer map's
    // pages of a file that vacuums itself.
    void segnaRiservate() {
        const quint64 blocco = 1073741824ULL / misura + 1;
        if (blocco <= pagine) ruolo[blocco] = Riservata;
        if (!intestazione.firma || be32(base + 52) == 0) return;
        const quint32 ogni = utile / 5 + 1;
        for (quint64 p = 2; p <= pagine; p += ogni) ruolo[p] = Riservata;
    }

    // The root the catalogue gives table t is its tree's: a page in the file, of a
    // table's tree, whose leaves hold no rows that are another table's and not t's (nor
    // any that do not fit t). A root not from the file's own catalogue (the empty archive's)
    // must show at least one leaf of t's rows alone and none of another's; one from the
    // file's catalogue, more leaves of t's rows than of others' among the first ones (a
    // damaged child pointer under a good root leads into another table's leaf). A root
    // page that does not read at all is taken: the walk finds it damaged, as a lost page
    // of t's tree.
    bool radiceBuona(int t) {
        const TabellaFile& tab = tabelle[t];
        const bool catalogo = t + 1 == int(tabelle.size());
        if (catalogo) return true;
        if (tab.radice < 2 || tab.radice > pagine) return false;
        // A root the catalogue gives another table too is the one whose indexes hold its rows.
        int condivisa = -1;
        for (int u = 0; u + 1 < int(tabelle.size()); ++u)
            if (u != t && tabelle[u].certa && tabelle[u].radice == tab.radice) condivisa = u;
        Nodo radice;
        if (!nodo(pagina(tab.radice), &radice)) return tab.certa;
        if (radice.tipo != kTabellaInterna && radice.tipo != kTabellaFoglia) return false;
        constexpr int kSaggio = 16;   // leaves looked at, for a root from the catalogue
        bool conferma = false;
        int proprie = 0, estranee = 0;
        percorri(tab.radice, true, false, [&](const Pagina& pg, const Nodo& nd, quint32) {
            if (tab.certa && proprie + estranee >= kSaggio) return false;
            if (!tab.certa && estranee > 0) return false;
            if (nd.tipo != kTabellaFoglia) return true;
            std::vector<bool> esatte, qualcuna;
            if (!forma(pg, nd, &esatte, &qualcuna)) return true;
            bool altra = false;
            for (int u = 0; u < tabelle.size(); ++u)
                if (u != t && esatte[u]) altra = true;
            if (!qualcuna[t] || (altra && !esatte[t])) ++estranee;
            else if (condivisa >= 0 && esatte[condivisa] && indiciConfermano(pg, nd, condivisa) && !indiciConfermano(pg, nd, t))
                ++estranee;
            else ++proprie;
            if (esatte[t] && !altra) conferma = true;
            return true;
        });
        return tab.certa ? proprie >= estranee && (condivisa < 0 || proprie > 0) : estranee == 0 && conferma;
    }

    // The rows of a leaf that read whole.
    qint64 righeLette(const Pagina& pg, const Nodo& n) const {
        QByteArray buf;
        Tipi tipi;
        qint64 lette = 0;
        for (int i = 0; i < n.celle; ++i) {
            Cella c;
            if (cella(pg, n, i, &c) && tipiCella(c, buf, &tipi)) ++lette;
        }
        return lette;
    }

    // The engine's own tables and the catalogue: their rows are none of the archive's, and
    // the new archive has its own; a leaf no tree of theirs reaches is none of theirs.
    bool diSistema(int t) const { return t + 1 == int(tabelle.size()) || detail::isInternal(tabelle[t].nome); }

    // Walks an index: f gets each entry that reads whole, its key values and then its
    // rowid. True when the index's tree is whole.
    bool vociLette(const TabellaFile::Indice& indice, const std::function<void(const QVariantList&)>& f) {
        QByteArray buf;
        Tipi tipi;
        QVariantList valori;
        return percorri(indice.radice, false, false, [&](const Pagina& pg, const Nodo& n, quint32) {
            for (int k = 0; k < n.celle; ++k) {
                Cella c;
                const uchar* dati = nullptr;
                if (!cella(pg, n, k, &c) || !carico(c, buf, &dati) || !tipiRecord(dati, c.carico, &tipi)) continue;
                if (tipi.size() != indice.chiavi + 1 || !numero(tipi.back()) || tipi.back() == 7) continue;
                const uchar* q = dati;
                qint64 dove = 0;
                varint(q, dati + c.carico, &dove);
                valori.clear();
                for (int j = 0; j < tipi.size(); ++j) {
                    valori << valore(tipi[j], dati + dove);
                    dove += misuraValore(tipi[j]);
                }
                f(valori);
            }
            return true;
        });
    }

    // The entries of index i of table t, read once.
    const VociIndice& vociIndice(int t, int i) {
        if (voci[t].empty()) voci[t].resize(tabelle[t].indici.size());
        VociIndice& v = voci[t][i];
        if (v.letto) return v;
        v.letto = true;
        const TabellaFile::Indice& indice = tabelle[t].indici[i];
        v.usabile = indice.colonne.size() == indice.chiavi && std::none_of(indice.colonne.cbegin(), indice.colonne.cend(), [&](int c) {
            return c < 0 || c >= tabelle[t].colonne.size();
        });
        if (!v.usabile) return v;
        v.intero = vociLette(indice, [&](const QVariantList& x) {
            Impronta h;
            for (qsizetype j = 0; j + 1 < x.size(); ++j) aggiungi(h, x[j]);
            h.intero(x.back().toLongLong());
            v.impronte.push_back(h.h);
        });
        std::sort(v.impronte.begin(), v.impronte.end());
        return v;
    }

    static void aggiungi(Impronta& h, const QVariant& v) {
        if (v.isNull()) h.nullo();
        else if (v.typeId() == QMetaType::LongLong) h.intero(v.toLongLong());
        else if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            if (d == double(qint64(d))) h.intero(qint64(d));
            else h.testo(QByteArray::number(d, 'g', 17));
        } else if (v.typeId() == QMetaType::QString) h.testo(v.toString().toUtf8());
        else h.testo(v.toByteArray());
    }

    // The indexes of table t say the leaf's rows are t's: one index at least that can be
    // read holds the keys and rowid of every row of the leaf that reads whole, and no index
    // whose tree read whole lacks one.
    bool indiciConfermano(const Pagina& pg, const Nodo& n, int t) {
        const TabellaFile& tab = tabelle[t];
        std::vector<std::vector<quint64>> righe(tab.indici.size());
        QByteArray buf;
        Tipi tipi;
        for (int k = 0; k < n.celle; ++k) {
            Cella c;
            const uchar* dati = nullptr;
            if (!cella(pg, n, k, &c) || !carico(c, buf, &dati) || !tipiRecord(dati, c.carico, &tipi)) continue;
            QVarLengthArray<qint64, 16> posizione(tipi.size());
            const uchar* q = dati;
            qint64 dove = 0;
            varint(q, dati + c.carico, &dove);
            for (int j = 0; j < tipi.size(); ++j) {
                posizione[j] = dove;
                dove += misuraValore(tipi[j]);
            }
            for (int i = 0; i < tab.indici.size(); ++i) {
                Impronta h;
                for (int col : tab.indici[i].colonne) {
                    if (col < 0) break;
                    aggiungi(h, col < tipi.size() ? valore(tipi[col], dati + posizione[col]) : tab.predefiniti.value(col));
                }
                h.intero(c.rowid);
                righe[i].push_back(h.h);
            }
        }
        bool una = false;
        for (int i = 0; i < tab.indici.size(); ++i) {
            const VociIndice& v = vociIndice(t, i);
            if (!v.usabile || righe[i].empty()) continue;
            const bool tutte = std::all_of(righe[i].cbegin(), righe[i].cend(), [&](quint64 h) {
                return std::binary_search(v.impronte.cbegin(), v.impronte.cend(), h);
            });
            if (tutte) una = true;
            else if (v.intero) return false;
        }
        return una;
    }

    // An orphan leaf given to table t by its rows.
    void daiFoglia(quint32 p, const Pagina& pg, const Nodo& nd, int t) {
        ruolo[p] = Orfana;
        proprietario[p] = qint16(t);
        foglie[t].push_back(p);
        segnaCelle(pg, nd, p);
    }

    // The map of the file's pages, step by step: the pages no tree holds, every table's
    // tree from its root, the leaves no tree reaches given to their tables, what is left
    // unreadable, and the rows whose overflow chain is broken.
    void mappa() {
        preparaMappa();
        segnaRiservate();
        segnaLibere(be32(base + 32));
        percorriTabelle();
        raccogliCampi(true);
        std::vector<quint32> resto, dubbie;
        daiFoglieOrfane(&resto, &dubbie);
        raccogliCampi(false);
        daiFoglieDubbie(dubbie);
        chiudiIlleggibili(resto);
        contaCateneSpezzate();
        intestazione.corto = dimensione % misura != 0 || oltreFine > 0;
    }

    void preparaMappa() {
        ruolo.assign(size_t(pagine) + 1, Ignota);
        proprietario.assign(size_t(pagine) + 1, -1);
        segnata.assign(size_t(pagine) + 1, false);
        usi.assign(size_t(pagine) + 1, 0);
        const int n = int(tabelle.size());
        foglie.assign(n, {});
        orfane.assign(n, 0);
        danno.assign(n, false);
        spezzate.assign(n, {});
        voci.assign(n, {});
    }

    // The rowids each page of a table's tree may hold, as the keys of the interior page
    // that names it give them: above the key left of it, up to the key right of it. A
    // page the walk reaches twice keeps its first bounds.
    std::unordered_map<quint32, std::pair<qint64, qint64>> limitiAlbero(quint32 radice) {
        std::unordered_map<quint32, std::pair<qint64, qint64>> limiti;
        percorri(radice, true, false, [&](const Pagina& pg, const Nodo& nd, quint32 p) {
            if (nd.tipo != kTabellaInterna) return true;
            const auto propri = limiti.find(p);
            qint64 basso = propri == limiti.end() ? std::numeric_limits<qint64>::min() : propri->second.first;
            const qint64 alto = propri == limiti.end() ? std::numeric_limits<qint64>::max() : propri->second.second;
            for (int i = 0; i < nd.celle; ++i) {
                Cella c;
                if (!cella(pg, nd, i, &c)) return true;
                // Keys out of order say nothing of the places below.
                if (c.rowid < basso || c.rowid > alto) return true;
                limiti.emplace(c.figlio, std::pair<qint64, qint64>(basso, c.rowid));
                basso = c.rowid;
            }
            limiti.emplace(nd.destra, std::pair<qint64, qint64>(basso, alto));
            return true;
        });
        return limiti;
    }

    // Every table's tree from its root, and its indexes' trees (their overflow pages). A
    // root that is not the table's (out of the file, another kind of page, a tree of
    // another table's rows) is the catalogue's damage: the table is looked for as if its
    // catalogue row were lost, by the shape of its rows and by its indexes.
    void percorriTabelle() {
        const int n = int(tabelle.size());
        for (int t = 0; t < n; ++t) {
            if (!radiceBuona(t)) {
                if (tabelle[t].certa && t + 1 < n) radiciErrate << tabelle[t].nome;
                danno[t] = true;
                continue;
            }
            bool rotta = false;
            const std::unordered_map<quint32, std::pair<qint64, qint64>> limiti = limitiAlbero(tabelle[t].radice);
            danno[t] = !percorri(tabelle[t].radice, true, true, [&](const Pagina& pg, const Nodo& nd, quint32 p) {
                if (nd.tipo != kTabellaFoglia) return true;
                if (proprietario[p] >= 0 || !propria(pg, nd, t)) return false;
                // A leaf whose rowids are not those its parent's keys give that place is
                // another leaf's copy written over the page (a misdirected write): its rows
                // are that leaf's, the page's own are lost.
                if (const auto l = limiti.find(p); l != limiti.end()) {
                    std::pair<qint64, qint64> c;
                    if (campo(pg, nd, &c) && (c.first <= l->second.first || c.second > l->second.second)) {
                        illeggibile(p);
                        return false;
                    }
                }
                proprietario[p] = qint16(t);
                foglie[t].push_back(p);
                segnaCelle(pg, nd, p);
                const int perse = celleNonLette(pg, nd, tabelle[t]);
                if (perse > 0) rotta = true;
                if (perse > 0 && perse == nd.celle) illeggibile(p);
                return true;
            });
            orfane[t] = int(foglie[t].size());
            if (rotta) danno[t] = true;
            for (const TabellaFile::Indice& i : std::as_const(tabelle[t].indici))
                percorri(i.radice, false, true, [&](const Pagina& pg, const Nodo& nd, quint32 p) {
                    segnaCelle(pg, nd, p);
                    return true;
                });
        }
    }

    // The rowid spans of every table's leaves: those reached from its root (raggiunte), or
    // all it has once the leaves no tree reaches are given.
    void raccogliCampi(bool raggiunte) {
        const int n = int(tabelle.size());
        campi.assign(n, {});
        for (int t = 0; t < n; ++t) {
            const size_t fine = raggiunte ? size_t(orfane[t]) : foglie[t].size();
            for (size_t i = 0; i < fine; ++i) {
                const Pagina pg = pagina(foglie[t][i]);
                Nodo nd;
                std::pair<qint64, qint64> c;
                if (nodo(pg, &nd) && campo(pg, nd, &c)) campi[t].push_back(c);
            }
            std::sort(campi[t].begin(), campi[t].end());
        }
    }

    // What no walk reached: leaves given to a table by their rows; other pages of a tree
    // left aside (their rows are on leaves); leaves of rows of the engine's own tables
    // alone left aside too (the new archive has its own); leaves whose rows fit several
    // tables kept for later (dubbie); pages that are no page of a tree kept (resto) until
    // the overflow chains of the leaves given away are marked.
    void daiFoglieOrfane(std::vector<quint32>* resto, std::vector<quint32>* dubbie) {
        for (quint32 p = 2; p <= nelFile; ++p) {
            if (ruolo[p] != Ignota) continue;
            const Pagina pg = pagina(p);
            Nodo nd;
            if (!nodo(pg, &nd)) {
                resto->push_back(p);
                continue;
            }
            if (nd.tipo != kTabellaFoglia || nd.celle == 0) {
                ruolo[p] = Orfana;
                continue;
            }
            const int t = proprietaria(pg, nd);
            if (t == kDiSistema) {
                ruolo[p] = Orfana;
                continue;
            }
            if (t == kIncerta) {
                ruolo[p] = Orfana;
                dubbie->push_back(p);
                continue;
            }
            if (t < 0) {
                illeggibile(p);
                continue;
            }
            daiFoglia(p, pg, nd, t);
        }
    }

    // A leaf whose rows fit several tables, once the others are given: the rowids of the
    // leaves each table now has tell which one lacks them; else its rows are unplaced.
    void daiFoglieDubbie(const std::vector<quint32>& dubbie) {
        for (quint32 p : dubbie) {
            const Pagina pg = pagina(p);
            Nodo nd;
            nodo(pg, &nd);
            const int t = proprietaria(pg, nd);
            if (t >= 0) {
                daiFoglia(p, pg, nd, t);
                continue;
            }
            nonAssegnate.push_back(p);
            std::vector<bool> esatte, qualcuna;
            forma(pg, nd, &esatte, &qualcuna);
            QStringList possibili;
            for (int u = 0; u + 1 < int(tabelle.size()); ++u)
                if (esatte[u] && !detail::isInternal(tabelle[u].nome)) possibili << tabelle[u].nome;
            righeNonAssegnate[possibili.join(QStringLiteral(" / "))] += righeLette(pg, nd);
        }
    }

    // The pages found unreadable, each once and in order: a page no tree holds, that is no
    // overflow page and no free one.
    void chiudiIlleggibili(const std::vector<quint32>& resto) {
        for (quint32 p : resto)
            if (ruolo[p] == Ignota) illeggibile(p);
        std::erase_if(illeggibili, [&](quint32 p) { return ruolo[p] == Trabocco || ruolo[p] == Libera; });
        std::sort(illeggibili.begin(), illeggibili.end());
        illeggibili.erase(std::unique(illeggibili.begin(), illeggibili.end()), illeggibili.end());
    }

    // Every chain counted: a row whose chain is broken, or shares a page with another
    // chain, is lost, and its table's tree damaged.
    void contaCateneSpezzate() {
        condivise = true;
        for (int t = 0; t < int(tabelle.size()); ++t) {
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
        // The catalogue's rows on a leaf: type, name, table, root and text.
        const auto righeCatalogo = [&](const Pagina& pg, const Nodo& nd) {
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
                const QString tipo = v[0].toString();
                if (tipo != QLatin1String("table") && tipo != QLatin1String("index") && tipo != QLatin1String("view") &&
                    tipo != QLatin1String("trigger"))
                    continue;
                // A root that is no page of the file is kept as none: the row still says the
                // table is there, and which its indexes are.
                const qint64 radice = v[3].toLongLong();
                voci.append({tipo, v[1].toString(), v[2].toString(), radice < 2 || radice > qint64(pagine) ? 0 : quint32(radice)});
            }
        };
        percorri(1, true, false, [&](const Pagina& pg, const Nodo& nd, quint32) {
            if (nd.tipo == kTabellaFoglia) righeCatalogo(pg, nd);
            return true;
        });
        // A first page overwritten hides the catalogue's tree: its leaves are found among
        // the pages by their rows.
        const bool incerte = std::any_of(tabelle.cbegin(), tabelle.cend(), [](const TabellaFile& t) { return !t.certa; });
        if (voci.isEmpty() && incerte)
            for (quint32 p = 2; p <= nelFile; ++p) {
                const Pagina pg = pagina(p);
                Nodo nd;
                if (nodo(pg, &nd) && nd.tipo == kTabellaFoglia) righeCatalogo(pg, nd);
            }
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
                if (v.tipo != QLatin1String("index") || v.tabella.compare(t.nome, Qt::CaseInsensitive) != 0 || v.radice == 0) continue;
                for (const TabellaFile::Indice& noto : std::as_const(t.indici))
                    if (noto.nome.compare(v.nome, Qt::CaseInsensitive) == 0) indici.append({v.nome, v.radice, noto.chiavi, noto.colonne});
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
        if (testo(t) && codifica > 1) {
            QStringDecoder utf16(codifica == 2 ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
            return QString(utf16.decode(QByteArrayView(p, n)));
        }
        if (testo(t)) return detail::textFromUtf8(reinterpret_cast<const char*>(p), n);
        return QByteArray(reinterpret_cast<const char*>(p), n);
    }
};

QVector<TabellaFile> TabelleFile(Database& db, const QString& schema) {
    QVector<TabellaFile> tabelle;
    const QString s = detail::quoteId(schema);
    try {
        // A table whose root is no page (0, negative) is kept: its rows are looked for by
        // their shape; an index of no page is of no use.
        auto catalogo = db.Prepare(QStringLiteral("SELECT type, name, tbl_name, rootpage, sql FROM %1.sqlite_master "
                                                  "WHERE type IN ('table', 'index') ORDER BY type DESC").arg(s));
        auto colonne = db.Prepare(QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?, ?) ORDER BY cid"));
        auto chiavi = db.Prepare(QStringLiteral("SELECT cid FROM pragma_index_info(?, ?) ORDER BY seqno"));
        static const QRegularExpression senzaRowid(QStringLiteral("WITHOUT\\s+ROWID\\s*$"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression parziale(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
        while (catalogo->step()) {
            const QString nome = catalogo->text(1);
            const qint64 letta = catalogo->integer(3);
            const quint32 radice = letta > 1 && letta <= kPagineMassime ? quint32(letta) : 0;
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
            if (parziale.match(sql).hasMatch() || radice == 0) continue;
            const QString tabella = catalogo->text(2);
            for (TabellaFile& t : tabelle) {
                if (t.nome.compare(tabella, Qt::CaseInsensitive) != 0) continue;
                chiavi->bindText(0, nome);
                chiavi->bindText(1, schema);
                QVector<int> cid;
                while (chiavi->step()) cid << int(chiavi->integer(0));
                chiavi->reset();
                if (!cid.isEmpty()) t.indici.append({nome, radice, int(cid.size()), cid});
            }
        }
    } catch (const JetError&) {
        tabelle.clear();
    }
    return tabelle;
}

QStringList RadiciFuoriPosto(Database& db, const QString& percorso) {
    QStringList errate;
    const QVector<TabellaFile> tabelle = TabelleFile(db, QStringLiteral("main"));
    qint64 misura = 0;
    try {
        misura = db.Scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    } catch (const JetError&) {
        return errate;
    }
    QFile f(percorso);
    if (misura < 512 || !f.open(QIODevice::ReadOnly)) return errate;
    const qint64 dimensione = f.size();
    // The kind of the root page of a tree, 0 when it is no page of the file.
    const auto genere = [&](quint32 radice) -> quint8 {
        const qint64 dove = qint64(radice - 1) * misura + (radice == 1 ? 100 : 0);
        if (radice < 2 || dove >= dimensione || !f.seek(dove)) return 0;
        char b = 0;
        return f.read(&b, 1) == 1 ? quint8(b) : 0;
    };
    for (const TabellaFile& t : tabelle) {
        const quint8 g = genere(t.radice);
        if (g != kTabellaInterna && g != kTabellaFoglia) errate << t.nome;
        for (const TabellaFile::Indice& i : t.indici) {
            const quint8 h = genere(i.radice);
            if (h != kIndiceInterna && h != kIndiceFoglia) errate << i.nome;
        }
    }
    return errate;
}

TestataFile EsaminaTestata(const QString& percorso) {
    LetturaPagine::Stato s;
    s.file.setFileName(percorso);
    if (!s.file.open(QIODevice::ReadOnly) || s.file.size() == 0) return {};
    s.dimensione = s.file.size();
    s.base = s.file.map(0, s.dimensione);
    if (!s.base || !s.testata()) return {};
    s.intestazione.corto = s.dimensione % s.misura != 0;
    return s.intestazione;
}

bool CopiaTestataRiparata(const QString& da, const QString& a, const TestataFile& t) {
    QFile::remove(a);
    if (!QFile::copy(da, a)) return false;
    QFile f(a);
    if (!f.open(QIODevice::ReadWrite)) return false;
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const auto scrivi = [&f](qint64 dove, quint32 v, int n) {
        QByteArray b(n, '\0');
        for (int i = n - 1; i >= 0; --i, v >>= 8) b[i] = char(v & 0xFF);
        return f.seek(dove) && f.write(b) == n;
    };
    bool ok = true;
    if (t.testataDanneggiata()) {
        // A header that is no SQLite header is written whole from what the pages show: no
        // free list (its pages are read as pages no tree reaches), a fresh change count.
        ok = f.seek(0) && f.write("SQLite format 3", 16) == 16;
        ok = ok && scrivi(16, t.misura == 65536 ? 1 : t.misura, 2) && scrivi(18, 0x0101, 2) && scrivi(20, t.riservati, 1);
        ok = ok && scrivi(21, 0x402020, 3) && scrivi(24, 1, 4) && scrivi(28, t.pagineNelFile, 4) && scrivi(32, 0, 4);
        ok = ok && scrivi(36, 0, 4) && scrivi(40, 1, 4) && scrivi(44, 4, 4) && scrivi(48, 0, 4) && scrivi(52, 0, 4);
        ok = ok && scrivi(56, t.codificaPagine, 4) && scrivi(60, 0, 4) && scrivi(64, 0, 4) && scrivi(68, 0, 4);
        ok = ok && f.seek(72) && f.write(QByteArray(20, '\0')) == 20 && scrivi(92, 1, 4) && scrivi(96, 3045000, 4);
        return ok && f.flush();
    }
    if (t.misuraDanneggiata()) ok = ok && scrivi(16, t.misura == 65536 ? 1 : t.misura, 2);
    if (t.riservatiDanneggiati()) ok = ok && scrivi(20, t.riservati, 1);
    if (t.codificaDanneggiata()) ok = ok && scrivi(56, t.codificaPagine, 4);
    // A count below the pages the file holds hides the last ones from the engine.
    if (t.pagineTestata && t.pagineTestata < t.pagineNelFile && !t.corto) ok = ok && scrivi(28, t.pagineNelFile, 4);
    return ok && f.flush();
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

quint32 LetturaPagine::PagineDichiarate() const {
    return s_->base && s_->intestazione.corto ? std::max(s_->dichiarate, s_->oltreFine) : 0;
}

const TestataFile& LetturaPagine::Testata() const { return s_->intestazione; }

const QStringList& LetturaPagine::RadiciErrate() const { return s_->radiciErrate; }

const std::map<QString, qint64>& LetturaPagine::RigheNonAssegnate() const { return s_->righeNonAssegnate; }

qint64 LetturaPagine::FoglieDelleTabelle() const {
    qint64 n = 0;
    for (int t = 0; s_->base && t < int(s_->tabelle.size()); ++t)
        if (!s_->diSistema(t)) n += qint64(s_->foglie[t].size());
    return n;
}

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
    for (const TabellaFile::Indice& indice : std::as_const(s.tabelle[t].indici)) {
        std::vector<qint64> questi;
        const bool intero = s.vociLette(indice, [&](const QVariantList& x) { questi.push_back(x.back().toLongLong()); });
        std::sort(questi.begin(), questi.end());
        questi.erase(std::unique(questi.begin(), questi.end()), questi.end());
        if (intero) return questi;
        std::vector<qint64> unione;
        std::set_union(rowid.begin(), rowid.end(), questi.begin(), questi.end(), std::back_inserter(unione));
        rowid.swap(unione);
    }
    return rowid;
}

std::vector<QVariantList> LetturaPagine::RigheIndice(const QString& tabella, const QStringList& colonne) const {
    Stato& s = *s_;
    const int t = s.base ? s.indice(tabella) : -1;
    std::vector<QVariantList> righe;
    if (t < 0 || !s.danno[t] || colonne.isEmpty()) return righe;
    const TabellaFile& tab = s.tabelle[t];
    for (const TabellaFile::Indice& indice : tab.indici) {
        // Per column asked: its place among the index's keys.
        QVector<int> chiave;
        for (const QString& c : colonne) {
            int dove = -1;
            for (int i = 0; i < tab.colonne.size() && dove < 0; ++i)
                if (tab.colonne[i].compare(c, Qt::CaseInsensitive) == 0) dove = i;
            chiave << int(dove < 0 ? -1 : indice.colonne.indexOf(dove));
        }
        if (chiave.contains(-1)) continue;
        s.vociLette(indice, [&](const QVariantList& chiavi) {
            QVariantList riga{chiavi.back()};
            bool vuota = true;
            for (int k : std::as_const(chiave)) {
                riga << chiavi[k];
                if (!chiavi[k].isNull()) vuota = false;
            }
            if (!vuota) righe.push_back(riga);
        });
        std::sort(righe.begin(), righe.end(), [](const QVariantList& a, const QVariantList& b) { return a[0].toLongLong() < b[0].toLongLong(); });
        righe.erase(std::unique(righe.begin(), righe.end(), [](const QVariantList& a, const QVariantList& b) {
                        return a[0].toLongLong() == b[0].toLongLong();
                    }),
                    righe.end());
        return righe;
    }
    return righe;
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
