#include "lists/ElenchiFamiglie.h"

#include "gedcom/Condivise.h"
#include "gedcom/GedcomFinestre.h"
#include "gedcom/GedcomImporta.h"
#include "lists/ModelloElenco.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "support/TestEnv.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"

#include <QSet>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// A family's row as "key|husband's names|surname|wife's names|surname|ID|status".
QString riga(const ModelloElenco& m, const QString& famiglia) {
    const int r = m.RigaDaChiave(famiglia);
    if (r < 0) return {};
    QStringList c{m.Chiave(r)};
    for (int k = 0; k < 6; ++k) c << m.Testo(r, k);
    return c.join('|');
}

QString riga(const ElencoFinto& e, const QString& famiglia) {
    const int r = e.RigaDaChiave(famiglia);
    if (r < 0) return {};
    QStringList c{e.righe[r].chiave};
    for (int k = 0; k < 6; ++k) c << e.Testo(r, k);
    return c.join('|');
}

TEST(ColonneConiugi, EachSpouseFindsItsSide) {
    struct Caso {
        std::vector<ConiugeElenco> coniugi;
        QStringList colonne;
    };
    const Caso casi[] = {
        {{{"Mario /Rossi/", "M"}, {"Anna /Verdi/", "F"}}, {"Mario ", "Rossi/", "Anna ", "Verdi/"}},
        {{{"Anna /Verdi/", "F"}, {"Mario /Rossi/", "M"}}, {"Mario ", "Rossi/", "Anna ", "Verdi/"}},
        {{{"Anna /Verdi/", "f"}}, {"", "", "Anna ", "Verdi/"}},
        {{{"Mario /Rossi/", "m"}}, {"Mario ", "Rossi/", "", ""}},
        // Read first, a spouse of unknown sex must not push the husband out.
        {{{"Chris /Neri/", "U"}, {"Mario /Rossi/", "M"}}, {"Mario ", "Rossi/", "Chris ", "Neri/"}},
        {{{"Chris /Neri/", "U"}}, {"", "", "Chris ", "Neri/"}},
        {{{"Chris /Neri/", ""}}, {"", "", "Chris ", "Neri/"}},
        // Two women, two men: the second takes the side still free.
        {{{"Anna /Verdi/", "F"}, {"Bice /Blu/", "F"}}, {"Bice ", "Blu/", "Anna ", "Verdi/"}},
        {{{"Mario /Rossi/", "M"}, {"Luca /Bruni/", "M"}}, {"Mario ", "Rossi/", "Luca ", "Bruni/"}},
        // A third spouse finds no side.
        {{{"Mario /Rossi/", "M"}, {"Anna /Verdi/", "F"}, {"Chris /Neri/", "U"}}, {"Mario ", "Rossi/", "Anna ", "Verdi/"}},
        {{}, {"", "", "", ""}},
    };
    int n = 0;
    for (const Caso& c : casi) EXPECT_EQ(ColonneConiugi(c.coniugi), c.colonne) << n++;
}

class ElenchiFamiglie : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Verdi/", "F");
        Persona("I3", "Chris /Neri/", "U");
        Persona("I4", "Bice /Blu/", "F");
        Persona("I5", "Piero /Gialli/", "M");
        Persona("I6", "Zeno", "M");
    }
    void TearDown() override {
        ElencoFamiglie = nullptr;
        StatoElenchi = {};
        StoreFixture::TearDown();
    }
    // The families list as a double on the current archive, shown.
    void famiglieCaricate() {
        famiglie.archivio = ArchivioCorrente;
        ElencoFamiglie = &famiglie;
        StatoElenchi[10] = 1;
    }
    ElencoFinto famiglie;
    IscrizioneAvvisi upkeep{ReazioniElencoFamiglie()};
};

TEST_F(ElenchiFamiglie, TheFillingShowsEverySpouseOnItsSide) {
    // A spouse and the family's row that backs the link.
    int chiave = 0;
    auto coniuge = [&](const QString& persona, const QString& famiglia, const char* tag) {
        ConiugeIn(persona, famiglia);
        Riga(famiglia, tag, ++chiave * 10000000, {}, persona);
    };
    FamigliaProva("F1", "I1", "I2");
    coniuge("I2", "F2", "WIFE");                 // only a wife
    coniuge("I3", "F3", "WIFE");                 // "U" and "M": "U" is read first
    coniuge("I5", "F3", "HUSB");
    coniuge("I2", "F4", "WIFE");                 // two women
    coniuge("I4", "F4", "WIFE");
    Figlio("I6", "F5");                          // children without spouse
    Riga("F5", "CHIL", 10000000, {}, QString("I6"));
    coniuge("I1", "F6", "HUSB");                 // a spouse in two families
    coniuge("I6", "F7", "HUSB");                 // a name without "/"
    ConiugeIn("I4", "F8");                       // a link to a family that is no record
    ModelloElenco m(6);
    ElencoVuoto = 1;
    EXPECT_TRUE(RiempiFamiglie(m));
    EXPECT_EQ(m.NumeroRighe(), 6);
    EXPECT_EQ(riga(m, "F8"), "");
    EXPECT_EQ(ElencoVuoto, 0);
    EXPECT_EQ(riga(m, "F1"), "F1|Mario |Rossi/|Anna |Verdi/|F1|");
    EXPECT_EQ(riga(m, "F2"), "F2|||Anna |Verdi/|F2|");
    EXPECT_EQ(riga(m, "F3"), "F3|Piero |Gialli/|Chris |Neri/|F3|");
    EXPECT_EQ(riga(m, "F4"), "F4|Bice |Blu/|Anna |Verdi/|F4|");
    EXPECT_EQ(riga(m, "F5"), "");
    EXPECT_EQ(riga(m, "F6"), "F6|Mario |Rossi/|||F6|");
    EXPECT_EQ(riga(m, "F7"), "F7|Zeno||||F7|");
    // The same placement as the row's upkeep after a spouse joined.
    famiglieCaricate();
    for (const QString& f : {QStringLiteral("F3"), QStringLiteral("F4")}) {
        famiglie.riga(f);
        AvvisaFamiglia(FamigliaConiugeAggiunto, f);
        EXPECT_EQ(riga(famiglie, f).section('|', 0, 4), riga(m, f).section('|', 0, 4)) << qPrintable(f);
    }
}

// A real file: the list holds the family records that have a spouse, each once, and
// nothing else.
TEST_F(ElenchiFamiglie, TheListOfARealFileHoldsExactlyItsFamilyRecords) {
    DbArchivio->Close();
    DbArchivio.reset();
    QString archivio = apriArchivioNuovo("Reale.rdb");
    AzzeraCondiviseGedcom();
    Servizi().MostraRelazioneGedcom = {};
    QString file = TestData("gedcom/pres2020.ged");
    ui->messageAnswers = {6};
    GedImporta(12, file, archivio, false, QString());
    AzzeraCondiviseGedcom();
    Servizi().MostraRelazioneGedcom = {};
    ASSERT_TRUE(DbArchivio && DbArchivio->isOpen());
    ASSERT_GT(Conta("SELECT COUNT(*) FROM Individuo"), 2000);
    ModelloElenco m(6);
    ASSERT_TRUE(RiempiFamiglie(m));
    QSet<QString> righe;
    for (int r = 0; r < m.NumeroRighe(); ++r) righe.insert(m.Chiave(r).toUpper());
    EXPECT_EQ(righe.size(), m.NumeroRighe()) << "a family listed twice";
    QSet<QString> record, conConiuge;
    auto rs = DbArchivio->OpenRecordset("SELECT DISTINCT upper(TagIndiId) FROM Dati WHERE upper(substr(TagIndiId, 1, 1)) = 'F'");
    for (; !rs.Eof(); rs.MoveNext()) record.insert(rs.Fields(0).toString());
    rs = DbArchivio->OpenRecordset("SELECT DISTINCT upper(FamConiugeId) FROM RelConiugi");
    for (; !rs.Eof(); rs.MoveNext())
        if (record.contains(rs.Fields(0).toString())) conConiuge.insert(rs.Fields(0).toString());
    // 1,115 family records, one of them without a spouse.
    EXPECT_EQ(record.size(), 1115);
    EXPECT_EQ(righe, conConiuge);
    EXPECT_EQ(righe.size(), 1114);
}

// The first screen of a real file: the first rows of the whole filling in its order, for
// each column and both orders, with the same texts; completo only when nothing is left.
TEST_F(ElenchiFamiglie, TheFirstScreenHoldsTheFirstRowsOfTheWholeFilling) {
    DbArchivio->Close();
    DbArchivio.reset();
    QString archivio = apriArchivioNuovo("Reale.rdb");
    AzzeraCondiviseGedcom();
    Servizi().MostraRelazioneGedcom = {};
    ui->messageAnswers = {6};
    QString file = TestData("gedcom/pres2020.ged");
    GedImporta(12, file, archivio, false, QString());
    AzzeraCondiviseGedcom();
    Servizi().MostraRelazioneGedcom = {};
    ASSERT_TRUE(DbArchivio && DbArchivio->isOpen());
    const auto vista = [](const ModelloElenco& m) {
        QStringList righe;
        for (int v = 0; v < m.rowCount(); ++v) righe << riga(m, m.Chiave(m.RigaTabella(v)));
        return righe;
    };
    for (int colonna = 0; colonna < 6; ++colonna) {
        for (Qt::SortOrder ordine : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            ModelloElenco intero(6);
            intero.ImpostaColonnaCodice(4);
            intero.sort(colonna, ordine);
            ASSERT_TRUE(RiempiFamiglie(intero));
            const QStringList tutte = vista(intero);
            ASSERT_EQ(tutte.size(), 1114);
            for (int massimo : {1, 200, 1113, 1114, 2000}) {
                SCOPED_TRACE(testing::Message() << "column " << colonna << " order " << int(ordine) << " limit " << massimo);
                ModelloElenco m(6);
                m.ImpostaColonnaCodice(4);
                m.sort(colonna, ordine);
                bool completo = false;
                ElencoVuoto = 1;
                ASSERT_TRUE(RiempiFamiglieInizio(m, massimo, completo));
                EXPECT_EQ(completo, massimo >= 1114);
                EXPECT_EQ(ElencoVuoto, 0);
                EXPECT_TRUE(m.OrdinamentoAttivo());
                EXPECT_EQ(vista(m), tutte.mid(0, massimo));
                // The whole filling after it takes every row again.
                if (massimo == 200) {
                    ASSERT_TRUE(RiempiFamiglie(m));
                    EXPECT_EQ(vista(m), tutte);
                }
            }
        }
    }
}

TEST_F(ElenchiFamiglie, AnArchiveWithoutSpousesGivesAnEmptyList) {
    Figlio("I6", "F5");
    ModelloElenco m(6);
    ElencoVuoto = 0;
    EXPECT_TRUE(RiempiFamiglie(m));
    EXPECT_EQ(m.NumeroRighe(), 0);
    EXPECT_EQ(ElencoVuoto, 1);
}

TEST_F(ElenchiFamiglie, AFailedFillingKeepsNothingWrongAndIsReportedOnce) {
    DbArchivio->Execute("DROP TABLE RelConiugi");
    ModelloElenco m(6);
    EXPECT_FALSE(RiempiFamiglie(m));
    EXPECT_EQ(m.NumeroRighe(), 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
}

TEST_F(ElenchiFamiglie, ANewFamilysRowIsSelectedMarkedNewAndTurnsTheToolbarOn) {
    famiglieCaricate();
    for (int modo : {int(FamigliaCreata), int(FamigliaCreataConFiglio)}) {
        const QString f = modo == FamigliaCreata ? "F1" : "F2";
        FamigliaProva(f, "I1", "I2");
        const int yields = ui->yields;
        AvvisaFamiglia(modo, f);
        EXPECT_EQ(riga(famiglie, f), f + "|Mario |Rossi/|Anna |Verdi/|" + f + "|" + VocStr(90)) << modo;
        EXPECT_EQ(famiglie.selezionata, famiglie.RigaDaChiave(f));
        EXPECT_EQ(ui->yields, yields + 1);   // painted once
        EXPECT_EQ(famiglie.modiPulsanti.last(), 0);
    }
}

TEST_F(ElenchiFamiglie, ASpouseJoiningRewritesTheSpousesAndMarksTheRowChanged) {
    famiglieCaricate();
    ConiugeIn("I2", "F1");
    famiglie.riga("F1", {"", "", "Anna ", "Verdi/", "F1", VocStr(90)});
    famiglie.riga("F9");
    famiglie.selezionata = 1;
    ConiugeIn("I1", "F1");
    AvvisaFamiglia(FamigliaConiugeAggiunto, "F1");
    EXPECT_EQ(riga(famiglie, "F1"), "F1|Mario |Rossi/|Anna |Verdi/|F1|" + VocStr(692));
    EXPECT_EQ(famiglie.selezionata, 0);
    EXPECT_TRUE(famiglie.modiPulsanti.isEmpty());
    // A child: only the status.
    famiglie.ImpostaTesto(0, 0, "x");
    AvvisaFamiglia(FamigliaFigli, "F1");
    EXPECT_EQ(famiglie.Testo(0, 0), "x");
    // A spouse left: the side empties.
    DbArchivio->Execute("DELETE FROM RelConiugi WHERE IndiId = 'I2'");
    AvvisaFamiglia(FamigliaConiugeTolto, "F1");
    EXPECT_EQ(riga(famiglie, "F1"), "F1|Mario |Rossi/|||F1|" + VocStr(692));
}

TEST_F(ElenchiFamiglie, AFamilyWithoutRowGetsOneWhenASpouseJoinsAndIsLeftAloneOtherwise) {
    famiglieCaricate();
    famiglie.riga("F9");
    for (int modo : {int(FamigliaEliminata), int(FamigliaFigli), int(FamigliaConiugeTolto), int(FamigliaRiscritta)})
        AvvisaFamiglia(modo, "F1");
    EXPECT_EQ(famiglie.NumeroRighe(), 1);
    EXPECT_TRUE(ui->messages.isEmpty());
    ConiugeIn("I4", "F1");
    AvvisaFamiglia(FamigliaConiugeAggiunto, "F1");
    EXPECT_EQ(riga(famiglie, "F1"), "F1|||Bice |Blu/|F1|" + VocStr(692));
    EXPECT_EQ(famiglie.modiPulsanti, QVector<int>{0});
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(ElenchiFamiglie, DeletingTheLastFamilyEmptiesTheListAndEndsThePendingAction) {
    famiglieCaricate();
    famiglie.riga("F1");
    famiglie.riga("F2");
    ImpostaAzioneSuScelta(true);
    AvvisaFamiglia(FamigliaEliminata, "F1");
    EXPECT_EQ(famiglie.NumeroRighe(), 1);
    EXPECT_TRUE(famiglie.modiPulsanti.isEmpty());
    EXPECT_FALSE(AzioneSuScelta);
    ImpostaAzioneSuScelta(true);
    AvvisaFamiglia(FamigliaEliminata, "F2");
    EXPECT_EQ(famiglie.NumeroRighe(), 0);
    EXPECT_EQ(famiglie.modiPulsanti, QVector<int>{2});
    EXPECT_FALSE(AzioneSuScelta);
}

TEST_F(ElenchiFamiglie, OnlyALoadedListOfTheCurrentArchiveFollows) {
    FamigliaProva("F1", "I1", "I2");
    struct Caso {
        QString archivio;
        quint8 stato;
        quint8 esito;          // the shared cancel flag as an earlier step left it
        int righe;
    };
    const Caso casi[] = {
        {"/altro/A.rdb", 1, 0, 0},   // stamped with another archive
        {"", 0, 0, 0},               // not loaded
        {"", 1, 1, 1},               // a cancel left by an earlier step: the change was written
        {"", 2, 0, 1},               // hidden: followed, shown at the next opening
    };
    for (const Caso& c : casi) {
        ElencoFinto e;
        e.archivio = c.archivio.isEmpty() ? ArchivioCorrente : c.archivio;
        ElencoFamiglie = &e;
        StatoElenchi[10] = c.stato;
        EsitoAnnullato = c.esito;
        AvvisaFamiglia(FamigliaCreata, "F1");
        EXPECT_EQ(e.NumeroRighe(), c.righe) << qPrintable(c.archivio) << int(c.stato) << int(c.esito);
    }
    EsitoAnnullato = 0;
}

TEST_F(ElenchiFamiglie, RenamingASpouseRewritesItsFamilysRow) {
    famiglieCaricate();
    FamigliaProva("F1", "I1", "I2");
    famiglie.riga("F1", {"Mario ", "Rossi/", "Anna ", "Verdi/", "F1", ""});
    DbArchivio->Execute("UPDATE Individuo SET Nome = 'Anna /Bianchi/' WHERE IndiId = 'I2'");
    AvvisaRecord(10, "F1", CambioRecord::Coniugi);
    EXPECT_EQ(riga(famiglie, "F1"), "F1|Mario |Rossi/|Anna |Bianchi/|F1|" + VocStr(692));
    AvvisaRecord(10, "F8", CambioRecord::Coniugi);   // no row: nothing
    EXPECT_EQ(famiglie.NumeroRighe(), 1);
}

}  // namespace
