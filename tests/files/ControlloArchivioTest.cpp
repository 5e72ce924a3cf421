#include "files/Avvertimenti.h"
#include "files/ControlloArchivio.h"
#include "files/RiparaArchivio.h"
#include "gedcom/Codifiche.h"
#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomFinestre.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/Impostazioni.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Contatori.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace stirpo;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class ControlloArchivio : public test::StoreFixture {
public:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        Servizi().MostraRelazioneGedcom = [this](int tipo, const QString& file, const QVector<BloccoRelazione>& b) {
            relazioni << Relazione{tipo, file, b};
        };
    }
    void TearDown() override {
        CartellaOggetti->clear();
        StoreFixture::TearDown();
    }

    void riga(const QVariant& id, const QString& tag, const QVariant& genitore, qint64 chiave, const QVariant& testo = {},
              const QVariant& nota = {}) {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) VALUES (?, ?, ?, ?, ?, ?)",
                            {id, tag, genitore, chiave, testo, nota});
    }
    void persona(const QString& id) {
        DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, 'Qualcuno', 'U')", {id});
    }
    void coniuge(const QString& indi, const QString& fam) {
        DbArchivio->Execute("INSERT INTO RelConiugi (IndiId, FamConiugeId) VALUES (?, ?)", {indi, fam});
    }
    void figlio(const QString& indi, const QString& fam) {
        DbArchivio->Execute("INSERT INTO RelFigli (IndiId, FamFiglioId) VALUES (?, ?)", {indi, fam});
    }
    qint64 conta(const QString& sql, const QVariantList& p = {}) { return DbArchivio->Scalar(sql, p).toLongLong(); }
    // Every row of the three tables, in a fixed order: what the archive holds.
    QStringList contenuto() {
        QStringList righe;
        for (const QString& sql :
             {QStringLiteral("SELECT TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota FROM Dati ORDER BY 1, 4, 2, 5"),
              QStringLiteral("SELECT IndiId, FamConiugeId, OrdineConiugi, '' , '', '' FROM RelConiugi ORDER BY 1, 2"),
              QStringLiteral("SELECT IndiId, FamFiglioId, OrdineFigli, OrdineGenitori, '', '' FROM RelFigli ORDER BY 1, 2")}) {
            auto rs = DbArchivio->OpenRecordset(sql);
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList c;
                for (int i = 0; i < 6; ++i) c << (rs.Fields(i).isNull() ? "<null>" : rs.Fields(i).toString());
                righe << c.join('|');
            }
        }
        return righe;
    }
    // The rows are written straight, the counters left at the module's: they are put past
    // the IDs written, as the program keeps them, before the check and the repair look.
    QString controlla(bool* trovato = nullptr) {
        AllineaContatori(*DbArchivio);
        bool t = false;
        const QString r = RiparaArchivio(true, t);
        if (trovato) *trovato = t;
        return r;
    }
    QString ripara() {
        AllineaContatori(*DbArchivio);
        bool t = false;
        const QString r = RiparaArchivio(false, t);
        EXPECT_FALSE(t);
        return r;
    }
    QString linea(const QString& id, int testo) { return id + " " + VocStr(testo) + kCrLf; }

    struct Relazione {
        int tipo;
        QString file;
        QVector<BloccoRelazione> blocchi;
    };
    QVector<Relazione> relazioni;
    QString archivio;
};

}  // namespace

TEST_F(ControlloArchivio, ACleanArchiveReportsNothingAndRepairChangesNothing) {
    persona("I1");
    riga("I1", "BIRT", "I1", 30000000);
    riga("I1", "DATE", "30000000", 30100000, "!!1900");
    riga("F1", "HUSB", "F1", 10000000, "I1");
    coniuge("I1", "F1");
    bool trovato = false;
    EXPECT_EQ(controlla(&trovato), VocStr(491) + kCrLf + kCrLf);
    EXPECT_FALSE(trovato);
    const QStringList prima = contenuto();
    EXPECT_EQ(ripara(), "");
    EXPECT_EQ(contenuto(), prima);
}

TEST_F(ControlloArchivio, AClashingKeyIsReportedOnceAndRepairedWithoutLosingAValue) {
    persona("I7");
    riga("I7", "BIRT", "I7", 30000000);
    riga("I7", "DATE", "30000000", 30100000, "!!1900");
    riga("I7", "DEAT", "I7", 30000000);
    riga("I7", "OCCU", "I7", 40000000, "Fabbro");
    bool trovato = false;
    EXPECT_EQ(controlla(&trovato), linea("I7", 456) + kCrLf);
    EXPECT_TRUE(trovato);

    ripara();
    // The older row keeps the key and its date; the newer moves alone to the first key
    // nobody uses at the top (10000000 and 20000000 are the name's and the sex's).
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagTipo FROM Dati WHERE TagIndiId = 'I7' AND TagKey = 30000000").toString(), "BIRT");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I7' AND TagProp = '30000000'"), 1);
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagKey FROM Dati WHERE TagIndiId = 'I7' AND TagTipo = 'DEAT'").toLongLong(), 50000000);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I7'"), 4);
    EXPECT_EQ(controlla(), VocStr(491) + kCrLf + kCrLf);
}

// Rows that carry no record ID (what a damaged page can leave) and clash at one key: the
// repair gives each its own key among the rows without ID, so that one run leaves no two
// rows of one record at one key.
TEST_F(ControlloArchivio, RowsWithoutRecordThatClashGetKeysOfTheirOwn) {
    struct Caso {
        const char* nome;
        QVariant id;
        QVariant genitore;
        QVariant chiave;
        qint64 restano;   // rows left after the repair
    };
    const Caso casi[] = {
        {"no key", QVariant(), QVariant(), QVariant(), 3},
        {"a top key", QVariant(), QVariant(), QVariant(qint64(30000000)), 3},
        {"a key under a missing parent", QVariant(), QVariant("30000000"), QVariant(qint64(30100000)), 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId IS NULL");
        for (int i = 0; i < 3; ++i)
            DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES (?, 'NOTE', ?, ?)",
                                {c.id, c.genitore, c.chiave});
        bool trovato = false;
        EXPECT_TRUE(controlla(&trovato).startsWith(linea("", 456)));
        EXPECT_TRUE(trovato);
        ripara();
        EXPECT_EQ(controlla(), VocStr(491) + kCrLf + kCrLf);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId IS NULL"), c.restano);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM (SELECT DISTINCT TagKey FROM Dati WHERE TagIndiId IS NULL)"), c.restano);
    }
}

TEST_F(ControlloArchivio, RelationsAreRebuiltFromTheFamilyRowsAndDoubledOnesKeepOneRow) {
    // A wife without her relation; a husband related twice; a child related twice.
    for (const char* p : {"I5", "I8", "I9"}) persona(p);
    riga("F3", "WIFE", "F3", 10000000, "I9");
    riga("F3", "HUSB", "F3", 20000000, "I8");
    riga("F3", "CHIL", "F3", 30000000, "I5");
    coniuge("I8", "F3");
    coniuge("I8", "F3");
    figlio("I5", "F3");
    figlio("I5", "F3");
    const QString r = controlla();
    EXPECT_EQ(r, linea("F3", 458) + kCrLf + linea("F3", 459) + kCrLf + linea("F3", 471) + kCrLf);

    ripara();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I9' AND FamConiugeId = 'F3'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I8' AND FamConiugeId = 'F3'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I5' AND FamFiglioId = 'F3'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F3' AND TagTipo = 'CHIL'"), 1);
    EXPECT_EQ(controlla(), VocStr(491) + kCrLf + kCrLf);
}

TEST_F(ControlloArchivio, EachStepFindsWhatItShouldAndNothingElse) {
    struct Caso {
        const char* nome;
        std::function<void(ControlloArchivio&)> prepara;
        std::function<QString(ControlloArchivio&)> atteso;  // the report
    };
    const Caso casi[] = {
        {"family pointers at any level: F12, Ixyz and Null pass, xyz and '' do not",
         [](ControlloArchivio& t) {
             t.riga("F1", "_PAR", "F1", 10000000);
             t.riga("F1", "HUSB", "10000000", 10100000, "F12");
             t.riga("F1", "WIFE", "10000000", 10200000, "Ixyz");
             t.riga("F1", "CHIL", "10000000", 10300000, QVariant());
             t.riga("F1", "HUSB", "10000000", 10400000, "xyz");
             t.riga("F1", "WIFE", "10000000", 10500000, "");
             // F12 is a record: its pointer names something.
             t.riga("F12", "MARR", "F12", 10000000);
         },
         [](ControlloArchivio& t) { return t.linea("F1", 764) + t.linea("F1", 764) + kCrLf; }},
        {"a person's row at its sex key",
         [](ControlloArchivio& t) {
             t.persona("I2");
             t.riga("I2", "NOTE", "I2", 20000000, QVariant(), "x");
         },
         [](ControlloArchivio& t) { return t.linea("I2", 457) + kCrLf; }},
        {"relations without their family rows name the family",
         [](ControlloArchivio& t) {
             t.riga("F6", "MARR", "F6", 30000000);
             t.riga("F7", "MARR", "F7", 30000000);
             t.coniuge("I4", "F6");
             t.figlio("I4", "F7");
         },
         [](ControlloArchivio& t) { return t.linea("F6", 470) + kCrLf + t.linea("F7", 472) + kCrLf; }},
        {"relations of a person who does not exist to families that have no row name the link",
         [](ControlloArchivio& t) {
             t.coniuge("I4", "F6");
             t.figlio("I4", "F7");
         },
         [](ControlloArchivio& t) { return t.linea("F6 I4", 12812) + kCrLf + t.linea("F7 I4", 12812) + kCrLf; }},
        {"relations of persons who exist to families that have no row name each family once",
         [](ControlloArchivio& t) {
             t.persona("I4");
             t.persona("I5");
             t.coniuge("I4", "F6");
             t.coniuge("I5", "F6");
             t.figlio("I4", "F7");
         },
         [](ControlloArchivio& t) { return t.linea("F6", 12860) + t.linea("F7", 12860) + kCrLf; }},
        {"a relation to no family's ID names the link",
         [](ControlloArchivio& t) {
             t.persona("I4");
             t.coniuge("I4", "X6");
         },
         [](ControlloArchivio& t) { return t.linea("X6 I4", 12815) + kCrLf; }},
        {"a top CHIL row without its relation",
         [](ControlloArchivio& t) {
             t.persona("I1");
             t.riga("F8", "CHIL", "F8", 10000000, "I1");
             t.riga("F8", "_FREL", "10000000", 10100000, "Adopted");
         },
         [](ControlloArchivio& t) { return t.linea("F8", 473) + kCrLf; }},
        {"a record pointer without an ID",
         [](ControlloArchivio& t) {
             t.persona("I3");
             t.riga("I3", "SOUR", "I3", 30000000, "nessuno");
         },
         [](ControlloArchivio& t) { return t.linea("I3", 703) + kCrLf; }},
        {"a top row at key 0", [](ControlloArchivio& t) { t.riga("S1", "TITL", "S1", 0, "Titolo"); },
         [](ControlloArchivio& t) { return t.linea("S1", 461) + kCrLf; }},
        {"an orphan of a record and one without record",
         [](ControlloArchivio& t) {
             t.riga("S4", "TITL", "S4", 10000000, "Registro");
             t.riga("S4", "DATE", "40000000", 40100000, "!!1900");
             t.riga(QVariant(), "DATE", "50000000", 50100000, "!!1901");
             // The rows under a person's name and sex are no orphans.
             t.persona("I6");
             t.riga("I6", "GIVN", "10000000", 10100000, "Mario");
             t.riga("I6", "SOUR", "20000000", 20100000, "S4");
         },
         [](ControlloArchivio& t) { return t.linea("S4", 460) + t.linea("", 460) + kCrLf; }},
    };
    for (size_t i = 0; i < std::size(casi); ++i) {
        SCOPED_TRACE(casi[i].nome);
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("Caso%1.rdb").arg(i));
        casi[i].prepara(*this);
        EXPECT_EQ(controlla().toStdString(), casi[i].atteso(*this).toStdString());
        ripara();
        EXPECT_EQ(controlla(), VocStr(491) + kCrLf + kCrLf) << "after the repair";
    }
    // The orphan went; its record's own title stayed.
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S4'").toLongLong(), 1);
}

// A person deleted behind the program's back: the family's HUSB row and his relation
// rows name nobody.
TEST_F(ControlloArchivio, PointersAndLinksToMissingRecordsAreFoundAndRemovedExactly) {
    DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I1', 'Anna /Rossi/', 'F')");
    DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I2', 'Carlo /Rossi/', 'M')");
    riga("F1", "HUSB", "F1", 10000000, "I661");
    riga("F1", "_UID", "10000000", 10100000, "sotto HUSB");
    riga("F1", "WIFE", "F1", 20000000, "I1");
    riga("F1", "CHIL", "F1", 30000000, "I2");
    coniuge("I661", "F1");
    coniuge("I1", "F1");
    figlio("I2", "F1");
    figlio("I661", "F9");            // the missing person is also a child of a missing family
    riga("F9", "CHIL", "F9", 10000000, "I661");
    riga("S1", "TITL", "S1", 10000000, "Registro");
    riga("I1", "SOUR", "I1", 30000000, "S1");
    riga("I1", "SOUR", "I1", 40000000, "S77");
    riga("I1", "PAGE", "40000000", 40100000, "p. 3");
    riga("I1", "NOTE", "I1", 50000000, "N5");
    riga("I1", "NOTE", "I1", 60000000, QVariant(), "una nota scritta");
    riga("I1", "FAMS", "I1", 70000000, "F404");
    riga("I1", "ASSO", "I1", 80000000, "I2");
    riga("G1", "_GPART", "G1", 10000000, "I1");
    riga("G1", "_GPART", "G1", 20000000, "O3");
    riga("I2", "OCCU", "I2", 30000000, "S77");   // not a pointer tag: a text
    const QStringList attese = {"F1 HUSB I661", "F9 CHIL I661", "I1 SOUR S77", "I1 NOTE N5", "I1 FAMS F404", "G1 _GPART O3"};
    bool trovato = false;
    const QString rapporto = controlla(&trovato);
    EXPECT_TRUE(trovato);
    for (const QString& a : attese) EXPECT_TRUE(rapporto.contains(a + " " + VocStr(12810) + kCrLf)) << a.toStdString();
    EXPECT_TRUE(rapporto.contains("F1 I661 " + VocStr(12812) + kCrLf)) << rapporto.toStdString();
    EXPECT_TRUE(rapporto.contains("F9 I661 " + VocStr(12812) + kCrLf)) << rapporto.toStdString();
    EXPECT_EQ(rapporto.count(VocStr(12810)), attese.size());
    EXPECT_EQ(rapporto.count(VocStr(12812)), 2);

    const QStringList prima = contenuto();
    const QString riparati = ripara();
    for (const QString& a : attese) EXPECT_TRUE(riparati.contains(a + " " + VocStr(12811) + kCrLf)) << a.toStdString();
    EXPECT_TRUE(riparati.contains("F1 I661 " + VocStr(12813))) << riparati.toStdString();
    // Exactly those rows went, with the rows below them.
    QStringList andate;
    const QStringList dopo = contenuto();
    for (const QString& r : prima)
        if (!dopo.contains(r)) andate << r;
    andate.sort();
    QStringList attesiAndati = {"F1|HUSB|F1|10000000|I661|<null>", "F1|_UID|10000000|10100000|sotto HUSB|<null>",
                                "F9|CHIL|F9|10000000|I661|<null>",  "G1|_GPART|G1|20000000|O3|<null>",
                                "I1|FAMS|I1|70000000|F404|<null>",  "I1|NOTE|I1|50000000|N5|<null>",
                                "I1|PAGE|40000000|40100000|p. 3|<null>", "I1|SOUR|I1|40000000|S77|<null>",
                                "I661|F1|<null>|||",                "I661|F9|<null>|<null>||"};
    attesiAndati.sort();
    EXPECT_EQ(andate, attesiAndati);
    EXPECT_EQ(dopo.size(), prima.size() - attesiAndati.size());
    EXPECT_EQ(controlla(), VocStr(491) + kCrLf + kCrLf);

    // The export names no record it does not write: every pointer of the file is walked.
    ui->messages.clear();
    OpzioniEsportazione o;
    o.Modo = 1;
    o.Tipi = 111111111;
    o.Utf8 = true;
    o.File = env.path("riparato.ged");
    ASSERT_TRUE(EsportaGedcom(o).scritto);
    const QStringList righe = Utf8InUnicode(test::LeggiFile(o.File).mid(3)).split(kCrLf, Qt::SkipEmptyParts);
    const QRegularExpression testa(QStringLiteral("^0 (@[^@]+@) \\S+"));
    const QRegularExpression puntatore(QStringLiteral("^[1-9]\\d* \\S+ (@[^@]+@)$"));
    QSet<QString> record;
    QStringList puntatori;
    for (const QString& r : righe) {
        if (const auto m = testa.match(r); m.hasMatch()) record.insert(m.captured(1));
        else if (const auto m = puntatore.match(r); m.hasMatch()) puntatori << m.captured(1);
    }
    EXPECT_GE(puntatori.size(), 4);
    for (const QString& x : puntatori) EXPECT_TRUE(record.contains(x)) << x.toStdString() << " names no record";
    EXPECT_FALSE(righe.contains("1 HUSB @I661@"));
}

TEST_F(ControlloArchivio, TheRepairDeletesSubtreesButNeverAFixedRow) {
    riga("S1", "TITL", "S1", 0, "Titolo");
    riga("S1", "NOTE", "0", 100000, QVariant(), "sotto");
    riga("S1", "AUTH", "S1", 10000000, "Autore");
    // The header's own first row, made to sit below its own key.
    riga("H0", "NAME", "10000000", 10000000, "Stirpo");
    const qint64 h0 = conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H0'");
    ASSERT_GT(h0, 0);
    ripara();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H0'"), h0);
    EXPECT_TRUE(ui->messageNumbers().contains(11));
}

TEST_F(ControlloArchivio, AFailingRepairLeavesTheArchiveAsItWas) {
    riga("S1", "TITL", "S1", 0, "Titolo");
    riga("I7", "BIRT", "I7", 30000000);
    riga("I7", "DEAT", "I7", 30000000);
    coniuge("I4", "F6");
    DbArchivio->Execute("CREATE TRIGGER rifiuta BEFORE DELETE ON Dati WHEN OLD.TagIndiId = 'S1' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QStringList prima = contenuto();
    bool t = false;
    EXPECT_ANY_THROW(RiparaArchivio(false, t));
    EXPECT_EQ(contenuto(), prima);
}

TEST_F(ControlloArchivio, TheReportHasItsSectionsAndStopsAfterAnInterruptedOne) {
    riga("I1", "OCCU", "I1", 30000000, "Un mestiere dal nome piuttosto lungo");
    riga("I1", "_ZZZ", "I1", 40000000, "x");
    DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I1', 'Rossi/Mario/', 'M')");
    AllineaContatori(*DbArchivio);
    QString percorso = archivio;
    bool trovato = false;
    RdbControlla(true, percorso, true, trovato);
    ASSERT_EQ(relazioni.size(), 1);
    EXPECT_EQ(relazioni[0].tipo, 9);
    const QString testo = TestoRelazione(relazioni[0].blocchi);
    EXPECT_TRUE(testo.startsWith(VocStr(463) + " " + archivio + kCrLf + kCrLf + VocStr(463) + kCrLf + kCrLf));
    EXPECT_TRUE(testo.contains(VocStr(245) + " 1" + kCrLf));
    EXPECT_TRUE(testo.contains(VocStr(246) + " 0" + kCrLf));
    EXPECT_TRUE(testo.contains("_ZZZ (" + VocStr(639) + ") 1" + kCrLf));
    EXPECT_TRUE(testo.contains(VocStr(637) + " 36, I1, OCCU" + kCrLf));
    EXPECT_TRUE(testo.contains(VocStr(637) + " 12, Rossi/Mario/, I1" + kCrLf));
    EXPECT_TRUE(testo.contains(VocStr(462) + kCrLf + kCrLf + VocStr(491)));
    EXPECT_TRUE(testo.contains(VocStr(817)));
    EXPECT_FALSE(trovato);

    // The user stops it while the tag usage is written: the report ends there.
    Servizi().MonitorMostra = [](const QString&, const QString& riga1, const QString&, const QString&) {
        if (riga1 == VocStr(736)) Interruzione = 1;
    };
    relazioni.clear();
    RdbControlla(true, percorso, false, trovato);
    ASSERT_EQ(relazioni.size(), 1);
    const QString fermato = TestoRelazione(relazioni[0].blocchi);
    EXPECT_TRUE(fermato.contains("_ZZZ"));
    EXPECT_FALSE(fermato.contains(VocStr(676)));
    // The next check runs whole.
    Servizi().MonitorMostra = nullptr;
    relazioni.clear();
    RdbControlla(true, percorso, true, trovato);
    ASSERT_EQ(relazioni.size(), 1);
    EXPECT_TRUE(TestoRelazione(relazioni[0].blocchi).contains(VocStr(817)));
}

TEST_F(ControlloArchivio, AChoiceCancelledOrMissingWritesNoReport) {
    const QString prima = ArchivioCorrente;
    ui->fileAnswers = {QString(), env.path("nessuno.rdb")};
    for (int i = 0; i < 2; ++i) {
        QString percorso;
        bool trovato = false;
        RdbControlla(false, percorso, true, trovato);
    }
    EXPECT_TRUE(relazioni.isEmpty());
    EXPECT_EQ(ArchivioCorrente, prima);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(ControlloArchivio, CheckAndRepairAsksOnlyWhatTheFindingsCallFor) {
    // Nothing found: the repair and the second check are not offered.
    ui->messageAnswers = {6};
    const bool controllato = Verifiche(archivio);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{761}));
    EXPECT_TRUE(controllato);

    // Found, and "no" to the repair: the second check is still offered.
    riga("S1", "TITL", "S1", 0, "Titolo");
    ui->messages.clear();
    ui->messageAnswers = {6, 7, 6};
    relazioni.clear();
    Verifiche(archivio);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{761, 762, 763}));
    EXPECT_EQ(relazioni.size(), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1'"), 1);

    // "Yes" to the repair repairs it.
    ui->messages.clear();
    ui->messageAnswers = {6, 6, 7};
    Verifiche(archivio);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1'"), 0);
}

// The check and repair a user runs on an archive whose family lost its rows: the check
// names the family, the repair writes its member rows back from its links, deletes only
// the link of a person who does not exist and names both, and the second check finds
// nothing.
TEST_F(ControlloArchivio, CheckAndRepairRebuildsAFamilyWhoseRowsWereLost) {
    DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I1', 'Carlo /Rossi/', 'M'), "
                        "('I2', 'Anna /Bianchi/', 'F'), ('I3', 'Luca /Rossi/', 'M')");
    coniuge("I2", "F4");
    coniuge("I1", "F4");
    coniuge("I9", "F4");
    figlio("I3", "F4");
    AllineaContatori(*DbArchivio);
    ui->messageAnswers = {6, 6, 6};
    Verifiche(archivio);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{761, 762, 763}));
    ASSERT_EQ(relazioni.size(), 3);
    const QString controllo = TestoRelazione(relazioni[0].blocchi);
    EXPECT_TRUE(controllo.contains("F4 " + VocStr(12860) + kCrLf)) << controllo.toStdString();
    EXPECT_TRUE(controllo.contains("F4 I9 " + VocStr(12812) + kCrLf)) << controllo.toStdString();
    const QString riparazione = TestoRelazione(relazioni[1].blocchi);
    EXPECT_TRUE(riparazione.contains("F4 " + VocStr(12861).replace("^1^", QString("HUSB I1 (%1), WIFE I2 (%1), CHIL I3").arg(VocStr(22150))) + kCrLf))
        << riparazione.toStdString();
    EXPECT_TRUE(riparazione.contains("F4 I9 " + VocStr(12813) + kCrLf)) << riparazione.toStdString();
    EXPECT_TRUE(TestoRelazione(relazioni[2].blocchi).contains(VocStr(491)));

    ASSERT_TRUE(DbArchivio && DbArchivio->isOpen());
    QStringList righe;
    for (auto rs = DbArchivio->OpenRecordset("SELECT TagTipo, TagKey, TagTesto FROM Dati WHERE TagIndiId = 'F4' ORDER BY TagKey");
         !rs.Eof(); rs.MoveNext())
        righe << rs.Fields(0).toString() + ":" + rs.Fields(1).toString() + ":" + rs.Fields(2).toString();
    EXPECT_EQ(righe, QStringList({"HUSB:10000000:I1", "WIFE:20000000:I2", "CHIL:40000000:I3"}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = 'F4'"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = 'F4' AND IndiId = 'I3'"), 1);
}

// A family rebuilt from its links gives every spouse link a member row: by sex where
// the archive has one, a second spouse of the same sex or one of no known sex in the place
// left free, and the report says wherever sex did not decide the place. A family whose rows
// are there (F6) gets its second husband's row the same way. Only a third spouse finds no
// place: the report says so, and the check after the repair still names that link.
TEST_F(ControlloArchivio, EverySpouseLinkOfARebuiltFamilyGetsAMemberRowAndAGuessIsSaid) {
    DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I1', 'A', 'M'), ('I2', 'B', 'M'), "
                        "('I3', 'C', 'F'), ('I4', 'D', 'F'), ('I7', 'E', 'M'), ('I8', 'F', 'U'), ('I9', 'G', 'M'), "
                        "('I10', 'H', 'F'), ('I11', 'J', 'M'), ('I12', 'K', 'M'), ('I13', 'L', 'M')");
    // I5 and I6 lost their person rows: their sex is not in the archive.
    riga("I5", "OCCU", "I5", 30000000, "Fabbro");
    riga("I6", "OCCU", "I6", 30000000, "Sarta");
    struct Caso {
        const char* famiglia;
        QStringList coniugi;  // in link order
        QStringList attese;   // the family's rows after the repair
        QString rapporto;     // its line in the repair's report
    } casi[] = {
        {"F1", {"I1", "I2"}, {"HUSB:10000000:I1", "WIFE:20000000:I2"},
         QString("HUSB I1 (%2), WIFE I2 (%1)").arg(VocStr(12874), VocStr(22150))},
        {"F2", {"I3", "I4"}, {"HUSB:10000000:I4", "WIFE:20000000:I3"},
         QString("HUSB I4 (%1), WIFE I3 (%2)").arg(VocStr(12874), VocStr(22150))},
        {"F3", {"I5", "I6"}, {"HUSB:10000000:I5", "WIFE:20000000:I6"},
         QString("HUSB I5 (%1), WIFE I6 (%1)").arg(VocStr(12874))},
        {"F4", {"I8", "I7"}, {"HUSB:10000000:I7", "WIFE:20000000:I8"},
         QString("HUSB I7 (%2), WIFE I8 (%1)").arg(VocStr(12874), VocStr(22150))},
        {"F5", {"I9", "I10", "I11"}, {"HUSB:10000000:I9", "WIFE:20000000:I10"},
         QString("HUSB I9 (%2), WIFE I10 (%2), I11 (%1)").arg(VocStr(12875), VocStr(22150))},
    };
    for (const Caso& c : casi)
        for (const QString& i : c.coniugi) coniuge(i, c.famiglia);
    riga("F6", "HUSB", "F6", 10000000, "I12");
    riga("F6", "MARR", "F6", 30000000);
    coniuge("I12", "F6");
    coniuge("I13", "F6");
    const QString trovato = controlla();
    EXPECT_TRUE(trovato.contains(linea("F3", 12860))) << trovato.toStdString();
    EXPECT_TRUE(trovato.contains(linea("F6", 470))) << trovato.toStdString();
    const QString r = ripara();
    const auto righeDi = [this](const QString& f) {
        QStringList righe;
        for (auto rs = DbArchivio->OpenRecordset("SELECT TagTipo, TagKey, TagTesto FROM Dati WHERE TagIndiId = ? "
                                                 "AND TagTipo IN ('HUSB', 'WIFE') ORDER BY TagKey", {f});
             !rs.Eof(); rs.MoveNext())
            righe << rs.Fields(0).toString() + ":" + rs.Fields(1).toString() + ":" + rs.Fields(2).toString();
        return righe;
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.famiglia);
        EXPECT_EQ(righeDi(c.famiglia), c.attese);
        EXPECT_TRUE(r.contains(QString(c.famiglia) + " " + VocStr(12861).replace("^1^", c.rapporto) + kCrLf)) << r.toStdString();
    }
    EXPECT_EQ(righeDi("F6"), QStringList({"HUSB:10000000:I12", "WIFE:20000000:I13"}));
    EXPECT_TRUE(r.contains("F6 WIFE I13 (" + VocStr(12874) + ") " + VocStr(470) + ": " + VocStr(12821))) << r.toStdString();
    // Every link kept; the third spouse's link is the only one without a row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RelConiugi"), 13);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RelConiugi r WHERE NOT EXISTS (SELECT 1 FROM Dati d WHERE "
                    "d.TagIndiId = r.FamConiugeId AND d.TagTesto = r.IndiId)"),
              1);
    EXPECT_EQ(controlla(), "F5 I11 " + VocStr(470) + " (" + VocStr(12875) + ")" + kCrLf + kCrLf);
}

// A person whose tag rows are there but whose Individuo row was lost is named by the
// check; the repair writes its person row from the GIVN, SURN and NSFX rows under its
// name's key and its SEX row, never from a NAME row (another name of the person), and
// keeps every row it has.
TEST_F(ControlloArchivio, APersonWithRowsButNoPersonRowIsNamedAndGetsItsRowFromItsOwnRows) {
    persona("I3");
    riga("I1", "GIVN", "10000000", 10100000, "Anna");
    riga("I1", "SURN", "10000000", 10200000, "Rossi");
    riga("I1", "NSFX", "10000000", 10300000, "jr.");
    riga("I1", "NAME", "I1", 30000000, "Annetta /Bianchi/");
    riga("I1", "SEX", "I1", 40000000, "F");
    riga("I4", "NAME", "I4", 30000000, "Beppe /Verdi/");
    riga("I1", "BIRT", "I1", 50000000);
    riga("I1", "DATE", "50000000", 50100000, "!!1850");
    riga("I2", "OCCU", "I2", 30000000, "Fabbro");
    riga("I3", "OCCU", "I3", 30000000, "Mugnaio");
    const QStringList prima = contenuto();
    bool trovato = false;
    const QString c = controlla(&trovato);
    EXPECT_TRUE(trovato);
    EXPECT_TRUE(c.contains(linea("I1", 12872) + linea("I2", 12872) + linea("I4", 12872) + kCrLf)) << c.toStdString();
    EXPECT_FALSE(c.contains("I3 " + VocStr(12872)));
    const QString r = ripara();
    EXPECT_TRUE(r.contains("I1 Anna /Rossi/ jr. F " + VocStr(12872) + ": " + VocStr(12873) + kCrLf)) << r.toStdString();
    EXPECT_TRUE(r.contains("I2 " + VocStr(12872) + ": " + VocStr(12873) + kCrLf)) << r.toStdString();
    EXPECT_TRUE(r.contains("I4 " + VocStr(12872) + ": " + VocStr(12873) + kCrLf)) << r.toStdString();
    EXPECT_EQ(contenuto(), prima);
    QStringList persone;
    for (auto rs = DbArchivio->OpenRecordset("SELECT IndiId, Nome, Sesso FROM Individuo ORDER BY IndiId"); !rs.Eof(); rs.MoveNext())
        persone << rs.Fields(0).toString() + "|" + (rs.Fields(1).isNull() ? "<null>" : rs.Fields(1).toString()) + "|" +
                       (rs.Fields(2).isNull() ? "<null>" : rs.Fields(2).toString());
    EXPECT_EQ(persone, QStringList({"I1|Anna /Rossi/ jr.|F", "I2|<null>|<null>", "I3|Qualcuno|U", "I4|<null>|<null>"}));
    EXPECT_EQ(controlla(), VocStr(491) + kCrLf + kCrLf);
}

TEST_F(ControlloArchivio, CheckAndRepairDeclinedChecksNothing) {
    ui->messageAnswers = {7};
    EXPECT_FALSE(Verifiche(archivio));
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{761}));
    EXPECT_TRUE(relazioni.isEmpty());
}

TEST_F(ControlloArchivio, WarningsListUncitedRecordsAndObjectFiles) {
    const QString lunga = QString(120, QChar('n'));
    riga("N1", "NOTE", "N1", 10000000, QVariant(), lunga);
    riga("S2", "TITL", "S2", 10000000, "Registro");
    riga("I1", "SOUR", "I1", 30000000, "S2");  // S2 is cited
    const QString oggetti = CartellaOggettiArchivio(archivio);
    test::ScriviFile(oggetti + "a.jpg", QByteArray(2048, 'x'));
    test::ScriviFile(env.path("altrove/A.JPG"), QByteArray(1024, 'y'));
    test::ScriviFile(env.path("terzo/a.jpg"), QByteArray(10, 'z'));
    riga("O1", "FILE", "O1", 10000000, QVariant(), oggetti + "a.jpg");
    riga("O2", "FILE", "O2", 10000000, QVariant(), env.path("altrove/A.JPG"));
    riga("H1", "FILE", "H1", 10000000, QVariant(), env.path("terzo/a.jpg"));
    riga("O3", "FILE", "O3", 10000000, QVariant(), env.path("manca.png"));
    const QString w = Avvertimenti(*DbArchivio);
    EXPECT_TRUE(w.contains("N1 " + lunga.left(100) + VocStr(785) + kCrLf));
    EXPECT_FALSE(w.contains(lunga.left(101)));
    EXPECT_FALSE(w.contains(VocStr(782)));
    EXPECT_TRUE(w.contains("O3 " + VocStr(779) + " " + env.path("manca.png") + kCrLf));
    EXPECT_TRUE(w.contains("O2 " + env.path("altrove/A.JPG") + VocStr(780) + kCrLf));
    EXPECT_FALSE(w.contains("O1 " + oggetti));
    // H1's file is left out of the sizes and locations, not of the names.
    EXPECT_FALSE(w.contains("H1 " + env.path("terzo")));
    EXPECT_TRUE(w.contains(VocStr(781) + " " + TestoMibyte(3072) + kCrLf));
    // Three files of one name: one line names the three records, none of them cited.
    const QString stesso = VocStr(790) + " ";
    EXPECT_EQ(w.count(stesso), 1);
    EXPECT_TRUE(w.contains(stesso + "a.jpg " + VocStr(791) + " O1, O2, H1: " + VocStr(12871) + kCrLf)) << w.toStdString();

    // Nothing to warn about: the report writes a single blank.
    DbArchivio->Close();
    archivio = apriArchivioNuovo("Vuoto.rdb");
    EXPECT_EQ(Avvertimenti(*DbArchivio), "");
}

// Objects whose FILE is empty share no name and no path; objects that do share one are
// named once per name, each by its record and the tag that holds the file, with the records
// that cite it: a file a record holds inside itself (a submitter's embedded object) is not
// "cited" by whoever points to that record.
TEST_F(ControlloArchivio, WarningsNameEachSharedFileOnceAndLeaveEmptyNamesOut) {
    const QString a = env.path("uno/foto.jpg");
    DbArchivio->BeginTrans();
    riga("O1", "FILE", "O1", 10000000, QVariant(), a);
    riga("I1", "OBJE", "I1", 30000000, "O1");
    riga("O2", "FILE", "O2", 10000000, QVariant(), env.path("due/FOTO.JPG"));
    riga("M1", "OBJE", "M1", 110000000);
    riga("M1", "FILE", "110000000", 110100000, QVariant(), a);
    riga("F9", "SUBM", "F9", 50000000, "M1");
    riga("I2", "FAMS", "I2", 30000000, "F9");
    for (int i = 10; i < 210; ++i) {
        const QString id = QString("O%1").arg(i);
        riga(id, "FILE", id, 10000000, QVariant(), i % 2 ? QVariant() : QVariant(QString()));
    }
    DbArchivio->CommitTrans();
    const QString w = Avvertimenti(*DbArchivio);
    EXPECT_EQ(w.count(VocStr(790)), 1) << w.left(3000).toStdString();
    EXPECT_TRUE(w.contains(VocStr(790) + " foto.jpg " + VocStr(791) + " O1, O2, M1 OBJE: O1 " + VocStr(787) + " I1 OBJE" + kCrLf))
        << w.left(3000).toStdString();
    EXPECT_EQ(w.count(VocStr(786)), 1);
    EXPECT_TRUE(w.contains("2 " + VocStr(786) + " " + a + kCrLf + "O1 " + VocStr(787) + " I1 OBJE" + kCrLf + "M1 OBJE" + kCrLf))
        << w.left(3000).toStdString();
    EXPECT_FALSE(w.contains("F9"));
    EXPECT_FALSE(w.contains("110000000"));
    // The empty ones are each a missing file, once, as are the three that are not there.
    EXPECT_EQ(w.count(VocStr(779)), 203);
}

TEST_F(ControlloArchivio, DeletingMovesTheArchiveToTheTrashAndForgetsItsVisits) {
    registry::SaveSetting(AppImpostazioni, SezioneCrono, "1", archivio.toUpper() + "|I1||2026/01/01 10:00");
    registry::SaveSetting(AppImpostazioni, SezioneCrono, "2", env.path("Altro.rdb") + "|I2||2026/01/01 10:00");
    QDir().mkpath(env.path("Cestino"));
    test::ScriviFile(env.path("Cestino/Prova.rdb"), "vecchio");

    ui->messageAnswers = {7};
    QString percorso;
    const bool rifiutato = !EliminaArchivio(percorso);
    EXPECT_EQ(percorso, archivio);
    EXPECT_TRUE(rifiutato);
    EXPECT_TRUE(QFileInfo::exists(archivio));

    ui->messageAnswers = {6};
    EXPECT_TRUE(EliminaArchivio(percorso));
    EXPECT_FALSE(QFileInfo::exists(archivio));
    EXPECT_EQ(test::LeggiFile(env.path("Cestino/Prova.rdb")), "vecchio");
    EXPECT_EQ(QDir(env.path("Cestino")).entryList(QDir::Files).size(), 2);
    const auto voci = registry::GetAllSettings(AppImpostazioni, SezioneCrono);
    ASSERT_EQ(voci.size(), 1);
    EXPECT_EQ(voci[0].first, "2");
}

TEST_F(ControlloArchivio, CompactionKeepsTheOldCopyUnderAFreeNameAndTheArchiveOpen) {
    DbArchivio->Close();
    archivio = apriArchivioNuovo("Rossi.rdb");
    riga("S1", "TITL", "S1", 0, "Titolo");
    QDir().mkpath(env.path("Old"));
    test::ScriviFile(env.path("Old/Rossi.old"), "a");
    test::ScriviFile(env.path("Old/Rossi(1).old"), "b");
    QString percorso;
    EXPECT_TRUE(CompattaArchivio(percorso, true));
    ASSERT_EQ(ui->messageNumbers().last(), 25);
    EXPECT_EQ(ui->messages.last().text.contains(env.path("Old/Rossi(2).Old")), true) << ui->messages.last().text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(env.path("Old/Rossi(2).Old")));
    ASSERT_TRUE(DbArchivio && DbArchivio->isOpen());
    EXPECT_TRUE(StessoFile(DbArchivio->Name(), archivio));
    // Repaired on the way.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1'"), 0);
}

TEST_F(ControlloArchivio, CompactingAnotherArchiveLeavesTheCurrentOneOpen) {
    const QString altro = env.copyModule("Altro.rdb");
    QString percorso = altro;
    CompattaArchivio(percorso, true);
    EXPECT_EQ(ui->messageNumbers().last(), 25);
    ASSERT_TRUE(DbArchivio && DbArchivio->isOpen());
    EXPECT_TRUE(StessoFile(DbArchivio->Name(), archivio));
    EXPECT_TRUE(QFileInfo::exists(altro));
}

TEST_F(ControlloArchivio, AFailedCompactionPutsTheArchiveBack) {
    const QString rotto = env.path("Rotto.rdb");
    test::ScriviFile(rotto, QByteArray("questo non e' un archivio").repeated(100));
    QString percorso = rotto;
    const bool compattato = CompattaArchivio(percorso, true);
    EXPECT_EQ(test::LeggiFile(rotto), QByteArray("questo non e' un archivio").repeated(100));
    // A file that is no archive is refused with its own message before anything moves,
    // never with the error report.
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{12851});
    EXPECT_FALSE(compattato);
}

// A name written from its parts as the person window writes it: the surname between its
// slashes even when it is empty, the given name and suffix only when there.
TEST(NomeDalleParti, TheSurnamesSlashesStayWhenItIsEmpty) {
    struct Caso {
        const char *nome, *cognome, *suffisso, *atteso;
    } casi[] = {
        {"Mario", "Rossi", "", "Mario /Rossi/"},
        {"Mario", "", "", "Mario //"},
        {"  Mario ", " ", "", "Mario //"},
        {"", "Rossi", "", "/Rossi/"},
        {"Mario", "Rossi", "jr", "Mario /Rossi/ jr"},
        {"Mario", "", "jr", "Mario // jr"},
        {"", "", "jr", "// jr"},
        {"", "", "", ""},
    };
    for (const Caso& c : casi) EXPECT_EQ(stirpo::NomeDalleParti(c.nome, c.cognome, c.suffisso), QString(c.atteso)) << c.nome << "|" << c.cognome;
}
