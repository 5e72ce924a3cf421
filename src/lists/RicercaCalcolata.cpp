// The dated-event and link-count kinds of the search computed in memory. A dated-event
// kind's statement joins the Dati rows of two dated events (an event row of a tag and a
// DATE row whose TagProp is the event's key) through the spouse and child links, and
// sorts the differences of the two dates. Here the event rows of the kind's tags and
// the DATE rows with a day are read once (in one pass over the table, or record by
// record when one of a person's two events is rare), matched by record and key, and the
// pairs the statement would form are walked in the order of its plan: the outer rows in
// the order of the (TagTipo, TagTesto) index, the inner ones by record and key; the sort
// by value then keeps that order among equal values, as the engine's sort does. A
// link-count kind's groups come in the order of the ID index its statement scans (or of
// the sort its statement's grouping makes); the persons of no link and the spouses of the
// other sex come as their statements' scans meet them. IDs compare as the ID columns do:
// ASCII letters without case.

#include "lists/RicercaCalcolata.h"

#include "platform/jet/IdPiegato.h"
#include "platform/jet/Jet.h"
#include "platform/jet/LetturaRighe.h"
#include "platform/jet/PragmaProvvisorio.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_set>

namespace stirpo {

namespace {

constexpr qint64 kGiornoZero = 2415019;   // Julian day of day serial 0 (30 December 1899)

// Folded IDs in the order the engine sorts the ID columns: by code point (UTF-8 order).
int pesoUnita(char16_t c) { return c >= 0xD800 && c < 0xE000 ? c + 0x2000 : c >= 0xE000 ? c - 0x800 : c; }
bool precedeId(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i]) return pesoUnita(a[i].unicode()) < pesoUnita(b[i].unicode());
    return a.size() < b.size();
}

// A day as DateDiff reads it.
struct Giorno {
    qint64 intero = 0;   // the serial's whole days
    int anno = 0;        // 0 (as an invalid date gives) outside the calendar
    int mese = 0;
};

Giorno giornoDi(double serie) {
    Giorno g;
    g.intero = qint64(std::floor(serie));
    const QDate d = QDate::fromJulianDay(kGiornoZero + g.intero);
    if (d.isValid()) {
        g.anno = d.year();
        g.mese = d.month();
    }
    return g;
}

enum class Unita { Anni, Mesi, Giorni };

// DateDiff(unit, a, b).
qint64 differenza(Unita u, const Giorno& a, const Giorno& b) {
    switch (u) {
    case Unita::Anni: return qint64(b.anno) - a.anno;
    case Unita::Mesi: return (qint64(b.anno) * 12 + b.mese) - (qint64(a.anno) * 12 + a.mese);
    case Unita::Giorni: return b.intero - a.intero;
    }
    return 0;
}

// A map from 64-bit numbers to positive ints, open addressing: the readings look up
// every row's record and key in it, faster than a map of strings.
class MappaNumeri {
public:
    // The value of a number, 0 when absent.
    int valore(quint64 k) const {
        if (celle_.empty()) return 0;
        for (size_t i = mescola(k) & maschera_;; i = (i + 1) & maschera_) {
            const Cella& c = celle_[i];
            if (c.valore == 0) return 0;
            if (c.chiave == k) return c.valore;
        }
    }
    // Room for n numbers without growing.
    void riserva(size_t n) {
        size_t celle = 1024;
        while (celle < n * 2 + 2) celle *= 2;
        if (celle > celle_.size()) cresci(celle);
    }
    // The value's place (0 when new, for the caller to fill).
    int& posto(quint64 k) {
        if ((pieni_ + 1) * 2 > celle_.size()) cresci(std::max<size_t>(1024, celle_.size() * 2));
        for (size_t i = mescola(k) & maschera_;; i = (i + 1) & maschera_) {
            Cella& c = celle_[i];
            if (c.valore == 0) {
                c.chiave = k;
                ++pieni_;
                return c.valore;
            }
            if (c.chiave == k) return c.valore;
        }
    }

private:
    struct Cella {
        quint64 chiave = 0;
        int valore = 0;
    };
    static size_t mescola(quint64 k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        k *= 0xc4ceb9fe1a85ec53ULL;
        k ^= k >> 33;
        return size_t(k);
    }
    void cresci(size_t celle) {
        std::vector<Cella> vecchie = std::exchange(celle_, std::vector<Cella>(celle));
        maschera_ = celle_.size() - 1;
        pieni_ = 0;
        for (const Cella& c : vecchie)
            if (c.valore) posto(c.chiave) = c.valore;
    }
    std::vector<Cella> celle_;
    size_t maschera_ = 0;
    size_t pieni_ = 0;
};

// A map from the numbers of short IDs (numeroId) to positive ints. An ID that ends in a
// run of digits without a leading zero (I123, F7) finds its value in a table of its
// letters indexed by that run, read at one place, where the hash map would land anywhere
// in a much larger table; other IDs, and runs too long for a table, go to the hash map.
class MappaId {
public:
    int valore(quint64 k) const {
        const auto [prefisso, numero] = dividi(k);
        if (prefisso) {
            const std::vector<int>* t = tabella(prefisso);
            return t && numero < t->size() ? (*t)[numero] : 0;
        }
        return altri_.valore(k);
    }
    int& posto(quint64 k) {
        const auto [prefisso, numero] = dividi(k);
        if (!prefisso) return altri_.posto(k);
        std::vector<int>* t = tabella(prefisso);
        if (!t) {
            tabelle_.push_back({prefisso, {}});
            ultima_ = tabelle_.size() - 1;
            t = &tabelle_.back().valori;
        }
        if (numero >= t->size()) t->resize(std::max<size_t>(numero + 1, t->size() * 2), 0);
        return (*t)[numero];
    }

    // The tables grow as the numbers come; the hash map reserves nothing ahead, as the IDs
    // it takes are rare.

private:
    // The largest run a table takes: 16 MB of values for one letter prefix at most.
    static constexpr quint64 kMassimo = quint64(1) << 22;
    struct Tabella {
        quint64 prefisso;
        std::vector<int> valori;
    };
    // The ID's leading part (as its number, with a 1 bit above it so that it is never 0)
    // and its final digits' value; {0, 0} for an ID without such digits.
    static std::pair<quint64, size_t> dividi(quint64 k) {
        quint64 numero = 0;
        quint64 peso = 1;
        quint64 ultima = 0;   // the leftmost digit read so far
        int cifre = 0;
        for (; k; k >>= 7) {
            const quint64 c = k & 0x7F;
            if (c < '0' || c > '9') break;
            ultima = c;
            numero += (c - '0') * peso;
            peso *= 10;
            ++cifre;
        }
        // No digits, a leading zero (I07 and I7 are two IDs) or a run too long.
        if (cifre == 0 || (ultima == '0' && cifre > 1) || cifre > 7 || numero >= kMassimo) return {0, 0};
        return {(k << 1) | 1, size_t(numero)};
    }
    const std::vector<int>* tabella(quint64 prefisso) const {
        if (ultima_ < tabelle_.size() && tabelle_[ultima_].prefisso == prefisso) return &tabelle_[ultima_].valori;
        for (size_t i = 0; i < tabelle_.size(); ++i)
            if (tabelle_[i].prefisso == prefisso) {
                ultima_ = i;
                return &tabelle_[i].valori;
            }
        return nullptr;
    }
    std::vector<int>* tabella(quint64 prefisso) {
        return const_cast<std::vector<int>*>(std::as_const(*this).tabella(prefisso));
    }
    std::vector<Tabella> tabelle_;
    mutable size_t ultima_ = 0;
    MappaNumeri altri_;
};

// An ID of at most nine ASCII characters as one number (0 for any other ID): seven bits a
// character, none of them zero, so the number gives the ID back. Folded, two IDs give
// the same number only when the ID columns hold them equal.
quint64 numeroId(QByteArrayView id, bool piegato) {
    if (id.isEmpty() || id.size() > 9) return 0;
    quint64 k = 0;
    for (char ch : id) {
        uchar u = uchar(ch);
        if (u == 0 || u >= 128) return 0;
        if (piegato && u >= 'A' && u <= 'Z') u += 32;
        k = (k << 7) | u;
    }
    return k;
}

QString idDiNumero(quint64 k) {
    char16_t c[9];
    int n = 0;
    for (; k; k >>= 7) c[n++] = char16_t(k & 0x7F);
    std::reverse(c, c + n);
    return QString(reinterpret_cast<const QChar*>(c), n);
}

// A TagProp that plainly writes a whole number (as CAST(CAST(TagProp AS INTEGER) AS TEXT)
// gives it back: no sign but "-", no leading zero, within 64 bits): that number.
std::optional<qint64> numeroScritto(QByteArrayView t) {
    if (t.isEmpty() || t.size() > 20) return std::nullopt;
    const bool meno = t[0] == '-';
    const qsizetype inizio = meno ? 1 : 0;
    if (inizio == t.size() || (t[inizio] == '0' && (meno || t.size() > 1))) return std::nullopt;
    quint64 v = 0;
    for (qsizetype i = inizio; i < t.size(); ++i) {
        const char c = t[i];
        if (c < '0' || c > '9') return std::nullopt;
        if (v > (std::numeric_limits<quint64>::max() - 9) / 10) return std::nullopt;
        v = v * 10 + quint64(c - '0');
    }
    const quint64 massimo = quint64(std::numeric_limits<qint64>::max()) + (meno ? 1 : 0);
    if (v > massimo) return std::nullopt;
    return meno ? qint64(0 - v) : qint64(v);
}

// A tag compared as the tag column compares: ASCII letters without case.
bool stessoTag(QByteArrayView a, const char* b) {
    const qsizetype n = qsizetype(std::strlen(b));
    if (a.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i) {
        uchar x = uchar(a[i]);
        if (x >= 'a' && x <= 'z') x -= 32;
        if (x != uchar(b[i])) return false;
    }
    return true;
}

// The records met while reading, numbered by their folded ID.
class Registro {
public:
    // The record of the ID in a column of the current row, numbered when new.
    int aggiungi(const jet::LetturaRighe& r, int colonna) { return aggiungi(r, colonna, numeroId(r.utf8(colonna), true)); }
    // The same with the ID's number already taken.
    int aggiungi(const jet::LetturaRighe& r, int colonna, quint64 k) {
        if (k) {
            // Rows of one record or family often come one after the other.
            if (k == ultimo_) return ultimoRec_;
            int& v = brevi_.posto(k);
            if (!v) v = nuovo(QString(), k);
            ultimo_ = k;
            ultimoRec_ = v - 1;
            return v - 1;
        }
        const QString id = r.text(colonna);
        int& v = altri_[jet::PiegaId(id)];
        if (!v) v = nuovo(id, 0);
        return v - 1;
    }
    // -1 when the ID is not among the records.
    int trova(const jet::LetturaRighe& r, int colonna) const { return trova(r, colonna, numeroId(r.utf8(colonna), true)); }
    // The record of a short ID's number, -1 when not among the records.
    int trovaNumero(quint64 k) const { return k == ultimo_ ? ultimoRec_ : brevi_.valore(k) - 1; }
    int trova(const jet::LetturaRighe& r, int colonna, quint64 k) const {
        if (k) return trovaNumero(k);
        return altri_.value(jet::PiegaId(r.text(colonna))) - 1;
    }
    int numero() const { return int(numeri_.size()); }
    void riserva(size_t n) { numeri_.reserve(n); }
    // The folded ID.
    QString chiave(int rec) const {
        const quint64 k = numeri_[size_t(rec)];
        return k ? idDiNumero(k) : jet::PiegaId(lunghi_.value(rec));
    }

private:
    int nuovo(const QString& id, quint64 k) {
        if (!k) lunghi_.insert(int(numeri_.size()), id);
        numeri_.push_back(k);
        return int(numeri_.size());
    }
    MappaId brevi_;
    quint64 ultimo_ = 0;   // the short ID last numbered and its record
    int ultimoRec_ = -1;
    QHash<QString, int> altri_;
    std::vector<quint64> numeri_;
    QHash<int, QString> lunghi_;
};

// Items grouped by a number (record), each group in the order the items came.
class Gruppi {
public:
    void costruisci(int gruppi, const std::vector<int>& gruppoDi) {
        inizio_.assign(size_t(gruppi) + 1, 0);
        for (int g : gruppoDi)
            if (g >= 0) ++inizio_[size_t(g) + 1];
        for (size_t i = 1; i < inizio_.size(); ++i) inizio_[i] += inizio_[i - 1];
        elementi_.assign(size_t(inizio_.back()), 0);
        std::vector<int> posto(inizio_.begin(), inizio_.end() - 1);
        for (size_t i = 0; i < gruppoDi.size(); ++i)
            if (gruppoDi[i] >= 0) elementi_[size_t(posto[size_t(gruppoDi[i])]++)] = int(i);
    }
    template <typename F>
    void perOgni(int gruppo, F&& f) const {
        if (gruppo < 0 || size_t(gruppo) + 1 >= inizio_.size()) return;
        for (int i = inizio_[size_t(gruppo)]; i < inizio_[size_t(gruppo) + 1]; ++i) f(elementi_[size_t(i)]);
    }

private:
    std::vector<int> inizio_;
    std::vector<int> elementi_;
};

// The places of rows in an index's order, by rowid.
class Posizioni {
public:
    // Ready for the rows of the Dati table.
    void prepara(jet::Database& db) {
        // A table of all rowids while it stays within a few tens of megabytes.
        const qint64 massimoRowid = db.Scalar(QStringLiteral("SELECT max(rowid) FROM Dati")).toLongLong();
        if (massimoRowid >= 0 && massimoRowid < (qint64(1) << 25)) tabella_.assign(size_t(massimoRowid) + 1, -1);
    }
    void metti(qint64 rowid, qint32 posto) {
        if (rowid >= 0 && size_t(rowid) < tabella_.size())
            tabella_[size_t(rowid)] = posto;
        else
            altre_.posto(quint64(rowid)) = posto + 1;
    }
    qint32 di(qint64 rowid) const {
        if (rowid >= 0 && size_t(rowid) < tabella_.size()) return tabella_[size_t(rowid)];
        return altre_.valore(quint64(rowid)) - 1;
    }

private:
    std::vector<qint32> tabella_;
    MappaNumeri altre_;
};

// The places of a tag's rows in the (TagTipo, TagTesto) index, read from the index alone.
// The number of those rows.
qint32 leggiPosti(jet::Database& db, const char* tag, Posizioni& posizioni) {
    jet::LetturaRighe r(db, QStringLiteral("SELECT rowid FROM Dati WHERE TagTipo = ? ORDER BY TagTesto, rowid"));
    r.bindText(0, QString::fromLatin1(tag));
    qint32 posto = 0;
    while (r.step()) posizioni.metti(r.integer(0), posto++);
    return posto;
}

// A pass that reads the whole Dati table takes its pages from a map of the whole file
// rather than copying them one by one (the usual map covers the file's first part only).
struct MappaIntera : jet::PragmaProvvisorio {
    explicit MappaIntera(jet::Database& db)
        : jet::PragmaProvvisorio(db, QStringLiteral("mmap_size"), QStringLiteral("2147418112")) {}
};

// An event row of one of the kind's tags with one DATE row below it that has a day.
struct Datato {
    int rec = -1;
    int ruolo = 0;               // which of the kind's two events
    qint64 chiaveEvento = 0;
    qint64 rowidEvento = 0;
    qint32 ordineEvento = 0;     // its place in the (TagTipo, TagTesto) index
    qint64 chiaveData = 0;
    qint64 rowidData = 0;
    qint32 ordineData = 0;       // the DATE row's place in that index
    Giorno giorno;
    quint64 numeroId = 0;        // the DATE row's record ID as written, as a number
    int idLungo = -1;            // or its place among the long IDs
};

struct TagRuolo {
    const char* tag;
    int ruolo;
};

// The dated events of the given tags, by record and role in the order the record's
// (TagIndiId, TagKey) index walks them: event key, event row, DATE key, DATE row. One
// pass over the Dati table reads the events and the DATE rows with a day (or, when the
// pairs lie within one record and its second event is rare, only the rows of the records
// that have it); the index of tags and values, read alone, gives their places in its order.
class Datati {
public:
    // Pairs within one record only (soloRecord) let a rare second event choose the records
    // to read.
    Datati(jet::Database& db, std::initializer_list<TagRuolo> tag, bool soloRecord = false) {
        posizioni_.prepara(db);
        qint32 primi = 0;
        for (const TagRuolo& t : tag)
            if (t.ruolo == 0) primi += leggiPosti(db, t.tag, posizioni_);
        qint64 secondi = 0;
        if (soloRecord)
            for (const TagRuolo& t : tag)
                if (t.ruolo == 1)
                    secondi += db.Scalar(QStringLiteral("SELECT count(*) FROM Dati WHERE TagTipo = ?"),
                                         {QString::fromLatin1(t.tag)}).toLongLong();
        // Room for the events of the first role saves growing the maps most of the way;
        // more room would only spread them over more memory.
        registro.riserva(size_t(primi));
        eventi_.reserve(size_t(primi + secondi));
        // A record read through its index costs a search of its own: worth it while such
        // records are few next to the rows a pass over the table reads.
        if (soloRecord && secondi * 8 < primi) {
            leggiRecord(db, tag);
        } else {
            date_.reserve(size_t(leggiPosti(db, "DATE", posizioni_)));
            leggiRighe(db, tag);
        }
        abbina();
        std::sort(datati_.begin(), datati_.end(), [](const Datato& a, const Datato& b) {
            return std::tie(a.rec, a.ruolo, a.chiaveEvento, a.rowidEvento, a.chiaveData, a.rowidData) <
                   std::tie(b.rec, b.ruolo, b.chiaveEvento, b.rowidEvento, b.chiaveData, b.rowidData);
        });
        std::vector<int> gruppo(datati_.size());
        for (size_t i = 0; i < datati_.size(); ++i) gruppo[i] = datati_[i].rec * 2 + datati_[i].ruolo;
        gruppi_.costruisci(registro.numero() * 2, gruppo);
    }

    Registro registro;

    template <typename F>
    void perOgni(int rec, int ruolo, F&& f) const {
        if (rec < 0) return;
        gruppi_.perOgni(rec * 2 + ruolo, [&](int i) { f(datati_[size_t(i)]); });
    }
    // The dated events of a role as a statement whose outer loop is the DATE rows meets
    // them: DATE rows in index order, then event key and row.
    std::vector<const Datato*> perData(int ruolo) const {
        std::vector<const Datato*> v = diRuolo(ruolo);
        std::sort(v.begin(), v.end(), [](const Datato* a, const Datato* b) {
            return std::tie(a->ordineData, a->chiaveEvento, a->rowidEvento) <
                   std::tie(b->ordineData, b->chiaveEvento, b->rowidEvento);
        });
        return v;
    }
    // The same when the outer loop is the event rows: events in index order, then the
    // DATE rows below each by key and row.
    std::vector<const Datato*> perEvento(int ruolo) const {
        std::vector<const Datato*> v = diRuolo(ruolo);
        std::sort(v.begin(), v.end(), [](const Datato* a, const Datato* b) {
            return std::tie(a->ordineEvento, a->chiaveData, a->rowidData) <
                   std::tie(b->ordineEvento, b->chiaveData, b->rowidData);
        });
        return v;
    }
    // The record ID of a dated event's DATE row as written.
    QString id(const Datato& d) const { return d.numeroId ? idDiNumero(d.numeroId) : idLunghi_[size_t(d.idLungo)]; }

private:
    struct Evento {
        int rec;
        int ruolo;
        qint64 chiave;
        qint64 rowid;
        qint32 ordine;
        bool perRecord;     // found through its record's events, not by text
        int seguente;       // the next event of the record or of the same text, -1 for none
    };
    // A DATE row with a day, as read.
    struct Data {
        int rec;             // its record when known while reading, else -1
        quint64 numeroId;    // folded short ID, 0 when found by text
        qint64 chiaveEvento; // the event's key TagProp writes
        qint64 chiave;
        qint64 rowid;
        double serie;
        quint64 idScritto;   // the ID as written, as a number (0: idLungo)
        int idLungo;
        int testo;           // the event's text key among testi_, -1 for none
    };

    std::vector<const Datato*> diRuolo(int ruolo) const {
        std::vector<const Datato*> v;
        for (const Datato& d : datati_)
            if (d.ruolo == ruolo) v.push_back(&d);
        return v;
    }

    // A record and key text, folded, for the events found by text.
    static QString testoEvento(const QString& id, const QString& chiave) {
        return jet::PiegaId(id) + QChar(0) + jet::PiegaId(chiave);
    }

    void leggiRighe(jet::Database& db, std::initializer_list<TagRuolo> tag) {
        const MappaIntera mappa(db);
        // One pass in row order over the table, which keeps only the rows of these tags (the
        // unary plus keeps the engine from fetching them one by one through the tag index).
        jet::LetturaRighe r(db, QStringLiteral("SELECT TagTipo, TagIndiId, TagProp, TagKey, rowid, TagData1 FROM Dati"
                                               " WHERE ") + filtro(tag));
        int indice = 0;
        for (const TagRuolo& t : tag) r.bindText(indice++, QString::fromLatin1(t.tag));
        while (r.step()) riga(r, tag);
    }

    // The rows of the tags (bound in their order) and the DATE rows: the engine compares
    // only the tag, the least it can test of a row; riga keeps those worth reading.
    static QString filtro(std::initializer_list<TagRuolo> tag) {
        QString sql = QStringLiteral("+TagTipo IN ('DATE'");
        for (size_t i = 0; i < tag.size(); ++i) sql += QStringLiteral(", ?");
        return sql + QLatin1Char(')');
    }

    // Only the rows of the records that have an event of the second role, each record read
    // whole through the (TagIndiId, TagKey) index: the DATE rows below other records'
    // events are never read.
    void leggiRecord(jet::Database& db, std::initializer_list<TagRuolo> tag) {
        QSet<QString> visti;
        QStringList record;
        jet::LetturaRighe ids(db, QStringLiteral("SELECT TagIndiId FROM Dati WHERE TagTipo = ?"));
        for (const TagRuolo& t : tag) {
            if (t.ruolo != 1) continue;
            ids.reset();
            ids.bindText(0, QString::fromLatin1(t.tag));
            while (ids.step()) {
                if (ids.isNull(0)) continue;
                const QString id = ids.text(0);
                const QString piegato = jet::PiegaId(id);
                if (visti.contains(piegato)) continue;
                visti.insert(piegato);
                record << id;
            }
        }
        jet::LetturaRighe r(db, QStringLiteral("SELECT TagTipo, TagIndiId, TagProp, TagKey, rowid, TagData1 FROM Dati"
                                               " WHERE ") + filtro(tag) + QStringLiteral(" AND TagIndiId = ?"));
        int indice = 0;
        for (const TagRuolo& t : tag) r.bindText(indice++, QString::fromLatin1(t.tag));
        for (const QString& id : std::as_const(record)) {
            r.reset();
            r.bindText(indice, id);
            while (r.step()) riga(r, tag);
        }
    }

    // A row the filter keeps: an event of one of the tags or a DATE row.
    // A row the filter kept, when worth reading: an event of one of the tags with a record
    // and a key, or a DATE row with a record, a day and a TagProp text.
    void riga(const jet::LetturaRighe& r, std::initializer_list<TagRuolo> tag) {
        if (r.isNull(1)) return;
        const QByteArrayView tipo = r.utf8(0);
        if (stessoTag(tipo, "DATE")) {
            if (!r.isNull(5) && r.isText(2)) leggiData(r);
            return;
        }
        if (r.isNull(3)) return;
        for (const TagRuolo& t : tag)
            if (stessoTag(tipo, t.tag)) {
                leggiEvento(r, t.ruolo);
                return;
            }
    }

    void leggiEvento(const jet::LetturaRighe& r, int ruolo) {
        const quint64 id = numeroId(r.utf8(1), true);
        const int rec = registro.aggiungi(r, 1, id);
        const int indice = int(eventi_.size());
        const bool intera = r.isInteger(3);
        const qint64 rowid = r.integer(4);
        Evento e{rec, ruolo, r.integer(3), rowid, ruolo == 0 ? posizioni_.di(rowid) : 0, false, -1};
        int* primo = nullptr;
        if (id && intera) {
            // A short ID and a whole key: among the events of its record.
            e.perRecord = true;
            if (size_t(rec) >= primoDi_.size()) primoDi_.resize(size_t(rec) + 1, 0);
            primo = &primoDi_[size_t(rec)];
        } else {
            // A long ID or a key that is no whole number: found by the key's text.
            primo = &perTesto_[testoEvento(r.text(1), intera ? QString::number(e.chiave) : r.text(3))];
        }
        e.seguente = *primo - 1;
        *primo = indice + 1;
        eventi_.push_back(e);
    }

    void leggiData(const jet::LetturaRighe& r) {
        const QByteArrayView idTesto = r.utf8(1);
        const quint64 id = numeroId(idTesto, true);
        const std::optional<qint64> chiave = numeroScritto(r.utf8(2));
        qint64 chiaveData = r.integer(3);
        if (chiaveData == 0 && r.isNull(3)) chiaveData = std::numeric_limits<qint64>::min();
        Data d{-1, 0, 0, chiaveData, r.integer(4), r.real(5), numeroId(idTesto, false), -1, -1};
        if (!d.idScritto) {
            d.idLungo = int(idLunghi_.size());
            idLunghi_.push_back(r.text(1));
        }
        if (id && chiave) {
            // The record of the event read just before is at hand without a search.
            d.rec = registro.trovaNumero(id);
            d.numeroId = id;
            d.chiaveEvento = *chiave;
        } else {
            d.testo = int(testi_.size());
            testi_.push_back(testoEvento(r.text(1), r.text(2)));
        }
        date_.push_back(d);
    }

    // Every DATE row with the events it stands below (TagProp the event's key).
    void abbina() {
        for (const Data& d : date_) {
            int primo = 0;
            if (d.numeroId) {
                // A DATE row read before its record's first event finds the record now.
                const int rec = d.rec >= 0 ? d.rec : registro.trovaNumero(d.numeroId);
                if (rec >= 0 && size_t(rec) < primoDi_.size()) primo = primoDi_[size_t(rec)];
            } else if (!perTesto_.isEmpty()) {
                primo = perTesto_.value(testi_[size_t(d.testo)]);
            }
            for (int e = primo - 1; e >= 0; e = eventi_[size_t(e)].seguente) {
                const Evento& ev = eventi_[size_t(e)];
                if (ev.perRecord && ev.chiave != d.chiaveEvento) continue;
                datati_.push_back({ev.rec, ev.ruolo, ev.chiave, ev.rowid, ev.ordine, d.chiave, d.rowid,
                                   posizioni_.di(d.rowid), giornoDi(d.serie), d.idScritto, d.idLungo});
            }
        }
        date_ = {};
    }

    Posizioni posizioni_;
    std::vector<Evento> eventi_;
    std::vector<int> primoDi_;       // record -> its last event found by record + 1
    QHash<QString, int> perTesto_;   // testoEvento -> first event + 1
    std::vector<Data> date_;
    std::vector<QString> testi_;
    std::vector<QString> idLunghi_;
    std::vector<Datato> datati_;
    Gruppi gruppi_;
};

// An ID as written: a short one as its number, a long one as its text.
struct IdScritto {
    quint64 numero = 0;
    QString lungo;
    static IdScritto di(const jet::LetturaRighe& r, int colonna) { return di(r, colonna, r.utf8(colonna)); }
    static IdScritto di(const jet::LetturaRighe& r, int colonna, QByteArrayView testo) {
        IdScritto id{numeroId(testo, false), QString()};
        if (!id.numero) id.lungo = r.text(colonna);
        return id;
    }
    QString testo() const { return numero ? idDiNumero(numero) : lungo; }
};

// A link row (RelConiugi or RelFigli): its person and family as numbered records.
struct Legame {
    int persona = -1;
    int famiglia = -1;
    IdScritto idPersona;
    IdScritto idFamiglia;
};

// The rows of a link table in row order; a person not among the records has none of
// the kind's dated events, so the link cannot give a pair.
std::vector<Legame> leggiLegami(jet::Database& db, Registro& registro, const QString& sql, const char* tabella) {
    std::vector<Legame> legami;
    // Room for every row at once: a link holds two IDs, costly to move as the vector grows.
    legami.reserve(size_t(db.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabella))).toLongLong()));
    jet::LetturaRighe r(db, sql);
    while (r.step()) {
        // Each ID's bytes read once (no bytes for Null).
        const QByteArrayView persona = r.utf8(0);
        const QByteArrayView famiglia = r.utf8(1);
        Legame l;
        if (!persona.isNull()) l.persona = registro.trova(r, 0, numeroId(persona, true));
        if (!famiglia.isNull()) l.famiglia = registro.aggiungi(r, 1, numeroId(famiglia, true));
        // The IDs as written, kept for the hits of the links that can give one.
        if (l.persona >= 0) {
            l.idPersona = IdScritto::di(r, 0, persona);
            if (l.famiglia >= 0) l.idFamiglia = IdScritto::di(r, 1, famiglia);
        }
        legami.push_back(std::move(l));
    }
    return legami;
}

std::vector<Legame> leggiConiugi(jet::Database& db, Registro& registro) {
    return leggiLegami(db, registro, QStringLiteral("SELECT IndiId, FamConiugeId FROM RelConiugi ORDER BY rowid"), "RelConiugi");
}
std::vector<Legame> leggiFigli(jet::Database& db, Registro& registro) {
    return leggiLegami(db, registro, QStringLiteral("SELECT IndiId, FamFiglioId FROM RelFigli ORDER BY rowid"), "RelFigli");
}

// The links grouped by their person (&Legame::persona) or their family.
Gruppi raggruppa(const std::vector<Legame>& legami, int records, int Legame::*record) {
    std::vector<int> g(legami.size());
    for (size_t i = 0; i < legami.size(); ++i) g[i] = legami[i].*record;
    Gruppi gruppi;
    gruppi.costruisci(records, g);
    return gruppi;
}

struct Valore {
    QString id;
    qint64 valore;
};

// The rows by ascending value, rows of equal value in the order they came (as the
// engine's sort leaves them). The values are counts, ages and intervals, most of them
// within a narrow range: the rows are then counted out by value rather than compared,
// and rows of one value share the value's text.
std::vector<Colpo> inOrdine(std::vector<Valore>&& righe) {
    std::vector<Colpo> colpi;
    colpi.reserve(righe.size());
    if (righe.empty()) return colpi;
    const auto [minimo, massimo] = std::minmax_element(righe.begin(), righe.end(),
                                                       [](const Valore& a, const Valore& b) { return a.valore < b.valore; });
    const qint64 base = minimo->valore;
    const quint64 ampiezza = quint64(massimo->valore) - quint64(base);
    if (ampiezza < 4 * righe.size() + 1024) {
        std::vector<size_t> inizio(size_t(ampiezza) + 2, 0);
        for (const Valore& r : righe) ++inizio[size_t(r.valore - base) + 1];
        for (size_t i = 1; i < inizio.size(); ++i) inizio[i] += inizio[i - 1];
        std::vector<size_t> ordine(righe.size());
        for (size_t i = 0; i < righe.size(); ++i) ordine[inizio[size_t(righe[i].valore - base)]++] = i;
        QString testo;
        qint64 ultimo = 0;
        for (size_t k = 0; k < ordine.size(); ++k) {
            Valore& r = righe[ordine[k]];
            if (k == 0 || r.valore != ultimo) {
                testo = QString::number(r.valore);
                ultimo = r.valore;
            }
            colpi.push_back({std::move(r.id), testo, QString()});
        }
        return colpi;
    }
    std::vector<std::pair<qint64, size_t>> ordine(righe.size());
    for (size_t i = 0; i < righe.size(); ++i) ordine[i] = {righe[i].valore, i};
    std::sort(ordine.begin(), ordine.end());   // the row's place breaks the ties: stable
    for (const auto& [valore, i] : ordine) colpi.push_back({std::move(righe[i].id), QString::number(valore), QString()});
    return colpi;
}

// The best value of each group (a record) with the ID of the row that first gave it;
// the groups come out in the order of their IDs, as the engine's grouping sorts them.
class Migliori {
public:
    Migliori(int records, bool massimo) : valori_(size_t(records)), massimo_(massimo) {}
    void offri(int rec, qint64 valore, const IdScritto& id) {
        std::optional<Valore>& m = valori_[size_t(rec)];
        if (!m || (massimo_ ? valore > m->valore : valore < m->valore)) m = Valore{id.testo(), valore};
    }
    std::vector<Valore> perId(const Registro& registro) {
        std::vector<int> recs;
        for (size_t r = 0; r < valori_.size(); ++r)
            if (valori_[r]) recs.push_back(int(r));
        std::vector<QString> chiavi(valori_.size());
        for (int r : recs) chiavi[size_t(r)] = registro.chiave(r);
        std::sort(recs.begin(), recs.end(), [&](int a, int b) { return precedeId(chiavi[size_t(a)], chiavi[size_t(b)]); });
        std::vector<Valore> righe;
        righe.reserve(recs.size());
        for (int r : recs) righe.push_back(std::move(*valori_[size_t(r)]));
        return righe;
    }

private:
    std::vector<std::optional<Valore>> valori_;
    bool massimo_;
};

// Kinds 7 to 9: the interval between two dated events of one person.
std::vector<Colpo> intervalloPersona(jet::Database& db, Unita u, std::initializer_list<TagRuolo> tag) {
    const Datati d(db, tag, true);
    std::vector<Valore> righe;
    for (const Datato* primo : d.perEvento(0))
        d.perOgni(primo->rec, 1, [&](const Datato& secondo) {
            righe.push_back({d.id(*primo), differenza(u, primo->giorno, secondo.giorno)});
        });
    return inOrdine(std::move(righe));
}

// Kind 10: a spouse's age at the family's marriage.
std::vector<Colpo> etaAlMatrimonio(jet::Database& db) {
    Datati d(db, {{"BIRT", 0}, {"MARR", 1}});
    const std::vector<Legame> coniugi = leggiConiugi(db, d.registro);
    const Gruppi perSposo = raggruppa(coniugi, d.registro.numero(), &Legame::persona);
    std::vector<Valore> righe;
    for (const Datato* nascita : d.perData(0))
        perSposo.perOgni(nascita->rec, [&](int c) {
            const Legame& l = coniugi[size_t(c)];
            d.perOgni(l.famiglia, 1, [&](const Datato& nozze) {
                righe.push_back({l.idPersona.testo(), differenza(Unita::Anni, nascita->giorno, nozze.giorno)});
            });
        });
    return inOrdine(std::move(righe));
}

// Kind 11: the gap between the spouses' years of birth, once per family and gap.
std::vector<Colpo> differenzaConiugi(jet::Database& db) {
    Datati d(db, {{"BIRT", 0}});
    const std::vector<Legame> coniugi = leggiConiugi(db, d.registro);
    const Gruppi perSposo = raggruppa(coniugi, d.registro.numero(), &Legame::persona);
    const Gruppi perCoppia = raggruppa(coniugi, d.registro.numero(), &Legame::famiglia);
    std::unordered_set<quint64> visti;
    std::vector<Valore> righe;
    // The statement's outer loop is the birth of the second spouse of the pair.
    for (const Datato* secondo : d.perData(0))
        perSposo.perOgni(secondo->rec, [&](int c1) {
            const Legame& l1 = coniugi[size_t(c1)];
            perCoppia.perOgni(l1.famiglia, [&](int c) {
                const Legame& l = coniugi[size_t(c)];
                if (l.persona < 0 || l.persona == l1.persona) return;
                d.perOgni(l.persona, 0, [&](const Datato& primo) {
                    const qint64 v = std::abs(differenza(Unita::Anni, primo.giorno, secondo->giorno));
                    if (visti.insert((quint64(quint32(l.famiglia)) << 32) | quint32(v)).second) righe.push_back({l.idFamiglia.testo(), v});
                });
            });
        });
    return inOrdine(std::move(righe));
}

// Kinds 12 and 13: per spouse, the smallest or largest age at a child's birth.
std::vector<Colpo> etaGenitore(jet::Database& db, bool massimo) {
    Datati d(db, {{"BIRT", 0}});
    const std::vector<Legame> coniugi = leggiConiugi(db, d.registro);
    const std::vector<Legame> figli = leggiFigli(db, d.registro);
    const Gruppi perSposo = raggruppa(coniugi, d.registro.numero(), &Legame::persona);
    const Gruppi figliDi = raggruppa(figli, d.registro.numero(), &Legame::famiglia);
    Migliori migliori(d.registro.numero(), massimo);
    for (const Datato* genitore : d.perData(0))
        perSposo.perOgni(genitore->rec, [&](int c) {
            const Legame& l = coniugi[size_t(c)];
            figliDi.perOgni(l.famiglia, [&](int f) {
                d.perOgni(figli[size_t(f)].persona, 0, [&](const Datato& figlio) {
                    migliori.offri(genitore->rec, differenza(Unita::Anni, genitore->giorno, figlio.giorno), l.idPersona);
                });
            });
        });
    return inOrdine(migliori.perId(d.registro));
}

// Kind 14: per family, the fewest months from the marriage to a child's birth.
std::vector<Colpo> mesiAlPrimoFiglio(jet::Database& db) {
    Datati d(db, {{"BIRT", 0}, {"MARR", 1}});
    const std::vector<Legame> figli = leggiFigli(db, d.registro);
    const Gruppi famiglieDi = raggruppa(figli, d.registro.numero(), &Legame::persona);
    Migliori migliori(d.registro.numero(), false);
    for (const Datato* nascita : d.perData(0))
        famiglieDi.perOgni(nascita->rec, [&](int f) {
            const Legame& l = figli[size_t(f)];
            d.perOgni(l.famiglia, 1, [&](const Datato& nozze) {
                migliori.offri(l.famiglia, differenza(Unita::Mesi, nozze.giorno, nascita->giorno), l.idFamiglia);
            });
        });
    return inOrdine(migliori.perId(d.registro));
}

// Numbers by folded ID (the persons' or families' counts of the link kinds).
class ContiPerId {
public:
    void aggiungi(const jet::LetturaRighe& r, int colonna, qint64 quanto) {
        if (const quint64 k = numeroId(r.utf8(colonna), true))
            brevi_.posto(k) += int(quanto);
        else
            altri_[jet::PiegaId(r.text(colonna))] += quanto;
    }
    qint64 di(const jet::LetturaRighe& r, int colonna) const {
        if (const quint64 k = numeroId(r.utf8(colonna), true)) return brevi_.valore(k);
        return altri_.value(jet::PiegaId(r.text(colonna)));
    }

private:
    MappaId brevi_;   // a count of 0 reads as absent, which is the same
    QHash<QString, qint64> altri_;
};

// The counts of a link table's rows by folded ID of one column, counting only the rows
// whose other column holds a value (as Count of that column does).
ContiPerId contiLegami(jet::Database& db, const char* sql) {
    ContiPerId conti;
    jet::LetturaRighe r(db, QString::fromLatin1(sql));
    while (r.step())
        if (!r.isNull(0) && !r.isNull(1)) conti.aggiungi(r, 0, 1);
    return conti;
}

// The groups of a statement that groups rows read in the order of an ID index: rows of
// IDs equal without case (Null with Null) make one group, which shows the ID of its first
// row and the sum of its rows' counts; the groups then come in ascending count.
class GruppiPerId {
public:
    // A row of the index's order: its ID in a column and its count.
    void riga(const jet::LetturaRighe& r, int colonna, qint64 conto) {
        const bool nullo = r.isNull(colonna);
        const quint64 k = nullo ? 0 : numeroId(r.utf8(colonna), true);
        QString piegato;
        if (!nullo && !k) piegato = jet::PiegaId(r.text(colonna));
        const bool stesso = !righe_.empty() && nullo == nulloPrima_ && k == numeroPrima_ && piegato == piegatoPrima_;
        if (!stesso) righe_.push_back({nullo ? QString() : r.text(colonna), 0});
        righe_.back().valore += conto;
        nulloPrima_ = nullo;
        numeroPrima_ = k;
        piegatoPrima_ = std::move(piegato);
    }
    std::vector<Colpo> colpi() { return inOrdine(std::move(righe_)); }

private:
    std::vector<Valore> righe_;
    bool nulloPrima_ = false;
    quint64 numeroPrima_ = 0;
    QString piegatoPrima_;
};

// The rows of a statement that lists persons by ID (column 0), grouped by person: each
// row counts what `conti` holds for the ID in column `colonna`, a Null one counting none.
std::vector<Colpo> contiPerPersona(jet::Database& db, const char* sql, int colonna, const ContiPerId& conti) {
    GruppiPerId gruppi;
    jet::LetturaRighe r(db, QString::fromLatin1(sql));
    while (r.step()) gruppi.riga(r, 0, r.isNull(colonna) ? 0 : conti.di(r, colonna));
    return gruppi.colpi();
}

// Kind 17: per person, the spouses of the families the person is a child of.
std::vector<Colpo> contaGenitori(jet::Database& db) {
    const ContiPerId coniugi = contiLegami(db, "SELECT FamConiugeId, IndiId FROM RelConiugi");
    ContiPerId genitori;
    {
        jet::LetturaRighe r(db, QStringLiteral("SELECT IndiId, FamFiglioId FROM RelFigli"));
        while (r.step())
            if (!r.isNull(0) && !r.isNull(1))
                if (const qint64 n = coniugi.di(r, 1)) genitori.aggiungi(r, 0, n);
    }
    return contiPerPersona(db, "SELECT IndiId FROM Individuo ORDER BY IndiId, rowid", 0, genitori);
}

// Kind 18: per person, the families the person is a child of.
std::vector<Colpo> contaFamiglieDiOrigine(jet::Database& db) {
    const ContiPerId famiglie = contiLegami(db, "SELECT IndiId, FamFiglioId FROM RelFigli");
    return contiPerPersona(db, "SELECT IndiId FROM Individuo ORDER BY IndiId, rowid", 0, famiglie);
}

// Kind 19: per spouse, the children of the spouse's families.
std::vector<Colpo> contaFigli(jet::Database& db) {
    const ContiPerId figli = contiLegami(db, "SELECT FamFiglioId, IndiId FROM RelFigli");
    return contiPerPersona(db, "SELECT IndiId, FamConiugeId FROM RelConiugi ORDER BY IndiId, rowid", 1, figli);
}

// Kind 4: the persons that are neither a child nor a spouse in any link, in the order of
// the table the statement scans.
std::vector<Colpo> senzaLegami(jet::Database& db) {
    ContiPerId legati;
    for (const char* sql : {"SELECT IndiId FROM RelFigli", "SELECT IndiId FROM RelConiugi"}) {
        jet::LetturaRighe r(db, QString::fromLatin1(sql));
        while (r.step())
            if (!r.isNull(0)) legati.aggiungi(r, 0, 1);
    }
    std::vector<Colpo> colpi;
    jet::LetturaRighe r(db, QStringLiteral("SELECT IndiId, Nome FROM Individuo ORDER BY rowid"));
    while (r.step())
        if (r.isNull(0) || legati.di(r, 0) == 0) colpi.push_back({r.text(0), r.text(1), QString()});
    return colpi;
}

// A folded short ID's number with its characters moved to the top: such numbers compare
// as the IDs do in the ID columns' order.
quint64 allineato(quint64 numero) {
    int caratteri = 0;
    for (quint64 k = numero; k; k >>= 7) ++caratteri;
    return numero << (7 * (9 - caratteri));
}

// Kind 15: per family, its spouse links with a person. The statement groups the links in
// the order of the family column's index: Null first, then the IDs as the column compares
// them (ASCII letters without case, then by code point), each ID's rows in row order;
// a group shows the ID of its first row.
std::vector<Colpo> contaConiugi(jet::Database& db) {
    struct Riga {
        quint64 numero;      // the folded short ID as a number, 0 for Null or a long ID
        quint64 allineato;   // the same with its characters from the top: compares as the ID
        qint32 lungo;        // -1 for a short ID or Null, else its place among the long IDs
        quint32 ordine;      // the row's place in the table
        quint64 scritto;     // the short ID as written
        bool nullo;
        bool conta;          // a person in the link
    };
    std::vector<Riga> righe;
    std::vector<QString> lunghi;   // as written
    std::vector<QString> piegati;
    righe.reserve(size_t(db.Scalar(QStringLiteral("SELECT count(*) FROM RelConiugi")).toLongLong()));
    jet::LetturaRighe r(db, QStringLiteral("SELECT FamConiugeId, IndiId FROM RelConiugi ORDER BY rowid"));
    while (r.step()) {
        Riga x{0, 0, -1, quint32(righe.size()), 0, r.isNull(0), !r.isNull(1)};
        if (!x.nullo) {
            const QByteArrayView testo = r.utf8(0);
            x.numero = numeroId(testo, true);
            if (x.numero) {
                x.scritto = numeroId(testo, false);
                x.allineato = allineato(x.numero);
            } else {
                x.lungo = qint32(lunghi.size());
                lunghi.push_back(r.text(0));
                piegati.push_back(jet::PiegaId(lunghi.back()));
            }
        }
        righe.push_back(x);
    }
    const auto piegato = [&](const Riga& x) { return x.lungo >= 0 ? piegati[size_t(x.lungo)] : idDiNumero(x.numero); };
    std::sort(righe.begin(), righe.end(), [&](const Riga& a, const Riga& b) {
        if (a.nullo != b.nullo) return a.nullo;
        if (!a.nullo) {
            if (a.lungo < 0 && b.lungo < 0) {
                if (a.allineato != b.allineato) return a.allineato < b.allineato;
            } else {
                const QString pa = piegato(a), pb = piegato(b);
                if (pa != pb) return precedeId(pa, pb);
            }
        }
        return a.ordine < b.ordine;
    });
    std::vector<Valore> gruppi;
    for (size_t i = 0; i < righe.size(); ++i) {
        const Riga& x = righe[i];
        const Riga* prima = i ? &righe[i - 1] : nullptr;
        const bool stesso = prima && prima->nullo == x.nullo &&
                            (x.nullo || (x.lungo < 0 && prima->lungo < 0 ? x.numero == prima->numero
                                                                          : x.lungo >= 0 && prima->lungo >= 0 &&
                                                                                piegati[size_t(x.lungo)] == piegati[size_t(prima->lungo)]));
        if (!stesso) gruppi.push_back({x.nullo ? QString() : x.lungo >= 0 ? lunghi[size_t(x.lungo)] : idDiNumero(x.scritto), 0});
        gruppi.back().valore += x.conta ? 1 : 0;
    }
    return inOrdine(std::move(gruppi));
}

// Kind 16's group of CHIL rows of one record.
struct GruppoFigli {
    quint64 numero = 0;    // the folded short ID, 0 for Null or a long one
    qint32 lungo = -1;     // a long ID's place among the folded long IDs
    qint32 primo = std::numeric_limits<qint32>::max();   // the index place of its first row
    quint64 scritto = 0;   // that row's short ID as written
    QString scrittoLungo;  // or its long one
    qint64 conto = 0;
    bool nullo = false;
};

// The CHIL rows grouped by record, with the place of each group's first row in the
// order of the index of tags and values.
struct GruppiFigli {
    std::vector<GruppoFigli> gruppi;
    std::vector<QString> piegati;   // the long IDs folded
    MappaId perBreve;
    QHash<QString, int> perLungo;
    int nullo = 0;

    // The group of the current row of r (its record in column 0), made when new.
    GruppoFigli& di(jet::LetturaRighe& r) {
        int* indice = nullptr;
        quint64 k = 0;
        QString piegato;
        if (r.isNull(0)) {
            indice = &nullo;
        } else {
            k = numeroId(r.utf8(0), true);
            if (k) {
                indice = &perBreve.posto(k);
            } else {
                piegato = jet::PiegaId(r.text(0));
                indice = &perLungo[piegato];
            }
        }
        if (!*indice) {
            GruppoFigli g;
            g.nullo = r.isNull(0);
            g.numero = k;
            if (!g.nullo && !k) {
                g.lungo = qint32(piegati.size());
                piegati.push_back(piegato);
            }
            gruppi.push_back(std::move(g));
            *indice = int(gruppi.size());
        }
        return gruppi[size_t(*indice - 1)];
    }

    // One pass over the table, the tag compared by the engine.
    void leggi(jet::Database& db, const Posizioni& posti) {
        const MappaIntera mappa(db);
        jet::LetturaRighe r(db, QStringLiteral("SELECT TagIndiId, rowid FROM Dati WHERE +TagTipo = 'CHIL'"));
        while (r.step()) {
            const qint32 posto = posti.di(r.integer(1));
            GruppoFigli& g = di(r);
            ++g.conto;
            if (posto < g.primo) {
                g.primo = posto;
                if (g.numero)
                    g.scritto = numeroId(r.utf8(0), false);
                else if (!g.nullo)
                    g.scrittoLungo = r.text(0);
            }
        }
    }

    // The groups in the order of their IDs (Null first).
    std::vector<int> ordine() const {
        std::vector<quint64> allineati(gruppi.size());
        for (size_t i = 0; i < gruppi.size(); ++i) allineati[i] = allineato(gruppi[i].numero);
        std::vector<int> ordine(gruppi.size());
        for (size_t i = 0; i < ordine.size(); ++i) ordine[i] = int(i);
        std::sort(ordine.begin(), ordine.end(), [&](int a, int b) {
            const GruppoFigli& x = gruppi[size_t(a)];
            const GruppoFigli& y = gruppi[size_t(b)];
            if (x.nullo != y.nullo) return x.nullo;
            if (x.nullo) return false;
            if (x.numero && y.numero) return allineati[size_t(a)] < allineati[size_t(b)];
            const QString px = x.numero ? idDiNumero(x.numero) : piegati[size_t(x.lungo)];
            const QString py = y.numero ? idDiNumero(y.numero) : piegati[size_t(y.lungo)];
            return precedeId(px, py);
        });
        return ordine;
    }
};

// Kind 16: per record, its CHIL rows. The statement reads them in the order of the index
// of tags and values (value, then row) and groups them by record through a sort that
// keeps that order among the rows of one record: a group shows the ID of its first row
// in that order, and the groups come in the order of their IDs (Null first).
std::vector<Colpo> contaRigheFiglio(jet::Database& db) {
    Posizioni posti;
    posti.prepara(db);
    leggiPosti(db, "CHIL", posti);
    GruppiFigli figli;
    figli.leggi(db, posti);
    std::vector<Valore> righe;
    righe.reserve(figli.gruppi.size());
    for (int i : figli.ordine()) {
        GruppoFigli& g = figli.gruppi[size_t(i)];
        righe.push_back({g.nullo ? QString() : g.numero ? idDiNumero(g.scritto) : std::move(g.scrittoLungo), g.conto});
    }
    return inOrdine(std::move(righe));
}

// Kind 21's persons who can be a hit, each ID's in row order (which is the ID index's
// order among equal IDs).
struct PersoneSesso {
    struct Persona {
        quint64 scritto;   // the short ID as written, 0 for a long one
        qint32 lungo;      // else its place among the long IDs
        qint32 seguente;   // the next person of the same ID, -1 for none
        QString sesso;
        bool marito;       // hit of a HUSB row: F or no sex
        bool moglie;       // hit of a WIFE row: M or no sex
    };
    std::vector<Persona> persone;
    std::vector<QString> lunghi;
    MappaId primaBreve, ultimaBreve;   // the first and last person of an ID, + 1
    QHash<QString, std::pair<int, int>> perLungo;

    void leggi(jet::Database& db) {
        jet::LetturaRighe r(db, QStringLiteral("SELECT IndiId, Sesso FROM Individuo ORDER BY rowid"));
        while (r.step()) {
            if (r.isNull(0)) continue;
            const QByteArrayView sesso = r.utf8(1);
            const bool nullo = r.isNull(1);
            const bool f = !nullo && sesso.size() == 1 && (sesso[0] == 'F' || sesso[0] == 'f');
            const bool m = !nullo && sesso.size() == 1 && (sesso[0] == 'M' || sesso[0] == 'm');
            if (!nullo && !f && !m) continue;
            aggiungi(r, {0, -1, -1, nullo ? QString() : QString(QLatin1Char(sesso[0])), nullo || f, nullo || m});
        }
    }

    // The first person of the ID in column 0 of r's current row, -1 for none.
    int prima(jet::LetturaRighe& r) const {
        const quint64 k = numeroId(r.utf8(0), true);
        return (k ? primaBreve.valore(k) : perLungo.value(jet::PiegaId(r.text(0))).first) - 1;
    }

private:
    // Adds p, the person of r's current row, after the others of its ID.
    void aggiungi(jet::LetturaRighe& r, Persona p) {
        const QByteArrayView id = r.utf8(0);
        const quint64 k = numeroId(id, true);
        const int indice = int(persone.size());
        int* ultima = nullptr;
        if (k) {
            p.scritto = numeroId(id, false);
            int& primaDelNumero = primaBreve.posto(k);
            if (!primaDelNumero) primaDelNumero = indice + 1;
            ultima = &ultimaBreve.posto(k);
        } else {
            p.lungo = qint32(lunghi.size());
            lunghi.push_back(r.text(0));
            auto& [primaDelLungo, ultimaLunga] = perLungo[jet::PiegaId(lunghi.back())];
            if (!primaDelLungo) primaDelLungo = indice + 1;
            ultima = &ultimaLunga;
        }
        if (*ultima) persone[size_t(*ultima - 1)].seguente = indice;
        *ultima = indice + 1;
        persone.push_back(std::move(p));
    }
};

// Kind 21: the persons a husband's link names who are women or of no sex, and those a
// wife's link names who are men or of no sex. The statement meets the HUSB rows and then
// the WIFE rows in the order of the index of tags and values (value, then row), and for
// each the persons of that ID in the order of the ID index (then row).
std::vector<Colpo> sessoIncongruo(jet::Database& db) {
    PersoneSesso p;
    p.leggi(db);
    std::vector<Colpo> colpi;
    jet::LetturaRighe r(db, QStringLiteral("SELECT TagTesto FROM Dati WHERE TagTipo = ? ORDER BY TagTesto, rowid"));
    for (const char* tag : {"HUSB", "WIFE"}) {
        const bool marito = tag[0] == 'H';
        r.reset();
        r.bindText(0, QString::fromLatin1(tag));
        while (r.step()) {
            if (r.isNull(0)) continue;
            for (int i = p.prima(r); i >= 0; i = p.persone[size_t(i)].seguente) {
                const PersoneSesso::Persona& x = p.persone[size_t(i)];
                if (marito ? x.marito : x.moglie)
                    colpi.push_back({x.lungo >= 0 ? p.lunghi[size_t(x.lungo)] : idDiNumero(x.scritto), x.sesso, QString()});
            }
        }
    }
    return colpi;
}

}  // namespace

bool TipoCalcolato(int tipo) { return tipo == 4 || (tipo >= 7 && tipo <= 19) || tipo == 21; }

std::vector<Colpo> ColpiCalcolati(jet::Database& db, int tipo) {
    switch (tipo) {
    case 4: return senzaLegami(db);
    case 7: return intervalloPersona(db, Unita::Anni, {{"BIRT", 0}, {"DEAT", 1}});
    case 8: return intervalloPersona(db, Unita::Giorni, {{"BIRT", 0}, {"CHR", 1}, {"BAPM", 1}});
    case 9: return intervalloPersona(db, Unita::Giorni, {{"DEAT", 0}, {"BURI", 1}});
    case 10: return etaAlMatrimonio(db);
    case 11: return differenzaConiugi(db);
    case 12: return etaGenitore(db, false);
    case 13: return etaGenitore(db, true);
    case 14: return mesiAlPrimoFiglio(db);
    case 15: return contaConiugi(db);
    case 16: return contaRigheFiglio(db);
    case 17: return contaGenitori(db);
    case 18: return contaFamiglieDiOrigine(db);
    case 19: return contaFigli(db);
    case 21: return sessoIncongruo(db);
    default: return {};
    }
}

}  // namespace stirpo
