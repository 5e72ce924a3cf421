#include "lists/RighePerRecord.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace stirpo;

TEST(RighePerRecord, EachRecordClosesOnceWhenTheNextBeginsAndAtTheEnd) {
    QStringList chiusi;
    RighePerRecord r([&](const QString& id) { chiusi << id; });
    const struct {
        const char* id;
        bool nuovo;
        int chiusiPrima;   // records handed over once the row is read
    } righe[] = {{"I1", true, 0}, {"i1", false, 0}, {"I2", true, 1}, {"I10", true, 2}, {"I10", false, 2}};
    for (const auto& riga : righe) {
        EXPECT_EQ(r.Nuovo(QString::fromLatin1(riga.id)), riga.nuovo) << riga.id;
        EXPECT_EQ(chiusi.size(), riga.chiusiPrima) << riga.id;
    }
    r.Fine();
    r.Fine();
    // The first spelling of an ID is the record's.
    EXPECT_EQ(chiusi, (QStringList{"I1", "I2", "I10"}));
}

TEST(RighePerRecord, NoRowsHandOverNothing) {
    int chiusi = 0;
    RighePerRecord r([&](const QString&) { ++chiusi; });
    r.Fine();
    EXPECT_EQ(chiusi, 0);
}
