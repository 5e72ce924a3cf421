#include "editors/records/RigheRecord.h"
#include "store/Condivise.h"
#include "store/Transazioni.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <algorithm>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RigheRecordTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
};

TEST_F(RigheRecordTest, TheRowsOfARecordComeInKeyOrderWithTheirValues) {
    Riga("N1", "REFN", 20000000, {}, "R");
    Riga("N1", "NOTE", 10000000, {}, QVariant(), "testo");
    Sotto("N1", "TYPE", 20000000, 20100000, "T");
    Riga("N2", "NOTE", 10000000, {}, QVariant(), "altro");
    const auto righe = LeggiRigheRecord("n1");
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].chiave, 10000000);
    EXPECT_EQ(righe[0].tipo, "NOTE");
    EXPECT_TRUE(righe[0].testo.isNull());
    EXPECT_EQ(righe[0].nota.toString(), "testo");
    EXPECT_EQ(righe[1].tipo, "REFN");
    EXPECT_EQ(righe[1].prop, "N1");
    EXPECT_EQ(righe[2].prop, "20000000");
    EXPECT_EQ(righe[2].testo.toString(), "T");
    EXPECT_TRUE(LeggiRigheRecord("N9").empty());
}

TEST_F(RigheRecordTest, ASubtreeIsTheRowAndEverythingBelowItOnly) {
    Riga("S1", "REPO", 20000000, {}, "R1");
    Sotto("S1", "CALN", 20000000, 20100000, "C");
    Sotto("S1", "MEDI", 20100000, 20110000, "M");
    Riga("S1", "REPO", 30000000, {}, "R2");
    Riga("S1", "REPO", 200000000, {}, "R3");      // index 20 at the top: another prefix "20"
    Sotto("S1", "NOTE", 30000000, 30100000, "N1");
    Riga("S2", "CALN", 20100000, {}, "altro record");
    const struct {
        qint64 chiave;
        QList<qint64> attese;
    } casi[] = {
        {20000000, {20000000, 20100000, 20110000}},
        {20100000, {20100000, 20110000}},
        {30000000, {30000000, 30100000}},
        {200000000, {200000000}},
        {0, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave);
        QList<qint64> chiavi;
        for (const RigaRecord& r : LeggiRigheSottoalbero("S1", c.chiave)) chiavi << r.chiave;
        EXPECT_EQ(chiavi, c.attese);
    }
}

TEST_F(RigheRecordTest, ACitationPointerReadsItsOwnKeyRangeOnly) {
    // I5's BIRT at 30000000 holds the pointers 30100000, 31000000 and 31100000; the
    // second-level index 10 of 31000000 must not take in 31100000 (index 11).
    Riga("I5", "BIRT", 30000000, {}, QVariant());
    Sotto("I5", "SOUR", 30000000, 30100000, "S1");
    Sotto("I5", "PAGE", 30100000, 30110000, "p. 1");
    Sotto("I5", "DATA", 30100000, 30120000, QVariant());
    Sotto("I5", "DATE", 30120000, 30121000, "!!/$$");
    Sotto("I5", "SOUR", 30000000, 30200000, "S2");
    Sotto("I5", "SOUR", 30000000, 31000000, "S1");
    Sotto("I5", "PAGE", 31000000, 31010000, "p. 2");
    Sotto("I5", "SOUR", 30000000, 31100000, "S3");
    Sotto("I5", "PAGE", 31100000, 31110000, "p. 3");
    Riga("I6", "PAGE", 30110000, {}, "altro record");
    const struct {
        qint64 chiave;
        QList<qint64> attese;
    } casi[] = {
        {30100000, {30100000, 30110000, 30120000, 30121000}},
        {31000000, {31000000, 31010000}},
        {31100000, {31100000, 31110000}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave);
        QList<qint64> chiavi;
        for (const RigaRecord& r : LeggiRigheSottoalbero("I5", c.chiave)) chiavi << r.chiave;
        EXPECT_EQ(chiavi, c.attese);
    }
}

TEST_F(RigheRecordTest, EachPointerToASourceIsOneCitation) {
    Persona("I5", "Anna /Rossi/");
    Riga("I5", "BIRT", 30000000, {}, QVariant());
    Sotto("I5", "SOUR", 30000000, 30100000, "S1");
    Sotto("I5", "_VALI", 30100000, 30110000, "N");
    Sotto("I5", "_VALI", 30100000, 30120000, "Y");
    Riga("I5", "SOUR", 40000000, {}, "S1");
    Riga("I5", "NOTE", 50000000, {}, "S1");       // a value equal to the ID is no citation
    Riga("F2", "SOUR", 20000000, {}, "s1");
    Riga("I8", "SOUR", 20000000, {}, "S1");       // I8 is not in the archive any more
    Riga("G1", "_GPART", 20000000, {}, "I5");
    Sotto("G1", "SOUR", 20000000, 20100000, "S1");
    std::vector<CitazioneFonte> c = LeggiCitazioni("S1");
    std::sort(c.begin(), c.end(), [](const CitazioneFonte& a, const CitazioneFonte& b) {
        return std::pair(a.titolare, a.chiave) < std::pair(b.titolare, b.chiave);
    });
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].titolare, "F2");
    EXPECT_TRUE(c[0].tipoPadre.isEmpty());
    EXPECT_EQ(c[0].prop, "F2");
    EXPECT_EQ(c[1].titolare, "G1");
    EXPECT_EQ(c[1].tipoPadre, "_GPART");
    EXPECT_FALSE(c[1].nomePadre.isEmpty());
    EXPECT_EQ(c[2].chiave, 30100000);
    EXPECT_EQ(c[2].tipoPadre, "BIRT");
    EXPECT_EQ(c[2].prop, "30000000");
    EXPECT_EQ(c[2].validazione, "Y");
    EXPECT_EQ(c[3].chiave, 40000000);
    EXPECT_TRUE(c[3].validazione.isEmpty());
    EXPECT_TRUE(LeggiCitazioni("S9").empty());
}

TEST_F(RigheRecordTest, EachKindHasItsCounterAndTheCounterMovesOnByOne) {
    const struct {
        int tipo;
        const char* colonna;
    } casi[] = {{0, "NumCollezioni"}, {1, "NumSorgenti"}, {2, "NumNote"}, {3, "NumOggetti"},
                {5, "NumIntestazioni"}, {6, "NumMittenti"}, {7, "NumContenuti"}, {8, "NumGruppi"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.colonna);
        EXPECT_EQ(ColonnaContatore(c.tipo), c.colonna);
        // Past 255 and past 32767: counters are not small numbers.
        Contatore(c.colonna, 70000);
        EXPECT_EQ(stirpo::LeggiContatore(c.tipo), 70000);
        AvanzaContatore(c.tipo);
        EXPECT_EQ(stirpo::test::LeggiContatore(c.colonna), 70001);
    }
    // Persons and families count in the same table; past the kinds there is none.
    EXPECT_EQ(ColonnaContatore(9), "NumIndividui");
    EXPECT_EQ(ColonnaContatore(10), "NumFamiglie");
    EXPECT_TRUE(ColonnaContatore(11).isEmpty());
    EXPECT_TRUE(ColonnaContatore(-1).isEmpty());
    EXPECT_EQ(stirpo::LeggiContatore(11), 0);
}

TEST_F(RigheRecordTest, OneRowByItsKeyAndTheRowsDirectlyUnderARow) {
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota, TagData1, TagData2) "
                        "VALUES ('G1', 'DATE', '20000000', 20100000, '!!BET/$$', 'tra il 1850 e il 1860', 675000, 678000)");
    Riga("G1", "_GPART", 20000000, {}, "I5");
    Sotto("G1", "PLAC", 20000000, 20200000, "Roma");
    Sotto("G1", "SOUR", 20100000, 20110000, "S1");     // under the date: not directly under the part
    Sotto("G1", "ROLE", 20000000, 20050000, "teste");
    Sotto("G2", "PLAC", 20000000, 20200000, "altro record");

    const std::optional<RigaRecord> data = LeggiRigaRecord("g1", 20100000);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->tipo, "DATE");
    EXPECT_EQ(data->prop, "20000000");
    EXPECT_EQ(data->testo.toString(), "!!BET/$$");
    EXPECT_EQ(data->nota.toString(), "tra il 1850 e il 1860");
    EXPECT_EQ(data->data1.toLongLong(), 675000);
    EXPECT_EQ(data->data2.toLongLong(), 678000);
    EXPECT_FALSE(LeggiRigaRecord("G1", 20300000).has_value());
    EXPECT_FALSE(LeggiRigaRecord("G3", 20100000).has_value());

    QList<qint64> sotto;
    QStringList tipi;
    for (const RigaRecord& r : LeggiRigheSotto("G1", 20000000)) {
        sotto << r.chiave;
        tipi << r.tipo;
    }
    EXPECT_EQ(sotto, (QList<qint64>{20050000, 20100000, 20200000}));
    EXPECT_EQ(tipi, (QStringList{"ROLE", "DATE", "PLAC"}));
    EXPECT_TRUE(LeggiRigheSotto("G1", 20200000).empty());
}

TEST_F(RigheRecordTest, TheNamingRowOfANewRecordStandsOrFallsWithTheSave) {
    ScriviRigaNominante("S4", "TITL", 10000000, "Registro dei battesimi");
    EXPECT_EQ(Righe("S4"), (QStringList{"TITL:10000000:S4:Registro dei battesimi"}));
    // The writer opens no transaction of its own: a save that fails after it takes the row back.
    EXPECT_THROW(InTransazione([] {
                     ScriviRigaNominante("G7", "NAME", 10000000, "Coscritti 1890");
                     throw Annullamento{};
                 }),
                 Annullamento);
    EXPECT_TRUE(Righe("G7").isEmpty());
}

TEST_F(RigheRecordTest, EachPointerToARepositoryIsOneUseWithItsParentTag) {
    TagDizionario("CALN", "Collocazione", "Call number");
    Riga("S1", "REPO", 20000000, {}, "R1");             // directly under the source
    Riga("S2", "DATA", 30000000, {}, QVariant());
    Sotto("S2", "REPO", 30000000, 30100000, "r1");      // under a row, the ID in another case
    Riga("S3", "REPO", 20000000, {}, "R2");             // another repository
    Riga("S3", "NOTE", 30000000, {}, "R1");             // a value equal to the ID is no use
    Riga("S5", "CALN", 20000000, {}, QVariant());
    Riga("S5", "REPO", 20100000, "020000000", "R1");    // a parent key not written as keys are: no parent
    std::vector<UsoRepository> usi = LeggiUsiRepository("R1");
    std::sort(usi.begin(), usi.end(), [](const UsoRepository& a, const UsoRepository& b) { return a.titolare < b.titolare; });
    ASSERT_EQ(usi.size(), 3u);
    EXPECT_EQ(usi[0].titolare, "S1");
    EXPECT_EQ(usi[0].chiave, 20000000);
    EXPECT_TRUE(usi[0].tipoPadre.isNull());
    EXPECT_EQ(usi[1].titolare, "S2");
    EXPECT_EQ(usi[1].chiave, 30100000);
    EXPECT_EQ(usi[1].tipoPadre.toString(), "DATA");
    EXPECT_FALSE(usi[1].nomePadre.toString().isEmpty());
    EXPECT_EQ(usi[2].titolare, "S5");
    EXPECT_TRUE(usi[2].tipoPadre.isNull());
    EXPECT_TRUE(LeggiUsiRepository("R9").empty());
}

TEST(TitoloElencoTest, TrimmedThenCut) {
    const struct {
        QString testo;
        QString titolo;
    } casi[] = {
        {"  due parole  ", "due parole"},
        {QString(45, 'x'), QString(40, 'x')},
        {"   " + QString(50, 'a'), QString(40, 'a')},
        {"", ""},
    };
    for (const auto& c : casi) EXPECT_EQ(TitoloElenco(c.testo), c.titolo) << c.testo.toStdString();
}

}  // namespace
