#include "views/AlberoTagRegole.h"

#include <gtest/gtest.h>

using namespace stirpo;

namespace {

const QString Segue = QStringLiteral("segue");
const QString Ignoto = QStringLiteral("(ignoto)");   // text 512 holds its brackets

TEST(AlberoTagRegole, LongTextsAreCutFromTheThreshold) {
    const QString t69(69, QLatin1Char('a'));
    const QString t70 = QString(50, QLatin1Char('b')) + QString(20, QLatin1Char('c'));
    const QString tagliato = QString(50, QLatin1Char('b')) + " ... (segue)";
    struct Caso {
        QVariant nota, testo;
        int soglia;
        QString atteso;
    } casi[] = {
        {t69, "N3", 70, t69},                               // shorter than the threshold: whole
        {t70, "N3", 70, tagliato},                          // at the threshold: 50 characters and the mark
        {t69, {}, 50, QString(50, QLatin1Char('a')) + " ... (segue)"},  // the family trees' threshold
        {QString(49, QLatin1Char('d')), {}, 50, QString(49, QLatin1Char('d'))},
        {QVariant(QMetaType(QMetaType::QString)), "N3", 70, "N3"},  // no long text: the pointer's ID
        {{}, {}, 70, ""},                                   // neither: empty
        {"", "N3", 70, ""},                                 // an empty long text is still the long text
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ValoreTestoLungo(c.nota, c.testo, c.soglia, Segue), c.atteso) << c.atteso.toStdString();
}

TEST(AlberoTagRegole, TheNodeTextNamesTheTagOrShowsItRaw) {
    struct Caso {
        QString tipo;
        QVariant nome;
        QString valore, atteso;
    } casi[] = {
        {"TITL", "Titolo", "Registri", "Titolo: Registri"},
        {"TITL", "Titolo", "", "Titolo: "},                       // ": " also without value
        {"XYZ", {}, "v", "XYZ: v (ignoto)"},                      // not in the dictionary
        {"XYZ", QVariant(QMetaType(QMetaType::QString)), "v", "XYZ: v (ignoto)"},  // Null name
        {"XYZ", "", "", "XYZ:  (ignoto)"},                        // a name left empty
    };
    for (const Caso& c : casi) EXPECT_EQ(TestoNodo(c.tipo, c.nome, c.valore, Ignoto), c.atteso);
}

TEST(AlberoTagRegole, KeysJoinTheRecordAndTheRow) {
    EXPECT_EQ(ChiaveNodo("S5", 10100000), "S5!!10100000");
    EXPECT_EQ(ChiaveGenitoreNodo("S5", "S5"), "S5");             // a top row hangs under the root
    EXPECT_EQ(ChiaveGenitoreNodo("S5", "s5"), "s5");             // compared without regard to case
    EXPECT_EQ(ChiaveGenitoreNodo("S5", "10000000"), "S5!!10000000");
}

TEST(AlberoTagRegole, EachTagHasItsValueRule) {
    struct Caso {
        const char* tipo;
        bool unite;
        RegolaValore regola;
    } casi[] = {
        {"NOTE", false, RegolaValore::TestoLungo}, {"sour", false, RegolaValore::TestoLungo},
        {"TEXT", false, RegolaValore::TestoLungo}, {"FILE", false, RegolaValore::TestoLungo},
        {"HUSB", true, RegolaValore::Persona},     {"chil", true, RegolaValore::Persona},
        {"WIFE", false, RegolaValore::Testo},      // not joined: the pointer's ID
        {"DATE", false, RegolaValore::Data},       {"_hist", false, RegolaValore::Evento},
        {"REPO", false, RegolaValore::Testo},      {"TITL", true, RegolaValore::Testo},
    };
    for (const Caso& c : casi) EXPECT_EQ(RegolaDiValore(c.tipo, c.unite), c.regola) << c.tipo;
}

}  // namespace
