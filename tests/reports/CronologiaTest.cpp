#include "reports/Cronologia.h"
#include "reports/CronologiaComune.h"
#include "windows/Finestre.h"
#include "windows/FinestreRelazione.h"

#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "gedcom/GedcomImporta.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Ricerche.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "support/TestEnv.h"
#include "windows/Condivise.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <algorithm>
#include <deque>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QString CRLF = QStringLiteral("\r\n");

class CronologiaStoria : public StoreFixture {
protected:
    struct Aperta {
        std::unique_ptr<RelazioneFinta> finestra;
        std::unique_ptr<RigaRelazione> riga;
    };
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Servizi().NuovaFinestraRelazione = [this](const QString&, const QString&, const CampiRelazione& c) {
            Aperta a;
            a.finestra = std::make_unique<RelazioneFinta>();
            a.riga = std::make_unique<RigaRelazione>(FinestreRelazione, a.finestra.get(), ArchivioCorrente, c);
            IndiceRelazione = a.riga->Riga();
            aperte.push_back(std::move(a));
        };
        OrdineListe = QStringLiteral("ASC");
    }
    void TearDown() override {
        AvanzamentoCronologia = nullptr;
        aperte.clear();
        Interruzione = 0;
        StoreFixture::TearDown();
    }
    RelazioneFinta& ultima() { return *aperte.back().finestra; }
    void riga(const QString& id, const QString& tipo, const QString& prop, qint64 key, const QVariant& testo = {},
              const QVariant& nota = {}, const QVariant& data1 = {}) {
        DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota, TagData1) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {id, tipo, prop, key, testo, nota, data1});
    }
    // A dated event of a record: the event row and its exact DATE below it.
    void evento(const QString& id, const QString& tag, qint64 key, double giorno) {
        riga(id, tag, id, key);
        riga(id, QStringLiteral("DATE"), QString::number(key), key + 100000, QStringLiteral("!!/$$"), {}, giorno);
    }
    void persona(const QString& id, const QString& nome, const QString& sesso) {
        DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)"), {id, nome, sesso});
    }
    void coniuge(const QString& id, const QString& fam) {
        DbArchivio->Execute(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES (?, ?, 1)"),
                            {id, fam});
    }
    QString lista(quint8 modo, quint8 cambiamenti = 0, int calendario = 0, int tipi = 0) {
        const RelazioneTenuta finestra = ApriFinestraRelazione(modo + 2, QString());
        EsitoAnnullato = 0;
        StoriaRiempi(finestra, modo, cambiamenti, false, false, false, false, calendario, tipi);
        return ultima().testo;
    }
    // The records of a GEDCOM file imported into the open archive.
    void importa(const QString& file) {
        ui->messageAnswers.push_back(6);
        QString f = file;
        QString archivio = ArchivioCorrente;
        GedImporta(12, f, archivio, false, QString());
        ui->messageAnswers.clear();
    }
    // The positions of the texts in a listing, -1 for one not there.
    static QVector<qsizetype> posizioni(const QString& t, const QStringList& testi) {
        QVector<qsizetype> p;
        for (const QString& x : testi) p << t.indexOf(x);
        return p;
    }
    std::deque<Aperta> aperte;
};

TEST_F(CronologiaStoria, TheListingSaysWhetherItWasWritten) {
    // No report window to write into: nothing listed.
    EXPECT_FALSE(StoriaRiempi({}, 0, 0, false, false, false, false, 0, 0));
    // An archive without dated events still gets its listing, which says so.
    const RelazioneTenuta finestra = ApriFinestraRelazione(2, QString());
    EXPECT_TRUE(StoriaRiempi(finestra, 0, 0, false, false, false, false, 0, 0));
    EXPECT_TRUE(ultima().testo.contains(VocStr(506)));
}

TEST_F(CronologiaStoria, RomanExactDateEndsWithTheYearOfRome) {
    bool saltata = true;
    const QString r = RigaDataCronologia(5, QStringLiteral("!!/$$"), vb::DateSerial(1950, 3, 20), {}, false, &saltata);
    EXPECT_FALSE(saltata);
    EXPECT_TRUE(r.endsWith(QStringLiteral(" MMDCCIII"))) << r.toStdString();
}

TEST_F(CronologiaStoria, DayTheCalendarCannotHoldShowsText745) {
    bool saltata = true;
    // Years before 100 are outside every conversion: a day of the year 50.
    const double anno50 = -675000;
    for (int calendario : {1, 3, 4, 5}) {
        EXPECT_EQ(RigaDataCronologia(calendario, QStringLiteral("!!/$$"), anno50, {}, false, &saltata),
                  VocStr(745))
            << calendario;
        EXPECT_FALSE(saltata);
    }
}

TEST_F(CronologiaStoria, OneDayMatchesInTheChosenCalendar) {
    // 15 March 1950 (Gregorian) is 2 March in the Julian calendar.
    evento(QStringLiteral("I1"), QStringLiteral("BIRT"), 10000000, vb::DateSerial(1950, 3, 15));
    persona(QStringLiteral("I1"), QStringLiteral("Anna /Rossi/"), QStringLiteral("F"));
    struct Caso {
        int calendario, giorno, mese;
        bool elencata;
    };
    for (const Caso& c : {Caso{0, 15, 3, true}, Caso{0, 2, 3, false}, Caso{1, 2, 3, true}, Caso{1, 15, 3, false}}) {
        GiornoOggi = quint8(c.giorno);
        MeseOggi = quint8(c.mese);
        const QString t = lista(1, 0, c.calendario);
        EXPECT_EQ(t.contains(QStringLiteral("Anna /Rossi/ I1")), c.elencata) << c.calendario << " " << c.giorno;
        EXPECT_EQ(t.contains(VocStr(506)), !c.elencata);
    }
}

TEST_F(CronologiaStoria, AMalformedDateShowsTheErrorTextAndIsReportedOnce) {
    persona(QStringLiteral("I1"), QStringLiteral("Anna /Rossi/"), QStringLiteral("F"));
    for (qint64 key : {10000000, 20000000}) {
        riga(QStringLiteral("I1"), QStringLiteral("BIRT"), QStringLiteral("I1"), key);
        riga(QStringLiteral("I1"), QStringLiteral("DATE"), QString::number(key), key + 100000,
             QStringLiteral("!!ABT senza barra"), {}, vb::DateSerial(1900, 1, 1));
    }
    const QString t = lista(0);
    EXPECT_EQ(t.count(QStringLiteral("Errore di conversione")), 2) << t.toStdString();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({59}));
}

TEST_F(CronologiaStoria, ChangesOptionChoosesTheDatesUnderChan) {
    persona(QStringLiteral("I1"), QStringLiteral("Anna /Rossi/"), QStringLiteral("F"));
    evento(QStringLiteral("I1"), QStringLiteral("BIRT"), 10000000, vb::DateSerial(1900, 1, 1));
    // A date straight under its record, without parent tag.
    riga(QStringLiteral("I1"), QStringLiteral("DATE"), QStringLiteral("I1"), 20000000, QStringLiteral("!!/$$"), {},
         vb::DateSerial(1901, 1, 1));
    evento(QStringLiteral("E3"), QStringLiteral("CHAN"), 30000000, vb::DateSerial(2000, 1, 1));
    evento(QStringLiteral("S1"), QStringLiteral("PUBL"), 10000000, vb::DateSerial(1800, 1, 1));
    const QString unione = VocStr(277);

    const QString eventi = lista(0, 1);
    EXPECT_TRUE(eventi.contains(QStringLiteral("Anna /Rossi/ I1") + CRLF + CRLF));
    EXPECT_TRUE(eventi.contains(CRLF + unione + QStringLiteral("Anna /Rossi/ I1")));   // no tag name
    EXPECT_FALSE(eventi.contains(QStringLiteral("E3")));
    // A source's line ends with its ID, once.
    EXPECT_TRUE(eventi.contains(unione + QStringLiteral("S1") + CRLF + CRLF));
    EXPECT_FALSE(eventi.contains(QStringLiteral("S1 S1")));

    const QString cambi = lista(0, 2);
    EXPECT_FALSE(cambi.contains(QStringLiteral("I1")));
    const qsizetype e3 = cambi.indexOf(unione + QStringLiteral("E3 E3") + CRLF + CRLF);
    ASSERT_GE(e3, 0) << cambi.toStdString();
    // The line starts with the parent's tag name, right after the date line.
    const qsizetype inizio = cambi.lastIndexOf(CRLF, e3) + 2;
    EXPECT_FALSE(cambi.mid(inizio, e3 - inizio).isEmpty());
}

TEST_F(CronologiaStoria, EmptyListingHasItsHeadingsAndText506) {
    lista(0);
    auto& i0 = ultima().intestazioni;
    ASSERT_EQ(i0.size(), 2);
    EXPECT_EQ(i0[0].dimensione, 22);
    EXPECT_EQ(i0[1].testo, VocStr(318) + CRLF + CRLF);
    EXPECT_TRUE(ultima().testo.endsWith(VocStr(506)));

    GiornoOggi = 7;
    MeseOggi = 5;
    lista(1, 0, 3);
    auto& i1 = ultima().intestazioni;
    ASSERT_EQ(i1.size(), 4);
    EXPECT_EQ(i1[2].dimensione, 22);
    EXPECT_EQ(i1[3].dimensione, 66);
    EXPECT_EQ(i1[3].testo, QStringLiteral("7") + CRLF + CRLF);
    EXPECT_TRUE(ultima().testo.endsWith(QStringLiteral("7") + CRLF + CRLF + VocStr(506)));
}

TEST_F(CronologiaStoria, AbortInOneDayListingKeepsTheBlocksListed) {
    persona(QStringLiteral("I1"), QStringLiteral("Anna /Rossi/"), QStringLiteral("F"));
    for (int i = 0; i < 130; ++i) evento(QStringLiteral("I1"), QStringLiteral("BIRT"), 10000000LL * (i + 1), vb::DateSerial(1800 + i, 6, 1));
    AvanzamentoCronologia = [](qint64 n) {
        if (n == 120) Interruzione = 1;
    };
    GiornoOggi = 1;
    MeseOggi = 6;
    const QString t = lista(1);
    EXPECT_EQ(t.count(QStringLiteral("Anna /Rossi/ I1") + CRLF + CRLF), 120);
    EXPECT_FALSE(t.contains(VocStr(506)));
    ASSERT_EQ(ultima().intestazioni.size(), 4);
    // The day heading is written before the entries.
    EXPECT_LT(t.indexOf(ultima().intestazioni[3].testo), t.indexOf(QStringLiteral("Anna")));
}

TEST_F(CronologiaStoria, FamilyCaptionTakesTheFirstTwoSpouses) {
    persona(QStringLiteral("I1"), QStringLiteral("Mario"), QStringLiteral("M"));
    persona(QStringLiteral("I2"), QStringLiteral("Anna"), QStringLiteral("F"));
    persona(QStringLiteral("I3"), QStringLiteral("Zeno"), QStringLiteral("U"));
    coniuge(QStringLiteral("I1"), QStringLiteral("F1"));
    coniuge(QStringLiteral("I2"), QStringLiteral("F2"));
    coniuge(QStringLiteral("I1"), QStringLiteral("F2"));
    coniuge(QStringLiteral("I3"), QStringLiteral("F2"));
    EXPECT_EQ(NomeFamiglia(QStringLiteral("F1")), QStringLiteral("Mario"));
    EXPECT_EQ(NomeFamiglia(QStringLiteral("F2")), QStringLiteral("Anna ") + VocStr(278) + QStringLiteral(" Mario"));
    EXPECT_EQ(NomeFamiglia(QStringLiteral("F9")), QString());
    EXPECT_EQ(UnisciConiugi({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, QStringLiteral("e")),
              QStringLiteral("A e B"));
}

TEST_F(CronologiaStoria, NoteTagGivesOneNoteOfTheChosenRows) {
    riga(QStringLiteral("I1"), QStringLiteral("NOTE"), QStringLiteral("I1"), 10000000, {}, QStringLiteral("prima"));
    riga(QStringLiteral("I1"), QStringLiteral("NOTE"), QStringLiteral("I1"), 20000000, {}, QStringLiteral("seconda"));
    riga(QStringLiteral("I2"), QStringLiteral("BIRT"), QStringLiteral("I2"), 10000000);
    riga(QStringLiteral("I2"), QStringLiteral("NOTE"), QStringLiteral("10000000"), 10100000, {}, QStringLiteral("sotto"));
    EXPECT_EQ(NoteTag(QStringLiteral("I1"), false), CRLF + QStringLiteral("prima"));
    EXPECT_EQ(NoteTag(QStringLiteral("I1"), true), CRLF + QStringLiteral("prima"));
    EXPECT_EQ(NoteTag(QStringLiteral("I2"), false), QString());
    EXPECT_EQ(NoteTag(QStringLiteral("I2"), true), CRLF + QStringLiteral("sotto"));
}

// The sheets.
TEST_F(CronologiaStoria, SheetsOfAnEmptyArchiveWriteNothing) {
    EXPECT_TRUE(SchedeIndividuiRiempi(ApriFinestraRelazione(17, QString()), OrdineSchede::Nome));
    EXPECT_TRUE(ultima().documento.toPlainText().isEmpty());
}

TEST_F(CronologiaStoria, SheetWithoutRelativesEndsWithTheRule) {
    persona(QStringLiteral("I1"), QStringLiteral("Anna /Rossi/"), QStringLiteral("F"));
    riga(QStringLiteral("I1"), QStringLiteral("OBJE"), QStringLiteral("I1"), 10000000, QStringLiteral("O1"));
    SchedeIndividuiRiempi(ApriFinestraRelazione(17, QString()), OrdineSchede::Nome);
    const QString t = ultima().documento.toPlainText();
    EXPECT_TRUE(t.contains(QStringLiteral("Anna /Rossi/ I1 F")));
    // The object without files gives its line and nothing else.
    EXPECT_TRUE(t.contains(QStringLiteral(": O1\n"))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QString(54, QLatin1Char('_')) + QStringLiteral("\n\n"))) << t.toStdString();
    EXPECT_EQ(aperte.size(), 1u);
}

TEST_F(CronologiaStoria, SheetsPast150000CharactersStayInTheOneWindow) {
    persona(QStringLiteral("I1"), QStringLiteral("Anna"), QStringLiteral("F"));
    persona(QStringLiteral("I2"), QStringLiteral("Bruno"), QStringLiteral("M"));
    persona(QStringLiteral("I3"), QStringLiteral("Carla"), QStringLiteral("F"));
    riga(QStringLiteral("I1"), QStringLiteral("NOTE"), QStringLiteral("I1"), 10000000, {}, QString(150000, QLatin1Char('x')));
    riga(QStringLiteral("I2"), QStringLiteral("NOTE"), QStringLiteral("I2"), 10000000, {}, QString(150000, QLatin1Char('y')));
    SchedeIndividuiRiempi(ApriFinestraRelazione(17, QString()), OrdineSchede::Nome);
    ASSERT_EQ(aperte.size(), 1u);
    const QString t = aperte[0].finestra->documento.toPlainText();
    EXPECT_GT(t.size(), 300000);
    EXPECT_LT(t.indexOf(QStringLiteral("Anna I1 F")), t.indexOf(QStringLiteral("Bruno I2 M")));
    EXPECT_LT(t.indexOf(QStringLiteral("Bruno I2 M")), t.indexOf(QStringLiteral("Carla I3 F")));
    EXPECT_EQ(t.count(QString(54, QLatin1Char('_'))), 3);
}

TEST_F(CronologiaStoria, SortClausesAreTheThreeFixedOnes) {
    persona(QStringLiteral("I10"), QStringLiteral("Anna /Zeta/"), QStringLiteral("F"));
    persona(QStringLiteral("I9"), QStringLiteral("Bruno /Alfa/"), QStringLiteral("M"));
    struct Caso {
        OrdineSchede ordine;
        const char* primo;
    };
    for (const Caso& c : {Caso{OrdineSchede::Nome, "Anna"}, Caso{OrdineSchede::Cognome, "Bruno"}, Caso{OrdineSchede::Codice, "Bruno"}}) {
        aperte.clear();
        AzzeraFinestre();
        SchedeIndividuiRiempi(ApriFinestraRelazione(17, QString()), c.ordine);
        const QString t = aperte.back().finestra->documento.toPlainText();
        EXPECT_TRUE(t.trimmed().startsWith(QLatin1String(c.primo))) << int(c.ordine);
    }
}

TEST_F(CronologiaStoria, ListedLinesTakeThePlainBodyStyleNotTheHeadingsSize) {
    persona(QStringLiteral("I1"), QStringLiteral("Anna /Rossi/"), QStringLiteral("F"));
    evento(QStringLiteral("I1"), QStringLiteral("BIRT"), 10000000, vb::DateSerial(1900, 1, 1));
    lista(0);
    ASSERT_EQ(ultima().intestazioni.last().dimensione, 22);
    // The caret the lines are written with: 10 points, left-aligned, whatever the heading was.
    const QTextCursor c = ultima().cursore;
    EXPECT_EQ(c.charFormat().fontPointSize(), 10);
    EXPECT_EQ(int(c.blockFormat().alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignLeft));
    EXPECT_EQ(c.blockFormat().leftMargin(), 0);
}

// Years before 100 and before our era have no day values: those dates are held as written,
// as a dual year is. The listing by date still places each by its year, in every calendar,
// its date line showing what was written (its calendar named where it is not the listing's).
TEST_F(CronologiaStoria, DatesWithoutDayValuesStandInTheirPlaceInEveryCalendar) {
    importa(TestData("safety/early-years.ged"));
    // 15 MAR 44 B.C., 40, 250, 1066 and 5 JAN 1065/66 (a day of 1066 counted from 1 January).
    const QStringList nomi = {"Gaio Giulio /Cesare/", "Aulo /Plauzio/", "Cipriano /Cartagine/", "Guglielmo /Normandia/",
                              "Edoardo /Confessore/"};
    for (int calendario = 0; calendario <= 5; ++calendario) {
        SCOPED_TRACE(calendario);
        const QString t = lista(0, 1, calendario);
        const QVector<qsizetype> p = posizioni(t, nomi);
        ASSERT_GE(p[0], 0) << t.toStdString();
        for (int i = 1; i < nomi.size(); ++i) EXPECT_GT(p[i], p[i - 1]) << nomi[i].toStdString() << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(VocStr(506)));
        EXPECT_FALSE(t.contains(VocStr(20500)));
        // Not even the Hijri calendar, which begins in 622, says it cannot convert them.
        EXPECT_FALSE(t.contains(VocStr(745)));
        // The date line above Caesar's entry.
        const qsizetype fine = t.lastIndexOf(CRLF, p[0] - 1);
        const QString data = t.mid(t.lastIndexOf(CRLF, fine - 1) + 2, fine - t.lastIndexOf(CRLF, fine - 1) - 2);
        EXPECT_TRUE(data.contains(QStringLiteral("44") + VocStr(10256))) << data.toStdString();
        EXPECT_EQ(data.contains(VocStr(10257)), calendario != 0) << data.toStdString();
    }
}

// A listing of one day or by month and day places a date held as written when it names its
// day and month in the listing's calendar; it tells how many other dated events it cannot
// place.
TEST_F(CronologiaStoria, DatesWithoutDayValuesOnTheirDayAndByMonthAndDay) {
    importa(TestData("safety/early-years.ged"));
    const QString nonCollocate = VocStr(20500) + QStringLiteral(": ");
    GiornoOggi = 15;
    MeseOggi = 3;
    const QString oggi = lista(1, 1, 0);
    EXPECT_TRUE(oggi.contains(QStringLiteral("Gaio Giulio /Cesare/ I"))) << oggi.toStdString();
    EXPECT_FALSE(oggi.contains(QStringLiteral("Confessore")));
    // Only "40" has no day and month.
    EXPECT_TRUE(oggi.contains(nonCollocate + QStringLiteral("1"))) << oggi.toStdString();
    // In the Julian calendar none of the three written Gregorian dates has its day.
    const QString giuliano = lista(1, 1, 1);
    EXPECT_FALSE(giuliano.contains(QStringLiteral("Cesare")));
    EXPECT_TRUE(giuliano.contains(nonCollocate + QStringLiteral("3"))) << giuliano.toStdString();

    // By month and day: 1 January 250 and 1066 (the first days of those years), 5 January
    // 1066, 15 March 44 B.C., each under its month's heading.
    const QString mesi = lista(2, 1, 0);
    const QVector<qsizetype> p = posizioni(mesi, {"Cartagine", "Normandia", "Confessore", "Cesare"});
    ASSERT_GE(p[0], 0) << mesi.toStdString();
    for (int i = 1; i < p.size(); ++i) EXPECT_GT(p[i], p[i - 1]) << mesi.toStdString();
    EXPECT_FALSE(mesi.contains(QStringLiteral("Plauzio")));
    EXPECT_TRUE(mesi.contains(nonCollocate + QStringLiteral("1")));
    const QString marzo = FormatoGregoriano(vb::DateSerial(1900, 3, 1), QStringLiteral("mese"));
    EXPECT_TRUE(std::any_of(ultima().intestazioni.begin(), ultima().intestazioni.end(),
                            [&](const auto& i) { return i.testo.contains(marzo); }));
}

// A date held as text in an archive from before written forms were kept (no TagNota) is
// read from its phrase; a phrase that names no date is no dated event.
TEST_F(CronologiaStoria, ADateHeldAsTextWithoutItsWrittenFormIsReadFromItsPhrase) {
    persona(QStringLiteral("I1"), QStringLiteral("Anna /Rossi/"), QStringLiteral("F"));
    persona(QStringLiteral("I2"), QStringLiteral("Bruno /Rossi/"), QStringLiteral("M"));
    persona(QStringLiteral("I3"), QStringLiteral("Carla /Rossi/"), QStringLiteral("F"));
    evento(QStringLiteral("I1"), QStringLiteral("BIRT"), 10000000, vb::DateSerial(1850, 1, 1));
    riga(QStringLiteral("I2"), QStringLiteral("BIRT"), QStringLiteral("I2"), 10000000);
    riga(QStringLiteral("I2"), QStringLiteral("DATE"), QStringLiteral("10000000"), 10100000, QStringLiteral("!!INT/$$1750/51"));
    riga(QStringLiteral("I3"), QStringLiteral("BIRT"), QStringLiteral("I3"), 10000000);
    riga(QStringLiteral("I3"), QStringLiteral("DATE"), QStringLiteral("10000000"), 10100000,
         QStringLiteral("!!INT/$$dopo la guerra"));
    const QString t = lista(0);
    const QVector<qsizetype> p = posizioni(t, {"Bruno /Rossi/ I2", "Anna /Rossi/ I1"});
    ASSERT_GE(p[0], 0) << t.toStdString();
    EXPECT_GT(p[1], p[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("1750/51") + CRLF)) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Carla")));
}

}  // namespace
