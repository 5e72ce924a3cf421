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
         [] { return linea("F1", 470) + kCrLf; },
         {"HUSB:10000000:F1:I2", "WIFE:20000000:F1:I1"},
         {}},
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
        EXPECT_EQ(controlla(), niente()) << "after the repair";
    }
}

// A relation naming a family that has no row: the family does not exist. The check names
// the link, the repair deletes it and says so, and makes no family of it; the family
// counter, left behind the families in use, moves past them, so a new family takes an ID
// that no family has.
TEST_F(RiparaLegami, ALinkToAFamilyWithoutRowsGoesAndANewFamilyTakesAFreeId) {
    Persona("I1", "Lui", "M");
    Persona("I2", "Lei", "F");
    Persona("I3", "Terzo", "M");
    Persona("I4", "Quarta", "F");
    FamigliaProva("F1", "I1", "I2", {"I3"});
    FamigliaProva("F2", "I3", "I4");
    ConiugeIn("I3", "F77");
    Figlio("I4", "F78");
    Contatore("NumIndividui", 5);
    Contatore("NumFamiglie", 2);   // behind F2
    const QString controllo = controlla();
    EXPECT_TRUE(controllo.contains("F77 I3 " + VocStr(12815) + kCrLf)) << controllo.toStdString();
    EXPECT_TRUE(controllo.contains("F78 I4 " + VocStr(12815) + kCrLf)) << controllo.toStdString();
    EXPECT_TRUE(controllo.contains("F78 " + VocStr(12817) + kCrLf)) << controllo.toStdString();

    const QString rapporto = riparazione();
    EXPECT_TRUE(rapporto.contains("F77 I3 " + VocStr(12816) + kCrLf)) << rapporto.toStdString();
    EXPECT_TRUE(rapporto.contains("F78 I4 " + VocStr(12816) + kCrLf)) << rapporto.toStdString();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId IN ('F77', 'F78')"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = 'F77'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = 'F78'"), 0);
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 3);
    EXPECT_EQ(controlla(), niente());

    QString famiglia, sesso, partner = "I4";
    ASSERT_EQ(CreaFamigliaConiugi(true, famiglia, "I1", sesso, partner, "I1"), EsitoScrittura::Fatto);
    EXPECT_EQ(famiglia, "F3");
    EXPECT_EQ(Righe("F3"), QStringList({"HUSB:10000000:F3:I1", "WIFE:20000000:F3:I4"}));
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
         {fatto("F1 WIFE I1", 470, 12821)}},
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
