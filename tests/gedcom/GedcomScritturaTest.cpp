#include "dates/Calendari.h"
#include "dates/Condivise.h"
#include "dates/DateGedcom.h"
#include "gedcom/Codifiche.h"
#include "gedcom/GedcomScrittura.h"
#include "platform/jet/Jet.h"
#include "support/FileProva.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

// The text the pieces give back when read: CONT starts a new line, CONC joins.
QString Riunisci(const QVector<PezzoTesto>& pezzi) {
    QString t;
    for (const PezzoTesto& p : pezzi) {
        if (p.tag == QLatin1String("CONT")) t += QStringLiteral("\r\n");
        t += p.testo;
    }
    return t;
}

int Peso(QStringView t, bool utf8) {
    int p = 0;
    for (QChar c : t) p += PesoCarattere(c, utf8);
    return p;
}

QStringList Tagli(const QVector<PezzoTesto>& pezzi) {
    QStringList out;
    for (const PezzoTesto& p : pezzi) out << p.tag + u'|' + p.testo;
    return out;
}

}  // namespace

TEST(SpezzaTestoGedcom, LinesAndCutsAsTheyAreRead) {
    struct Caso {
        const char* nome;
        QString testo;
        int limite;
        QStringList attesi;
    };
    const Caso casi[] = {
        {"short, trailing blanks kept", "una riga  ", 10, {"|una riga  "}},
        {"exactly the limit", "0123456789", 10, {"|0123456789"}},
        {"empty", "", 10, {"|"}},
        {"CR LF starts CONT", "prima\r\nseconda", 80, {"|prima", "CONT|seconda"}},
        {"a text ending in CR LF ends with an empty CONT", "prima\r\n", 80, {"|prima", "CONT|"}},
        {"a lone LF or CR is a break too", "a\nb\rc", 80, {"|a", "CONT|b", "CONT|c"}},
        {"the cut moves left off blanks", "abcde fghij", 6, {"|abcd", "CONC|e fghi", "CONC|j"}},
        {"blanks only between single letters: cut at the limit", "a b c d", 2, {"|a ", "CONC|b ", "CONC|c ", "CONC|d"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Tagli(SpezzaTestoGedcom(c.testo, c.limite, 200, 200, false)), c.attesi);
    }
}

TEST(SpezzaTestoGedcom, AlwaysEndsFitsItsBudgetAndGivesTheTextBack) {
    // Random texts of blanks, letters, "@", two- to four-byte characters and line breaks.
    const QString alfabeto = QString::fromUtf8("aZ  @éЖ€語\r\n") + QString::fromUcs4(U"\U0001F600");
    QRandomGenerator caso(20240611);
    for (int prova = 0; prova < 300; ++prova) {
        const bool utf8 = prova % 2 == 0;
        const int limite = 1 + int(caso.bounded(120));
        const int budget = 8 + int(caso.bounded(240));
        QString testo;
        const int n = int(caso.bounded(600));
        for (int i = 0; i < n; ++i) {
            const int k = int(caso.bounded(alfabeto.size() - 1));
            testo += alfabeto.mid(k, alfabeto[k].isHighSurrogate() ? 2 : 1);
        }
        const QVector<PezzoTesto> pezzi = SpezzaTestoGedcom(testo, limite, budget, budget, utf8);
        QString atteso = testo;
        atteso.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n').replace(QLatin1String("\n"), QLatin1String("\r\n"));
        ASSERT_EQ(Riunisci(pezzi), atteso) << prova;
        for (const PezzoTesto& p : pezzi) {
            ASSERT_FALSE(p.testo.contains(u'\r') || p.testo.contains(u'\n'));
            // A piece holds at least one whole character, else it stays within its limits.
            const bool unico = p.testo.size() == 1 || (p.testo.size() == 2 && p.testo[0].isHighSurrogate());
            if (!unico) {
                ASSERT_LE(p.testo.size(), limite) << prova;
                ASSERT_LE(Peso(p.testo, utf8), budget) << prova;
            }
            ASSERT_FALSE(!p.testo.isEmpty() && p.testo.back().isHighSurrogate()) << prova;
            ASSERT_FALSE(!p.testo.isEmpty() && p.testo.front().isLowSurrogate()) << prova;
        }
    }
}

TEST(SpezzaTestoGedcom, AtSignsWeighDoubleSoTheDoubledLineFits) {
    const QVector<PezzoTesto> pezzi = SpezzaTestoGedcom(QString(200, u'@'), 1000, 100, 100, false);
    ASSERT_EQ(pezzi.size(), 4);
    for (const PezzoTesto& p : pezzi) EXPECT_EQ(p.testo.size(), 50);
}

TEST(CodiceMeseGedcom, CodesOfEachCalendar) {
    EXPECT_EQ(CodiceMeseGedcom("", 1), "JAN");
    EXPECT_EQ(CodiceMeseGedcom("@#DJULIAN@", 12), "DEC");
    EXPECT_EQ(CodiceMeseGedcom("@#DHEBREW@", 7), "ADS");
    EXPECT_EQ(CodiceMeseGedcom("@#DFRENCH R@", 13), "COMP");
    EXPECT_EQ(CodiceMeseGedcom("@#DHIJRI@", 1), "");
    EXPECT_EQ(CodiceMeseGedcom("", 13), "");
    for (const char* c : {"@#DJULIAN@", "@#DHEBREW@", "@#DFRENCH R@"})
        for (int m = 1; m <= (QString(c) == "@#DJULIAN@" ? 12 : 13); ++m) EXPECT_EQ(NumeroMeseGedcom(c, CodiceMeseGedcom(c, m)), m);
}

TEST(ValoreDataGedcom, StoredDatesGiveTheirGedcomValue) {
    const double g1 = jet::DaySerial(1900, 1, 1);
    const double g2 = jet::DaySerial(1901, 3, 5);
    const double g3 = jet::DaySerial(1902, 4, 7);
    const QVariant nulla;
    struct Caso {
        QVariant testo, d1, d2;
        QString atteso;
    };
    const Caso casi[] = {
        {"!!/$$", g1, nulla, "1 JAN 1900"},
        {"!!ABT/$$", g1, nulla, "ABT 1 JAN 1900"},
        {"!!AFT/$$", g2, nulla, "AFT 5 MAR 1901"},
        {"!!FROM/$$", nulla, nulla, "FROM "},
        {"!!FROMTO/$$", g2, g3, "FROM 5 MAR 1901 TO 7 APR 1902"},
        {"!!FROMTO/$$", g2, nulla, "FROM 5 MAR 1901 TO "},
        {"!!BETAND/$$", g2, g3, "BET 5 MAR 1901 AND 7 APR 1902"},
        {"!!INT/$$circa", g1, nulla, "INT 1 JAN 1900 (circa)"},
        // Held only as text: GEDCOM's date phrase, which reads back as the same text.
        {"!!INT/$$circa", nulla, nulla, "(circa)"},
        {"!!INT/$$", nulla, nulla, ""},
        {"!!INT/$$a@b", nulla, nulla, "(a@@b)"},
        {"!!INT/$$born (maybe)", nulla, nulla, "(born (maybe))"},
        // A date kept in front of its phrase goes out as the interpreted date it was.
        {"!!INT/$$1850 (circa)", nulla, nulla, "INT 1850 (circa)"},
        {"!!INT/$$ABT JAN 1850 (circa)", nulla, nulla, "INT ABT JAN 1850 (circa)"},
        {"!!INT/@#DJULIAN@$$1750 (circa)", nulla, nulla, "INT @#DJULIAN@ 1750 (circa)"},
        {"!!/$$", nulla, nulla, ""},
        {"verso il 1850", nulla, nulla, "verso il 1850"},
        {nulla, g1, nulla, "1 JAN 1900"},
        {"!!INT/@#DHIJRI@$$1 MUH 1400", nulla, nulla, "@#DHIJRI@ 1 MUH 1400"},
        {"!!INT/@#DROMAN@$$ante diem", nulla, nulla, "@#DROMAN@ ante diem"},
        // Days and years of one to four digits, and years before our era, counted with no
        // year 0: the day before 1 January A.D. 1 is 31 December 1 B.C.
        {"!!/$$", jet::DaySerial(10, 12, 31), nulla, "31 DEC 10"},
        {"!!/$$", jet::DaySerial(7, 10, 9), nulla, "9 OCT 7"},
        {"!!/$$", jet::DaySerial(-1099, 8, 5), nulla, "5 AUG 1099 B.C."},
        {"!!/$$", jet::DaySerial(1, 1, 1), nulla, "1 JAN 1"},
        {"!!/$$", jet::DaySerial(1, 1, 1) - 1, nulla, "31 DEC 1 B.C."},
        {"!!/$$", jet::DaySerial(-44, 3, 15), nulla, "15 MAR 44 B.C."},
        {"!!/$$", jet::DaySerial(-44, 3, 15) + 365 * 44 + 11, nulla, "15 MAR 1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toString().toStdString());
        EXPECT_EQ(ValoreDataGedcom(c.testo, c.d1, c.d2, true), c.atteso);
    }
}

TEST(ValoreDataGedcom, ADateOfAnotherCalendarKeepsItsEscapeThroughAReading) {
    // The day of each calendar as the reader stores it, written and read again.
    struct Caso {
        const char* valore;
        const char* scritto;
    };
    const Caso casi[] = {
        {"INT @#DJULIAN@ 1 JAN 1700 (old style)", "INT @#DJULIAN@ 1 JAN 1700 (old style)"},
        {"INT @#DHEBREW@ 3 TSH 5600 (hebrew)", "INT @#DHEBREW@ 3 TSH 5600 (hebrew)"},
        {"INT @#DFRENCH R@ 1 VEND 3 (an III)", "INT @#DFRENCH R@ 1 VEND 3 (an III)"},
        {"@#DHIJRI@ 12 RAJAB 1300", "@#DHIJRI@ 12 RAJAB 1300"},
        {"@#DUNKNOWN@ in the reign of Ur", "@#DUNKNOWN@ in the reign of Ur"},
        {"INT @#DJULIAN@ 1750 (circa)", "INT @#DJULIAN@ 1750 (circa)"},
        {"(the winter after the flood)", "(the winter after the flood)"},
        {"INT 1850 (circa)", "INT 1850 (circa)"},
        {"FROM Boston TO Toronto", "(FROM Boston TO Toronto)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        AzzeraCondiviseDate();
        GedLeggiData(c.valore);
        ASSERT_EQ(DataNumeroValori, 0);
        const QString testo = QStringLiteral("!!INT/") + DataCalendario + QStringLiteral("$$") + DataTesto.toString();
        const QVariant d1 = DataData1.haValore() && DataData1.valore().typeId() == QMetaType::Double ? DataData1.valore() : QVariant();
        const QString scritto = ValoreDataGedcom(testo, d1, QVariant(), true);
        EXPECT_EQ(scritto, c.scritto);
        const QString calendario = DataCalendario;
        const QString frase = DataTesto.toString();
        GedLeggiData(scritto);
        EXPECT_EQ(DataCalendario, calendario);
        EXPECT_EQ(DataTesto.toString(), frase);
    }
}

TEST(ValoreDataGedcom, ALongPhraseIsShortenedToFitTheLine) {
    const QString frase(300, QChar(0x0416));  // Ж, two bytes in UTF-8
    const QString v = ValoreDataGedcom(QStringLiteral("!!INT/$$") + frase, QVariant(), QVariant(), true, 100);
    EXPECT_TRUE(v.startsWith("(") && v.endsWith(")"));
    EXPECT_LE(StringaInUtf8(v).size(), 100);
    EXPECT_GE(StringaInUtf8(v).size(), 99);
}

class ScrittoreGedcomTest : public ::testing::Test {
protected:
    test::TestEnv env;
};

TEST_F(ScrittoreGedcomTest, WritesCrLfLinesWithByteOrderMarkAndDoubledAtSigns) {
    const QString path = env.path("out.ged");
    ScrittoreGedcom s(true, 80);
    ASSERT_TRUE(s.apri(path));
    EXPECT_FALSE(QFile::exists(path));  // nothing at the path before the end
    s.riga(u"0 HEAD");
    s.record(u"I1", u"INDI");
    s.valore(1, u"EMAIL", u"nome@posta.it");
    s.puntatore(1, u"FAMS", u"F1");
    s.puntatore(1, u"OBJE", u"");
    s.testo(1, u"NOTE", u"Ж\r\nb ");
    s.valore(1, u"_PHOTO", u"@M31@");
    s.grezza(2, u"DATE", u"@#DJULIAN@ 1 JAN 1700");
    s.riga(u"0 TRLR");
    ASSERT_TRUE(s.chiudi());
    EXPECT_EQ(test::LeggiFile(path), QByteArray("\xEF\xBB\xBF"
                                                "0 HEAD\r\n0 @I1@ INDI\r\n1 EMAIL nome@@posta.it\r\n1 FAMS @F1@\r\n1 OBJE\r\n"
                                                "1 NOTE \xD0\x96\r\n2 CONT b \r\n1 _PHOTO @M31@\r\n2 DATE @#DJULIAN@ 1 JAN 1700\r\n0 TRLR\r\n"));
    EXPECT_EQ(s.records(), 2);
    EXPECT_EQ(s.righe(), 10);
}

// A control character kept in the archive (a NUL, an escape, DEL) never reaches the
// file: it goes out as a blank. Tab is text.
TEST_F(ScrittoreGedcomTest, ControlCharactersAreWrittenAsBlanks) {
    const QString path = env.path("controlli.ged");
    ScrittoreGedcom s(true, 80);
    ASSERT_TRUE(s.apri(path));
    s.valore(1, u"OCCU", QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(27) + QStringLiteral("c") + QChar(0x7F) + QStringLiteral("\td"));
    s.testo(1, u"NOTE", QStringLiteral("x") + QChar(1) + QStringLiteral("\r\ny") + QChar(31));
    s.grezza(2, u"DATE", QStringLiteral("(p") + QChar(0) + QStringLiteral(")"));
    ASSERT_TRUE(s.chiudi());
    EXPECT_EQ(test::LeggiFile(path), QByteArray("\xEF\xBB\xBF" "1 OCCU a b c \td\r\n1 NOTE x \r\n2 CONT y \r\n2 DATE (p )\r\n"));
}

TEST_F(ScrittoreGedcomTest, AnsiWritesAQuestionMarkForEachCharacterItCannotHoldAndCountsIt) {
    const QString path = env.path("ansi.ged");
    ScrittoreGedcom s(false, 80);
    ASSERT_TRUE(s.apri(path));
    s.valore(1, u"NAME", QString::fromUtf8("Łukasz /Wałęsa/ é ") + QString::fromUcs4(U"\U0001F600"));
    ASSERT_TRUE(s.chiudi());
    EXPECT_EQ(test::LeggiFile(path), QByteArray("1 NAME ?ukasz /Wa??sa/ \xE9 ?\r\n"));
    EXPECT_EQ(s.sostituiti(), 4);
}

TEST_F(ScrittoreGedcomTest, NoLinePassesTheLimitAndNoUtf8SequenceIsCut) {
    const QString path = env.path("lunghe.ged");
    ScrittoreGedcom s(true, 10000);
    ASSERT_TRUE(s.apri(path));
    QString testo;
    for (int i = 0; i < 400; ++i) testo += QString::fromUtf8("Ж語@") + QString::fromUcs4(U"\U0001F600");
    s.testo(1, u"NOTE", testo);
    s.valore(1, u"_LUNGO", testo);
    ASSERT_TRUE(s.chiudi());
    const QList<QByteArray> righe = test::LeggiFile(path).mid(3).split('\n');
    ASSERT_GT(righe.size(), 20);
    QString letta;
    for (const QByteArray& r : righe) {
        if (r.isEmpty()) continue;
        ASSERT_TRUE(r.endsWith('\r'));
        EXPECT_LE(r.size() + 1, 255);
        int errate = 0;
        const QString t = Utf8InUnicode(r.chopped(1), &errate);
        EXPECT_EQ(errate, 0);
        if (t.startsWith("1 NOTE")) letta = t.mid(7);
        else if (t.startsWith("2 CONC") && !letta.isNull() && !t.contains("_LUNGO")) letta += t.mid(7);
        if (t.startsWith("1 _LUNGO")) break;
    }
    letta.replace("@@", "@");
    EXPECT_EQ(letta, testo);
}

TEST_F(ScrittoreGedcomTest, ACancelledFileLeavesNothingAndKeepsTheOlderFile) {
    const QString nuovo = env.path("nuovo.ged");
    const QString vecchio = env.path("vecchio.ged");
    test::ScriviFile(vecchio, "0 HEAD\r\n0 TRLR\r\n");
    for (const QString& path : {nuovo, vecchio}) {
        ScrittoreGedcom s(false, 80);
        ASSERT_TRUE(s.apri(path));
        s.riga(u"0 HEAD");
        s.annulla();
    }
    EXPECT_FALSE(QFile::exists(nuovo));
    EXPECT_EQ(test::LeggiFile(vecchio), QByteArray("0 HEAD\r\n0 TRLR\r\n"));
    EXPECT_EQ(test::FileInCartella(env.dir()), QStringList({"vecchio.ged"}));
}
