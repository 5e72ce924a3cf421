#include "dates/Calendari.h"
#include "dates/Condivise.h"
#include "platform/vb/Vb.h"
#include "store/Condivise.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

using namespace stirpo;

namespace {

double giorno(int y, int m, int d) { return vb::DateSerial(y, m, d); }

DataCalendarioRec data(int anno, int mese, int g) {
    DataCalendarioRec r;
    r.Anno = qint16(anno);
    r.Mese = quint8(mese);
    r.Giorno = quint8(g);
    return r;
}

struct Atteso {
    double giorno;
    int anno, mese, g, settimana;
};

void controlla(int calendario, const Atteso& a) {
    SCOPED_TRACE(::testing::Message() << "calendar " << calendario << " day " << a.giorno);
    const DataCalendarioRec r = DataInCalendario(calendario, a.giorno);
    EXPECT_TRUE(r.Valida);
    EXPECT_EQ(r.Anno, a.anno);
    EXPECT_EQ(r.Mese, a.mese);
    EXPECT_EQ(r.Giorno, a.g);
    if (a.settimana >= 0) EXPECT_EQ(r.GiornoSettimana, a.settimana);
    const DataCalendarioRec indietro = DataDaCalendario(calendario, data(a.anno, a.mese, a.g));
    EXPECT_TRUE(indietro.Valida);
    EXPECT_EQ(indietro.Seriale, a.giorno);
}

// Every day of the Gregorian years da..a converts into the calendar and back.
void andataERitorno(int calendario, int da, int a) {
    for (double s = giorno(da, 1, 1); s <= giorno(a, 12, 31); s += 1) {
        const DataCalendarioRec r = DataInCalendario(calendario, s);
        ASSERT_TRUE(r.Valida) << s;
        ASSERT_GE(r.Giorno, 1) << s;
        const DataCalendarioRec indietro = DataDaCalendario(calendario, data(r.Anno, r.Mese, r.Giorno));
        ASSERT_TRUE(indietro.Valida) << s;
        ASSERT_EQ(indietro.Seriale, s) << r.Anno << "/" << int(r.Mese) << "/" << int(r.Giorno);
    }
}

}  // namespace

TEST(Calendari, FrenchRepublican) {
    controlla(4, {giorno(1792, 9, 22), 1, 1, 1, 1});
    controlla(4, {giorno(1793, 9, 21), 1, 13, 5, 5});
    controlla(4, {giorno(1795, 9, 22), 3, 13, 6, 6});  // An III is sextile
    controlla(4, {giorno(1795, 9, 23), 4, 1, 1, 1});
    controlla(4, {giorno(1792, 10, 1), 1, 1, 10, 0});  // decadi
    // An 199 is not sextile (200 is a century not divisible by 400): An 200 begins the
    // day after the fifth complementary day.
    const double an200 = DataDaCalendario(4, data(200, 1, 1)).Seriale;
    EXPECT_EQ(an200 - DataDaCalendario(4, data(199, 1, 1)).Seriale, 365);
    controlla(4, {an200, 200, 1, 1, 1});
    controlla(4, {an200 - 1, 199, 13, 5, 5});
    andataERitorno(4, 1793, 2200);
}

TEST(Calendari, HebrewAnchors) {
    // 1 Tishri 5784 was a Saturday (day count modulo 7 = 6).
    controlla(3, {giorno(2023, 9, 16), 5784, 1, 1, 6});
    controlla(3, {giorno(2023, 9, 15), 5783, 13, 29, 5});
    // Independently computed: Rosh Hashanah 5600, the end of 5600, Kislev 30 of a
    // complete year and 29 of a deficient one, the leap months of 5784, Heshvan 30 and
    // Adar Sheni 14 of 5776 (a complete 19th year of its cycle).
    controlla(3, {giorno(1839, 9, 9), 5600, 1, 1, -1});
    controlla(3, {giorno(1840, 9, 27), 5600, 13, 29, -1});
    controlla(3, {giorno(2024, 12, 31), 5785, 3, 30, -1});
    controlla(3, {giorno(2023, 12, 12), 5784, 3, 29, -1});
    controlla(3, {giorno(2023, 12, 13), 5784, 4, 1, -1});
    controlla(3, {giorno(2024, 3, 10), 5784, 6, 30, -1});
    controlla(3, {giorno(2024, 3, 11), 5784, 7, 1, -1});
    controlla(3, {giorno(2024, 12, 2), 5785, 3, 1, -1});
    controlla(3, {giorno(1939, 12, 13), 5700, 4, 1, -1});
    controlla(3, {giorno(2015, 11, 12), 5776, 2, 30, -1});
    controlla(3, {giorno(2016, 3, 24), 5776, 7, 14, -1});
}

TEST(Calendari, HebrewRoundTripsFrom1600To2200) { andataERitorno(3, 1600, 2200); }

TEST(Calendari, HebrewYearsHaveTheirSixLengths) {
    for (int anno = 5360; anno <= 5960; ++anno) {
        const double inizio = DataDaCalendario(3, data(anno, 1, 1)).Seriale;
        const double fine = DataDaCalendario(3, data(anno + 1, 1, 1)).Seriale;
        const int lunghezza = int(fine - inizio);
        const bool bisestile = MesiAnnoEbraico(anno % 19) == 13;
        SCOPED_TRACE(anno);
        if (bisestile) EXPECT_TRUE(lunghezza == 383 || lunghezza == 384 || lunghezza == 385);
        else EXPECT_TRUE(lunghezza == 353 || lunghezza == 354 || lunghezza == 355);
        // The new year never falls on a Sunday, Wednesday or Friday.
        const int w = vb::Weekday(inizio);  // Sunday = 1
        EXPECT_NE(w, 1);
        EXPECT_NE(w, 4);
        EXPECT_NE(w, 6);
    }
}

TEST(Calendari, HebrewTuesdayMoladLateInACommonYearMovesToThursday) {
    int trovati = 0;
    for (int anno = 5400; anno <= 6000; ++anno) {
        const CicloMolad m = MoladTishri(anno);
        if (m.Giorno % 7 != 2 || m.Parti < 9924 || m.Parti >= 19440 || MesiAnnoEbraico(anno % 19) == 13) continue;
        ++trovati;
        const double capodanno = CapodannoEbraico(anno % 19, m.Giorno, m.Parti);
        EXPECT_EQ(int(capodanno) % 7, 4) << anno;
        EXPECT_EQ(vb::Weekday(DataDaCalendario(3, data(anno, 1, 1)).Seriale), 5) << anno;  // Thursday
    }
    EXPECT_GT(trovati, 0);
}

TEST(Calendari, HebrewHelpers) {
    EXPECT_DOUBLE_EQ(MoladCiclo(0), 31524.0 / 25920.0);
    EXPECT_EQ(MesiPrimaDellAnno(1), 0);
    EXPECT_EQ(MesiPrimaDellAnno(4), 37);
    EXPECT_EQ(MesiPrimaDellAnno(0), 222);
    EXPECT_EQ(MesiPrimaDellAnno(19), 222);
    for (int a : {0, 3, 6, 8, 11, 14, 17, 19}) EXPECT_EQ(MesiAnnoEbraico(a), 13) << a;
    for (int a : {1, 2, 4, 5, 7, 9, 10, 12, 13, 15, 16, 18}) EXPECT_EQ(MesiAnnoEbraico(a), 12) << a;
    const CicloMolad m = MoladTishri(1);  // Monday, 5 hours 204 parts
    EXPECT_EQ(m.Ciclo, 0);
    EXPECT_EQ(m.AnnoCiclo, 1);
    EXPECT_EQ(m.Giorno, 1);
    EXPECT_EQ(m.Parti, 5 * 1080 + 204);
    const CicloMolad ultimo = MoladTishri(19);
    EXPECT_EQ(ultimo.Ciclo, 0);
    EXPECT_EQ(ultimo.AnnoCiclo, 0);
}

TEST(Calendari, HebrewDayThirtyOfAShortMonthIsTheFirstOfTheNext) {
    EXPECT_EQ(DataDaCalendario(3, data(5784, 13, 30)).Seriale, DataDaCalendario(3, data(5785, 1, 1)).Seriale);
    EXPECT_FALSE(DataDaCalendario(3, data(5784, 1, 31)).Valida);
    EXPECT_FALSE(DataDaCalendario(3, data(0, 1, 1)).Valida);
    EXPECT_FALSE(DataDaCalendario(3, data(5784, 14, 1)).Valida);
}

TEST(Calendari, JulianAndRoman) {
    controlla(1, {giorno(1700, 3, 11), 1700, 2, 29, 4});  // a Thursday
    controlla(1, {giorno(1700, 3, 10), 1700, 2, 28, 3});
    controlla(1, {giorno(1700, 1, 1), 1699, 12, 22, -1});
    controlla(5, {giorno(2000, 1, 1), 2752, 12, 19, 0});
    // The serial of a Julian 29 February that the Gregorian calendar lacks is 1 March.
    EXPECT_EQ(DataInCalendario(1, giorno(1700, 3, 11)).Seriale, giorno(1700, 3, 1));
    EXPECT_EQ(DataInCalendario(1, giorno(1750, 1, 23)).Seriale, giorno(1750, 1, 12));
    andataERitorno(1, 1600, 2200);
    andataERitorno(5, 1600, 1700);
}

TEST(Calendari, GregorianAndHijri) {
    controlla(0, {giorno(1850, 1, 12), 1850, 1, 12, 0});
    controlla(2, {1, 1317, 8, 28, 7});  // 31 December 1899, a Sunday
    andataERitorno(2, 1890, 1910);
}

TEST(Calendari, OtherCalendarsAndDaysOutsideTheRangeAreNotValid) {
    const DataCalendarioRec r = DataInCalendario(6, 100);
    EXPECT_FALSE(r.Valida);
    EXPECT_EQ(r.Anno, 0);
    EXPECT_EQ(r.Seriale, 0);
    EXPECT_FALSE(DataDaCalendario(6, data(1850, 1, 1)).Valida);
    for (int c = 0; c <= 5; ++c) {
        EXPECT_FALSE(DataInCalendario(c, vb::SerialeMinimo - 1).Valida) << c;
        EXPECT_FALSE(DataInCalendario(c, vb::SerialeMassimo + 1).Valida) << c;
    }
    EXPECT_FALSE(DataDaCalendario(0, data(99, 12, 31)).Valida);
    EXPECT_FALSE(DataDaCalendario(3, data(50, 1, 1)).Valida);
}

class CalendariHijri : public test::StoreFixture {};

TEST_F(CalendariHijri, AnInvalidHijriDateShowsMessage70) {
    const DataCalendarioRec r = DataDaCalendario(2, data(1317, 8, 31));
    EXPECT_FALSE(r.Valida);
    EXPECT_EQ(r.Seriale, 0);  // the refused date carries no day
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{70});
    EXPECT_EQ(ui->messages[0].icon, 2);
    // Later conversions of other calendars are not affected.
    EXPECT_EQ(DataInCalendario(0, giorno(1850, 1, 12)).Anno, 1850);
    EXPECT_EQ(DataDaCalendario(2, data(1317, 8, 28)).Seriale, 1);
}
