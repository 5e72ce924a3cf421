// The date dialog takes the dates a genealogist types (a year alone, a month and year,
// with each qualifier, in two-date forms, in another calendar), stores what the import
// would store for the same text with its written form beside it, opens on what was
// written, and the export gives it back as entered.
#include "dates/Condivise.h"
#include "dates/Date.h"
#include "gedcom/Codifiche.h"
#include "gedcom/GedcomEsporta.h"
#include "platform/vb/Vb.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "support/AperturaProva.h"
#include "support/DateItaliane.h"
#include "support/FileProva.h"
#include "support/GedcomProva.h"
#include "support/TestEnv.h"
#include "ui/dates/fmData.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

double giorno(int y, int m, int d) { return vb::DateSerial(y, m, d); }

class fmDataScritte : public GedcomFixture {
protected:
    void SetUp() override {
        GedcomFixture::SetUp();
        DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome) VALUES ('I1', 'Ann /Lee/')");
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES ('I1', 'BIRT', 'I1', 30000000)");
        apertura_ = AperturaProva(Modo::Nuovo, QStringLiteral("I1"));   // the dialog opens for a date of I1
    }
    void TearDown() override {
        EditorInCorso = false;
        PilaFinestre.clear();
        FormEditor.clear();
        GedcomFixture::TearDown();
    }
    // A new DATE row under the birth.
    void nuovaRiga() {
        apertura_.chiave = Variante(30000000);
        apertura_.modo = ModoFinestra::NuovaRiga;
    }
    // The dialog on the DATE row written.
    void suRiga(qint64 chiave = 30100000) {
        apertura_.chiave = Variante(chiave);
        apertura_.modo = ModoFinestra::Record;
    }
    Apertura apertura_;   // the date row the dialog is opened on, as its caller gives it
    struct Riga {
        QString testo;
        QVariant data1, data2, scritta;
    };
    Riga riga(qint64 chiave = 30100000) {
        auto rs = DbArchivio->OpenRecordset(
            "SELECT TagTesto, TagData1, TagData2, TagNota FROM Dati WHERE TagIndiId = 'I1' AND TagKey = ?", {chiave});
        if (rs.Eof()) return {};
        return {rs.Fields(0).toString(), rs.Fields(1), rs.Fields(2), rs.Fields(3)};
    }
    static void scrivi(fmData& d, int i, const QString& g, int mese, const QString& a) {
        d.Text1[i]->setText(g);
        d.Combo1[i]->setCurrentIndex(mese - 1);
        d.Text3[i]->setText(a);
    }
    // The DATE values of a UTF-8 export of the archive.
    QStringList esportaDate() {
        OpzioniEsportazione o;
        o.Modo = 1;
        o.Utf8 = true;
        o.File = env.path("date.ged");
        EXPECT_TRUE(EsportaGedcom(o).scritto);
        QStringList out;
        for (const QByteArray& r : RigheFile(o.File)) {
            const QString t = Utf8InUnicode(r);
            if (t.startsWith(QLatin1String("2 DATE "))) out << t.mid(7);  // the events' dates
        }
        return out;
    }

    DateItaliane date;
};

struct Digitata {
    int opzione;                 // qualifier option
    int calendario;              // calendar list entry
    const char* giorno1;
    int mese1;
    const char* anno1;
    const char* giorno2;
    int mese2;
    const char* anno2;
    const char* scritta;         // the written form stored and exported
    const char* testo;           // the stored TagTesto
    double data1, data2;         // the stored days (0: Null)
    const char* mostrata;        // the editor's and the lists' text
};

}  // namespace

// Each form typed: its stored form, its written form, its display text; reopened, the
// dialog shows what was typed; the export writes it as typed.
TEST_F(fmDataScritte, WhatIsTypedIsStoredReopenedAndExportedAsTyped) {
    const Digitata casi[] = {
        {0, 0, "", 0, "1724", "", 0, "", "1724", "!!BETAND/$$", giorno(1724, 1, 1), giorno(1724, 12, 31), "1724"},
        {1, 0, "", 0, "1724", "", 0, "", "ABT 1724", "!!BETAND/$$", giorno(1724, 1, 1), giorno(1724, 12, 31),
         "circa 1724"},
        {2, 0, "", 0, "1724", "", 0, "", "EST 1724", "!!BETAND/$$", giorno(1724, 1, 1), giorno(1724, 12, 31),
         "stimata 1724"},
        {3, 0, "", 0, "1724", "", 0, "", "CAL 1724", "!!BETAND/$$", giorno(1724, 1, 1), giorno(1724, 12, 31),
         "calcolata 1724"},
        {9, 0, "", 0, "1458", "", 0, "", "BEF 1458", "!!BEF/$$", giorno(1458, 1, 1), 0, "prima del 1458"},
        {8, 0, "", 0, "1501", "", 0, "", "AFT 1501", "!!AFT/$$", giorno(1501, 12, 31), 0, "dopo il 1501"},
        {0, 0, "", 3, "1460", "", 0, "", "MAR 1460", "!!/$$", giorno(1460, 3, 1), 0, "mar 1460"},
        {1, 0, "", 3, "1460", "", 0, "", "ABT MAR 1460", "!!ABT/$$", giorno(1460, 3, 1), 0, "circa mar 1460"},
        {7, 0, "", 0, "1850", "", 0, "1860", "BET 1850 AND 1860", "!!BETAND/$$", giorno(1850, 1, 1),
         giorno(1860, 12, 31), "tra il 1850 e il 1860"},
        {4, 0, "", 3, "1850", "", 0, "1851", "FROM MAR 1850 TO 1851", "!!FROMTO/$$", giorno(1850, 3, 1),
         giorno(1851, 12, 31), "dal mar 1850, al 1851"},
        {5, 0, "", 0, "1850", "", 0, "", "FROM 1850", "!!FROM/$$", giorno(1850, 1, 1), 0, "dal 1850"},
        {6, 0, "", 0, "1860", "", 0, "", "TO 1860", "!!TO/$$", giorno(1860, 12, 31), 0, "al 1860"},
        {0, 1, "8", 4, "1926", "", 0, "", "@#DJULIAN@ 8 APR 1926", "!!/$$", giorno(1926, 4, 21), 0, nullptr},
        {1, 1, "", 0, "1700", "", 0, "", "ABT @#DJULIAN@ 1700", "!!BETAND/$$", giorno(1700, 1, 11), giorno(1701, 1, 11),
         "circa 1700 (giuliano)"},
    };
    qint64 chiave = 0;
    QStringList attese;
    for (const Digitata& c : casi) {
        SCOPED_TRACE(c.scritta);
        nuovaRiga();
        {
            fmData d(apertura_);
            d.AllaChiusura = RiportaEsito;  // the test is the opener
            d.show();
            d.List1->setCurrentRow(c.calendario);
            d.Option1[c.opzione]->setChecked(true);
            scrivi(d, 0, c.giorno1, c.mese1, c.anno1);
            if (c.opzione == 4 || c.opzione == 7) scrivi(d, 1, c.giorno2, c.mese2, c.anno2);
            d.Command1->click();
            ASSERT_FALSE(d.isVisible());
            ASSERT_EQ(EsitoAnnullato, 0);
            chiave = d.Esito().chiave.toLongLong();
        }
        const Riga r = riga(chiave);
        EXPECT_EQ(r.scritta.toString(), c.scritta);
        EXPECT_EQ(r.testo, c.testo);
        EXPECT_EQ(r.data1.toDouble(), c.data1);
        EXPECT_EQ(r.data2.isNull(), c.data2 == 0);
        if (c.data2 != 0) EXPECT_EQ(r.data2.toDouble(), c.data2);
        const QString mostrata = ComponiDate(r.testo, Variante::DaDb(r.data1), Variante::DaDb(r.data2),
                                             Variante::DaDb(r.scritta));
        if (c.mostrata) EXPECT_EQ(mostrata, c.mostrata);
        else EXPECT_EQ(mostrata, ComponiDate(r.testo, Variante::DaDb(r.data1), Variante::DaDb(r.data2)));
        attese << c.scritta;

        // Reopened: the qualifier, the calendar and only the parts typed.
        suRiga(chiave);
        fmData e(apertura_);
        e.AllaChiusura = RiportaEsito;  // the test is the opener
        e.show();
        EXPECT_TRUE(e.Option1[c.opzione]->isChecked());
        EXPECT_EQ(e.List1->currentRow(), c.calendario);
        EXPECT_EQ(e.Text1[0]->text(), c.giorno1);
        EXPECT_EQ(e.Combo1[0]->currentIndex(), c.mese1 - 1);
        EXPECT_EQ(e.Text3[0]->text(), c.anno1);
        // The moon stands for a day: a date without its day shows none.
        EXPECT_EQ(e.CellaLunaMostrata() >= 0, *c.giorno1 != '\0');
        // OK with nothing changed writes nothing.
        e.Command1->click();
        EXPECT_EQ(EsitoAnnullato, 1);
        EXPECT_EQ(riga(chiave).scritta.toString(), c.scritta);
    }
    EXPECT_EQ(esportaDate().join(" | ").toStdString(), attese.join(" | ").toStdString());
}

// Impossible dates are still refused, naming the date: a day without its month, 31
// February, a year no day serial holds, a month without its day in another calendar.
TEST_F(fmDataScritte, ImpossibleDatesAreStillRefused) {
    const struct { int opzione, calendario; const char* g; int m; const char* a; const char* g2; int m2; const char* a2; const char* data; } casi[] = {
        {0, 0, "12", 0, "1850", "", 0, "", "1"},
        {0, 0, "31", 2, "1850", "", 0, "", "1"},
        {1, 0, "", 0, "50", "", 0, "", "1"},
        {0, 0, "", 0, "", "", 0, "", "1"},
        {0, 1, "", 3, "1460", "", 0, "", "1"},
        {7, 0, "", 0, "1850", "", 0, "", "2"},
        {7, 0, "", 0, "1850", "31", 0, "1851", "2"},
    };
    nuovaRiga();
    for (const auto& c : casi) {
        fmData d(apertura_);
        d.AllaChiusura = RiportaEsito;  // the test is the opener
        d.show();
        d.List1->setCurrentRow(c.calendario);
        d.Option1[c.opzione]->setChecked(true);
        scrivi(d, 0, c.g, c.m, c.a);
        if (c.opzione == 7) scrivi(d, 1, c.g2, c.m2, c.a2);
        ui->messages.clear();
        d.Command1->click();
        EXPECT_TRUE(d.isVisible()) << c.a;
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{70}) << c.a;
        EXPECT_EQ(ParametroMessaggio[1], c.data) << c.a;
    }
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'DATE'").toInt(), 0);
}

// A date imported with a written form and changed in the dialog exports its new written
// form; the old one is gone.
TEST_F(fmDataScritte, ADateEditedAfterImportExportsItsNewForm) {
    importa(scriviGed("p.ged", {"0 HEAD", "1 CHAR UTF-8", "0 @I7@ INDI", "1 NAME Bo /Ek/", "1 BIRT", "2 DATE abt 1724",
                                "1 DEAT", "2 DATE BET MAR 1790 AND 1791", "0 TRLR"}));
    ASSERT_EQ(EsitoAnnullato, 0);
    const QString id = DbArchivio->Scalar("SELECT IndiId FROM Individuo WHERE Nome = 'Bo /Ek/'").toString();
    const qint64 nascita =
        DbArchivio->Scalar("SELECT TagKey FROM Dati WHERE TagIndiId = ? AND TagTipo = 'DATE' ORDER BY TagKey", {id})
            .toLongLong();
    EXPECT_EQ(esportaDate().join(" | ").toStdString(), "ABT 1724 | BET MAR 1790 AND 1791");

    apertura_.id = id;
    suRiga(nascita);
    {
        fmData d(apertura_);
        d.AllaChiusura = RiportaEsito;  // the test is the opener
        d.show();
        EXPECT_TRUE(d.Option1[1]->isChecked());
        EXPECT_EQ(d.Text3[0]->text(), "1724");
        EXPECT_EQ(d.Text1[0]->text(), "");
        d.Option1[9]->setChecked(true);
        scrivi(d, 0, "", 6, "1730");
        d.Command1->click();
        ASSERT_FALSE(d.isVisible());
    }
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagNota FROM Dati WHERE TagIndiId = ? AND TagKey = ?", {id, nascita}).toString(),
              "BEF JUN 1730");
    EXPECT_EQ(esportaDate().join(" | ").toStdString(), "BEF JUN 1730 | BET MAR 1790 AND 1791");

    // A path that changes the day but not the written form: the stored form is written.
    DbArchivio->Execute("UPDATE Dati SET TagData1 = ? WHERE TagIndiId = ? AND TagKey = ?", {giorno(1730, 6, 2), id, nascita});
    EXPECT_EQ(esportaDate().join(" | ").toStdString(), "BEF 2 JUN 1730 | BET MAR 1790 AND 1791");
}
