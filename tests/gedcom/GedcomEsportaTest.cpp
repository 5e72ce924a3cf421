#include "gedcom/Codifiche.h"
#include "gedcom/Condivise.h"
#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomLettura.h"
#include "platform/jet/Jet.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// The lines of an exported file, its byte-order mark and CR LF taken off.
QStringList Linee(const QString& path, bool utf8) {
    QByteArray b = LeggiFile(path);
    if (utf8) {
        EXPECT_TRUE(b.startsWith("\xEF\xBB\xBF"));
        b = b.mid(3);
    }
    EXPECT_TRUE(b.endsWith("0 TRLR\r\n"));
    const QString t = utf8 ? Utf8InUnicode(b) : AnsiInUnicode(b);
    QStringList righe = t.split(QStringLiteral("\r\n"));
    if (!righe.isEmpty() && righe.back().isEmpty()) righe.removeLast();
    return righe;
}

// The lines of one record, from its level-0 line to the next one.
QStringList Record(const QStringList& righe, const QString& testa) {
    const qsizetype i = righe.indexOf(testa);
    if (i < 0) return {};
    QStringList out{righe[i]};
    for (qsizetype k = i + 1; k < righe.size() && !righe[k].startsWith(QLatin1String("0 ")); ++k) out << righe[k];
    return out;
}

QStringList RecordDi(const QStringList& righe) {
    QStringList out;
    for (const QString& r : righe)
        if (r.startsWith(QLatin1String("0 "))) out << r;
    return out;
}

void Data(const QString& id, qint64 genitore, qint64 chiave, const QString& testo, const QVariant& d1,
          const QVariant& d2 = QVariant()) {
    DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1, TagData2) "
                                       "VALUES (?, 'DATE', ?, ?, ?, ?, ?)"),
                        {id, QString::number(genitore), chiave, testo, d1, d2});
}

void Nota(const QString& id, const QString& tag, qint64 chiave, const QString& prop, const QString& nota) {
    Riga(id, tag, chiave, prop, QVariant(), nota);
}

void Persone(int quante) {
    DbArchivio->BeginTrans();
    for (int i = 1; i <= quante; ++i) Persona(QStringLiteral("I%1").arg(i), "A /B/", "M");
    DbArchivio->CommitTrans();
}

// A presenter that presses "Interrompi" at the first progress report.
class PresenterInterrompe : public ScriptedPresenter {
public:
    void progress(const QString& caption, qint64 value, qint64 maximum) override {
        ScriptedPresenter::progress(caption, value, maximum);
        Interruzione = 1;
    }
};

class GedcomEsporta : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        CodicePaginaAnsi = 1252;
        ASSERT_TRUE(NuovoArchivio(env.path("Prova.rdb"), false, 0));
        proprietario = VocStr(9401);
        file = env.path("out.ged");
    }
    void TearDown() override {
        Interruzione = 0;
        StoreFixture::TearDown();
    }

    EsitoEsportazione esporta(quint8 modo = 0, bool utf8 = false) {
        o.Modo = modo;
        o.Utf8 = utf8;
        o.File = file;
        return EsportaGedcom(o);
    }
    QStringList esportaLinee(quint8 modo = 0, bool utf8 = false) {
        const EsitoEsportazione e = esporta(modo, utf8);
        EXPECT_TRUE(e.scritto);
        return Linee(file, utf8);
    }

    OpzioniEsportazione o;
    QString proprietario;
    QString file;
};

}  // namespace

TEST_F(GedcomEsporta, ANewArchiveGivesTheHeaderSubmitterSubmissionAndTrailer) {
    const EsitoEsportazione e = esporta();
    ASSERT_TRUE(e.scritto);
    EXPECT_TRUE(LeggiFile(file).startsWith("0 HEAD\r\n"));
    EXPECT_EQ(Linee(file, false),
              QStringList({"0 HEAD", "1 SOUR Radicario", "2 VERS " + VersioneProgramma(), "1 DEST Borsa di Radicario Caffè",
                           "1 GEDC", "2 VERS 5.5", "2 FORM LINEAGE-LINKED", "1 CHAR ANSI",
                           "2 VERS 1252", "1 SUBM @M0@", "1 SUBN @C0@", "0 @M0@ SUBM", "1 NAME " + proprietario,
                           "0 @C0@ SUBN", "1 SUBM @M0@", "1 FAMF " + proprietario, "0 TRLR"}));
    EXPECT_EQ(e.records, 3);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({1960}));
    EXPECT_EQ(ParametroMessaggio[2], "3");
}

TEST_F(GedcomEsporta, Utf8PutsItsCharLineInTheFileAndLeavesTheArchiveAsItWas) {
    const QStringList prima = Righe("H0");
    const QStringList righe = esportaLinee(0, true);
    EXPECT_TRUE(LeggiFile(file).startsWith("\xEF\xBB\xBF"
                                           "0 HEAD\r\n"));
    EXPECT_EQ(Record(righe, "0 HEAD"),
              QStringList({"0 HEAD", "1 SOUR Radicario", "2 VERS " + VersioneProgramma(), "1 DEST Borsa di Radicario Caffè",
                           "1 GEDC", "2 VERS 5.5", "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8", "1 SUBM @M0@",
                           "1 SUBN @C0@"}));
    EXPECT_EQ(Righe("H0"), prima);
}

TEST_F(GedcomEsporta, AHeaderWithoutCharGetsOneAtTheFirstFreeTopPlace) {
    DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'H0' AND TagKey IN (40000000, 40100000)");
    DbArchivio->Execute("UPDATE Dati SET TagKey = 70000000 WHERE TagIndiId = 'H0' AND TagKey = 60000000");
    EXPECT_EQ(Record(esportaLinee(0, true), "0 HEAD").mid(7),
              QStringList({"1 CHAR UTF-8", "1 SUBM @M0@", "1 SUBN @C0@"}));
}

TEST_F(GedcomEsporta, AnIndividualReadsNameRowsSexRowsAndFamilies) {
    Persona("I1", "Mario /Rossi/", "M");
    Sotto("I1", "GIVN", 10000000, 10100000, "Mario");
    Riga("I1", "BIRT", 30000000);
    Data("I1", 30000000, 30100000, "!!ABT/$$", jet::DaySerial(1850, 3, 5));
    Sotto("I1", "PLAC", 30000000, 30200000, "Roma");
    Nota("I1", "NOTE", 40000000, {}, "prima riga\r\nseconda riga");
    Riga("I1", "NOTE", 50000000, {}, "N1");
    Riga("I1", "OCCU", 60000000, {}, "fabbro");
    ConiugeIn("I1", "F2");
    ConiugeIn("I1", "F1");
    DbArchivio->Execute("UPDATE RelConiugi SET OrdineConiugi = 1 WHERE FamConiugeId = 'F2'");
    Figlio("I1", "F7", "A");
    Figlio("I1", "F8");
    DbArchivio->Execute("UPDATE RelFigli SET OrdineGenitori = 1 WHERE FamFiglioId = 'F8'");
    Riga("F1", "HUSB", 10000000, {}, "I1");
    EXPECT_EQ(Record(esportaLinee(), "0 @I1@ INDI"),
              QStringList({"0 @I1@ INDI", "1 NAME Mario /Rossi/", "2 GIVN Mario", "1 SEX M", "1 BIRT",
                           "2 DATE ABT 5 MAR 1850", "2 PLAC Roma", "1 NOTE prima riga", "2 CONT seconda riga",
                           "1 NOTE @N1@", "1 OCCU fabbro", "1 FAMS @F1@", "1 FAMS @F2@", "1 FAMC @F7@",
                           "2 PEDI Adopted", "1 FAMC @F8@"}));
}

// No SEX line for a sex that is not set.
TEST_F(GedcomEsporta, AnIndividualWithoutRowsHasNameAndFamilies) {
    Persona("I1", QString(), QVariant());
    ConiugeIn("I1", "F1");
    Riga("F1", "HUSB", 10000000, {}, "I1");
    EXPECT_EQ(Record(esportaLinee(), "0 @I1@ INDI"), QStringList({"0 @I1@ INDI", "1 NAME", "1 FAMS @F1@"}));
}

TEST_F(GedcomEsporta, FamiliesAndOtherRecordsInTheirOrder) {
    Persona("I1", "A /B/", "M");
    Persona("I2", "C /D/", "F");
    Persona("I3", "E /B/", "F");
    FamigliaProva("F1", "I1", "I2", {"I3"}, "B");
    Riga("F1", "MARR", 30000000);
    Data("F1", 30000000, 30100000, "!!BETAND/$$", jet::DaySerial(1901, 3, 5), jet::DaySerial(1902, 4, 7));
    Nota("N1", "NOTE", 10000000, {}, "la nota\r\nin due righe\r\n");
    Riga("N1", "REFN", 20000000, {}, "12");
    Riga("S1", "TITL", 10000000, {}, "Registro");
    Riga("S1", "OBJE", 20000000);
    Nota("S1", "FILE", 20100000, "20000000", "c:/foto.jpg");
    Riga("S1", "REPO", 30000000, {}, "R1");
    Riga("R1", "NAME", 10000000, {}, "Archivio di Stato");
    Riga("O1", "FILE", 10000000, {}, QVariant(), "foto.jpg");
    const QStringList righe = esportaLinee();
    EXPECT_EQ(RecordDi(righe), QStringList({"0 HEAD", "0 @M0@ SUBM", "0 @C0@ SUBN", "0 @I1@ INDI", "0 @I2@ INDI",
                                            "0 @I3@ INDI", "0 @F1@ FAM", "0 @R1@ REPO", "0 @S1@ SOUR",
                                            "0 @N1@ NOTE la nota", "0 @O1@ OBJE", "0 TRLR"}));
    EXPECT_EQ(Record(righe, "0 @F1@ FAM"), QStringList({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR",
                                                        "2 DATE BET 5 MAR 1901 AND 7 APR 1902", "1 CHIL @I3@"}));
    EXPECT_EQ(Record(righe, "0 @I3@ INDI"), QStringList({"0 @I3@ INDI", "1 NAME E /B/", "1 SEX F", "1 FAMC @F1@", "2 PEDI Birth"}));
    EXPECT_EQ(Record(righe, "0 @N1@ NOTE la nota"),
              QStringList({"0 @N1@ NOTE la nota", "1 CONT in due righe", "1 CONT", "1 REFN 12"}));
    EXPECT_EQ(Record(righe, "0 @S1@ SOUR"),
              QStringList({"0 @S1@ SOUR", "1 TITL Registro", "1 OBJE", "2 FILE c:/foto.jpg", "1 REPO @R1@"}));
    EXPECT_EQ(Record(righe, "0 @O1@ OBJE"), QStringList({"0 @O1@ OBJE", "1 FILE foto.jpg"}));
}

TEST_F(GedcomEsporta, IdsAbove32767KeepTheirNumericOrderAndTheirFamilies) {
    for (const char* id : {"I100000", "I32768", "I9", "I32767"}) {
        Persona(id, QStringLiteral("N /%1/").arg(id), "M");
        ConiugeIn(id, QStringLiteral("F4%1").arg(id + 1));
        Riga(QStringLiteral("F4%1").arg(id + 1), "HUSB", 10000000, {}, id);
    }
    Riga("S70000", "TITL", 10000000, {}, "b");
    Riga("S40000", "TITL", 10000000, {}, "a");
    const QStringList righe = esportaLinee();
    EXPECT_EQ(RecordDi(righe).mid(3), QStringList({"0 @I9@ INDI", "0 @I32767@ INDI", "0 @I32768@ INDI", "0 @I100000@ INDI",
                                                   "0 @F49@ FAM", "0 @F432767@ FAM", "0 @F432768@ FAM",
                                                   "0 @F4100000@ FAM", "0 @S40000@ SOUR", "0 @S70000@ SOUR", "0 TRLR"}));
    EXPECT_EQ(Record(righe, "0 @I100000@ INDI").last(), "1 FAMS @F4100000@");
    EXPECT_EQ(Record(righe, "0 @I32768@ INDI").last(), "1 FAMS @F432768@");
}

// People entered in the order of their numbers are read in the table's order; any
// other table (a person twice, a number out of order, IDs equal but for case) is sorted.
// Either way the file is the same: people by number, rows by key, each row once.
TEST_F(GedcomEsporta, PeopleComeByNumberWhateverTheTableOrder) {
    struct Caso {
        std::vector<const char*> ordine;
        QStringList attesi;
    };
    const std::vector<Caso> casi = {
        {{"I1", "I2", "I10"}, {"0 @I1@ INDI", "0 @I2@ INDI", "0 @I10@ INDI"}},
        {{"I10", "I2", "I1"}, {"0 @I1@ INDI", "0 @I2@ INDI", "0 @I10@ INDI"}},
        {{"I1", "I2", "I2", "I10"}, {"0 @I1@ INDI", "0 @I2@ INDI", "0 @I10@ INDI"}},
        {{"I1", "X2", "I3"}, {"0 @I1@ INDI", "0 @X2@ INDI", "0 @I3@ INDI"}},
        {{"I1", "I3", "X2"}, {"0 @I1@ INDI", "0 @X2@ INDI", "0 @I3@ INDI"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.attesi.join(' ').toStdString());
        DbArchivio->Execute("DELETE FROM Individuo");
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId NOT IN ('H0', 'M0', 'C0')");
        for (const char* id : c.ordine) Persona(id, QStringLiteral("N /%1/").arg(id), "M");
        for (const char* id : {"I1", "I2", "I3", "I10", "X2"}) {
            Riga(id, "OCCU", 60000000, {}, "b");
            Riga(id, "OCCU", 50000000, {}, "a");
        }
        const QStringList righe = esportaLinee();
        QStringList persone;
        for (const QString& r : RecordDi(righe))
            if (r.endsWith(QLatin1String(" INDI"))) persone << r;
        EXPECT_EQ(persone, c.attesi);
        EXPECT_EQ(Record(righe, c.attesi[1]).mid(2), QStringList({"1 SEX M", "1 OCCU a", "1 OCCU b"}));
    }
}

// A person's spouse and parent families come in the order of their own columns
// (Null first, integers, then anything else) whatever the order their rows stand in.
TEST_F(GedcomEsporta, FamilyLinksComeInTheirOrderWhateverTheTableOrder) {
    struct Link {
        const char* persona;
        const char* famiglia;
        QVariant ordine, ordine2;  // OrdineConiugi; or OrdineGenitori and OrdineFigli
    };
    struct Caso {
        std::vector<Link> coniugi, figli;
        QStringList i1, i10;  // the family lines of I1 and of I10
    };
    const QVariant null;
    const std::vector<Caso> casi = {
        {{{"I1", "F1", null}, {"I1", "F2", 1}, {"I2", "F3", null}, {"I10", "F4", null}},
         {{"I1", "F5", null, 1}, {"I1", "F6", null, 2}, {"I10", "F7", 1, null}},
         {"1 FAMS @F1@", "1 FAMS @F2@", "1 FAMC @F5@", "1 FAMC @F6@"}, {"1 FAMS @F4@", "1 FAMC @F7@"}},
        {{{"I10", "F4", null}, {"I2", "F3", null}, {"I1", "F2", 1}, {"I1", "F1", null}},
         {{"I10", "F7", 1, null}, {"I1", "F6", null, 2}, {"I1", "F5", null, 1}},
         {"1 FAMS @F1@", "1 FAMS @F2@", "1 FAMC @F5@", "1 FAMC @F6@"}, {"1 FAMS @F4@", "1 FAMC @F7@"}},
        {{{"I1", "F2", 2}, {"I1", "F1", 1}, {"I10", "F4", 7}},
         {{"I1", "F6", 1, 1}, {"I1", "F5", null, 9}, {"I10", "F7", 2, 1}, {"I10", "F8", 1, 2}},
         {"1 FAMS @F1@", "1 FAMS @F2@", "1 FAMC @F5@", "1 FAMC @F6@"},
         {"1 FAMS @F4@", "1 FAMC @F8@", "1 FAMC @F7@"}},
        {{{"I1", "F2", 1}, {"I1", "F1", null}, {"I10", "F4", null}},
         {{"I1", "F6", null, 2}, {"I1", "F5", null, null}},
         {"1 FAMS @F1@", "1 FAMS @F2@", "1 FAMC @F5@", "1 FAMC @F6@"}, {"1 FAMS @F4@"}},
        {{{"I1", "F2", "b"}, {"I1", "F1", 5}, {"I10", "F4", null}},
         {{"I1", "F6", 1, "x"}, {"I1", "F5", 1, 3}},
         {"1 FAMS @F1@", "1 FAMS @F2@", "1 FAMC @F5@", "1 FAMC @F6@"}, {"1 FAMS @F4@"}},
        {{{"I1", "F1", 1}, {"i1", "F2", 2}, {"I10", "F4", 1}},
         {{"i1", "F6", null, 2}, {"I1", "F5", null, 1}},
         {"1 FAMS @F1@", "1 FAMS @F2@", "1 FAMC @F5@", "1 FAMC @F6@"}, {"1 FAMS @F4@"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE((c.i1 + c.i10).join(' ').toStdString());
        DbArchivio->Execute("DELETE FROM Individuo");
        DbArchivio->Execute("DELETE FROM RelConiugi");
        DbArchivio->Execute("DELETE FROM RelFigli");
        for (const char* id : {"I1", "I2", "I10"}) Persona(id, QStringLiteral("N /%1/").arg(id), "M");
        for (const Link& l : c.coniugi)
            DbArchivio->Execute("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES (?, ?, ?)",
                                {l.persona, l.famiglia, l.ordine});
        for (const Link& l : c.figli)
            DbArchivio->Execute("INSERT INTO RelFigli (IndiId, FamFiglioId, OrdineGenitori, OrdineFigli) VALUES (?, ?, ?, ?)",
                                {l.persona, l.famiglia, l.ordine, l.ordine2});
        const QStringList righe = esportaLinee();
        EXPECT_EQ(Record(righe, "0 @I1@ INDI").mid(3), c.i1);
        EXPECT_EQ(Record(righe, "0 @I10@ INDI").mid(3), c.i10);
    }
}

// Records of Dati come by number and their rows by key whatever the order the rows
// stand in the table: records interleaved, numbers out of order, keys entered backwards,
// one ID written in two cases, numbers that differ only by a leading zero.
TEST_F(GedcomEsporta, RecordsComeByNumberAndRowsByKeyWhateverTheTableOrder) {
    struct R {
        const char* id;
        qint64 chiave;
        const char* testo;
    };
    struct Caso {
        std::vector<R> righe;
        QStringList attese;  // the lines of the families, in the file's order
    };
    const std::vector<Caso> casi = {
        {{{"F1", 10000000, "a"}, {"F1", 20000000, "b"}, {"F2", 10000000, "c"}, {"F10", 10000000, "d"}},
         {"0 @F1@ FAM", "1 NOTE a", "1 NOTE b", "0 @F2@ FAM", "1 NOTE c", "0 @F10@ FAM", "1 NOTE d"}},
        {{{"F10", 10000000, "d"}, {"F2", 20000000, "c2"}, {"F1", 20000000, "b"}, {"F2", 10000000, "c"}, {"F1", 10000000, "a"}},
         {"0 @F1@ FAM", "1 NOTE a", "1 NOTE b", "0 @F2@ FAM", "1 NOTE c", "1 NOTE c2", "0 @F10@ FAM", "1 NOTE d"}},
        {{{"F3", 30000000, "z"}, {"f3", 20000000, "y"}, {"F3", 10000000, "x"}},
         {"0 @F3@ FAM", "1 NOTE x", "1 NOTE y", "1 NOTE z"}},
        {{{"F1", 10000000, "b"}, {"F01", 10000000, "a"}, {"F0", 10000000, "o"}},
         {"0 @F0@ FAM", "1 NOTE o", "0 @F01@ FAM", "1 NOTE a", "0 @F1@ FAM", "1 NOTE b"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.attese.join(' ').toStdString());
        DbArchivio->Execute("DELETE FROM Individuo");
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId NOT IN ('H0', 'M0', 'C0')");
        Persona("I1", "A /B/", "M");  // families are written only with people
        for (const R& r : c.righe) Riga(r.id, "NOTE", r.chiave, {}, QVariant(), r.testo);
        Riga("S2", "TITL", 10000000, {}, "secondo");
        Riga("S1", "TITL", 10000000, {}, "primo");
        const QStringList righe = esportaLinee();
        const qsizetype da = righe.indexOf(c.attese.first());
        ASSERT_GE(da, 0);
        EXPECT_EQ(righe.mid(da, c.attese.size()), c.attese);
        EXPECT_EQ(righe.mid(da + c.attese.size(), 4), QStringList({"0 @S1@ SOUR", "1 TITL primo", "0 @S2@ SOUR", "1 TITL secondo"}));
    }
}

TEST_F(GedcomEsporta, StandardModeLeavesOutTheProgramsOwnTagsAndRecords) {
    Persona("I1", "A /B/", "M");
    Riga("I1", "_MARK", 30000000, {}, "Y");
    Sotto("I1", "NOTE", 30000000, 30100000, "sotto il segno");
    Sotto("I1", "DATE", 30100000, 30101000, "x");
    Riga("I1", "_HIST", 40000000, {}, "E1");
    Riga("I1", "RESI", 50000000);
    Sotto("I1", "_SREP", 50000000, 50100000, "cartella");
    Sotto("I1", "PLAC", 50000000, 50200000, "Pisa");
    Riga("E1", "NAME", 10000000, {}, "Guerra");
    Riga("G1", "NAME", 10000000, {}, "Confraternita");
    Riga("G1", "_GPART", 20000000, {}, "I1");
    Riga("C1", "SUBM", 10000000, {}, "M1");
    Riga("M1", "NAME", 10000000, {}, "Altro");
    const QStringList righe = esportaLinee(0);
    EXPECT_EQ(RecordDi(righe), QStringList({"0 HEAD", "0 @M0@ SUBM", "0 @M1@ SUBM", "0 @C0@ SUBN", "0 @I1@ INDI", "0 TRLR"}));
    EXPECT_EQ(Record(righe, "0 @I1@ INDI"), QStringList({"0 @I1@ INDI", "1 NAME A /B/", "1 SEX M", "1 RESI", "2 PLAC Pisa"}));
}

TEST_F(GedcomEsporta, EverythingModeWritesAllButWhatIsExcluded) {
    Persona("I1", "A /B/", "M");
    Riga("I1", "_HIST", 30000000, {}, "E1");
    Riga("I1", "_GROUP", 40000000, {}, "G1");
    Riga("I1", "_MARK", 50000000, {}, "Y");
    Riga("E1", "NAME", 10000000, {}, "Guerra");
    Riga("G1", "NAME", 10000000, {}, "Confraternita");
    Riga("G1", "_GPART", 20000000, {}, "I1");
    Riga("C1", "SUBM", 10000000, {}, "M0");

    QStringList righe = esportaLinee(1);
    EXPECT_EQ(RecordDi(righe), QStringList({"0 HEAD", "0 @M0@ SUBM", "0 @C0@ SUBN", "0 @I1@ INDI", "0 @E1@ _HIST",
                                            "0 @G1@ _GROUP", "0 TRLR"}));
    EXPECT_EQ(Record(righe, "0 @I1@ INDI").mid(3), QStringList({"1 _HIST @E1@", "1 _GROUP @G1@", "1 _MARK Y"}));
    EXPECT_EQ(Record(righe, "0 @G1@ _GROUP"), QStringList({"0 @G1@ _GROUP", "1 NAME Confraternita", "1 _GPART @I1@"}));

    // The submissions digit writes every submission.
    o.Tipi = 10;
    righe = esportaLinee(1);
    EXPECT_EQ(RecordDi(righe)[3], "0 @C1@ SUBN");

    // The event, submission and group boxes leave out their records (and the rows that
    // point to them) and clear their digits.
    o.Tipi = 10011;
    o.Escludi[EscludiHist] = o.Escludi[EscludiSubn] = o.Escludi[EscludiGroup] = o.Escludi[EscludiMark] = true;
    righe = esportaLinee(1);
    EXPECT_EQ(o.Tipi, 0);
    EXPECT_EQ(RecordDi(righe), QStringList({"0 HEAD", "0 @M0@ SUBM", "0 @C0@ SUBN", "0 @I1@ INDI", "0 TRLR"}));
    EXPECT_EQ(Record(righe, "0 @I1@ INDI"), QStringList({"0 @I1@ INDI", "1 NAME A /B/", "1 SEX M"}));
}

TEST_F(GedcomEsporta, APointerWithoutIdIsABareLine) {
    Persona("I1", "A /B/", "M");
    Riga("I1", "OBJE", 30000000);
    Riga("I1", "ASSO", 40000000, {}, "");
    Sotto("I1", "RELA", 40000000, 40100000, "padrino");
    Riga("F1", "HUSB", 10000000, {}, "I1");
    Riga("F1", "CHIL", 40000000);
    ConiugeIn("I1", "");
    const QStringList righe = esportaLinee();
    EXPECT_EQ(Record(righe, "0 @I1@ INDI").mid(3), QStringList({"1 OBJE", "1 ASSO", "2 RELA padrino"}));
    EXPECT_EQ(Record(righe, "0 @F1@ FAM"), QStringList({"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL"}));
    for (const QString& r : righe) EXPECT_FALSE(r.contains("@@")) << r.toStdString();
}

TEST_F(GedcomEsporta, OnlyArchiveIdsBecomePointersAndRowsSharingAKeyAreBothWritten) {
    Persona("I1", "A /B/", "M");
    Riga("I1", "ALIA", 30000000, {}, "Brunty");
    Riga("I1", "ALIA", 40000000, {}, "I2");
    Riga("I1", "_PHOTO", 50000000, {}, "@M31@");
    Riga("I1", "DEAT", 60000000);
    Riga("I1", "SUBM", 60000000, {}, "M0");
    EXPECT_EQ(Record(esportaLinee(), "0 @I1@ INDI").mid(3),
              QStringList({"1 ALIA Brunty", "1 ALIA @I2@", "1 _PHOTO @M31@", "1 DEAT", "1 SUBM @M0@"}));
}

TEST_F(GedcomEsporta, AtSignsInValuesAreDoubled) {
    Persona("I1", "A@B /C/", "M");
    Riga("I1", "EMAIL", 30000000, {}, "mario@rossi.it");
    Nota("I1", "NOTE", 40000000, {}, "scrivere a m@r.it");
    Riga("I1", "BIRT", 50000000);
    Data("I1", 50000000, 50100000, "!!INT/$$verso il @", QVariant());
    EXPECT_EQ(Record(esportaLinee(), "0 @I1@ INDI").mid(1),
              QStringList({"1 NAME A@@B /C/", "1 SEX M", "1 EMAIL mario@@rossi.it", "1 NOTE scrivere a m@@r.it", "1 BIRT",
                           "2 DATE (verso il @@)"}));
}

TEST_F(GedcomEsporta, ACyrillicNameReadsBackUnchangedFromUtf8) {
    const QString nome = QString::fromUtf8("Иван Петрович /Сидоров/");
    const QString nota = QString::fromUtf8("Родился в Москве.\r\n") + QString(300, QChar(0x0416));
    Persona("I1", nome, "M");
    Nota("I1", "NOTE", 30000000, {}, nota);
    const EsitoEsportazione e = esporta(0, true);
    ASSERT_TRUE(e.scritto);
    EXPECT_EQ(e.sostituiti, 0);
    LettoreGedcom lettore;
    ASSERT_TRUE(lettore.apri(file));
    EXPECT_EQ(lettore.codifica(), "UTF-8");
    RigaGedcom r;
    QString letto, testo;
    bool individuo = false;
    while (lettore.leggi(r)) {
        EXPECT_LE(r.testo.size(), 253);
        if (r.livello == 0) individuo = r.tag == u"INDI";
        if (individuo && r.livello == 1 && r.tag == u"NAME") letto = r.valore.toString();
        if (r.livello == 1 && r.tag == u"NOTE") testo = r.valore.toString();
        if (r.livello == 2 && r.tag == u"CONT") testo += "\r\n" + r.valore.toString();
        if (r.livello == 2 && r.tag == u"CONC") testo += r.valore.toString();
    }
    EXPECT_TRUE(lettore.problemi().isEmpty());
    EXPECT_EQ(letto, nome);
    EXPECT_EQ(testo, nota);
}

TEST_F(GedcomEsporta, AnAnsiExportOfLukaszWritesAQuestionMarkAndSaysSo) {
    CodicePaginaAnsi = 1252;
    Persona("I1", QString::fromUtf8("Łukasz /Nowak/"), "M");
    // Asked first, the user keeps ANSI.
    ui->messageAnswers = {7};
    const EsitoEsportazione e = esporta(0, false);
    ASSERT_TRUE(e.scritto);
    EXPECT_EQ(e.sostituiti, 1);
    EXPECT_TRUE(LeggiFile(file).contains("\r\n1 NAME ?ukasz /Nowak/\r\n"));
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({22210, 22211}));
    // Both messages name the code page and the character it lacks.
    for (const auto& m : ui->messages) {
        EXPECT_TRUE(m.text.contains(QStringLiteral("Windows-1252"))) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString::fromUtf8("Ł (U+0141)"))) << m.text.toStdString();
    }
    EXPECT_TRUE(ui->messages[1].text.contains(QStringLiteral(" 1 "))) << ui->messages[1].text.toStdString();
    EXPECT_TRUE(ui->messages[1].text.contains(QStringLiteral("\"?\""))) << ui->messages[1].text.toStdString();
    EXPECT_EQ(EsportaUtf8, 0);
}

// The ANSI export writes in the code page set in Options, names it under its CHAR line,
// and reads back in it: Polish in 1250 and Russian in 1251 lose nothing. Neither holds
// the "è" of the program's own header: the question and the closing notice name that
// character alone, with the code page.
TEST_F(GedcomEsporta, AnAnsiExportWritesInTheCodePageSetInOptionsAndNamesItInVers) {
    struct Caso {
        int pagina;
        const char* nome;
        QByteArray byteNome;
    };
    for (const Caso& c : {Caso{1250, "Stanisław /Łukasiewicz/", QByteArray("Stanis\xB3" "aw /\xA3ukasiewicz/")},
                          Caso{1251, "Иван /Петров/", QByteArray("\xC8\xE2\xE0\xED /\xCF\xE5\xF2\xF0\xEE\xE2/")}}) {
        SCOPED_TRACE(c.pagina);
        ASSERT_TRUE(NuovoArchivio(env.path(QStringLiteral("P%1.rdb").arg(c.pagina)), false, 0));
        CodicePaginaAnsi = c.pagina;
        ui->messages.clear();
        ui->messageAnswers = {7};
        Persona("I1", QString::fromUtf8(c.nome), "M");
        const EsitoEsportazione e = esporta(0, false);
        ASSERT_TRUE(e.scritto);
        EXPECT_EQ(e.sostituiti, 1);
        ASSERT_EQ(ui->messageNumbers(), QVector<int>({22210, 22211}));
        const QString pagina = QStringLiteral("Windows-%1").arg(c.pagina);
        for (const auto& m : ui->messages) {
            EXPECT_TRUE(m.text.contains(pagina)) << m.text.toStdString();
            EXPECT_TRUE(m.text.contains(QString::fromUtf8(": è (U+00E8).") )) << m.text.toStdString();
        }
        const QByteArray byte = LeggiFile(file);
        EXPECT_TRUE(byte.contains("\r\n1 NAME " + c.byteNome + "\r\n")) << byte.toStdString();
        EXPECT_TRUE(byte.contains("\r\n1 CHAR ANSI\r\n2 VERS " + QByteArray::number(c.pagina) + "\r\n"));
        // Read back with another code page in Options, the VERS line decides.
        CodicePaginaAnsi = 1252;
        LettoreGedcom lettore;
        ASSERT_TRUE(lettore.apri(file));
        RigaGedcom r;
        QString letto;
        while (lettore.leggi(r))
            if (r.livello == 1 && r.tag == u"NAME") letto = r.valore.toString();
        EXPECT_EQ(letto, QString::fromUtf8(c.nome));
    }
}

// A presenter that notes, when the encoding is asked, whether the file is there yet.
class PresenterGuardaFile : public ScriptedPresenter {
public:
    QString file;
    bool fileAllaDomanda = true;
    int message(const MessageRequest& r) override {
        if (r.number == 22210) fileAllaDomanda = QFileInfo::exists(file);
        return ScriptedPresenter::message(r);
    }
};

TEST_F(GedcomEsporta, AnAnsiExportOfCyrillicTextAsksFirstAndWritesUtf8Exactly) {
    const QString nome = QString::fromUtf8("Иван /Сидоров/");
    const QString occupazione = QString::fromUtf8("Кузнец в Москве");
    Persona("I1", nome, "M");
    Riga("I1", "OCCU", 30000000, {}, occupazione);
    struct Caso {
        const char* nome;
        int risposta;           // 6 UTF-8, 7 ANSI, 2 no file
        bool scritto;
        bool utf8;
    };
    for (const Caso& c : {Caso{"UTF-8", 6, true, true}, Caso{"no file", 2, false, false}, Caso{"ANSI", 7, true, false}}) {
        SCOPED_TRACE(c.nome);
        QFile::remove(file);
        auto guarda = std::make_unique<PresenterGuardaFile>();
        PresenterGuardaFile* p = guarda.get();
        p->file = file;
        p->messageAnswers = {c.risposta};
        auto precedente = installPresenter(std::move(guarda));
        OpzioniEsportazione opzioni;
        opzioni.File = file;
        opzioni.Utf8 = false;
        const EsitoEsportazione e = EsportaGedcom(opzioni);
        const QVector<int> numeri = p->messageNumbers();
        const bool fileAllaDomanda = p->fileAllaDomanda;
        installPresenter(std::move(precedente));
        ASSERT_FALSE(numeri.isEmpty());
        EXPECT_EQ(numeri.front(), 22210);
        EXPECT_FALSE(fileAllaDomanda);
        EXPECT_EQ(e.scritto, c.scritto);
        EXPECT_EQ(QFileInfo::exists(file), c.scritto);
        EXPECT_EQ(opzioni.Utf8, c.utf8);
        if (!c.scritto) continue;
        const QStringList righe = Linee(file, c.utf8);
        EXPECT_TRUE(righe.contains("1 NAME " + nome) == c.utf8);
        EXPECT_TRUE(righe.contains("1 OCCU " + occupazione) == c.utf8);
        EXPECT_TRUE(righe.contains(c.utf8 ? QString("1 CHAR UTF-8") : QString("1 CHAR ANSI")));
        EXPECT_EQ(EsportaUtf8, c.utf8 ? 1 : 0);
    }
}

TEST_F(GedcomEsporta, LongTextsFitTheLinesWhateverTheFieldSize) {
    DbArchivio->Execute("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(255);");
    QString nota;
    for (int i = 0; i < 300; ++i) nota += QString::fromUtf8("語 ") + QString::fromUcs4(U"\U0001F600") + u'@';
    Persona("I1", "A /B/", "M");
    Nota("I1", "NOTE", 30000000, {}, nota);
    Riga("I1", "TITL", 40000000, {}, QString(255, QChar(0x8A9E)));
    ASSERT_TRUE(esporta(0, true).scritto);
    EXPECT_EQ(LunghezzaTesto, 255);
    const QList<QByteArray> righe = LeggiFile(file).split('\n');
    for (const QByteArray& r : righe) EXPECT_LE(r.size() + 1, 255);
    // Read back, the note is whole.
    const QStringList linee = Linee(file, true);
    QString letta;
    for (qsizetype i = linee.indexOf(QRegularExpression("^1 NOTE .*")); i < linee.size(); ++i) {
        if (linee[i].startsWith("1 NOTE")) letta = linee[i].mid(7);
        else if (linee[i].startsWith("2 CONC")) letta += linee[i].mid(7);
        else break;
    }
    letta.replace("@@", "@");
    EXPECT_EQ(letta, nota.trimmed());
}

TEST_F(GedcomEsporta, AnInterruptedExportLeavesNoFileAndKeepsTheOlderOne) {
    Persone(600);
    ScriviFile(file, "vecchio");
    auto interrompe = std::make_unique<PresenterInterrompe>();
    PresenterInterrompe* p = interrompe.get();
    auto precedente = installPresenter(std::move(interrompe));
    const EsitoEsportazione e = esporta();
    const QVector<int> messaggi = p->messageNumbers();
    installPresenter(std::move(precedente));
    EXPECT_TRUE(e.interrotta);
    EXPECT_EQ(messaggi, QVector<int>({1962}));
    EXPECT_EQ(LeggiFile(file), "vecchio");
    EXPECT_EQ(FileInCartella(env.dir()).filter("out.ged"), QStringList({"out.ged"}));
    EXPECT_FALSE(e.scritto);   // the outcome the caller reads
}

TEST_F(GedcomEsporta, AFileThatCannotBeWrittenIsReported) {
    file = env.path("manca/cartella/out.ged");
    QFile::remove(env.path("manca"));
    ScriviFile(env.path("manca"), "un file, non una cartella");
    const EsitoEsportazione e = esporta();
    EXPECT_FALSE(e.scritto);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({1963}));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(GedcomEsporta, ProgressIsReportedUnlessStartedFromTheFileWindow) {
    Persone(1200);
    ASSERT_TRUE(esporta().scritto);
    EXPECT_GE(ui->progressLog.size(), 3);
    EXPECT_EQ(ui->progressLog.back(), "end");
    EXPECT_GE(ui->yields, 2);
    ui->progressLog.clear();
    o.DaFinestraFile = true;
    ASSERT_TRUE(esporta().scritto);
    EXPECT_TRUE(ui->progressLog.isEmpty());
}
