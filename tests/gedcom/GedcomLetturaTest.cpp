#include "gedcom/Codifiche.h"
#include "gedcom/GedcomLettura.h"
#include "store/Condivise.h"
#include "support/StoreFixture.h"
#include "support/TestEnv.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

// A line as the reader hands it on, copied out of its views.
struct Linea {
    qint64 numero;
    qint64 rigaFile;
    int livello;
    QString xref, tag, valore;
    bool operator==(const Linea& o) const {
        return livello == o.livello && xref == o.xref && tag == o.tag && valore == o.valore;
    }
};

std::ostream& operator<<(std::ostream& os, const Linea& l) {
    return os << l.livello << " [" << l.xref.toStdString() << "] [" << l.tag.toStdString() << "] ["
              << l.valore.toStdString() << "]";
}

class Lettura : public ::testing::Test {
protected:
    // The abort flag, among the rest, at its start before and after each test.
    test::AmbienteProva ambiente;

    QString scrivi(const QByteArray& contenuto, const QString& nome = QStringLiteral("prova.ged")) {
        const QString path = env.path(nome);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenuto);
        return path;
    }

    // Reads the whole file; the reader stays open for its problem list.
    QVector<Linea> leggiTutto(const QString& path, LettoreGedcom::Opzioni o = {}) {
        lettore = std::make_unique<LettoreGedcom>(o);
        QVector<Linea> out;
        if (!lettore->apri(path)) return out;
        RigaGedcom r;
        while (lettore->leggi(r))
            out.push_back({r.numero, r.rigaFile, r.livello, r.xref.toString(), r.tag.toString(), r.valore.toString()});
        return out;
    }

    test::TestEnv env;
    std::unique_ptr<LettoreGedcom> lettore;
};

const QByteArray kRighe[] = {
    "0 HEAD", "1 CHAR ASCII", "0 @I1@ INDI", "1 NAME Anna /Rossi/", "2 NOTE  two blanks",
    "1 SEX", "0 @N1@ NOTE first text", "1 CONC more", "0 TRLR",
};

QByteArray unisci(const QByteArray& fine, bool vuote) {
    QByteArray out;
    if (vuote) out += fine + fine;  // the file begins with empty lines
    for (const QByteArray& r : kRighe) {
        out += r + fine;
        if (vuote) out += "   " + fine;  // and holds blank lines
    }
    return out;
}

}  // namespace

// A tag compared with one of ours answers as Qt's comparison without regard to case,
// also for the letters that fold into ASCII ones (the long s, the Kelvin sign) and for
// the characters next to the letters' codes.
TEST(TagUguale, AnswersAsQtsCaseFolding) {
    const struct {
        const char16_t* tag;
        const char* nostro;
        bool uguale;
    } casi[] = {
        {u"DATE", "DATE", true},  {u"date", "DATE", true},    {u"DaTe", "DATE", true},  {u"DATES", "DATE", false},
        {u"DAT", "DATE", false},  {u"DATF", "DATE", false},   {u"@ATE", "`ATE", false}, {u"[ATE", "{ATE", false},
        {u"_HIST", "_HIST", true}, {u"\u007FATE", "_ATE", false}, {u"\u017FOUR", "SOUR", true},
        {u"\u212AEY", "KEY", true}, {u"\u00C0TE", "ATE", false}, {u"", "", true},       {u"1", "1", true},
    };
    for (const auto& c : casi) {
        const QStringView tag(c.tag);
        const QLatin1StringView nostro(c.nostro);
        SCOPED_TRACE(tag.toString().toStdString() + " / " + c.nostro);
        EXPECT_EQ(TagUguale(tag, nostro), c.uguale);
        EXPECT_EQ(TagUguale(tag, c.nostro), c.uguale);
        EXPECT_EQ(TagUguale(tag, nostro), tag.size() == nostro.size() && tag.compare(nostro, Qt::CaseInsensitive) == 0);
    }
}

TEST_F(Lettura, SplitsLevelXrefTagAndValue) {
    const QVector<Linea> l = leggiTutto(scrivi(unisci("\n", false)));
    const QVector<Linea> attese = {
        {1, 1, 0, "", "HEAD", ""},
        {2, 2, 1, "", "CHAR", "ASCII"},
        {3, 3, 0, "@I1@", "INDI", ""},
        {4, 4, 1, "", "NAME", "Anna /Rossi/"},
        {5, 5, 2, "", "NOTE", " two blanks"},  // the blank after the first is the value's
        {6, 6, 1, "", "SEX", ""},
        {7, 7, 0, "@N1@", "NOTE", "first text"},
        {8, 8, 1, "", "CONC", "more"},
        {9, 9, 0, "", "TRLR", ""},
    };
    EXPECT_EQ(l, attese);
    EXPECT_TRUE(lettore->trovatoTrlr());
    EXPECT_TRUE(lettore->problemi().isEmpty());
    EXPECT_EQ(lettore->codifica(), "ANSI");
    EXPECT_EQ(lettore->posizione(), lettore->dimensione());
}

// The same lines whatever the line ends, with or without empty lines, wherever the
// chunks end.
TEST_F(Lettura, EveryLineEndGivesTheSameLines) {
    const QVector<Linea> attese = leggiTutto(scrivi(unisci("\n", false)));
    ASSERT_EQ(attese.size(), 9);
    for (const QByteArray fine : {"\n", "\r", "\r\n", "\n\r"}) {
        for (bool vuote : {false, true}) {
            for (qsizetype blocco : {16, 17, 1000, 256 * 1024}) {
                LettoreGedcom::Opzioni o;
                o.blocco = blocco;
                const QVector<Linea> l = leggiTutto(scrivi(unisci(fine, vuote)), o);
                EXPECT_EQ(l, attese) << fine.toHex().constData() << " " << vuote << " " << blocco;
                EXPECT_EQ(lettore->fineRiga(), fine);
                EXPECT_EQ(lettore->righeLette(), 9);
                if (vuote && !l.isEmpty()) EXPECT_EQ(l.back().rigaFile, 2 + 2 * 8 + 1);
            }
        }
    }
}

TEST_F(Lettura, GedFineRigaTakesTheFirstLineBreak) {
    const std::pair<QByteArray, QByteArray> casi[] = {
        {"a\r\nb\r\n", "\r\n"}, {"\r\n\r\n0 HEAD\r\n", "\r\n"}, {"a\n\nb", "\n"},
        {"a\rb\r", "\r"},       {"a\n\rb\n\r", "\n\r"},         {"no break", ""},
    };
    for (const auto& [testo, fine] : casi) EXPECT_EQ(GedFineRiga(testo), fine) << testo.toHex().constData();
}

// No line end within the first chunk, or none at all: the reading neither hangs nor
// cuts; a line has no length limit.
TEST_F(Lettura, LongLinesAndFilesWithoutLineEnds) {
    const QByteArray lunga = QByteArray("1 NOTE ") + QByteArray(5000, 'x') + "y";
    LettoreGedcom::Opzioni o;
    o.blocco = 1000;
    QVector<Linea> l = leggiTutto(scrivi("0 HEAD\r\n" + lunga + "\r\n0 TRLR\r\n"), o);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1].valore.size(), 5001);
    EXPECT_TRUE(l[1].valore.endsWith('y'));

    l = leggiTutto(scrivi(lunga), o);  // a file that is one line without an end
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].valore.size(), 5001);
    EXPECT_TRUE(lettore->fineRiga().isEmpty());

    l = leggiTutto(scrivi("0 HEAD\n1 NOTE last without end"));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].valore, "last without end");
    EXPECT_FALSE(lettore->trovatoTrlr());

    EXPECT_TRUE(leggiTutto(scrivi("")).isEmpty());
    EXPECT_TRUE(leggiTutto(scrivi(" \r\n\t\r\n")).isEmpty());
}

TEST_F(Lettura, CleansLinesAndStopsAtTrlr) {
    const QVector<Linea> l = leggiTutto(scrivi("\t \x01" "0 HEAD\n \x02\x1A\n12 DEEP x\n0 TRLR\n0 @I9@ INDI\n"));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].tag, "HEAD");
    EXPECT_EQ(l[1].livello, 12);  // two-digit levels are read whole; the importer decides
    EXPECT_EQ(l[1].numero, 2);    // the line of control characters was not counted
    EXPECT_EQ(l[1].rigaFile, 3);
    EXPECT_TRUE(lettore->trovatoTrlr());
}

// Malformed lines are listed with their line numbers and the reading goes on.
TEST_F(Lettura, MalformedLinesAreReported) {
    const QVector<Linea> l = leggiTutto(test::TestData("gedcom_righe_errate.ged"));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.back().tag, "TRLR");
    QVector<std::pair<qint64, ProblemaGedcom>> trovati;
    for (const ProblemaRiga& p : lettore->problemi()) trovati.push_back({p.rigaFile, p.tipo});
    const QVector<std::pair<qint64, ProblemaGedcom>> attesi = {
        {4, ProblemaGedcom::LivelloNonNumerico}, {5, ProblemaGedcom::SenzaSpazio},
        {6, ProblemaGedcom::SaltoLivello},       {7, ProblemaGedcom::XrefAperto},
        {9, ProblemaGedcom::SenzaTag},           {10, ProblemaGedcom::LivelloNonNumerico},
    };
    EXPECT_EQ(trovati, attesi);
    const ProblemaRiga& aperto = lettore->problemi()[3];
    EXPECT_EQ(aperto.testo, "0 @I2 INDI");
    EXPECT_EQ(aperto.livello, 0);
    // The unreadable lines are handed on, flagged; the open xref leaves a record tag
    // of no known kind, so its record is not taken for an individual.
    EXPECT_EQ(l[3].livello, -1);
    EXPECT_EQ(l[6].livello, 0);
    EXPECT_EQ(l[6].xref, "");
    EXPECT_EQ(l[6].tag, "@I2 INDI");
    EXPECT_EQ(l[5].livello, 3);
}

TEST_F(Lettura, InvalidUtf8IsReplacedAndReported) {
    const QVector<Linea> l = leggiTutto(test::TestData("gedcom_utf8_errato.ged"));
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(lettore->codifica(), "UTF-8");
    EXPECT_EQ(l[0].tag, "HEAD");  // the byte-order mark never reaches the first line
    EXPECT_EQ(l[3].valore, QString::fromUtf8("Jos\uFFFD( /M\uFFFDller/"));
    EXPECT_EQ(l[4].valore, QString::fromUtf8("Zoë \uFFFD"));
    ASSERT_EQ(lettore->problemi().size(), 2);
    EXPECT_EQ(lettore->problemi()[0].rigaFile, 4);
    EXPECT_EQ(lettore->problemi()[0].tipo, ProblemaGedcom::Utf8NonValido);
    EXPECT_EQ(lettore->problemi()[1].rigaFile, 5);
}

// Names in any script come through unchanged, written with a mark or named by CHAR.
TEST_F(Lettura, Utf8NamesRoundTrip) {
    const QStringList nomi = {
        QString::fromUtf8("Пётр Ильич /Чайковский/"), QString::fromUtf8("דוד /בן-גוריון/"),
        QString::fromUtf8("Ἀριστοτέλης"), QString::fromUtf8("محمد /الخوارزمي/"),
        QString::fromUtf8("李 /白/"), QString::fromUtf8("Emoji /😀👪/")};
    for (bool marca : {true, false}) {
        QByteArray file = marca ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        file += "0 HEAD\r\n1 CHAR UTF-8\r\n";
        for (int i = 0; i < nomi.size(); ++i)
            file += GedCodificaRiga(u"UTF-8", QStringLiteral("0 @I%1@ INDI\r\n1 NAME ").arg(i) + nomi[i]) + "\r\n";
        file += "0 TRLR\r\n";
        const QVector<Linea> l = leggiTutto(scrivi(file));
        ASSERT_EQ(l.size(), 3 + 2 * nomi.size());
        for (int i = 0; i < nomi.size(); ++i) EXPECT_EQ(l[3 + 2 * i].valore, nomi[i]);
        EXPECT_TRUE(lettore->problemi().isEmpty());
    }
}

// The header's CHAR line sets the conversion from the next line on, wherever in the
// header it stands; a later CHAR changes nothing.
TEST_F(Lettura, HeaderCharSwitchesTheConversion) {
    const QByteArray file = "0 HEAD\n1 LANG English\n1 CHAR ANSEL\n1 NOTE \xE2" "e\n0 @N1@ NOTE \xA1\n"
                            "1 CHAR UTF-8\n1 CONT \xC3\xA9\n0 TRLR\n";
    QVector<Linea> l = leggiTutto(scrivi(file));
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l[3].valore, QString::fromUtf8("é"));
    EXPECT_EQ(l[4].valore, QString::fromUtf8("Ł"));
    EXPECT_EQ(l[6].valore, QString::fromUtf8("©♭"));  // still ANSEL: C3 is ©, A9 is ♭
    EXPECT_EQ(lettore->conversione(), "ANSEL");

    // Without the switch (the check sets the conversion itself) the bytes read as ANSI.
    LettoreGedcom::Opzioni o;
    o.cambioChar = false;
    l = leggiTutto(scrivi(file), o);
    EXPECT_EQ(l[3].valore, QString::fromUtf8("âe"));

    // A UTF-8 mark wins over the header.
    l = leggiTutto(scrivi("\xEF\xBB\xBF" "0 HEAD\n1 CHAR ANSEL\n1 NOTE \xC3\xA9\n"));
    EXPECT_EQ(l[2].valore, QString::fromUtf8("é"));
}

TEST_F(Lettura, AnselReferenceAbove255IsReported) {
    const QVector<Linea> l = leggiTutto(scrivi("0 HEAD\n1 CHAR ANSEL\n1 NOTE a&#00300;\n0 TRLR\n"));
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[2].valore, "a&#00300;");
    ASSERT_EQ(lettore->problemi().size(), 1);
    EXPECT_EQ(lettore->problemi()[0].tipo, ProblemaGedcom::RiferimentoAnsel);
}

TEST_F(Lettura, CheckModeKeepsControlCharacters) {
    LettoreGedcom::Opzioni o;
    o.togliControlli = false;
    const QVector<Linea> l = leggiTutto(scrivi("0 HEAD\n\x01" "1 NAME x\n   1 SEX M\n"), o);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1].livello, -1);
    EXPECT_EQ(l[2].tag, "SEX");
    ASSERT_EQ(lettore->problemi().size(), 1);
    EXPECT_EQ(lettore->problemi()[0].tipo, ProblemaGedcom::LivelloNonNumerico);
}

TEST_F(Lettura, AbortStopsTheReading) {
    LettoreGedcom r;
    ASSERT_TRUE(r.apri(scrivi(unisci("\n", false))));
    RigaGedcom riga;
    ASSERT_TRUE(r.leggi(riga));
    Interruzione = 1;
    EXPECT_FALSE(r.leggi(riga));
    EXPECT_TRUE(r.interrotta());
    EXPECT_EQ(r.righeLette(), 1);
}

TEST_F(Lettura, MissingFileIsAnError) {
    LettoreGedcom r;
    EXPECT_FALSE(r.apri(env.path("missing.ged")));
    EXPECT_TRUE(r.errore());
    EXPECT_TRUE(GedCodifica(env.path("missing.ged")).isEmpty());
}

TEST_F(Lettura, EncodingByByteOrderMark) {
    const std::pair<QByteArray, QString> casi[] = {
        {QByteArray("\xFF\xFE\x00\x00" "0", 5), "UTF-32/UCS-4 little endian"},
        {QByteArray("\x00\x00\xFE\xFF", 4), "UTF-32/UCS-4 big endian"},
        {QByteArray("\xFF\xFE" "0\x00", 4), "UTF-16/UCS-2 little endian"},
        {QByteArray("\xFE\xFF\x00" "0", 4), "UTF-16/UCS-2 big endian"},
        {"\xEF\xBB\xBF" "0 HEAD", "UTF-8"},
        // No mark: "0 " in a wide encoding.
        {QByteArray("0\x00 \x00H\x00", 6), "UTF-16/UCS-2 little endian"},
        {QByteArray("\x00" "0\x00 \x00H", 6), "UTF-16/UCS-2 big endian"},
        {QByteArray("0\x00\x00\x00 \x00\x00\x00", 8), "UTF-32/UCS-4 little endian"},
        {QByteArray("\x00\x00\x00" "0\x00\x00\x00 ", 8), "UTF-32/UCS-4 big endian"},
        {"0 HEAD", "ANSI"},
        {"\xEF\xBB", "ANSI"},
        {"", "ANSI"},
    };
    for (const auto& [inizio, nome] : casi) EXPECT_EQ(GedCodifica(scrivi(inizio)), nome) << inizio.toHex().constData();
}

// Every shared sample but the UTF-16 one reads to its TRLR with the individuals the
// file holds and no problem.
TEST_F(Lettura, SharedSamples) {
    const std::pair<const char*, int> campioni[] = {
        {"MINIMAL555.GED", 0}, {"555SAMPLE.GED", 3},    {"basic.ged", 5},     {"bronte.ged", 14},
        {"shakespeare.ged", 31}, {"kennedy.ged", 208}, {"allged.ged", 8},    {"TGC55C.ged", 15},
        {"TGC55CLF.ged", 15},  {"royal92.ged", 3010},  {"pres2020.ged", 2322},
    };
    for (const auto& [nome, individui] : campioni) {
        const QVector<Linea> l = leggiTutto(test::GedcomSample(nome));
        const auto n = std::count_if(l.begin(), l.end(), [](const Linea& x) { return x.livello == 0 && x.tag == "INDI"; });
        EXPECT_EQ(n, individui) << nome;
        EXPECT_TRUE(lettore->trovatoTrlr()) << nome;
        for (const ProblemaRiga& p : lettore->problemi())
            ADD_FAILURE() << nome << " line " << p.rigaFile << ": " << p.testo.toStdString();
    }
}

// TGC55C describes its own ANSEL characters; CR and CR LF copies read alike.
TEST_F(Lettura, TortureTestAnselNotes) {
    const QVector<Linea> cr = leggiTutto(test::GedcomSample("TGC55C.ged"));
    EXPECT_EQ(lettore->fineRiga(), "\r");
    EXPECT_EQ(lettore->conversione(), "ANSEL");
    const QVector<Linea> crlf = leggiTutto(test::GedcomSample("TGC55CLF.ged"));
    EXPECT_EQ(lettore->fineRiga(), "\r\n");
    EXPECT_EQ(cr, crlf);

    // "A1 slash l - uppercase (Ł)": the code, what it is, the character in brackets.
    const std::pair<const char*, const char*> descritti[] = {
        {"A1", "Ł"}, {"A2", "Ø"}, {"A3", "Đ"}, {"A4", "Þ"}, {"A5", "Æ"}, {"A6", "Œ"}, {"A7", "ʹ"},
        {"A8", "·"}, {"A9", "♭"}, {"AA", "®"}, {"AB", "±"}, {"AC", "Ơ"}, {"AD", "Ư"}, {"AE", "ʼ"},
        {"BO", "ʻ"}, {"B1", "ł"}, {"B2", "ø"}, {"B3", "đ"}, {"B4", "þ"}, {"B5", "æ"}, {"B6", "œ"},
        {"B7", "ʺ"}, {"B8", "ı"}, {"B9", "£"}, {"BA", "ð"}, {"BC", "ơ"}, {"BD", "ư"}, {"CO", "°"},
        {"C1", "ℓ"}, {"C2", "℗"}, {"C3", "©"}, {"C4", "♯"}, {"C5", "¿"}, {"C6", "¡"}, {"CF", "ß"},
        {"BE", "□"}, {"BF", "■"}, {"CD", "e"}, {"CE", "o"},
    };
    int trovati = 0;
    for (const auto& [codice, carattere] : descritti) {
        for (const Linea& x : cr) {
            if (x.tag != "CONT" || !x.valore.startsWith(QLatin1String(codice) + ' ')) continue;
            EXPECT_TRUE(x.valore.endsWith('(' + QString::fromUtf8(carattere) + ')')) << x.valore.toStdString();
            ++trovati;
        }
    }
    EXPECT_EQ(trovati, int(std::size(descritti)));

    // The acute accent E2 on the small letters: composed where Unicode has the letter.
    const auto acuto = std::find_if(cr.begin(), cr.end(), [](const Linea& x) { return x.valore.startsWith("code: E2"); });
    ASSERT_NE(acuto, cr.end());
    EXPECT_EQ((acuto + 3)->valore.trimmed(), QString::fromUtf8("áb\u0301ćd\u0301éf\u0301ǵh\u0301íj\u0301ḱĺḿ"));
}

// A file without byte-order mark is read as UTF-8 when its header names no character
// set and its bytes are UTF-8 with a character of more than one byte; a problem of line
// 0 says so. Any other file reads as before: by its CHAR line, else in code page 1252.
TEST_F(Lettura, Utf8ThatTheHeaderDoesNotName) {
    const QString zoe = QString::fromUtf8("Zoë /Åsgard/");
    struct Caso {
        const char* caso;
        QByteArray testa, valore;  // the header's second line, the NAME's bytes
        QString conversione, atteso;
        bool segnalato;
    };
    const QByteArray utf8 = zoe.toUtf8();
    const QByteArray ansi = "Zo\xEB /\xC5sgard/";
    const Caso casi[] = {
        {"UTF-8, no CHAR", "1 SOUR X", utf8, "UTF-8", zoe, true},
        {"UTF-8, empty CHAR", "1 CHAR ", utf8, "UTF-8", zoe, true},
        {"UTF-8, CHAR UTF-8", "1 CHAR UTF-8", utf8, "UTF-8", zoe, false},
        {"UTF-8, CHAR ANSI", "1 CHAR ANSI", utf8, "ANSI", QString::fromUtf8("ZoÃ« /Ã…sgard/"), false},
        {"1252, no CHAR", "1 SOUR X", ansi, "", zoe, false},
        {"ASCII, no CHAR", "1 SOUR X", "Anna /Rossi/", "", "Anna /Rossi/", false},
        {"UTF-8 cut at the end", "1 SOUR X", utf8 + "\xC3", "", QString::fromUtf8("ZoÃ« /Ã…sgard/Ã"), false},
    };
    for (const Caso& c : casi) {
        for (const QByteArray fine : {QByteArray("\r\n"), QByteArray("\r")}) {
            const QByteArray file = "0 HEAD" + fine + c.testa + fine + "0 @I1@ INDI" + fine + "1 NAME " + c.valore + fine +
                                    "0 TRLR" + fine;
            // Small chunks: the header and the UTF-8 are looked at across them.
            LettoreGedcom::Opzioni o;
            o.blocco = 16;
            o.codicePagina = 1252;
            const QVector<Linea> l = leggiTutto(scrivi(file), o);
            ASSERT_EQ(l.size(), 5) << c.caso;
            EXPECT_EQ(l[3].valore, c.atteso) << c.caso;
            EXPECT_EQ(lettore->conversione(), c.conversione) << c.caso;
            const bool segnalato = std::any_of(lettore->problemi().begin(), lettore->problemi().end(),
                                               [](const ProblemaRiga& p) { return p.tipo == ProblemaGedcom::Utf8SenzaChar; });
            EXPECT_EQ(segnalato, c.segnalato) << c.caso;
            // A file whose bytes above 7F were read in the ANSI code page names it, and says
            // nothing else.
            const bool ansiAlto = c.conversione != "UTF-8" && std::any_of(c.valore.begin(), c.valore.end(),
                                                                          [](char b) { return uchar(b) >= 0x80; });
            const auto pagina = std::count_if(lettore->problemi().begin(), lettore->problemi().end(),
                                              [](const ProblemaRiga& p) { return p.tipo == ProblemaGedcom::PaginaLetta; });
            EXPECT_EQ(pagina, ansiAlto ? 1 : 0) << c.caso;
            EXPECT_EQ(lettore->problemi().size(), (c.segnalato ? 1 : 0) + pagina) << c.caso;
        }
    }
}

// A byte with no meaning in ANSEL is read as U+FFFD and its line is a problem.
TEST_F(Lettura, AnselByteWithoutMeaningIsAProblem) {
    const QVector<Linea> l = leggiTutto(scrivi("0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NOTE x\xAFy\xE2" "e\n0 TRLR\n"));
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[3].valore, QString::fromUtf8("x\uFFFDyé"));
    ASSERT_EQ(lettore->problemi().size(), 1);
    EXPECT_EQ(lettore->problemi()[0].tipo, ProblemaGedcom::AnselSenzaVoce);
    EXPECT_EQ(lettore->problemi()[0].rigaFile, 4);
}

class LetturaArchivio : public test::StoreFixture {};

// A UTF-16 file is refused before any line is read: message 673 names its encoding and
// the open archive is not touched.
TEST_F(LetturaArchivio, Utf16FileIsRefused) {
    const QString archivio = apriArchivioNuovo();
    QFile a(archivio);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QByteArray prima = a.readAll();
    a.close();

    LettoreGedcom r;
    EXPECT_FALSE(r.apri(test::GedcomSample("555SAMPLE16LE.GED")));
    EXPECT_EQ(r.codifica(), "UTF-16/UCS-2 little endian");
    RigaGedcom riga;
    EXPECT_FALSE(r.leggi(riga));
    GedCodificaRifiutata(r.codifica());
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{673});
    EXPECT_TRUE(ui->messages[0].text.contains("UTF-16/UCS-2 little endian"));
    EXPECT_EQ(ui->messages[0].buttons.first(), 1);

    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), prima);
}

TEST_F(LetturaArchivio, ProblemsHaveTheirTexts) {
    ProblemaRiga p;
    p.tipo = ProblemaGedcom::XrefAperto;
    CodiceLingua = "2";
    EXPECT_EQ(p.descrizione(), "Cross-reference ID without its closing @");
}
