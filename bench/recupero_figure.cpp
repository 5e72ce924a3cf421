// The recovery of damaged copies of an archive, each through archive_check as a user's
// check runs it, against the original:
//   recupero_figure ARCHIVE.rdb [ARCHIVE_CHECK] [--controllo] [--solo WORD,WORD]
// The copies: cut at 5, 10, 20, 30, 50, 70 and 90 % of the file; one interior page of each
// main table zeroed (the first under its root); one leaf of each main table zeroed; the
// catalogue's last leaf zeroed; each header field overwritten (page size, page count, text
// encoding); each main table's catalogue root set to 0, 1, -1 and another table's root; and
// crafted pages: an overflow page naming itself as the next, a chain running into a
// leaf of Individuo, the long cells of Dati rewritten to claim a gigabyte with a self-looping
// chain, the cell pointers of a Dati leaf out of range, a Dati interior page (under the root, else
// the root) naming itself and one naming a leaf of Individuo, a header page count of a million;
// the first sector (the header's magic zeroed, the whole header zeroed, 512 random bytes at
// the start), the reserved-bytes field at 255, the page-size field at 768, the archive
// rewritten as a sound UTF-16le one; the person index's rowids shifted beside a zeroed person
// leaf; a person leaf and a Dati leaf overwritten by a copy of the next leaf; 40 seeded runs
// of random bytes.
// For each: per main table the original's rows on the pages left whole (on a leaf in the
// file, not zeroed or crafted), the rows kept, and the rows made up (a row of the result
// whose content the original does not hold: Dati by record, tag, value and note, and of
// those the rows whose record the recovery's report does not name); the
// links kept; the families the repair rebuilt; the spouse rows whose role differs from
// the original's; the recovery's seconds and peak memory (archive_check's own figures)
// and its report; with --controllo, whether the program's check of the result finds
// anything. archive_check is looked for beside this program when not given, and run under
// /usr/bin/time -v when that is installed (its peak memory is the largest resident set).
// Last, a table of every copy: rows on intact pages, kept, made up, said lost (the rows the
// recovery's report counts as lost or left out), seconds, peak memory.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <sqlite3.h>
#include <cstdio>
#include <sys/resource.h>
#include <functional>

namespace {

const QStringList kTabelle = {"Individuo", "Dati", "RelConiugi", "RelFigli"};

// The columns that say what a row holds.
QString chiave(const QString& tabella) {
    if (tabella == "Individuo") return "Nome, IndiId, Sesso";
    if (tabella == "Dati") return "TagIndiId, TagTipo, TagTesto, TagNota";
    if (tabella == "RelConiugi") return "IndiId, FamConiugeId";
    return "IndiId, FamFiglioId";
}

struct Db {
    sqlite3* db = nullptr;
    explicit Db(const QString& f) { sqlite3_open_v2(QFile::encodeName(f).constData(), &db, SQLITE_OPEN_READONLY, nullptr); }
    ~Db() { sqlite3_close(db); }
    qint64 uno(const QString& sql) const {
        sqlite3_stmt* st = nullptr;
        qint64 v = -1;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return v;
    }
    void righe(const QString& sql, const std::function<void(sqlite3_stmt*)>& f) const {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(st) == SQLITE_ROW) f(st);
        sqlite3_finalize(st);
    }
};

struct Pagina {
    QString nome, tipo, percorso;
    qint64 celle = 0;
};

struct Originale {
    QString file;
    qint64 misura = 0, pagine = 0;
    QHash<qint64, Pagina> pagine_;
    QHash<QString, QList<qint64>> interne;   // by path: the root first
    QList<qint64> catalogo;                  // the catalogue's leaves
    QByteArray byte;
};

Originale leggiOriginale(const QString& f) {
    Originale o;
    o.file = f;
    Db db(f);
    o.misura = db.uno("PRAGMA page_size");
    o.pagine = db.uno("PRAGMA page_count");
    db.righe("SELECT name, pageno, pagetype, path, ncell FROM dbstat ORDER BY path", [&](sqlite3_stmt* st) {
        Pagina p{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))),
                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))), sqlite3_column_int64(st, 4)};
        if (p.nome == "sqlite_master") p.nome = "sqlite_schema";
        const qint64 n = sqlite3_column_int64(st, 1);
        o.pagine_.insert(n, p);
        if (p.tipo == "internal") o.interne[p.nome] << n;
        if (p.nome == "sqlite_schema" && p.tipo == "leaf") o.catalogo << n;
    });
    QFile file(f);
    file.open(QIODevice::ReadOnly);
    o.byte = file.readAll();
    return o;
}

quint32 be32(const QByteArray& b, qint64 i) { return qFromBigEndian<quint32>(b.constData() + i); }
void metti32(QByteArray& b, qint64 i, quint32 v) { qToBigEndian(v, b.data() + i); }

// The cells of a table leaf: offset, payload size, rowid, first overflow page.
struct Cella {
    qint64 offset = 0, carico = 0, rowid = 0, trabocco = 0, testata = 0;
};
QList<Cella> celle(const Originale& o, qint64 pagina) {
    const qint64 inizio = (pagina - 1) * o.misura + (pagina == 1 ? 100 : 0);
    const qint64 base = (pagina - 1) * o.misura;
    const auto b = [&](qint64 i) { return quint8(o.byte[i]); };
    QList<Cella> r;
    if (b(inizio) != 0x0D) return r;
    const int n = (b(inizio + 3) << 8) | b(inizio + 4);
    for (int c = 0; c < n; ++c) {
        Cella x;
        x.offset = (b(inizio + 8 + 2 * c) << 8) | b(inizio + 9 + 2 * c);
        qint64 q = base + x.offset;
        const auto varint = [&] {
            qint64 v = 0;
            for (int k = 0; k < 9; ++k) {
                const quint8 y = b(q++);
                if (k == 8) return (v << 8) | y;
                v = (v << 7) | (y & 0x7F);
                if (!(y & 0x80)) break;
            }
            return v;
        };
        x.carico = varint();
        x.rowid = varint();
        x.testata = q - base - x.offset;
        const qint64 u = o.misura, minimo = (u - 12) * 32 / 255 - 23;
        if (x.carico > u - 35) {
            qint64 k = minimo + (x.carico - minimo) % (u - 4);
            if (k > u - 35) k = minimo;
            x.trabocco = be32(o.byte, q + k);
        }
        r << x;
    }
    return r;
}

struct Caso {
    QString nome;
    qint64 nelFile = 0;          // pages kept
    QSet<qint64> perse;          // pages zeroed or crafted
    std::function<void(QByteArray&)> danno;
    QString catalogo;            // SQL run on the damaged copy's catalogue (writable), after the bytes
    std::function<void(const QString&)> file;   // made of the copy's file as a whole, last
};

// The file rewritten as a sound archive whose texts are UTF-16le, its header saying so:
// every table and index made anew in such a file, then every row copied value by value
// (the engine attaches no file of another encoding).
void inUtf16(const QString& percorso) {
    const QString nuovo = percorso + ".utf16";
    QFile::remove(nuovo);
    sqlite3 *s = nullptr, *d = nullptr;
    sqlite3_open_v2(QFile::encodeName(percorso).constData(), &s, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open(QFile::encodeName(nuovo).constData(), &d);
    sqlite3_exec(d, "PRAGMA encoding = 'UTF-16le'; PRAGMA page_size = 4096; BEGIN", nullptr, nullptr, nullptr);
    QList<QByteArray> tabelle;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(s, "SELECT sql, name FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite%' ORDER BY type <> 'table', type <> 'index', rowid", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QByteArray sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_exec(d, sql.constData(), nullptr, nullptr, nullptr);
        if (sql.startsWith("CREATE TABLE")) tabelle << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    for (const QByteArray& nome : tabelle) {
        sqlite3_stmt *leggi = nullptr, *scrivi = nullptr;
        sqlite3_prepare_v2(s, ("SELECT * FROM \"" + nome + "\"").constData(), -1, &leggi, nullptr);
        const int n = sqlite3_column_count(leggi);
        QByteArray segni = "?";
        for (int i = 1; i < n; ++i) segni += ",?";
        sqlite3_prepare_v2(d, ("INSERT INTO \"" + nome + "\" VALUES (" + segni + ")").constData(), -1, &scrivi, nullptr);
        while (sqlite3_step(leggi) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) sqlite3_bind_value(scrivi, i + 1, sqlite3_column_value(leggi, i));
            sqlite3_step(scrivi);
            sqlite3_reset(scrivi);
        }
        sqlite3_finalize(leggi);
        sqlite3_finalize(scrivi);
    }
    sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(d);
    sqlite3_close(s);
    QFile::remove(percorso);
    QFile::rename(nuovo, percorso);
}

// The rows of each table on its leaves left whole.
QHash<QString, qint64> intatte(const Originale& o, const Caso& c) {
    QHash<QString, qint64> n;
    for (auto i = o.pagine_.cbegin(); i != o.pagine_.cend(); ++i)
        if (i.value().tipo == "leaf" && kTabelle.contains(i.value().nome) && i.key() <= c.nelFile && !c.perse.contains(i.key()))
            n[i.value().nome] += i.value().celle;
    return n;
}

// Rows of the result the original does not hold, per table.
qint64 inventate(const QString& risultato, const QString& originale, const QString& tabella, const QString& filtro = {}) {
    Db db(risultato);
    sqlite3_exec(db.db, QStringLiteral("ATTACH DATABASE '%1' AS o").arg(originale).toUtf8().constData(), nullptr, nullptr, nullptr);
    const QString k = chiave(tabella);
    QStringList uguali;
    for (const QString& c : k.split(", ")) uguali << QStringLiteral("r.%1 IS s.%1").arg(c);
    return db.uno(QStringLiteral("SELECT COALESCE(SUM(r.n - COALESCE(s.n, 0)), 0) FROM (SELECT %1, COUNT(*) n FROM main.%2 %4 GROUP BY %1) r "
                                 "LEFT JOIN (SELECT %1, COUNT(*) n FROM o.%2 %4 GROUP BY %1) s ON %3 WHERE s.n IS NULL OR r.n > s.n")
                      .arg(k, tabella, uguali.join(" AND "), filtro));
}

// Of those rows, the ones whose record (either record, for a link) the recovery's report
// does not name: made up without a word.
qint64 inventateTaciute(const QString& risultato, const QString& originale, const QString& tabella, const QSet<QString>& dette) {
    Db db(risultato);
    sqlite3_exec(db.db, QStringLiteral("ATTACH DATABASE '%1' AS o").arg(originale).toUtf8().constData(), nullptr, nullptr, nullptr);
    const QString k = chiave(tabella);
    QStringList uguali;
    for (const QString& c : k.split(", ")) uguali << QStringLiteral("r.%1 IS s.%1").arg(c);
    const QStringList colonne = k.split(", ");
    QList<int> ids;
    for (int i = 0; i < colonne.size(); ++i)
        if (colonne[i].endsWith("Id")) ids << i;
    qint64 taciute = 0;
    db.righe(QStringLiteral("SELECT %1, r.n - COALESCE(s.n, 0) FROM (SELECT %1, COUNT(*) n FROM main.%2 GROUP BY %1) r "
                            "LEFT JOIN (SELECT %1, COUNT(*) n FROM o.%2 GROUP BY %1) s ON %3 WHERE s.n IS NULL OR r.n > s.n")
                 .arg(QStringList(colonne).replaceInStrings(QRegularExpression("^"), "r.").join(", "), tabella, uguali.join(" AND ")),
             [&](sqlite3_stmt* st) {
                 bool detta = false;
                 for (int i : ids)
                     detta = detta || dette.contains(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))).toUpper());
                 if (!detta) taciute += sqlite3_column_int64(st, int(colonne.size()));
             });
    return taciute;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool controllo = args.removeAll("--controllo") > 0;
    // --solo A,B: only the copies whose name holds one of those words ("cut", "zeroed", ...).
    QStringList solo;
    const qsizetype i = args.indexOf("--solo");
    if (i >= 0 && i + 1 < args.size()) {
        solo = args[i + 1].split(',');
        args.remove(i, 2);
    }
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "usage: recupero_figure ARCHIVE.rdb [ARCHIVE_CHECK] [--controllo]\n");
        return 2;
    }
    const QString originale = QFileInfo(args[0]).absoluteFilePath();
    const QString controllore = args.size() > 1 ? args[1] : app.applicationDirPath() + "/archive_check";
    const Originale o = leggiOriginale(originale);
    QHash<QString, qint64> totali;
    {
        Db db(originale);
        for (const QString& t : kTabelle) totali[t] = db.uno(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
    }
    std::printf("archive %s: %lld pages of %lld bytes; rows:", qPrintable(originale), (long long)o.pagine, (long long)o.misura);
    for (const QString& t : kTabelle) std::printf(" %s %lld", qPrintable(t), (long long)totali[t]);
    std::printf("\n\n");

    QList<Caso> casi;
    for (int p : {5, 10, 20, 30, 50, 70, 90}) casi << Caso{QStringLiteral("cut at %1%").arg(p), o.pagine * p / 100, {}, {}};
    {
        Caso c{"an interior page of each main table zeroed", o.pagine, {}, {}};
        for (const QString& t : kTabelle)
            if (o.interne.value(t).size() > 1) c.perse << o.interne[t][1];
            else if (!o.interne.value(t).isEmpty()) c.perse << o.interne[t][0];
        casi << c;
    }
    {
        Caso c{"a leaf of each main table zeroed", o.pagine, {}, {}};
        QHash<QString, QList<qint64>> foglie;
        for (auto i = o.pagine_.cbegin(); i != o.pagine_.cend(); ++i)
            if (i.value().tipo == "leaf" && kTabelle.contains(i.value().nome)) foglie[i.value().nome] << i.key();
        for (const QString& t : kTabelle)
            if (!foglie.value(t).isEmpty()) {
                std::sort(foglie[t].begin(), foglie[t].end());
                c.perse << foglie[t][foglie[t].size() / 2];
            }
        casi << c;
    }
    casi << Caso{"header page size 65536", o.pagine, {}, [](QByteArray& b) { b[16] = 0; b[17] = 1; }};
    casi << Caso{"header page count 3", o.pagine, {}, [](QByteArray& b) { metti32(b, 28, 3); }};
    casi << Caso{"header text encoding UTF-16be", o.pagine, {}, [](QByteArray& b) { metti32(b, 56, 3); }};
    {
        QHash<QString, qint64> radici;
        Db db(originale);
        db.righe("SELECT name, rootpage FROM sqlite_master WHERE type = 'table'", [&](sqlite3_stmt* st) {
            radici[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))] = sqlite3_column_int64(st, 1);
        });
        for (qsizetype k = 0; k < kTabelle.size(); ++k) {
            const QString& t = kTabelle[k];
            const QString altra = kTabelle[(k + 1) % kTabelle.size()];
            for (const qint64 r : {qint64(0), qint64(1), qint64(-1), radici.value(altra)})
                casi << Caso{QStringLiteral("catalogue root of %1 set to %2%3").arg(t).arg(r).arg(r > 1 ? " (" + altra + "'s root)" : QString()),
                             o.pagine, {}, {}, QStringLiteral("UPDATE sqlite_master SET rootpage = %1 WHERE name = '%2'").arg(r).arg(t)};
        }
    }
    if (!o.catalogo.isEmpty() && *std::max_element(o.catalogo.begin(), o.catalogo.end()) > 1)
        casi << Caso{"the catalogue's last leaf zeroed", o.pagine, {*std::max_element(o.catalogo.begin(), o.catalogo.end())}, {}};
    // The crafted pages.
    QList<QPair<qint64, Cella>> lunghe;   // Dati cells with an overflow chain
    QList<qint64> foglieDati, foglieIndividuo;
    for (auto i = o.pagine_.cbegin(); i != o.pagine_.cend(); ++i) {
        if (i.value().tipo != "leaf") continue;
        if (i.value().nome == "Individuo") foglieIndividuo << i.key();
        if (i.value().nome != "Dati") continue;
        foglieDati << i.key();
        for (const Cella& c : celle(o, i.key()))
            if (c.trabocco) lunghe.append({i.key(), c});
    }
    std::sort(foglieDati.begin(), foglieDati.end());
    std::sort(foglieIndividuo.begin(), foglieIndividuo.end());
    const qint64 m = o.misura;
    const auto puntatoreTrabocco = [&](qint64 foglia, const Cella& c) {
        const qint64 u = m, minimo = (u - 12) * 32 / 255 - 23;
        qint64 k = minimo + (c.carico - minimo) % (u - 4);
        if (k > u - 35) k = minimo;
        return (foglia - 1) * m + c.offset + c.testata + k;
    };
    if (!lunghe.isEmpty()) {
        const qint64 f = lunghe[lunghe.size() / 2].first;
        const Cella c = lunghe[lunghe.size() / 2].second;
        casi << Caso{"overflow chain looping on itself", o.pagine, {}, [=](QByteArray& b) {
                         metti32(b, (c.trabocco - 1) * m, quint32(c.trabocco));
                     }};
        casi << Caso{"overflow chain into an Individuo leaf", o.pagine, {}, [=](QByteArray& b) {
                         metti32(b, puntatoreTrabocco(f, c), quint32(foglieIndividuo.first()));
                     }};
        casi << Caso{"every long Dati cell claiming 999,999,357 bytes, its chain looping", o.pagine, {}, [=, &o](QByteArray& b) {
                         for (const auto& [foglia, x] : lunghe) {
                             QByteArray cella;
                             const quint64 carico = 999999357;
                             for (int k = 4; k >= 0; --k) cella.append(char(((carico >> (7 * k)) & 0x7F) | (k ? 0x80 : 0)));
                             QByteArray rowid;
                             quint64 r = quint64(x.rowid);
                             rowid.prepend(char(r & 0x7F));
                             for (r >>= 7; r; r >>= 7) rowid.prepend(char(0x80 | (r & 0x7F)));
                             cella.append(rowid);
                             const qint64 inizio = (foglia - 1) * m + x.offset;
                             cella.append(o.byte.mid(inizio + x.testata, 489));
                             QByteArray p(4, '\0');
                             qToBigEndian(quint32(x.trabocco), p.data());
                             cella.append(p);
                             b.replace(int(inizio), cella.size(), cella);
                             metti32(b, (x.trabocco - 1) * m, quint32(x.trabocco));
                         }
                     }};
    }
    if (!foglieDati.isEmpty()) {
        const qint64 f = foglieDati[foglieDati.size() / 2];
        casi << Caso{"cell pointers of a Dati leaf out of range", o.pagine, {f}, [=](QByteArray& b) {
                         const qint64 inizio = (f - 1) * m;
                         const int n = (quint8(b[inizio + 3]) << 8) | quint8(b[inizio + 4]);
                         for (int i = 0; i < n; ++i) {
                             b[inizio + 8 + 2 * i] = char(0xFF);
                             b[inizio + 9 + 2 * i] = char(0xF0 + (i % 16));
                         }
                     }};
    }
    if (!o.interne.value("Dati").isEmpty()) {
        const qint64 interna = o.interne["Dati"].value(1, o.interne["Dati"][0]);
        const qint64 cella = (quint8(o.byte[(interna - 1) * m + 12]) << 8) | quint8(o.byte[(interna - 1) * m + 13]);
        const qint64 dove = (interna - 1) * m + cella;
        casi << Caso{"a Dati interior page naming itself", o.pagine, {}, [=](QByteArray& b) { metti32(b, dove, quint32(interna)); }};
        if (!foglieIndividuo.isEmpty())
            casi << Caso{"a Dati interior page naming an Individuo leaf", o.pagine, {}, [=](QByteArray& b) {
                             metti32(b, dove, quint32(foglieIndividuo[foglieIndividuo.size() / 2]));
                         }};
    }
    casi << Caso{"header page count of a million", o.pagine, {}, [](QByteArray& b) { metti32(b, 28, 1000000); }};
    // The first sector and the header's fields.
    casi << Caso{"header magic zeroed", o.pagine, {}, [](QByteArray& b) { b.replace(0, 16, QByteArray(16, '\0')); }};
    casi << Caso{"header zeroed (100 bytes)", o.pagine, {}, [](QByteArray& b) { b.replace(0, 100, QByteArray(100, '\0')); }};
    casi << Caso{"first 512 bytes random", o.pagine, {}, [](QByteArray& b) {
                     quint32 x = 512;
                     for (int k = 0; k < 512; ++k) b[k] = char((x = x * 1664525u + 1013904223u) >> 24);
                 }};
    casi << Caso{"header reserved bytes 255", o.pagine, {}, [](QByteArray& b) { b[20] = char(255); }};
    casi << Caso{"header page size 768", o.pagine, {}, [](QByteArray& b) { b[16] = 3; b[17] = 0; }};
    casi << Caso{"a sound UTF-16le archive", o.pagine, {}, {}, {}, inUtf16};
    // The pages of one table's tree taken for another's: index entries naming rowids that
    // do not exist beside a lost leaf, and a leaf overwritten by a copy of its neighbour.
    {
        QList<qint64> indice;
        for (auto i = o.pagine_.cbegin(); i != o.pagine_.cend(); ++i)
            if (i.value().nome == "IdxIndividuoElenco" && i.value().tipo == "leaf") indice << i.key();
        if (foglieIndividuo.size() > 2 && !indice.isEmpty()) {
            const qint64 persa = foglieIndividuo[foglieIndividuo.size() / 2];
            casi << Caso{"person index rowids shifted beside a zeroed Individuo leaf", o.pagine, {persa}, [=](QByteArray& b) {
                             b.replace(int((persa - 1) * m), int(m), QByteArray(int(m), '\0'));
                             for (qint64 p : indice) {
                                 const qint64 inizio = (p - 1) * m;
                                 const int n = (quint8(b[inizio + 3]) << 8) | quint8(b[inizio + 4]);
                                 for (int k = 0; k < n; ++k) {
                                     const qint64 cella = inizio + ((quint8(b[inizio + 8 + 2 * k]) << 8) | quint8(b[inizio + 9 + 2 * k]));
                                     const int carico = quint8(b[cella]);
                                     if (carico < 0x80) b[cella + carico] = char(quint8(b[cella + carico]) + 1);
                                 }
                             }
                         }};
        }
    }
    for (const auto& [nome, foglie] : {std::pair<QString, QList<qint64>>{"Individuo", foglieIndividuo}, {"Dati", foglieDati}})
        if (foglie.size() > 3) {
            const qint64 sopra = foglie[foglie.size() / 2], copiata = foglie[foglie.size() / 2 + 1];
            casi << Caso{QStringLiteral("a %1 leaf overwritten by a copy of the next").arg(nome), o.pagine, {sopra}, [=, &o](QByteArray& b) {
                             b.replace(int((sopra - 1) * m), int(m), o.byte.mid(int((copiata - 1) * m), int(m)));
                         }};
        }
    // Runs of random bytes, seeded: a length up to a page, anywhere past the first page.
    for (quint32 seme = 1; seme <= 40; ++seme) {
        quint64 x = seme * 2654435761u;
        const auto prossimo = [&x] { return quint32((x = x * 6364136223846793005ULL + 1442695040888963407ULL) >> 33); };
        const qint64 lunghezza = 16 + prossimo() % m;
        const qint64 dove = m + prossimo() % quint32(o.byte.size() - m - lunghezza);
        QSet<qint64> toccate;
        for (qint64 p = dove / m + 1; p <= (dove + lunghezza - 1) / m + 1; ++p) toccate << p;
        const quint64 inizio = x;
        casi << Caso{QStringLiteral("random run %1 (%2 bytes at %3)").arg(seme).arg(lunghezza).arg(dove), o.pagine, toccate, [=](QByteArray& b) {
                         quint64 y = inizio;
                         for (qint64 k = dove; k < dove + lunghezza; ++k) b[k] = char((y = y * 6364136223846793005ULL + 1) >> 56);
                     }};
    }

    struct Riga {
        QString nome;
        qint64 intatte = 0, tenute = 0, inventate = 0, taciute = 0, dette = -1;
        double secondi = 0, mb = 0;
    };
    QList<Riga> tabella;
    const bool time = QFileInfo::exists("/usr/bin/time");
    QTemporaryDir lavoro;
    for (const Caso& c : std::as_const(casi)) {
        if (!solo.isEmpty() && std::none_of(solo.cbegin(), solo.cend(), [&](const QString& w) { return c.nome.contains(w); })) continue;
        QByteArray b = o.byte.left(int(c.nelFile * m));
        for (qint64 p : c.perse)
            if (!c.danno && p <= c.nelFile) b.replace(int((p - 1) * m), int(m), QByteArray(int(m), '\0'));
        if (c.danno) c.danno(b);
        const QString danneggiato = lavoro.filePath("Danneggiato.rdb"), risultato = lavoro.filePath("Risultato.rdb");
        QFile::remove(risultato);
        {
            QFile f(danneggiato);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(b);
        }
        if (!c.catalogo.isEmpty()) {
            sqlite3* d = nullptr;
            sqlite3_open(QFile::encodeName(danneggiato).constData(), &d);
            sqlite3_exec(d, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
            char* errore = nullptr;
            if (sqlite3_exec(d, c.catalogo.toUtf8().constData(), nullptr, nullptr, &errore) != SQLITE_OK || sqlite3_changes(d) != 1)
                std::fprintf(stderr, "recupero_figure: the catalogue could not be changed: %s\n", errore ? errore : "no row");
            sqlite3_free(errore);
            sqlite3_close(d);
        }
        if (c.file) c.file(danneggiato);
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer t;
        t.start();
        rusage prima{}, dopo{};
        getrusage(RUSAGE_CHILDREN, &prima);
        if (time) p.start("/usr/bin/time", {"-v", controllore, danneggiato, "--out", risultato});
        else p.start(controllore, {danneggiato, "--out", risultato});
        p.waitForFinished(-1);
        getrusage(RUSAGE_CHILDREN, &dopo);
        const auto s = [](const timeval& v) { return double(v.tv_sec) + double(v.tv_usec) / 1e6; };
        const double secondi = t.nsecsElapsed() / 1e9;
        const double cpu = s(dopo.ru_utime) + s(dopo.ru_stime) - s(prima.ru_utime) - s(prima.ru_stime);
        const QString uscita = QString::fromUtf8(p.readAllStandardOutput());
        const QString errori = QString::fromUtf8(p.readAllStandardError());
        std::printf("== %s (archive_check: %.1f s wall, %.1f s cpu in all, exit %d)\n", qPrintable(c.nome), secondi, cpu, p.exitCode());
        for (const QString& riga : uscita.split('\n'))
            if (riga.startsWith("recovery") || riga.startsWith("damage") || riga.startsWith("integrity")) std::printf("   %s\n", qPrintable(riga));
        Riga riga{c.nome};
        riga.secondi = secondi;
        const auto detta = QRegularExpression("recovery said lost: (\\d+)").match(uscita);
        if (detta.hasMatch()) riga.dette = detta.captured(1).toLongLong();
        const auto picco = QRegularExpression("Maximum resident set size \\(kbytes\\): (\\d+)").match(errori);
        const auto proprio = QRegularExpression("peak memory ([\\d.]+) MB").match(uscita);
        riga.mb = picco.hasMatch() ? picco.captured(1).toDouble() / 1024 : proprio.hasMatch() ? proprio.captured(1).toDouble() : 0;
        QString resto = errori;
        const qsizetype comando = resto.indexOf("\tCommand being timed");
        if (comando >= 0) resto = resto.left(comando);
        if (!resto.trimmed().isEmpty()) std::printf("   stderr: %s\n", qPrintable(resto.trimmed().left(400)));
        if (!QFileInfo::exists(risultato)) {
            std::printf("   no result written\n\n");
            tabella << riga;
            continue;
        }
        const QHash<QString, qint64> buone = intatte(o, c);
        Db r(risultato);
        qint64 inventateTutte = 0;
        QSet<QString> dette;
        const auto nomi = QRegularExpression("^report names: (.*)$", QRegularExpression::MultilineOption).match(uscita);
        if (nomi.hasMatch())
            for (const QString& id : nomi.captured(1).split(' ', Qt::SkipEmptyParts)) dette.insert(id);
        for (const QString& t : kTabelle) {
            const qint64 tenute = r.uno(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
            const qint64 nuove = inventate(risultato, originale, t);
            const qint64 taciute = nuove ? inventateTaciute(risultato, originale, t, dette) : 0;
            inventateTutte += nuove;
            riga.taciute += taciute;
            riga.intatte += buone.value(t);
            riga.tenute += tenute;
            std::printf("   %-10s on intact pages %8lld  kept %8lld  made up %lld (%lld of them not in the report)\n", qPrintable(t),
                        (long long)buone.value(t), (long long)tenute, (long long)nuove, (long long)taciute);
        }
        const qint64 ruoli = inventate(risultato, originale, "Dati", "WHERE TagTipo IN ('HUSB', 'WIFE')");
        const QRegularExpression ricostruite("(\\d+) families rebuilt");
        const auto mr = ricostruite.match(uscita);
        std::printf("   links kept %lld; families rebuilt %s; spouse rows not as in the original %lld; made up in all %lld\n",
                    (long long)(r.uno("SELECT COUNT(*) FROM RelConiugi") + r.uno("SELECT COUNT(*) FROM RelFigli")),
                    mr.hasMatch() ? qPrintable(mr.captured(1)) : "0", (long long)ruoli, (long long)inventateTutte);
        if (controllo) {
            QProcess v;
            v.start(controllore, {risultato});
            v.waitForFinished(-1);
            const QString vu = QString::fromUtf8(v.readAllStandardOutput());
            const auto mv = QRegularExpression("findings: (\\w+)").match(vu);
            std::printf("   check of the result: findings %s\n", mv.hasMatch() ? qPrintable(mv.captured(1)) : "?");
        }
        riga.inventate = inventateTutte;
        tabella << riga;
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("| copy | rows on intact pages | kept | rows not in the original (not named by the report) | said lost | seconds | peak MB |\n"
                "|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Riga& r : std::as_const(tabella))
        std::printf("| %s | %lld | %lld | %lld (%lld) | %s | %.1f | %.0f |\n", qPrintable(r.nome), (long long)r.intatte, (long long)r.tenute,
                    (long long)r.inventate, (long long)r.taciute, r.dette < 0 ? "-" : qPrintable(QString::number(r.dette)), r.secondi, r.mb);
    return 0;
}
