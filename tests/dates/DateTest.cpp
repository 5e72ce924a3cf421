#include "dates/Condivise.h"
#include "dates/Date.h"
#include "platform/vb/Vb.h"
#include "store/Condivise.h"
#include "support/DateItaliane.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"

#include <gtest/gtest.h>

#include <array>

using namespace stirpo;

namespace {

double giorno(int y, int m, int d) { return vb::DateSerial(y, m, d); }

class Date : public test::StoreFixture {
protected:
    test::DateItaliane date;

    // The DATE rows of a record: key -> (TagProp, TagTesto, TagData1, TagData2).
    struct Riga {
        QVariant prop, testo, data1, data2;
    };
    QMap<qint64, Riga> righe(const QString& id) {
        QMap<qint64, Riga> out;
        auto rs = DbArchivio->OpenRecordset(
            "SELECT TagKey, TagProp, TagTesto, TagData1, TagData2 FROM Dati WHERE TagIndiId = ?", {id});
        for (; !rs.Eof(); rs.MoveNext())
            out.insert(rs.Fields(0).toLongLong(), {rs.Fields(1), rs.Fields(2), rs.Fields(3), rs.Fields(4)});
        return out;
    }
};

const QString g1850 = QStringLiteral("sabato 12 gen 1850");
const QString g1860 = QStringLiteral("lunedì 31 dic 1860");

}  // namespace

TEST_F(Date, ComponiDateShowsEachQualifier) {
    const Variante d1 = giorno(1850, 1, 12), d2 = giorno(1860, 12, 31), nullo = Variante::Null();
    const struct { Variante testo, data1, data2; QString atteso; } casi[] = {
        {"!!/$$", d1, nullo, g1850},
        {Variante(), d1, nullo, g1850},
        {nullo, d1, nullo, g1850},
        {"", d1, nullo, g1850},
        {"!!ABT/$$", d1, nullo, "circa " + g1850},
        {"!!cal/$$", d1, nullo, "calcolata " + g1850},
        {"!!EST/$$", d1, nullo, "stimata " + g1850},
        {"!!BEF/$$", d1, nullo, "prima del " + g1850},
        {"!!AFT/$$", d1, nullo, "dopo il " + g1850},
        {"!!FROM/$$", d1, nullo, "dal " + g1850},
        {"!!TO/$$", d1, nullo, "al " + g1850},
        {"!!FROMTO/$$", d1, d2, "dal " + g1850 + ", al " + g1860},
        {"!!BETAND/$$", d1, d2, "tra il " + g1850 + " e il " + g1860},
        {"!!INT/$$  dopo la guerra  ", d1, nullo, "interpretata " + g1850 + " come: dopo la guerra"},
        {"!!INT/$$  dopo la guerra  ", nullo, nullo, "  dopo la guerra  "},
        {"!!TXT/$$circa allora", nullo, nullo, "circa allora"},
        {"!!INT/@#DHEBREW@$$5600 circa", nullo, nullo, "5600 circa"},
        {"!!/@#DHEBREW@$$5600 circa", nullo, nullo, "5600 circa"},
        {"vecchio testo", nullo, nullo, "vecchio testo"},
        {"vecchio testo", d1, nullo, "interpretata " + g1850 + " come: vecchio testo"},
        {"vecchio $$ testo", nullo, nullo, " testo"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toString().toStdString());
        EXPECT_EQ(ComponiDate(c.testo, c.data1, c.data2), c.atteso);
        EXPECT_EQ(TestoComposto, c.atteso);
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(Date, ComponiDateLeavesTheDateInTheVariablesButNotDataTesto) {
    DataTesto = QStringLiteral("!!BEF/$$");  // the date dialog's date
    ComponiDate("!!/@#DHEBREW@$$5600 circa", Variante::Null(), Variante());
    EXPECT_EQ(DataQualificatore, "INT");
    EXPECT_EQ(DataCalendario, "@#DHEBREW@");
    EXPECT_TRUE(DataData1.isNull());
    EXPECT_TRUE(DataData2.isEmpty());
    ComponiDate("!!FROMTO/$$", giorno(1850, 1, 12), giorno(1860, 12, 31));
    EXPECT_EQ(DataQualificatore, "FROMTO");
    EXPECT_EQ(DataCalendario, "");
    EXPECT_EQ(DataData2.toDouble(), giorno(1860, 12, 31));
    EXPECT_EQ(DataTesto.toString(), "!!BEF/$$");
}

TEST_F(Date, ComponiDateUsesTheDisplayCalendar) {
    CalendarioCorrente = 4;
    EXPECT_EQ(ComponiDate("!!ABT/$$", giorno(1792, 9, 22), Variante::Null()), "circa primidi 1 Vendemiaire 1");
}

TEST_F(Date, ComponiDateReportsWhatCannotBeComposed) {
    const struct { Variante testo, data1; } casi[] = {
        {"!!ABT", giorno(1850, 1, 12)},       // no "/" and no "$$"
        {"!!ABT/", giorno(1850, 1, 12)},      // no "$$"
        {"!!ABT/$$", Variante::Null()},       // a qualifier that needs a day
        {"!!BETAND/$$", giorno(1850, 1, 12)},  // the second day is Null
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toString().toStdString());
        EXPECT_EQ(ComponiDate(c.testo, c.data1, Variante::Null()), "Errore di conversione");
    }
    ASSERT_EQ(ui->messages.size(), 4);
    for (const auto& m : ui->messages) {
        EXPECT_EQ(m.number, 59);
        EXPECT_TRUE(m.text.contains("ComponiDate"));
    }
}

TEST_F(Date, DataInLettereReadsTheVariablesOfTheEditedDate) {
    DataTesto = QStringLiteral("!!ABT/$$");
    DataQualificatore = QStringLiteral("ABT");
    DataData1 = giorno(1850, 1, 12);
    DataInLettere(0, true);
    EXPECT_EQ(TestoComposto, "circa " + g1850);
    DataQualificatore = QStringLiteral("INT");
    DataTesto = QStringLiteral("!!INT/$$ festa ");
    DataInLettere(0, false);
    EXPECT_EQ(TestoComposto, "interpretata " + g1850 + " come: festa");
    // Outside the six calendars the words stand with empty dates.
    DataQualificatore = QStringLiteral("BETAND");
    DataData2 = giorno(1860, 12, 31);
    DataInLettere(7, false);
    EXPECT_EQ(TestoComposto, "tra il  e il ");
}

TEST_F(Date, SalvaDataInsertsUpdatesAndDeletes) {
    apriArchivioNuovo();
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES ('I1', 'BIRT', 'I1', 30000000)");

    Variante padre = 30000000;
    const EsitoScrittura nuova = SalvaData("I1", padre, 1, "!!BETAND/$$", giorno(1850, 1, 1), giorno(1850, 12, 31), 0);
    ASSERT_EQ(nuova, EsitoScrittura::Fatto);
    EXPECT_EQ(nuova.chiave, 30100000);
    auto r = righe("I1");
    ASSERT_TRUE(r.contains(30100000));
    EXPECT_EQ(r[30100000].prop.toString(), "30000000");
    EXPECT_EQ(r[30100000].testo.toString(), "!!BETAND/$$");
    EXPECT_EQ(r[30100000].data1.toDouble(), giorno(1850, 1, 1));
    EXPECT_EQ(r[30100000].data2.toDouble(), giorno(1850, 12, 31));

    // A single date over a range row leaves no second day.
    EXPECT_EQ(SalvaData("I1", padre, 1, "!!ABT/$$", giorno(1850, 6, 1), Variante::Null(), 30100000), EsitoScrittura::Fatto);
    r = righe("I1");
    EXPECT_EQ(r[30100000].testo.toString(), "!!ABT/$$");
    EXPECT_EQ(r[30100000].data1.toDouble(), giorno(1850, 6, 1));
    EXPECT_TRUE(r[30100000].data2.isNull());

    // Nothing changed: nothing written.
    EXPECT_EQ(SalvaData("I1", padre, 0, "!!BEF/$$", giorno(1900, 1, 1), Variante(), 30100000), EsitoScrittura::Fatto);
    EXPECT_EQ(righe("I1")[30100000].testo.toString(), "!!ABT/$$");

    // An empty text deletes the row with the rows below it, and nothing else.
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES ('I1', 'NOTE', '30100000', 30110000)");
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES ('I2', 'DATE', '30000000', 30100000)");
    EXPECT_EQ(SalvaData("I1", padre, 1, Variante::Null(), Variante(), Variante(), 30100000), EsitoScrittura::Fatto);
    EXPECT_EQ(righe("I1").keys(), QList<qint64>{30000000});
    EXPECT_EQ(righe("I2").keys(), QList<qint64>{30100000});
}

TEST_F(Date, SalvaDataKeepsPhrasesAndReadsDateTexts) {
    apriArchivioNuovo();
    CambiaSelezione({.tag = "INDI"});  // an individual's top rows start after its name and sex
    Variante padre = QStringLiteral("FamIndi");
    const EsitoScrittura prima = SalvaData("I7", padre, 1, "!!INT/$$l'anno dell'alluvione", "12 gen 1850", Variante(), 0);
    EXPECT_EQ(prima, EsitoScrittura::Fatto);
    EXPECT_EQ(padre.toString(), "I7");  // the top level is named by the record
    EXPECT_EQ(prima.chiave, 30000000);
    auto r = righe("I7");
    EXPECT_EQ(r[30000000].prop.toString(), "I7");
    EXPECT_EQ(r[30000000].data1.toDouble(), giorno(1850, 1, 12));
    EXPECT_TRUE(r[30000000].data2.isNull());
    EXPECT_EQ(ComponiDate(r[30000000].testo, Variante::DaDb(r[30000000].data1), Variante::DaDb(r[30000000].data2)),
              "interpretata " + g1850 + " come: l'anno dell'alluvione");

    // A value that holds no day (false from the GEDCOM reader, Empty) is written as Null.
    Variante padre2 = QStringLiteral("I7");
    const EsitoScrittura seconda = SalvaData("I7", padre2, 1, "!!INT/$$1750/51", Variante(QVariant(false)), Variante(), 0);
    EXPECT_EQ(seconda, EsitoScrittura::Fatto);
    EXPECT_EQ(seconda.chiave, 40000000);
    EXPECT_TRUE(righe("I7")[40000000].data1.isNull());
}

TEST_F(Date, TheQualifierIsReadFromTheStoredText) {
    // The stored text, then the qualifier and the calendar escape it leaves ("prima" where
    // nothing was set); a malformed escape is refused.
    const std::array<std::array<QString, 3>, 4> letti = {{
        {"", "", "prima"},                           // no date text: no qualifier
        {"verso Pasqua", "INT", "prima"},            // a phrase
        {"!!ABT/$$", "ABT", ""},                     // a qualifier in the Gregorian calendar
        {"!!BET/@#DJULIAN@$$", "INT", "@#DJULIAN@"}, // a calendar named: the phrase is shown
    }};
    for (const auto& [testo, qualificatore, calendario] : letti) {
        DataQualificatore = DataCalendario = QStringLiteral("prima");
        EXPECT_TRUE(LeggiQualificatore(testo)) << testo.toStdString();
        EXPECT_EQ(DataQualificatore, qualificatore) << testo.toStdString();
        EXPECT_EQ(DataCalendario, calendario) << testo.toStdString();
    }
    for (const char* malformato : {"!!ABT", "!!ABT/@#DJULIAN@"}) {
        DataQualificatore = DataCalendario = QStringLiteral("prima");
        EXPECT_FALSE(LeggiQualificatore(QString::fromLatin1(malformato))) << malformato;
        EXPECT_EQ(DataQualificatore, QStringLiteral("prima")) << malformato;
        EXPECT_EQ(DataCalendario, QStringLiteral("prima")) << malformato;
    }
}
