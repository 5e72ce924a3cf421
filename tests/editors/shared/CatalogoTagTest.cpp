#include "editors/shared/VociTag.h"

#include <gtest/gtest.h>

using namespace stirpo;

// The tabs of the tag page's catalogue: 1 main, 2 events, 3 attributes, 4 links, 5 the
// tags of tabs 2 to 4; each tag shows with its kind's picture or not at all.
TEST(CatalogoTag, EachTabOffersItsTagsWithTheirPicture) {
    struct Caso {
        bool famiglia;
        int scheda;
        const char* tag;
        int icona;
    };
    const Caso casi[] = {
        {false, 1, "BIRT", 22},  {false, 1, "note", 10},   {false, 1, "_GROUP", 31}, {false, 1, "OCCU", 0},
        {true, 1, "MARR", 22},   {true, 1, "BIRT", 0},     {false, 2, "CHAN", 22},   {true, 2, "CHAN", 0},
        {true, 2, "marr", 22},   {false, 2, "MARR", 0},    {false, 2, "EVEN", 22},   {false, 2, "NOTE", 0},
        {false, 3, "OCCU", 23},  {true, 3, "NCHI", 23},    {true, 3, "OCCU", 0},     {false, 3, "BIRT", 0},
        {false, 4, "SOUR", 9},   {false, 4, "OBJE", 11},   {false, 4, "NOTE", 10},   {false, 4, "ANCI", 4},
        {true, 4, "ANCI", 0},    {true, 4, "SUBM", 4},     {false, 4, "ALIA", 6},    {true, 4, "ALIA", 0},
        {true, 4, "_GROUP", 31}, {false, 4, "BIRT", 0},    {false, 5, "BIRT", 22},   {false, 5, "CHAN", 22},
        {false, 5, "OCCU", 23},  {false, 5, "SOUR", 9},    {true, 5, "_GROUP", 31},  {true, 5, "DESI", 0},
        {false, 0, "BIRT", 0},   {false, 6, "BIRT", 0},    {false, 1, "", 0},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(IconaCatalogoTag(c.famiglia, c.scheda, QString::fromLatin1(c.tag)), c.icona)
            << (c.famiglia ? "family" : "person") << " tab " << c.scheda << " " << c.tag;
}

// The events and attributes the record's list files as such are the catalogue's tabs 2 and 3
// (the person's tab 2 adds the change date).
TEST(CatalogoTag, TheListsEventsAndAttributesAreTheCataloguesTabs) {
    for (bool famiglia : {false, true}) {
        for (const QString& t : EventiPagina(famiglia)) EXPECT_EQ(IconaCatalogoTag(famiglia, 2, t), 22) << t.toStdString();
        for (const QString& t : AttributiPagina(famiglia)) EXPECT_EQ(IconaCatalogoTag(famiglia, 3, t), 23) << t.toStdString();
    }
    // The change date is a row of its own in the list, not an event.
    EXPECT_FALSE(EventiPagina(false).contains(QStringLiteral("CHAN")));
    for (const char* t : {"EVEN", "BIRT", "SLGS"}) EXPECT_TRUE(EventiPagina(false).contains(QLatin1String(t))) << t;
    for (const char* t : {"EVEN", "MARR", "MARS"}) EXPECT_TRUE(EventiPagina(true).contains(QLatin1String(t))) << t;
    EXPECT_EQ(AttributiPagina(true), QStringList{QStringLiteral("NCHI")});
}
