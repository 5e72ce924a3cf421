#include "shell/CondivisePrincipale.h"
#include "support/AmbienteProva.h"

#include <gtest/gtest.h>

using namespace stirpo;

// Every name of the main window's context is a member of the one instance, and the reset
// puts each back to its start value, FuoriMenuContesto of the window core with them.
TEST(CondivisePrincipale, TheResetPutsEveryNameOfTheContextBack) {
    test::AmbienteProva ambiente;
    quint8* flag[] = {&SoloSottomenu, &ContestoMenu, &InserimentoInAttesa, &SchedaPrincipale, &VoceSelezionaInAttesa};
    quint8 valore = 1;
    for (quint8* f : flag) *f = ++valore;
    ArchivioRicerca = QStringLiteral("/tmp/prova.rdb");
    TagsDaMenu = true;
    FuoriMenuContesto = 0;

    EXPECT_EQ(GruppoPrincipale.SoloSottomenu, 2);
    EXPECT_EQ(GruppoPrincipale.VoceSelezionaInAttesa, 6);
    EXPECT_EQ(GruppoPrincipale.ArchivioRicerca, "/tmp/prova.rdb");
    EXPECT_TRUE(GruppoPrincipale.TagsDaMenu);

    AzzeraCondivisePrincipale();
    for (quint8* f : flag) EXPECT_EQ(*f, 0);
    EXPECT_TRUE(ArchivioRicerca.isEmpty());
    EXPECT_FALSE(TagsDaMenu);
    EXPECT_EQ(FuoriMenuContesto, 1);
}
