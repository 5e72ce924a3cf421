#include "editors/shared/VociTag.h"

#include <gtest/gtest.h>

using namespace stirpo;

TEST(EtichetteInLinea, EachKindCountsOnItsOwnNumberAndPicture) {
    int fonti = 0, note = 4, oggetti = 0;
    struct Passo {
        const char* tag;
        const char* testo;
        int icona;
    };
    // The running numbers go on from where the list left them; case does not matter.
    const Passo passi[] = {{"SOUR", "(S1)", 9}, {"note", "(N5)", 10}, {"SOUR", "(S2)", 9},
                           {"OBJE", "(O1)", 11}, {"Note", "(N6)", 10}};
    for (const Passo& p : passi) {
        const EtichettaInLinea e = ProssimaInLinea(p.tag, fonti, note, oggetti);
        EXPECT_EQ(e.testo, p.testo) << p.tag;
        EXPECT_EQ(e.icona, p.icona) << p.tag;
    }
    EXPECT_EQ(fonti, 2);
    EXPECT_EQ(note, 6);
    EXPECT_EQ(oggetti, 1);
}

TEST(EtichetteInLinea, AnotherTagHasNoLabelAndCountsNothing) {
    int fonti = 1, note = 1, oggetti = 1;
    for (const char* tag : {"ALIA", "SOURCE", ""}) {
        const EtichettaInLinea e = ProssimaInLinea(tag, fonti, note, oggetti);
        EXPECT_TRUE(e.testo.isEmpty()) << tag;
        EXPECT_EQ(e.icona, 0) << tag;
    }
    EXPECT_EQ(fonti + note + oggetti, 3);
}
