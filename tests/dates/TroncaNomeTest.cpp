#include "dates/TroncaNome.h"
#include "store/Condivise.h"

#include <gtest/gtest.h>

using namespace stirpo;

TEST(TroncaNome, FitsNamesToThirtyCharacters) {
    LunghezzaTesto = 30;
    struct Case { QString in, out; };
    const Case cases[] = {
        {"Maria Luisa", "Maria Luisa//"},
        {QString(40, 'a'), QString(28, 'a') + "//"},
        {"Giovanni Battista Maria /Rossi/ di Sopra", "Giovanni Battis/Rossi/di Sopra"},
        {"Mario" + QString(20, ' ') + "/Rossi/", "Mario/Rossi/"},
        {"Anna   /Bianchi/" + QString(14, ' '), "Anna   /Bianchi/" + QString(14, ' ')},  // exactly 30: unchanged
        // two equally longest parts shrink together
        {QString(20, 'g') + "/" + QString(20, 's') + "/", QString(14, 'g') + "/" + QString(14, 's') + "/"},
        // one slash: the surname runs to the end, the second slash is written
        {QString(20, 'g') + " /" + QString(20, 's'), QString(14, 'g') + "/" + QString(14, 's') + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        const QString r = TroncaNome(c.in);
        EXPECT_EQ(r, c.out);
        EXPECT_LE(r.size(), 30);
    }
    LunghezzaTesto = 80;
}
