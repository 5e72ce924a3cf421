#include "dates/NomiDate.h"
#include "lists/ElenchiAltri.h"
#include "lists/ModelloElenco.h"
#include "platform/jet/Jet.h"
#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/RigheSelettore.h"

#include <QRegularExpression>

using namespace stirpo;
using namespace stirpo::test;

namespace {

TEST(NomeTipoRecord, TheKindsNamesAreTexts247To255) {
    for (int k = 0; k <= 8; ++k) EXPECT_EQ(NomeTipoRecord(k), VocStr(247 + k)) << k;
    for (int k : {-1, 9, 10, 11, 255}) EXPECT_EQ(NomeTipoRecord(k), "") << k;
}

TEST(TitoloElenco, ANoteIsTitledFromItsFirstNonBlankCharacterCutTo50) {
    const QString lunga = QString(60, QLatin1Char('x'));
    struct Caso {
        int tipo;
        QString valore, titolo;
    };
    const Caso casi[] = {
        {2, "   Nota breve", "Nota breve"},
        {2, "  riga uno\r\nriga due", "riga uno\r\nriga due"},
        {2, "  " + lunga, QString(50, QLatin1Char('x'))},
        {2, "", ""},
        {1, "  Registro  ", "  Registro  "},        // other kinds: as stored
        {1, lunga, lunga},
    };
    for (const Caso& c : casi) EXPECT_EQ(TitoloElenco(c.tipo, c.valore), c.titolo) << qPrintable(c.valore);
}

class ElenchiAltri : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    void TearDown() override {
        FormSelHORS = {};
        StatoElenchi = {};
        StoreFixture::TearDown();
    }
    // The rows as "key|col0|col1|..." in the view's order.
    static QStringList righe(const ModelloElenco& m) {
        QStringList out;
        for (int v = 0; v < m.rowCount(); ++v) {
            const int r = m.RigaTabella(v);
            QStringList c{m.Chiave(r)};
            for (int k = 0; k < m.Colonne(); ++k) c << m.Testo(r, k);
            out << c.join('|');
        }
        return out;
    }
    static QStringList riempi(int tipo) {
        ModelloElenco m(tipo == 4 ? 4 : 3);
        EXPECT_TRUE(RiempiAltri(m, tipo));
        return righe(m);
    }
};

TEST_F(ElenchiAltri, ANewArchiveListsItsHeaderSubmitterAndSubmission) {
    ASSERT_TRUE(NuovoArchivio(env.path("Nuovo.rdb"), false, 0));
    const QString proprietario = Campo("M0", 10000000, "TagTesto").toString();
    ASSERT_FALSE(proprietario.isEmpty());
    EXPECT_EQ(riempi(5), QStringList{"H0|Non definito|H0|"});
    EXPECT_EQ(riempi(6), QStringList{"M0|" + proprietario + "|M0|"});
    EXPECT_EQ(riempi(7), QStringList{"C0|" + proprietario + "|C0|"});
    for (int tipo : {0, 1, 2, 3, 4, 8}) {
        ElencoVuoto = 0;
        EXPECT_TRUE(riempi(tipo).isEmpty()) << tipo;
        EXPECT_EQ(ElencoVuoto, 1);
    }
}

TEST_F(ElenchiAltri, ANullTitleIsNotDefinedAndTheRecordsAfterItAreListed) {
    Riga("S1", "TITL", 10000000, {}, "Registro");
    Riga("S2", "TITL", 10000000, {}, QVariant());   // Null
    Riga("S2", "AUTH", 20000000, {}, "Anonimo");
    Riga("S3", "TITL", 10000000, {}, "");
    Riga("S4", "AUTH", 10000000, {}, "Senza titolo");
    Riga("S5", "TITL", 10000000, {}, "Censimento");
    Sotto("S5", "TITL", 10000000, 10100000, "Sotto");     // not a top row
    Riga("N1", "NOTE", 10000000, {}, "", "  Nota");      // another kind
    ModelloElenco m(3);
    m.sort(1);                                          // by ID, to read them in order
    EXPECT_TRUE(RiempiAltri(m, 1));
    EXPECT_EQ(righe(m), (QStringList{"S1|Registro|S1|", "S2|Non definito|S2|", "S3|Non definito|S3|",
                                     "S4|Non definito|S4|", "S5|Censimento|S5|"}));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(ElencoVuoto, 0);
}

TEST_F(ElenchiAltri, TheTitleChosenIsTheLastTitlingRowInKeyOrder) {
    // Written in another order than their keys.
    Riga("R1", "NAME", 20000000, {}, "Seconda");
    Riga("R1", "NAME", 10000000, {}, "Prima");
    Riga("r2", "NAME", 10000000, {}, "Minuscola");        // an ID in lower case is of the kind
    EXPECT_EQ(riempi(0), (QStringList{"r2|Minuscola|r2|", "R1|Seconda|R1|"}));
}

TEST_F(ElenchiAltri, NotesAreTitledFromTheirTextAndShownSortedByTitle) {
    Riga("N1", "NOTE", 10000000, {}, "", "   Zeta\r\nseconda riga");
    Riga("N10", "NOTE", 10000000, {}, "", QVariant());
    Riga("N2", "NOTE", 10000000, {}, "", "Alfa " + QString(60, QLatin1Char('a')));
    EXPECT_EQ(riempi(2), (QStringList{"N2|" + ("Alfa " + QString(60, QLatin1Char('a'))).left(50) + "|N2|",
                                      "N10|Non definito|N10|", "N1|Zeta\r\nseconda riga|N1|"}));
    Riga("S1", "TITL", 10000000, {}, "Cronaca");
    Riga("S10", "TITL", 10000000, {}, "Battesimi");
    Riga("S2", "TITL", 10000000, {}, "Anagrafe");
    EXPECT_EQ(riempi(1), (QStringList{"S2|Anagrafe|S2|", "S10|Battesimi|S10|", "S1|Cronaca|S1|"}));
}

TEST_F(ElenchiAltri, AnEventShowsItsOwnDateAndSortsByTheDay) {
    const double nozze = jet::DaySerial(1900, 5, 3);
    const double alluvione = jet::DaySerial(1888, 11, 20);
    const double cambio = jet::DaySerial(2020, 1, 1);
    Riga("E1", "TYPE", 10000000, {}, "Nozze");
    Riga("E1", "DATE", 20000000, {}, "!!3 MAG 1900");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = ? WHERE TagIndiId = 'E1' AND TagKey = 20000000", {nozze});
    Riga("E1", "CHAN", 90000000);
    Sotto("E1", "DATE", 90000000, 90100000, "1 JAN 2020");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = ? WHERE TagIndiId = 'E1' AND TagKey = 90100000", {cambio});
    Riga("E2", "TYPE", 10000000, {}, "Alluvione");
    Riga("E2", "DATE", 20000000, {}, "!!20 NOV 1888");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = ? WHERE TagIndiId = 'E2' AND TagKey = 20000000", {alluvione});
    Riga("E3", "NOTE", 10000000, {}, "", "Senza tipo né data");
    ModelloElenco m(4);
    EXPECT_TRUE(RiempiAltri(m, 4));
    const QString dataNozze = FormatoGregoriano(nozze, QString());
    const QString dataAlluvione = FormatoGregoriano(alluvione, QString());
    EXPECT_EQ(righe(m), (QStringList{"E2|Alluvione|" + dataAlluvione + "|E2|", "E3|Non definito|Non definito|E3|",
                                     "E1|Nozze|" + dataNozze + "|E1|"}));
    EXPECT_EQ(m.Giorno(m.RigaDaChiave("E1")), nozze);
    // By the date: no day first, then the days, whatever their texts say.
    m.sort(colonne::kEventoData);
    EXPECT_EQ(righe(m).replaceInStrings(QRegularExpression("\\|.*"), ""), (QStringList{"E3", "E2", "E1"}));
    m.sort(colonne::kEventoData, Qt::DescendingOrder);
    EXPECT_EQ(righe(m).replaceInStrings(QRegularExpression("\\|.*"), ""), (QStringList{"E1", "E2", "E3"}));
    // A day written later moves its row.
    m.ImpostaData(m.RigaDaChiave("E3"), colonne::kEventoData, jet::DaySerial(1950, 1, 1), "x");
    EXPECT_EQ(righe(m).replaceInStrings(QRegularExpression("\\|.*"), ""), (QStringList{"E3", "E1", "E2"}));
}

TEST_F(ElenchiAltri, AFailedFillingIsReportedOnce) {
    Riga("S1", "TITL", 10000000, {}, "Registro");
    DbArchivio->Execute("DROP TABLE Dati");
    ModelloElenco m(3);
    EXPECT_FALSE(RiempiAltri(m, 1));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
}

TEST_F(ElenchiAltri, ADeletedRecordLeavesTheListItWasDeletedFrom) {
    ElencoFinto fonti;
    fonti.archivio = ArchivioCorrente;
    fonti.riga("S1");
    fonti.riga("S2");
    fonti.pulsanti[5] = false;
    FormSelHORS[1] = &fonti;
    StatoElenchi[1] = 1;
    ReazioniElencoAltri reazioni(1);
    ReazioniElencoAltri altre(0);        // another kind's list does not act
    IscrizioneAvvisi a(reazioni), b(altre);
    TipoRecordCorrente = 1;
    ImpostaAzioneSuScelta(true);
    ArchivioModificato = 1;
    AvvisaRecord(1, "S1", CambioRecord::Eliminato);
    EXPECT_EQ(fonti.NumeroRighe(), 1);
    EXPECT_FALSE(AzioneSuScelta);
    EXPECT_EQ(ArchivioModificato, 0);
    EXPECT_TRUE(fonti.modiPulsanti.isEmpty());
    AvvisaRecord(1, "S2", CambioRecord::Eliminato);
    EXPECT_EQ(fonti.modiPulsanti, QVector<int>{2});
    // Deleted from elsewhere (no list context, no tag tree): the list is left alone.
    fonti.riga("S3");
    TipoRecordCorrente = 9;
    AvvisaRecord(1, "S3", CambioRecord::Eliminato);
    EXPECT_EQ(fonti.NumeroRighe(), 1);
}

}  // namespace
