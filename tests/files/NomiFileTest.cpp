#include "store/Archivio.h"
#include "store/OperazioniFile.h"
#include "store/TipiRecord.h"

#include <gtest/gtest.h>

using namespace stirpo;

TEST(NomiFile, NomeFileValidoRefusesEachOfTheNineCharacters) {
    for (QChar c : QStringLiteral("\\/:*?\"<>|"))
        EXPECT_FALSE(NomeFileValido(QStringLiteral("nome") + c + QStringLiteral("x"))) << QString(c).toStdString();
    EXPECT_TRUE(NomeFileValido(""));
    EXPECT_TRUE(NomeFileValido("Famiglia Rossi (2) - copia.rdb"));
}

TEST(NomiFile, ExtensionsAndNamesSplitAtTheLastDot) {
    struct Caso { const char* nome; const char* estensione; const char* senza; };
    const Caso casi[] = {
        {"foto.2020.jpg", "jpg", "foto.2020"},
        {".profile", "", ""},
        {"leggimi", "", "leggimi"},
        {"/home/a.b/file", "b/file", "/home/a"},
        {"file", "", "file"},
        {"a.", "", "a"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(EstensioneDopoPunto(c.nome), c.estensione) << c.nome;
        EXPECT_EQ(NomeSenzaEstensione(c.nome), c.senza) << c.nome;
    }
}

TEST(NomiFile, SoloAsciiTurnsEveryOtherCharacterIntoAQuestionMark) {
    QString t = QStringLiteral("Müller");
    EXPECT_EQ(SoloAscii(t), "M?ller");
    EXPECT_EQ(t, "M?ller");
    t = QStringLiteral("Ève Ünal €5 ") + QString::fromUcs4(U"\U0001F333") + QStringLiteral("x");
    EXPECT_EQ(SoloAscii(t), QStringLiteral("?ve ?nal €5 ?x"));
}

TEST(NomiFile, PathHelpersTakeTheLastComponentAndTheFolder) {
    EXPECT_EQ(NomeFileDaPercorso("/home/anna/Rossi.rdb"), "Rossi.rdb");
    EXPECT_EQ(NomeFileDaPercorso("C:\\Dati\\sub/Rossi.rdb"), "Rossi.rdb");
    EXPECT_EQ(NomeFileDaPercorso(""), "");
    EXPECT_EQ(TogliBarraFinale("/home/anna/Rossi.rdb"), "/home/anna/");
    EXPECT_EQ(TogliBarraFinale("/home/anna/"), "/home/anna/");
    EXPECT_EQ(TogliBarraFinale("Rossi.rdb"), "");
    EXPECT_EQ(TogliBarraFinale(""), "");
}

TEST(NomiFile, TipoDaTagGivesTheRecordKind) {
    const char* tag[] = {"REPO", "SOUR", "NOTE", "OBJE", "_HIST", "HEAD", "SUBM", "SUBN", "_GROUP", "INDI", "FAM", "TAG"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(TipoDaTag(tag[i]), i) << tag[i];
    EXPECT_EQ(TipoDaTag("indi"), 9);
    EXPECT_EQ(TipoDaTag("_group"), 8);
    EXPECT_EQ(TipoDaTag("BIRT"), 0);
    EXPECT_EQ(TipoDaTag(""), 0);
}

TEST(NomiFile, TipoDaIconaOpensThePictureKindBeforeTheTagKind) {
    struct Caso {
        int icona;
        const char* tag;
        int tipo;
    };
    // The person's and the submitter's pictures win over the tag; any other picture
    // leaves the kind to the tag, without regard to case.
    const Caso casi[] = {{6, "ASSO", 9}, {6, "SOUR", 9}, {4, "SUBM", 6}, {4, "NOTE", 6},
                         {11, "obje", 3}, {9, "SOUR", 1}, {12, "_HIST", 4}, {0, "BIRT", 0}};
    for (const Caso& c : casi) EXPECT_EQ(TipoDaIcona(c.icona, c.tag), c.tipo) << c.icona << " " << c.tag;
}
