// Dates come back as they were written: every DATE value of a file, imported and exported
// again in UTF-8, is the same text (its qualifiers and month codes in capitals), while
// the stored form that sorting, searching and the chronology read stays what the date
// reader makes of the value.
#include "dates/FormaScritta.h"
#include "gedcom/Codifiche.h"
#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomImporta.h"
#include "store/Condivise.h"
#include "support/FileProva.h"
#include "support/GedcomProva.h"
#include "support/RigheProva.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class DateScritte : public GedcomFixture {
protected:
    // Imports a file, exports the archive in UTF-8 with every tag and gives the DATE
    // values of the file written.
    QStringList giro(const QString& file) {
        importa(file);
        EXPECT_EQ(EsitoAnnullato, 0) << file.toStdString();
        OpzioniEsportazione o;
        o.Modo = 1;
        o.Utf8 = true;
        o.File = env.path("giro.ged");
        EXPECT_TRUE(EsportaGedcom(o).scritto);
        return ValoriDataGedcom(o.File, true);
    }
    // The values that differ between the two lists, each list sorted: "-" what the file
    // had and the export lacks, "+" what the export has more.
    static QStringList differenze(QStringList attesi, QStringList scritti) {
        std::sort(attesi.begin(), attesi.end());
        std::sort(scritti.begin(), scritti.end());
        QStringList d;
        qsizetype i = 0, j = 0;
        while (i < attesi.size() || j < scritti.size()) {
            if (j >= scritti.size() || (i < attesi.size() && attesi[i] < scritti[j])) d << "-" + attesi[i++];
            else if (i >= attesi.size() || scritti[j] < attesi[i]) d << "+" + scritti[j++];
            else ++i, ++j;
        }
        return d;
    }
};

}  // namespace

// The cases of the dates issue, on a small file: each value comes back byte for byte.
TEST_F(DateScritte, EveryFormOfTheFixtureComesBackAsWritten) {
    const QString file = TestData("gedcom_date_scritte.ged");
    const QStringList scritti = giro(file);
    QStringList attesi;
    for (const QString& v : ValoriDataGedcom(file, true)) attesi << NormalizzaDataScritta(v);
    EXPECT_EQ(differenze(attesi, scritti).join(" | ").toStdString(), "");
    // In file order, as the people come back in it.
    EXPECT_EQ(scritti.join(" | ").toStdString(), attesi.join(" | ").toStdString());
    EXPECT_TRUE(scritti.contains("ABT 1724"));  // "abt 1724" in capitals
    EXPECT_FALSE(scritti.contains("abt 1724"));
}

// Every DATE line of every sample file: the same value after import and UTF-8 export.
class DateScritteCampione : public DateScritte, public ::testing::WithParamInterface<std::string> {};

TEST_P(DateScritteCampione, EveryDateOfTheFileComesBackAsWritten) {
    const QString file = GedcomSample(QString::fromStdString(GetParam()));
    const bool utf8 = LeggiFile(file).startsWith("\xEF\xBB\xBF");
    QStringList attesi;
    for (const QString& v : ValoriDataGedcom(file, utf8)) attesi << NormalizzaDataScritta(v);
    const QStringList scritti = giro(file);
    EXPECT_EQ(differenze(attesi, scritti).join(" | ").toStdString(), "");
    // royal92 writes its years padded ("       1900"), days with a blank in front.
    if (GetParam() == "royal92.ged") {
        EXPECT_GT(attesi.size(), 4000);
        EXPECT_TRUE(scritti.contains("       1900"));
        EXPECT_TRUE(scritti.contains(" 5 AUG 1901"));
    }
}

INSTANTIATE_TEST_SUITE_P(Campioni, DateScritteCampione,
                         ::testing::Values("555SAMPLE.GED", "MINIMAL555.GED", "TGC55C.ged", "TGC55CLF.ged", "allged.ged",
                                           "basic.ged", "bronte.ged", "kennedy.ged", "pres2020.ged", "royal92.ged",
                                           "shakespeare.ged"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string n = i.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// What sorting, searching and the chronology read is the stored form alone: each row
// holds what the date reader makes of its value, the written form beside it in TagNota
// only when it says more than the stored form.
TEST_F(DateScritte, TheStoredFormIsWhatTheReaderMakesOfTheValue) {
    const QString file = TestData("gedcom_date_scritte.ged");
    importa(file);
    ASSERT_EQ(EsitoAnnullato, 0);
    const QStringList valori = ValoriDataGedcom(file, true);
    auto rs = DbArchivio->OpenRecordset(
        "SELECT TagTesto, TagData1, TagData2, TagNota FROM Dati WHERE TagTipo = 'DATE' "
        "ORDER BY CAST(SUBSTR(TagIndiId, 2) AS INTEGER), TagKey");
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n) {
        ASSERT_LT(n, valori.size());
        const DataMemorizzata m = MemorizzaDataGedcom(valori[n]);
        SCOPED_TRACE(valori[n].toStdString());
        EXPECT_EQ(rs.Fields(0).toString(), m.testo);
        EXPECT_EQ(rs.Fields(1).isNull(), m.data1.isNull());
        EXPECT_EQ(rs.Fields(1).toDouble(), m.data1.toDouble());
        EXPECT_EQ(rs.Fields(2).isNull(), m.data2.isNull());
        EXPECT_EQ(rs.Fields(2).toDouble(), m.data2.toDouble());
    }
    EXPECT_EQ(n, valori.size());
    // A whole Gregorian day keeps no written form; a year does.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'DATE' AND TagNota IS NULL AND TagIndiId IN "
                    "(SELECT IndiId FROM Individuo WHERE Nome LIKE 'Persona 26 %')"),
              1);
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagNota FROM Dati WHERE TagTipo = 'DATE' AND TagIndiId IN "
                                 "(SELECT IndiId FROM Individuo WHERE Nome LIKE 'Persona 1 %')")
                  .toString(),
              "1724");
}
