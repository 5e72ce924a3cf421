// An ANSI GEDCOM file read in the code page it names (a VERS under "CHAR ANSI", or a CHAR
// value that names one), else in the one set in Options; the report names the code page
// read and the one the header's LANG suggests when they differ; the check reads alike.
#include "gedcom/CodiciPagina.h"
#include "gedcom/Condivise.h"
#include "gedcom/GedcomControlla.h"
#include "gedcom/GedcomImporta.h"
#include "gedcom/GedcomLettura.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/GedcomProva.h"

#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// "Stanisław /Łukasiewicz/" in code page 1250, "Иван /Петров/" in 1251.
const QByteArray kPolacco("Stanis\xB3" "aw /\xA3ukasiewicz/");
const QByteArray kRusso("\xC8\xE2\xE0\xED /\xCF\xE5\xF2\xF0\xEE\xE2/");
const QString kNomePolacco = QString::fromUtf8("Stanisław /Łukasiewicz/");
const QString kNomeRusso = QString::fromUtf8("Иван /Петров/");

class CodiciPaginaGedcom : public GedcomFixture {
protected:
    // A file of one person whose header holds the given lines after its CHAR line.
    QString file(const QString& nome, const QByteArray& testa, const QByteArray& persona) {
        const QString percorso = env.path(nome);
        ScriviFile(percorso, "0 HEAD\r\n1 SOUR X\r\n" + testa + "0 @I1@ INDI\r\n1 NAME " + persona + "\r\n0 TRLR\r\n");
        return percorso;
    }
    QString nome() { return DbArchivio->Scalar(QStringLiteral("SELECT Nome FROM Individuo")).toString(); }
    QStringList voci() {
        QStringList out;
        for (const SegnalazioneGedcom& s : UltimaImportazioneGedcom().segnalazioni)
            out << QStringLiteral("%1:%2").arg(s.riga).arg(s.testo);
        return out;
    }
};

}  // namespace

TEST(CodiciPagina, ACharOrVersValueNamesItsCodePage) {
    const std::pair<const char*, int> casi[] = {
        {"ANSI", 0},          {"IBM WINDOWS", 0},   {"WINDOWS", 0},       {"ascii", 0},
        {"WINDOWS-1251", 1251}, {"windows-1250", 1250}, {"CP1250", 1250}, {"CP-1251", 1251},
        {"1250", 1250},       {" 1251 ", 1251},     {"WIN1253", 1253},    {"ISO8859-1", 1252},
        {"ISO-8859-1", 1252}, {"ISO-8859-2", 28592}, {"KOI8-R", 20866},   {"IBM850", 850},
        {"UTF-8", -1},        {"ANSEL", -1},        {"Windows ANSI", -1}, {"CP9999", -1},
        {"", -1},
    };
    for (const auto& [nome, numero] : casi) EXPECT_EQ(CodicePaginaDelNome(QString::fromUtf8(nome)), numero) << nome;
}

TEST(CodiciPagina, ALanguageGivesTheCodePageTheSystemWouldUse) {
    const std::pair<QLocale::Language, int> lingue[] = {
        {QLocale::Polish, 1250},    {QLocale::Czech, 1250},     {QLocale::Slovak, 1250},   {QLocale::Hungarian, 1250},
        {QLocale::Slovenian, 1250}, {QLocale::Croatian, 1250},  {QLocale::Romanian, 1250}, {QLocale::Russian, 1251},
        {QLocale::Ukrainian, 1251}, {QLocale::Bulgarian, 1251}, {QLocale::Belarusian, 1251}, {QLocale::Serbian, 1251},
        {QLocale::Greek, 1253},     {QLocale::Turkish, 1254},   {QLocale::Hebrew, 1255},   {QLocale::Arabic, 1256},
        {QLocale::Lithuanian, 1257}, {QLocale::Vietnamese, 1258}, {QLocale::Thai, 874},    {QLocale::Italian, 1252},
        {QLocale::English, 1252},   {QLocale::Danish, 1252},
    };
    for (const auto& [lingua, pagina] : lingue) {
        EXPECT_EQ(CodicePaginaDellaLingua(lingua), pagina) << QLocale::languageToString(lingua).toStdString();
        // A GEDCOM LANG value is the language's English name.
        EXPECT_EQ(CodicePaginaDellaLingua(QLocale::languageToString(lingua)), pagina);
    }
    EXPECT_EQ(CodicePaginaDellaLingua(u"Byelorussian"), 1251);
    EXPECT_EQ(CodicePaginaDellaLingua(u"Slovene"), 1250);
    EXPECT_EQ(CodicePaginaDellaLingua(u"russian"), 1251);
    EXPECT_EQ(CodicePaginaDellaLingua(u"Klingon"), 0);
}

// The converter gives each code page's letters, both ways; a character a code page lacks
// is a "?" counted and named.
TEST(CodiciPagina, EachCodePageReadsAndWritesItsOwnLetters) {
    const CodicePagina* polacca = CodicePagina::DelNumero(1250);
    const CodicePagina* russa = CodicePagina::DelNumero(1251);
    ASSERT_TRUE(polacca && russa);
    EXPECT_EQ(polacca->nome(), "Windows-1250");
    EXPECT_EQ(polacca->testo(kPolacco), kNomePolacco);
    EXPECT_EQ(russa->testo(kRusso), kNomeRusso);
    QByteArray out;
    int sostituiti = 0;
    QSet<char32_t> mancanti;
    russa->accoda(out, kNomeRusso + QString::fromUtf8(" Ł😀"), &sostituiti, &mancanti);
    EXPECT_EQ(out, kRusso + " ??");
    EXPECT_EQ(sostituiti, 2);
    EXPECT_EQ(CaratteriNominati(mancanti), QString::fromUtf8("Ł (U+0141), 😀 (U+1F600)"));
    // Every byte reads as one character and, but the bytes without one, writes back.
    QByteArray tutti;
    for (int b = 0; b < 256; ++b) tutti.append(char(b));
    for (const int numero : CodiciPaginaAnsi()) {
        const CodicePagina* p = CodicePagina::DelNumero(numero);
        ASSERT_TRUE(p) << numero;
        const QString t = p->testo(tutti);
        ASSERT_EQ(t.size(), 256);
        QByteArray indietro;
        p->accoda(indietro, t);
        EXPECT_EQ(indietro.size(), 256) << numero;
    }
    EXPECT_EQ(CodicePagina::DelNumero(12345), nullptr);
}

// Polish and Russian files, with and without VERS, with a CHAR value that names the code
// page, and with Options set to each code page; the report's first line names the code
// page read and whence, and nothing else is said.
TEST_F(CodiciPaginaGedcom, AnAnsiFileIsReadInTheCodePageItNamesElseInTheOneOfOptions) {
    struct Caso {
        const char* nome;
        int opzioni;
        QByteArray testa;
        QByteArray persona;
        QString atteso;
        QString origine;  // what the report's first line says after the code page's name
    };
    const QString opzioni = VocStr(22202);
    const Caso casi[] = {
        {"1250 con VERS", 1252, "1 CHAR ANSI\r\n2 VERS 1250\r\n", kPolacco, kNomePolacco, "Windows-1250, " + VocStr(22203).replace("^1^", "4").replace("^2^", "2 VERS 1250")},
        {"1250 senza VERS", 1250, "1 CHAR ANSI\r\n", kPolacco, kNomePolacco, "Windows-1250, " + opzioni},
        {"1251 con VERS", 1252, "1 CHAR ANSI\r\n2 VERS 1251\r\n", kRusso, kNomeRusso, "Windows-1251, " + VocStr(22203).replace("^1^", "4").replace("^2^", "2 VERS 1251")},
        {"1251 senza VERS", 1251, "1 CHAR ANSI\r\n", kRusso, kNomeRusso, "Windows-1251, " + opzioni},
        {"1251 nel CHAR", 1250, "1 CHAR WINDOWS-1251\r\n", kRusso, kNomeRusso, "Windows-1251, " + VocStr(22203).replace("^1^", "3").replace("^2^", "1 CHAR WINDOWS-1251")},
        {"1250 senza CHAR", 1250, "", kPolacco, kNomePolacco, "Windows-1250, " + opzioni},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        archivio = apriArchivioNuovo(QString::fromUtf8(c.nome) + ".rdb");
        CodicePaginaAnsi = c.opzioni;
        importa(file(QString::fromUtf8(c.nome) + ".ged", c.testa, c.persona));
        ASSERT_EQ(EsitoAnnullato, 0);
        EXPECT_EQ(nome(), c.atteso);
        EXPECT_EQ(voci(), QStringList{"0:22200"});
        ASSERT_FALSE(UltimaImportazioneGedcom().segnalazioni.isEmpty());
        EXPECT_EQ(UltimaImportazioneGedcom().segnalazioni[0].dettaglio, c.origine);
        DbArchivio->Close();
    }
}

// A Russian file that names no code page, read with Options at 1252: the names are not
// right, and the report says so at the LANG line, naming both code pages. The same file
// with Options at 1251 reads right and says nothing of the language. A file of plain
// ASCII needs no code page, and nothing is said.
TEST_F(CodiciPaginaGedcom, TheLanguageOfAnotherCodePageIsSaidAtItsLine) {
    const QString russo = file("russo.ged", "1 CHAR ANSI\r\n1 LANG Russian\r\n", kRusso);
    CodicePaginaAnsi = 1252;
    importa(russo);
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_NE(nome(), kNomeRusso);
    EXPECT_EQ(voci(), QStringList({"0:22200", "4:22201"}));
    const SegnalazioneGedcom lingua = UltimaImportazioneGedcom().segnalazioni.value(1);
    EXPECT_TRUE(lingua.dettaglio.contains("Windows-1252")) << lingua.dettaglio.toStdString();
    EXPECT_TRUE(lingua.dettaglio.contains("Windows-1251")) << lingua.dettaglio.toStdString();
    EXPECT_TRUE(lingua.dettaglio.endsWith(": 1 LANG Russian")) << lingua.dettaglio.toStdString();
    EXPECT_TRUE(UltimaImportazioneGedcom().relazione.contains(VocStr(22201)));
    DbArchivio->Close();

    archivio = apriArchivioNuovo("giusto.rdb");
    CodicePaginaAnsi = 1251;
    importa(russo);
    EXPECT_EQ(nome(), kNomeRusso);
    EXPECT_EQ(voci(), QStringList{"0:22200"});
    DbArchivio->Close();

    archivio = apriArchivioNuovo("ascii.rdb");
    importa(file("ascii.ged", "1 CHAR ANSI\r\n1 LANG Russian\r\n", "Ivan /Petrov/"));
    EXPECT_EQ(nome(), "Ivan /Petrov/");
    EXPECT_TRUE(voci().isEmpty()) << voci().join(' ').toStdString();
}

// The file check reads the names in the code page the VERS names, as the import does.
TEST_F(CodiciPaginaGedcom, TheCheckReadsInTheCodePageTheFileNames) {
    CodicePaginaAnsi = 1252;
    QString percorso = file("controllo.ged", "1 CHAR ANSI\r\n2 VERS 1250\r\n", kPolacco);
    const QString relazione = GedControlla(true, percorso, true).value_or(QString());
    EXPECT_TRUE(relazione.contains(kNomePolacco)) << relazione.toStdString();
    EXPECT_TRUE(relazione.contains("Windows-1250")) << relazione.toStdString();
}
