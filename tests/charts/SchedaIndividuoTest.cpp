#include "charts/ImpostazioniGrafica.h"
#include "charts/SchedaIndividuo.h"
#include "dates/Condivise.h"
#include "dates/Date.h"
#include "dates/NomiDate.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Famiglie.h"
#include "store/Testi.h"
#include "support/RigheProva.h"

#include "GraficaProva.h"

#include <gtest/gtest.h>

#include <functional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QString CRLF = "\r\n";
const QString kMario = "Mario /Rossi/";

void Data(const QString& id, qint64 genitore, qint64 chiave, const QVariant& testo, const QVariant& giorno = {}) {
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1) "
                        "VALUES (?, 'DATE', ?, ?, ?, ?)",
                        {id, QString::number(genitore), chiave, testo, giorno});
}

void OrdineConiuge(const QString& persona, const QString& famiglia, int ordine) {
    DbArchivio->Execute("UPDATE RelConiugi SET OrdineConiugi = ? WHERE IndiId = ? AND FamConiugeId = ?",
                        {ordine, persona, famiglia});
}

QString etichetta(const char* tag) { return NomeTag(tag) + ": "; }

// The summary as the lists ask for it (ConParenti) or as the quick information does.
QString scheda(const QString& id, const QString& nome, bool conParenti = false, bool senzaNome = false) {
    return SchedaIndividuo(id, false, nome, QString(), 0, 0, conParenti, senzaNome);
}

class SchedaTest : public GraficaFixture {
protected:
    void SetUp() override {
        GraficaFixture::SetUp();
        Persona("I1", kMario, "M");
    }
};

}  // namespace

TEST_F(SchedaTest, TitleAndOccupationShareALineWhenBothAreOn) {
    Riga("I1", "TITL", 30000000, {}, "Dr");
    Riga("I1", "OCCU", 40000000, {}, "Farmer");
    const QString titolo = etichetta("TITL"), professione = etichetta("OCCU");
    struct Caso {
        quint8 titolo, professione;
        QString riga;
    } casi[] = {
        {1, 1, titolo + "Dr, " + professione + "Farmer" + CRLF},
        {0, 1, professione + "Farmer" + CRLF},
        {1, 0, titolo + "Dr" + CRLF},
        {0, 0, ""},
        {2, 2, ""},   // a switch counts only as 1
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(qPrintable(c.riga));
        MostraTitolo = c.titolo;
        MostraProfessione = c.professione;
        EXPECT_EQ(scheda("I1", kMario), kMario + CRLF + c.riga);
        EXPECT_EQ(scheda("I1", kMario, false, true), c.riga);   // without the name line
    }
}

TEST_F(SchedaTest, TheCodeAndTheNameLineFollowTheSettings) {
    struct Caso {
        quint8 contenuto, codice;
        bool conParenti, senzaNome;
        QString atteso;
    } casi[] = {
        {2, 0, false, false, kMario + CRLF},
        {2, 1, false, false, "I1 " + kMario + CRLF},
        {2, 0, false, true, ""},
        {1, 1, false, false, kMario},                      // picture only, outside a chart: the name alone
        {1, 0, true, false, kMario + CRLF + VocStr(238)},  // plus the parents
        {0, 0, true, false, kMario + CRLF + CRLF + VocStr(238)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(qPrintable(c.atteso));
        ContenutoCasella = c.contenuto;
        ConCodice = c.codice;
        EXPECT_EQ(scheda("I1", kMario, c.conParenti, c.senzaNome), c.atteso);
    }
}

TEST_F(SchedaTest, ParentsComeByFamilyWithTheirCode) {
    Persona("I2", "Paolo /Rossi/", "M");
    Persona("I3", "Anna /Bianchi/", "F");
    FamigliaProva("F3", "I2", "I3", {"I1"});
    OrdineConiuge("I2", "F3", 1);
    OrdineConiuge("I3", "F3", 2);
    ConCodice = 1;
    const QString genitori = CRLF + "F3 " + VocStr(351) + ": " + "Paolo /Rossi/, Anna /Bianchi/";
    EXPECT_EQ(NomiGenitori("I1"), genitori);
    EXPECT_EQ(scheda("I1", kMario, true), "I1 " + kMario + CRLF + genitori);
    ConCodice = 0;
    EXPECT_EQ(NomiGenitori("I1"), CRLF + VocStr(351) + ": " + "Paolo /Rossi/, Anna /Bianchi/");
    EXPECT_EQ(NomiGenitori("I2"), CRLF + VocStr(238));
}

TEST_F(SchedaTest, BirthAndDeathTakeOnlyTheirOwnPlacesAndDates) {
    TuttoAcceso();
    const double giorno = vb::DateSerial(1850, 3, 12);
    Riga("I1", "BIRT", 30000000);
    Data("I1", 30000000, 30100000, QVariant(), giorno);
    Riga("I1", "BURI", 40000000);
    Sotto("I1", "PLAC", 40000000, 40100000, "Cimitero");   // a burial's place is no birth place
    Riga("I1", "DEAT", 50000000);
    Sotto("I1", "PLAC", 50000000, 50100000, "Milano");
    Sotto("I1", "PLAC", 50000000, 50200000, "Torino");      // the first place counts
    Sotto("I1", "CAUS", 50000000, 50300000, "febbre");
    const QString data = FormatCal(0, giorno, "d mmm yyyy");
    const QString atteso = kMario + CRLF + etichetta("BIRT") + data + CRLF + etichetta("DEAT") + "Milano" + CRLF +
                           VocStr(243) + "febbre" + CRLF;
    EXPECT_EQ(scheda("I1", kMario), atteso);
    MostraCausaMorte = 0;
    MostraLuogoNascita = 0;
    EXPECT_EQ(scheda("I1", kMario), kMario + CRLF + etichetta("BIRT") + data + CRLF + etichetta("DEAT") + "Milano" + CRLF);
}

TEST_F(SchedaTest, PlaceAndDateOfABirthComeFromOneEvent) {
    TuttoAcceso();
    const double primo = vb::DateSerial(1850, 3, 12), secondo = vb::DateSerial(1851, 4, 1);
    const QString nascita = etichetta("BIRT"), morte = etichetta("DEAT");
    const QString dataPrima = FormatCal(0, primo, "d mmm yyyy"), dataSeconda = FormatCal(0, secondo, "d mmm yyyy");
    struct Caso {
        const char* nome;
        std::function<void()> righe;
        QString riga;
    } casi[] = {
        {"place of the first, date of the second", [&] {
             Riga("I1", "BIRT", 30000000);
             Sotto("I1", "PLAC", 30000000, 30100000, "Roma");
             Riga("I1", "BIRT", 31000000);
             Data("I1", 31000000, 31100000, QVariant(), secondo);
         }, nascita + "Roma" + CRLF},
        {"both of the first", [&] {
             Riga("I1", "BIRT", 30000000);
             Sotto("I1", "PLAC", 30000000, 30100000, "Roma");
             Data("I1", 30000000, 30200000, QVariant(), primo);
             Riga("I1", "BIRT", 31000000);
             Sotto("I1", "PLAC", 31000000, 31100000, "Milano");
             Data("I1", 31000000, 31200000, QVariant(), secondo);
         }, nascita + "Roma, " + dataPrima + CRLF},
        {"a first birth that says nothing", [&] {
             Riga("I1", "BIRT", 30000000);
             Riga("I1", "BIRT", 31000000);
             Sotto("I1", "PLAC", 31000000, 31100000, "Milano");
             Data("I1", 31000000, 31200000, QVariant(), secondo);
         }, nascita + "Milano, " + dataSeconda + CRLF},
        {"two deaths", [&] {
             Riga("I1", "DEAT", 50000000);
             Data("I1", 50000000, 50100000, QVariant(), primo);
             Riga("I1", "DEAT", 51000000);
             Sotto("I1", "PLAC", 51000000, 51100000, "Torino");
             Sotto("I1", "CAUS", 51000000, 51200000, "febbre");
         }, morte + dataPrima + CRLF},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'I1'");
        c.righe();
        EXPECT_EQ(scheda("I1", kMario), kMario + CRLF + c.riga);
        // The lists' quick information (F7) reads the same event.
        EXPECT_TRUE(scheda("I1", kMario, true).startsWith(kMario + CRLF + c.riga));
    }
}

TEST_F(SchedaTest, DatesAreComposedFromTheirStoredForm) {
    TuttoAcceso();
    const double giorno = vb::DateSerial(1900, 1, 2);
    struct Caso {
        const char* nome;
        QVariant testo, giorno;
        QString data;
    } casi[] = {
        {"qualified", "!!ABT/$$", giorno, ComponiDate("!!ABT/$$", giorno, Variante::Null())},
        {"exact", "!!/$$", giorno, FormatCal(0, giorno, "d mmm yyyy")},
        {"held as text", "verso il 1850", QVariant(), "verso il 1850"},
        {"no text", QVariant(), giorno, FormatCal(0, giorno, "d mmm yyyy")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'I1'");
        Riga("I1", "BIRT", 30000000);
        Data("I1", 30000000, 30100000, c.testo, c.giorno);
        EXPECT_EQ(scheda("I1", kMario), kMario + CRLF + etichetta("BIRT") + c.data + CRLF);
    }
}

TEST_F(SchedaTest, ABadDateDoesNotCostTheRestOfTheSummary) {
    TuttoAcceso();
    Riga("I1", "TITL", 20000000, {}, "Dr");
    Riga("I1", "BIRT", 30000000);
    Sotto("I1", "PLAC", 30000000, 30100000, "Roma");
    Data("I1", 30000000, 30200000, "!!ABT");                // no "/": cannot be read
    Riga("I1", "DEAT", 50000000);
    Data("I1", 50000000, 50100000, QVariant(), QVariant()); // neither text nor day
    Sotto("I1", "PLAC", 50000000, 50200000, "Milano");
    Riga("I1", "RESI", 60000000);
    Data("I1", 60000000, 60100000, "!!FROMTO/$$", vb::DateSerial(1900, 1, 1));   // no second day, not shown
    const QString atteso = kMario + CRLF + etichetta("TITL") + "Dr" + CRLF + etichetta("BIRT") + "Roma, " +
                           "Errore di conversione" + CRLF + etichetta("DEAT") + "Milano" + CRLF;
    EXPECT_EQ(scheda("I1", kMario), atteso);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(SchedaTest, TheMarkedPictureIsChosen) {
    const QString foto = env.path("foto.jpg");
    struct Caso {
        const char* nome;
        std::function<void()> righe;
        QString immagine;
    } casi[] = {
        {"file before the mark", [&] {
             Riga("I1", "OBJE", 30000000);
             Riga("I1", "FILE", 30100000, "30000000", QString(), foto);
             Sotto("I1", "_TPIC", 30000000, 30200000, "Y");
         }, foto},
        {"pointer to a multimedia record", [&] {
             Riga("I1", "OBJE", 30000000, {}, "O1");
             Sotto("I1", "_TPIC", 30000000, 30100000, "Y");
             Riga("O1", "FILE", 10000000, {}, QString(), foto);
         }, foto},
        {"a multimedia record without file", [&] {
             Riga("I1", "OBJE", 30000000, {}, "O1");
             Sotto("I1", "_TPIC", 30000000, 30100000, "Y");
             Riga("O1", "TITL", 10000000, {}, "Ritratto");
         }, ""},
        {"no mark", [&] {
             Riga("I1", "OBJE", 30000000);
             Riga("I1", "FILE", 30100000, "30000000", QString(), foto);
         }, ""},
    };
    MostraTitolo = 1;
    for (quint8 contenuto : {quint8(2), quint8(1)}) {
        ContenutoCasella = contenuto;
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.nome);
            DbArchivio->Execute("DELETE FROM Dati");
            c.righe();
            Riga("I1", "TITL", 10000000, {}, "Dr");
            ImmagineScheda = "prima";
            const QString testo = scheda("I1", kMario);
            EXPECT_EQ(ImmagineScheda, c.immagine);
            EXPECT_EQ(testo, contenuto == 1 ? kMario : kMario + CRLF + etichetta("TITL") + "Dr" + CRLF);
            scheda("I1", kMario, true);
            EXPECT_EQ(ImmagineScheda, "");   // the lists show no picture
        }
    }
    ContenutoCasella = 0;
    scheda("I1", kMario);
    EXPECT_EQ(ImmagineScheda, "");
}

TEST_F(SchedaTest, SpousesShareAFamilyLineWhenTheyShareAName) {
    MostraConiuge = 1;
    MostraLuogoMatrimonio = 1;
    Persona("I2", "Anna /Bianchi/", "F");
    Persona("I3", "Anna /Bianchi/", "F");
    Persona("I4", "Carla /Verdi/", "F");
    FamigliaProva("F1", "I1", "I2");
    FamigliaProva("F2", "I1", "I3");
    for (const char* f : {"F1", "F2"}) Riga(f, "MARR", 30000000);
    Sotto("F1", "PLAC", 30000000, 30100000, "Roma");
    Sotto("F2", "PLAC", 30000000, 30100000, "Milano");
    OrdineConiuge("I1", "F1", 1);
    OrdineConiuge("I1", "F2", 2);
    const QString coniuge = VocStr(241) + ": ", matrimonio = etichetta("MARR");
    // One family: one spouse line, and the last place read.
    EXPECT_EQ(scheda("I1", kMario), kMario + CRLF + coniuge + "Anna /Bianchi/" + CRLF + matrimonio + "Milano" + CRLF);

    DbArchivio->Execute("UPDATE Individuo SET Nome = 'Carla /Verdi/' WHERE IndiId = 'I3'");
    ConCodice = 1;
    EXPECT_EQ(scheda("I1", kMario), "I1 " + kMario + CRLF + "F1 " + coniuge + "Anna /Bianchi/" + CRLF + matrimonio +
                                        "Roma" + CRLF + "F2 " + coniuge + "Carla /Verdi/" + CRLF + matrimonio +
                                        "Milano" + CRLF);
    // Spouse lines alone, without the marriages.
    MostraLuogoMatrimonio = 0;
    ConCodice = 0;
    EXPECT_EQ(scheda("I1", kMario), kMario + CRLF + coniuge + "Anna /Bianchi/" + CRLF + coniuge + "Carla /Verdi/" + CRLF);
}

TEST_F(SchedaTest, ListsShowChildrenAndAFamilyWithoutAnotherSpouse) {
    MostraConiuge = 1;
    MostraLuogoMatrimonio = 1;
    Persona("I4", "Luca /Rossi/", "M");
    FamigliaProva("F1", "I1", "", {"I4"});
    Riga("F1", "MARR", 30000000);
    Sotto("F1", "PLAC", 30000000, 30100000, "Roma");
    const QString atteso = kMario + CRLF + VocStr(241) + ": " + VocStr(305) + CRLF + NomiFigli("F1") +
                           etichetta("MARR") + "Roma" + CRLF + CRLF + VocStr(238);
    EXPECT_EQ(scheda("I1", kMario, true), atteso);
    // Outside the lists the person is not his own spouse.
    EXPECT_EQ(scheda("I1", kMario), kMario + CRLF);
}

TEST_F(SchedaTest, LabelsStayInTheLanguageOfTheFirstSummary) {
    MostraTitolo = 1;
    Riga("I1", "TITL", 30000000, {}, "Dr");
    CodiceLingua = "1";
    const QString italiano = scheda("I1", kMario);
    EXPECT_TRUE(italiano.contains(etichetta("TITL")));
    CodiceLingua = "2";
    EXPECT_EQ(scheda("I1", kMario), italiano);
    DimenticaEtichetteSchede();
    const QString inglese = scheda("I1", kMario);
    EXPECT_NE(inglese, italiano);
    EXPECT_TRUE(inglese.contains(etichetta("TITL")));
    CodiceLingua = "1";
}

TEST_F(SchedaTest, ADatabaseErrorEndsTheSummaryReportedOnce) {
    ImmagineScheda = "prima";
    DbArchivio->Execute("DROP TABLE RelConiugi");
    MostraConiuge = 1;
    {
        SerieSchede serie;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(scheda("I1", kMario), "");
    }
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_EQ(ImmagineScheda, "prima");
}

TEST(SenzaPartiVuote, EmptyPartsOfAValueLeaveNoDanglingComma) {
    struct Caso {
        const char* valore;
        const char* atteso;
    } casi[] = {{"Roma, , Italia", "Roma, Italia"}, {"Roma, , ,", "Roma"}, {" Roma,", "Roma"},
                {",,", ""}, {"Roma", "Roma"}, {"12 gen 1850", "12 gen 1850"}, {"", ""}};
    for (const Caso& c : casi) EXPECT_EQ(SenzaPartiVuote(QString::fromUtf8(c.valore)), QString::fromUtf8(c.atteso)) << c.valore;
}

TEST_F(SchedaTest, APlaceWithEmptyJurisdictionsEndsTheLineWithoutAComma) {
    TuttoAcceso();
    Riga("I1", "BIRT", 30000000);
    Sotto("I1", "PLAC", 30000000, 30100000, "Roma, , Lazio, ");
    const QString testo = scheda("I1", kMario);
    EXPECT_TRUE(testo.contains(etichetta("BIRT") + "Roma, Lazio" + CRLF)) << testo.toStdString();
    EXPECT_FALSE(testo.contains("," + CRLF));
}
