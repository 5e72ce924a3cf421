// The archive repair mends a link that has one side only by writing the other side: the
// family's member row for a relation, the relation for a family's CHIL row. Where the key
// scheme has no place for the row (the spouse's place held by another, every top-level
// key of the family held) the relation alone is the link, and no fault.

#include "files/RiparaArchivio.h"
#include "store/Condivise.h"
#include "store/Contatori.h"
#include "store/Famiglie.h"
#include "store/Testi.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <functional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class RiparaLegami : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    static QString controlla() {
        bool trovato = false;
        return RiparaArchivio(true, trovato);
    }
    static void ripara() {
        bool scarto = false;
        RiparaArchivio(false, scarto);
    }
    static QString linea(const QString& id, int testo) { return id + " " + VocStr(testo) + kCrLf; }
    static QString riparazione() {
        bool scarto = false;
        return RiparaArchivio(false, scarto);
    }
    // A line of the repair's report: what was found, and what was done.
    static QString fatto(const QString& voce, int testo, int azione) {
        return voce + " " + VocStr(testo) + ": " + VocStr(azione) + kCrLf;
    }
    static QString niente() { return VocStr(491) + kCrLf + kCrLf; }
    // The check's line of a spouse link of F1 that has no place left in the family.
    static QString senzaPosto(const QString& persona) {
        return "F1 " + persona + " " + VocStr(470) + " (" + VocStr(12875) + ")" + kCrLf;
    }
    // A relation row with its order columns as "person family order parent-order" ("-" for Null).
    static QStringList figli() {
        QStringList out;
        auto testo = [](const QVariant& v) { return v.isNull() ? QStringLiteral("-") : v.toString(); };
        for (auto rs = DbArchivio->OpenRecordset(
                 "SELECT IndiId, FamFiglioId, OrdineFigli, OrdineGenitori FROM RelFigli ORDER BY IndiId, FamFiglioId");
             !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(rs.Fields(0).toString(), rs.Fields(1).toString(), testo(rs.Fields(2)), testo(rs.Fields(3)));
        return out;
    }
};

}  // namespace

TEST_F(RiparaLegami, TheMissingSideIsWrittenAndNothingIsDeleted) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::function<QString()> rapporto;   // of the check
        QStringList righe;                   // Righe(F1) after the repair
        QStringList relazioni;               // figli() after the repair ({} for none)
        std::function<QString()> dopo = {};  // the check after the repair (none: nothing found)
    };
    const Caso casi[] = {
        {"a CHIL row without its relation: the relation follows the family's and the person's others",
         [] {
             Persona("I1", "Uno", "M");
             Persona("I2", "Due", "F");
             Riga("F1", "CHIL", 40000000, {}, "I1");
             Riga("F1", "CHIL", 50000000, {}, "I2");
             Riga("F2", "CHIL", 40000000, {}, "I2");
             Figlio("I1", "F1");
             Figlio("I2", "F2");
         },
         [] { return linea("F1", 473) + kCrLf; },
         {"CHIL:40000000:F1:I1", "CHIL:50000000:F1:I2"},
         {"I1 F1 - -", "I2 F1 1 1", "I2 F2 - -"}},
        {"a child relation without its CHIL row: the row after the family's highest key",
         [] {
             Persona("I1", "Uno", "M");
             Persona("I2", "Due", "F");
             Riga("F1", "MARR", 30000000, {}, QVariant());
             Sotto("F1", "DATE", 30000000, 30100000, "!!1900");
             Figlio("I1", "F1");
             Figlio("I2", "F1");
             DbArchivio->Execute("UPDATE RelFigli SET OrdineFigli = 1 WHERE IndiId = 'I1'");
         },
         [] { return linea("F1", 472) + linea("F1", 472) + kCrLf; },
         {"MARR:30000000:F1:<null>", "DATE:30100000:30000000:!!1900", "CHIL:40000000:F1:I2", "CHIL:50000000:F1:I1"},
         {"I1 F1 1 -", "I2 F1 - -"}},
        {"a spouse relation without its row: the place of the person's sex",
         [] {
             Persona("I1", "Lei", "F");
             Persona("I2", "Lui", "M");
             Persona("I3", "Altro", "M");
             Persona("I4", "Nessuno", "U");
             Riga("F1", "HUSB", 10000000, {}, "I2");
             ConiugeIn("I2", "F1");
             ConiugeIn("I1", "F1");
             ConiugeIn("I3", "F1");   // HUSB's place is held: the link stands alone
             ConiugeIn("I4", "F1");   // no place is left
         },
         [] { return linea("F1", 470) + senzaPosto("I3") + senzaPosto("I4") + kCrLf; },
         {"HUSB:10000000:F1:I2", "WIFE:20000000:F1:I1"},
         {},
         // Nothing can give the third and fourth spouse a row: the check still names them.
         [] { return senzaPosto("I3") + senzaPosto("I4") + kCrLf; }},
        {"a lost CHIL row is written back at the key its rows still name, and keeps them",
         [] {
             Persona("I1", "Uno", "M");
             Persona("I2", "Due", "F");
             Persona("I3", "Tre", "M");
             Riga("F1", "HUSB", 10000000, {}, "I1");
             ConiugeIn("I1", "F1");
             Sotto("F1", "SLGC", 40000000, 40100000, QVariant());
             Sotto("F1", "DATE", 40100000, 40110000, "!!1900");
             Riga("F1", "CHIL", 50000000, {}, "I3");
             Figlio("I3", "F1");
             Figlio("I2", "F1");
         },
         [] { return linea("F1", 472) + kCrLf + linea("F1", 460) + kCrLf; },
         {"HUSB:10000000:F1:I1", "CHIL:40000000:F1:I2", "SLGC:40100000:40000000:<null>", "DATE:40110000:40100000:!!1900",
          "CHIL:50000000:F1:I3"},
         {"I2 F1 - -", "I3 F1 - -"}},
        {"lost CHIL rows take their keys back in the children's order; a key whose rows an event held is no child's",
         [] {
             Persona("I1", "Uno", "M");
             Persona("I2", "Due", "F");
             Persona("I3", "Tre", "M");
             Sotto("F1", "_FREL", 40000000, 40100000, "Adopted");
             Sotto("F1", "DATE", 50000000, 50100000, "!!1900");
             Sotto("F1", "_MREL", 60000000, 60100000, "Natural");
             Riga("F1", "CHIL", 70000000, {}, "I3");
             Figlio("I3", "F1");
             Figlio("I1", "F1");
             Figlio("I2", "F1");
         },
         [] { return linea("F1", 472) + linea("F1", 472) + kCrLf + linea("F1", 460) + linea("F1", 460) + linea("F1", 460) + kCrLf; },
         {"CHIL:40000000:F1:I1", "_FREL:40100000:40000000:Adopted", "CHIL:60000000:F1:I2", "_MREL:60100000:60000000:Natural",
          "CHIL:70000000:F1:I3"},
         {"I1 F1 - -", "I2 F1 - -", "I3 F1 - -"}},
        {"a child relation of a family whose last top-level key is held stands alone",
         [] {
             Persona("I1", "Uno", "M");
             Riga("F1", "EVEN", 2130000000, {}, "ultima");
             Figlio("I1", "F1");
         },
         [] { return niente(); },
         {"EVEN:2130000000:F1:ultima"},
         {"I1 F1 - -"}},
        {"a CHIL row that names no one goes",
         [] { Riga("F1", "CHIL", 40000000, {}, QVariant()); },
         [] { return linea("F1", 473) + kCrLf; },
         {},
         {}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Close();
        apriArchivioNuovo(QStringLiteral("caso%1.rdb").arg(n++));
        c.prepara();
        AllineaContatori(*DbArchivio);   // the counters past the rows written, as the program keeps them
        const qint64 coniugi = Conta("SELECT COUNT(*) FROM RelConiugi");
        EXPECT_EQ(controlla(), c.rapporto());
        ripara();
        EXPECT_EQ(Righe("F1"), c.righe);
        EXPECT_EQ(figli(), c.relazioni);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), coniugi);
        EXPECT_EQ(controlla(), c.dopo ? c.dopo() : niente()) << "after the repair";
    }
}

// Relations naming families that have no row: what damage leaves of a family whose rows
// were lost. The check names each such family once; the repair writes its member rows
// back from its links (HUSB or WIFE by the spouse's sex, the spouses of sex M or F
// first; the children's CHIL rows from the fourth top position on, in the children's
// order) and names the family once with them. Only a link whose person does not exist
// goes, and one whose family ID is no family's; the family counter, left behind, moves
// past the families in use, so a new family takes an ID that no family has.
TEST_F(RiparaLegami, AFamilyWithoutRowsIsRebuiltFromItsLinksAndANewFamilyTakesAFreeId) {
    Persona("I1", "Lui", "M");
    Persona("I2", "Lei", "F");
    Persona("I3", "Terzo", "M");
    Persona("I4", "Quarta", "F");
    Persona("I5", "Quinto", "U");
    Persona("I6", "Sesto", "M");
    Riga("I7", "OCCU", 30000000, {}, "fabbro");   // a person known by tag rows only
    FamigliaProva("F1", "I1", "I2", {"I3"});
    FamigliaProva("F2", "I3", "I4");
    ConiugeIn("I5", "F77");   // of no sex, before the husband: she takes the place left
    ConiugeIn("I6", "F77");
    ConiugeIn("I6", "F77");   // twice: one stays
    ConiugeIn("I90", "F77");  // no such person
    Figlio("I1", "F77");
    Figlio("I2", "F77");
    Figlio("I7", "F77");
    DbArchivio->Execute("UPDATE RelFigli SET OrdineFigli = 2 WHERE IndiId = 'I1' AND FamFiglioId = 'F77'");
    DbArchivio->Execute("UPDATE RelFigli SET OrdineFigli = 1 WHERE IndiId = 'I7' AND FamFiglioId = 'F77'");
    Figlio("I4", "F78");
    Figlio("I91", "F79");     // a family of no one who exists: nothing is made of it
    ConiugeIn("I3", "X5");    // no family's ID
    Contatore("NumIndividui", 8);
    Contatore("NumFamiglie", 2);   // behind F2
    const qint64 coniugi = Conta("SELECT COUNT(*) FROM RelConiugi");
    const qint64 figliPrima = Conta("SELECT COUNT(*) FROM RelFigli");

    const QString controllo = controlla();
    for (const QString& l : {"F77 " + VocStr(458), "F77 " + VocStr(12860), "F78 " + VocStr(12860), "F77 I90 " + VocStr(12812),
                             "F79 I91 " + VocStr(12812), "X5 I3 " + VocStr(12815), "F79 " + VocStr(12817)})
        EXPECT_TRUE(controllo.contains(l + kCrLf)) << l.toStdString() << "\n" << controllo.toStdString();
    EXPECT_EQ(controllo.count(VocStr(12860)), 2) << controllo.toStdString();
    EXPECT_FALSE(controllo.contains(VocStr(470)) || controllo.contains(VocStr(472))) << controllo.toStdString();

    const QString rapporto = riparazione();
    auto ricostruita = [](const QString& famiglia, const QString& membri) {
        return famiglia + " " + VocStr(12861).replace("^1^", membri) + kCrLf;
    };
    // I5 has no sex: her place is the one left free, and the report says it was guessed.
    for (const QString& l : {ricostruita("F77", "HUSB I6 (" + VocStr(22150) + "), WIFE I5 (" + VocStr(12874) + "), CHIL I2, CHIL I7, CHIL I1"),
                             ricostruita("F78", "CHIL I4"), "F77 I90 " + VocStr(12813) + kCrLf,
                             "F79 I91 " + VocStr(12813) + kCrLf, "X5 I3 " + VocStr(12816) + kCrLf})
        EXPECT_TRUE(rapporto.contains(l)) << l.toStdString() << "\n" << rapporto.toStdString();
    EXPECT_EQ(rapporto.count(VocStr(12861).section("^1^", 0, 0)), 2) << rapporto.toStdString();
    EXPECT_EQ(Righe("F77"), QStringList({"HUSB:10000000:F77:I6", "WIFE:20000000:F77:I5", "CHIL:40000000:F77:I2",
                                         "CHIL:50000000:F77:I7", "CHIL:60000000:F77:I1"}));
    EXPECT_EQ(Righe("F78"), QStringList({"CHIL:40000000:F78:I4"}));
    EXPECT_TRUE(Righe("F79").isEmpty());
    // Every link of a person who exists stays, once; the three others went.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), coniugi - 3);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), figliPrima - 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = 'F77' AND IndiId IN ('I5', 'I6')"), 2);
    EXPECT_EQ(figli(), QStringList({"I1 F77 2 -", "I2 F77 - -", "I3 F1 - -", "I4 F78 - -", "I7 F77 1 -"}));
    // F79's only link went with its person: F78 is the highest family left.
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 79);
    EXPECT_EQ(controlla(), niente());

    QString famiglia, sesso, partner = "I4";
    ASSERT_EQ(CreaFamigliaConiugi(true, famiglia, "I1", sesso, partner, "I1"), EsitoScrittura::Fatto);
    EXPECT_EQ(famiglia, "F79");
    EXPECT_EQ(Righe("F79"), QStringList({"HUSB:10000000:F79:I1", "WIFE:20000000:F79:I4"}));
    EXPECT_EQ(Righe("F2"), QStringList({"HUSB:10000000:F2:I3", "WIFE:20000000:F2:I4"}));
}

// Every counter not past the highest ID of its kind (in tag rows, persons or relations)
// is named by the check and moved past that ID by the repair, which says so; a counter
// already past stays.
TEST_F(RiparaLegami, EveryCounterIsPutPastTheHighestIdOfItsKind) {
    const struct {
        const char* colonna;
        const char* id;
    } contatori[] = {{"NumIndividui", "I7"},  {"NumFamiglie", "F7"},   {"NumSorgenti", "S7"}, {"NumCollezioni", "R7"},
                     {"NumNote", "N7"},       {"NumOggetti", "O7"},    {"NumAvvenimenti", "E7"},
                     {"NumMittenti", "M7"},   {"NumContenuti", "C7"},  {"NumIntestazioni", "H7"},
                     {"NumGruppi", "G7"}};
    for (const auto& c : contatori) {
        SCOPED_TRACE(c.colonna);
        Contatore(c.colonna, 3);
        if (QString(c.id).startsWith('I')) Persona(c.id, "Sette", "M");
        else Riga(c.id, "TITL", 10000000, {}, "sette");
    }
    Contatore("NumNote", 9);   // already past N7: it stays
    const QString controllo = controlla();
    for (const auto& c : contatori) {
        SCOPED_TRACE(c.colonna);
        EXPECT_EQ(controllo.contains(QString(c.id) + " " + VocStr(12817) + kCrLf), QString(c.colonna) != "NumNote");
    }
    const QString rapporto = riparazione();
    for (const auto& c : contatori) {
        SCOPED_TRACE(c.colonna);
        const bool spostato = QString(c.colonna) != "NumNote";
        EXPECT_EQ(LeggiContatore(c.colonna), spostato ? 8 : 9);
        const QString linea = QString(c.id) + " " +
                              VocStr(12818).replace("^1^", c.colonna).replace("^2^", "3").replace("^3^", "8") + kCrLf;
        EXPECT_EQ(rapporto.contains(linea), spostato) << rapporto.toStdString();
    }
    EXPECT_EQ(controlla(), niente());
}

// The repair's report names every row and link it writes, as every one it deletes: the
// row or link, what was found, and what was done.
TEST_F(RiparaLegami, TheRepairNamesWhatItWritesAndWhatItDeletes) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QStringList linee;   // of the repair's report
    };
    const Caso casi[] = {
        {"a spouse's row written for its link",
         [] {
             Persona("I1", "Lei", "F");
             Riga("F1", "MARR", 30000000, {}, QVariant());
             ConiugeIn("I1", "F1");
         },
         {fatto("F1 WIFE I1 (" + VocStr(22150) + ")", 470, 12821)}},
        {"a spouse's link written for its row",
         [] {
             Persona("I2", "Lui", "M");
             Riga("F1", "HUSB", 10000000, {}, "I2");
         },
         {fatto("F1 I2", 471, 12823)}},
        {"a child's row written for its link, and a child's link written for its row",
         [] {
             Persona("I1", "Uno", "M");
             Persona("I2", "Due", "F");
             Riga("F1", "CHIL", 40000000, {}, "I1");
             Figlio("I2", "F1");
         },
         {fatto("F1 I1", 473, 12823), fatto("F1 CHIL I2", 472, 12821)}},
        {"a spouse link stored twice: deleted and written again",
         [] {
             Persona("I1", "Lui", "M");
             Riga("F1", "HUSB", 10000000, {}, "I1");
             ConiugeIn("I1", "F1");
             ConiugeIn("I1", "F1");
         },
         {fatto("F1 I1", 458, 12822), fatto("F1 I1", 471, 12823)}},
        {"a row at the sex's key, and an orphan row",
         [] {
             Persona("I1", "Uno", "M");
             Riga("I1", "OCCU", 20000000, {}, "fabbro");
             Sotto("I1", "DATE", 50000000, 50100000, "1900");
         },
         {fatto("I1 OCCU fabbro", 457, 12819), fatto("I1 DATE 1900", 460, 12825)}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Close();
        apriArchivioNuovo(QStringLiteral("scritto%1.rdb").arg(n++));
        c.prepara();
        AllineaContatori(*DbArchivio);
        const QString rapporto = riparazione();
        for (const QString& l : c.linee) EXPECT_TRUE(rapporto.contains(l)) << l.toStdString() << rapporto.toStdString();
        EXPECT_EQ(controlla(), niente()) << "after the repair";
    }
}

namespace {

// A family rebuilt from the links of its two spouses: each gets its place by sex only
// where that sex's own place is free; a couple of one sex, or a spouse of no known sex,
// has a place the sex did not decide, and the report says it was guessed. A place the
// sex gave is a guess too (the row that held the role is lost, and a file may put a
// woman in HUSB): the report says it rests on the sex.
TEST_F(RiparaLegami, ARebuiltCoupleSaysWhatEveryPlaceRestsOn) {
    const QString g = " (" + VocStr(12874) + ")";
    const QString s = " (" + VocStr(22150) + ")";
    const struct {
        const char* primo;    // sex of the first spouse linked, of the second
        const char* secondo;
        QString membri;       // the rebuilt family's member rows in the report
    } casi[] = {
        {"M", "F", "HUSB I1" + s + ", WIFE I2" + s},
        {"F", "M", "HUSB I2" + s + ", WIFE I1" + s},
        {"M", "M", "HUSB I1" + s + ", WIFE I2" + g},
        {"F", "F", "HUSB I2" + g + ", WIFE I1" + s},
        {"M", "", "HUSB I1" + s + ", WIFE I2" + g},
        {"", "F", "HUSB I1" + g + ", WIFE I2" + s},
        {"", "", "HUSB I1" + g + ", WIFE I2" + g},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.primo) + "/" + c.secondo);
        DbArchivio->Execute("DELETE FROM Individuo");
        DbArchivio->Execute("DELETE FROM RelConiugi");
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId LIKE 'F%'");
        Persona("I1", "Primo", *c.primo ? QVariant(c.primo) : QVariant());
        Persona("I2", "Secondo", *c.secondo ? QVariant(c.secondo) : QVariant());
        ConiugeIn("I1", "F5");
        ConiugeIn("I2", "F5");
        const QString rapporto = riparazione();
        EXPECT_TRUE(rapporto.contains("F5 " + VocStr(12861).replace("^1^", c.membri) + kCrLf)) << rapporto.toStdString();
        EXPECT_EQ(controlla(), niente());
    }
}

}  // namespace
