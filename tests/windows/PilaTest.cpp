#include "store/Condivise.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/Pila.h"
#include "windows/TipiFinestre.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Pila : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    // Sets the whole travelling context at once.
    void contesto(quint8 tipoRecord, const QString& tag, quint8 azione, quint8 selettore, bool attesa, bool inContesto,
                  const Variante& chiave, const QString& tagCollegamento) {
        TipoRecordCorrente = tipoRecord;
        TagCorrente = tag;
        CodiceAzione = azione;
        TipoSelettore = selettore;
        CollegamentoInAttesa = attesa;
        InContesto = inContesto;
        ChiaveCollegamento = chiave;
        TagCollegamento = tagCollegamento;
    }
};

TEST(TipoDaSelettore, ListWindowNamesToKinds) {
    const std::pair<const char*, int> casi[] = {
        {"fmSelRepo", 0}, {"fmSelSour", 1}, {"fmSelHist", 4}, {"fmSelEven", 4}, {"FMSELEVEN", 4},
        {"fmSelGroup", 8}, {"fmSelIndi", 9}, {"fmselfam", 10}, {"fmSelTags", 0}, {"", 0}, {"fmIndi", 0}};
    for (const auto& [nome, tipo] : casi) EXPECT_EQ(TipoDaSelettore(nome), tipo) << nome;
}

TEST(TipoDaSelettore, KindNamesAndBooleans) {
    EXPECT_EQ(NomeFinestraTipo(9), "fmIndi");
    EXPECT_EQ(NomeFinestraTipo(11), "fmTags");
    EXPECT_EQ(NomeFinestraTipo(15), "fmTesto");
    EXPECT_EQ(NomeFinestraTipo(16), "");
    EXPECT_EQ(NomeElencoTipo(4), "fmSelHist");
    EXPECT_EQ(NomeElencoTipo(11), "");
    EXPECT_EQ(VeroFalso(true), "True");
    EXPECT_EQ(VeroFalso(false), "False");
}

// An editor opened from a tree, a list window opened from it for a link, and an editor
// opened from that list window: every field of every entry, and each pop giving back
// exactly the context of the window below.
TEST_F(Pila, ThreeWindowsPushAndPopFieldByField) {
    FormAttiva = "fmAlbero";
    contesto(4, "INDI", 3, 9, true, true, Variante(qlonglong(10000000)), "ASSO");
    RegistraFinestra("fmIndi", true, false);
    ASSERT_EQ(PilaFinestre.size(), 1u);
    EXPECT_TRUE(EditorInCorso);
    {
        const VocePila& e = PilaFinestre[0];
        EXPECT_EQ(e.nome, "fmIndi");
        EXPECT_FALSE(e.elenco);
        EXPECT_FALSE(e.tipoRecord.has_value());        // the bottom non-list window leaves it empty
        EXPECT_EQ(e.chiamante, "fmAlbero");
        EXPECT_EQ(e.tag, "INDI");
        EXPECT_EQ(e.codiceAzione, 3);                 // the bottom entry takes its own
        EXPECT_EQ(e.tipoSelettore, std::optional<quint8>(9));
        EXPECT_TRUE(e.collegamentoInAttesa);
        EXPECT_FALSE(e.inContesto);                   // written only by the push above
    }
    EXPECT_EQ(FormAttiva, "fmAlbero");

    contesto(1, "SOUR", 2, 9, true, false, Variante(QString("I5")), "SOUR");
    RegistraFinestra("fmSelSour", true, true);
    ASSERT_EQ(PilaFinestre.size(), 2u);
    {
        const VocePila& sotto = PilaFinestre[0];
        EXPECT_EQ(sotto.codiceAzione, 2);
        EXPECT_FALSE(sotto.inContesto);
        EXPECT_EQ(sotto.chiaveCollegamento.toString(), "I5");
        EXPECT_EQ(sotto.tagCollegamento, "SOUR");
        const VocePila& e = PilaFinestre[1];
        EXPECT_TRUE(e.elenco);
        EXPECT_EQ(e.tipoRecord, std::optional<quint8>(1));
        EXPECT_EQ(e.tipoSelettore, std::optional<quint8>(9));  // copied from below
        EXPECT_EQ(e.chiamante, "fmIndi");
        EXPECT_EQ(e.tag, "SOUR");
        EXPECT_TRUE(e.collegamentoInAttesa);
    }
    EXPECT_EQ(FormAttiva, "fmIndi");

    contesto(1, "NOTE", 11, 1, false, true, Variante(qlonglong(30000000)), "NOTE");
    RegistraFinestra("fmSour", true, false);
    ASSERT_EQ(PilaFinestre.size(), 3u);
    EXPECT_EQ(PilaFinestre[2].tipoRecord, std::optional<quint8>(1));   // the list window's kind
    EXPECT_EQ(PilaFinestre[2].chiamante, "fmSelSour");
    EXPECT_EQ(PilaFinestre[2].tipoSelettore, std::optional<quint8>(1));
    EXPECT_EQ(PilaFinestre[1].codiceAzione, 11);
    EXPECT_TRUE(PilaFinestre[1].inContesto);
    EXPECT_EQ(FormAttiva, "fmSelSour");

    contesto(7, "XXXX", 99, 13, true, false, Variante(), "");
    RegistraFinestra("fmSour", false);
    EXPECT_FALSE(StatoChiamante);
    EXPECT_EQ(TipoRecordCorrente, 1);
    EXPECT_EQ(FormAttiva, "fmIndi");
    EXPECT_EQ(TagCorrente, "SOUR");
    EXPECT_EQ(CodiceAzione, 11);
    EXPECT_EQ(TipoSelettore, 1);                      // the list window's kind comes back
    EXPECT_TRUE(CollegamentoInAttesa);
    EXPECT_TRUE(InContesto);
    EXPECT_EQ(ChiaveCollegamento.toLongLong(), 30000000);
    EXPECT_EQ(TagCollegamento, "NOTE");

    RegistraFinestra("FMSELSOUR", false);             // names compare without regard to case
    EXPECT_TRUE(StatoChiamante);
    ASSERT_EQ(PilaFinestre.size(), 1u);
    EXPECT_EQ(TipoRecordCorrente, 0);                 // field 2 empty
    EXPECT_EQ(FormAttiva, "fmAlbero");
    EXPECT_EQ(TagCorrente, "INDI");
    EXPECT_EQ(CodiceAzione, 2);
    EXPECT_EQ(TipoSelettore, 9);                      // field 6, field 2 being empty
    EXPECT_FALSE(InContesto);
    EXPECT_EQ(ChiaveCollegamento.toString(), "I5");
    EXPECT_EQ(TagCollegamento, "SOUR");

    CodiceAzione = 5;
    CollegamentoInAttesa = true;
    InContesto = true;
    RegistraFinestra("fmIndi", false);
    EXPECT_TRUE(PilaFinestre.empty());
    EXPECT_FALSE(EditorInCorso);
    EXPECT_EQ(CodiceAzione, 0);
    EXPECT_FALSE(CollegamentoInAttesa);
    EXPECT_TRUE(InContesto);                          // the last pop leaves the link context
    EXPECT_EQ(FormAttiva, "fmAlbero");
    EXPECT_EQ(TipoSelettore, 9);
}

TEST_F(Pila, APopOfAnotherNameOrOnAnEmptyStackChangesNothing) {
    RegistraFinestra("fmFam", false);
    EXPECT_FALSE(EditorInCorso);
    TagCorrente = "INDI";
    RegistraFinestra("fmIndi", true, false);
    TagCorrente = "FAM";
    RegistraFinestra("fmFam", false);
    ASSERT_EQ(PilaFinestre.size(), 1u);
    EXPECT_EQ(TagCorrente, "FAM");
    RegistraFinestra("FMINDI", false);
    EXPECT_TRUE(PilaFinestre.empty());
    EXPECT_EQ(TagCorrente, "INDI");
}

TEST_F(Pila, ABottomListWindowGivesBackItsKind) {
    TipoRecordCorrente = 9;
    TipoSelettore = 3;
    RegistraFinestra("fmSelIndi", true, true);
    EXPECT_FALSE(PilaFinestre[0].tipoSelettore.has_value());
    TipoRecordCorrente = 0;
    RegistraFinestra("fmSelIndi", false);
    EXPECT_EQ(TipoRecordCorrente, 9);
    EXPECT_EQ(TipoSelettore, 3);
}

TEST_F(Pila, EveryCallRefreshesTheTextLength) {
    LunghezzaTesto = 12;
    RegistraFinestra("fmFam", false);                 // even a pop that changes nothing
    EXPECT_EQ(LunghezzaTesto, 80);
    EXPECT_EQ(ui->panels.value(4), "80");
}

TEST_F(Pila, APresenceLeavesTheStackWhenItGoes) {
    {
        PresenzaPila p;
        p.Entra("fmIndi", false);
        EXPECT_EQ(PilaFinestre.size(), 1u);
    }
    EXPECT_TRUE(PilaFinestre.empty());
    PresenzaPila sotto;
    sotto.Entra("fmIndi", false);
    {
        PresenzaPila sopra;
        sopra.Entra("fmFam", false);
        sotto.Esci();                                 // not on top: stays
        EXPECT_EQ(PilaFinestre.size(), 2u);
    }
    EXPECT_EQ(PilaFinestre.size(), 1u);
    EXPECT_EQ(PilaFinestre[0].nome, "fmIndi");
}

}  // namespace
