#include "charts/SchedaIndividuo.h"
#include "gedcom/GedcomLettura.h"
#include "gedcom/GedcomRighe.h"
#include "gedcom/GedcomScrittura.h"
#include "platform/NonCopiabile.h"
#include "platform/desktop/Ortografia.h"
#include "platform/jet/Jet.h"
#include "platform/ppt/Presentazione.h"
#include "store/Avvisi.h"
#include "store/Finestre.h"
#include "store/LavoroLungo.h"
#include "views/AlberoTagRiempi.h"
#include "windows/Finestre.h"
#include "windows/Pila.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace stirpo;

namespace {

// Neither a copy nor a move: the object alone owns what it holds (a statement, a file being
// written, a registration that its destructor undoes).
template <typename T>
constexpr bool soloUno() {
    return !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T> && !std::is_move_constructible_v<T> &&
           !std::is_move_assignable_v<T>;
}

struct Propria : NonCopiabile {
    int valore = 0;
};

}  // namespace

TEST(NonCopiabile, ADerivedClassIsNeitherCopiedNorMoved) {
    EXPECT_TRUE(soloUno<Propria>());
    EXPECT_TRUE(std::is_default_constructible_v<Propria>);
    EXPECT_TRUE(std::is_destructible_v<Propria>);
}

TEST(NonCopiabile, TheOwnersOfAResourceCannotBeCopied) {
    EXPECT_TRUE(soloUno<jet::Statement>());
    EXPECT_TRUE(soloUno<jet::TransactionGuard<jet::Database>>());
    EXPECT_TRUE(soloUno<desktop::Ortografia>());
    EXPECT_TRUE(soloUno<PacchettoPptx>());
    EXPECT_TRUE(soloUno<LettoreGedcom>());
    EXPECT_TRUE(soloUno<ScrittoreGedcom>());
    EXPECT_TRUE(soloUno<ImportatoreGedcom>());
    EXPECT_TRUE(soloUno<LavoroLungo>());
    EXPECT_TRUE(soloUno<SerieSchede>());
    EXPECT_TRUE(soloUno<RiempimentoAlbero>());
}

TEST(NonCopiabile, TheRegistrationsCannotBeCopied) {
    EXPECT_TRUE(soloUno<IscrizioneAvvisi>());
    EXPECT_TRUE(soloUno<SospensioneAvvisi>());
    EXPECT_TRUE(soloUno<PresenzaPila>());
    EXPECT_TRUE((soloUno<RigaRegistrata<FinestraNucleo, CampiPrincipale>>()));
    EXPECT_TRUE(soloUno<RegistrazioneSlot<FinestraAusiliaria>>());
    EXPECT_TRUE(soloUno<RegistrazioneFile>());
    EXPECT_TRUE(soloUno<RegistrazionePrincipale>());
    EXPECT_TRUE(soloUno<RegistrazioneElenco>());
    EXPECT_TRUE(soloUno<RegistrazioneEditor>());
}
