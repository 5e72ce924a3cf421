#include "lists/PaginaProva.h"
#include "lists/Ricerca.h"
#include "platform/jet/Jet.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QDate>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RicercaStatistiche : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    // An event row with a DATE row below it (no day: a date without TagData1).
    static void Evento(const QString& id, const char* tipo, qint64 chiave, int anno = 0, int mese = 1, int giorno = 1) {
        Riga(id, tipo, chiave);
        DbArchivio->Execute(
            "INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1) VALUES (?, 'DATE', ?, ?, ?, ?)",
            {id, QString::number(chiave), chiave + 100000, "data",
             anno ? QVariant(jet::DaySerial(anno, mese, giorno)) : QVariant()});
    }
    PaginaProva p;
};

}  // namespace

TEST_F(RicercaStatistiche, AgeAtDeathCountsCalendarYears) {
    Evento("I1", "BIRT", 30000000, 1900, 12, 31);
    Evento("I1", "DEAT", 40000000, 1901, 1, 1);
    Evento("I2", "BIRT", 30000000, 1900, 1, 1);
    Evento("I2", "DEAT", 40000000, 1900, 12, 31);
    Evento("I3", "BIRT", 30000000);                 // undated birth
    Evento("I3", "DEAT", 40000000, 1950);
    // Two dated births and one dated death: two hits.
    Evento("I4", "BIRT", 30000000, 1800);
    Evento("I4", "BIRT", 31000000, 1802);
    Evento("I4", "DEAT", 40000000, 1870);
    p.cerca(7);
    EXPECT_EQ(p.righe(), (QStringList{"I2|0|", "I1|1|", "I4|68|", "I4|70|"}));
    EXPECT_EQ(p.titolo2, VocStr(429));
    EXPECT_FALSE(p.ordinamento);   // the statement's order stays
}

TEST_F(RicercaStatistiche, DaysToChristeningOrBaptismAndFromDeathToBurial) {
    Evento("I1", "BIRT", 30000000, 1900, 1, 1);
    Evento("I1", "CHR", 31000000, 1900, 1, 11);
    Evento("I2", "BIRT", 30000000, 1900, 1, 1);
    Evento("I2", "BAPM", 31000000, 1900, 1, 3);
    Evento("I2", "DEAT", 40000000, 1950, 2, 27);
    Evento("I2", "BURI", 41000000, 1950, 3, 2);
    p.cerca(8);
    EXPECT_EQ(p.righe(), (QStringList{"I2|2|", "I1|10|"}));
    p.cerca(9);
    EXPECT_EQ(p.righe(), QStringList{"I2|3|"});
    EXPECT_EQ(p.titolo2, VocStr(431));
}

TEST_F(RicercaStatistiche, AgeAtMarriageAndAgeGapOncePerFamily) {
    FamigliaProva("F1", "I1", "I2");
    Evento("I1", "BIRT", 30000000, 1870);
    Evento("I2", "BIRT", 30000000, 1880);
    Evento("F1", "MARR", 30000000, 1900);
    p.cerca(10);
    EXPECT_EQ(p.righe(), (QStringList{"I2|20|", "I1|30|"}));
    p.cerca(11);
    EXPECT_EQ(p.righe(), QStringList{"F1|10|"});
}

TEST_F(RicercaStatistiche, ParentAgesAndMonthsFromMarriageToTheFirstChild) {
    FamigliaProva("F1", "I1", "I2", {"I3", "I4"});
    Evento("I1", "BIRT", 30000000, 1870);
    Evento("I2", "BIRT", 30000000, 1880);
    Evento("I3", "BIRT", 30000000, 1899, 11);
    Evento("I4", "BIRT", 30000000, 1910);
    Evento("F1", "MARR", 30000000, 1900, 3);
    FamigliaProva("F2", "I5", "I6", {"I7"});
    Evento("I7", "BIRT", 30000000, 1905, 6);
    Evento("F2", "MARR", 30000000, 1900, 3);
    p.cerca(12);
    EXPECT_EQ(p.righe(), (QStringList{"I2|19|", "I1|29|"}));
    p.cerca(13);
    EXPECT_EQ(p.righe(), (QStringList{"I2|30|", "I1|40|"}));
    // A child born before the marriage comes first, with negative months.
    p.cerca(14);
    EXPECT_EQ(p.righe(), (QStringList{"F1|-4|", "F2|63|"}));
}

TEST_F(RicercaStatistiche, CountsListTheZerosToo) {
    Persona("I1", "Padre");
    Persona("I2", "Madre");
    Persona("I3", "Figlio");
    Persona("I4", "Solo");
    FamigliaProva("F1", "I1", "I2", {"I3"});
    p.cerca(15);
    EXPECT_EQ(p.righe(), QStringList{"F1|2|"});
    p.cerca(16);
    EXPECT_EQ(p.righe(), QStringList{"F1|1|"});
    p.cerca(17);
    EXPECT_EQ(p.righe().mid(0, 3), (QStringList{"I1|0|", "I2|0|", "I4|0|"}));
    EXPECT_EQ(p.righe().back(), "I3|2|");
    p.cerca(18);
    EXPECT_EQ(p.righe().size(), 4);
    EXPECT_EQ(p.righe().back(), "I3|1|");
    FamigliaProva("F2", "I4", "");
    p.cerca(19);
    EXPECT_EQ(p.righe(), (QStringList{"I4|0|", "I1|1|", "I2|1|"}));
    EXPECT_EQ(p.titolo2, VocStr(441));
}

TEST_F(RicercaStatistiche, SexEmptyTextListsTheUnrecordedATextItsOwn) {
    Persona("I1", "Uomo", "M");
    Persona("I2", "Donna", "F");
    Persona("I3", "Ignoto", QVariant());
    Persona("I4", "uomo minuscolo", "m");
    p.cerca(20, "  ");
    EXPECT_EQ(p.righe(), QStringList{"I3|Ignoto|"});
    p.cerca(20, " M ");
    EXPECT_EQ(p.righe(), (QStringList{"I1|Uomo|", "I4|uomo minuscolo|"}));
    // Narrowing keeps the men among the earlier hits.
    p.e = true;
    p.colpi = {{"I2", "", ""}, {"I4", "", ""}};
    p.cerca(20, "M");
    EXPECT_EQ(p.testi(), QStringList{"I4"});
}

TEST_F(RicercaStatistiche, SpousesAgainstTheirRole) {
    Persona("I1", "Marito donna", "F");
    Persona("I2", "Moglie", "F");
    Persona("I3", "Senza sesso", QVariant());
    Persona("I4", "Marito", "M");
    FamigliaProva("F1", "I1", "I2");
    FamigliaProva("F2", "I4", "I3");
    p.cerca(21);
    EXPECT_EQ(p.righe(), (QStringList{"I1|F|", "I3||"}));
}

TEST_F(RicercaStatistiche, LengthsOfValuesAndNamesAndTheFirstColumnTitleStays) {
    Riga("I1", "NAME", 10000000, {}, "");
    Riga("I1", "NOTE", 20000000, {}, QVariant());
    Riga("I1", "OCCU", 30000000, {}, "abc");
    Riga("I2", "OCCU", 30000000, {}, "xyz");
    Riga("I2", "PLAC", 40000000, {}, "Roma");
    p.cerca(22);
    EXPECT_EQ(p.righe(), (QStringList{"0|1|", "3|2|", "4|1|"}));
    EXPECT_EQ(p.titolo1, VocStr(444));
    EXPECT_EQ(p.titolo2, VocStr(505));
    p.cerca(15);
    EXPECT_EQ(p.titolo1, VocStr(444));
    Persona("I1", "Anna");
    Persona("I2", "Luca");
    Persona("I3", "Mario");
    Persona("I4", QString());
    DbArchivio->Execute("UPDATE Individuo SET Nome = NULL WHERE IndiId = 'I4'");
    p.cerca(23);
    EXPECT_EQ(p.righe(), (QStringList{"4|2|", "5|1|"}));
    EXPECT_EQ(p.titolo1, VocStr(679));
}

TEST_F(RicercaStatistiche, LengthsCountEveryValueAsTheStraightCountByLengthDoes) {
    // Values equal but for case, accented capitals (which the ID collation tells apart),
    // a character outside the basic plane (two UTF-16 units), an empty value and a Null.
    const QVariant valori[] = {"Roma", "ROMA", "roma", QString::fromUtf8("Città"), QString::fromUtf8("CITTÀ"),
                               QString::fromUtf8("Citt\xC3\xA0"), QString::fromUtf8("\xF0\x9F\x8C\xB3 albero"), "",
                               QVariant(), "12345", "abc"};
    qint64 chiave = 10000000;
    for (const QVariant& v : valori) {
        Riga("I1", "NOTE", chiave, {}, v);
        Persona(QString("I%1").arg(chiave / 10000000), v.isNull() ? QString() : v.toString());
        chiave += 10000000;
    }
    DbArchivio->Execute("UPDATE Individuo SET Nome = NULL WHERE Nome = ''");
    const auto attese = [](const char* sql) {
        QStringList righe;
        const std::unique_ptr<jet::Statement> s = DbArchivio->Prepare(QString::fromLatin1(sql));
        while (s->step()) righe << s->text(0) + "|" + s->text(1) + "|";
        return righe;
    };
    p.cerca(22);
    EXPECT_EQ(p.righe(), attese("SELECT Len(TagTesto) AS L, Count(*) FROM Dati WHERE TagTesto IS NOT NULL GROUP BY L ORDER BY L"));
    EXPECT_EQ(p.righe(), (QStringList{"0|1|", "3|1|", "4|3|", "5|4|", "9|1|"}));
    p.cerca(23);
    EXPECT_EQ(p.righe(), attese("SELECT Len(Nome) AS L, Count(*) FROM Individuo WHERE Nome IS NOT NULL GROUP BY L ORDER BY L"));
}
