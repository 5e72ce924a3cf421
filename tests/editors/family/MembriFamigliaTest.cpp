#include "editors/family/MembriFamiglia.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QSet>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class MembriTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        OrdineListe = QStringLiteral("ASC");
    }
    QStringList ids(const MembriFamiglia& m) {
        QStringList out;
        for (const MembroFamiglia& e : m) out << e.id;
        return out;
    }
};

TEST_F(MembriTest, ThreeGenerationsGoToTheirSlotsWithTheFamiliesTheyWereFoundThrough) {
    for (int i = 1; i <= 14; ++i) Persona(QStringLiteral("I%1").arg(i), QStringLiteral("N%1").arg(i), i % 2 ? "M" : "F");
    FamigliaProva("F1", "I1", "I2", {"I13", "I14"});
    FamigliaProva("F2", "I3", "I4", {"I1"});
    FamigliaProva("F3", "I5", "I6", {"I2"});
    FamigliaProva("F4", "I7", "I8", {"I3"});
    FamigliaProva("F5", "I9", "I10", {"I6"});
    DbArchivio->Execute("UPDATE RelFigli SET OrdineFigli = 1 WHERE IndiId = 'I14'");
    MembriFamiglia m;
    QVector<FiglioFamiglia> figli;
    EXPECT_TRUE(LeggiMembriFamiglia("F1", {}, false, m, figli));
    EXPECT_EQ(ids(m), (QStringList{"I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8", "", "", "", "", "I9", "I10"}));
    EXPECT_EQ(m[0].famiglia, "F1");
    EXPECT_EQ(m[3].famiglia, "F2");
    EXPECT_EQ(m[12].famiglia, "F5");
    EXPECT_EQ(m[7].nome, "N8");
    ASSERT_EQ(figli.size(), 2);
    EXPECT_EQ(figli[0].id, "I13");
    EXPECT_EQ(figli[1].nome, "N14");
}

TEST_F(MembriTest, TheUsableFamilyRules) {
    struct Caso {
        const char* nome;
        QStringList coniugi;
        QStringList figli;
        bool nuova;
        bool usabile;
    };
    const Caso casi[] = {
        {"couple", {"I1", "I2"}, {}, false, true},
        {"husband only, stored", {"I1"}, {}, false, true},
        {"husband only, new", {"I1"}, {}, true, false},
        {"husband and child, new", {"I1"}, {"I3"}, true, true},
        {"children only", {}, {"I3"}, false, false},
        {"nothing", {}, {}, false, false},
    };
    Persona("I1", "Ugo", "M");
    Persona("I2", "Ida", "F");
    Persona("I3", "Ciro", "M");
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString fam = QStringLiteral("F%1").arg(++n);
        for (const QString& p : c.coniugi) ConiugeIn(p, fam);
        for (const QString& p : c.figli) Figlio(p, fam);
        MembriFamiglia m;
        QVector<FiglioFamiglia> figli;
        EXPECT_EQ(LeggiMembriFamiglia(fam, {}, c.nuova, m, figli), c.usabile);
        EXPECT_EQ(figli.size(), c.figli.size());
    }
}

TEST_F(MembriTest, WithoutSpouseRowsThePendingMemberTakesTheSlotOfItsSex) {
    Persona("I1", "Ugo", "M");
    Persona("I5", "Aldo", "M");
    FamigliaProva("F2", "I5", "", {"I1"});
    MembriFamiglia m;
    QVector<FiglioFamiglia> figli;
    EXPECT_FALSE(LeggiMembriFamiglia("F9", {"I1", "Ugo", "M"}, true, m, figli));
    EXPECT_EQ(m[0].id, "I1");
    EXPECT_EQ(m[0].famiglia, "M");
    // Its parents are read too, through the pending member.
    EXPECT_EQ(m[2].id, "I5");
    EXPECT_EQ(m[2].famiglia, "F2");
    EXPECT_TRUE(m[1].id.isEmpty());
}

TEST_F(MembriTest, ASlotNoRowFillsKeepsWhatItHeld) {
    Persona("I1", "Ugo", "M");
    ConiugeIn("I1", "F1");
    Figlio("I3", "F1");
    MembriFamiglia m;
    m[5] = {"I99", "Vecchio", "F8"};
    QVector<FiglioFamiglia> figli;
    LeggiMembriFamiglia("F1", {}, false, m, figli);
    EXPECT_EQ(m[5].id, "I99");
}

TEST_F(MembriTest, TheSortSettingNeverReachesTheQuery) {
    // Two spouses that are not men share slot 1: the later row wins, so the order shows.
    Persona("I1", "Femmina", "F");
    Persona("I2", "Ignoto", "U");
    ConiugeIn("I1", "F1");
    ConiugeIn("I2", "F1");
    struct Caso {
        const char* ordine;
        const char* ultimo;
    };
    const Caso casi[] = {{"ASC", "I2"}, {"DESC", "I1"}, {"desc", "I1"}, {"x; DROP TABLE Individuo", "I2"}, {"", "I2"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ordine);
        OrdineListe = QString::fromLatin1(c.ordine);
        MembriFamiglia m;
        QVector<FiglioFamiglia> figli;
        LeggiMembriFamiglia("F1", {}, false, m, figli);
        EXPECT_EQ(m[1].id, c.ultimo);
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 2);
}

TEST_F(MembriTest, TheParentsQueryBindsEveryPersonAndCountsEveryLinkKind) {
    Persona("I1", "Ugo", "M");
    Persona("I2", "Ida", "F");
    Persona("I5", "Aldo", "M");
    Persona("I6", "Bice", "F");
    Persona("I7", "Ciro", "M");
    FamigliaProva("F2", "I5", "I6", {"I1"});
    FamigliaProva("F3", "I7", "", {"I2"}, "A");
    const QVector<GenitoreTrovato> g = ApriGenitoriFam({"I1", "I2", "", "I1' OR '1'='1"});
    QSet<QString> trovati;
    for (const GenitoreTrovato& r : g) trovati << r.id + "<" + r.figlio + "@" + r.famiglia;
    EXPECT_EQ(trovati, (QSet<QString>{"I5<I1@F2", "I6<I1@F2", "I7<I2@F3"}));
    EXPECT_TRUE(ApriGenitoriFam({}).isEmpty());
}

TEST_F(MembriTest, PartnerAndChildSlots) {
    const int partner[][2] = {{0, 1}, {1, 0}, {2, 3}, {7, 6}, {12, 13}};
    for (const auto& p : partner) EXPECT_EQ(RiquadroPartner(p[0]), p[1]);
    const int figlio[][2] = {{2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 2}, {9, 3}, {12, 5}, {13, 5}};
    for (const auto& f : figlio) EXPECT_EQ(RiquadroFiglio(f[0]), f[1]);
}

}  // namespace
