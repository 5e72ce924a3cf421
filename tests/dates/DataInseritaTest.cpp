#include "dates/DataInserita.h"
#include "platform/vb/Vb.h"
#include "support/AmbienteProva.h"
#include "support/DateItaliane.h"

#include <gtest/gtest.h>

using namespace stirpo;

namespace {

double giorno(int y, int m, int d) { return vb::DateSerial(y, m, d); }

ParteData parte(int g, int m, int a) { return {QString::number(g), m, QString::number(a)}; }

class DataInseritaTest : public ::testing::Test {
protected:
    test::AmbienteProva ambiente;
    test::DateItaliane date;
};

}  // namespace

TEST_F(DataInseritaTest, QualifierOptionsAndCalendarEntries) {
    const char* codici[] = {"", "ABT", "EST", "CAL", "FROMTO", "FROM", "TO", "BETAND", "AFT", "BEF", "INT"};
    for (int k = 0; k < kOpzioniQualificatore; ++k) {
        EXPECT_EQ(CodiceQualificatore(k), QString::fromLatin1(codici[k]));
        EXPECT_EQ(OpzioneQualificatore(QString::fromLatin1(codici[k]).toLower()), k);
    }
    EXPECT_EQ(OpzioneQualificatore("XYZ"), 0);
    EXPECT_EQ(OpzioneQualificatore("TESTO"), 0);
    EXPECT_TRUE(QualificatoreIntervallo("betand"));
    EXPECT_TRUE(QualificatoreIntervallo("FROMTO"));
    EXPECT_FALSE(QualificatoreIntervallo("FROM"));
    EXPECT_EQ(EscapeCalendario(0), "");
    EXPECT_EQ(EscapeCalendario(4), "@#DFRENCH R@");
    EXPECT_EQ(EscapeCalendario(6), "@#DUNKNOWN@");
    EXPECT_EQ(MesiCalendario(3), 13);
    EXPECT_EQ(MesiCalendario(4), 13);
    EXPECT_EQ(MesiCalendario(5), 12);
}

TEST_F(DataInseritaTest, EnteredDaysAreCheckedWithoutRollingOver) {
    struct Caso {
        int calendario;
        ParteData parti;
        double atteso;  // 0: refused
    };
    const Caso casi[] = {
        {0, parte(12, 3, 1850), giorno(1850, 3, 12)},
        {1, parte(28, 2, 1850), giorno(1850, 3, 12)},
        {1, parte(5, 10, 1582), giorno(1582, 10, 15)},
        {5, parte(5, 10, 2335), giorno(1582, 10, 15)},   // ab urbe condita
        {0, parte(31, 2, 1850), 0},
        {1, parte(31, 2, 1850), 0},
        {0, parte(29, 2, 1900), 0},
        {1, parte(29, 2, 1900), giorno(1900, 3, 13)},    // a Julian leap day
        {2, parte(31, 1, 1400), 0},
        {2, parte(30, 2, 1400), 0},                      // Safar has 29 days
        {2, parte(30, 1, 1400), vb::DateSerial(1400, 1, 30, vb::Calendario::Hijri)},
        {4, parte(6, 13, 1), 0},                         // An I is not sextile
        {4, parte(6, 13, 3), giorno(1795, 9, 22)},
        {4, parte(31, 1, 3), 0},
        {0, parte(1, 1, 99), 0},
        {0, parte(1, 1, 10000), 0},
        {0, parte(0, 1, 1850), 0},
        {0, parte(1, 13, 1850), 0},
        {0, {"x", 1, "1850"}, 0},
        {0, {"1", 1, "18a0"}, 0},
        {0, {"1", 0, "1850"}, 0},
        {6, parte(1, 1, 1850), 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << "calendar " << c.calendario << " " << c.parti.giorno.toStdString() << "/"
                                          << c.parti.mese << "/" << c.parti.anno.toStdString());
        const DataCalendarioRec r = DataInserita(c.calendario, c.parti);
        EXPECT_EQ(r.Valida, c.atteso != 0);
        if (c.atteso != 0) EXPECT_EQ(r.Seriale, c.atteso);
    }
}

// Every day shown in a calendar is taken back as the same day: the strict check refuses
// no day the calendar itself shows.
TEST_F(DataInseritaTest, EveryShownDayIsAccepted) {
    for (int calendario = 0; calendario <= 5; ++calendario) {
        for (double s = giorno(1793, 1, 1); s <= giorno(1803, 12, 31); s += 1) {
            const DataCalendarioRec r = DataInCalendario(calendario, s);
            ASSERT_TRUE(r.Valida);
            const DataCalendarioRec indietro = DataInserita(calendario, parte(r.Giorno, r.Mese, r.Anno));
            ASSERT_TRUE(indietro.Valida) << calendario << ": " << r.Anno << "/" << int(r.Mese) << "/" << int(r.Giorno);
            ASSERT_EQ(indietro.Seriale, s);
        }
    }
}

TEST_F(DataInseritaTest, ShownDaysConvertBetweenCalendars) {
    ParteData p;
    ASSERT_TRUE(ConvertiParteData(0, 1, parte(15, 10, 1582), &p));
    EXPECT_EQ(p.giorno, "5");
    EXPECT_EQ(p.mese, 10);
    EXPECT_EQ(p.anno, "1582");
    ASSERT_TRUE(ConvertiParteData(1, 0, parte(28, 2, 1850), &p));
    EXPECT_EQ(p.giorno, "12");
    EXPECT_EQ(p.mese, 3);
    // A day before the first Hijri year cannot be shown in it.
    EXPECT_FALSE(ConvertiParteData(0, 2, parte(1, 1, 100), &p));
    EXPECT_FALSE(ConvertiParteData(0, 3, parte(31, 4, 1850), &p));
}

TEST_F(DataInseritaTest, CompletionFillsTheWholeYear) {
    struct Caso {
        int voce;
        QString anno;
        QString giorno2;   // day of date 2 afterwards
        int mese2;
    };
    const Caso casi[] = {
        {0, "1850", "31", 12},
        {1, "1850", "31", 12},
        {3, "5610", "29", 13},                     // Elul, the 13th entry
        {2, "1400", QString::number(vb::GiorniMeseHijri(1400, 12)), 12},
        {2, "1401", QString::number(vb::GiorniMeseHijri(1401, 12)), 12},
        {4, "3", "6", 13},                         // a sextile year ends on the sixth
        {4, "2", "5", 13},
        {5, "2600", "", 12},                       // Roman and unknown: the months only
        {6, "1850", "", 12},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << "entry " << c.voce << " year " << c.anno.toStdString());
        ParteData d1{"", 0, c.anno}, d2;
        ASSERT_TRUE(CompletaAnno(c.voce, d1, d2));
        EXPECT_EQ(d1.giorno, "1");
        EXPECT_EQ(d1.mese, 1);
        EXPECT_EQ(d2.anno, c.anno);
        EXPECT_EQ(d2.mese, c.mese2);
        EXPECT_EQ(d2.giorno, c.giorno2);
    }
    // A different second year, a month already chosen or no first year: nothing changes.
    ParteData d1{"", 0, "1850"}, d2{"", 0, "1851"};
    EXPECT_FALSE(CompletaAnno(0, d1, d2));
    EXPECT_EQ(d1.mese, 0);
    EXPECT_TRUE(d2.giorno.isEmpty());
    ParteData e1{"", 3, "1850"}, e2;
    EXPECT_TRUE(CompletaAnno(0, e1, e2));  // only the year is copied
    EXPECT_EQ(e2.anno, "1850");
    EXPECT_EQ(e2.mese, 0);
    EXPECT_EQ(e1.giorno, "");
    ParteData f1, f2;
    EXPECT_FALSE(CompletaAnno(0, f1, f2));
    EXPECT_TRUE(f2.anno.isEmpty());
}

TEST_F(DataInseritaTest, MoonCellFollowsTheHijriDay) {
    const int casi[][2] = {{1, 0}, {2, 1}, {15, 11}, {29, 23}, {30, 23}};
    for (const auto& c : casi) {
        const double s = vb::DateSerial(1400, 1, c[0], vb::Calendario::Hijri);
        EXPECT_EQ(CellaLuna(s), c[1]) << "day " << c[0];
    }
    EXPECT_EQ(CellaLuna(Variante()), -1);
    EXPECT_EQ(CellaLuna(Variante::Null()), -1);
    EXPECT_EQ(CellaLuna(QString()), -1);
    EXPECT_EQ(CellaLuna(Variante(QVariant(false))), -1);

    EXPECT_TRUE(LunaPerData("", ""));
    EXPECT_TRUE(LunaPerData("ABT", "@#DJULIAN@"));
    for (const char* q : {"EST", "CAL", "INT"}) EXPECT_TRUE(LunaPerData(q, "")) << q;
    for (const char* q : {"FROMTO", "BETAND", "FROM", "TO", "BEF", "AFT", "XYZ"}) EXPECT_FALSE(LunaPerData(q, "")) << q;
    EXPECT_FALSE(LunaPerData("", "@#DHIJRI@"));
    EXPECT_FALSE(LunaPerData("INT", "@#DUNKNOWN@"));
}

namespace {

DataDigitata digitata(const QString& qualificatore, int voce, ParteData d1, ParteData d2 = {},
                      const QString& frase = {}) {
    DataDigitata d;
    d.qualificatore = qualificatore;
    d.voce = voce;
    d.data[0] = d1;
    d.data[1] = d2;
    d.frase = frase;
    return d;
}

}  // namespace

TEST_F(DataInseritaTest, ComposesTheStoredDate) {
    const double marzo = giorno(1850, 3, 12);
    // A new exact date, typed in the Gregorian and in the Julian calendar.
    for (const auto& [voce, parti] : {std::pair{0, parte(12, 3, 1850)}, std::pair{1, parte(28, 2, 1850)}}) {
        const DataComposta c = ComponiDataDigitata(digitata("", voce, parti), "", Variante(), Variante(), Variante(), 80);
        ASSERT_TRUE(c.valida);
        EXPECT_EQ(c.testo.toString(), "!!/$$");
        EXPECT_EQ(c.data1.toDouble(), marzo);
        EXPECT_TRUE(c.data2.isEmpty());
        EXPECT_TRUE(c.modificata);
    }
    // Nothing changed.
    DataComposta c = ComponiDataDigitata(digitata("ABT", 0, parte(12, 3, 1850)), "ABT", "!!ABT/$$", marzo, Variante(), 80);
    EXPECT_TRUE(c.valida);
    EXPECT_FALSE(c.modificata);
    // A range made a single date: the second day goes, the qualifier change is written.
    c = ComponiDataDigitata(digitata("FROM", 0, parte(12, 3, 1850), parte(1, 1, 1860)), "FROMTO", "!!FROMTO/$$", marzo,
                            giorno(1860, 1, 1), 80);
    EXPECT_TRUE(c.modificata);
    EXPECT_EQ(c.testo.toString(), "!!FROM/$$");
    EXPECT_TRUE(c.data2.isEmpty());
    c = ComponiDataDigitata(digitata("INT", 0, parte(12, 3, 1850), {}, "verso marzo"), "FROMTO", "!!FROMTO/$$", marzo,
                            giorno(1860, 1, 1), 80);
    EXPECT_TRUE(c.data2.isEmpty());
    EXPECT_EQ(c.testo.toString(), "!!INT/$$verso marzo");
    // A range over both dates.
    c = ComponiDataDigitata(digitata("BETAND", 0, parte(1, 1, 1850), parte(31, 12, 1850)), "", Variante(), Variante(),
                            Variante(), 80);
    EXPECT_EQ(c.testo.toString(), "!!BETAND/$$");
    EXPECT_EQ(c.data2.toDouble(), giorno(1850, 12, 31));
}

TEST_F(DataInseritaTest, RefusesAndNamesTheDate) {
    const double vecchio = giorno(1700, 1, 1);
    DataComposta c = ComponiDataDigitata(digitata("", 0, parte(31, 2, 1850)), "", "!!/$$", vecchio, Variante(), 80);
    EXPECT_FALSE(c.valida);
    EXPECT_EQ(c.rifiutata, 1);
    EXPECT_EQ(c.data1.toDouble(), vecchio);
    EXPECT_EQ(c.testo.toString(), "!!/$$");
    // The second date without a month: the first one already taken stays.
    c = ComponiDataDigitata(digitata("BETAND", 0, parte(1, 1, 1850), {"31", 0, "1850"}), "", Variante(), Variante(),
                            Variante(), 80);
    EXPECT_EQ(c.rifiutata, 2);
    EXPECT_EQ(c.data1.toDouble(), giorno(1850, 1, 1));
    EXPECT_TRUE(c.data2.isEmpty());
    // An interpreted date: no date part at all is accepted, a year alone is not.
    c = ComponiDataDigitata(digitata("INT", 0, {}, {}, "l'anno della piena"), "INT", "!!INT/$$l'anno della piena",
                            Variante::Null(), Variante(), 80);
    ASSERT_TRUE(c.valida);
    EXPECT_EQ(c.data1.valore().typeId(), QMetaType::QString);
    EXPECT_EQ(c.data1.toString(), "");
    EXPECT_TRUE(c.modificata);
    c = ComponiDataDigitata(digitata("INT", 0, {"", 0, "1850"}, {}, "x"), "", Variante(), Variante(), Variante(), 80);
    EXPECT_EQ(c.rifiutata, 1);
    // Under the unknown calendar only a phrase without date parts goes.
    c = ComponiDataDigitata(digitata("INT", 6, {}, {}, "x"), "INT", Variante(), Variante(), Variante(), 80);
    EXPECT_TRUE(c.valida);
    c = ComponiDataDigitata(digitata("INT", 6, parte(1, 1, 1850), {}, "x"), "INT", Variante(), Variante(), Variante(), 80);
    EXPECT_EQ(c.rifiutata, 1);
}

TEST_F(DataInseritaTest, CutsALongPhraseToTheTextLength) {
    const int lunghezza = 40;
    const QString frase = QString(lunghezza, QLatin1Char('a')) .replace(30, 10, QStringLiteral("0123456789"));
    const DataComposta c = ComponiDataDigitata(digitata("INT", 0, {}, {}, frase), "", Variante(), Variante(), Variante(), lunghezza);
    ASSERT_TRUE(c.valida);
    EXPECT_TRUE(c.troncata);
    EXPECT_EQ(c.testo.toString().size(), lunghezza);
    EXPECT_EQ(c.testo.toString(), "!!INT/$$" + frase.left(lunghezza - 8));
    const DataComposta corto =
        ComponiDataDigitata(digitata("INT", 0, {}, {}, "breve"), "", Variante(), Variante(), Variante(), lunghezza);
    EXPECT_FALSE(corto.troncata);
}
