#include "transfer/Rinumera.h"

#include <gtest/gtest.h>

using namespace stirpo;

namespace {

Spostamenti Offset() {
    Spostamenti o{};
    o[SlotR] = 5;
    o[SlotS] = 30;
    o[SlotN] = 7;
    o[SlotO] = 2;
    o[SlotI] = 20;
    o[SlotF] = 9;
    o[SlotH] = 3;
    return o;
}

struct Caso {
    const char* nome;
    RigaCopia riga;
    const char* id;
    const char* prop;
    QVariant testo;   // null: Null
    bool invariato;
};

class RinumeraCasi : public ::testing::TestWithParam<Caso> {};

TEST_P(RinumeraCasi, GivesTheRowsNewValues) {
    const Caso& c = GetParam();
    const RigaRinumerata r = RinumeraRiga(c.riga, Offset());
    ASSERT_TRUE(r.copiabile);
    EXPECT_EQ(r.id, QString::fromLatin1(c.id));
    EXPECT_EQ(r.prop, QString::fromLatin1(c.prop));
    EXPECT_EQ(r.testo.isNull(), c.testo.isNull());
    if (!c.testo.isNull()) EXPECT_EQ(r.testo.toString(), c.testo.toString());
    EXPECT_EQ(r.puntatoreInvariato, c.invariato);
    // Only a value "@ID@" waits for the caller to know whether the source has that record.
    const QString testo = c.riga.testo.toString();
    EXPECT_EQ(r.racchiuso, testo.startsWith('@') && testo != r.testo.toString());
}

const QVariant kNull;

INSTANTIATE_TEST_SUITE_P(
    Righe, RinumeraCasi,
    ::testing::Values(
        Caso{"TopRowNamesTheNewId", {"S3", "TITL", "S3", QString("Titolo"), true}, "S33", "S33", QString("Titolo"), false},
        Caso{"TopRowOtherCase", {"s3", "TITL", "S3", QString("T"), true}, "s33", "s33", QString("T"), false},
        Caso{"DeepRowKeepsParentKey", {"S3", "DATE", "10000000", QString("!!/$$"), true}, "S33", "10000000", QString("!!/$$"), false},
        Caso{"SourcePointer", {"I1", "SOUR", "I1", QString("S2"), true}, "I21", "I21", QString("S32"), false},
        Caso{"RepoLetterFromTag", {"S1", "REPO", "S1", QString("X2"), true}, "S31", "S31", QString("R7"), false},
        Caso{"RepoPointer", {"S1", "REPO", "S1", QString("R2"), true}, "S31", "S31", QString("R7"), false},
        Caso{"EmptyTextIsNull", {"S1", "PAGE", "S1", QString(""), true}, "S31", "S31", kNull, false},
        // A value beside a long text (TagNota) is kept as written: a date's stored form
        // beside its written form, a text's short form beside the text with its line
        // breaks; a pointer that text continued is still renumbered.
        Caso{"DateBesideItsWrittenFormKeepsItsStoredForm", {"I1", "DATE", "20000000", QString("!!ABT/$$"), false}, "I21",
             "20000000", QString("!!ABT/$$"), false},
        Caso{"TextBesideItsLongFormIsKept", {"I1", "OCCU", "I1", QString("Fabbro e oste"), false}, "I21", "I21",
             QString("Fabbro e oste"), false},
        Caso{"NoteTextBesideItsLongFormIsKept", {"I1", "NOTE", "I1", QString("Riga uno riga due"), false}, "I21", "I21",
             QString("Riga uno riga due"), false},
        Caso{"PointerThatTextContinuedIsRenumbered", {"I1", "NOTE", "I1", QString("N1"), false}, "I21", "I21", QString("N8"),
             false},
        // Its written form ("15 NOV 1037 (?)") in TagNota counts only beside the stored form.
        Caso{"DateWithWrittenFormKeepsStoredForm", {"I1", "DATE", "30000000", QString("!!INT/$$?"), false}, "I21",
             "30000000", QString("!!INT/$$?"), false},
        Caso{"NullStaysNull", {"F1", "MARR", "F1", kNull, true}, "F10", "F10", kNull, false},
        Caso{"HusbandPointer", {"F1", "HUSB", "F1", QString("I7"), true}, "F10", "F10", QString("I27"), false},
        Caso{"HeaderPointer", {"C0", "HEAD", "C0", QString("H0"), true}, "C0", "C0", QString("H3"), false},
        Caso{"ApostropheCopiedUnchanged", {"S1", "NOTE", "S1", QString("O'X"), true}, "S31", "S31", QString("O'X"), true},
        Caso{"LetterAloneUnchanged", {"S1", "OBJE", "S1", QString("O"), true}, "S31", "S31", QString("O"), true},
        Caso{"SignedNumberUnchanged", {"S1", "OBJE", "S1", QString("O-1"), true}, "S31", "S31", QString("O-1"), true},
        Caso{"OtherTagKeepsItsText", {"I1", "OCCU", "I1", QString("S2"), true}, "I21", "I21", QString("S2"), false},
        // A pointer names its record by the value's letter: an association with a family
        // stays one, whatever kind its tag names most often.
        Caso{"AssociationWithAFamily", {"I1", "ASSO", "I1", QString("F4"), true}, "I21", "I21", QString("F13"), false},
        Caso{"SourcePointerNamingANote", {"I1", "SOUR", "I1", QString("N1"), true}, "I21", "I21", QString("N8"), false},
        // "@ID@" under a tag of no fixed kind names that record and follows it, at signs kept.
        Caso{"WitnessPointerFollowsItsPerson", {"I1", "_WITN", "20000000", QString("@I2@"), true}, "I21", "20000000",
             QString("@I22@"), false},
        Caso{"SharedEventFollowsItsPerson", {"I1", "_SHAR", "I1", QString("@i2@"), true}, "I21", "I21", QString("@i22@"), false},
        Caso{"PhotoFollowsItsObject", {"I1", "_PHOTO", "I1", QString("@O3@"), true}, "I21", "I21", QString("@O5@"), false},
        Caso{"AtsAroundNoIdAreText", {"I1", "_WITN", "I1", QString("@X2@"), true}, "I21", "I21", QString("@X2@"), false},
        Caso{"AtsAroundTextAreText", {"I1", "_WITN", "I1", QString("@ 2@"), true}, "I21", "I21", QString("@ 2@"), false},
        Caso{"AtsBesideALongTextAreText", {"I1", "_WITN", "I1", QString("@I2@"), false}, "I21", "I21", QString("@I2@"), false},
        // A group member is renumbered by its own letter, whatever its kind.
        Caso{"GroupMemberPerson", {"G1", "_GPART", "G1", QString("I1"), true}, "G1", "G1", QString("I21"), false},
        Caso{"GroupMemberFamily", {"G1", "_GPART", "G1", QString("f4"), true}, "G1", "G1", QString("F13"), false},
        Caso{"GroupMemberSource", {"G1", "_gpart", "G1", QString("S2"), true}, "G1", "G1", QString("S32"), false},
        Caso{"GroupMemberGroup", {"G1", "_GPART", "G1", QString("G3"), true}, "G1", "G1", QString("G3"), false},
        Caso{"GroupMemberOfNoKindUnchanged", {"G1", "_GPART", "G1", QString("X3"), true}, "G1", "G1", QString("X3"), true},
        Caso{"GroupMemberHeaderUnchanged", {"G1", "_GPART", "G1", QString("H1"), true}, "G1", "G1", QString("H1"), true}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(Rinumera, RowWithoutANumberIsNotCopied) {
    for (const char* id : {"", "S", "SX1", "Q1", "S1'"}) {
        RigaCopia r{QString::fromLatin1(id), "TITL", QString::fromLatin1(id), QString("x"), true};
        EXPECT_FALSE(RinumeraRiga(r, Offset()).copiabile) << id;
    }
}

TEST(Rinumera, ANumberBeyondTheCountersIsRefused) {
    QString out;
    EXPECT_FALSE(IdSpostato(QLatin1Char('S'), 2147483640, 30, &out));
    EXPECT_TRUE(IdSpostato(QLatin1Char('S'), 2147483617, 30, &out));
    EXPECT_EQ(out, "S2147483647");
}

TEST(Rinumera, KindsOfTipiByDigit) {
    EXPECT_TRUE(TipoScelto(11000000, SlotS));
    EXPECT_TRUE(TipoScelto(11000000, SlotN));
    EXPECT_FALSE(TipoScelto(11000000, SlotR));
    EXPECT_FALSE(TipoScelto(11000000, SlotG));
    EXPECT_TRUE(TipoScelto(1, SlotG));
    EXPECT_TRUE(TipoScelto(100000000, SlotR));
    EXPECT_FALSE(TipoScelto(111110111, SlotH));
    EXPECT_FALSE(TipoScelto(111111111, SlotI));
    EXPECT_EQ(SlotPuntatore(u"_gpart"), SlotG);
    EXPECT_EQ(SlotPuntatore(u"DESI"), SlotM);
    EXPECT_EQ(SlotPuntatore(u"DATE"), -1);
    EXPECT_TRUE(PuntaIndividuo(u"ALIA"));
    EXPECT_FALSE(PuntaIndividuo(u"INDI"));
}

}  // namespace
