// Archives imported from real GEDCOM files, damaged the way a disk, a copy or a stray
// write damages a file: the header's first bytes, the whole header or the first sector
// overwritten, a header field that disagrees with the pages, a catalogue root of 0, index
// entries that name rowids which do not exist beside a lost leaf, a leaf overwritten by a
// copy of another leaf of its table, runs of random bytes. Each is recognised as a damaged
// archive, and the recovery keeps every row on an intact page or whole in an intact index,
// keeps no row the program could not have written, and counts every row it lost.

#include "files/BlocchiRelazione.h"
#include "files/RecuperoArchivio.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/DannoProva.h"
#include "support/FileProva.h"
#include "support/GedcomProva.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <sqlite3.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QStringList kTabelle = {"Individuo", "Dati", "RelConiugi", "RelFigli"};

// The columns that say what a row holds.
QString colonne(const QString& tabella) {
    if (tabella == "Individuo") return "Nome, IndiId, Sesso";
    if (tabella == "Dati") return "TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota";
    if (tabella == "RelConiugi") return "IndiId, FamConiugeId";
    return "IndiId, FamFiglioId, TipoFamId";
}

// The values a row holds, one text.
QString contenuto(jet::Recordset& rs, int da) {
    QStringList c;
    for (int i = da; i < rs.FieldCount(); ++i) c << (rs.Fields(i).isNull() ? "<null>" : rs.Fields(i).toString());
    return c.join('|');
}

// A copy of the archive da at a as a sound archive whose texts are UTF-16le, its header
// saying so: every table and index made anew there, then every row copied value by value
// (the engine attaches no file of another encoding).
void CopiaInUtf16(const QString& da, const QString& a) {
    sqlite3 *s = nullptr, *d = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(da).constData(), &s, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(QFile::encodeName(a).constData(), &d), SQLITE_OK);
    sqlite3_exec(d, "PRAGMA encoding = 'UTF-16le'; PRAGMA page_size = 4096; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(s, "SELECT sql, type, name FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite%' ORDER BY type <> 'table', type <> 'index', rowid", -1,
                       &st, nullptr);
    QList<QPair<QByteArray, QByteArray>> tabelle;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QByteArray sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        EXPECT_EQ(sqlite3_exec(d, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.constData();
        if (sql.startsWith("CREATE TABLE")) tabelle.append(qMakePair(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))), sql));
    }
    sqlite3_finalize(st);
    for (const auto& [nome, sql] : tabelle) {
        sqlite3_stmt *leggi = nullptr, *scrivi = nullptr;
        sqlite3_prepare_v2(s, ("SELECT * FROM \"" + nome + "\"").constData(), -1, &leggi, nullptr);
        const int n = sqlite3_column_count(leggi);
        QByteArray segni = "?";
        for (int i = 1; i < n; ++i) segni += ",?";
        sqlite3_prepare_v2(d, ("INSERT INTO \"" + nome + "\" VALUES (" + segni + ")").constData(), -1, &scrivi, nullptr);
        while (sqlite3_step(leggi) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) sqlite3_bind_value(scrivi, i + 1, sqlite3_column_value(leggi, i));
            EXPECT_EQ(sqlite3_step(scrivi), SQLITE_DONE);
            sqlite3_reset(scrivi);
        }
        sqlite3_finalize(leggi);
        sqlite3_finalize(scrivi);
    }
    sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(d);
    sqlite3_close(s);
}

class RecuperoImportati : public GedcomFixture {
protected:
    void SetUp() override {
        GedcomFixture::SetUp();
        Servizi().MostraRelazioneGedcom = [](int, const QString&, const QVector<BloccoRelazione>&) {};
    }

    struct Pagina {
        QString nome;
        QString tipo;   // "leaf", "internal", "overflow"
    };

    // Imports the GEDCOM file of the shared samples into the archive, then keeps its rows
    // (by rowid, per table), its pages and its bytes; the archive is left closed.
    void importaEChiudi(const QString& ged) {
        importa(GedcomSample(ged));
        righe.clear();
        for (const QString& t : kTabelle) {
            auto rs = DbArchivio->OpenRecordset(QString("SELECT rowid, %1 FROM %2").arg(colonne(t), t));
            for (; !rs.Eof(); rs.MoveNext()) righe[t].insert(rs.Fields(0).toLongLong(), contenuto(rs, 1));
            rs.Close();
        }
        misura = DbArchivio->Scalar("PRAGMA page_size").toLongLong();
        pagine.clear();
        auto st = DbArchivio->OpenRecordset("SELECT pageno, name, pagetype FROM dbstat");
        for (; !st.Eof(); st.MoveNext()) pagine.insert(st.Fields(0).toLongLong(), {st.Fields(1).toString(), st.Fields(2).toString()});
        st.Close();
        DbArchivio->Close();
        DbArchivio.reset();
        ArchivioCorrente.clear();
        sano = LeggiFile(archivio);
        ASSERT_GT(righe["Individuo"].size(), 0);
    }

    QList<qint64> pagineDi(const QString& nome, const QString& tipo) const {
        QList<qint64> n;
        for (auto i = pagine.cbegin(); i != pagine.cend(); ++i)
            if (i.value().nome == nome && i.value().tipo == tipo) n << i.key();
        std::sort(n.begin(), n.end());
        return n;
    }

    // The leaves of the main tables whose rows go on in an overflow page of the given ones.
    QSet<qint64> foglieConCatenaIn(const QSet<qint64>& toccate) const {
        QSet<qint64> r;
        for (const QString& t : kTabelle)
            for (qint64 f : pagineDi(t, "leaf"))
                for (const CellaFoglia& c : CelleFoglia(sano, f, misura))
                    for (qint64 p = c.trabocco, giri = 0; p > 1 && p * misura <= sano.size() && giri < 10000; ++giri) {
                        if (toccate.contains(p)) r << f;
                        p = qFromBigEndian<quint32>(sano.constData() + (p - 1) * misura);
                    }
        return r;
    }

    QSet<qint64> rowidDi(qint64 pagina) const {
        QSet<qint64> r;
        for (const CellaFoglia& c : CelleFoglia(sano, pagina, misura)) r << c.rowid;
        return r;
    }

    // A fresh copy of the sound archive at its path, bytes changed by danno.
    void danneggia(const std::function<void(QByteArray&)>& danno) {
        QDir(CartellaDati + "/Old").removeRecursively();
        QByteArray b = sano;
        danno(b);
        ScriviFile(archivio, b);
    }

    static void metti32(QByteArray& b, qint64 dove, quint32 v) { qToBigEndian(v, b.data() + dove); }

    // The rows of a table that an intact page holds: every row on its leaves but those
    // toccate, and (Individuo) every row when its index holding every column is intact.
    QStringList attese(const QString& t, const QSet<qint64>& toccate) const {
        QSet<qint64> rowid;
        for (qint64 f : pagineDi(t, "leaf"))
            if (!toccate.contains(f)) rowid.unite(rowidDi(f));
        bool indice = t == "Individuo";
        for (qint64 p : pagineDi("IdxIndividuoElenco", "leaf") + pagineDi("IdxIndividuoElenco", "internal"))
            if (toccate.contains(p)) indice = false;
        QStringList c;
        for (auto i = righe[t].cbegin(); i != righe[t].cend(); ++i)
            if (indice || rowid.contains(i.key())) c << i.value();
        c.sort();
        return c;
    }

    // The recovered archive's rows, per table.
    QHash<QString, QStringList> recuperate() {
        DbArchivio = WsArchivio.OpenDatabase(archivio, true, false, PasswordArchivio());
        EXPECT_EQ(DbArchivio->Scalar("PRAGMA integrity_check").toString(), "ok");
        QHash<QString, QStringList> r;
        for (const QString& t : kTabelle) {
            auto rs = DbArchivio->OpenRecordset(QString("SELECT %1 FROM %2").arg(colonne(t), t));
            for (; !rs.Eof(); rs.MoveNext()) r[t] << contenuto(rs, 0);
            rs.Close();
            r[t].sort();
        }
        DbArchivio->Close();
        DbArchivio.reset();
        return r;
    }

    // The recovered archive holds every row of the original's main tables.
    void ogniRigaTornata() {
        const QHash<QString, QStringList> avute = recuperate();
        for (const QString& t : kTabelle) {
            QStringList tutte = righe[t].values();
            tutte.sort();
            EXPECT_EQ(mancanti(tutte, avute[t]).size(), 0) << t.toStdString();
        }
    }

    // Of the rows wanted, those the result lacks (a multiset difference).
    static QStringList mancanti(const QStringList& volute, const QStringList& avute) {
        QHash<QString, int> n;
        for (const QString& v : avute) ++n[v];
        QStringList m;
        for (const QString& v : volute)
            if (n.value(v) > 0) --n[v];
            else m << v;
        return m;
    }

    // A row the program could have written: IDs a letter and digits, a sex it stores,
    // a tag and a parent key of their form, no text of bytes that are no text.
    static QString fuoriForma(const QString& t, const QString& riga) {
        static const QRegularExpression id("^[A-Za-z][0-9]+$"), tag("^[A-Za-z0-9_]+$"), prop("^([0-9]+|[A-Za-z][0-9]+)$"),
            testo("[\\x{0001}-\\x{0008}\\x{000B}\\x{000C}\\x{000E}-\\x{001F}\\x{FFFD}]");
        const QStringList v = riga.split('|');
        const auto no = [&](bool ok) { return ok ? QString() : t + ": " + riga; };
        if (testo.match(riga).hasMatch()) return t + ": " + riga;
        if (t == "Individuo") return no(id.match(v[1]).hasMatch() && QStringList({"M", "F", "U", "<null>"}).contains(v[2]));
        if (t == "Dati")
            return no(id.match(v[0]).hasMatch() && tag.match(v[1]).hasMatch() && prop.match(v[2]).hasMatch() && v[3].toLongLong() >= 0);
        return no(id.match(v[0]).hasMatch() && id.match(v[1]).hasMatch());
    }

    // What the recovery said lost, per table: rows named by the indexes and not read,
    // broken chains, rows left out for their form, rows no table took.
    static qint64 detteperse(const EsitoRecupero& e, const QString& t) {
        qint64 n = 0;
        for (const auto* v : {&e.perse, &e.spezzate, &e.informi})
            for (const auto& [tabella, quante] : *v)
                if (tabella == t) n += quante;
        for (const auto& [tabelle, quante] : e.righeNonAssegnate)
            if (tabelle.split(" / ").contains(t)) n += quante;
        return n;
    }

    // The recovery of the damaged copy: every row on a page not toccate kept (or deleted by
    // the repair, which names its record), none out of the program's form, no person twice,
    // every row lost said (counted, or named by the repair).
    EsitoRecupero verifica(const QSet<qint64>& toccate) {
        ArchivioCorrente = archivio;
        const EsitoRecupero e = RecuperaArchivio(archivio);
        EXPECT_TRUE(e.fatto);
        if (!e.fatto) return e;
        const QHash<QString, QStringList> avute = recuperate();
        // The records the repair's report names: a row it deleted (under a parent row lost
        // with its page) is said there.
        QSet<QString> dette;
        static const QRegularExpression idRecord("\\b([A-Za-z][0-9]+)\\b");
        for (auto m = idRecord.globalMatch(e.riparazione); m.hasNext();) dette << m.next().captured(1);
        const auto taciute = [&](const QString& t, const QStringList& righe) {
            QStringList r;
            const int campo = t == "Individuo" ? 1 : 0;
            for (const QString& riga : righe)
                if (!dette.contains(riga.section('|', campo, campo))) r << riga;
            return r;
        };
        for (const QString& t : kTabelle) {
            SCOPED_TRACE(t.toStdString());
            const QStringList perse = taciute(t, mancanti(attese(t, toccate), avute[t]));
            EXPECT_TRUE(perse.isEmpty()) << perse.size() << ": " << perse.mid(0, 3).join('\n').toStdString();
            QStringList fuori;
            for (const QString& r : avute[t])
                if (const QString f = fuoriForma(t, r); !f.isEmpty()) fuori << f;
            EXPECT_TRUE(fuori.isEmpty()) << fuori.mid(0, 3).join('\n').toStdString();
            QStringList tutte = righe[t].values();
            tutte.sort();
            const qint64 mancano = taciute(t, mancanti(tutte, avute[t])).size();
            EXPECT_LE(mancano, detteperse(e, t)) << "rows lost without a word";
        }
        QSet<QString> id;
        for (const QString& r : avute["Individuo"]) {
            EXPECT_FALSE(id.contains(r.section('|', 1, 1))) << r.toStdString();
            id << r.section('|', 1, 1);
        }
        QDir(CartellaDati + "/Old").removeRecursively();
        return e;
    }

    QHash<QString, QHash<qint64, QString>> righe;
    QHash<qint64, Pagina> pagine;
    QByteArray sano;
    qint64 misura = 0;
};

// The header overwritten, every other page intact: its 16 bytes of magic zeroed, its
// whole 100 bytes zeroed, 512 random bytes over the file's start, the reserved-bytes field
// at 255, the page-size field at 768. Each is a damaged archive (never "not an archive"),
// the examination says what it found, and the recovery keeps every row of every table.
TEST_F(RecuperoImportati, AnArchiveWhoseHeaderIsOverwrittenIsDamagedAndEveryRowComesBack) {
    importaEChiudi("royal92.ged");
    struct Caso {
        const char* nome;
        std::function<void(QByteArray&)> danno;
        int testo;   // the phrase the examination says
    };
    const Caso casi[] = {
        {"magic zeroed", [](QByteArray& b) { b.replace(0, 16, QByteArray(16, '\0')); }, 22101},
        {"header zeroed", [](QByteArray& b) { b.replace(0, 100, QByteArray(100, '\0')); }, 22101},
        {"first 512 bytes random",
         [](QByteArray& b) {
             QRandomGenerator g(512);
             for (int i = 0; i < 512; ++i) b[i] = char(g.bounded(256));
         },
         22101},
        {"reserved bytes 255", [](QByteArray& b) { b[20] = char(255); }, 22103},
        {"page size 768", [](QByteArray& b) { b[16] = 0x03; b[17] = 0x00; }, 22102},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        danneggia(c.danno);
        QString danno;
        EXPECT_EQ(EsaminaArchivio(archivio, true, &danno), StatoArchivio::Danneggiato);
        const QString frase = VocStr(c.testo).section("^1^", 0, 0);
        EXPECT_TRUE(danno.contains(frase)) << danno.toStdString();
        const EsitoRecupero e = verifica({1});
        EXPECT_TRUE(e.illeggibili.size() <= 1) << e.illeggibili.size();
        if (c.testo == 22103) EXPECT_EQ(e.riservatiTestata, 255u);
        if (c.testo == 22102) EXPECT_EQ(e.misuraTestata, 768u);
    }
}

// A file whose pages are not an archive's is "not an archive": empty, text, another
// program's database; the same file examined is never offered the recovery.
TEST_F(RecuperoImportati, OnlyAFileWhosePagesAreNotAnArchivesIsNoArchive) {
    const QString p = env.path("Altro.rdb");
    struct Caso {
        const char* nome;
        std::function<void()> fai;
    } casi[] = {
        {"empty", [&] { ScriviFile(p, QByteArray()); }},
        {"text", [&] { ScriviFile(p, QByteArray("0 HEAD\r\n1 CHAR UTF-8\r\n").repeated(400)); }},
        {"another program's database",
         [&] {
             QFile::remove(p);
             sqlite3* d = nullptr;
             sqlite3_open(QFile::encodeName(p).constData(), &d);
             sqlite3_exec(d, "CREATE TABLE conti (voce TEXT, importo REAL); INSERT INTO conti VALUES ('affitto', 700.5);", nullptr, nullptr,
                          nullptr);
             for (int i = 0; i < 200; ++i) sqlite3_exec(d, "INSERT INTO conti SELECT voce || 'x', importo + 1 FROM conti LIMIT 50", nullptr, nullptr, nullptr);
             sqlite3_close(d);
         }},
        {"another program's database with its magic zeroed",
         [&] {
             QByteArray b = LeggiFile(p);
             b.replace(0, 16, QByteArray(16, '\0'));
             ScriviFile(p, b);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.fai();
        EXPECT_EQ(EsaminaArchivio(p), StatoArchivio::NonArchivio);
        ui->messages.clear();
        EXPECT_FALSE(ArchivioUtilizzabile(p));
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{12851});
    }
}

// A sound archive whose texts are UTF-16, its header saying so: not damaged; its recovery
// reads every row.
TEST_F(RecuperoImportati, ASoundUtf16ArchiveIsNotDamagedAndItsRecoveryReadsEveryRow) {
    importaEChiudi("kennedy.ged");
    const QString copia = env.path("Utf16.rdb");
    ASSERT_NO_FATAL_FAILURE(CopiaInUtf16(archivio, copia));
    QFile::remove(archivio);
    ASSERT_TRUE(QFile::rename(copia, archivio));
    const QByteArray b = LeggiFile(archivio);
    ASSERT_EQ(qFromBigEndian<quint32>(b.constData() + 56), 2u);
    QString danno;
    EXPECT_EQ(EsaminaArchivio(archivio, true, &danno), StatoArchivio::Integro) << danno.toStdString();
    sano = b;
    ArchivioCorrente = archivio;
    const EsitoRecupero e = RecuperaArchivio(archivio);
    ASSERT_TRUE(e.fatto);
    ASSERT_NO_FATAL_FAILURE(ogniRigaTornata());
}

// The Dati table's catalogue root set to 0: the opening says the archive is damaged and
// names the table, once, with the recovery offered; no generic error.
TEST_F(RecuperoImportati, ACatalogueRootOfZeroIsSaidAsTheArchiveOpens) {
    importaEChiudi("kennedy.ged");
    {
        sqlite3* d = nullptr;
        sqlite3_open(QFile::encodeName(archivio).constData(), &d);
        sqlite3_exec(d, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = 0 WHERE name = 'Dati'", nullptr, nullptr, nullptr);
        sqlite3_close(d);
    }
    ui->messages.clear();
    ui->messageAnswers.push_back(7);
    EXPECT_FALSE(ApriData(archivio));
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{22100});
    EXPECT_TRUE(ui->messages[0].text.contains("Dati")) << ui->messages[0].text.toStdString();
    // Yes: the recovery brings back every row.
    ui->messages.clear();
    ui->messageAnswers.push_back(6);
    EXPECT_FALSE(ApriData(archivio));
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{22100, 12852}));
    QDir(CartellaDati + "/Old").removeRecursively();
    ASSERT_NO_FATAL_FAILURE(ogniRigaTornata());
}

// A leaf of the tags lost in an archive that opens: the "malformed" error the engine
// meets in use is said as damage, with the recovery offered, never as the generic error.
TEST_F(RecuperoImportati, AMalformedErrorMetInUseOffersTheRecoveryInsteadOfTheGenericError) {
    importaEChiudi("kennedy.ged");
    const QList<qint64> foglie = pagineDi("Dati", "leaf");
    ASSERT_GT(foglie.size(), 2);
    danneggia([&](QByteArray& b) { b.replace(int((foglie[1] - 1) * misura), int(misura), QByteArray(int(misura), '\0')); });
    ASSERT_TRUE(ApriData(archivio));
    ui->messages.clear();
    ui->messageAnswers.push_back(7);
    try {
        DbArchivio->Scalar("SELECT COUNT(*) FROM Dati WHERE TagNota IS NOT NULL OR TagData1 IS NOT NULL");
        ADD_FAILURE() << "the lost leaf was read";
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore("Prova", 2);
    }
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{12850});
}

// One person leaf zeroed and the person index's rowids shifted by one, as a stray write
// of the index would leave them: the rows the index gives are never a second row of a
// person already kept; every person whose row is on an intact leaf comes back once.
TEST_F(RecuperoImportati, IndexRowidsShiftedBesideAZeroedLeafBringNoPersonTwice) {
    importaEChiudi("royal92.ged");
    const QList<qint64> foglie = pagineDi("Individuo", "leaf");
    ASSERT_GT(foglie.size(), 2);
    const qint64 persa = foglie[foglie.size() / 2];
    danneggia([&](QByteArray& b) {
        b.replace(int((persa - 1) * misura), int(misura), QByteArray(int(misura), '\0'));
        // Every entry of the person index's leaves names the rowid after its own: the last
        // byte of each cell's record is its rowid's last byte.
        for (qint64 p : pagineDi("IdxIndividuoElenco", "leaf")) {
            const qint64 inizio = (p - 1) * misura;
            const int n = (quint8(b[inizio + 3]) << 8) | quint8(b[inizio + 4]);
            for (int i = 0; i < n; ++i) {
                const qint64 cella = inizio + ((quint8(b[inizio + 8 + 2 * i]) << 8) | quint8(b[inizio + 9 + 2 * i]));
                const int carico = quint8(b[cella]);   // short entries: a one-byte payload size
                if (carico < 0x80) b[cella + carico] = char(quint8(b[cella + carico]) + 1);
            }
        }
    });
    QSet<qint64> toccate{persa};
    for (qint64 p : pagineDi("IdxIndividuoElenco", "leaf")) toccate << p;
    const EsitoRecupero e = verifica(toccate);
    EXPECT_FALSE(e.doppie.isEmpty());
}

// A leaf overwritten by a copy of another leaf of its table (a misdirected write), for the
// persons and for the tags: the copy is not read as the page's own rows; the persons of
// the overwritten leaf come back whole, with their sex, from the person index; the tag
// rows it held are counted as known lost.
TEST_F(RecuperoImportati, ALeafOverwrittenByACopyOfAnotherIsDamageAndItsRowsAreCounted) {
    importaEChiudi("royal92.ged");
    for (const QString t : {"Individuo", "Dati"}) {
        SCOPED_TRACE(t.toStdString());
        const QList<qint64> foglie = pagineDi(t, "leaf");
        ASSERT_GT(foglie.size(), 3);
        const qint64 sopra = foglie[foglie.size() / 2], copiata = foglie[foglie.size() / 2 + 1];
        danneggia([&](QByteArray& b) { b.replace(int((sopra - 1) * misura), int(misura), sano.mid(int((copiata - 1) * misura), int(misura))); });
        const EsitoRecupero e = verifica({sopra});
        if (t == "Individuo") {
            EXPECT_FALSE(e.dagliIndici.isEmpty());
        } else {
            EXPECT_GE(detteperse(e, t), rowidDi(sopra).size());
        }
    }
}

// Forty runs of random bytes, each of a seeded length and place in the file: whatever they
// hit, every row on a page they did not touch comes back, no row out of the program's
// form is kept, and every row lost is said.
TEST_F(RecuperoImportati, RunsOfRandomBytesMakeUpNoRowAndLoseOnlyWhatTheyHit) {
    importaEChiudi("kennedy.ged");
    for (quint32 seme = 1; seme <= 40; ++seme) {
        SCOPED_TRACE(seme);
        QRandomGenerator g(seme);
        const qint64 lunghezza = 16 + g.bounded(int(misura));
        const qint64 dove = misura + g.bounded(int(sano.size() - misura - lunghezza));
        danneggia([&](QByteArray& b) {
            for (qint64 i = dove; i < dove + lunghezza; ++i) b[i] = char(g.bounded(256));
        });
        QSet<qint64> toccate;
        for (qint64 p = dove / misura + 1; p <= (dove + lunghezza - 1) / misura + 1; ++p) toccate << p;
        toccate.unite(foglieConCatenaIn(toccate));
        QString danno;
        if (EsaminaArchivio(archivio, true, &danno) != StatoArchivio::Danneggiato) continue;
        verifica(toccate);
    }
}

}  // namespace
