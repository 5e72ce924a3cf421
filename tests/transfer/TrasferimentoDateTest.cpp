// A transfer keeps every value as written: dates imported from a file, copied into
// another archive (a new one, or one that holds records of its own) and exported again
// come back as the file wrote them, qualifier, precision, calendar and phrase.
#include "transfer/Trasferimento.h"

#include "dates/FormaScritta.h"
#include "gedcom/GedcomEsporta.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "support/GedcomProva.h"
#include "support/TestEnv.h"

#include <QFileInfo>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class TrasferimentoDate : public GedcomFixture {
protected:
    // A new archive of that name holding the records of a GEDCOM file, closed again.
    QString importato(const QString& nome, const QString& file) {
        DbArchivio->Close();
        DbArchivio.reset();
        archivio = apriArchivioNuovo(nome);
        importa(file);
        EXPECT_EQ(EsitoAnnullato, 0) << file.toStdString();
        DbArchivio->Close();
        DbArchivio.reset();
        return archivio;
    }

    // The DATE values of the archive exported in UTF-8, sorted.
    QStringList dateEsportate(const QString& percorso) {
        if (DbArchivio) DbArchivio->Close();
        DbArchivio.reset();
        ArchivioCorrente = percorso;
        OpzioniEsportazione o;
        o.Modo = 1;
        o.Utf8 = true;
        o.File = env.path(QFileInfo(percorso).baseName() + ".ged");
        EXPECT_TRUE(EsportaGedcom(o).scritto);
        QStringList d = ValoriDataGedcom(o.File, true);
        d.sort();
        return d;
    }

    // The DATE values of a file as the import keeps them (qualifiers and month codes in
    // capitals), sorted.
    static QStringList dateScritte(const QString& file) {
        QStringList d;
        for (const QString& v : ValoriDataGedcom(file, true)) d << NormalizzaDataScritta(v);
        d.sort();
        return d;
    }

    void trasferisci(const QString& da, const QString& a) {
        ui->messageAnswers = {};
        RdbImpEx(da, a, 1, 0);
        ASSERT_TRUE(UltimoTrasferimento().confermato);
    }
};

TEST_F(TrasferimentoDate, TheSafetyFixtureKeepsItsDatesInANewArchive) {
    const QString file = TestData("safety/transfer-dates.ged");
    const QString da = importato("Sorgente.rdb", file);
    const QString a = env.path("Nuovo.rdb");
    trasferisci(da, a);
    EXPECT_EQ(dateEsportate(a), (QStringList{"1791", "ABT 1724", "AFT MAR 1790"}));
    // Nothing for the closing report to name.
    EXPECT_TRUE(UltimoTrasferimento().puntatoriInvariati.isEmpty());
    EXPECT_TRUE(UltimoTrasferimento().puntatoriSenzaRecord.isEmpty());
    EXPECT_TRUE(UltimoTrasferimento().righeScartate.isEmpty());
}

// Every written form of the date table (qualifiers, periods, ranges, year, month and
// year, day, dual year, B.C., phrases, calendar escapes), into a new archive and into
// one that already holds the safety fixture's records.
TEST_F(TrasferimentoDate, EveryWrittenFormComesBackAfterATransfer) {
    const QString tabella = TestData("gedcom_date_scritte.ged");
    const QString fixture = TestData("safety/transfer-dates.ged");
    const QString da = importato("Tabella.rdb", tabella);
    const QStringList attese = dateScritte(tabella);
    ASSERT_GT(attese.size(), 30);

    const QString nuovo = env.path("Nuovo.rdb");
    trasferisci(da, nuovo);
    EXPECT_EQ(dateEsportate(nuovo).join(" | ").toStdString(), attese.join(" | ").toStdString());

    const QString pieno = importato("Pieno.rdb", fixture);
    trasferisci(da, pieno);
    QStringList tutte = attese + dateScritte(fixture);
    tutte.sort();
    EXPECT_EQ(dateEsportate(pieno).join(" | ").toStdString(), tutte.join(" | ").toStdString());
}

// The rows themselves: a date's stored form and its written form both arrive, beside
// the same day values.
TEST_F(TrasferimentoDate, ADateRowArrivesWithBothItsForms) {
    const QString da = importato("Sorgente.rdb", TestData("safety/transfer-dates.ged"));
    DbArchivio = WsArchivio.OpenDatabase(da, true, false, PasswordArchivio());
    const QString sql = "SELECT TagTesto, TagData1, TagData2, TagNota FROM Dati WHERE TagTipo = 'DATE' ORDER BY TagKey";
    QVector<QVariantList> prima;
    for (auto rs = DbArchivio->OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
        prima << QVariantList{rs.Fields(0), rs.Fields(1), rs.Fields(2), rs.Fields(3)};
    DbArchivio->Close();
    DbArchivio.reset();
    ASSERT_EQ(prima.size(), 3);
    EXPECT_FALSE(prima[0][3].isNull());  // "ABT 1724" says more than its stored form

    const QString a = env.path("Nuovo.rdb");
    trasferisci(da, a);
    DbArchivio = WsArchivio.OpenDatabase(a, true, false, PasswordArchivio());
    QVector<QVariantList> dopo;
    for (auto rs = DbArchivio->OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
        dopo << QVariantList{rs.Fields(0), rs.Fields(1), rs.Fields(2), rs.Fields(3)};
    EXPECT_EQ(dopo, prima);
}

}  // namespace
