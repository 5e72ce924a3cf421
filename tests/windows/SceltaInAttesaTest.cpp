#include "support/AmbienteProva.h"
#include "windows/Condivise.h"
#include "windows/SceltaInAttesa.h"

#include <gtest/gtest.h>
#include <type_traits>

using namespace stirpo;

// The system's names of the pending pick only read it: a write outside its owner does not
// compile.
static_assert(std::is_const_v<std::remove_reference_t<decltype(AzioneSuScelta)>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(VoceAzioneSuScelta)>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(TipoSelettore)>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(SelezioneSegueLista)>>);

// Each name reads its part of the one value, and the windows' reset puts the whole value
// back to its start.
TEST(SceltaInAttesa, TheNamesReadTheOneValueAndTheResetPutsItBack) {
    test::AmbienteProva ambiente;
    ImpostaAzioneSuScelta(true);
    ImpostaVoceAzioneSuScelta(14);
    ImpostaTipoSelettore(9);
    ImpostaSelezioneSegueLista(1);
    EXPECT_TRUE(Attesa().azione);
    EXPECT_EQ(VoceAzioneSuScelta, 14);
    EXPECT_EQ(Attesa().selettore, 9);
    EXPECT_EQ(Attesa().segueLista, 1);

    AzzeraCondiviseFinestre();
    EXPECT_FALSE(AzioneSuScelta);
    EXPECT_EQ(VoceAzioneSuScelta, 0);
    EXPECT_EQ(TipoSelettore, 0);
    EXPECT_EQ(SelezioneSegueLista, 0);
}

// A pick about to open names its kind and ends browsing; the action waiting and the item
// last run stay as they were.
TEST(SceltaInAttesa, APreparedPickSetsItsKindAndEndsBrowsing) {
    test::AmbienteProva ambiente;
    ImpostaSelezioneSegueLista(1);
    ImpostaAzioneSuScelta(true);
    ImpostaVoceAzioneSuScelta(7);
    PreparaScelta({.codice = 34, .selettore = 10, .elenco = 2, .collegato = QStringLiteral("I4")});
    EXPECT_EQ(TipoSelettore, 10);
    EXPECT_EQ(SelezioneSegueLista, 0);
    EXPECT_TRUE(AzioneSuScelta);
    EXPECT_EQ(VoceAzioneSuScelta, 7);
}
