#include "gedcom/Condivise.h"
#include "support/AmbienteProva.h"

#include <gtest/gtest.h>

using namespace stirpo;

// Every name of the group is a member of the one instance, and the reset puts each back
// to its start value.
TEST(CondiviseGedcom, TheResetPutsEveryNameOfTheGroupBack) {
    test::AmbienteProva ambiente;
    qint32* contatori[] = {&NumeroIntestazioni, &NumeroNote,     &NumeroOggetti,
                           &NumeroMittenti,     &NumeroContenuti, &NumeroSorgenti,
                           &NumeroCollezioni,   &NumeroAvvenimenti, &NumeroGruppi};
    qint32 valore = 10;
    for (qint32* c : contatori) *c = ++valore;
    FileGedcom = QStringLiteral("/tmp/prova.ged");
    EsportaUtf8 = 1;

    EXPECT_EQ(GruppoGedcom.NumeroIntestazioni, 11);
    EXPECT_EQ(GruppoGedcom.NumeroGruppi, 19);
    EXPECT_EQ(GruppoGedcom.FileGedcom, "/tmp/prova.ged");

    AzzeraCondiviseGedcom();
    for (qint32* c : contatori) EXPECT_EQ(*c, 0);
    EXPECT_TRUE(FileGedcom.isEmpty());
    EXPECT_EQ(EsportaUtf8, 0);
}
