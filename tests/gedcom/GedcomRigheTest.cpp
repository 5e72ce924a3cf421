#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomImporta.h"
#include "gedcom/GedcomStruttura.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/GedcomProva.h"
#include "support/RigheProva.h"

#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// Texts compared as std::string print readably when a test fails.
std::string s(const QString& t) { return t.toStdString(); }
std::string s(const QStringList& l) { return l.join(" | ").toStdString(); }

// Small files: a header (lines 1 and 2), the lines of the test from line 3, TRLR.
class RigheImportate : public GedcomFixture {
protected:
    void importaRighe(const QStringList& righe) {
        QStringList tutte = {"0 HEAD", "1 CHAR ASCII"};
        tutte << righe << "0 TRLR";
        importa(scriviGed("prova.ged", tutte));
        ASSERT_EQ(EsitoAnnullato, 0) << ui->messageNumbers().size();
    }
    // The report's entries as "line:text"; without the pointers to records that are
    // not in the file (line 0) unless asked.
    QStringList segnalate(bool tutte = false) {
        QStringList out;
        for (const SegnalazioneGedcom& s : UltimaImportazioneGedcom().segnalazioni)
            if (tutte || s.testo != int(MotivoGedcom::PuntatoreSenzaRecord)) out << QStringLiteral("%1:%2").arg(s.riga).arg(s.testo);
        return out;
    }
    QVariant individuo(const QString& id, const char* colonna) {
        return DbArchivio->Scalar(QStringLiteral("SELECT %1 FROM Individuo WHERE IndiId = ?").arg(colonna), {id});
    }
    // Rows of a record without the submitter rows added at its end.
    QStringList righeSenzaSubm(const QString& id) {
        QStringList out;
        for (const QString& r : Righe(id))
            if (!r.startsWith("SUBM:")) out << r;
        return out;
    }
    qint64 chiaviDoppie() {
        return Conta("SELECT COUNT(*) FROM (SELECT TagIndiId, TagKey FROM Dati GROUP BY TagIndiId, TagKey HAVING COUNT(*) > 1)");
    }
};

}  // namespace

TEST_F(RigheImportate, PointersBeforeTheirRecordsKeepTheirIds) {
    importaRighe({"0 @P1@ INDI", "1 FAMS @FA@", "0 @FA@ FAM", "1 HUSB @P1@", "1 CHIL @P2@", "0 @P2@ INDI", "1 FAMC @fa@"});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I0' AND FamConiugeId = 'F0'"), 1);
    EXPECT_EQ(Campo("F0", 10000000, "TagTesto"), "I0");
    EXPECT_EQ(Campo("F0", 40000000, "TagTesto"), "I1");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I1' AND FamFiglioId = 'F0'"), 1);
    EXPECT_EQ(LeggiContatore("NumIndividui"), 2);
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 1);
}

TEST_F(RigheImportate, IndividualsNameSexAndTheirRows) {
    importaRighe({"0 @A@ INDI", "1 NAME Anna /Rossi/", "2 GIVN Anna", "1 SEX F", "1 NAME Annetta /Rossi/", "1 BIRT",
                  "2 DATE 1 JAN 1900", "2 PLAC Roma", "0 @B@ INDI", "1 SEX", "1 OCCU farmer"});
    EXPECT_EQ(individuo("I0", "Nome"), "Anna /Rossi/");
    EXPECT_EQ(individuo("I0", "Sesso"), "F");
    EXPECT_EQ(s(righeSenzaSubm("I0")), s(QStringList({"GIVN:10100000:10000000:Anna", "NAME:30000000:I0:Annetta /Rossi/",
                                                 "BIRT:40000000:I0:<null>", "DATE:40100000:40000000:!!/$$",
                                                 "PLAC:40200000:40000000:Roma"})));
    EXPECT_TRUE(individuo("I1", "Nome").isNull());  // no NAME line: no name
    EXPECT_TRUE(individuo("I1", "Sesso").isNull());
    EXPECT_EQ(s(righeSenzaSubm("I1")), s(QStringList({"OCCU:30000000:I1:farmer"})));
}

TEST_F(RigheImportate, SpouseAndParentFamiliesWithTheirOrderAndLinkKind) {
    importaRighe({"0 @A@ INDI", "1 FAMS @F1@", "1 FAMS @F2@", "1 FAMS @F3@", "1 FAMC @F4@", "2 PEDI Adopted", "2 NOTE under the link",
                  "1 FAMC @F5@", "1 NOTE after the links", "0 @F1@ FAM", "1 MARR", "0 @F2@ FAM", "1 MARR", "0 @F3@ FAM",
                  "1 MARR", "0 @F4@ FAM", "1 MARR", "0 @F5@ FAM", "1 MARR"});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I0' AND OrdineConiugi IS NULL AND FamConiugeId = 'F0'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I0' AND OrdineConiugi = 1 AND FamConiugeId = 'F1'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I0' AND OrdineConiugi = 2 AND FamConiugeId = 'F2'"), 1);
    EXPECT_EQ(DbArchivio->Scalar("SELECT TipoFamId FROM RelFigli WHERE FamFiglioId = 'F3'"), "A");
    EXPECT_TRUE(DbArchivio->Scalar("SELECT OrdineGenitori FROM RelFigli WHERE FamFiglioId = 'F3'").isNull());
    EXPECT_EQ(DbArchivio->Scalar("SELECT OrdineGenitori FROM RelFigli WHERE FamFiglioId = 'F4'"), 1);
    // Every link uses a top-level key; only a link with a line under it gets a row there,
    // for that line to stand under (the PEDI that RelFigli gives back as read takes its
    // key and no row).
    EXPECT_EQ(s(righeSenzaSubm("I0")), s(QStringList({"FAMC:60000000:I0:F3", "NOTE:60200000:60000000:<null>",
                                                 "NOTE:80000000:I0:<null>"})));
    EXPECT_EQ(Campo("I0", 60200000, "TagNota"), "under the link");
    EXPECT_EQ(s(segnalate()), "");
}

TEST_F(RigheImportate, FamilyKeysAndSecondSpouseOrMarriage) {
    importaRighe({"0 @F@ FAM", "1 HUSB @H@", "1 WIFE @W@", "1 MARR", "2 DATE 1 JAN 1900", "1 NOTE @N@", "1 MARR", "2 PLAC Roma",
                  "1 HUSB @X@", "2 NOTE under the second husband", "1 CHIL @C@", "0 @N@ NOTE a note", "0 @H@ INDI",
                  "0 @W@ INDI", "0 @C@ INDI"});
    EXPECT_EQ(s(righeSenzaSubm("F0")),
              s(QStringList({"HUSB:10000000:F0:I0", "WIFE:20000000:F0:I1", "MARR:30000000:F0:<null>", "DATE:30100000:30000000:!!/$$",
                           "NOTE:40000000:F0:N0", "MARR:50000000:F0:<null>", "PLAC:50100000:50000000:Roma", "CHIL:60000000:F0:I2"})));
    EXPECT_EQ(s(segnalate()), s(QStringList({"11:1916"})));
    EXPECT_EQ(LeggiContatore("NumIndividui"), 3);  // the second husband was not linked
    EXPECT_EQ(Campo("N0", 10000000, "TagNota"), "a note");
}

TEST_F(RigheImportate, ContinuationLines) {
    LunghezzaMassimaTesto = 30;
    DbArchivio->Execute("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(30);");
    importaRighe({"0 @N1@ NOTE First text", "1 CONT second", "1 CONC and third", "1 CONT ", "0 @S@ SOUR", "1 TITL Short",
                  "2 CONC er", "1 AUTH One", "2 CONT two", "1 PUBL 123456789012345678901234567890", "2 CONC more",
                  "1 NOTE text", "2 CONT two", "1 NOTE @N1@", "2 CONT after a pointer"});
    EXPECT_EQ(Campo("N0", 10000000, "TagNota"), "First text\r\nsecondand third\r\n");
    EXPECT_EQ(s(righeSenzaSubm("S0")), s(QStringList({"TITL:10000000:S0:Shorter", "AUTH:20000000:S0:One two",
                                                 // widened, not cut: the import keeps every value whole
                                                 "PUBL:30000000:S0:123456789012345678901234567890more",
                                                 "NOTE:40000000:S0:<null>",
                                                 "NOTE:50000000:S0:N0"})));
    EXPECT_EQ(Campo("S0", 40000000, "TagNota"), "text\r\ntwo");
    EXPECT_EQ(Campo("S0", 50000000, "TagNota"), "\r\nafter a pointer");
}

// What the key scheme cannot hold is reported with its line and not written, with the
// lines under it; no two rows of a record share a key.
TEST_F(RigheImportate, LinesTheKeySchemeCannotHoldAreReportedNotWritten) {
    QStringList righe = {"0 @S@ SOUR", "1 DATA"};  // lines 3, 4
    for (int i = 1; i <= 99; ++i) righe << QStringLiteral("2 EVEN e%1").arg(i);  // lines 5..103
    righe << "2 EVEN hundredth" << "3 DATE 1900";                                 // 104, 105
    righe << "1 TEXT" << "2 CONT" << "3 A x";                                     // 106..108 (A at depth 2)
    righe << "1 NOTE" << "2 A x" << "3 B x" << "4 C x" << "5 D x" << "6 E x" << "7 F x" << "8 G too deep"
          << "9 H under it";  // 109..117
    righe << "1 NOTE" << "2 A x";
    for (int i = 1; i <= 10; ++i) righe << QStringLiteral("3 B %1").arg(i);  // 120..129, the tenth at 129
    righe << "1 NOTE" << "12 LEV two digits";  // 130, 131
    importaRighe(righe);
    EXPECT_EQ(s(segnalate()), s(QStringList({"104:1914", "116:1911", "129:1913", "131:1912"})));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S0' AND TagTesto IN ('hundredth', 'too deep', 'under it', '10')"), 0);
    EXPECT_EQ(Campo("S0", 19900000, "TagTesto"), "e99");
    EXPECT_EQ(Campo("S0", 20100000, "TagTipo"), "A");
    EXPECT_EQ(Campo("S0", 30111111, "TagTipo"), "F");
    EXPECT_EQ(Campo("S0", 40190000, "TagTesto"), "9");
    EXPECT_EQ(chiaviDoppie(), 0);
}

TEST_F(RigheImportate, MoreThan213TopLevelLines) {
    QStringList righe = {"0 @S@ SOUR"};
    for (int i = 1; i <= 214; ++i) righe << QStringLiteral("1 NOTE n%1").arg(i) << "2 CONT more";
    righe << "0 @P@ INDI";
    for (int i = 1; i <= 212; ++i) righe << QStringLiteral("1 OCCU o%1").arg(i);
    righe << "1 FAMS @F@" << "0 @F@ FAM" << "1 MARR";
    importaRighe(righe);
    // The 214th note of the source (line 430) and the 212th occupation (line 644, the
    // individual's two first top-level keys being reserved); neither record has room left
    // for its submitter row. The spouse link needs no key and is made.
    EXPECT_EQ(s(segnalate()), s(QStringList({"430:1915", "3:1924", "644:1915", "432:1924"})));
    EXPECT_EQ(Campo("S0", 2130000000, "TagNota"), "n213\r\nmore");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I0'"), 1);
    EXPECT_EQ(chiaviDoppie(), 0);
}

// Children follow the order of the family's CHIL lines whether their records come
// before or after the family; a child without CHIL line comes after the listed ones.
TEST_F(RigheImportate, ChildrenInTheOrderOfTheChilLines) {
    importaRighe({"0 @C3@ INDI", "1 FAMC @F@", "0 @C1@ INDI", "1 FAMC @F@", "0 @F@ FAM", "1 CHIL @C1@", "1 CHIL @C2@",
                  "1 CHIL @C3@", "0 @C4@ INDI", "1 FAMC @F@", "0 @C2@ INDI", "1 FAMC @F@"});
    // C3 I0, C1 I1, C2 I2, C4 I3.
    auto ordine = [&](const char* id) { return DbArchivio->Scalar("SELECT OrdineFigli FROM RelFigli WHERE IndiId = ?", {QString(id)}); };
    EXPECT_TRUE(ordine("I1").isNull());
    EXPECT_EQ(ordine("I2"), 1);
    EXPECT_EQ(ordine("I0"), 2);
    EXPECT_EQ(ordine("I3"), 3);
}

// A child listed twice and a child linked twice (two FAMC lines) are linked once, and a
// child without CHIL line follows the listed ones; an export read again gives every link
// the same order.
TEST_F(RigheImportate, ChildrenLinkedTwiceOrNotListedKeepTheirOrderThroughAnExport) {
    const QStringList famiglia = {"0 @F@ FAM", "1 CHIL @A@", "1 CHIL @B@", "1 CHIL @A@"};
    const QStringList figli = {"0 @C@ INDI", "1 NAME C", "1 FAMC @F@", "0 @B@ INDI", "1 NAME B", "1 FAMC @F@",
                               "1 FAMC @F@", "0 @A@ INDI", "1 NAME A", "1 FAMC @F@"};
    // Each link as "name:OrdineGenitori:OrdineFigli", in the family's order.
    auto ordine = [] {
        QStringList out;
        auto rs = DbArchivio->OpenRecordset(
            "SELECT Individuo.Nome, RelFigli.OrdineGenitori, RelFigli.OrdineFigli FROM RelFigli INNER JOIN Individuo "
            "ON Individuo.IndiId = RelFigli.IndiId ORDER BY RelFigli.OrdineFigli, RelFigli.OrdineGenitori");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList campi;
            for (int c = 0; c < 3; ++c) campi << (rs.Fields(c).isNull() ? QStringLiteral("-") : rs.Fields(c).toString());
            out << campi.join(u':');
        }
        return out;
    };
    struct Caso {
        QStringList righe;
        QStringList atteso;
    };
    // Family first: A I0, B I1, C I2. Children first: C I0, B I1, A I2.
    const Caso casi[] = {
        {famiglia + figli, {"A:-:-", "B:-:1", "C:-:2"}},
        {figli + famiglia, {"A:-:-", "B:-:1", "C:-:2"}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.righe.first().toStdString());
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("andata%1.rdb").arg(n));
        importaRighe(c.righe);
        EXPECT_EQ(ordine(), c.atteso);
        OpzioniEsportazione o;
        o.Modo = 1;
        o.Utf8 = true;
        o.File = env.path(QStringLiteral("ritorno%1.ged").arg(n));
        ASSERT_TRUE(EsportaGedcom(o).scritto);
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("ritorno%1.rdb").arg(n));
        importa(o.File);
        ASSERT_EQ(EsitoAnnullato, 0);
        EXPECT_EQ(ordine(), c.atteso);
        ++n;
    }
}

TEST_F(RigheImportate, RecordsOfOtherKindsAreSkippedWhole) {
    importaRighe({"0 _PLAC_DEFN", "1 PLAC Roma", "2 ABBR RM", "0 @X1@ _MYREC text", "1 NOTE x", "0 @A@ INDI", "1 NAME A /B/"});
    EXPECT_EQ(s(segnalate()), s(QStringList({"3:1910", "6:1910"})));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId IS NULL OR TagIndiId = ''"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo IN ('PLAC', 'ABBR')"), 0);
    EXPECT_EQ(individuo("I0", "Nome"), "A /B/");
}

TEST_F(RigheImportate, ContinuationOfNameSexAndNothing) {
    importaRighe({"0 @A@ INDI", "1 NAME Anna Maria", "2 CONC na /Rossi", "2 CONT Bianchi/", "1 SEX F", "2 CONT emale",
                  "1 FAMS @F@", "2 CONC x", "1 PEDI birth", "0 @S@ SOUR", "1 CONC lost"});
    EXPECT_EQ(individuo("I0", "Nome"), "Anna Mariana /Rossi Bianchi/");
    // The sex goes on on its CONT line: "F emale", cut to the column's one character.
    EXPECT_EQ(individuo("I0", "Sesso"), "F");
    // The source's only line is refused: a record without lines, which is not imported.
    // The family is not in the file: its FAMS goes with the line under it, which names
    // its own refusal.
    EXPECT_EQ(s(segnalate()), s(QStringList({"10:1917", "11:1919", "7:1929", "13:1917", "12:20410", "9:20411"})));
}

// Every SUBM row names a submitter that has a record, and no submitter is made up; the
// header's rows and those of the records before the first submitter name the first
// submitter record after it.
TEST_F(RigheImportate, SubmitterPointersNameRealSubmitters) {
    importaRighe({"1 SUBM @U2@", "0 @A@ INDI", "1 NAME A", "0 @U1@ SUBM", "1 NAME First", "0 @U2@ SUBM", "1 NAME Second",
                  "0 @U3@ SUBM", "0 @B@ INDI", "1 ANCI @U9@", "0 @S@ SOUR", "1 TITL t"});
    // @U2@ M1 (pointed to first), @U1@ M2, @U3@ M3, @U9@ M4.
    // The header and the individual end before the first submitter record: theirs.
    EXPECT_EQ(s(Righe("H1").filter("SUBM:")), s(QStringList({"SUBM:20000000:H1:M1", "SUBM:30000000:H1:M2"})));
    EXPECT_EQ(s(Righe("I0").filter("SUBM:")), s(QStringList({"SUBM:40000000:I0:M2"})));
    EXPECT_EQ(s(Righe("S0").filter("SUBM:")), s(QStringList({"SUBM:20000000:S0:M2", "SUBM:30000000:S0:M1"})));
    EXPECT_TRUE(Righe("I1").filter("SUBM:").isEmpty());  // it names its own
    // @U3@ has no lines and nothing names it: no record of the archive, no record's
    // submitter, reported on its line. @U9@ is not in the file: no submitter is made, the
    // ANCI line is left out.
    EXPECT_EQ(s(Righe("M3")), s(QStringList()));
    EXPECT_TRUE(segnalate(true).contains(QStringLiteral("10:%1").arg(TestoRecordSenzaRighe)));
    EXPECT_EQ(s(Righe("M4")), s(QStringList()));
    EXPECT_TRUE(Righe("I1").filter("ANCI:").isEmpty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTesto LIKE 'Mittente anonimo%'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati d WHERE d.TagTipo IN ('SUBM', 'ANCI') AND d.TagTesto IS NOT NULL AND NOT EXISTS "
                    "(SELECT 1 FROM Dati m WHERE m.TagIndiId = d.TagTesto)"),
              0);
}

TEST_F(RigheImportate, AFileWithoutSubmittersGetsTheAnonymousOne) {
    importaRighe({"0 @A@ INDI", "1 NAME A", "0 @F@ FAM", "1 HUSB @A@", "0 @N@ NOTE n", "0 @E@ FAM"});
    EXPECT_EQ(Campo("M1", 10000000, "TagTesto"), "Mittente anonimo n: 1");
    for (const char* id : {"H1", "I0", "F0", "N0"}) EXPECT_EQ(Righe(id).filter("SUBM:").size(), 1) << id;
    EXPECT_EQ(Campo("F0", 50000000, "TagTesto"), "M1");
    EXPECT_TRUE(Righe("F1").isEmpty());  // a record without lines gets no submitter row
    EXPECT_EQ(LeggiContatore("NumMittenti"), 2);
}

TEST_F(RigheImportate, ADuplicateXrefGetsAFreshId) {
    importaRighe({"0 @A@ INDI", "1 NAME First", "0 @B@ INDI", "1 NAME Other", "0 @a@ INDI", "1 NAME Second", "0 @F@ FAM",
                  "1 HUSB @A@", "1 WIFE @missing@"});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM (SELECT IndiId FROM Individuo GROUP BY IndiId HAVING COUNT(*) > 1)"), 0);
    EXPECT_EQ(individuo("I2", "Nome"), "Second");  // a name is stored as the file gives it
    EXPECT_EQ(Campo("F0", 10000000, "TagTesto"), "I0");
    EXPECT_EQ(s(segnalate(true)), s(QStringList({"7:1926", "11:20411"})));
    EXPECT_EQ(UltimaImportazioneGedcom().segnalazioni.last().dettaglio, "1 WIFE @missing@");
}

TEST_F(RigheImportate, DatesInTheStoredForm) {
    importaRighe({"0 @E@ EVEN", "1 DATE ABT 12 MAR 1850", "1 DATE BET 1 JAN 1850 AND 3 MAR 1851", "1 DATE 1850/51", "1 DATE",
                  "0 @H@ _HIST", "1 _LINK @E@", "1 _NOTE @E2@"});
    EXPECT_EQ(Campo("E0", 10000000, "TagTesto"), "!!ABT/$$");
    EXPECT_EQ(Campo("E0", 10000000, "TagData1").toDouble(), jet::DaySerial(1850, 3, 12));
    EXPECT_EQ(Campo("E0", 20000000, "TagTesto"), "!!BETAND/$$");
    EXPECT_EQ(Campo("E0", 20000000, "TagData2").toDouble(), jet::DaySerial(1851, 3, 3));
    EXPECT_TRUE(Campo("E0", 30000000, "TagTesto").toString().startsWith("!!INT/$$"));
    EXPECT_TRUE(Campo("E0", 40000000, "TagTesto").toString().startsWith("!!INT/$$"));
    // A _HIST record names other events by their new IDs.
    EXPECT_EQ(Campo("E1", 10000000, "TagTesto"), "E0");
    EXPECT_EQ(Campo("E1", 20000000, "TagTesto"), "E2");
}

// A date value met again gives its row what it gave the first time, and only that:
// the value as written where the stored form would not give it back, nothing else.
TEST_F(RigheImportate, ARepeatedDateGivesTheSameRow) {
    importaRighe({"0 @E@ EVEN", "1 DATE abt 1850", "1 DATE 12 MAR 1850", "1 DATE abt 1850", "1 DATE 12 MAR 1850",
                  "1 DATE 1850", "1 DATE abt 1850"});
    const QStringList colonne = {"TagTesto", "TagData1", "TagData2", "TagNota"};
    auto riga = [&](qint64 chiave) {
        QStringList out;
        for (const QString& c : colonne) {
            const QVariant v = Campo("E0", chiave, c);
            out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return out;
    };
    EXPECT_EQ(s(riga(10000000)), s(QStringList({"!!BETAND/$$", QString::number(jet::DaySerial(1850, 1, 1)),
                                                QString::number(jet::DaySerial(1850, 12, 31)), "ABT 1850"})));
    EXPECT_EQ(s(riga(20000000)),
              s(QStringList({"!!/$$", QString::number(jet::DaySerial(1850, 3, 12)), "<null>", "<null>"})));
    EXPECT_EQ(s(riga(30000000)), s(riga(10000000)));
    EXPECT_EQ(s(riga(40000000)), s(riga(20000000)));
    EXPECT_EQ(s(riga(60000000)), s(riga(10000000)));
    // The same stored form and days from another value keep that value as written.
    QStringList anno = riga(10000000);
    anno.last() = "1850";
    EXPECT_EQ(s(riga(50000000)), s(anno));
}

TEST_F(RigheImportate, PointersByTagAndValuesThatAreNoPointers) {
    importaRighe({"0 @A@ INDI", "1 OBJE @O1@", "1 SOUR @S1@", "2 PAGE 12", "1 ASSO @B@", "1 ALIA Johnny", "1 NOTE @@ at home",
                  "1 _GPART @G1@", "1 _GPART @X1@", "1 SUBN @C@", "1 REPO @R@", "1 TEXT plain", "0 @O1@ OBJE", "1 FILE o",
                  "0 @S1@ SOUR", "1 TITL s", "0 @G1@ _GROUP", "1 NAME g", "0 @C@ SUBN", "1 NAME c", "0 @R@ REPO",
                  "1 NAME r"});
    EXPECT_EQ(s(righeSenzaSubm("I0")),
              s(QStringList({"OBJE:30000000:I0:O0", "SOUR:40000000:I0:S0", "PAGE:40100000:40000000:12", "ASSO:50000000:I0:<null>",
                           "ALIA:60000000:I0:Johnny", "NOTE:70000000:I0:<null>", "_GPART:80000000:I0:G0", "_GPART:90000000:I0:<null>",
                           "SUBN:100000000:I0:C1", "REPO:110000000:I0:R0", "TEXT:120000000:I0:<null>"})));
    EXPECT_EQ(Campo("I0", 70000000, "TagNota"), "@ at home");  // "@@" in a text is one "@"
    EXPECT_EQ(Campo("I0", 120000000, "TagNota"), "plain");
    // An association and a member naming no record of the file are texts that name
    // none, each on a line of the report; no individual is made up for @B@, none for "Johnny".
    EXPECT_EQ(Campo("I0", 50000000, "TagNota"), "@B@");
    EXPECT_EQ(Campo("I0", 90000000, "TagNota"), "@X1@");
    const QString senzaRecord = QString::number(int(MotivoGedcom::PuntatoreSenzaRecord));
    EXPECT_TRUE(segnalate(true).contains("7:" + senzaRecord));
    EXPECT_TRUE(segnalate(true).contains("11:" + senzaRecord));
    EXPECT_EQ(LeggiContatore("NumIndividui"), 1);
}

// No byte-sized limit: 300 submitters, a line of 5000 characters, more than 32767
// records of a kind. A record takes as many submitter rows as its top level has room.
TEST_F(RigheImportate, LargeCountsAndLongLines) {
    QStringList righe;
    for (int i = 0; i < 33000; ++i) righe << QStringLiteral("0 @N%1@ NOTE n").arg(i);
    righe << "0 @L@ NOTE " + QString(5000, 'x') << "1 CONC !";
    for (int i = 0; i < 300; ++i) righe << QStringLiteral("0 @U%1@ SUBM").arg(i) << QStringLiteral("1 NAME u%1").arg(i);
    righe << "0 @S@ SOUR" << "1 TITL t";
    importaRighe(righe);
    EXPECT_EQ(Campo("N33000", 10000000, "TagNota").toString().size(), 5001);
    EXPECT_EQ(Campo("N32999", 10000000, "TagNota"), "n");
    EXPECT_EQ(s(Righe("N32999").filter("SUBM:")), s(QStringList({"SUBM:20000000:N32999:M1"})));
    EXPECT_EQ(LeggiContatore("NumMittenti"), 301);
    EXPECT_EQ(LeggiContatore("NumNote"), 33001);
    EXPECT_EQ(Campo("M300", 10000000, "TagTesto"), "u299");
    EXPECT_EQ(Righe("S0").filter("SUBM:").size(), 212);
    EXPECT_EQ(s(Righe("S0").filter("SUBM:").last()), "SUBM:2130000000:S0:M212");
    EXPECT_EQ(s(segnalate()), s(QStringList({QStringLiteral("%1:1924").arg(3 + 33002 + 600)})));
}

TEST_F(RigheImportate, LongTagsKeepFifteenCharacters) {
    importaRighe({"0 @A@ INDI", "1 _ABCDEFGHIJKLMNOPQRS value"});
    EXPECT_EQ(Campo("I0", 30000000, "TagTipo"), "_ABCDEFGHIJKLMN");
}

// The report of a whole import reads as its entries one by one, each with its line
// break, although each language text is looked up only once.
TEST_F(RigheImportate, TheReportTextJoinsItsEntries) {
    const QVector<SegnalazioneGedcom> voci = {
        {104, 1914, QStringLiteral("2 EVEN hundredth")}, {0, 683, QString()}, {131, 1914, QString()}, {7, 1912, "x"}};
    QString atteso;
    for (const SegnalazioneGedcom& v : voci) atteso += TestoSegnalazione(v) + QStringLiteral("\r\n");
    EXPECT_EQ(TestoSegnalazioni(voci), atteso);
    EXPECT_TRUE(atteso.startsWith(VocStr(390) + "104 " + VocStr(1914) + ": 2 EVEN hundredth\r\n"));
    EXPECT_EQ(TestoSegnalazioni({}), QString());
}
