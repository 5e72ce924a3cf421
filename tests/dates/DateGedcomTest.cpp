#include "dates/Condivise.h"
#include "dates/DateGedcom.h"
#include "platform/vb/Vb.h"
#include "support/AmbienteProva.h"

#include <gtest/gtest.h>

#include <optional>

using namespace stirpo;

namespace {

double giorno(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// What a date variable should hold: nothing, false, or a day.
struct Atteso {
    enum Tipo { Vuoto, Falso, Giorno } tipo = Vuoto;
    double g = 0;
};
const Atteso vuoto{Atteso::Vuoto};
const Atteso falso{Atteso::Falso};
Atteso il(double g) { return {Atteso::Giorno, g}; }

void controllaData(const char* nome, const Variante& v, const Atteso& a) {
    SCOPED_TRACE(nome);
    switch (a.tipo) {
    case Atteso::Vuoto: EXPECT_TRUE(v.isEmpty()) << v.toString().toStdString(); break;
    case Atteso::Falso:
        ASSERT_TRUE(v.haValore());
        EXPECT_EQ(v.valore().typeId(), QMetaType::Bool);
        EXPECT_FALSE(v.valore().toBool());
        break;
    case Atteso::Giorno:
        ASSERT_TRUE(v.haValore());
        EXPECT_NE(v.valore().typeId(), QMetaType::Bool);
        EXPECT_EQ(v.toDouble(), a.g);
        break;
    }
}

struct Caso {
    const char* valore;
    const char* qualificatore;
    int valori;
    const char* calendario;
    Atteso data1, data2;
    std::optional<QString> testo;  // DataTesto, checked in Italian
};

// Independently computed Hebrew days: 1 and 5 Tishri 5600, 29 Elul 5600.
const double tishri5600 = giorno(1839, 9, 9);

const Caso casi[] = {
    {"1850", "BETAND", 2, "", il(giorno(1850, 1, 1)), il(giorno(1850, 12, 31)), "1850"},
    {"ABT 1850", "BETAND", 2, "", il(giorno(1850, 1, 1)), il(giorno(1850, 12, 31)), "1850"},
    {"CAL 1850", "BETAND", 2, "", il(giorno(1850, 1, 1)), il(giorno(1850, 12, 31)), {}},
    {"EST 1850", "BETAND", 2, "", il(giorno(1850, 1, 1)), il(giorno(1850, 12, 31)), {}},
    {"INT 1850", "BETAND", 2, "", il(giorno(1850, 1, 1)), il(giorno(1850, 12, 31)), {}},
    {"...1850", "BETAND", 2, "", il(giorno(1850, 1, 1)), il(giorno(1850, 12, 31)), "1850"},
    {"BEF 1850", "BEF", 1, "", il(giorno(1850, 1, 1)), vuoto, "1 gen 1850"},
    // TO a year ends on its last day, as FROM 1850 TO 1860 does; FROM a year starts on its first.
    {"TO 1850", "TO", 1, "", il(giorno(1850, 12, 31)), vuoto, "31 dic 1850"},
    {"FROM 1850", "FROM", 1, "", il(giorno(1850, 1, 1)), vuoto, "1 gen 1850"},
    {"AFT 1850", "AFT", 1, "", il(giorno(1850, 12, 31)), vuoto, "31 dic 1850"},
    {"12 JAN 1850", "", 1, "", il(giorno(1850, 1, 12)), vuoto, "12 JAN 1850"},
    {"abt 12 jan 1850", "ABT", 1, "", il(giorno(1850, 1, 12)), vuoto, "12 jan 1850"},
    {"JAN 1850", "", 1, "", il(giorno(1850, 1, 1)), vuoto, {}},
    {"@#DGREGORIAN@ 12 JAN 1850", "", 1, "@#DGREGORIAN@", il(giorno(1850, 1, 12)), vuoto, {}},
    {"BET 1 JAN 1850 AND 31 DEC 1850", "BETAND", 2, "", il(giorno(1850, 1, 1)), il(giorno(1850, 12, 31)), {}},
    {"BET 1850 AND 1860", "BETAND", 2, "", il(giorno(1850, 1, 1)), il(giorno(1860, 12, 31)), {}},
    {"FROM 1850 TO 1860", "FROMTO", 2, "", il(giorno(1850, 1, 1)), il(giorno(1860, 12, 31)), {}},
    {"FROM JAN 1850 TO 3 FEB 1860", "FROMTO", 2, "", il(giorno(1850, 1, 1)), il(giorno(1860, 2, 3)), {}},
    {"INT 12 JAN 1850 (dopo la guerra)", "INT", 0, "", il(giorno(1850, 1, 12)), vuoto, "dopo la guerra"},
    {"(solo testo)", "INT", 0, "", falso, vuoto, "solo testo"},
    // Held as text: two-digit years, dual years, years before Christ, unreadable words.
    {"12 JAN 50", "INT", 0, "", falso, vuoto, "12 JAN 50"},
    {"FROM 1 JAN 1850 TO 12 FEB 60", "INT", 0, "", falso, {}, {}},
    {"1750/51", "INT", 0, "", falso, vuoto, "1750/51"},
    {"44 B.C.", "INT", 0, "", falso, vuoto, "44 B.C."},
    {"12 XYZ 1850", "INT", 0, "", falso, vuoto, "12 XYZ 1850"},
    {"Natale", "INT", 0, "", falso, vuoto, "Natale"},
    {"50", "INT", 0, "", falso, vuoto, "50"},  // no day of years 100 to 9999
    {"BET 1850", "BETAND", 2, "", il(giorno(1850, 1, 1)), il(giorno(1850, 12, 31)), "1850"},
    // Other calendars.
    {"@#DJULIAN@ 12 JAN 1750", "", 1, "@#DJULIAN@", il(giorno(1750, 1, 23)), vuoto, {}},
    {"@#DJULIAN@ 29 FEB 1700", "", 1, "@#DJULIAN@", il(giorno(1700, 3, 11)), vuoto, {}},
    {"@#DJULIAN@ JAN 1750", "INT", 0, "@#DJULIAN@", falso, vuoto, "JAN 1750"},
    {"@#DHEBREW@ 5600", "BETAND", 2, "@#DHEBREW@", il(tishri5600), il(giorno(1840, 9, 27)), "5600"},
    {"@#DHEBREW@ 1 TSH 5600", "", 1, "@#DHEBREW@", il(tishri5600), vuoto, {}},
    {"@#DHEBREW@ BEF 5600", "BEF", 1, "@#DHEBREW@", il(tishri5600), vuoto, {}},
    {"@#DHEBREW@ TSH 5600", "INT", 0, "@#DHEBREW@", falso, vuoto, "TSH 5600"},
    {"@#DHEBREW@ BET 1 TSH 5600 AND 5 TSH 5600", "BETAND", 2, "@#DHEBREW@", il(tishri5600), il(tishri5600 + 4), {}},
    {"@#DHEBREW@ BET 1 TSH 5600 AND 5 XYZ 5600", "INT", 0, "@#DHEBREW@", il(tishri5600), {}, {}},
    {"@#DHEBREW@ INT 1 TSH 5600 (festa)", "INT", 0, "@#DHEBREW@", il(tishri5600), vuoto, "festa"},
    {"@#dfrench r@ 1 VEND 1", "", 1, "@#DFRENCH R@", il(giorno(1792, 9, 22)), vuoto, {}},
    {"@#DROMAN@ 10 FEB 753", "", 0, "@#DROMAN@", vuoto, vuoto, "10 FEB 753"},
    {"@#DHIJRI@ 1 MUHAR 1317", "", 0, "@#DHIJRI@", vuoto, vuoto, "1 MUHAR 1317"},
    {"@#DUNKNOWN@ anything", "", 0, "@#DUNKNOWN@", vuoto, vuoto, "anything"},
    // Qualifier words are whole words: phrases and texts keep every letter.
    {"(the winter after the flood)", "INT", 0, "", falso, vuoto, "the winter after the flood"},
    {"(printed 1850)", "INT", 0, "", falso, vuoto, "printed 1850"},
    {"(the winter (after) flood)", "INT", 0, "", falso, vuoto, "the winter (after) flood"},
    {"FROM Boston TO Toronto", "FROMTO", 0, "", falso, {}, "FROM Boston TO Toronto"},
    {"ABT Christmas 1850", "INT", 0, "", falso, vuoto, "ABT Christmas 1850"},
    {"abt. 1023 or ? - 1032", "INT", 0, "", falso, vuoto, "abt. 1023 or ? - 1032"},
    {"INT Natale", "INT", 0, "", vuoto, vuoto, "INT Natale"},
    // A date before a phrase that no day can hold stays in front of the phrase.
    {"INT 1850 (circa)", "INT", 0, "", falso, vuoto, "1850 (circa)"},
    {"INT JAN 1850 (circa)", "INT", 0, "", falso, vuoto, "JAN 1850 (circa)"},
    {"INT 12 JAN 1850 (1850)", "INT", 0, "", il(giorno(1850, 1, 12)), vuoto, "1850"},
    {"@#DJULIAN@ INT 1750 (circa)", "INT", 0, "@#DJULIAN@", falso, vuoto, "1750 (circa)"},
    {"@#DJULIAN@ INT 12 JAN 1750 (circa)", "INT", 0, "@#DJULIAN@", il(giorno(1750, 1, 23)), vuoto, "circa"},
};

class DateGedcom : public ::testing::Test {
protected:
    void TearDown() override {
        vb::ImpostaLocaleSistema(QLocale::system());
    }
    test::AmbienteProva ambiente;
};

}  // namespace

TEST_F(DateGedcom, GedLeggiDataInAnySystemLanguage) {
    for (const char* locale : {"it_IT", "en_US", "ja_JP"}) {
        vb::ImpostaLocaleSistema(QLocale(QString::fromLatin1(locale)));
        const bool italiano = QLatin1String(locale) == QLatin1String("it_IT");
        for (const Caso& c : casi) {
            SCOPED_TRACE(::testing::Message() << locale << ": " << c.valore);
            DataData1 = 12345.0;  // left over from an earlier value
            GedLeggiData(QString::fromLatin1(c.valore));
            EXPECT_EQ(DataQualificatore, QString::fromLatin1(c.qualificatore));
            EXPECT_EQ(DataNumeroValori, c.valori);
            EXPECT_EQ(DataCalendario, QString::fromLatin1(c.calendario));
            controllaData("DataData1", DataData1, c.data1);
            if (c.valori == 2 || c.data2.tipo != Atteso::Vuoto) controllaData("DataData2", DataData2, c.data2);
            if (italiano && c.testo) EXPECT_EQ(DataTesto.toString(), *c.testo);
        }
    }
}

// The procedure is the pure reading put into the shared variables: the same results,
// and nothing left over from an earlier value.
TEST_F(DateGedcom, LeggiDataGedcomGivesWhatTheProcedureSets) {
    auto uguali = [](const Variante& a, const Variante& b) {
        return a.tipo() == b.tipo() && a.valore().typeId() == b.valore().typeId() && a.valore() == b.valore();
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        const DataGedcom d = LeggiDataGedcom(QString::fromLatin1(c.valore));
        DataData2 = 777.0;
        DataTesto = QStringLiteral("left over");
        GedLeggiData(QString::fromLatin1(c.valore));
        EXPECT_EQ(d.Qualificatore, DataQualificatore);
        EXPECT_EQ(d.Calendario, DataCalendario);
        EXPECT_EQ(d.NumeroValori, DataNumeroValori);
        EXPECT_TRUE(uguali(d.Testo, DataTesto)) << DataTesto.toString().toStdString();
        EXPECT_TRUE(uguali(d.Data1, DataData1)) << DataData1.toString().toStdString();
        EXPECT_TRUE(uguali(d.Data2, DataData2)) << DataData2.toString().toStdString();
    }
    // The pure reading leaves the shared variables alone.
    DataTesto = QStringLiteral("dialog");
    DataData1 = 5.0;
    DataQualificatore = QStringLiteral("ABT");
    LeggiDataGedcom(QStringLiteral("BET 1850 AND 1860"));
    EXPECT_EQ(DataTesto.toString(), "dialog");
    EXPECT_EQ(DataData1.toDouble(), 5.0);
    EXPECT_EQ(DataQualificatore, "ABT");
}

TEST_F(DateGedcom, AConvertedSingleDateReplacesTheRestText) {
    GedLeggiData("@#DJULIAN@ ABT 12 JAN 1750");
    EXPECT_EQ(DataQualificatore, "ABT");
    EXPECT_EQ(DataTesto.toDouble(), giorno(1750, 1, 23));
}

TEST_F(DateGedcom, FirstAndLastDayOfABareYear) {
    EXPECT_EQ(GedPrimoGiorno("", "1850"), giorno(1850, 1, 1));
    EXPECT_EQ(GedUltimoGiorno("@#DGREGORIAN@", "1850"), giorno(1850, 12, 31));
    EXPECT_EQ(GedPrimoGiorno("@#DJULIAN@", "1750"), giorno(1750, 1, 12));
    EXPECT_EQ(GedUltimoGiorno("@#DJULIAN@", "1750"), giorno(1751, 1, 11));
    EXPECT_EQ(GedPrimoGiorno("@#DHEBREW@", "5600"), tishri5600);
    EXPECT_EQ(GedPrimoGiorno("@#DFRENCH R@", "2"), giorno(1793, 9, 22));
    EXPECT_EQ(GedUltimoGiorno("@#DFRENCH R@", "1"), giorno(1793, 9, 21));
    EXPECT_EQ(GedPrimoGiorno("@#DROMAN@", "753"), 0);
    EXPECT_THROW(GedPrimoGiorno("", "50"), std::exception);
    EXPECT_THROW(GedPrimoGiorno("", "anno"), std::exception);
}

TEST_F(DateGedcom, MonthCodes) {
    EXPECT_EQ(NumeroMeseGedcom("@#DJULIAN@", "dec"), 12);
    EXPECT_EQ(NumeroMeseGedcom("@#DHEBREW@", "ADS"), 7);
    EXPECT_EQ(NumeroMeseGedcom("@#DHEBREW@", "ELL"), 13);
    EXPECT_EQ(NumeroMeseGedcom("@#DFRENCH R@", "COMP"), 13);
    EXPECT_EQ(NumeroMeseGedcom("@#DFRENCH R@", "JAN"), 0);
    EXPECT_EQ(NumeroMeseGedcom("@#DGREGORIAN@", "JAN"), 0);
    EXPECT_EQ(NumeroMeseGedcom("", "JAN"), 0);
    EXPECT_EQ(NumeroMeseGedcom("@#DHIJRI@", "MUHAR"), 0);
}

TEST_F(DateGedcom, TogliPuntiIniziali) {
    EXPECT_EQ(TogliPuntiIniziali(Variante("...1850")), "1850");
    EXPECT_EQ(TogliPuntiIniziali(Variante("1.850.")), "1.850.");
    EXPECT_EQ(TogliPuntiIniziali(Variante("...")), "");
    EXPECT_EQ(TogliPuntiIniziali(Variante::Null()), "");
}

TEST_F(DateGedcom, MeseGedcomWritesTheCodeOverTheFirstLocalName) {
    DataTesto = QStringLiteral("12 Gen 1850 e 3 gen 1851");
    MeseGedcom("gen", 1);
    EXPECT_EQ(DataTesto.toString(), "12 JAN 1850 e 3 gen 1851");
    MeseGedcom("mag", 5);
    EXPECT_EQ(DataTesto.toString(), "12 JAN 1850 e 3 gen 1851");
    MeseGedcom("gen", 13);
    EXPECT_EQ(DataTesto.toString(), "12 JAN 1850 e 3 gen 1851");
    DataTesto = QStringLiteral("1 Sept 1850");  // a longer local name keeps its tail
    MeseGedcom("Sept", 9);
    EXPECT_EQ(DataTesto.toString(), "1 SEPt 1850");
}
