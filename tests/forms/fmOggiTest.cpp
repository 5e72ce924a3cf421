#include "reports/Cronologia.h"
#include "reports/RelazioneRecord.h"
#include "ui/reports/fmOggi.h"
#include "ui/reports/fmRelArc.h"
#include "windows/Apertura.h"
#include "windows/FinestreRelazione.h"

#include "dates/Calendari.h"
#include "dates/Condivise.h"
#include "platform/vb/Vb.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QtTest/QTest>
#include <QLabel>
#include <deque>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QString CRLF = QStringLiteral("\r\n");

class DialoghiCronologia : public StoreFixture {
protected:
    struct Aperta {
        int tipo;
        std::unique_ptr<RelazioneFinta> finestra;
        std::unique_ptr<RigaRelazione> riga;
    };
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        Servizi().NuovaFinestraRelazione = [this](const QString& titolo, const QString&, const CampiRelazione& c) {
            Aperta a;
            a.tipo = 0;
            for (int t = 1; t <= 17; ++t)
                if (TitoloRelazione(t) == titolo) a.tipo = t;
            a.finestra = std::make_unique<RelazioneFinta>();
            a.riga = std::make_unique<RigaRelazione>(FinestreRelazione, a.finestra.get(), ArchivioCorrente, c);
            IndiceRelazione = a.riga->Riga();
            aperte.push_back(std::move(a));
        };
        calendarioPrima = CalendarioCorrente;
    }
    void TearDown() override {
        CalendarioCorrente = calendarioPrima;
        aperte.clear();
        StoreFixture::TearDown();
    }
    void evento(const QString& id, qint64 key, double giorno) {
        DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES (?, 'BIRT', ?, ?)"),
                            {id, id, key});
        DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1) "
                                           "VALUES (?, 'DATE', ?, ?, '!!/$$', ?)"),
                            {id, QString::number(key), key + 100000, giorno});
    }
    QString archivio;
    quint8 calendarioPrima = 0;
    std::deque<Aperta> aperte;
};

TEST_F(DialoghiCronologia, OpensWithTheDisplayCalendarAndDisabledNotes) {
    CalendarioCorrente = 3;
    fmOggi d;
    EXPECT_EQ(d.List1->count(), 6);
    EXPECT_EQ(d.Calendario(), 3);
    EXPECT_FALSE(d.Frame1->isEnabled());
    for (auto* c : d.Check1) {
        EXPECT_TRUE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
    const QDate oggi = QDate::currentDate();
    const DataCalendarioRec h = DataInCalendario(3, vb::DateSerial(oggi.year(), oggi.month(), oggi.day()));
    EXPECT_EQ(d.Slider1[0]->value(), h.Giorno);
    EXPECT_EQ(d.Slider1[1]->value(), h.Mese);
    EXPECT_EQ(d.Slider1[1]->maximum(), 13);
}

TEST_F(DialoghiCronologia, MonthSliderSetsTheDayMaximum) {
    struct Caso {
        int calendario, mese, massimo;
    };
    for (const Caso& c : {Caso{0, 2, 29}, Caso{1, 2, 29}, Caso{5, 2, 29}, Caso{0, 4, 30}, Caso{0, 1, 31}, Caso{3, 13, 29},
                          Caso{3, 1, 30}, Caso{4, 13, 6}, Caso{4, 5, 30}, Caso{2, 1, 30}}) {
        fmOggi d;
        d.List1->setCurrentRow(c.calendario);
        if (c.calendario == 3 || c.calendario == 4) EXPECT_EQ(d.Slider1[1]->maximum(), 13);
        d.Slider1[1]->setValue(1);
        d.Slider1[0]->setValue(31);
        d.Slider1[1]->setValue(c.mese);
        EXPECT_EQ(d.Slider1[0]->maximum(), c.massimo) << c.calendario << "/" << c.mese;
        EXPECT_LE(d.Slider1[0]->value(), c.massimo);
    }
}

TEST_F(DialoghiCronologia, CalendarOrderSelectsGregorianAndDisablesTheChoices) {
    fmOggi d;
    d.List1->setCurrentRow(2);
    d.Option2[1]->click();
    EXPECT_TRUE(d.Frame1->isEnabled());
    d.Option2[2]->click();
    EXPECT_EQ(d.Calendario(), 0);
    EXPECT_FALSE(d.Frame3->isEnabled());
    EXPECT_FALSE(d.Frame1->isEnabled());
    const QDate oggi = QDate::currentDate();
    EXPECT_EQ(d.Slider1[0]->value(), oggi.day());
    EXPECT_EQ(d.Slider1[1]->value(), oggi.month());
}

TEST_F(DialoghiCronologia, NoNotesPassesNoNoteFlags) {
    // A noted individual: the note shows only when a notes option is chosen.
    DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I1', 'Anna', 'F')"));
    DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagNota) "
                                       "VALUES ('I1', 'NOTE', 'I1', 90000000, 'annotata')"));
    evento(QStringLiteral("I1"), 10000000, vb::DateSerial(1900, 1, 1));
    for (int opzione : {0, 1}) {
        fmOggi d;
        d.Option4[size_t(opzione)]->click();
        OggiRiempi(0, &d);
        ASSERT_FALSE(aperte.empty());
        EXPECT_EQ(aperte.back().tipo, 2);
        EXPECT_EQ(aperte.back().finestra->testo.contains(QStringLiteral("annotata")), opzione == 1) << opzione;
    }
}

TEST_F(DialoghiCronologia, CloseLeavesTheDisplayCalendar) {
    CalendarioCorrente = 1;
    fmOggi d;
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    d.List1->setCurrentRow(2);
    d.Command2->click();
    EXPECT_EQ(CalendarioCorrente, 1);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_TRUE(aperte.empty());
}

TEST_F(DialoghiCronologia, StartUpListsTodayInTheHebrewCalendar) {
    CalendarioCorrente = 3;
    const QDate oggi = QDate::currentDate();
    const double adesso = vb::DateSerial(oggi.year(), oggi.month(), oggi.day());
    const DataCalendarioRec h = DataInCalendario(3, adesso);
    DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I1', 'Oggi', 'F')"));
    DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I2', 'Altro', 'M')"));
    // A day of another year with the same Hebrew day and month, and one with the same
    // Gregorian day only.
    double stesso = 0;
    for (double g = adesso - 400; g > adesso - 800; --g) {
        const DataCalendarioRec x = DataInCalendario(3, g);
        if (x.Mese == h.Mese && x.Giorno == h.Giorno) {
            stesso = g;
            break;
        }
    }
    ASSERT_NE(stesso, 0);
    evento(QStringLiteral("I1"), 10000000, stesso);
    evento(QStringLiteral("I2"), 10000000, vb::DateSerial(oggi.year() - 1, oggi.month(), oggi.day()) == stesso ? stesso + 1
                                                                                                           : vb::DateSerial(oggi.year() - 1, oggi.month(), oggi.day()));
    ImpostaOggi();
    EXPECT_EQ(GiornoOggi, h.Giorno);
    EXPECT_EQ(MeseOggi, h.Mese);
    OggiRiempi(1);
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte.back().tipo, 3);
    EXPECT_TRUE(aperte.back().finestra->testo.contains(QStringLiteral("Oggi I1")));
    EXPECT_FALSE(aperte.back().finestra->testo.contains(QStringLiteral("Altro I2")));
}

TEST_F(DialoghiCronologia, ArchiveDialogEnablesByItsChoices) {
    fmRelArc d;
    EXPECT_FALSE(d.Command3->isEnabled());
    d.Chk[3]->click();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(d.Option1[size_t(i)]->isEnabled());
    d.Chk[4]->click();
    EXPECT_FALSE(d.Option1[0]->isEnabled());
    d.Chk[3]->click();
    EXPECT_TRUE(d.Option1[0]->isEnabled());
    d.Option1[4]->click();
    EXPECT_FALSE(d.Frame1->isEnabled());
    d.Option1[3]->click();
    EXPECT_TRUE(d.Frame1->isEnabled());
}

TEST_F(DialoghiCronologia, ArchiveDialogRefusesAMissingArchive) {
    for (const QString& percorso : {QString(), archivio + QStringLiteral(".manca")}) {
        ArchivioCorrente = percorso;
        fmRelArc d;
        d.show();
        d.Command1->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(aperte.empty());
        ASSERT_FALSE(ui->messageNumbers().isEmpty());
        EXPECT_EQ(ui->messageNumbers().last(), 215);
    }
}

TEST_F(DialoghiCronologia, ElevenUntickedKindsStillOpenTheRecordReport) {
    DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I1', 'Anna', 'F')"));
    fmRelArc d;
    for (auto* c : d.Chk) c->setChecked(false);
    d.Command1->click();
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte.back().tipo, 1);
    EXPECT_FALSE(aperte.back().finestra->documento.toPlainText().contains(QStringLiteral("Anna")));
}

TEST_F(DialoghiCronologia, ArchiveDialogWritesTheSheets) {
    DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I1', 'Anna', 'F')"));
    fmRelArc d;
    d.Option1[4]->click();
    d.Command1->click();
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte.back().tipo, 17);
    EXPECT_TRUE(aperte.back().finestra->documento.toPlainText().contains(QStringLiteral("Anna I1 F")));
}

// The archive report dialog keeps its size and its place, centred over its window, while
// a run writes its progress into it: a progress text longer than the dialog (the long
// names of the sheets) is cut short on one line and read whole in the tip, and never
// widens the dialog towards the screen's edge. Run by the mouse.
TEST_F(DialoghiCronologia, TheArchiveReportDialogStaysCentredOverItsWindowWhileItRuns) {
    const QString lungo = QStringLiteral("Bartolomeo Giovanni Maria /Castelfranchi di Garfagnana");
    for (int i = 1; i <= 4; ++i)
        DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, 'M')"),
                            {QStringLiteral("I%1").arg(i), lungo + QStringLiteral(" %1/").arg(i)});
    QWidget finestra;
    finestra.resize(700, 500);
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    fmRelArc d(&finestra);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QRect prima = d.frameGeometry();
    const QRect schermo = d.screen()->availableGeometry();
    EXPECT_LE(std::abs(prima.center().x() - finestra.frameGeometry().center().x()), 2);
    QRadioButton* schede = d.Option1[4];
    QTest::mouseClick(schede, Qt::LeftButton, {}, QPoint(8, schede->height() / 2));
    ASSERT_TRUE(schede->isChecked());
    // At each sheet the dialog as the user sees it, showing the name of the sheet before.
    int passi = 0;
    QString mostrato;
    AvanzamentoSchede = [&](const QString&) {
        QApplication::processEvents();
        ++passi;
        EXPECT_EQ(d.frameGeometry(), prima) << "sheet " << passi;
        EXPECT_TRUE(schermo.contains(d.frameGeometry())) << "sheet " << passi;
        if (d.Label1->text().size() > mostrato.size()) mostrato = d.Label1->text();
    };
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    AvanzamentoSchede = nullptr;
    EXPECT_EQ(passi, 4);
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte.back().tipo, 17);
    // The names were longer than the dialog: it kept its width all the same.
    EXPECT_TRUE(mostrato.startsWith(lungo)) << mostrato.toStdString();
    EXPECT_GT(d.Label1->fontMetrics().horizontalAdvance(mostrato), d.Label1->width());
}

}  // namespace
