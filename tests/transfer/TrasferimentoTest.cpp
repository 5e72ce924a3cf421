#include "transfer/Trasferimento.h"

#include "files/RiparaArchivio.h"

#include "platform/jet/JetErrors.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QFileInfo>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class TrasferimentoTest : public StoreFixture {
protected:
    void TearDown() override {
        GuastoTrasferimento = nullptr;
        StoreFixture::TearDown();
    }

    // An archive of that name filled by riempi, closed again.
    QString archivio(const QString& nome, const std::function<void()>& riempi) {
        const QString p = apriArchivioNuovo(nome);
        riempi();
        DbArchivio->Close();
        DbArchivio.reset();
        return p;
    }

    // Opens an archive to look at it (closing whatever is open).
    void guarda(const QString& p) {
        if (DbArchivio) DbArchivio->Close();
        DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
        ArchivioCorrente = p;
    }

    static QStringList Ids(const QString& sql) {
        QStringList out;
        jet::Recordset rs = DbArchivio->OpenRecordset(sql);
        for (; !rs.Eof(); rs.MoveNext()) out << rs.Fields(0).toString();
        out.sort();
        return out;
    }

    static QString Testo(const QString& id, const QString& tipo) {
        return DbArchivio->Scalar("SELECT TagTesto FROM Dati WHERE TagIndiId = ? AND TagTipo = ?", {id, tipo}).toString();
    }

    int aperte(const QString& p) {
        int n = 0;
        for (const auto& db : WsArchivio.Databases())
            if (db->isOpen() && StessoFile(db->Name(), p)) ++n;
        return n;
    }
};

const char* const kContatori[] = {"NumCollezioni", "NumSorgenti", "NumNote",   "NumOggetti",    "NumAvvenimenti", "NumIntestazioni",
                                  "NumMittenti",   "NumContenuti", "NumGruppi", "NumIndividui", "NumFamiglie"};

TEST_F(TrasferimentoTest, WholeTransferShiftsEveryKindAndRaisesEveryCounter) {
    const QString da = archivio("Sorgente.rdb", [] {
        for (int i = 1; i <= 12; ++i) Riga(QString("S%1").arg(i), "TITL", 10000000, {}, QString("Fonte %1").arg(i));
        Riga("R1", "NAME", 10000000, {}, QString("Biblioteca"));
        Riga("N1", "CONC", 10000000, {}, QString("nota"));
        Riga("O1", "FILE", 10000000, {}, QVariant(), QString("/tmp/a.jpg"));
        Riga("E1", "TITL", 10000000, {}, QString("Guerra"));
        Riga("G1", "NAME", 10000000, {}, QString("Gruppo"));
        Riga("M1", "NAME", 10000000, {}, QString("Io"));
        Riga("C1", "SUBM", 10000000, {}, QString("M1"));
        Persona("I1", "Anna /Rossi/", "F");
        Persona("I2", "Bruno /Verdi/", "M");
        FamigliaProva("F1", "I2", "I1", {}, {});
        Figlio("I1", "F1", QString("A"));
        Riga("I1", "SOUR", 30000000, {}, QString("S2"));
        for (auto [c, v] : {std::pair{"NumSorgenti", 12}, {"NumCollezioni", 1}, {"NumNote", 1}, {"NumOggetti", 1},
                            {"NumAvvenimenti", 1}, {"NumGruppi", 1}, {"NumMittenti", 1}, {"NumContenuti", 1},
                            {"NumIndividui", 2}, {"NumFamiglie", 1}, {"NumIntestazioni", 0}})
            Contatore(c, v);
        // The archive's own header, and a pointer to it.
        Riga("H0", "DEST", 20000000, {}, QString("x"));
        Riga("C0", "HEAD", 30000000, {}, QString("H0"));
    });
    const QString a = archivio("Destinazione.rdb", [] {
        for (const char* c : kContatori) Contatore(c, 30);
        Contatore("NumIntestazioni", 3);
    });
    ui->messageAnswers = {6};
    EXPECT_TRUE(RdbImpEx(da, a, 1, 0));
    // The confirmation names the two archives and what is about to be copied; once the
    // copy stands, its end is said with the records copied.
    ASSERT_EQ(ui->messageNumbers(), (QVector<int>{10504, 10505}));
    EXPECT_TRUE(UltimoTrasferimento().confermato);
    EXPECT_EQ(UltimoTrasferimento().individui, 2);
    EXPECT_EQ(UltimoTrasferimento().famiglie, 1);
    EXPECT_EQ(UltimoTrasferimento().altriRecord, 21);   // 12 sources, R N O E G M, two submissions, the header
    for (const MessageRequest& m : ui->messages) {
        EXPECT_TRUE(m.text.contains(da));
        EXPECT_TRUE(m.text.contains(a));
        EXPECT_TRUE(m.text.contains("(individui: 2, famiglie: 1, altri record: 21)")) << m.text.toStdString();
        EXPECT_FALSE(m.text.contains("^"));
    }
    EXPECT_TRUE(ui->messages[0].text.contains("Record da copiare: 24 ("));
    EXPECT_TRUE(ui->messages[0].text.contains(QString("righe di dati: %1").arg(UltimoTrasferimento().righeDati)));
    EXPECT_TRUE(ui->messages[1].text.contains("24 record copiati"));
    EXPECT_EQ(ArchivioCorrente, da);
    EXPECT_EQ(aperte(da), 1);
    EXPECT_EQ(aperte(a), 0);

    guarda(a);
    QStringList attese;
    for (int i = 31; i <= 42; ++i) attese << QString("S%1").arg(i);
    attese.sort();
    EXPECT_EQ(Ids("SELECT DISTINCT TagIndiId FROM Dati WHERE TagIndiId LIKE 'S%'"), attese);
    EXPECT_EQ(LeggiContatore("NumSorgenti"), 43);
    for (const char* c : kContatori)
        if (QString(c) != "NumIntestazioni") EXPECT_GT(LeggiContatore(c), 30) << c;
    EXPECT_EQ(LeggiContatore("NumIntestazioni"), 4);
    EXPECT_EQ(Testo("C30", "HEAD"), "H3");
    EXPECT_TRUE(Esiste("H3", 20000000));
    EXPECT_EQ(Testo("I31", "SOUR"), "S32");
    EXPECT_EQ(Testo("C31", "SUBM"), "M31");
    EXPECT_EQ(Ids("SELECT IndiId FROM Individuo"), (QStringList{"I31", "I32"}));
    EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I31'").toString(), "Anna /Rossi/");
    EXPECT_EQ(Ids("SELECT FamConiugeId FROM RelConiugi"), (QStringList{"F31", "F31"}));
    EXPECT_EQ(DbArchivio->Scalar("SELECT TipoFamId FROM RelFigli WHERE IndiId = 'I31'").toString(), "A");
    EXPECT_EQ(Testo("F31", "HUSB"), "I32");
    // A long text keeps its place; a pointer-free value is copied as it was.
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagNota FROM Dati WHERE TagIndiId = 'O31'").toString(), "/tmp/a.jpg");
    EXPECT_EQ(Testo("E31", "TITL"), "Guerra");
}

TEST_F(TrasferimentoTest, WideningStaysAfterARefusal) {
    const QString lungo(120, QLatin1Char('x'));
    const QString da = archivio("Sorgente.rdb", [&] {
        DbArchivio->SetFieldSize("Dati", "TagTesto", 200);
        Riga("S1", "TITL", 10000000, {}, lungo);
        Contatore("NumSorgenti", 1);
    });
    const QString a = archivio("Destinazione.rdb", [] {
        DbArchivio->SetFieldSize("Dati", "TagTesto", 80);
        Riga("S1", "TITL", 10000000, {}, QString("mia"));
        Contatore("NumSorgenti", 2);
    });
    ui->messageAnswers = {7};
    RdbImpEx(da, a, 1, 0);
    EXPECT_EQ(ui->messageNumbers().back(), 10504);   // asked, and answered no: no end said
    EXPECT_FALSE(UltimoTrasferimento().confermato);
    guarda(a);
    EXPECT_EQ(DbArchivio->FieldSize("Dati", "TagTesto"), 120);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId LIKE 'S%'"), 1);
    EXPECT_EQ(LeggiContatore("NumSorgenti"), 2);
}

TEST_F(TrasferimentoTest, WideningSetsTheTextLengthInEffect) {
    const QString lungo(120, QLatin1Char('y'));
    const QString da = archivio("Sorgente.rdb", [&] {
        DbArchivio->SetFieldSize("Dati", "TagTesto", 200);
        Riga("S1", "TITL", 10000000, {}, lungo);
    });
    const QString a = archivio("Destinazione.rdb", [] { DbArchivio->SetFieldSize("Dati", "TagTesto", 80); });
    int vista = 0;
    GuastoTrasferimento = [&](const char* passo) {
        if (QString(passo) == "contatori") vista = LunghezzaTesto;
    };
    ui->messageAnswers = {6};
    RdbImpEx(da, a, 1, 0);
    EXPECT_EQ(vista, 120);
    guarda(a);
    EXPECT_EQ(Testo("S1", "TITL"), lungo);
}

TEST_F(TrasferimentoTest, PartialSourcesBringTheirNotesAndWhatTheNotesPointTo) {
    const QString da = archivio("Sorgente.rdb", [] {
        Riga("S1", "TITL", 10000000, {}, QString("uno"));
        Riga("S1", "NOTE", 20000000, {}, QString("N4"));
        Riga("S2", "TITL", 10000000, {}, QString("due"));
        Riga("N4", "CONC", 10000000, {}, QString("nota"));
        Riga("N4", "OBJE", 20000000, {}, QString("O2"));
        Riga("N5", "CONC", 10000000, {}, QString("altra"));
        Riga("O2", "FILE", 10000000, {}, QVariant(), QString("a.jpg"));
        Riga("O3", "FILE", 10000000, {}, QVariant(), QString("b.jpg"));
        Persona("I1", "Anna /Rossi/");
    });
    const QString a = archivio("Destinazione.rdb", [] {
        Contatore("NumSorgenti", 10);
        Contatore("NumNote", 20);
        Contatore("NumOggetti", 30);
        Contatore("NumIndividui", 40);
    });
    ui->messageAnswers = {6};
    RdbImpEx(da, a, 2, 10000000);
    guarda(a);
    EXPECT_EQ(Ids("SELECT DISTINCT TagIndiId FROM Dati WHERE TagIndiId NOT IN ('H0', 'M0', 'C0')"),
              (QStringList{"N24", "O32", "S11", "S12"}));
    EXPECT_EQ(Testo("S11", "NOTE"), "N24");
    EXPECT_EQ(Testo("N24", "OBJE"), "O32");
    EXPECT_EQ(LeggiContatore("NumSorgenti"), 13);
    EXPECT_EQ(LeggiContatore("NumNote"), 25);
    EXPECT_EQ(LeggiContatore("NumOggetti"), 33);
    // Nothing of this kind was copied: its counter stays.
    EXPECT_EQ(LeggiContatore("NumIndividui"), 40);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 0);
}

TEST_F(TrasferimentoTest, PartialOfEveryKindButHeadersCollectsNothing) {
    const QString da = archivio("Sorgente.rdb", [] {
        for (const char* id : {"R1", "S1", "N1", "O1", "E1", "M1", "C1", "G1"}) Riga(id, "NAME", 10000000, {}, QString("x"));
        Riga("S1", "_GROUP", 20000000, {}, QString("G1"));
        Riga("N1", "INDI", 20000000, {}, QString("I1"));
        Riga("H1", "DEST", 10000000, {}, QString("y"));
        Persona("I1", "Anna /Rossi/");
        Riga("I1", "SEX", 30000000, {}, QString("F"));
        FamigliaProva("F1", "I1", "I2");
    });
    const QString a = archivio("Destinazione.rdb", [] {});
    ui->messageAnswers = {6};
    RdbImpEx(da, a, 2, TipiSenzaIntestazioni);
    guarda(a);
    EXPECT_EQ(Ids("SELECT DISTINCT TagIndiId FROM Dati WHERE TagIndiId NOT IN ('H0', 'M0', 'C0')"),
              (QStringList{"C2", "E1", "G1", "M2", "N1", "O1", "R1", "S1"}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 0);
    EXPECT_EQ(Testo("S1", "_GROUP"), "G1");
}

TEST_F(TrasferimentoTest, PartialBringsTheIndividualsAFamilyNames) {
    const QString da = archivio("Sorgente.rdb", [] {
        Riga("S1", "TITL", 10000000, {}, QString("uno"));
        Riga("S1", "FAM", 20000000, {}, QString("F3"));
        FamigliaProva("F3", "I7", "I8");
        Persona("I7", "Carlo /Neri/", "M");
        Persona("I8", "Dora /Neri/", "F");
        Persona("I9", "Ezio /Altri/", "M");
    });
    const QString a = archivio("Destinazione.rdb", [] {
        Contatore("NumIndividui", 20);
        Contatore("NumFamiglie", 5);
    });
    ui->messageAnswers = {6};
    RdbImpEx(da, a, 2, 10000000);
    guarda(a);
    EXPECT_EQ(Testo("F8", "HUSB"), "I27");
    EXPECT_EQ(Ids("SELECT IndiId FROM Individuo"), (QStringList{"I27", "I28"}));
    EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I27'").toString(), "Carlo /Neri/");
    EXPECT_EQ(Ids("SELECT IndiId FROM RelConiugi WHERE FamConiugeId = 'F8'"), (QStringList{"I27", "I28"}));
    EXPECT_EQ(LeggiContatore("NumIndividui"), 29);
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 9);
}

TEST_F(TrasferimentoTest, OddPointersAreCopiedUnchangedAndReportedOnce) {
    const QString da = archivio("Sorgente.rdb", [] {
        Riga("S1", "TITL", 10000000, {}, QString("uno"));
        Riga("S1", "NOTE", 20000000, {}, QString("O'X"));
        Riga("S1", "OBJE", 30000000, {}, QString("O'Y"));
        Riga("S2", "REPO", 10000000, {}, QString("R9"));
    });
    const QString a = archivio("Destinazione.rdb", [] { Contatore("NumCollezioni", 4); });
    ui->messageAnswers = {1, 6};
    RdbImpEx(da, a, 2, 10000000);
    ASSERT_EQ(ui->messageNumbers(), (QVector<int>{10500, 10504, 10505}));
    EXPECT_TRUE(ui->messages[0].text.contains("S1 NOTE O'X"));
    EXPECT_TRUE(ui->messages[0].text.contains("S1 OBJE O'Y"));
    // R13 names a repository the target does not hold.
    EXPECT_TRUE(ui->messages[0].text.contains("R13"));
    // A value copied unchanged is listed once, not again among the pointers to missing records.
    EXPECT_EQ(ui->messages[0].text.count("O'X"), 1);
    EXPECT_EQ(ui->messages[0].text.count("O'Y"), 1);
    guarda(a);
    EXPECT_EQ(Testo("S1", "NOTE"), "O'X");
    EXPECT_EQ(Testo("S2", "REPO"), "R13");
}

TEST_F(TrasferimentoTest, RefusalOrErrorLeavesTheTargetAsItWas) {
    const QString da = archivio("Sorgente.rdb", [] {
        Riga("S1", "TITL", 10000000, {}, QString("uno"));
        Persona("I1", "Anna /Rossi/");
        FamigliaProva("F1", "I1", "I2", {"I3"});
    });
    const QString a = archivio("Destinazione.rdb", [] {
        Riga("S1", "TITL", 10000000, {}, QString("mia"));
        Contatore("NumSorgenti", 2);
    });
    auto righe = [&] {
        guarda(a);
        QStringList r = Ids("SELECT TagIndiId || ':' || TagTipo || ':' || IFNULL(TagTesto, '') FROM Dati");
        r << Ids("SELECT IndiId FROM Individuo") << Ids("SELECT IndiId FROM RelConiugi") << Ids("SELECT IndiId FROM RelFigli");
        r << QString::number(LeggiContatore("NumSorgenti"));
        DbArchivio->Close();
        DbArchivio.reset();
        return r;
    };
    const QStringList prima = righe();
    ArchivioCorrente.clear();

    // The closing report (the family names persons the source does not hold), then "no".
    ui->messageAnswers = {1, 7};
    RdbImpEx(da, a, 1, 0);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{10500, 10504}));
    EXPECT_EQ(righe(), prima);

    for (const char* passo : {"dati", "individui", "coniugi", "figli", "contatori"}) {
        ui->messages.clear();
        GuastoTrasferimento = [passo](const char* p) {
            if (QString(p) == passo) throw jet::JetError(jet::Err::DiskFull, "disk full");
        };
        RdbImpEx(da, a, 1, 0);
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{59}) << passo;
        EXPECT_TRUE(ui->messages[0].text.contains("RdbImpEx")) << passo;
        EXPECT_EQ(ArchivioCorrente, da);
        EXPECT_EQ(aperte(da), 1);
        EXPECT_EQ(aperte(a), 0);
        EXPECT_EQ(righe(), prima) << passo;
    }
}

TEST_F(TrasferimentoTest, ASourceThatIsNoArchiveWritesNothing) {
    const QString a = archivio("Destinazione.rdb", [] { Riga("S1", "TITL", 10000000, {}, QString("mia")); });
    const QString da = env.dir() + "/Finto.rdb";
    QFile f(da);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("questo non e' un archivio");
    f.close();
    EXPECT_FALSE(RdbImpEx(da, a, 1, 0));
    EXPECT_FALSE(ui->messageNumbers().contains(10504));
    EXPECT_FALSE(ui->messages.isEmpty());
    guarda(a);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId IN ('S1', 'H0', 'M0', 'C0')"));
}

TEST_F(TrasferimentoTest, ANewTargetIsCreatedAndTheSameFileIsRefused) {
    const QString da = archivio("Sorgente.rdb", [] { Riga("S1", "TITL", 10000000, {}, QString("uno")); });
    const QString a = env.dir() + "/Nuovo.rdb";
    ui->messageAnswers = {6};
    EXPECT_TRUE(RdbImpEx(da, a, 1, 0));
    ASSERT_TRUE(QFileInfo(a).isFile());
    guarda(a);
    EXPECT_EQ(Testo("S1", "TITL"), "uno");

    ui->messages.clear();
    EXPECT_FALSE(RdbImpEx(da, da, 1, 0));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{508});
}

TEST_F(TrasferimentoTest, TheTemporaryArchiveIsFilledWithoutAQuestion) {
    const QString da = archivio("Sorgente.rdb", [] { Riga("N1", "CONC", 10000000, {}, QString("nota")); });
    NuovoArchivio(ArchivioTrasferimento(), false, 0);
    RdbImpEx(da, ArchivioTrasferimento(), 2, 1000000);
    EXPECT_FALSE(ui->messageNumbers().contains(10504));
    EXPECT_FALSE(ui->messageNumbers().contains(10505));
    EXPECT_TRUE(UltimoTrasferimento().confermato);
    EXPECT_EQ(ArchivioCorrente, da);
    guarda(ArchivioTrasferimento());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'N1'"), 1);
}

TEST_F(TrasferimentoTest, InterruptDoesNotStopTheCopyButOutlivesIt) {
    const QString da = archivio("Sorgente.rdb", [] { Riga("S1", "TITL", 10000000, {}, QString("uno")); });
    const QString a = archivio("Destinazione.rdb", [] {});
    GuastoTrasferimento = [](const char* passo) {
        if (QString(passo) == "individui") Interruzione = 1;
    };
    ui->messageAnswers = {6};
    RdbImpEx(da, a, 1, 0);
    EXPECT_TRUE(UltimoTrasferimento().confermato);
    EXPECT_EQ(Interruzione, 1);
    Interruzione = 0;
    guarda(a);
    EXPECT_EQ(Testo("S1", "TITL"), "uno");
}

// A group whose members are a person, a family and a source: every kind of transfer
// renumbers each member by its own letter, and the target checks clean.
TEST_F(TrasferimentoTest, AGroupKeepsItsMembersInEveryKindOfTransfer) {
    const QString da = archivio("Sorgente.rdb", [] {
        Persona("I1", "Anna /Rossi/", "F");
        Persona("I2", "Bruno /Verdi/", "M");
        FamigliaProva("F1", "I2", "I1");
        Riga("S1", "TITL", 10000000, {}, QString("Registro"));
        Riga("G1", "NAME", 10000000, {}, QString("Famiglia Rossi"));
        Riga("G1", "_GPART", 20000000, {}, QString("I1"));
        Riga("G1", "_GPART", 30000000, {}, QString("F1"));
        Riga("G1", "_GPART", 40000000, {}, QString("S1"));
        Contatore("NumIndividui", 3);
        Contatore("NumFamiglie", 2);
        Contatore("NumSorgenti", 2);
        Contatore("NumGruppi", 2);
    });
    struct Caso {
        const char* nome;
        bool nuovo;        // the target does not exist yet
        bool temporaneo;   // the partial export's own archive
        quint8 modo;
        qint32 tipi;
    };
    const Caso casi[] = {{"whole", false, false, 1, 0},
                         {"partial, groups only", false, false, 2, 1},
                         {"whole into a new archive", true, false, 1, 0},
                         {"partial into the export's archive", false, true, 2, 1}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QString a;
        if (c.temporaneo) {
            a = ArchivioTrasferimento();
            NuovoArchivio(a, false, 0);
            DbArchivio->Close();
            DbArchivio.reset();
        } else {
            a = env.path(QString("Destinazione%1.rdb").arg(int(&c - casi)));
            if (!c.nuovo)
                archivio(QFileInfo(a).fileName(), [] {
                    Contatore("NumIndividui", 20);
                    Contatore("NumFamiglie", 5);
                    Contatore("NumSorgenti", 30);
                    Contatore("NumGruppi", 3);
                });
        }
        ui->messages.clear();
        ui->messageAnswers = {6};
        RdbImpEx(da, a, c.modo, c.tipi);
        ASSERT_TRUE(UltimoTrasferimento().confermato);
        EXPECT_TRUE(UltimoTrasferimento().puntatoriSenzaRecord.isEmpty()) << UltimoTrasferimento().puntatoriSenzaRecord.join(' ').toStdString();
        EXPECT_TRUE(UltimoTrasferimento().puntatoriInvariati.isEmpty());
        EXPECT_FALSE(ui->messageNumbers().contains(10500));

        guarda(a);
        const bool spostato = !c.nuovo && !c.temporaneo;
        const QString g = spostato ? "G4" : "G1";
        const QString i = spostato ? "I21" : "I1";
        const QString f = spostato ? "F6" : "F1";
        const QString s = spostato ? "S31" : "S1";
        EXPECT_EQ(Ids(QString("SELECT TagTesto FROM Dati WHERE TagIndiId = '%1' AND TagTipo = '_GPART'").arg(g)),
                  (QStringList{f, i, s}));
        EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = ?", {i}).toString(), "Anna /Rossi/");
        EXPECT_EQ(Ids(QString("SELECT IndiId FROM RelConiugi WHERE FamConiugeId = '%1'").arg(f)).size(), 2);
        EXPECT_EQ(Testo(s, "TITL"), "Registro");
        bool trovato = false;
        EXPECT_EQ(RiparaArchivio(*DbArchivio, true, trovato), VocStr(491) + "\r\n\r\n");
        EXPECT_FALSE(trovato);
        DbArchivio->Close();
        DbArchivio.reset();
    }
}

// A target whose counters sit below records it holds: the copies get numbers above
// them, and no record of the target gains a row of the source.
TEST_F(TrasferimentoTest, AStaleCounterOfTheTargetMergesNothing) {
    const QString da = archivio("Sorgente.rdb", [] {
        Riga("S1", "TITL", 10000000, {}, QString("Fonte nuova"));
        Persona("I1", "Carla /Neri/", "F");
        Riga("I1", "SOUR", 30000000, {}, QString("S1"));
    });
    const QString a = archivio("Destinazione.rdb", [] {
        for (int n = 1; n <= 4; ++n) Riga(QString("S%1").arg(n), "TITL", 10000000, {}, QString("Vecchia %1").arg(n));
        Persona("I3", "Dino /Bassi/", "M");
        Riga("I3", "OCCU", 30000000, {}, QString("Fabbro"));
        Contatore("NumSorgenti", 0);
        Contatore("NumIndividui", 1);
    });
    ui->messageAnswers = {6};
    RdbImpEx(da, a, 1, 0);
    ASSERT_TRUE(UltimoTrasferimento().confermato);
    guarda(a);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'TITL' GROUP BY TagIndiId ORDER BY COUNT(*) DESC LIMIT 1"), 1);
    EXPECT_EQ(Testo("S6", "TITL"), "Fonte nuova");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Testo(QString("S%1").arg(n), "TITL"), QString("Vecchia %1").arg(n));
    EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I5'").toString(), "Carla /Neri/");
    EXPECT_EQ(Testo("I5", "SOUR"), "S6");
    EXPECT_EQ(Ids("SELECT IndiId FROM Individuo"), (QStringList{"I3", "I5"}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I3'"), 1);
    EXPECT_EQ(LeggiContatore("NumSorgenti"), 7);
    EXPECT_EQ(LeggiContatore("NumIndividui"), 6);
}

}  // namespace
