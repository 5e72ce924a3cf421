#include "store/Condivise.h"
#include "store/TipiFinestre.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/Pila.h"

#include <QSet>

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
    void contesto(quint8 tipoRecord, const QString& tag, quint8 selettore, bool inContesto, const Variante& chiave,
                  const QString& tagCollegamento) {
        TipoRecordCorrente = tipoRecord;
        CambiaSelezione({.tag = tag});
        ImpostaTipoSelettore(selettore);
        InContesto = inContesto;
        ChiaveCollegamento = chiave;
        TagCollegamento = tagCollegamento;
    }
};

// The table of window kinds read by name: a list window's name gives its kind (the
// events' list under either name), in any case; any other name is no list window.
TEST(TipiFinestre, ListWindowNamesToKinds) {
    const std::pair<const char*, GenereFinestra> casi[] = {
        {"fmSelRepo", Elenco(0)},  {"fmSelSour", Elenco(1)},   {"fmSelHist", Elenco(4)},
        {"fmSelEven", Elenco(4)},  {"FMSELEVEN", Elenco(4)},   {"fmSelGroup", Elenco(8)},
        {"fmSelIndi", Elenco(9)},  {"fmselfam", Elenco(10)},   {"fmSelTags", kAltraFinestra},
        {"", GenereFinestra()},    {"fmIndi", Editor(9)},      {"mdidomo", Vista::Domo}};
    for (const auto& [nome, genere] : casi) {
        EXPECT_EQ(GenereDaNome(nome), genere) << nome;
        EXPECT_EQ(GenereDaNome(nome).TipoElenco(), genere.TipoElenco()) << nome;
    }
    EXPECT_EQ(GenereDaNome("fmSelTags").TipoElenco(), -1);
    EXPECT_EQ(GenereDaNome("fmIndi").TipoElenco(), -1);
}

TEST(TipiFinestre, KindNamesAndBooleans) {
    EXPECT_EQ(NomeFinestra(Editor(9)), "fmIndi");
    EXPECT_EQ(NomeFinestra(Editor(11)), "fmTags");
    EXPECT_EQ(NomeFinestra(Editor(15)), "fmTesto");
    EXPECT_EQ(NomeFinestra(Editor(16)), "");
    EXPECT_EQ(NomeFinestra(Elenco(4)), "fmSelHist");
    EXPECT_EQ(NomeFinestra(Elenco(11)), "");
    EXPECT_EQ(NomeFinestra(Vista::Domo), "mdiDomo");
    EXPECT_EQ(NomeFinestra(Vista::Cronologia), "Cronologia");
    EXPECT_EQ(NomeFinestra(GenereFinestra()), "");
    EXPECT_EQ(NomeFinestra(kAltraFinestra), "");
    EXPECT_EQ(VeroFalso(true), "True");
    EXPECT_EQ(VeroFalso(false), "False");
}

// Every window of the table maps back to itself through its name, and no two share one.
TEST(TipiFinestre, EveryNameMapsBackToItsWindow) {
    std::vector<GenereFinestra> finestre;
    for (int t = 0; t < kTipiFinestra; ++t) finestre.push_back(Editor(t));
    for (int t = 0; t <= TipoRecord::Fam; ++t) finestre.push_back(Elenco(t));
    for (int v = 0; v <= int(Vista::Sposta); ++v) finestre.push_back(Vista(v));
    QSet<QString> nomi;
    for (const GenereFinestra f : finestre) {
        const QString nome = NomeFinestra(f);
        EXPECT_FALSE(nome.isEmpty());
        EXPECT_EQ(GenereDaNome(nome), f) << nome.toStdString();
        EXPECT_EQ(GenereDaNome(nome.toUpper()), f) << nome.toStdString();
        nomi.insert(nome.toLower());
    }
    EXPECT_EQ(nomi.size(), qsizetype(finestre.size()));
    EXPECT_NE(Editor(TipoRecord::Indi), Elenco(TipoRecord::Indi));
    EXPECT_NE(GenereFinestra(), kAltraFinestra);
}

// An editor opened from a tree, a list window opened from it for a link, and an editor
// opened from that list window: every field of every entry, and each pop giving back
// exactly the context of the window below.
TEST_F(Pila, ThreeWindowsPushAndPopFieldByField) {
    FormAttiva = Vista::Albero;
    contesto(4, "INDI", 9, true, Variante(qlonglong(10000000)), "ASSO");
    RegistraFinestra(Editor(TipoRecord::Indi), true, false);
    ASSERT_EQ(PilaFinestre.size(), 1u);
    EXPECT_TRUE(EditorInCorso);
    {
        const VocePila& e = PilaFinestre[0];
        EXPECT_EQ(e.genere, Editor(TipoRecord::Indi));
        EXPECT_FALSE(e.elenco);
        EXPECT_FALSE(e.tipoRecord.has_value());        // the bottom non-list window leaves it empty
        EXPECT_EQ(e.chiamante, Vista::Albero);
        EXPECT_EQ(e.selezione.tag, "INDI");
        EXPECT_EQ(e.tipoSelettore, std::optional<quint8>(9));
        EXPECT_FALSE(e.inContesto);                   // written only by the push above
    }
    EXPECT_EQ(FormAttiva, Vista::Albero);

    contesto(1, "SOUR", 9, false, Variante(QString("I5")), "SOUR");
    RegistraFinestra(Elenco(TipoRecord::Sour), true, true);
    ASSERT_EQ(PilaFinestre.size(), 2u);
    {
        const VocePila& sotto = PilaFinestre[0];
        EXPECT_FALSE(sotto.inContesto);
        EXPECT_EQ(sotto.chiaveCollegamento.toString(), "I5");
        EXPECT_EQ(sotto.tagCollegamento, "SOUR");
        const VocePila& e = PilaFinestre[1];
        EXPECT_TRUE(e.elenco);
        EXPECT_EQ(e.tipoRecord, std::optional<quint8>(1));
        EXPECT_EQ(e.tipoSelettore, std::optional<quint8>(9));  // copied from below
        EXPECT_EQ(e.chiamante, Editor(TipoRecord::Indi));
        EXPECT_EQ(e.selezione.tag, "SOUR");
    }
    EXPECT_EQ(FormAttiva, Editor(TipoRecord::Indi));

    contesto(1, "NOTE", 1, true, Variante(qlonglong(30000000)), "NOTE");
    RegistraFinestra(Editor(TipoRecord::Sour), true, false);
    ASSERT_EQ(PilaFinestre.size(), 3u);
    EXPECT_EQ(PilaFinestre[2].tipoRecord, std::optional<quint8>(1));   // the list window's kind
    EXPECT_EQ(PilaFinestre[2].chiamante, Elenco(TipoRecord::Sour));
    EXPECT_EQ(PilaFinestre[2].tipoSelettore, std::optional<quint8>(1));
    EXPECT_TRUE(PilaFinestre[1].inContesto);
    EXPECT_EQ(FormAttiva, Elenco(TipoRecord::Sour));

    contesto(7, "XXXX", 13, false, Variante(), "");
    RegistraFinestra(Editor(TipoRecord::Sour), false);
    EXPECT_FALSE(StatoChiamante);
    EXPECT_EQ(TipoRecordCorrente, 1);
    EXPECT_EQ(FormAttiva, Editor(TipoRecord::Indi));
    EXPECT_EQ(TagCorrente, "SOUR");
    EXPECT_EQ(TipoSelettore, 1);                      // the list window's kind comes back
    EXPECT_TRUE(InContesto);
    EXPECT_EQ(ChiaveCollegamento.toLongLong(), 30000000);
    EXPECT_EQ(TagCollegamento, "NOTE");

    RegistraFinestra(GenereDaNome("FMSELSOUR"), false);   // names read without regard to case
    EXPECT_TRUE(StatoChiamante);
    ASSERT_EQ(PilaFinestre.size(), 1u);
    EXPECT_EQ(TipoRecordCorrente, 0);                 // field 2 empty
    EXPECT_EQ(FormAttiva, Vista::Albero);
    EXPECT_EQ(TagCorrente, "INDI");
    EXPECT_EQ(TipoSelettore, 9);                      // field 6, field 2 being empty
    EXPECT_FALSE(InContesto);
    EXPECT_EQ(ChiaveCollegamento.toString(), "I5");
    EXPECT_EQ(TagCollegamento, "SOUR");

    InContesto = true;
    RegistraFinestra(Editor(TipoRecord::Indi), false);
    EXPECT_TRUE(PilaFinestre.empty());
    EXPECT_FALSE(EditorInCorso);
    EXPECT_TRUE(InContesto);                          // the last pop leaves the link context
    EXPECT_EQ(FormAttiva, Vista::Albero);
    EXPECT_EQ(TipoSelettore, 9);
}

TEST_F(Pila, APopOfAnotherNameOrOnAnEmptyStackChangesNothing) {
    RegistraFinestra(Editor(TipoRecord::Fam), false);
    EXPECT_FALSE(EditorInCorso);
    CambiaSelezione({.tag = "INDI"});
    RegistraFinestra(Editor(TipoRecord::Indi), true, false);
    CambiaSelezione({.tag = "FAM"});
    RegistraFinestra(Editor(TipoRecord::Fam), false);
    ASSERT_EQ(PilaFinestre.size(), 1u);
    EXPECT_EQ(TagCorrente, "FAM");
    RegistraFinestra(GenereDaNome("FMINDI"), false);
    EXPECT_TRUE(PilaFinestre.empty());
    EXPECT_EQ(TagCorrente, "INDI");
}

TEST_F(Pila, ABottomListWindowGivesBackItsKind) {
    TipoRecordCorrente = 9;
    ImpostaTipoSelettore(3);
    RegistraFinestra(Elenco(TipoRecord::Indi), true, true);
    EXPECT_FALSE(PilaFinestre[0].tipoSelettore.has_value());
    TipoRecordCorrente = 0;
    RegistraFinestra(Elenco(TipoRecord::Indi), false);
    EXPECT_EQ(TipoRecordCorrente, 9);
    EXPECT_EQ(TipoSelettore, 3);
}

TEST_F(Pila, EveryCallRefreshesTheTextLength) {
    LunghezzaTesto = 12;
    RegistraFinestra(Editor(TipoRecord::Fam), false);                 // even a pop that changes nothing
    EXPECT_EQ(LunghezzaTesto, 80);
    EXPECT_EQ(ui->panels.value(4), "80");
}

TEST_F(Pila, APresenceLeavesTheStackWhenItGoes) {
    {
        PresenzaPila p;
        p.Entra(Editor(TipoRecord::Indi), false);
        EXPECT_EQ(PilaFinestre.size(), 1u);
    }
    EXPECT_TRUE(PilaFinestre.empty());
    PresenzaPila sotto;
    sotto.Entra(Editor(TipoRecord::Indi), false);
    {
        PresenzaPila sopra;
        sopra.Entra(Editor(TipoRecord::Fam), false);
        sotto.Esci();                                 // not on top: stays
        EXPECT_EQ(PilaFinestre.size(), 2u);
    }
    EXPECT_EQ(PilaFinestre.size(), 1u);
    EXPECT_EQ(PilaFinestre[0].genere, Editor(TipoRecord::Indi));
}

}  // namespace
