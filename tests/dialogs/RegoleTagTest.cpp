// The allowed-subtag rules: the rule of each parent tag, the context level read from the
// archive, and what the chooser lists under real contexts with the built dictionary.
#include "dialogs/RegoleTag.h"
#include "store/Condivise.h"
#include "support/StoreFixture.h"

#include <QSet>
#include <ostream>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

ContestoTag contesto(const char* tag, const char* chiave, const char* id, bool record = false) {
    return ContestoTag{QString::fromLatin1(tag), QString::fromLatin1(chiave), QString::fromLatin1(id), record};
}

QSet<QString> insieme(std::initializer_list<const char*> tags) {
    QSet<QString> s;
    for (const char* t : tags) s.insert(QString::fromLatin1(t));
    return s;
}

QString elenco(const QSet<QString>& s) {
    QStringList l(s.begin(), s.end());
    l.sort();
    return l.join(' ');
}

}  // namespace

// ---------------------------------------------------------------- rules by parent tag

struct CasoRegola {
    const char* genitore;
    const char* candidato;
    quint8 livello;
    bool record;
    const char* id;
    bool ammesso;
};

void PrintTo(const CasoRegola& c, std::ostream* os) {
    *os << c.genitore << "_" << c.candidato << "_" << int(c.livello) << (c.record ? "_record" : "") << "_" << c.id;
}

class RegolaTag : public ::testing::TestWithParam<CasoRegola> {};

TEST_P(RegolaTag, DecidesTheCandidate) {
    const CasoRegola& c = GetParam();
    ContestoTag ctx = contesto(c.genitore, "1", c.id, c.record);
    EXPECT_EQ(TagAmmesso(c.genitore, c.candidato, c.livello, ctx), c.ammesso)
        << c.genitore << " / " << c.candidato << " level " << int(c.livello) << (c.record ? " record" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Tabella, RegolaTag,
    ::testing::Values(
        // NOTE and _MARK pass every rule, even one that takes nothing.
        CasoRegola{"SOUR", "NOTE", 1, false, "H0", true}, CasoRegola{"SOUR", "_MARK", 1, false, "H0", true},
        CasoRegola{"EVEN", "NOTE", 5, false, "I1", true}, CasoRegola{"HUSB", "_MARK", 0, false, "F1", true},
        // SOUR: the record, an inline source, the header's source, a pointer citation.
        CasoRegola{"SOUR", "AUTH", 0, true, "S1", true}, CasoRegola{"SOUR", "CHAN", 1, true, "S1", true},
        CasoRegola{"SOUR", "PAGE", 0, true, "S1", false}, CasoRegola{"SOUR", "TEXT", 1, false, "I1", true},
        CasoRegola{"SOUR", "_VALI", 1, false, "I1", true}, CasoRegola{"SOUR", "PAGE", 1, false, "I1", false},
        CasoRegola{"SOUR", "TEXT", 1, false, "H0", false}, CasoRegola{"SOUR", "_VALI", 1, false, "h0", false},
        CasoRegola{"SOUR", "PAGE", 0, false, "I1", true}, CasoRegola{"SOUR", "QUAY", 0, false, "H0", true},
        CasoRegola{"SOUR", "TEXT", 0, false, "I1", false}, CasoRegola{"SOUR", "OBJE", 2, false, "I1", true},
        // OBJE: the record, a pointer, an inline object.
        CasoRegola{"OBJE", "BLOB", 0, false, "O1", true}, CasoRegola{"OBJE", "_TPIC", 1, false, "I1", true},
        CasoRegola{"OBJE", "TITL", 1, false, "I1", false}, CasoRegola{"OBJE", "FILE", 2, false, "I1", true},
        CasoRegola{"OBJE", "_TPIC", 2, false, "I1", false}, CasoRegola{"OBJE", "FILE", 3, false, "I1", false},
        // EVEN: open but for AGE, HUSB, WIFE; in a citation ROLE; in a source's data DATE, PLAC.
        CasoRegola{"EVEN", "DATE", 0, false, "I1", true}, CasoRegola{"EVEN", "AGE", 0, false, "I1", false},
        CasoRegola{"EVEN", "WIFE", 0, false, "F1", false}, CasoRegola{"EVEN", "ROLE", 1, false, "I1", true},
        CasoRegola{"EVEN", "DATE", 1, false, "I1", false}, CasoRegola{"EVEN", "PLAC", 2, false, "S1", true},
        CasoRegola{"EVEN", "ROLE", 2, false, "S1", false}, CasoRegola{"EVEN", "DATE", 5, false, "I1", false},
        // REPO by whole record, whatever the level.
        CasoRegola{"REPO", "PHON", 1, true, "R1", true}, CasoRegola{"REPO", "CALN", 0, true, "R1", false},
        CasoRegola{"REPO", "_SREP", 0, false, "S1", true}, CasoRegola{"REPO", "NAME", 0, false, "S1", false},
        // DATA of a source record, of a citation, of the header's source.
        CasoRegola{"DATA", "EVEN", 0, false, "S1", true}, CasoRegola{"DATA", "DATE", 0, false, "S1", false},
        CasoRegola{"DATA", "TEXT", 1, false, "I1", true}, CasoRegola{"DATA", "COPR", 1, false, "I1", false},
        CasoRegola{"DATA", "COPR", 2, false, "H0", true}, CasoRegola{"DATA", "DATE", 3, false, "H0", false},
        // NAME, TITL, NOTE: open, citations only, nothing.
        CasoRegola{"NAME", "GIVN", 0, false, "I1", true}, CasoRegola{"NAME", "SOUR", 1, false, "R1", true},
        CasoRegola{"NAME", "GIVN", 1, false, "R1", false}, CasoRegola{"TITL", "DATE", 0, false, "E1", true},
        CasoRegola{"TITL", "DATE", 1, false, "S1", false}, CasoRegola{"NOTE", "SOUR", 1, false, "I1", true},
        CasoRegola{"NOTE", "REFN", 1, false, "I1", false}, CasoRegola{"NOTE", "SOUR", 2, false, "I1", false},
        // SUBM, SUBN: the record is open, a pointer takes nothing.
        CasoRegola{"SUBM", "LANG", 0, false, "M0", true}, CasoRegola{"SUBM", "LANG", 1, false, "H0", false},
        CasoRegola{"SUBN", "TEMP", 0, false, "C0", true}, CasoRegola{"SUBN", "TEMP", 1, false, "H0", false},
        // HUSB, WIFE: nothing under the family, open under a family event.
        CasoRegola{"HUSB", "AGE", 0, false, "F1", false}, CasoRegola{"WIFE", "AGE", 1, false, "F1", true},
        CasoRegola{"WIFE", "AGE", 2, false, "F1", false},
        // _GROUP by whole record.
        CasoRegola{"_GROUP", "EVEN", 0, true, "G1", true}, CasoRegola{"_GROUP", "ROLE", 0, true, "G1", false},
        CasoRegola{"_GROUP", "ROLE", 0, false, "I1", true}, CasoRegola{"_GROUP", "EVEN", 0, false, "I1", false},
        // A parent without a rule admits anything; tags are compared with their letter case.
        CasoRegola{"BIRT", "FAMC", 0, false, "I1", true}, CasoRegola{"INDI", "HUSB", 0, true, "I1", true},
        CasoRegola{"sour", "TEXT", 0, false, "I1", true}, CasoRegola{"SOUR", "note", 1, false, "H0", false}));

// ---------------------------------------------------------------- listing rule

TEST(ElencoTag, PlainDictionaryAndEventChooserListEveryRow) {
    const VoceTag senzaMaster{"HEAD", "Intestazione", "", QVariant(), ""};
    const ContestoTag ctx = contesto("SOUR", "10000000", "H0");
    EXPECT_TRUE(TagElencato(senzaMaster, ctx, 1, true, 0));
    EXPECT_TRUE(TagElencato(senzaMaster, ctx, 1, false, 2));
    EXPECT_FALSE(TagElencato(senzaMaster, ctx, 1, false, 0));
}

TEST(ElencoTag, ParentListDecidesWhatTheRuleAdmits) {
    const ContestoTag indi = contesto("INDI", "I1", "I1", true);
    const struct { QVariant master; bool elencato; } casi[] = {
        {QVariant(), false},                      // no parent list: never offered
        {QString(""), false},
        {QString(".ALL."), true},
        {QString("INDI FAM"), true},
        {QString("FAM _HIST"), false},
        {QString("indi"), false},                 // the match keeps the letter case
        {QString(".ALL. "), false},               // only the exact mark means every parent
    };
    for (const auto& c : casi)
        EXPECT_EQ(TagElencato(VoceTag{"BIRT", "", "", c.master, ""}, indi, 0, false, 0), c.elencato)
            << qPrintable(c.master.toString());
    // The rule still decides: the header's source takes no PAGE whatever the list says.
    EXPECT_FALSE(TagElencato(VoceTag{"PAGE", "", "", QString(".ALL."), ""}, contesto("SOUR", "1", "H0"), 1, false, 0));
    // An empty context tag occurs in every list.
    EXPECT_TRUE(TagElencato(VoceTag{"BIRT", "", "", QString("INDI"), ""}, contesto("", "", "I1"), 0, false, 0));
}

// ---------------------------------------------------------------- with an archive

class RegoleTagArchivio : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        const struct { const char* id; const char* tipo; const char* prop; qint64 chiave; QVariant testo; } righe[] = {
            // a person with a birth cited from S1, an inline source, objects, a title, a change
            {"I1", "BIRT", "I1", 30000000, QVariant()},
            {"I1", "SOUR", "30000000", 30100000, QString("S1")},
            {"I1", "DATA", "30100000", 30110000, QVariant()},
            {"I1", "EVEN", "30100000", 30120000, QString("Birth")},
            {"I1", "SOUR", "I1", 40000000, QVariant()},
            {"I1", "OBJE", "I1", 50000000, QString("O1")},
            {"I1", "OBJE", "I1", 60000000, QVariant()},
            {"I1", "OBJE", "I1", 70000000, QString("")},
            {"I1", "TITL", "I1", 80000000, QString("Conte")},
            {"I1", "CHAN", "I1", 90000000, QVariant()},
            {"I1", "DATE", "90000000", 90100000, QString("!!/$$")},
            {"I1", "TIME", "90100000", 90110000, QString("10:00")},
            {"I1", "EVEN", "I1", 100000000, QString("Servizio militare")},
            // a source record whose data lists an event, and its repository
            {"S1", "DATA", "S1", 10000000, QVariant()},
            {"S1", "EVEN", "10000000", 10100000, QString("BIRT")},
            {"S1", "REPO", "S1", 20000000, QString("R1")},
            // a historical event with a person who holds a title in it
            {"E1", "INDI", "E1", 10000000, QString("I1")},
            {"E1", "TITL", "10000000", 10100000, QString("Sindaco")},
            // a family: husband, marriage with the husband's age, an event inside it
            {"F1", "HUSB", "F1", 10000000, QString("I1")},
            {"F1", "MARR", "F1", 30000000, QVariant()},
            {"F1", "HUSB", "30000000", 30100000, QVariant()},
            {"F1", "EVEN", "30000000", 30200000, QString("Festa")},
            // a repository and a group linked from another group
            {"R1", "NAME", "R1", 10000000, QString("Archivio di Stato")},
            {"G2", "_GROUP", "G2", 10000000, QString("G1")},
        };
        for (const auto& r : righe)
            DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)",
                                {QString(r.id), QString(r.tipo), QString(r.prop), r.chiave, r.testo});
        // The header's own source of a new archive: an inline source (H0, 10000000); give
        // it the data block a header source may carry.
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES ('H0', 'DATA', '10000000', 10200000)");
        DbArchivio->Execute(
            "INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagNota) VALUES ('H0', 'SOUR', 'H0', 10000000, 'Radicario')");
    }

    QSet<QString> elencati(const ContestoTag& c, bool tagsDaMenu = false, quint8 codiceAzione = 0) {
        QSet<QString> s;
        for (const VoceTag& v : TagDelContesto(*DbArchivio, c, tagsDaMenu, codiceAzione, "2")) s.insert(v.TagId);
        return s;
    }
};

struct CasoLivello {
    const char* tag;
    const char* chiave;
    const char* id;
    bool record;
    int livello;
};

void PrintTo(const CasoLivello& c, std::ostream* os) {
    *os << c.tag << "_" << c.chiave << "_" << c.id << (c.record ? "_record" : "");
}

class LivelloContesto : public RegoleTagArchivio, public ::testing::WithParamInterface<CasoLivello> {};

TEST_P(LivelloContesto, IsReadFromTheContextRow) {
    const CasoLivello& c = GetParam();
    EXPECT_EQ(int(CalcolaLivelloContesto(*DbArchivio, contesto(c.tag, c.chiave, c.id, c.record))), c.livello)
        << c.tag << " " << c.chiave << " in " << c.id;
}

INSTANTIATE_TEST_SUITE_P(
    Tabella, LivelloContesto,
    ::testing::Values(
        // a whole record as context, or no key: level 0 for every tag
        CasoLivello{"TITL", "I1", "I1", true, 0}, CasoLivello{"SOUR", "", "I1", false, 0},
        CasoLivello{"NOTE", "N1", "N1", false, 0},
        // SOUR: pointer 0, inline 1, no such row 0
        CasoLivello{"SOUR", "30100000", "I1", false, 0}, CasoLivello{"SOUR", "40000000", "I1", false, 1},
        CasoLivello{"SOUR", "10000000", "H0", false, 1}, CasoLivello{"SOUR", "12345678", "I1", false, 0},
        // OBJE: pointer 1, inline (Null or empty) 2, no such row 0
        CasoLivello{"OBJE", "50000000", "I1", false, 1}, CasoLivello{"OBJE", "60000000", "I1", false, 2},
        CasoLivello{"OBJE", "70000000", "I1", false, 2}, CasoLivello{"OBJE", "12345678", "I1", false, 0},
        // EVEN: under a citation 1, under a source's data 2, under anything else 5, on top 0
        CasoLivello{"EVEN", "30120000", "I1", false, 1}, CasoLivello{"EVEN", "10100000", "S1", false, 2},
        CasoLivello{"EVEN", "30200000", "F1", false, 5}, CasoLivello{"EVEN", "100000000", "I1", false, 0},
        // DATA: of a citation 1, of the header's source 2, of a source record 0
        CasoLivello{"DATA", "30110000", "I1", false, 1}, CasoLivello{"DATA", "10200000", "H0", false, 2},
        CasoLivello{"DATA", "10200000", "h0", false, 2}, CasoLivello{"DATA", "10000000", "S1", false, 0},
        // NAME: of a person, of a submitter or with key 0 open; of any other record 1
        CasoLivello{"NAME", "10000000", "I1", false, 0}, CasoLivello{"NAME", "10000000", "M0", false, 0},
        CasoLivello{"NAME", "0", "R1", false, 0}, CasoLivello{"NAME", "10000000", "R1", false, 1},
        // TITL: under an INDI pointer 0, at the top of a record 1
        CasoLivello{"TITL", "10100000", "E1", false, 0}, CasoLivello{"TITL", "80000000", "I1", false, 1},
        // NOTE by whole record
        CasoLivello{"NOTE", "10000000", "N1", true, 0}, CasoLivello{"NOTE", "10000000", "I1", false, 1},
        // SUBM, SUBN: the record itself 0, a pointer elsewhere 1
        CasoLivello{"SUBM", "10000000", "M0", false, 0}, CasoLivello{"SUBM", "50000000", "H0", false, 1},
        CasoLivello{"SUBN", "10000000", "C0", false, 0}, CasoLivello{"SUBN", "60000000", "H0", false, 1},
        // HUSB: on top of the family 0, under a family event 1
        CasoLivello{"HUSB", "10000000", "F1", false, 0}, CasoLivello{"HUSB", "30100000", "F1", false, 1},
        // any other tag
        CasoLivello{"BIRT", "30000000", "I1", false, 0}));

TEST_F(RegoleTagArchivio, UnderAPersonTheLifeEventsAttributesAndLinks) {
    const QSet<QString> s = elencati(contesto("INDI", "I1", "I1", true));
    for (const char* t : {"BIRT", "CHR", "DEAT", "BURI", "OCCU", "RESI", "EVEN", "NAME", "SOUR", "NOTE", "OBJE", "ASSO",
                          "ALIA", "SUBM", "_GROUP", "_HIST", "CHAN", "RESN", "REFN", "BAPL", "_MARK"})
        EXPECT_TRUE(s.contains(t)) << t;
    // Dates and places belong to events; spouses, children and parents are linked through
    // the relation actions, and the sex lives with the name.
    for (const char* t : {"DATE", "PLAC", "MARR", "HUSB", "WIFE", "CHIL", "FAMC", "FAMS", "SEX", "GIVN", "PAGE", "HEAD",
                          "CONT", "_UID", "_GPART", "_TPIC"})
        EXPECT_FALSE(s.contains(t)) << t;
}

TEST_F(RegoleTagArchivio, UnderABirthItsDetails) {
    EXPECT_EQ(elenco(elencati(contesto("BIRT", "30000000", "I1"))),
              elenco(insieme({"TYPE", "DATE", "PLAC", "ADDR", "PHON", "EMAIL", "FAX", "WWW", "AGE", "AGNC", "CAUS", "RESN",
                              "FAMC", "SOUR", "NOTE", "OBJE", "CHAN", "_MARK"})));
}

TEST_F(RegoleTagArchivio, UnderACitationOrASource) {
    EXPECT_EQ(elenco(elencati(contesto("SOUR", "30100000", "I1"))),
              elenco(insieme({"PAGE", "EVEN", "DATA", "QUAY", "OBJE", "_VALI", "NOTE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("SOUR", "40000000", "I1"))), elenco(insieme({"TEXT", "_VALI", "NOTE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("SOUR", "10000000", "H0"))), elenco(insieme({"NOTE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("SOUR", "S1", "S1", true))),
              elenco(insieme({"AUTH", "TITL", "DATA", "ABBR", "PUBL", "TEXT", "REFN", "RIN", "CHAN", "NOTE", "_MARK"})));
}

TEST_F(RegoleTagArchivio, UnderTheDataOfASource) {
    EXPECT_EQ(elenco(elencati(contesto("DATA", "10000000", "S1"))), elenco(insieme({"AGNC", "EVEN", "NOTE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("DATA", "30110000", "I1"))), elenco(insieme({"DATE", "TEXT", "NOTE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("DATA", "10200000", "H0"))), elenco(insieme({"DATE", "COPR", "NOTE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("EVEN", "10100000", "S1"))), elenco(insieme({"DATE", "PLAC", "NOTE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("EVEN", "30120000", "I1"))), elenco(insieme({"ROLE", "NOTE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("EVEN", "30200000", "F1"))), elenco(insieme({"NOTE", "_MARK"})));
}

TEST_F(RegoleTagArchivio, UnderAName) {
    EXPECT_EQ(elenco(elencati(contesto("NAME", "10000000", "I1"))),
              elenco(insieme({"NPFX", "GIVN", "NICK", "SPFX", "SURN", "NSFX", "TYPE", "ROMN", "FONE", "SOUR", "NOTE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("NAME", "10000000", "R1"))), elenco(insieme({"SOUR", "NOTE", "_MARK"})));
}

TEST_F(RegoleTagArchivio, AtTheDeepestLevelOnlyTheMark) {
    EXPECT_EQ(elenco(elencati(contesto("TIME", "90110000", "I1"))), elenco(insieme({"_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("PAGE", "30101000", "I1"))), elenco(insieme({"_MARK"})));
    // a row at the seventh level of the key
    EXPECT_EQ(elenco(elencati(contesto("TIME", "30101111", "I1"))), elenco(insieme({"_MARK"})));
}

TEST_F(RegoleTagArchivio, SpousesTitlesAndObjects) {
    EXPECT_EQ(elenco(elencati(contesto("HUSB", "10000000", "F1"))), elenco(insieme({"_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("HUSB", "30100000", "F1"))), elenco(insieme({"AGE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("TITL", "80000000", "I1"))), elenco(insieme({"SOUR", "NOTE", "_MARK"})));
    EXPECT_TRUE(elencati(contesto("TITL", "10100000", "E1")).contains("DATE"));
    EXPECT_EQ(elenco(elencati(contesto("OBJE", "50000000", "I1"))), elenco(insieme({"_TPIC", "NOTE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("OBJE", "60000000", "I1"))),
              elenco(insieme({"TITL", "FORM", "FILE", "NOTE", "_MARK"})));
}

TEST_F(RegoleTagArchivio, RepositoriesAndGroups) {
    EXPECT_EQ(elenco(elencati(contesto("REPO", "R1", "R1", true))),
              elenco(insieme({"NAME", "ADDR", "PHON", "REFN", "RIN", "CHAN", "NOTE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("REPO", "20000000", "S1"))), elenco(insieme({"CALN", "_SREP", "NOTE", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("_GROUP", "G1", "G1", true))),
              elenco(insieme({"NAME", "TYPE", "SOUR", "NOTE", "OBJE", "RIN", "CHAN", "EVEN", "_MARK"})));
    EXPECT_EQ(elenco(elencati(contesto("_GROUP", "10000000", "G2"))),
              elenco(insieme({"TYPE", "ROLE", "SOUR", "NOTE", "OBJE", "_MARK"})));
}

// FAM is a substring of FAMC: the dictionary must not offer a child link's tags to a family.
TEST_F(RegoleTagArchivio, AFamilyIsOfferedItsEventsNotTheTagsOfAChildLink) {
    const QSet<QString> s = elencati(contesto("FAM", "F1", "F1", true));
    for (const char* t : {"MARR", "DIV", "ENGA", "NCHI", "SLGS", "SOUR", "NOTE", "OBJE", "_GROUP", "_HIST", "_MARK"})
        EXPECT_TRUE(s.contains(t)) << t;
    for (const char* t : {"PEDI", "STAT", "ADOP", "BIRT", "HUSB", "WIFE", "CHIL"}) EXPECT_FALSE(s.contains(t)) << t;
}

TEST_F(RegoleTagArchivio, PlainDictionaryAndEventChooserListTheWholeTable) {
    const int righe = DbArchivio->Scalar("SELECT COUNT(*) FROM Tags").toInt();
    const auto tutte = TagDelContesto(*DbArchivio, contesto("SOUR", "10000000", "H0"), true, 0, "1");
    EXPECT_EQ(tutte.size(), righe);
    EXPECT_EQ(TagDelContesto(*DbArchivio, contesto("", "", ""), false, 2, "1").size(), righe);
}

TEST_F(RegoleTagArchivio, DictionaryRowsInTheLanguageAsked) {
    QMap<QString, VoceTag> it, en;
    for (const VoceTag& v : LeggiDizionarioTag(*DbArchivio, "1")) it.insert(v.TagId, v);
    for (const VoceTag& v : LeggiDizionarioTag(*DbArchivio, "2")) en.insert(v.TagId, v);
    EXPECT_EQ(it["DEAT"].TagNome, "Morte");
    EXPECT_EQ(en["DEAT"].TagNome, "Death");
    EXPECT_FALSE(en["DEAT"].TagDescr.isEmpty());
    EXPECT_FALSE(en["DEAT"].TagNota.isEmpty());
    EXPECT_EQ(en["DEAT"].TagMaster.toString(), "INDI");
    EXPECT_TRUE(en["HEAD"].TagMaster.isNull());
}

TEST_F(RegoleTagArchivio, ALanguageCodeThatIsNotANumberIsRefused) {
    for (const char* lingua : {"", "2 ,Tags.TagId", "x"}) {
        try {
            LeggiDizionarioTag(*DbArchivio, lingua);
            ADD_FAILURE() << "accepted '" << lingua << "'";
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.number(), jet::Err::FieldNotFound);
        }
    }
}
