#include "files/BlocchiRelazione.h"
#include "files/ControlloArchivio.h"
#include "files/RecuperoArchivio.h"
#include "files/RiparaArchivio.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/DannoProva.h"
#include "support/FileProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// A recovery of an archive whose table lost interior pages of its tree: the rows of every
// leaf page left whole come back, each once, and the report names the pages that could
// not be read and counts the rows known lost.
class RecuperoPagine : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Servizi().MostraRelazioneGedcom = [](int, const QString&, const QVector<BloccoRelazione>&) {};
    }

    struct PaginaDati {
        qint64 numero = 0;
        QString percorso;   // its place in the tree, as the engine's page statistics give it ("/000/001")
        bool foglia = false;
    };

    // An archive of persons whose Dati rows (long notes) fill enough leaf pages that the
    // table's tree has interior pages under its root, and a note longer than a page every
    // fortieth person (its row goes on in overflow pages); closed, with its Dati rows by
    // rowid and its Dati pages listed.
    QString archivio() {
        const QString p = apriArchivioNuovo("Pagine.rdb");
        DbArchivio->BeginTrans();
        for (int i = 1; i <= 2000; ++i) {
            const QString id = QString("I%1").arg(i);
            Persona(id, QString("Nome%1 /Cognome%1/").arg(i), i % 2 ? "M" : "F");
            Riga(id, "OCCU", 30000000, {}, QString("Mestiere %1").arg(i));
            Riga(id, "NOTE", 40000000, {}, QVariant(), QString("Nota %1 ").arg(i).repeated(i % 40 ? 130 : 1000));
        }
        Contatore("NumIndividui", 2001);
        DbArchivio->CommitTrans();
        auto rs = DbArchivio->OpenRecordset("SELECT rowid, TagIndiId, TagKey, TagTipo, TagTesto, TagNota FROM Dati");
        for (; !rs.Eof(); rs.MoveNext()) righe.insert(rs.Fields(0).toLongLong(), riga(rs, 1));
        rs.Close();
        individui = Conta("SELECT COUNT(*) FROM Individuo");
        misura = Conta("PRAGMA page_size");
        auto st = DbArchivio->OpenRecordset("SELECT pageno, path, pagetype FROM dbstat WHERE name = 'Dati' AND pagetype IN ('internal', 'leaf') ORDER BY path");
        for (; !st.Eof(); st.MoveNext())
            pagine << PaginaDati{st.Fields(0).toLongLong(), st.Fields(1).toString(), st.Fields(2).toString() == "leaf"};
        st.Close();
        DbArchivio->Close();
        DbArchivio.reset();
        return p;
    }

    static QString riga(jet::Recordset& rs, int da) {
        QStringList c;
        for (int i = da; i < da + 5; ++i) c << (rs.Fields(i).isNull() ? "<null>" : rs.Fields(i).toString());
        return c.join('|');
    }

    // The rowids of the cells of a table leaf page of the file (not page 1): the cell
    // count in the page header, then each cell's payload size and rowid as varints.
    QList<qint64> rowidFoglia(const QByteArray& file, qint64 pagina) const {
        EXPECT_EQ(quint8(file[(pagina - 1) * misura]), 0x0D);
        QList<qint64> rowid;
        for (const CellaFoglia& c : CelleFoglia(file, pagina, misura)) rowid << c.rowid;
        return rowid;
    }

    void azzera(const QString& p, qint64 pagina) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((pagina - 1) * misura);
        f.write(QByteArray(int(misura), '\0'));
    }

    QStringList righeRecuperate() {
        QStringList r;
        auto rs = DbArchivio->OpenRecordset("SELECT TagIndiId, TagKey, TagTipo, TagTesto, TagNota FROM Dati");
        for (; !rs.Eof(); rs.MoveNext()) r << riga(rs, 0);
        return r;
    }

    QHash<qint64, QString> righe;
    QList<PaginaDati> pagine;
    qint64 individui = 0;
    qint64 misura = 0;
};

// The interior page lost is the root of Dati (every leaf cut off from the tree: each is
// given to the table by its rows' shape) or one of the pages under it (the leaves beneath
// it cut off, the others reached); a leaf page is lost too, one cut off with the interior
// page or one still reached, and a stale copy of a leaf may stand past the file's end.
TEST_F(RecuperoPagine, EveryRowOfEveryIntactLeafComesBackOnceAndTheLossIsReported) {
    struct Caso {
        const char* nome;
        bool radice;         // the root lost, else the first interior page under it
        bool fogliaSotto;    // the leaf lost is under the interior page lost, else under another
        bool copia;          // a copy of a leaf cut off stands past the file's end
    };
    for (const Caso c : {Caso{"root and a leaf", true, true, false}, Caso{"interior page and a leaf it held", false, true, false},
                         Caso{"interior page and a leaf still reached", false, false, false},
                         Caso{"root and a leaf, a leaf's stale copy past the end", true, true, true}}) {
        SCOPED_TRACE(c.nome);
        righe.clear();
        pagine.clear();
        const QString p = archivio();
        QList<PaginaDati> interne, foglie;
        for (const PaginaDati& d : std::as_const(pagine)) (d.foglia ? foglie : interne) << d;
        ASSERT_GT(interne.size(), 2) << "Dati needs interior pages under its root";
        const PaginaDati interna = c.radice ? interne[0] : interne[1];
        ASSERT_EQ(interne[0].percorso, "/");
        QList<PaginaDati> sotto, altrove;
        for (const PaginaDati& f : std::as_const(foglie)) (f.percorso.startsWith(interna.percorso) ? sotto : altrove) << f;
        ASSERT_GT(sotto.size(), 3);
        // The leaf lost holds no row that goes on in overflow pages (those pages would be
        // left without their row, and unreadable too).
        const QList<PaginaDati>& tra = c.fogliaSotto ? sotto : altrove;
        const QByteArray sano = LeggiFile(p);
        PaginaDati foglia;
        QList<qint64> perse;
        for (qsizetype i = tra.size() / 2; i < tra.size() && perse.isEmpty(); ++i) {
            perse = rowidFoglia(sano, tra[i].numero);
            foglia = tra[i];
            for (qint64 r : std::as_const(perse))
                if (righe.value(r).size() > 4000) perse.clear();
        }
        ASSERT_GT(perse.size(), 0);
        const qint64 lunghe = std::count_if(righe.cbegin(), righe.cend(), [](const QString& r) { return r.size() > 4000; });
        ASSERT_EQ(lunghe, 50);
        if (c.copia) {
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write(sano.mid((sotto[1].numero - 1) * misura, misura));
        }
        azzera(p, interna.numero);
        azzera(p, foglia.numero);

        ArchivioCorrente = p;
        ui->messages.clear();
        ui->messageAnswers = {6, 1};
        bool trovato = false;
        QString percorso = p;
        RdbControlla(true, percorso, true, trovato);
        // A lost root is found as the archive opens, and the message names its table; a
        // lost interior page only by the engine's check.
        ASSERT_EQ(ui->messageNumbers(), (QVector<int>{c.radice ? 22100 : 12850, 12852}));
        const QString rapporto = ui->messages[1].text;

        DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
        ArchivioCorrente = p;
        QStringList attese;
        for (auto i = righe.cbegin(); i != righe.cend(); ++i)
            if (!perse.contains(i.key())) attese << i.value();
        QStringList recuperate = righeRecuperate();
        attese.sort();
        recuperate.sort();
        EXPECT_EQ(recuperate.size(), attese.size());
        EXPECT_TRUE(recuperate == attese);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), individui);
        EXPECT_EQ(DbArchivio->Scalar("PRAGMA integrity_check").toString(), "ok");
        bool sporco = false;
        EXPECT_EQ(RiparaArchivio(*DbArchivio, true, sporco), VocStr(491) + "\r\n\r\n");
        EXPECT_FALSE(sporco);
        DbArchivio->Close();
        DbArchivio.reset();

        // The report: the two pages that could not be read, the rows of the leaf lost.
        const QString righePerse = VocStr(12857).replace("^1^", QString("Dati %1").arg(perse.size()));
        EXPECT_TRUE(rapporto.contains(righePerse)) << rapporto.toStdString();
        const QString intestazione = VocStr(12856).section("^2^", 0, 0).replace("^1^", "2");
        EXPECT_TRUE(rapporto.contains(intestazione)) << rapporto.toStdString();
        const QList<qint64> illeggibili = {qMin(interna.numero, foglia.numero), qMax(interna.numero, foglia.numero)};
        const QString elenco = illeggibili[1] == illeggibili[0] + 1 ? QString("%1-%2").arg(illeggibili[0]).arg(illeggibili[1])
                                                                     : QString("%1, %2").arg(illeggibili[0]).arg(illeggibili[1]);
        EXPECT_TRUE(rapporto.contains(intestazione + elenco + ".")) << rapporto.toStdString();
        QDir(CartellaDati + "/Old").removeRecursively();
        QFile::remove(p);
    }
}

// The root of RelConiugi lost: its leaves hold rows (a person, a family, no order) that
// fit Individuo's three text columns as well; they go to the table whose tree was found
// damaged, and Individuo, whose tree is whole, gets none of them.
TEST_F(RecuperoPagine, ALeafCutOffGoesToTheDamagedTableItsRowsFitNotToASoundOneOfTheSameShape) {
    const QString p = apriArchivioNuovo("Legami.rdb");
    DbArchivio->BeginTrans();
    for (int i = 1; i <= 1500; ++i) {
        const QString marito = QString("I%1").arg(2 * i - 1), moglie = QString("I%1").arg(2 * i);
        Persona(marito, QString("Marito%1 /Cognome%1/").arg(i), "M");
        Persona(moglie, QString("Moglie%1 /Cognome%1/").arg(i), "F");
        FamigliaProva(QString("F%1").arg(i), marito, moglie);
    }
    Contatore("NumIndividui", 3001);
    Contatore("NumFamiglie", 1501);
    DbArchivio->CommitTrans();
    const auto tutte = [](const QString& sql) {
        QStringList r;
        auto rs = DbArchivio->OpenRecordset(sql);
        for (; !rs.Eof(); rs.MoveNext()) r << rs.Fields(0).toString() + '|' + rs.Fields(1).toString() + '|' + rs.Fields(2).toString();
        r.sort();
        return r;
    };
    const QStringList legami = tutte("SELECT IndiId, FamConiugeId, OrdineConiugi FROM RelConiugi");
    const QStringList persone = tutte("SELECT Nome, IndiId, Sesso FROM Individuo");
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE OrdineConiugi IS NOT NULL"), 0);
    const qint64 radice = Conta("SELECT pageno FROM dbstat WHERE name = 'RelConiugi' AND path = '/'");
    ASSERT_GT(Conta("SELECT COUNT(*) FROM dbstat WHERE name = 'RelConiugi' AND pagetype = 'leaf'"), 3);
    misura = Conta("PRAGMA page_size");
    DbArchivio->Close();
    DbArchivio.reset();
    azzera(p, radice);

    ArchivioCorrente = p;
    const EsitoRecupero e = RecuperaArchivio(p);
    ASSERT_TRUE(e.fatto);
    EXPECT_EQ(e.illeggibili, QVector<quint32>{quint32(radice)});
    EXPECT_TRUE(e.perse.isEmpty());
    DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
    ArchivioCorrente = p;
    EXPECT_EQ(tutte("SELECT IndiId, FamConiugeId, OrdineConiugi FROM RelConiugi"), legami);
    EXPECT_EQ(tutte("SELECT Nome, IndiId, Sesso FROM Individuo"), persone);
    EXPECT_EQ(DbArchivio->Scalar("PRAGMA integrity_check").toString(), "ok");
    bool sporco = false;
    EXPECT_EQ(RiparaArchivio(*DbArchivio, true, sporco), VocStr(491) + "\r\n\r\n");
}

}  // namespace
