#include "platform/jet/JetErrors.h"
#include "platform/vb/Vb.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace stirpo;
using namespace stirpo::vb;

namespace {

int numeroErrore(const std::function<void()>& f) {
    try {
        f();
    } catch (const jet::JetError& e) {
        return e.number();
    }
    return 0;
}

double serialeQt(int y, int m, int d) { return double(QDate(y, m, d).toJulianDay() - QDate(1899, 12, 30).toJulianDay()); }

class VbDate : public ::testing::Test {
protected:
    void SetUp() override { ImpostaLocaleSistema(QLocale(QLocale::Italian, QLocale::Italy)); }
    void TearDown() override { ImpostaLocaleSistema(QLocale::system()); }
};

}  // namespace

TEST(Vb, CLngAndCIntRoundHalvesToEven) {
    const struct { double in; int out; } casi[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {1333.5, 1334}, {1334.5, 1334}, {2.4999, 2}, {-2.6, -3}, {7, 7},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(CLng(c.in), c.out);
        EXPECT_EQ(CInt(c.in), c.out);
    }
    EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<qint32>::min());
    EXPECT_EQ(numeroErrore([] { CLng(2147483647.5); }), Err::Overflow);
    EXPECT_EQ(CInt(32766.5), 32766);
    EXPECT_EQ(numeroErrore([] { CInt(32767.5); }), Err::Overflow);
}

TEST(Vb, IntFloorsAndFixTruncates) {
    EXPECT_EQ(Int(-1.5), -2);
    EXPECT_EQ(Fix(-1.5), -1);
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Fix(2.7), 2);
    EXPECT_EQ(Int(-3), -3);
}

TEST(Vb, ValReadsTheLeadingNumber) {
    const struct { const char* in; double out; } casi[] = {
        {"  12.5abc", 12.5}, {"1 2 3", 123}, {"&H1F", 31}, {"&O17", 15}, {"&17", 15}, {"abc", 0}, {"", 0},
        {"-3e2", -300}, {"+4", 4}, {"1.2.3", 1.2}, {"5e", 5}, {"\t7\n8", 78},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.in);
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.in)), c.out);
    }
}

TEST(Vb, TrimRemovesOnlyBlanks) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta "), "\ta");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Vb, DateSerialRollsOverAndKeepsYears100To9999) {
    EXPECT_EQ(DateSerial(1900, 1, 1), 2);
    EXPECT_EQ(DateSerial(1899, 12, 30), 0);
    EXPECT_EQ(DateSerial(1900, 2, 28), 60);
    EXPECT_EQ(DateSerial(2001, 2, 29), DateSerial(2001, 3, 1));
    EXPECT_EQ(DateSerial(1850, 0, 1), DateSerial(1849, 12, 1));
    EXPECT_EQ(DateSerial(1850, 13, 1), DateSerial(1851, 1, 1));
    EXPECT_EQ(DateSerial(1850, 3, 0), DateSerial(1850, 2, 28));
    EXPECT_EQ(DateSerial(1850, -13, 1), DateSerial(1848, 11, 1));
    EXPECT_EQ(DateSerial(100, 1, 1), SerialeMinimo);
    EXPECT_EQ(DateSerial(9999, 12, 31), SerialeMassimo);
    EXPECT_EQ(numeroErrore([] { DateSerial(99, 12, 31); }), Err::Overflow);
    EXPECT_EQ(numeroErrore([] { DateSerial(10000, 1, 1); }), Err::Overflow);
    EXPECT_EQ(numeroErrore([] { PartiData(SerialeMassimo + 1); }), Err::InvalidCall);
}

TEST(Vb, SerialsAgreeWithTheCalendarOverTheWholeRange) {
    for (double s = SerialeMinimo; s <= SerialeMassimo; s += 997) {
        const QDate d = QDate(1899, 12, 30).addDays(qint64(s));
        const Parti p = PartiData(s);
        ASSERT_EQ(p.anno, d.year()) << s;
        ASSERT_EQ(p.mese, d.month()) << s;
        ASSERT_EQ(p.giorno, d.day()) << s;
        ASSERT_EQ(DateSerial(p.anno, p.mese, p.giorno), s);
        ASSERT_EQ(Weekday(s, 2), d.dayOfWeek()) << s;  // Monday = 1
    }
    EXPECT_EQ(Weekday(1), 1);  // 31 December 1899, a Sunday
    EXPECT_EQ(Year(serialeQt(1850, 1, 12)), 1850);
    EXPECT_EQ(Month(serialeQt(1850, 1, 12)), 1);
    EXPECT_EQ(Day(serialeQt(1850, 1, 12)), 12);
}

TEST(Vb, HijriIsTabularWithItsAnchor) {
    const Parti p = PartiData(1, Calendario::Hijri);  // 31 December 1899
    EXPECT_EQ(p.anno, 1317);
    EXPECT_EQ(p.mese, 8);
    EXPECT_EQ(p.giorno, 28);
    EXPECT_EQ(DateSerial(1317, 8, 28, Calendario::Hijri), 1);
    // Leap years are those of the thirty-year rule; every day maps back to itself.
    int bisestili = 0;
    for (int a = 1401; a <= 1430; ++a) bisestili += AnnoHijriBisestile(a);
    EXPECT_EQ(bisestili, 11);
    for (int a = 1300; a <= 1500; ++a) {
        const double inizio = DateSerial(a, 1, 1, Calendario::Hijri);
        ASSERT_EQ(DateSerial(a + 1, 1, 1, Calendario::Hijri) - inizio, AnnoHijriBisestile(a) ? 355 : 354);
    }
    for (double s = -30000; s < 60000; s += 1) {
        const Parti h = PartiData(s, Calendario::Hijri);
        ASSERT_EQ(DateSerial(h.anno, h.mese, h.giorno, Calendario::Hijri), s);
        ASSERT_LE(h.giorno, GiorniMeseHijri(h.anno, h.mese));
    }
}

TEST_F(VbDate, ShortDateOrderFollowsTheSystemLocale) {
    EXPECT_EQ(OrdineBreve(), OrdineData::GMA);
    ImpostaLocaleSistema(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(OrdineBreve(), OrdineData::MGA);
    ImpostaLocaleSistema(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(OrdineBreve(), OrdineData::AMG);
}

TEST_F(VbDate, ParserReadsDatesInTheSystemOrder) {
    const double g12 = serialeQt(1850, 1, 12);
    const struct { const char* locale; const char* testo; double atteso; } casi[] = {
        {"it_IT", "12 gen 1850", g12},
        {"it_IT", "12 GENNAIO 1850", g12},
        {"it_IT", "12 JAN 1850", g12},  // English names are read in every language
        {"it_IT", "JAN 12 1850", g12},
        {"it_IT", "1850 jan 12", g12},
        {"it_IT", "JAN 1850", serialeQt(1850, 1, 1)},
        {"it_IT", "12/01/1850", g12},
        {"it_IT", "12-1-1850", g12},
        {"it_IT", "12.01.1850", g12},
        {"it_IT", "12 1850", serialeQt(1850, 12, 1)},
        {"it_IT", "12 JAN 50", serialeQt(1950, 1, 12)},
        {"it_IT", "1 JAN 29", serialeQt(2029, 1, 1)},
        {"it_IT", "29 2 2000", serialeQt(2000, 2, 29)},
        {"it_IT", "31 dic 1899", 1},
        {"en_US", "01/12/1850", g12},
        {"en_US", "12 JAN 1850", g12},
        {"ja_JP", "1850/01/12", g12},
        {"ja_JP", "12 1月 1850", g12},  // names with digits, as Format writes them
        {"ja_JP", "1 11月 1850", serialeQt(1850, 11, 1)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        ImpostaLocaleSistema(QLocale(QString::fromLatin1(c.locale)));
        double s = -1;
        ASSERT_TRUE(LeggiData(QString::fromUtf8(c.testo), &s));
        EXPECT_EQ(s, c.atteso);
    }
}

TEST_F(VbDate, ParserRefusesWhatIsNotADay) {
    for (const char* testo : {"", "1850", "31 2 2001", "29 2 1900", "JAN 12", "12 XYZ 1850", "44 B.C.", "12 JAN",
                              "1 JAN 0050", "1 JAN 10000", "(12 JAN 1850)", "12 JAN FEB 1850", "1 2 3 4", "13 13 1850"}) {
        SCOPED_TRACE(testo);
        double s = 0;
        EXPECT_FALSE(LeggiData(QString::fromLatin1(testo), &s));
        EXPECT_FALSE(IsDate(QString::fromLatin1(testo)));
    }
}

TEST_F(VbDate, ParserReadsHijriNumbers) {
    double s = 0;
    ASSERT_TRUE(LeggiData("28 08 1317", &s, Calendario::Hijri));
    EXPECT_EQ(s, 1);
    EXPECT_FALSE(LeggiData("30 08 1317", &s, Calendario::Hijri));  // Sha'ban has 29 days
    EXPECT_FALSE(LeggiData("28 SHA 1317", &s, Calendario::Hijri));
}

TEST_F(VbDate, CDateTellsEmptyNullAndValuesApart) {
    EXPECT_EQ(CDate(Variante()), 0);
    EXPECT_EQ(numeroErrore([] { CDate(Variante::Null()); }), Err::InvalidUseOfNull);
    EXPECT_EQ(numeroErrore([] { CDate(Variante("non una data")); }), Err::TypeMismatch);
    EXPECT_EQ(CDate(Variante(5.0)), 5);
    EXPECT_EQ(CDate(Variante(QVariant(QDate(1900, 1, 1)))), 2);
    EXPECT_EQ(CDate(Variante("12 gen 1850")), serialeQt(1850, 1, 12));
    EXPECT_EQ(CDate(Variante(QVariant(false))), 0);
}

TEST_F(VbDate, FormatWritesDaysWithTheSystemNames) {
    const double g = serialeQt(1850, 1, 12);  // a Saturday
    EXPECT_EQ(Format(g, "d mmm yyyy"), "12 gen 1850");
    EXPECT_EQ(Format(g, "dddd dd mm yyyy"), "sabato 12 01 1850");
    EXPECT_EQ(Format(g, "ddd d/m/yy"), "sab 12/1/50");
    EXPECT_EQ(Format(g, "mmmm"), "gennaio");
    EXPECT_EQ(Format(serialeQt(850, 3, 5), "dd.mm.yyyy"), "05.03.850");
    EXPECT_EQ(Format(g, "d mmmm yyyy", QLocale(QLocale::English, QLocale::UnitedKingdom)), "12 January 1850");
    EXPECT_EQ(numeroErrore([] { Format(SerialeMinimo - 1, "d"); }), Err::InvalidCall);
}
