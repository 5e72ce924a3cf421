// The archive repair mends a link that has one side only by writing the other side: the
// family's member row for a relation, the relation for a family's CHIL row. Where the key
// scheme has no place for the row (the spouse's place held by another, every top-level
// key of the family held) the relation alone is the link, and no fault.

#include "files/RiparaArchivio.h"
#include "store/Condivise.h"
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
        const qint64 coniugi = Conta("SELECT COUNT(*) FROM RelConiugi");
        EXPECT_EQ(controlla(), c.rapporto());
        ripara();
        EXPECT_EQ(Righe("F1"), c.righe);
        EXPECT_EQ(figli(), c.relazioni);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), coniugi);
        EXPECT_EQ(controlla(), niente()) << "after the repair";
    }
}
