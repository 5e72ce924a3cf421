#include "editors/person/LetturePersona.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <algorithm>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class LetturePersonaTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    static void ordineConiugi(const char* persona, const char* famiglia, int ordine) {
        DbArchivio->Execute("UPDATE RelConiugi SET OrdineConiugi = ? WHERE IndiId = ? AND FamConiugeId = ?",
                            {ordine, persona, famiglia});
    }
    static void ordineFigli(const char* figlio, int ordine) {
        DbArchivio->Execute("UPDATE RelFigli SET OrdineFigli = ? WHERE IndiId = ?", {ordine, figlio});
    }
};

TEST_F(LetturePersonaTest, APersonIsReadByIdOrThroughARowOfARecord) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Bianchi/");
    Riga("I1", "NAME", 10000000, {}, "Mario /Rossi/");
    Riga("I1", "NAME", 20000000, {}, "Marius /Rubeus/");
    Riga("I1", "ASSO", 30000000, {}, "I2");
    Riga("I1", "ASSO", 40000000, {}, "I9");      // a person no longer in the archive

    const std::optional<PersonaLetta> mario = LeggiRigaIndividuo("i1");
    ASSERT_TRUE(mario.has_value());
    EXPECT_EQ(mario->id, "I1");                  // the ID as stored
    EXPECT_EQ(mario->nome, "Mario /Rossi/");
    EXPECT_EQ(mario->sesso, "M");
    const std::optional<PersonaLetta> anna = LeggiRigaIndividuo("I2");
    ASSERT_TRUE(anna.has_value());
    EXPECT_EQ(anna->sesso, "");
    EXPECT_FALSE(LeggiRigaIndividuo("I9").has_value());

    const struct {
        const char* tag;
        qint64 chiave;
        bool nomeDellaRiga;
        const char* id;     // nullptr: nothing read
        const char* nome;
    } casi[] = {
        {"NAME", 20000000, true, "I1", "Marius /Rubeus/"},
        {"ASSO", 30000000, false, "I2", "Anna /Bianchi/"},
        {"ASSO", 40000000, false, nullptr, nullptr},
        {"NAME", 30000000, true, nullptr, nullptr},    // the key holds another tag
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave);
        const std::optional<PersonaLetta> p = LeggiIndividuoDellaRiga("I1", c.tag, c.chiave, c.nomeDellaRiga);
        ASSERT_EQ(p.has_value(), c.id != nullptr);
        if (!p) continue;
        EXPECT_EQ(p->id, c.id);
        EXPECT_EQ(p->nome, c.nome);
    }
}

TEST_F(LetturePersonaTest, TheSpousesListHasOneRowPerFamilyInThePersonsOrder) {
    Persona("I1", "Mario", "M");
    Persona("I2", "Anna", "F");
    Persona("I3", "Lucia", "F");
    FamigliaProva("F1", "I1", "I2");
    FamigliaProva("F2", "I1", "");        // no partner yet
    FamigliaProva("F3", "I1", "I3");
    ordineConiugi("I1", "F1", 2);
    ordineConiugi("I1", "F2", 1);
    ordineConiugi("I1", "F3", 1);         // same place as F2: the higher family first
    const std::vector<ConiugePersona> attese = {
        {"Lucia", "I3", "F3"}, {VocStr(304), "", "F2"}, {"Anna", "I2", "F1"}};
    EXPECT_EQ(LeggiConiugiPersona("I1"), attese);
    EXPECT_EQ(LeggiConiugiPersona("I2"), (std::vector<ConiugePersona>{{"Mario", "I1", "F1"}}));
    EXPECT_TRUE(LeggiConiugiPersona("I3x").empty());
}

TEST_F(LetturePersonaTest, AFatherOpensAParentsRowAndHisWifeJoinsIt) {
    Persona("I1", "Figlio", "M");
    Persona("P1", "Padre", "M");
    Persona("M1", "Madre", "F");
    Persona("M2", "Madre adottiva", "F");
    Persona("M3", "Altra", "F");
    FamigliaProva("F1", "P1", "M1", {"I1"});
    FamigliaProva("F2", "", "M2", {"I1"}, "A");
    FamigliaProva("F3", "", "M3", {"I1"}, "B");
    const std::vector<GenitoriPersona> attese = {
        {"Padre", "Madre", "F1", "N"}, {"", "Madre adottiva", "F2", "A"}, {"", "Altra", "F3", "N"}};
    EXPECT_EQ(LeggiGenitoriPersona("I1"), attese);
    EXPECT_TRUE(LeggiGenitoriPersona("P1").empty());
}

TEST_F(LetturePersonaTest, ChildrenComeInTheOrderOfSpousesThenOfChildren) {
    for (const char* id : {"I1", "I2", "I3", "C1", "C2", "C3"}) Persona(id, QStringLiteral("N%1").arg(id), "M");
    FamigliaProva("F1", "I1", "I2", {"C1", "C2"});
    FamigliaProva("F2", "I1", "I3");
    Figlio("C3", "F2", "A");
    ordineConiugi("I1", "F1", 2);
    ordineConiugi("I1", "F2", 1);
    ordineFigli("C1", 2);
    ordineFigli("C2", 1);
    const std::vector<FiglioPersona> attese = {
        {"NC3", "C3", "F2", "A"}, {"NC2", "C2", "F1", "N"}, {"NC1", "C1", "F1", "N"}};
    EXPECT_EQ(LeggiFigliPersona("I1"), attese);
    std::vector<FiglioPersona> famiglia = LeggiFigliFamiglia("F1");
    std::sort(famiglia.begin(), famiglia.end(), [](const FiglioPersona& a, const FiglioPersona& b) { return a.id < b.id; });
    EXPECT_EQ(famiglia, (std::vector<FiglioPersona>{{"NC1", "C1", "F1", "N"}, {"NC2", "C2", "F1", "N"}}));

    std::vector<MembroConiugale> membri = LeggiMembriConiugali("I1");
    ASSERT_EQ(membri.size(), 4u);
    QStringList righe;
    for (const MembroConiugale& m : membri) righe << m.famiglia + ":" + m.id + ":" + m.figli;
    righe.sort();
    EXPECT_EQ(righe, (QStringList{"F1:I1:2", "F1:I2:2", "F2:I1:1", "F2:I3:1"}));
    EXPECT_EQ(membri[0].famiglia, "F1");     // families in order
}

TEST_F(LetturePersonaTest, TheRestrictionAndTheAssociationsOfAPerson) {
    Persona("I1", "Mario", "M");
    Persona("I2", "Anna", "F");
    EXPECT_FALSE(LeggiRestrizione("I1").has_value());
    Riga("I1", "RESN", 50000000, {}, "privacy");
    const std::optional<RestrizionePersona> r = LeggiRestrizione("I1");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->testo, "privacy");
    EXPECT_EQ(r->chiave, 50000000);

    Riga("I1", "ASSO", 30000000, {}, "I2");
    Sotto("I1", "RELA", 30000000, 30100000, "Padrino");
    Sotto("I1", "NOTE", 30000000, 30200000, "N1");
    Riga("I1", "ASSO", 40000000, {}, "I7");     // names a person not in the archive, nothing under it
    Riga("I2", "ASSO", 30000000, {}, "I1");
    const std::vector<RigaAssociato> righe = LeggiAssociati("I1");
    ASSERT_EQ(righe.size(), 3u);
    // The association without rows under it comes first (no key under it).
    EXPECT_EQ(righe[0].associazione, 40000000);
    EXPECT_TRUE(righe[0].nome.isNull());
    EXPECT_TRUE(righe[0].tipo.isEmpty());
    EXPECT_EQ(righe[1].associazione, 30000000);
    EXPECT_EQ(righe[1].nome.toString(), "Anna");
    EXPECT_EQ(righe[1].persona.toString(), "I2");
    EXPECT_EQ(righe[1].tipo, "RELA");
    EXPECT_EQ(righe[1].testo.toString(), "Padrino");
    EXPECT_EQ(righe[1].chiave, 30100000);
    EXPECT_EQ(righe[2].tipo, "NOTE");
    EXPECT_EQ(righe[2].chiave, 30200000);
}

}  // namespace
