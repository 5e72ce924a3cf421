#include "charts/CaselleAlbero.h"
#include "charts/Ordinamenti.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <numeric>
#include <random>

using namespace stirpo;

TEST(CodiceCasella, ARelativeAddsTheSegmentOfItsOrdinal) {
    struct Caso {
        QString padre;
        int n;
        QString codice;
        int generazione;
    } casi[] = {
        {{}, 0, " 1,", 0},                // the root
        {" 1,", 3, " 1, 3,", 1},          // third relative: a blank before the digit
        {" 1,", 10, " 1,10,", 1},         // tenth: two digits
        {" 1,10,", 99, " 1,10,99,", 2},
    };
    for (const Caso& c : casi) {
        const QString codice = c.padre.isEmpty() ? CodiceRadice : CodiceParente(c.padre, c.n);
        SCOPED_TRACE(qPrintable(codice));
        EXPECT_EQ(codice, c.codice);
        EXPECT_EQ(GenerazioneCodice(codice), c.generazione);
        EXPECT_EQ(CodicePadre(codice), c.padre);
    }
}

TEST(CodiceCasella, ANineCharacterCodeHangsFromItsFirstSix) {
    EXPECT_EQ(CodicePadre(" 1, 2, 5,"), " 1, 2,");
    EXPECT_EQ(CodicePadre(" 1,"), "");
}

TEST(Ordinamenti, PositionCodesSortDepthFirst) {
    const QVector<QString> attesi{" 1,", " 1, 1,", " 1, 1, 1,", " 1, 2,", " 1, 9,", " 1,10,", " 1,10, 1,", " 1,11,"};
    for (const QLocale& locale :
         {QLocale::c(), QLocale(QLocale::Italian, QLocale::Italy), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        SCOPED_TRACE(qPrintable(locale.name()));
        QVector<QString> codici = attesi;
        std::mt19937 caso(7);
        for (int giro = 0; giro < 5; ++giro) {
            std::shuffle(codici.begin(), codici.end(), caso);
            OrdinaTesti(codici, 0, int(codici.size()) - 1);
            EXPECT_EQ(codici, attesi);
        }
    }
    QLocale::setDefault(QLocale::c());
}

TEST(Ordinamenti, TextsCompareWithoutCaseAndShorterFirst) {
    EXPECT_EQ(ConfrontaTesti("rossi", "ROSSI"), 0);
    EXPECT_LT(ConfrontaTesti("Ross", "rossi"), 0);
    EXPECT_LT(ConfrontaTesti("Rossi Anna", "Rossini"), 0);   // a blank before the letters
    QVector<QString> nomi{"verdi", "Bianchi", "rossi", "Rossi", "azzurri"};
    OrdinaTesti(nomi, 0, 4);
    EXPECT_EQ(nomi.mid(0, 2), (QVector<QString>{"azzurri", "Bianchi"}));
    EXPECT_EQ(nomi[2].toLower(), "rossi");
    EXPECT_EQ(nomi[3].toLower(), "rossi");
    EXPECT_EQ(nomi[4], "verdi");
}

TEST(Ordinamenti, RowsMoveWholeAndOnlyTheRangeIsSorted) {
    QVector<RigaAlbero> righe{
        {"z", "I9", " 1,", "0", "x"},
        {"c", "I3", " 1, 2,", "1", "y"},
        {"a", "I1", " 1,10,", "1", "z"},
        {"b", "I2", " 1, 1,", "1", "w"},
        {"a", "I0", "", "", ""},
    };
    OrdinaTestiDoppi(righe, 1, 3, 2);   // by code, rows 1 to 3
    EXPECT_EQ(righe[0][1], "I9");       // outside the range: untouched
    EXPECT_EQ(righe[4][1], "I0");
    EXPECT_EQ(righe[1], (RigaAlbero{"b", "I2", " 1, 1,", "1", "w"}));
    EXPECT_EQ(righe[2], (RigaAlbero{"c", "I3", " 1, 2,", "1", "y"}));
    EXPECT_EQ(righe[3], (RigaAlbero{"a", "I1", " 1,10,", "1", "z"}));
}

TEST(Ordinamenti, EmptyAndSingleRangesChangeNothing) {
    QVector<qint32> numeri{5, -3, 9, 0};
    OrdinaNumeri(numeri, 2, 1);          // empty range
    OrdinaNumeri(numeri, 1, 1);          // one element
    OrdinaNumeri(numeri, 0, 9);          // past the end: refused
    EXPECT_EQ(numeri, (QVector<qint32>{5, -3, 9, 0}));
    OrdinaNumeri(numeri, 0, 3);
    EXPECT_EQ(numeri, (QVector<qint32>{-3, 0, 5, 9}));   // signed
    QVector<QString> testi{"b", "a"};
    OrdinaTesti(testi, 1, 0);
    EXPECT_EQ(testi, (QVector<QString>{"b", "a"}));
}

TEST(Ordinamenti, ALargeListComesOutOrdered) {
    QVector<QString> codici;
    for (int a = 1; a <= 40; ++a)
        for (int b = 1; b <= 40; ++b) codici.push_back(CodiceParente(CodiceParente(CodiceRadice, a), b));
    QVector<QString> attesi = codici;   // built in depth-first order
    std::shuffle(codici.begin(), codici.end(), std::mt19937(3));
    OrdinaTesti(codici, 0, int(codici.size()) - 1);
    EXPECT_EQ(codici, attesi);
}

// The stable order: the order of ConfrontaTesti with texts that compare equal (case apart) left
// in the order they came, in the C locale and in the collating ones alike.
TEST(Ordinamenti, AStableOrderKeepsEqualTextsAsTheyCame) {
    for (const QLocale& locale :
         {QLocale::c(), QLocale(QLocale::Italian, QLocale::Italy), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        SCOPED_TRACE(qPrintable(locale.name()));
        EXPECT_EQ(OrdineStabileTesti({"rossi", "B", "ROSSI", "a", "Rossi", " 1, 2,", " 1,"}),
                  (std::vector<int>{6, 5, 3, 1, 0, 2, 4}));
        EXPECT_TRUE(OrdineStabileTesti({}).empty());
        // Codes with repeats in several spellings, against a stable sort by the comparison itself.
        QVector<QString> codici;
        for (int a = 1; a <= 12; ++a)
            for (int b = 1; b <= 12; ++b) {
                const QString c = CodiceParente(CodiceParente(CodiceRadice, a), b % 5 + 1);
                codici.push_back(b % 2 ? c : c + QStringLiteral("x"));
                codici.push_back(b % 2 ? c : c + QStringLiteral("X"));
            }
        std::shuffle(codici.begin(), codici.end(), std::mt19937(11));
        std::vector<int> atteso(size_t(codici.size()));
        std::iota(atteso.begin(), atteso.end(), 0);
        std::stable_sort(atteso.begin(), atteso.end(),
                         [&](int x, int y) { return ConfrontaTesti(codici[x], codici[y]) < 0; });
        EXPECT_EQ(OrdineStabileTesti(codici), atteso);
    }
    QLocale::setDefault(QLocale::c());
}
