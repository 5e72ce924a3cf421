#include "files/BlocchiRelazione.h"
#include "files/RecuperoArchivio.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Servizi.h"
#include "support/DannoProva.h"
#include "support/FileProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QtEndian>
#include <algorithm>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// A recovery of an archive damaged where the engine's own reading cannot be trusted: a
// file cut short with its catalogue's leaf past the cut, a catalogue that lost its leaf,
// a child pointer of an interior page that names another table's leaf, overflow chains
// that loop, run into a leaf or claim a gigabyte, a header whose page count is wrong.
// Every row on a leaf left whole comes back, no row of another table comes back as one
// of the table's, and the report says what was lost.
class RecuperoDanno : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Servizi().MostraRelazioneGedcom = [](int, const QString&, const QVector<BloccoRelazione>&) {};
    }

    struct Pagina {
        qint64 numero = 0;
        QString tabella;
        QString tipo;       // "leaf", "internal", "overflow"
        QString percorso;   // its place in the tree, as the engine's page statistics give it
    };

    // The rows compared, per table: the columns that say what the row holds.
    static QString consultaRighe(const QString& tabella) {
        if (tabella == "Individuo") return "SELECT rowid, Nome, IndiId, Sesso FROM Individuo";
        if (tabella == "Dati") return "SELECT rowid, TagIndiId, TagTipo, TagKey, TagTesto, TagNota FROM Dati WHERE TagIndiId LIKE 'I%'";
        return "SELECT rowid, IndiId, FamConiugeId FROM RelConiugi";
    }
    inline static const QStringList kTabelle = {"Individuo", "Dati", "RelConiugi"};

    static QHash<qint64, QString> leggiRighe(const QString& tabella) {
        QHash<qint64, QString> r;
        auto rs = DbArchivio->OpenRecordset(consultaRighe(tabella));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 1; i < rs.FieldCount(); ++i) c << (rs.Fields(i).isNull() ? "<null>" : rs.Fields(i).toString());
            r.insert(rs.Fields(0).toLongLong(), c.join('|'));
        }
        rs.Close();
        return r;
    }

    // An archive of persons with an occupation and a note each (every fortieth note longer
    // than a page when lunghe), married in pairs; then, as an import does when it builds
    // its indexes, the catalogue grows past its first page, its leaves at the file's end.
    // Compacted when asked (its tables at other roots than the empty archive's). Closed,
    // with its rows and pages listed.
    QString archivio(bool lunghe, bool compatta = false) {
        const QString p = apriArchivioNuovo("Danno.rdb");
        DbArchivio->BeginTrans();
        for (int i = 1; i <= 1200; ++i) {
            const QString id = QString("I%1").arg(i);
            Persona(id, QString("Nome%1 /Cognome%1/").arg(i), i % 2 ? "M" : "F");
            Riga(id, "OCCU", 30000000, {}, QString("Mestiere %1").arg(i));
            Riga(id, "NOTE", 40000000, {}, QVariant(), QString("Nota %1 ").arg(i).repeated(lunghe && i % 40 == 0 ? 1500 : 300));
            if (i % 2 == 0) FamigliaProva(QString("F%1").arg(i / 2), QString("I%1").arg(i - 1), id);
        }
        Contatore("NumIndividui", 1201);
        Contatore("NumFamiglie", 601);
        DbArchivio->CommitTrans();
        for (int v = 0; v < 12; ++v)
            DbArchivio->Execute(QString("CREATE VIEW Vista%1 AS SELECT Nome AS '%2', IndiId FROM Individuo").arg(v).arg(QString("x").repeated(400)));
        if (compatta) {
            const QString compatto = p + ".compatto";
            DbArchivio->Execute("VACUUM INTO ?", {compatto});
            DbArchivio->Close();
            EXPECT_TRUE(QFile::remove(p));
            EXPECT_TRUE(QFile::rename(compatto, p));
            DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
        }
        righe.clear();
        for (const QString& t : kTabelle) righe.insert(t, leggiRighe(t));
        misura = Conta("PRAGMA page_size");
        totale = Conta("PRAGMA page_count");
        pagine.clear();
        auto st = DbArchivio->OpenRecordset("SELECT pageno, name, pagetype, path FROM dbstat ORDER BY path");
        for (; !st.Eof(); st.MoveNext())
            pagine << Pagina{st.Fields(0).toLongLong(), st.Fields(1).toString().replace("sqlite_master", "sqlite_schema"),
                             st.Fields(2).toString(), st.Fields(3).toString()};
        st.Close();
        DbArchivio->Close();
        DbArchivio.reset();
        sano = LeggiFile(p);
        return p;
    }

    QList<qint64> pagineDi(const QString& nome, const QString& tipo) const {
        QList<qint64> n;
        for (const Pagina& pg : pagine)
            if (pg.tabella == nome && pg.tipo == tipo) n << pg.numero;
        return n;
    }
    Pagina pagina(qint64 numero) const {
        for (const Pagina& pg : pagine)
            if (pg.numero == numero) return pg;
        return {};
    }

    QList<CellaFoglia> celle(qint64 numero) const {
        EXPECT_EQ(quint8(sano[(numero - 1) * misura]), 0x0D);
        return CelleFoglia(sano, numero, misura);
    }

    QSet<qint64> rowidDi(qint64 numero) const {
        QSet<qint64> r;
        for (const CellaFoglia& c : celle(numero)) r << c.rowid;
        return r;
    }

    static void scrivi(const QString& p, qint64 dove, const QByteArray& byte) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(dove);
        f.write(byte);
    }
    void azzera(const QString& p, qint64 numero) const { scrivi(p, (numero - 1) * misura, QByteArray(int(misura), '\0')); }
    static QByteArray be32(quint32 v) {
        QByteArray b(4, '\0');
        qToBigEndian(v, b.data());
        return b;
    }

    // The rows of each table on its leaves that are in the file and not among perse.
    QHash<QString, QStringList> attese(qint64 nelFile, const QSet<qint64>& perse) const {
        QHash<QString, QStringList> r;
        for (const QString& t : kTabelle) {
            QSet<qint64> rowid;
            for (qint64 f : pagineDi(t, "leaf"))
                if (f <= nelFile && !perse.contains(f)) rowid.unite(rowidDi(f));
            QStringList c;
            for (auto i = righe[t].cbegin(); i != righe[t].cend(); ++i)
                if (rowid.contains(i.key())) c << i.value();
            c.sort();
            r.insert(t, c);
        }
        return r;
    }

    // The recovered archive's rows of each table, and those of them the original does not
    // hold (made up).
    QHash<QString, QStringList> recuperate(const QString& p, QStringList* inventate) {
        DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
        ArchivioCorrente = p;
        EXPECT_EQ(DbArchivio->Scalar("PRAGMA integrity_check").toString(), "ok");
        QHash<QString, QStringList> r;
        // The values the recovered items and links hold: a person row the repair writes for
        // a person whose row was lost is the index of that person's items, or the empty
        // person that kept items or links name, not a row made up.
        QSet<QString> valoriDati;
        for (const char* tabella : {"Dati", "RelConiugi", "RelFigli"})
            for (const QString& v : leggiRighe(tabella).values())
                for (const QString& campo : v.split('|')) valoriDati << campo;
        QSet<QString> personeOriginali;
        for (const QString& v : std::as_const(righe["Individuo"])) personeOriginali << v.section('|', 1, 1);
        for (const QString& t : kTabelle) {
            QMultiHash<QString, int> originali;
            for (const QString& v : std::as_const(righe[t])) originali.insert(v, 0);
            QStringList c;
            for (const QString& v : leggiRighe(t).values()) {
                const auto i = originali.find(v);
                if (i != originali.end()) {
                    originali.erase(i);
                    c << v;
                    continue;
                }
                const QString id = v.section('|', 1, 1);
                const bool indice = t == "Individuo" && personeOriginali.contains(id) && valoriDati.contains(id);
                if (!indice) {
                    *inventate << t + ": " + v;
                    c << v;
                }
            }
            c.sort();
            r.insert(t, c);
        }
        DbArchivio->Close();
        DbArchivio.reset();
        return r;
    }

    void pulisci(const QString& p) {
        QDir(CartellaDati + "/Old").removeRecursively();
        QFile::remove(p);
    }

    QHash<QString, QHash<qint64, QString>> righe;
    QList<Pagina> pagine;
    QByteArray sano;
    qint64 misura = 0;
    qint64 totale = 0;
};

// A file cut short keeps every row of the leaves before the cut, though its catalogue's
// leaf is past the cut (the tables are the empty archive's, their roots bear them out);
// the report says once where the file ends. A catalogue that lost its leaf while the file
// is whole, with an interior page of Dati lost too, loses only the rows of what was lost.
TEST_F(RecuperoDanno, ACutFileOrALostCatalogueLeafKeepsEveryRowOfTheIntactLeaves) {
    struct Caso {
        const char* nome;
        int percento;           // of the file kept; 100: not cut
        bool catalogo;          // the catalogue's leaves zeroed
        bool internaDati;       // an interior page of Dati under its root zeroed
        bool compatto = false;  // the archive compacted first: its tables' roots are not the empty archive's
    };
    for (const Caso c : {Caso{"cut at 10%", 10, false, false}, Caso{"cut at 30%", 30, false, false},
                         Caso{"cut at 70%", 70, false, false}, Caso{"catalogue leaf and a Dati interior page zeroed", 100, true, true},
                         Caso{"cut at 50%, a Dati interior page zeroed", 50, false, true},
                         Caso{"compacted, catalogue leaves and a Dati interior page zeroed", 100, true, true, true}}) {
        SCOPED_TRACE(c.nome);
        const QString p = archivio(false, c.compatto);
        const QList<qint64> catalogo = pagineDi("sqlite_schema", "leaf");
        ASSERT_FALSE(catalogo.isEmpty());
        if (!c.compatto)
            ASSERT_GT(*std::max_element(catalogo.cbegin(), catalogo.cend()), totale * 9 / 10) << "the catalogue's leaf stands near the file's end";
        if (c.compatto) ASSERT_FALSE(catalogo.contains(1)) << "page 1 holds the header: the catalogue's leaves are others";
        const QList<qint64> interne = pagineDi("Dati", "internal");
        ASSERT_GT(interne.size(), 2);
        const qint64 nelFile = c.percento < 100 ? totale * c.percento / 100 : totale;
        QSet<qint64> perse;
        if (c.catalogo)
            for (qint64 f : catalogo) {
                azzera(p, f);
                perse << f;
            }
        if (c.internaDati) {
            qint64 interna = 0;
            for (qsizetype i = 1; i < interne.size() && !interna; ++i)
                if (interne[i] <= nelFile) interna = interne[i];
            ASSERT_GT(interna, 0);
            azzera(p, interna);
            perse << interna;
        }
        if (nelFile < totale) ASSERT_TRUE(QFile(p).resize(nelFile * misura));

        ArchivioCorrente = p;
        const EsitoRecupero e = RecuperaArchivio(p);
        ASSERT_TRUE(e.fatto);
        QStringList inventate;
        const QHash<QString, QStringList> avute = recuperate(p, &inventate);
        EXPECT_TRUE(inventate.isEmpty()) << inventate.mid(0, 5).join('\n').toStdString();
        const QHash<QString, QStringList> volute = attese(nelFile, perse);
        ASSERT_GT(volute["Dati"].size(), 0);
        // A person row lost with its leaf comes back whole from the person index, which
        // holds every column of it (none is made up: see above).
        for (const QString& v : volute.value("Individuo")) EXPECT_TRUE(avute["Individuo"].contains(v)) << v.toStdString();
        // A person's items stay when the person's row was lost: the check names them.
        EXPECT_EQ(avute["Dati"], volute["Dati"]);
        if (nelFile < totale) {
            EXPECT_EQ(e.pagineFile, quint32(nelFile));
            EXPECT_EQ(e.pagineTestata, quint32(totale));
        } else {
            EXPECT_EQ(e.pagineTestata, 0u);
        }
        for (quint32 i : e.illeggibili) EXPECT_LE(i, quint32(nelFile));
        pulisci(p);
    }
}

// A child pointer of an interior page of Dati changed to name a leaf of another table (or
// the page itself): the engine would read that leaf's rows as Dati rows. None comes back
// as one, the leaf the pointer named before is given back to Dati by its rows, and the
// other table keeps its own.
TEST_F(RecuperoDanno, AChildPointerIntoAnotherTablesLeafBringsNoRowOfThatTable) {
    struct Caso {
        const char* nome;
        const char* tabella;   // whose leaf the pointer names; "" the interior page itself
        bool radice;           // the pointer changed is the root's, else an interior page's under it
    };
    for (const Caso c : {Caso{"an Individuo leaf", "Individuo", false}, Caso{"a RelConiugi leaf", "RelConiugi", false},
                         Caso{"the catalogue's leaf", "sqlite_schema", false}, Caso{"the page itself", "", false},
                         Caso{"an Individuo leaf from the root", "Individuo", true}}) {
        SCOPED_TRACE(c.nome);
        const QString p = archivio(false);
        const QList<qint64> interne = pagineDi("Dati", "internal");
        ASSERT_GT(interne.size(), 2);
        const qint64 interna = c.radice ? interne[0] : interne[1];
        const qint64 bersaglio = QString(c.tabella).isEmpty() ? interna : pagineDi(c.tabella, "leaf").first();
        // The first cell's child pointer: the cell pointers follow the 12-byte header.
        const qint64 inizio = (interna - 1) * misura;
        ASSERT_EQ(quint8(sano[inizio]), 0x05);
        const qint64 cella = (quint8(sano[inizio + 12]) << 8) | quint8(sano[inizio + 13]);
        scrivi(p, inizio + cella, be32(quint32(bersaglio)));

        ArchivioCorrente = p;
        const EsitoRecupero e = RecuperaArchivio(p);
        ASSERT_TRUE(e.fatto);
        QStringList inventate;
        const QHash<QString, QStringList> avute = recuperate(p, &inventate);
        EXPECT_TRUE(inventate.isEmpty()) << inventate.mid(0, 5).join('\n').toStdString();
        const QHash<QString, QStringList> volute = attese(totale, {});
        for (const QString& t : kTabelle) EXPECT_EQ(avute[t], volute[t]) << t.toStdString();
        EXPECT_TRUE(e.perse.isEmpty());
        pulisci(p);
    }
}

// Overflow chains damaged: a row's chain that loops back on its own page, one that runs
// into a leaf of Individuo, one that joins another row's chain, a cell that claims a
// payload of a gigabyte whose chain loops. The row is left out, counted as lost, and no
// copy is made of what it claims: the recovery takes no longer than a sound one would.
TEST_F(RecuperoDanno, ABrokenOverflowChainLeavesItsRowOutAndSaysSo) {
    enum Danno { Ciclo, InFoglia, Incrocio, Enorme };
    struct Caso {
        const char* nome;
        Danno danno;
        int perse;   // rows left out
    };
    for (const Caso c : {Caso{"a chain looping back", Ciclo, 1}, Caso{"a chain into a leaf", InFoglia, 1},
                         Caso{"two chains joined", Incrocio, 2}, Caso{"a gigabyte claimed, looping", Enorme, 1}}) {
        SCOPED_TRACE(c.nome);
        const QString p = archivio(true);
        // The rows of Dati that go on in overflow pages, with their leaf.
        QList<QPair<qint64, CellaFoglia>> lunghe;
        for (qint64 f : pagineDi("Dati", "leaf"))
            for (const CellaFoglia& cella : celle(f))
                if (cella.trabocco) lunghe.append({f, cella});
        ASSERT_GE(lunghe.size(), 20);
        const auto [foglia, prima] = lunghe[5];
        // Another such row whose chain is as long: joined to it, the two chains read alike.
        const qint64 u = misura, minimo = (u - 12) * 32 / 255 - 23;
        const auto locale = [&](qint64 carico) {
            const qint64 k = minimo + (carico - minimo) % (u - 4);
            return k > u - 35 ? minimo : k;
        };
        const auto pagineTrabocco = [&](qint64 carico) { return (carico - locale(carico) + u - 5) / (u - 4); };
        CellaFoglia seconda;
        for (qsizetype i = 6; i < lunghe.size() && !seconda.rowid; ++i)
            if (pagineTrabocco(lunghe[i].second.carico) == pagineTrabocco(prima.carico)) seconda = lunghe[i].second;
        ASSERT_GT(seconda.rowid, 0);
        ASSERT_GE(pagineTrabocco(prima.carico), 2);
        const qint64 testataCella = (prima.carico < 16384 ? 2 : 3) + (prima.rowid < 128 ? 1 : 2);
        const qint64 inizioFoglia = (foglia - 1) * misura;
        const qint64 puntatore = inizioFoglia + prima.offset;   // where the cell starts
        QSet<qint64> lasciate{prima.rowid};
        switch (c.danno) {
        case Ciclo: {
            // The chain's second page names its first.
            const qint64 secondaPagina = qFromBigEndian<quint32>(sano.constData() + (prima.trabocco - 1) * misura);
            ASSERT_GT(secondaPagina, 0);
            scrivi(p, (secondaPagina - 1) * misura, be32(quint32(prima.trabocco)));
            break;
        }
        case InFoglia:
        case Incrocio: {
            // The cell's own overflow pointer: the last 4 bytes of its part on the page.
            const qint64 dove = puntatore + testataCella + locale(prima.carico);
            ASSERT_EQ(qFromBigEndian<quint32>(sano.constData() + dove), quint32(prima.trabocco));
            const qint64 verso = c.danno == InFoglia ? pagineDi("Individuo", "leaf").first() : seconda.trabocco;
            scrivi(p, dove, be32(quint32(verso)));
            if (c.danno == Incrocio) lasciate << seconda.rowid;
            break;
        }
        case Enorme: {
            // The cell rewritten in place: a payload of 999,999,357 bytes (489 of them on
            // the page, by the format's rule) whose first overflow page names itself.
            QByteArray cella;
            const quint64 carico = 999999357;
            for (int k = 4; k >= 0; --k) cella.append(char((carico >> (7 * k)) & 0x7F) | (k ? char(0x80) : char(0)));
            if (prima.rowid >= 128) cella.append(char(0x80 | (prima.rowid >> 7)));
            cella.append(char(prima.rowid & 0x7F));
            cella.append(sano.mid(puntatore + testataCella, 489));
            cella.append(be32(quint32(prima.trabocco)));
            scrivi(p, puntatore, cella);
            scrivi(p, (prima.trabocco - 1) * misura, be32(quint32(prima.trabocco)));
            break;
        }
        }

        ArchivioCorrente = p;
        QElapsedTimer tempo;
        tempo.start();
        const EsitoRecupero e = RecuperaArchivio(p);
        EXPECT_LT(tempo.elapsed(), 20000);
        ASSERT_TRUE(e.fatto);
        QStringList inventate;
        const QHash<QString, QStringList> avute = recuperate(p, &inventate);
        EXPECT_TRUE(inventate.isEmpty()) << inventate.mid(0, 3).join('\n').left(2000).toStdString();
        QStringList volute;
        for (auto i = righe["Dati"].cbegin(); i != righe["Dati"].cend(); ++i)
            if (!lasciate.contains(i.key())) volute << i.value();
        volute.sort();
        EXPECT_EQ(avute["Dati"].size(), volute.size());
        EXPECT_TRUE(avute["Dati"] == volute);
        EXPECT_EQ(avute["Individuo"], attese(totale, {})["Individuo"]);
        EXPECT_EQ(e.spezzate, (QVector<QPair<QString, qint64>>{{"Dati", c.perse}}));
        pulisci(p);
    }
}

// A header field overwritten in a whole file: the page count (a million pages, twenty times
// the file's, fewer pages than it has), the page size (65536 or 512 on a file of other
// pages) or the text encoding (a UTF-16 one, or no encoding at all). The report says the
// field is damaged and that it was not followed, never that the file ends early; it lists
// no page; every row comes back (the engine reads a copy whose header is mended).
TEST_F(RecuperoDanno, AHeaderFieldDamagedIsReportedAndNotFollowed) {
    struct Caso {
        const char* nome;
        qint64 dove;
        QByteArray byte;
        quint32 conteggio = 0;    // the count the report gives as damaged
        quint32 misuraScritta = 0;
        bool codifica = false;
    };
    const QString p0 = archivio(false);
    const quint32 pagineFile = quint32(totale);
    const quint32 m = quint32(misura);
    pulisci(p0);
    const Caso casi[] = {
        {"page count a million", 28, be32(1000000), 1000000},
        {"page count twenty times the file's", 28, be32(pagineFile * 20), pagineFile * 20},
        {"page count below the file's", 28, be32(3), 3},
        {"page size 65536", 16, QByteArray::fromHex("0001"), 0, 65536},
        {"page size 512", 16, QByteArray::fromHex("0200"), 0, 512},
        {"encoding UTF-16be", 56, be32(3), 0, 0, true},
        {"encoding none", 56, be32(0xDEAD), 0, 0, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString p = archivio(false);
        scrivi(p, c.dove, c.byte);

        ArchivioCorrente = p;
        const EsitoRecupero e = RecuperaArchivio(p);
        ASSERT_TRUE(e.fatto);
        EXPECT_EQ(e.pagineTestata, 0u);
        EXPECT_EQ(e.pagineContate, c.conteggio);
        if (c.conteggio) EXPECT_EQ(e.pagineFile, pagineFile);
        EXPECT_EQ(e.misuraTestata, c.misuraScritta);
        EXPECT_EQ(e.misuraPagine, c.misuraScritta ? m : 0u);
        EXPECT_EQ(e.codificaDanneggiata, c.codifica);
        EXPECT_TRUE(e.illeggibili.isEmpty()) << e.illeggibili.size();
        QStringList inventate;
        const QHash<QString, QStringList> avute = recuperate(p, &inventate);
        EXPECT_TRUE(inventate.isEmpty());
        const QHash<QString, QStringList> volute = attese(totale, {});
        for (const QString& t : kTabelle) EXPECT_EQ(avute[t], volute[t]) << t.toStdString();
        pulisci(p);
    }
}

// Every leaf of the persons' rows lost: each person comes back whole (name and sex) from
// the person index, whose entries hold every column of the row and its rowid, and the
// report counts the rows taken from there; nothing is made up.
TEST_F(RecuperoDanno, APersonRowLostWithItsLeafComesBackWholeFromThePersonIndex) {
    const QString p = archivio(false);
    const QList<qint64> foglie = pagineDi("Individuo", "leaf");
    ASSERT_GT(foglie.size(), 1);
    for (qint64 f : foglie) azzera(p, f);

    ArchivioCorrente = p;
    const EsitoRecupero e = RecuperaArchivio(p);
    ASSERT_TRUE(e.fatto);
    EXPECT_EQ(e.dagliIndici, (QVector<QPair<QString, qint64>>{{"Individuo", qint64(righe["Individuo"].size())}}));
    QStringList inventate;
    const QHash<QString, QStringList> avute = recuperate(p, &inventate);
    EXPECT_TRUE(inventate.isEmpty()) << inventate.mid(0, 5).join('\n').toStdString();
    QStringList tutte = righe["Individuo"].values();
    tutte.sort();
    EXPECT_EQ(avute["Individuo"], tutte);
    pulisci(p);
}

// The persons' rows and the person index both lost: a person whose name's parts came back
// (GIVN, SURN and NSFX under its name's key) gets its row from them, never from an
// alternate NAME of its own; one without them is left to the repair, which writes it
// without a name; the report says which
// persons were written so.
TEST_F(RecuperoDanno, APersonRowLostWithTheIndexComesBackFromItsNamesParts) {
    const QString p = apriArchivioNuovo("Parti.rdb");
    DbArchivio->BeginTrans();
    for (int i = 1; i <= 300; ++i) {
        const QString id = QString("I%1").arg(i);
        Persona(id, QString("Nome%1 /Cognome%1/").arg(i), i % 2 ? "M" : "F");
        if (i % 3) {
            Riga(id, "GIVN", 10000001, "10000000", QString("Nome%1").arg(i));
            Riga(id, "SURN", 10000002, "10000000", QString("Cognome%1").arg(i));
            if (i % 5 == 0) Riga(id, "NSFX", 10000003, "10000000", "jr");
        }
        Riga(id, "NAME", 30000000, {}, QString("Altro%1 /Diverso%1/").arg(i));
        Riga(id, "OCCU", 40000000, {}, QString("Mestiere numero %1 con un testo di una certa lunghezza").arg(i));
    }
    Contatore("NumIndividui", 301);
    DbArchivio->CommitTrans();
    misura = Conta("PRAGMA page_size");
    QList<qint64> perse;
    auto rs = DbArchivio->OpenRecordset("SELECT pageno FROM dbstat WHERE (name = 'Individuo' AND pagetype = 'leaf') OR name = 'IdxIndividuoElenco'");
    for (; !rs.Eof(); rs.MoveNext()) perse << rs.Fields(0).toLongLong();
    rs.Close();
    DbArchivio->Close();
    DbArchivio.reset();
    for (qint64 f : perse) azzera(p, f);

    ArchivioCorrente = p;
    const EsitoRecupero e = RecuperaArchivio(p);
    ASSERT_TRUE(e.fatto);
    EXPECT_EQ(e.daiNomi.size(), 200);
    EXPECT_TRUE(e.daiNomi.contains("I10 Nome10 /Cognome10/ jr"));
    DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
    // The rest are left to the repair, which writes them nameless: their NAME is another name.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE Nome LIKE 'Altro%'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE Nome IS NULL"), 100);
    // Persons 1 to 300 but every third have their parts; every fifth of those a suffix too.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE Nome = 'Nome' || substr(IndiId, 2) || ' /Cognome' || substr(IndiId, 2) || '/' "
                    "AND Sesso IS NULL"),
              160);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE Nome LIKE '% jr' AND Sesso IS NULL"), 40);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE Nome = 'Nome10 /Cognome10/ jr'"), 1);
    DbArchivio->Close();
    DbArchivio.reset();
    pulisci(p);
}

}  // namespace
