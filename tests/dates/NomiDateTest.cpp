#include "dates/Calendari.h"
#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "platform/vb/Vb.h"
#include "store/Condivise.h"
#include "support/AmbienteProva.h"
#include "support/DateItaliane.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

using namespace stirpo;

namespace {

double giorno(int y, int m, int d) { return vb::DateSerial(y, m, d); }

class NomiDate : public ::testing::Test {
protected:
    test::AmbienteProva ambiente;
    test::DateItaliane date;
};

// The Roman phrase and month of a day, as FormatCal joins them.
QString frase(int g, int m, int anno) {
    bool ablativo = false, successivo = false;
    const QString p = NomeGiorno(5, g, m, anno, &ablativo, &successivo);
    return p + QLatin1Char(' ') + NomeMese(5, m, ablativo, successivo);
}

}  // namespace

TEST_F(NomiDate, PosToRom) {
    const struct { int n; QString atteso; } casi[] = {
        {1999, "MCMXCIX"}, {2776, "MMDCCLXXVI"}, {0, ""}, {9000, "9000"}, {-5, "-5"}, {4, "IV"}, {49, "XLIX"},
        {4000, QStringLiteral("M") + QChar(0x2181)}, {5000, QString(QChar(0x2181))},
        {8999, QString(QChar(0x2181)) + "MMMCMXCIX"},
    };
    for (const auto& c : casi) EXPECT_EQ(PosToRom(c.n), c.atteso) << c.n;
}

TEST_F(NomiDate, RomanDayPhrases) {
    const struct { int g, m, anno; const char* atteso; } casi[] = {
        {1, 1, 1999, "Kalendis Ianuariis"},
        {2, 1, 1999, "Ante diem IV Nonas Ianuarias"},
        {4, 1, 1999, "Pridie Nonas Ianuarias"},
        {5, 1, 1999, "Nonis Ianuariis"},
        {12, 1, 1999, "Pridie Idus Ianuarias"},
        {13, 1, 1999, "Idibus Ianuariis"},
        {14, 1, 1999, "Ante diem XIX Kalendas Februarias"},
        {31, 1, 1999, "Pridie Kalendas  Februarias"},
        {7, 3, 1999, "Nonis Martiis"},
        {15, 3, 1999, "Idibus Martiis"},
        {31, 12, 1999, "Pridie Kalendas  Ianuarias"},
        {24, 2, 2000, "Ante diem bis VI ante Kalendas Martias"},
        {25, 2, 2000, "Ante diem VI Kalendas Martias"},
        {28, 2, 2000, "Ante diem III Kalendas Martias"},
        {29, 2, 2000, "Pridie Kalendas  Martias"},
        {23, 2, 2000, "Ante diem VII Kalendas Martias"},
        {28, 2, 1999, "Pridie Kalendas  Martias"},
        {14, 2, 1999, "Ante diem XVI Kalendas Martias"},
        {30, 4, 1999, "Pridie Kalendas  Maias"},
    };
    for (const auto& c : casi) EXPECT_EQ(frase(c.g, c.m, c.anno), QString::fromLatin1(c.atteso)) << c.g << "/" << c.m;
    EXPECT_EQ(NomeGiorno(5, 0, 1, 1999), "");
    EXPECT_EQ(NomeMese(5, 12, false, true), "Ianuarias");
    EXPECT_EQ(NomeMese(5, 13, false, false), "");
}

TEST_F(NomiDate, FormatCalInEachCalendar) {
    // The day that is 1 January of the Julian calendar shows the Kalends and the Julian
    // year plus 753 in Roman numerals.
    const double kalendae = DataDaCalendario(1, DataCalendarioRec{2000, 1, 1}).Seriale;
    EXPECT_EQ(FormatCal(5, kalendae, "d mmm yyyy"), "Kalendis Ianuariis MMDCCLIII");
    // Every calendar with weekdays reads as the Gregorian day does: weekday, day, month,
    // year, with no comma; the Julian one with the Gregorian month names.
    EXPECT_EQ(FormatCal(4, giorno(1792, 9, 22), "dddd d mmm yyyy"), "primidi 1 Vendemiaire 1");
    EXPECT_EQ(FormatCal(4, giorno(1792, 10, 1), "d mmm yyyy"), "decadi 10 Vendemiaire 1");
    EXPECT_EQ(FormatCal(3, giorno(2023, 9, 16), "d mmm yyyy"), "shabat 1 Tishri 5784");
    EXPECT_EQ(FormatCal(3, giorno(2023, 9, 17), "d mmm yyyy"), "yom rishon 2 Tishri 5784");
    EXPECT_EQ(FormatCal(2, 1, "d mmm yyyy"), "yawm al 'ahad 28 SHa`baan 1317");
    EXPECT_EQ(FormatCal(1, giorno(1700, 3, 11), "d mmm yyyy"), "giovedì 29 feb 1700");
    EXPECT_EQ(FormatCal(0, giorno(1850, 1, 12), "Long Date"), "sabato 12 gen 1850");
    EXPECT_EQ(FormatCal(6, giorno(1850, 1, 12), "d mmm yyyy"), "");
}

// A Julian day is written in the form of a Gregorian one, in each date language and
// without a source of locale names: 7 November 1992 of the Julian calendar (20 November
// of the Gregorian) beside the Gregorian Friday 13 November 1992.
TEST_F(NomiDate, AJulianDayReadsLikeAGregorianOne) {
    const struct {
        const char* locale;
        bool excel;
        const char* giuliano;
        const char* gregoriano;
    } casi[] = {
        {"0809", true, "Friday 7 Nov 1992", "Friday 13 Nov 1992"},
        {"0410", true, "venerdì 7 nov 1992", "venerdì 13 nov 1992"},
        {"0410", false, "venerdì 07 11 1992", "venerdì 13 11 1992"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.locale);
        CodiceLocale = QString::fromLatin1(c.locale);
        ExcelDisponibile = c.excel;
        EXPECT_EQ(FormatCal(1, giorno(1992, 11, 20), "dddd d mmm yyyy"), QString::fromUtf8(c.giuliano));
        EXPECT_EQ(FormatCal(0, giorno(1992, 11, 13), "dddd d mmm yyyy"), QString::fromUtf8(c.gregoriano));
    }
}

TEST_F(NomiDate, GregorianDatesFollowTheDateLocale) {
    const double g = giorno(1850, 1, 12);
    EXPECT_EQ(FormatoGregoriano(g, ""), "sabato 12 gen 1850");
    EXPECT_EQ(FormatoGregoriano(g, "MESE"), "gennaio");
    CodiceLocale = QStringLiteral("0809");
    EXPECT_EQ(FormatoGregoriano(g, ""), "Saturday 12 Jan 1850");
    EXPECT_EQ(FormatoGregoriano(g, "mese"), "January");
    CodiceLocale = QStringLiteral("0407");
    EXPECT_EQ(FormatoGregoriano(giorno(1066, 10, 14), "mese"), "Oktober");
    EXPECT_EQ(NomeGiorno(1, 1, 0, 0), "Montag");
    // Without a source of locale names the system's format is used, month as a number.
    ExcelDisponibile = false;
    EXPECT_EQ(FormatoGregoriano(g, "mese"), "sabato 12 01 1850");
    EXPECT_EQ(NomeGiorno(0, 7, 0, 0), "domenica");
}

TEST_F(NomiDate, MonthNamesDoNotDependOnTheSystemDateOrder) {
    ExcelDisponibile = false;
    for (const char* locale : {"it_IT", "en_US", "ja_JP"}) {
        vb::ImpostaLocaleSistema(QLocale(QString::fromLatin1(locale)));
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(NomeMese(0, m, false, false), vb::LocaleSistema().standaloneMonthName(m)) << locale << m;
    }
    vb::ImpostaLocaleSistema(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(NomeMese(1, 3, false, false), "March");
    EXPECT_EQ(NomeGiorno(0, 1, 0, 0), "Monday");
}

TEST_F(NomiDate, FixedNameTables) {
    EXPECT_EQ(NomeGiorno(2, 1, 0, 0), "yawm al 'ithnayn");
    EXPECT_EQ(NomeGiorno(2, 8, 0, 0), "");
    EXPECT_EQ(NomeGiorno(3, 0, 0, 0), "yom rishon");
    EXPECT_EQ(NomeGiorno(3, 7, 0, 0), "yom rishon");
    EXPECT_EQ(NomeGiorno(4, 0, 0, 0), "decadi");
    EXPECT_EQ(NomeGiorno(4, 9, 0, 0), "nonidi");
    EXPECT_EQ(NomeMese(2, 12, false, false), "Thw al-Hijjah");
    EXPECT_EQ(NomeMese(3, 7, false, false), "Adar Sheni");
    EXPECT_EQ(NomeMese(3, 14, false, false), "");
    EXPECT_EQ(NomeMese(4, 13, false, false), "Jour Complementairs");
    EXPECT_EQ(NomeMese(6, 1, false, false), "");
}

TEST_F(NomiDate, OrdineDataSistemaOnEverySystemOrder) {
    for (const char* locale : {"it_IT", "en_US", "ja_JP"}) {
        SCOPED_TRACE(locale);
        vb::ImpostaLocaleSistema(QLocale(QString::fromLatin1(locale)));
        EXPECT_FALSE(OrdineDataSistema("31", "2", "2001"));
        EXPECT_TRUE(OrdineDataSistema("28", "2", "2001"));
        EXPECT_TRUE(OrdineDataSistema("29", "2", "2000"));
        EXPECT_FALSE(OrdineDataSistema("", "2", "2001"));
        EXPECT_TRUE(OrdineDataSistema("28", "8", "1317", vb::Calendario::Hijri));
        EXPECT_FALSE(OrdineDataSistema("31", "8", "1317", vb::Calendario::Hijri));
    }
}

TEST_F(NomiDate, MeseLocaleTurnsAtMostTwoCodesIntoLocalNames) {
    const struct { const char* prima; const char* dopo; } casi[] = {
        {"12 JAN 1850", "12 gen 1850"},
        {"BET 1 jan 1850 AND 3 FEB 1851", "BET 1 gen 1850 AND 3 feb 1851"},
        {"JAN FEB MAR", "gen feb MAR"},
        {"JAN 1 JAN 2 JAN", "gen 1 gen 2 gen"},  // the count is checked after a whole month
        {"1850", "1850"},
    };
    for (const auto& c : casi) {
        DataTesto = QString::fromLatin1(c.prima);
        MeseLocale();
        EXPECT_EQ(DataTesto.toString(), QString::fromLatin1(c.dopo)) << c.prima;
    }
}

TEST_F(NomiDate, DateLocaleList) {
    const QStringList voci = ElencoLocali();
    ASSERT_EQ(voci.size(), 114);
    EXPECT_EQ(voci.first(), "0436,Afrikaans");
    EXPECT_EQ(voci.last(), "046A,Yoruba");
    CodiceLocale = QStringLiteral("0410");
    EXPECT_EQ(SegnaLocaleCorrente(), "Italian");
    CodiceLocale = QStringLiteral("0c09");
    EXPECT_EQ(SegnaLocaleCorrente(), "English (Australian)");
    CodiceLocale = QStringLiteral("FFFF");
    EXPECT_EQ(SegnaLocaleCorrente(), "");
    // Every entry with a locale of its own gives that locale's names; the others the system's.
    EXPECT_EQ(LocaleDaCodice("040C").monthName(1), "janvier");
    EXPECT_EQ(LocaleDaCodice("FFFF"), vb::LocaleSistema());
    for (const QString& v : voci) EXPECT_FALSE(LocaleDaCodice(v.left(4)).monthName(1).isEmpty()) << v.toStdString();
}

class NomiDateErrori : public test::StoreFixture {};

TEST_F(NomiDateErrori, FormatCalReportsADayItCannotShow) {
    for (int calendario : {0, 3}) {
        EXPECT_EQ(FormatCal(calendario, vb::SerialeMassimo + 10, "d mmm yyyy"), "Errore di conversione");
    }
    ASSERT_EQ(ui->messageNumbers(), (QVector<int>{59, 59}));
    EXPECT_TRUE(ui->messages[0].text.contains("FormatCal"));
}

TEST(NomiDateLingua, WithoutADateLocaleTheNamesAreTheProgramLanguagesNotTheSystems) {
    test::AmbienteProva ambiente;
    // A machine with the C locale, whose names are English.
    vb::ImpostaLocaleSistema(QLocale::c());
    struct Caso {
        const char* lingua;
        const char* locale;   // a date locale of no language of its own, or none
        bool excel;
        const char* data;
        const char* mese;
    } casi[] = {{"1", "", true, "lunedì 24 mag 1819", "maggio"},
                {"2", "", true, "Monday 24 May 1819", "May"},
                {"1", "ZZZZ", true, "lunedì 24 mag 1819", "maggio"},
                {"2", "ZZZZ", true, "Monday 24 May 1819", "May"},
                {"1", "0809", true, "Monday 24 May 1819", "May"}};
    const QString linguaPrima = CodiceLingua;
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.lingua) + c.locale + (c.excel ? "+" : "-"));
        CodiceLingua = QString::fromLatin1(c.lingua);
        CodiceLocale = QString::fromLatin1(c.locale);
        ExcelDisponibile = c.excel;
        EXPECT_EQ(FormatoGregoriano(vb::DateSerial(1819, 5, 24), ""), QString::fromUtf8(c.data));
        EXPECT_EQ(FormatoGregoriano(vb::DateSerial(1819, 5, 24), "mese"), QString::fromUtf8(c.mese));
    }
    CodiceLingua = "2";
    CodiceLocale->clear();
    ExcelDisponibile = true;
    EXPECT_EQ(NomeGiorno(0, 1, 0, 0), "Monday");
    CodiceLingua = linguaPrima;
    vb::ImpostaLocaleSistema(QLocale::system());
}
