#include "platform/jet/LetturaPagine.h"

#include "platform/jet/Jet.h"
#include "support/DannoProva.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace stirpo;
using namespace stirpo::jet;
using stirpo::test::CelleFoglia;
using stirpo::test::TestEnv;

namespace {

constexpr int kMisura = 1024;

// The tables of the small file: persons, their items (one with a note longer than a page),
// child links (most without a link kind: their rows have the shape of the engine's own
// column table too) and that engine table.
const QStringList kTabelle = {"Persone", "Dati", "Figli"};

struct Sqlite {
    sqlite3* db = nullptr;
    explicit Sqlite(const QString& f) { sqlite3_open(QFile::encodeName(f).constData(), &db); }
    ~Sqlite() { sqlite3_close(db); }
    void esegui(const QString& sql) const {
        char* errore = nullptr;
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &errore);
        EXPECT_EQ(errore, nullptr) << errore << " in " << sql.toStdString();
        sqlite3_free(errore);
    }
    void righe(const QString& sql, const std::function<void(sqlite3_stmt*)>& f) const {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sql.toStdString();
        while (sqlite3_step(st) == SQLITE_ROW) f(st);
        sqlite3_finalize(st);
    }
};

QString testo(sqlite3_stmt* st, int c) {
    return sqlite3_column_type(st, c) == SQLITE_NULL ? QStringLiteral("<null>")
                                                     : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
}

QString testo(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

// The original file: its bytes, its rows by table and rowid, the leaves of each table with
// the rowids on them and the first overflow page of each row that has one.
struct Originale {
    QByteArray byte;
    QHash<QString, QHash<qint64, QString>> righe;
    QHash<QString, QList<qint64>> foglie;      // by table
    QHash<QString, qint64> radice;             // by table or index
    QHash<QString, QList<qint64>> interne;     // by table: its interior pages
    QHash<qint64, QList<qint64>> rowid;        // by leaf
    QHash<qint64, qint64> trabocco;            // by rowid of Dati: its first overflow page
    qint64 pagine() const { return byte.size() / kMisura; }
};

quint32 be32(const QByteArray& b, qint64 at) {
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8) | quint8(b[at + 3]);
}

void scrivi32(QByteArray& b, qint64 at, quint32 v) {
    for (int i = 3; i >= 0; --i, v >>= 8) b[at + i] = char(v & 0xFF);
}

Originale creaFile(const QString& p) {
    Originale o;
    {
        Sqlite s(p);
        s.esegui(QStringLiteral("PRAGMA page_size = %1").arg(kMisura));
        s.esegui("CREATE TABLE _jet_columns (tbl TEXT COLLATE NOCASE, col TEXT COLLATE NOCASE, type INTEGER, size INTEGER, "
                 "required INTEGER, PRIMARY KEY (tbl, col))");
        s.esegui("CREATE TABLE Persone (IndiId TEXT, Nome TEXT, Sesso TEXT)");
        s.esegui("CREATE INDEX IdxPersone ON Persone (IndiId)");
        s.esegui("CREATE TABLE Dati (TagIndiId TEXT, TagKey INTEGER, TagTipo TEXT, TagTesto TEXT, TagNota TEXT)");
        s.esegui("CREATE INDEX IdxDati ON Dati (TagIndiId, TagKey)");
        s.esegui("CREATE TABLE Figli (IndiId TEXT, FamFiglioId TEXT, TipoFamId TEXT, OrdineFigli INTEGER, OrdineGenitori INTEGER)");
        s.esegui("CREATE INDEX IdxFigliIndi ON Figli (IndiId)");
        s.esegui("CREATE INDEX IdxFigliFam ON Figli (FamFiglioId)");
        s.esegui("BEGIN");
        for (const QString& t : kTabelle)
            s.esegui(QStringLiteral("INSERT INTO _jet_columns VALUES ('%1', 'IndiId', 10, 20, 0)").arg(t));
        for (int i = 1; i <= 300; ++i) {
            s.esegui(QStringLiteral("INSERT INTO Persone VALUES ('I%1', 'Nome%1 /Cognome%1/', '%2')").arg(i).arg(i % 2 ? "M" : "F"));
            for (int k = 1; k <= 4; ++k)
                s.esegui(QStringLiteral("INSERT INTO Dati VALUES ('I%1', %2, 'NOTE', 'Testo %1 %2', %3)")
                             .arg(i)
                             .arg(k * 10000000)
                             .arg(i == 7 && k == 1 ? QStringLiteral("'%1'").arg(QString("Nota lunga ").repeated(300)) : "NULL"));
            s.esegui(QStringLiteral("INSERT INTO Figli VALUES ('I%1', 'F%2', NULL, %3, %4)").arg(i).arg(i / 3).arg(i % 3 + 1).arg(i));
            s.esegui(QStringLiteral("INSERT INTO Figli VALUES ('I%1', 'F%2', NULL, 1, %1)").arg(i).arg(i + 1000));
        }
        s.esegui("COMMIT");
        for (const QString& t : kTabelle)
            s.righe(QStringLiteral("SELECT rowid, * FROM %1").arg(t), [&](sqlite3_stmt* st) {
                QStringList v;
                for (int c = 1; c < sqlite3_column_count(st); ++c) v << testo(st, c);
                o.righe[t].insert(sqlite3_column_int64(st, 0), v.join('|'));
            });
        s.righe("SELECT name, pageno, pagetype FROM dbstat ORDER BY path", [&](sqlite3_stmt* st) {
            const QString nome = testo(st, 0), tipo = testo(st, 2);
            if (tipo == "leaf") o.foglie[nome] << sqlite3_column_int64(st, 1);
            if (tipo == "internal") o.interne[nome] << sqlite3_column_int64(st, 1);
        });
        s.righe("SELECT name, rootpage FROM sqlite_master", [&](sqlite3_stmt* st) { o.radice[testo(st, 0)] = sqlite3_column_int64(st, 1); });
    }
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    o.byte = f.readAll();
    for (const QString& t : kTabelle)
        for (qint64 foglia : o.foglie[t])
            for (const auto& c : CelleFoglia(o.byte, foglia, kMisura)) {
                o.rowid[foglia] << c.rowid;
                if (t == "Dati" && c.trabocco) o.trabocco[c.rowid] = c.trabocco;
            }
    return o;
}

// A damage made to the file's bytes: it returns the pages it spoilt, whose rows are not
// expected back.
struct Caso {
    const char* nome;
    std::function<QSet<qint64>(const Originale&, QByteArray&)> danno;
    bool catalogoPerso = false;   // the engine cannot read the catalogue: the tables are the empty archive's
    std::function<void(const LetturaPagine&)> verifica = {};
};

void azzera(QByteArray& b, qint64 pagina) {
    const qint64 da = (pagina - 1) * kMisura + (pagina == 1 ? 100 : 0);
    b.replace(da, pagina * kMisura - da, QByteArray(int(pagina * kMisura - da), '\0'));
}

// Where the first child pointer of an interior table page is: its first cell, named past
// the page's 12-byte header.
qint64 primoFiglio(const QByteArray& b, qint64 pagina) {
    const qint64 inizio = (pagina - 1) * kMisura;
    return inizio + ((quint8(b[inizio + 12]) << 8) | quint8(b[inizio + 13]));
}

struct LetturaPagineTest : ::testing::Test {
    TestEnv env;
    Workspace ws;

    // The tables as the engine reads them from the file at p (attached to a scratch database).
    QVector<TabellaFile> tabelle(const QString& p, const QString& nome) {
        DatabasePtr db = ws.CreateDatabase(env.path(nome), "segreto");
        QVector<TabellaFile> t;
        try {
            db->Execute("PRAGMA writable_schema = ON");
            db->Execute("ATTACH DATABASE ? AS f", {p});
            t = TabelleFile(*db, "f");
        } catch (const JetError&) {
            t.clear();   // the engine cannot read the file's header or catalogue
        }
        db->Close();
        return t;
    }
};

}  // namespace

// Each damage made to a small file, read by the page reader alone: every row on a page the
// damage left whole comes back, each one exactly as it was stored and in its own table;
// none is made up.
TEST_F(LetturaPagineTest, KeepsEveryRowOfTheIntactPagesAndMakesNoneUp) {
    const QString originale = env.path("originale.db");
    const Originale o = creaFile(originale);
    ASSERT_GT(o.interne["Dati"].size(), 0);
    ASSERT_GT(o.interne["Figli"].size(), 0);
    ASSERT_GT(o.trabocco.size(), 0);
    const QVector<TabellaFile> intatte = tabelle(originale, "lettore.db");
    ASSERT_EQ(intatte.size(), 4);
    const auto nessuna = [](const Originale&, QByteArray&) { return QSet<qint64>(); };
    const auto radiceScritta = [&](const QString& tabella, qint64 valore) {
        return [&, tabella, valore](const Originale&, QByteArray& b) {
            // The catalogue row rewritten by the engine on a copy, its other bytes as they were.
            const QString copia = env.path("radice.db");
            QFile::remove(copia);
            QFile::copy(originale, copia);
            {
                Sqlite s(copia);
                s.esegui("PRAGMA writable_schema = ON");
                s.esegui(QStringLiteral("UPDATE sqlite_master SET rootpage = %1 WHERE name = '%2'").arg(valore).arg(tabella));
            }
            QFile f(copia);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            b = f.readAll();
            return QSet<qint64>();
        };
    };
    const auto radiceErrata = [](const char* tabella) {
        return [tabella](const LetturaPagine& l) { EXPECT_EQ(l.RadiciErrate(), QStringList{tabella}); };
    };
    const auto intera = [](const LetturaPagine& l) {
        EXPECT_EQ(l.PagineDichiarate(), 0u);
        EXPECT_TRUE(l.Illeggibili().empty());
        EXPECT_TRUE(l.NonAssegnate().empty());
    };
    const Caso casi[] = {
        {"nothing damaged", nessuna, false, intera},
        {"cut at half the file",
         [](const Originale& o, QByteArray& b) {
             QSet<qint64> via;
             const qint64 resto = o.pagine() / 2;
             for (qint64 p = resto; p <= o.pagine(); ++p) via << p;
             b.truncate((resto - 1) * kMisura + kMisura / 3);
             return via;
         },
         false,
         [&](const LetturaPagine& l) {
             EXPECT_TRUE(l.Testata().corto);
             EXPECT_EQ(l.PagineNelFile(), quint32(o.pagine() / 2));
             EXPECT_EQ(l.PagineDichiarate(), quint32(o.pagine()));
         }},
        {"catalogue page zeroed",
         [](const Originale&, QByteArray& b) {
             azzera(b, 1);
             return QSet<qint64>{1};
         },
         true, [](const LetturaPagine& l) { EXPECT_FALSE(l.CatalogoIntero()); }},
        {"root of Dati 0", radiceScritta("Dati", 0), false, radiceErrata("Dati")},
        {"root of Dati 1", radiceScritta("Dati", 1), false, radiceErrata("Dati")},
        {"root of Dati negative", radiceScritta("Dati", -5), false, radiceErrata("Dati")},
        {"root of Figli past the file", radiceScritta("Figli", 1000000), false, radiceErrata("Figli")},
        {"root of Dati another table's root", radiceScritta("Dati", 0 /* set below */), false, radiceErrata("Dati")},
        {"root of Figli a page of Dati's rows", radiceScritta("Figli", 0 /* set below */), false, radiceErrata("Figli")},
        {"page-size field 65536",
         [](const Originale&, QByteArray& b) {
             b[16] = 0;
             b[17] = 1;
             return QSet<qint64>();
         },
         false,
         [](const LetturaPagine& l) {
             EXPECT_EQ(l.Testata().misura, quint32(kMisura));
             EXPECT_EQ(l.Testata().misuraTestata, 65536u);
             EXPECT_TRUE(l.Testata().misuraDanneggiata());
             EXPECT_EQ(l.PagineDichiarate(), 0u);
         }},
        {"page-size field 512",
         [](const Originale&, QByteArray& b) {
             b[16] = 2;
             b[17] = 0;
             return QSet<qint64>();
         },
         false, [](const LetturaPagine& l) { EXPECT_EQ(l.Testata().misura, quint32(kMisura)); }},
        {"page-count field a million",
         [](const Originale&, QByteArray& b) {
             scrivi32(b, 28, 1000000);
             return QSet<qint64>();
         },
         false,
         [](const LetturaPagine& l) {
             EXPECT_EQ(l.PagineDichiarate(), 0u);
             EXPECT_TRUE(l.Testata().pagineDanneggiate());
         }},
        {"page-count field three",
         [](const Originale&, QByteArray& b) {
             scrivi32(b, 28, 3);
             return QSet<qint64>();
         },
         false,
         [](const LetturaPagine& l) {
             EXPECT_EQ(l.PagineDichiarate(), 0u);
             EXPECT_TRUE(l.Testata().pagineDanneggiate());
         }},
        {"encoding field damaged",
         [](const Originale&, QByteArray& b) {
             scrivi32(b, 56, 0xDEAD);
             return QSet<qint64>();
         },
         false, [](const LetturaPagine& l) { EXPECT_TRUE(l.Testata().codificaDanneggiata()); }},
        {"interior page of Figli zeroed (its leaves fit the engine's column table too)",
         [](const Originale& o, QByteArray& b) {
             azzera(b, o.interne["Figli"].first());
             return QSet<qint64>{o.interne["Figli"].first()};
         },
         false, [](const LetturaPagine& l) { EXPECT_TRUE(l.NonAssegnate().empty()); }},
        {"interior page of Figli and the engine's column table zeroed (both trees damaged)",
         [](const Originale& o, QByteArray& b) {
             azzera(b, o.interne["Figli"].first());
             azzera(b, o.radice["_jet_columns"]);
             return QSet<qint64>{o.interne["Figli"].first(), o.radice["_jet_columns"]};
         },
         false, [](const LetturaPagine& l) { EXPECT_TRUE(l.NonAssegnate().empty()); }},
        {"interior page of Dati zeroed",
         [](const Originale& o, QByteArray& b) {
             azzera(b, o.interne["Dati"].first());
             return QSet<qint64>{o.interne["Dati"].first()};
         }},
        {"a leaf of Dati and a leaf of Figli zeroed",
         [](const Originale& o, QByteArray& b) {
             const qint64 a = o.foglie["Dati"][2], f = o.foglie["Figli"][1];
             azzera(b, a);
             azzera(b, f);
             return QSet<qint64>{a, f};
         }},
        {"child pointers of Dati's and Figli's roots crossed",
         [](const Originale& o, QByteArray& b) {
             const qint64 d = primoFiglio(b, o.radice["Dati"]), f = primoFiglio(b, o.radice["Figli"]);
             const quint32 x = be32(b, d), y = be32(b, f);
             scrivi32(b, d, y);
             scrivi32(b, f, x);
             return QSet<qint64>();
         }},
        {"overflow chain looping",
         [](const Originale& o, QByteArray& b) {
             const qint64 p = o.trabocco.cbegin().value();
             scrivi32(b, (p - 1) * kMisura, quint32(p));
             return QSet<qint64>{p};
         },
         false, [](const LetturaPagine& l) { EXPECT_EQ(l.RowidSpezzati("Dati").size(), 1u); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QByteArray b = o.byte;
        QSet<qint64> guaste;
        const QString nome(c.nome);
        if (nome == "root of Dati another table's root")
            guaste = radiceScritta("Dati", o.radice["Persone"])(o, b);
        else if (nome == "root of Figli a page of Dati's rows")
            guaste = radiceScritta("Figli", o.foglie["Dati"][3])(o, b);
        else
            guaste = c.danno(o, b);
        const QString p = env.path("danneggiato.db");
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        // The tables as the recovery gets them: from the damaged file's catalogue when the
        // engine reads it, else the empty archive's, whose roots are none of this file's.
        QVector<TabellaFile> t;
        if (c.catalogoPerso) {
            t = intatte;
            for (TabellaFile& x : t) {
                x.certa = false;
                x.radice = 0;
            }
        } else {
            t = tabelle(p, QString("lettore-%1.db").arg(qHash(nome)));
            if (t.isEmpty()) t = intatte;   // the engine cannot read the header: the tables are those it had
            // A table the engine does not give is the empty archive's, its root to be found.
            for (TabellaFile x : intatte)
                if (std::none_of(t.cbegin(), t.cend(), [&](const TabellaFile& y) { return y.nome == x.nome; })) {
                    x.certa = false;
                    x.radice = 0;
                    t << x;
                }
        }
        const LetturaPagine l(p, t);
        ASSERT_TRUE(l.leggibile());
        for (const QString& tabella : kTabelle) {
            SCOPED_TRACE(tabella.toStdString());
            QSet<qint64> volute;
            for (qint64 foglia : o.foglie[tabella]) {
                if (guaste.contains(foglia)) continue;
                for (qint64 r : o.rowid[foglia])
                    if (!(tabella == "Dati" && o.trabocco.contains(r) && guaste.contains(o.trabocco[r]))) volute << r;
            }
            QSet<qint64> avute;
            QStringList inventate;
            LetturaPagine::Righe r = l.righe(tabella, l.Colonne(tabella));
            while (r.prossima()) {
                QStringList v;
                for (qsizetype k = 1; k < r.valori().size(); ++k) v << testo(r.valori()[k]);
                const QString riga = v.join('|');
                if (o.righe[tabella].value(r.rowid()) != riga) inventate << QString::number(r.rowid()) + ": " + riga;
                avute << r.rowid();
            }
            EXPECT_TRUE(inventate.isEmpty()) << inventate.mid(0, 3).join('\n').toStdString();
            QList<qint64> mancano(volute.subtract(avute).cbegin(), volute.cend());
            std::sort(mancano.begin(), mancano.end());
            EXPECT_TRUE(mancano.isEmpty()) << mancano.size() << " rows of intact pages lost, the first " << mancano.value(0);
        }
        if (c.verifica) c.verifica(l);
    }
}
