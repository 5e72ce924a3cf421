#include "gedcom/Condivise.h"
#include "gedcom/GedcomId.h"
#include "store/Condivise.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

using namespace stirpo;

namespace {

class MappaId : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    void contatori(const QString& colonna, int valore) {
        DbArchivio->Execute(QStringLiteral("UPDATE Principale SET %1 = ?").arg(colonna), {valore});
    }
};

}  // namespace

// A new archive holds H0, M0 and C0: the file's records continue from there.
TEST_F(MappaId, NewArchiveStartsAfterItsOwnRecords) {
    GedLeggiContatori(*DbArchivio);
    EXPECT_EQ(GedNuovoIdIntestazione(), "H1");
    EXPECT_EQ(GedNuovoIdIntestazione(), "H2");
    EXPECT_EQ(GedIdRecord(TipoGedcom::Mittente, u"@SUBM1@"), "M1");
    EXPECT_EQ(GedIdContenuto(u"@SUBN@"), "C1");
    EXPECT_EQ(GedNuovoIdIndividuo(u"@I1@"), "I0");
    EXPECT_EQ(NumeroMittenti, 1);
    EXPECT_EQ(NumeroIndividui, 0);
}

// Each kind counts on from its own counter; a pointer met before its record and the
// record get one ID, whichever comes first, and xrefs ignore letter case.
TEST_F(MappaId, EachKindNumbersFromItsCounter) {
    contatori("NumIndividui", 7);
    contatori("NumFamiglie", 5);
    contatori("NumNote", 3);
    GedLeggiContatori(*DbArchivio);
    EXPECT_EQ(NumeroIndividui, 7);
    EXPECT_EQ(NumeroFamiglie, 5);
    EXPECT_EQ(NumeroNote, 3);

    EXPECT_EQ(GedNuovoIdIndividuo(u"@I1@"), "I7");
    EXPECT_EQ(GedIdFamiglia(u"@F1@"), "F5");  // a FAMS line before the family
    EXPECT_EQ(GedIdIndividuo(u"@I2@"), "I8");   // a CHIL line before the child
    EXPECT_EQ(GedIdRecord(TipoGedcom::Famiglia, u"@f1@"), "F5");
    EXPECT_EQ(GedNuovoIdIndividuo(u"@i2@"), "I8");
    EXPECT_EQ(GedIdIndividuo(u"@I1@"), "I7");  // a pointer after the record
    EXPECT_EQ(GedIdFamiglia(u"@F2@"), "F6");
    EXPECT_EQ(GedIdNota(u"@N1@"), "N3");

    const std::pair<QString (*)(QStringView), QString> tipi[] = {
        {GedIdOggetto, "O0"},    {GedIdMittente, "M1"},   {GedIdContenuto, "C1"}, {GedIdSorgente, "S0"},
        {GedIdCollezione, "R0"}, {GedIdAvvenimento, "E0"}, {GedIdGruppo, "G0"},
    };
    for (const auto& [procedura, atteso] : tipi) EXPECT_EQ(procedura(u"@X1@"), atteso);

    GedScriviContatori(*DbArchivio);
    jet::Recordset rs = DbArchivio->OpenRecordset("SELECT * FROM Principale");
    EXPECT_EQ(rs.Fields("NumIndividui").toInt(), 9);
    EXPECT_EQ(rs.Fields("NumFamiglie").toInt(), 7);
    EXPECT_EQ(rs.Fields("NumNote").toInt(), 4);
    EXPECT_EQ(rs.Fields("NumGruppi").toInt(), 1);
    EXPECT_EQ(rs.Fields("NumMittenti").toInt(), 2);
    EXPECT_EQ(rs.Fields("NumIntestazioni").toInt(), 1);
    EXPECT_EQ(NumeroIndividui, 7);  // the start values stay as read
}

// An ID keeps every digit of its number, from 0 to the largest counter.
TEST_F(MappaId, IdsCarryTheWholeNumber) {
    for (const qint32 n : {0, 9, 10, 1000000000, 2147483646}) {
        contatori("NumFamiglie", n);
        GedAzzeraTabelleId();
        GedLeggiContatori(*DbArchivio);
        EXPECT_EQ(GedIdRecord(TipoGedcom::Famiglia, u"@F@"), QStringLiteral("F") + QString::number(n));
        EXPECT_EQ(GedIdFamiglia(u"@G@"), QStringLiteral("F") + QString::number(n + 1));
    }
}

// A second record with an xref already taken by a record gets a fresh ID and is
// flagged; pointers keep naming the first. A record without xref is fresh too.
TEST_F(MappaId, DuplicateAndMissingXrefsGetFreshIds) {
    GedLeggiContatori(*DbArchivio);
    bool doppio = true;
    EXPECT_EQ(GedIdIndividuo(u"@I1@"), "I0");
    EXPECT_EQ(GedNuovoIdIndividuo(u"@I1@", &doppio), "I0");
    EXPECT_FALSE(doppio);
    EXPECT_EQ(GedNuovoIdIndividuo(u"@I1@", &doppio), "I1");
    EXPECT_TRUE(doppio);
    EXPECT_EQ(GedIdIndividuo(u"@I1@"), "I0");

    EXPECT_EQ(GedIdRecord(TipoGedcom::Famiglia, u"@F1@", &doppio), "F0");
    EXPECT_EQ(GedIdRecord(TipoGedcom::Famiglia, u"@F1@", &doppio), "F1");
    EXPECT_TRUE(doppio);

    EXPECT_EQ(GedIdRecord(TipoGedcom::Mittente, u"@S1@"), "M1");
    EXPECT_EQ(GedIdRecord(TipoGedcom::Mittente, u"", &doppio), "M2");
    EXPECT_FALSE(doppio);
    EXPECT_EQ(GedIdRecord(TipoGedcom::Mittente, u"", &doppio), "M3");
    EXPECT_EQ(GedIdMittente(u"@S1@"), "M1");
    EXPECT_EQ(GedContatore(TipoGedcom::Mittente), 4);
    EXPECT_EQ(GedValoreIniziale(TipoGedcom::Mittente), 1);
}

TEST_F(MappaId, PointersWithoutRecordsAreListed) {
    GedLeggiContatori(*DbArchivio);
    GedIdIndividuo(u"@I3@");
    GedNuovoIdIndividuo(u"@I1@");
    GedIdIndividuo(u"@I9@");
    GedNuovoIdIndividuo(u"@i3@");
    EXPECT_EQ(GedXrefSenzaRecord(TipoGedcom::Individuo), QStringList{"@I9@"});

    // Erasing forgets the xrefs but not the counters.
    GedAzzeraTabelleId();
    EXPECT_TRUE(GedXrefSenzaRecord(TipoGedcom::Individuo).isEmpty());
    EXPECT_EQ(GedIdIndividuo(u"@I1@"), "I3");
}

TEST(TipoGedcom, LettersAndKinds) {
    TipoGedcom t{};
    EXPECT_TRUE(TipoDaLettera(QLatin1Char('r'), &t));
    EXPECT_EQ(t, TipoGedcom::Collezione);
    EXPECT_EQ(LetteraTipo(TipoGedcom::Avvenimento), QLatin1Char('E'));
    EXPECT_FALSE(TipoDaLettera(QLatin1Char('X'), &t));
}

// A large file: the table grows many times over; every xref keeps the ID it got first,
// whatever the case of its letters (beyond ASCII too), and distinct xrefs get distinct
// IDs in the order they were met.
TEST_F(MappaId, ManyXrefsKeepTheirIdsInAnyCase) {
    GedLeggiContatori(*DbArchivio);
    constexpr int kXref = 40000;
    const auto xref = [](int i, bool maiuscole) {
        const QString radice = i % 7 == 0 ? QStringLiteral("@Straße%1ä@") : QStringLiteral("@Ind%1x@");
        QString x = radice.arg(i);
        if (maiuscole) x = i % 7 == 0 ? QStringLiteral("@STRAẞE%1Ä@").arg(i) : x.toUpper();
        return x;
    };
    for (int i = 0; i < kXref; ++i) ASSERT_EQ(GedIdIndividuo(xref(i, i % 2 == 0)), QStringLiteral("I%1").arg(i)) << i;
    for (int i = kXref - 1; i >= 0; --i) {
        ASSERT_EQ(GedIdIndividuo(xref(i, i % 2 != 0)), QStringLiteral("I%1").arg(i)) << i;
        ASSERT_EQ(GedNuovoIdIndividuo(xref(i, i % 3 == 0)), QStringLiteral("I%1").arg(i)) << i;
    }
    EXPECT_EQ(GedContatore(TipoGedcom::Individuo), kXref);
    EXPECT_TRUE(GedXrefSenzaRecord(TipoGedcom::Individuo).isEmpty());
    EXPECT_EQ(GedIdIndividuo(u"@nuovo@"), QStringLiteral("I%1").arg(kXref));
}
