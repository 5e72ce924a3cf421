// The written form of a date: kept as the value was written (case-normalised), valid only
// while the stored form is what it reads to, and shown with the precision it was given.
#include "dates/Condivise.h"
#include "dates/Date.h"
#include "dates/DateGedcom.h"
#include "dates/FormaScritta.h"
#include "dates/NomiDate.h"
#include "platform/vb/Vb.h"
#include "store/Condivise.h"
#include "support/DateItaliane.h"
#include "support/StoreFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

double giorno(int y, int m, int d) { return vb::DateSerial(y, m, d); }

class FormaScrittaTest : public test::StoreFixture {
protected:
    test::DateItaliane date;

    void TearDown() override {
        CodiceLingua = QStringLiteral("1");
        StoreFixture::TearDown();
    }

    // The display text of a GEDCOM value as the import keeps it: its stored form with its
    // written form beside it.
    static QString mostra(const QString& valore) {
        const DataMemorizzata m = MemorizzaDataGedcom(valore);
        return ComponiDate(m.testo, Variante::DaDb(m.data1), Variante::DaDb(m.data2),
                           Variante(NormalizzaDataScritta(valore)));
    }
    // The same date shown from its stored form alone, as before the written form.
    static QString mostraMemorizzata(const QString& valore) {
        const DataMemorizzata m = MemorizzaDataGedcom(valore);
        return ComponiDate(m.testo, Variante::DaDb(m.data1), Variante::DaDb(m.data2));
    }
    void inglese() {
        CodiceLingua = QStringLiteral("2");
        CodiceLocale = QStringLiteral("0409");
        ParoleQualificatori = {};
        ParoleQualificatoriCaricate = false;
    }
};

// Every weekday name of the date locale; none of them may show in a date that has no day.
bool haGiornoSettimana(const QString& testo, const QLocale& l) {
    for (int g = 1; g <= 7; ++g)
        if (testo.contains(l.dayName(g, QLocale::LongFormat), Qt::CaseInsensitive)) return true;
    return false;
}

struct Mostrata {
    const char* valore;
    const char* italiano;
    const char* inglese;
};

const Mostrata kMostrate[] = {
    {"1724", "1724", "1724"},
    {"ABT 1724", "circa 1724", "about 1724"},
    {"EST 1724", "stimata 1724", "estimated 1724"},
    {"CAL 1724", "calcolata 1724", "calculated 1724"},
    {"BEF 1458", "prima del 1458", "before 1458"},
    {"AFT 1501", "dopo il 1501", "after 1501"},
    {"MAR 1460", "mar 1460", "Mar 1460"},
    {"ABT MAR 1460", "circa mar 1460", "about Mar 1460"},
    {"FROM 1850 TO 1860", "dal 1850, al 1860", "from 1850, to 1860"},
    {"BET 1850 AND 1860", "tra il 1850 e il 1860", "between 1850 and 1860"},
    {"BET MAR 1850 AND 1851", "tra il mar 1850 e il 1851", "between Mar 1850 and 1851"},
    {"FROM 1850", "dal 1850", "from 1850"},
    {"TO 1860", "al 1860", "to 1860"},
    {"40", "40", "40"},
    {"44 B.C.", "44 a.C.", "44 B.C."},
    {"INT 1850 (circa)", "interpretata 1850 come: circa", "interpreted 1850 as: circa"},
    {"1750/51", "1750/51", "1750/51"},
    {"abt 1724", "circa 1724", "about 1724"},
    {"@#DJULIAN@ 1700", "1700 (giuliano)", "1700 (Julian)"},
    {"@#DHEBREW@ 5600", "5600 (ebraico)", "5600 (Hebrew)"},
    {"BET 29 FEB 1900 AND 1901", "tra il 29 feb 1900 e il 1901", "between 29 Feb 1900 and 1901"},
};

}  // namespace

// The value as it is kept: qualifiers, month codes, escapes and B.C. in capitals; blanks,
// a phrase in brackets and a text whose capitals would read otherwise word for word.
TEST_F(FormaScrittaTest, TheWrittenFormIsCaseNormalisedAndOtherwiseAsWritten) {
    const struct { const char* valore; const char* atteso; } casi[] = {
        {"abt 1724", "ABT 1724"},
        {"  Bet mar 1850 and 1851 ", "  BET MAR 1850 AND 1851 "},
        {" 5 aug 1901", " 5 AUG 1901"},
        {"@#djulian@ 12 mar 1459", "@#DJULIAN@ 12 MAR 1459"},
        {"@#dfrench r@ 1 vend 2", "@#DFRENCH R@ 1 VEND 2"},
        {"44 b.c.", "44 B.C."},
        {"int 1850 (Circa, to Mar)", "INT 1850 (Circa, to Mar)"},
        {"(text only)", "(text only)"},
        {"ABT  1724", "ABT  1724"},
        {"Abt. 1850", "Abt. 1850"},
        {"about to leave", "about to leave"},
    };
    for (const auto& c : casi) EXPECT_EQ(NormalizzaDataScritta(c.valore), c.atteso) << c.valore;
}

// A written form counts while the stored form is what it reads to: a date changed by a
// path that does not rewrite it, or a hand-edited text that is no date, falls back.
TEST_F(FormaScrittaTest, AWrittenFormCountsOnlyWhileItSaysTheStoredDate) {
    const double primo = giorno(1724, 1, 1), ultimo = giorno(1724, 12, 31);
    EXPECT_TRUE(DataScrittaValida("ABT 1724", "!!BETAND/$$", primo, ultimo, LunghezzaTesto));
    EXPECT_TRUE(DataScrittaValida("1724", "!!BETAND/$$", primo, ultimo, LunghezzaTesto));
    EXPECT_FALSE(DataScrittaValida("ABT 1724", "!!BETAND/$$", primo, giorno(1725, 12, 31), LunghezzaTesto));
    EXPECT_FALSE(DataScrittaValida("ABT 1724", "!!ABT/$$", primo, Variante::Null(), LunghezzaTesto));
    EXPECT_FALSE(DataScrittaValida("garbage", "!!BETAND/$$", primo, ultimo, LunghezzaTesto));
    EXPECT_FALSE(DataScrittaValida("", "!!/$$", primo, Variante(), LunghezzaTesto));
    // Shown: the stored form then, exactly as without a written form.
    EXPECT_EQ(ComponiDate("!!BETAND/$$", primo, giorno(1725, 12, 31), "ABT 1724"),
              ComponiDate("!!BETAND/$$", primo, giorno(1725, 12, 31)));
    EXPECT_EQ(ComponiDate("!!/$$", giorno(1850, 1, 12), Variante::Null(), "garbage"),
              ComponiDate("!!/$$", giorno(1850, 1, 12), Variante::Null()));
    // A phrase cut to the field's size still matches the whole text it came from.
    LunghezzaTesto = 20;
    const QString frase = "INT 1850 (" + QString(30, 'x') + ")";
    const QString tagliato = MemorizzaDataGedcom(frase).testo.left(20);
    EXPECT_TRUE(DataScrittaValida(frase, tagliato, Variante::Null(), Variante::Null(), LunghezzaTesto));
    EXPECT_FALSE(DataScrittaValida(frase, tagliato.left(19), Variante::Null(), Variante::Null(), LunghezzaTesto));
}

// The size a text was cut to is the caller's argument: the size kept for the open archive
// changes nothing.
TEST_F(FormaScrittaTest, TheTextSizeComesAsAnArgument) {
    const QString frase = "INT 1850 (" + QString(30, 'x') + ")";
    const QString tagliato = MemorizzaDataGedcom(frase).testo.left(20);
    struct Caso {
        int lunghezza;
        int condivisa;
        bool valida;
    };
    const Caso casi[] = {{20, 80, true}, {20, 0, true}, {80, 20, false}, {0, 20, false}, {21, 20, false}};
    for (const Caso& c : casi) {
        LunghezzaTesto = c.condivisa;
        EXPECT_EQ(DataScrittaValida(frase, tagliato, Variante::Null(), Variante::Null(), c.lunghezza), c.valida)
            << c.lunghezza << " " << c.condivisa;
    }
}

// Each written form shows what it says, in Italian and in English: a year as the year, a
// month and year as those, a qualifier with its word, no day or weekday of its own.
TEST_F(FormaScrittaTest, ADateShowsWhatItSaysInItalianAndEnglish) {
    for (const Mostrata& m : kMostrate) {
        const QString t = mostra(m.valore);
        EXPECT_EQ(t, m.italiano) << m.valore;
        EXPECT_FALSE(haGiornoSettimana(t, QLocale(QLocale::Italian))) << m.valore;
    }
    inglese();
    vb::ImpostaLocaleSistema(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Mostrata& m : kMostrate) {
        const QString t = mostra(m.valore);
        EXPECT_EQ(t, m.inglese) << m.valore;
        EXPECT_FALSE(haGiornoSettimana(t, QLocale(QLocale::English))) << m.valore;
    }
}

// Dates with a whole day show exactly as they always have, whatever calendar they were
// written in; a phrase alone shows as its text.
TEST_F(FormaScrittaTest, WholeDaysAndPhrasesShowAsBefore) {
    for (const char* v : {"12 JAN 1850", "ABT 12 JAN 1850", "@#DJULIAN@ 12 MAR 1459", "@#DHEBREW@ 3 TSH 5600",
                          "@#DFRENCH R@ 1 VEND 2", "BET 1 JAN 1850 AND 31 DEC 1850", "(text only)",
                          "INT 12 JAN 1850 (dopo la guerra)", "29 FEB 1900"})
        EXPECT_EQ(mostra(v), mostraMemorizzata(v)) << v;
    EXPECT_TRUE(mostra("@#DJULIAN@ 12 MAR 1459").endsWith(" 21 mar 1459"));
    // In the calendar it was written in, when the display calendar is that one.
    CalendarioCorrente = 1;
    EXPECT_EQ(mostra("@#DJULIAN@ 1700"), "1700");
    EXPECT_EQ(mostra("1724"), "1724 (gregoriano)");
    EXPECT_EQ(mostra("@#DJULIAN@ 12 MAR 1459"), mostraMemorizzata("@#DJULIAN@ 12 MAR 1459"));
}

// The short display of the summaries and the editor's text both follow the written form.
TEST_F(FormaScrittaTest, DataInLettereFollowsTheWrittenFormOfTheDateBeingEdited) {
    const DataMemorizzata m = MemorizzaDataGedcom("ABT MAR 1460");
    ComponiDate(m.testo, Variante::DaDb(m.data1), Variante::DaDb(m.data2));
    DataTesto = m.testo;
    DataScritta = QStringLiteral("ABT MAR 1460");
    DataInLettere(0, true);
    EXPECT_EQ(TestoComposto, "circa mar 1460");
    DataScritta = Variante();
    DataInLettere(0, true);
    EXPECT_EQ(TestoComposto, "circa " + FormatCal(0, giorno(1460, 3, 1), "d mmm yyyy"));
}

// The written form taken apart, and put back together as GEDCOM writes it.
TEST_F(FormaScrittaTest, AWrittenFormIsTakenApartAndRebuilt) {
    FormaScritta f = LeggiFormaScritta("BET @#DJULIAN@ MAR 1700 AND @#DJULIAN@ 1701");
    ASSERT_TRUE(f.letta);
    EXPECT_EQ(f.calendario, 1);
    EXPECT_EQ(f.qualificatore, "BETAND");
    EXPECT_EQ(f.data[0].mese, 3);
    EXPECT_EQ(f.data[0].giorno, 0);
    EXPECT_EQ(f.data[1].anno, 1701);
    EXPECT_EQ(TestoFormaScritta(f), "BET @#DJULIAN@ MAR 1700 AND @#DJULIAN@ 1701");
    // The import reads that range as one Julian range.
    const DataGedcom d = LeggiDataGedcom("BET @#DJULIAN@ 1700 AND @#DJULIAN@ 1701");
    EXPECT_EQ(d.Qualificatore, "BETAND");
    EXPECT_EQ(d.Data1.toDouble(), giorno(1700, 1, 11));
    EXPECT_EQ(d.Data2.toDouble(), giorno(1702, 1, 11));

    f = LeggiFormaScritta("44 B.C.");
    ASSERT_TRUE(f.letta);
    EXPECT_TRUE(f.data[0].avantiCristo);
    EXPECT_EQ(f.data[0].anno, 44);
    EXPECT_TRUE(f.parziale());
    f = LeggiFormaScritta("1 B.C.");
    ASSERT_TRUE(f.letta);
    EXPECT_EQ(f.data[0].anno, 1);
    EXPECT_TRUE(f.data[0].avantiCristo);
    EXPECT_EQ(TestoFormaScritta(f), "1 B.C.");
    f = LeggiFormaScritta("1");
    ASSERT_TRUE(f.letta);
    EXPECT_FALSE(f.data[0].avantiCristo);
    EXPECT_EQ(TestoFormaScritta(f), "1");
    for (const char* v : {"0", "0 B.C.", "garbage", "12 XYZ 1850", "ABT (x)", "@#DROMAN@ 12 AUC", "1850 (circa)"})
        EXPECT_FALSE(LeggiFormaScritta(v).letta) << v;
}

// The words of a written form are parted by any run of spaces and tabs, and by nothing else:
// a wider gap reads as one blank, a line break or vertical tab inside a word spoils it.
TEST_F(FormaScrittaTest, WordsArePartedByRunsOfSpacesAndTabsOnly) {
    const struct { const char* scritto; const char* letto; } parted[] = {
        {"ABT  1724", "ABT 1724"},
        {"ABT\t1724", "ABT 1724"},
        {"BET \t MAR 1850\t\tAND  1851", "BET MAR 1850 AND 1851"},
        {"@#DJULIAN@\t12   MAR 1459", "@#DJULIAN@ 12 MAR 1459"},
        {" \t12 JAN 1850\t ", "12 JAN 1850"},
        {"44\tB.C.", "44 B.C."},
        {"INT  1850\t(circa  loro)", "INT 1850 (circa  loro)"},
    };
    for (const auto& c : parted) {
        const FormaScritta f = LeggiFormaScritta(c.scritto);
        ASSERT_TRUE(f.letta) << c.scritto;
        EXPECT_EQ(TestoFormaScritta(f), c.letto) << c.scritto;
    }
    for (const char* v : {"12\nJAN 1850", "ABT\v1724", "12 JAN\r1850", "BET 1850 AND\f1851"})
        EXPECT_FALSE(LeggiFormaScritta(v).letta) << QByteArray(v).toPercentEncoding().constData();
}
