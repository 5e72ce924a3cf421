#include "dates/Condivise.h"
#include "platform/registry/Registro.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "shell/Impostazioni.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "support/AperturaProva.h"
#include "support/DateItaliane.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "ui/dates/fmData.h"
#include "ui/shell/widgets/Apritori.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/EditorRecord.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

double giorno(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// A record editor that holds its dates in memory, as the source, event, header and group
// editors do; it records what the dialog asked of it.
class EditorDateFinto : public test::EditorFinto {
public:
    struct Data {
        Variante testo, data1, data2;
    };
    QString controllo;
    int indiceControllo = -1;
    Data date[2];
    QStringList testi[2];                  // shown date texts
    QString dataInserimento;               // the source editor's Text1(5)
    QVector<std::pair<int, bool>> chiamate;  // every MemoriaDate call
    QVector<std::pair<int, QString>> testiImpostati;

    QString ControlloAttivo() const override { return controllo; }
    int IndiceControlloAttivo() const override { return indiceControllo; }
    void MemoriaDate(int indice, bool salva) override {
        chiamate.push_back({indice, salva});
        if (salva) date[indice] = {DataTesto, DataData1, DataData2};
        else {
            DataTesto = date[indice].testo;
            DataData1 = date[indice].data1;
            DataData2 = date[indice].data2;
        }
    }
    void ImpostaTestoData(int indice, const QString& testo) override {
        testiImpostati.push_back({indice, testo});
        testi[indice] << testo;
    }
    bool TestoControllo(const QString& nome, QString* testo) const override {
        if (nome != "Text1_5") return false;
        *testo = dataInserimento;
        return true;
    }
};

class fmDataTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES ('I1', 'BIRT', 'I1', 30000000)");
        // The dialog opens for a date of I1.
        apertura_ = AperturaProva(Modo::Nuovo, QStringLiteral("I1"));
    }
    void TearDown() override {
        FormEditor.clear();
        EditorInCorso = false;
        PilaFinestre.clear();
        StoreFixture::TearDown();
    }

    // A DATE row under the birth, which the dialog is opened on.
    void rigaData(const QVariant& testo, const QVariant& data1 = {}, const QVariant& data2 = {}) {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1, TagData2) "
                            "VALUES ('I1', 'DATE', '30000000', 30100000, ?, ?, ?)",
                            {testo, data1, data2});
        apertura_.chiave = Variante(30100000);
        apertura_.modo = ModoFinestra::Record;
    }
    // A new DATE row under the birth.
    void nuovaRiga() {
        apertura_.chiave = Variante(30000000);
        apertura_.modo = ModoFinestra::NuovaRiga;
    }
    struct Riga {
        QVariant testo, data1, data2;
        bool esiste = false;
    };
    Riga riga(qint64 chiave = 30100000) {
        auto rs = DbArchivio->OpenRecordset("SELECT TagTesto, TagData1, TagData2 FROM Dati WHERE TagIndiId = 'I1' AND TagKey = ?",
                                            {chiave});
        if (rs.Eof()) return {};
        return {rs.Fields(0), rs.Fields(1), rs.Fields(2), true};
    }
    void registraEditore(EditorDateFinto& e, GenereFinestra finestra) {
        e.genere = finestra;
        FormEditor.push_back(&e);
        EditorInCorso = true;
        PilaFinestre.push_back({finestra});
    }
    static void scrivi(fmData& d, int i, const QString& g, int mese, const QString& a) {
        d.Text1[i]->setText(g);
        d.Combo1[i]->setCurrentIndex(mese - 1);
        d.Text3[i]->setText(a);
    }

    test::DateItaliane date;
    Apertura apertura_;   // the date row the dialog is opened on, as its caller gives it
};

}  // namespace

TEST_F(fmDataTest, OpensAStoredDateInTheDisplayCalendar) {
    CalendarioCorrente = 1;
    rigaData("!!ABT/$$", giorno(1582, 10, 15));
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    EXPECT_EQ(d.windowTitle(), "Data");
    EXPECT_TRUE(d.Option1[1]->isChecked());
    EXPECT_EQ(d.List1->currentRow(), 1);
    EXPECT_EQ(d.List1->count(), 7);
    EXPECT_EQ(d.Text1[0]->text(), "5");
    EXPECT_EQ(d.Combo1[0]->currentIndex(), 9);
    EXPECT_EQ(d.Text3[0]->text(), "1582");
    EXPECT_EQ(d.CalendarioData1, 1);
    EXPECT_GE(d.CellaLunaMostrata(), 0);
    EXPECT_FALSE(d.imgMoon->pixmap().isNull());
    EXPECT_EQ(d.Label5->text(), "I1");
    EXPECT_FALSE(d.Frame2->isEnabled());
    EXPECT_FALSE(d.Frame5->isEnabled());
}

// Opening the dialog is a visit of the date's record: the recent data list it feeds
// names the record under the tag DATE, once however often it opens.
TEST_F(fmDataTest, OpeningRecordsTheVisitOfTheRecordsDate) {
    rigaData("!!INT/$$", giorno(1900, 1, 1));
    const auto visite = [] {
        QStringList v;
        for (const auto& voce : registry::GetAllSettings(AppImpostazioni, SezioneCrono))
            if (voce.second.contains("|I1|DATE|")) v << voce.second;
        return v;
    };
    { fmData d(apertura_); }
    ASSERT_EQ(visite().size(), 1);
    EXPECT_TRUE(visite().first().startsWith(ArchivioCorrente + "|I1|DATE|"));
    { fmData d(apertura_); }
    EXPECT_EQ(visite().size(), 1);
    BloccaCronologia = 1;
    apertura_.id = "I2";
    { fmData d(apertura_); }
    BloccaCronologia = 0;
    EXPECT_EQ(visite().size(), 1);
}

TEST_F(fmDataTest, OpensTheUnknownCalendarAsAPhrase) {
    rigaData("!!INT/@#DUNKNOWN@$$ al tempo della peste");
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    EXPECT_EQ(d.List1->currentRow(), 6);
    EXPECT_TRUE(d.Option1[10]->isChecked());
    EXPECT_FALSE(d.Frame4->isEnabled());
    EXPECT_TRUE(d.Frame5->isEnabled());
    EXPECT_EQ(d.Text2->text(), "al tempo della peste");
    EXPECT_EQ(d.CellaLunaMostrata(), -1);
    // Back to a calendar: the qualifier can be chosen again.
    d.List1->setCurrentRow(0);
    EXPECT_TRUE(d.Frame4->isEnabled());
}

TEST_F(fmDataTest, ATextHeldAsTextOpensAsAnExactDateWithItsPhrase) {
    rigaData("verso il 1850");
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    EXPECT_TRUE(d.Option1[0]->isChecked());
    EXPECT_EQ(d.Text2->text(), "verso il 1850");
    EXPECT_FALSE(d.Frame5->isEnabled());
    // Made interpreted, OK stores it as the phrase.
    d.show();
    d.Option1[10]->setChecked(true);
    d.Command1->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(riga().testo.toString(), "!!INT/$$verso il 1850");
    EXPECT_TRUE(riga().data1.isNull());
    EXPECT_EQ(EsitoAnnullato, 0);
}

TEST_F(fmDataTest, CompletionFillsTheRangeOfOneYear) {
    nuovaRiga();
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    d.show();
    d.Option1[7]->setChecked(true);
    EXPECT_TRUE(d.Frame2->isEnabled());
    EXPECT_TRUE(d.Command3->isEnabled());
    d.Text3[0]->setText("1850");
    QTest::mouseClick(d.Command3, Qt::LeftButton);
    EXPECT_EQ(d.Text1[0]->text(), "1");
    EXPECT_EQ(d.Combo1[0]->currentIndex(), 0);
    EXPECT_EQ(d.Text1[1]->text(), "31");
    EXPECT_EQ(d.Combo1[1]->currentIndex(), 11);
    EXPECT_EQ(d.Text3[1]->text(), "1850");

    // The Hebrew calendar: 1 Tishri to 29 Elul, the 13th month of the list.
    fmData e(apertura_);
    e.AllaChiusura = RiportaEsito;  // the test is the opener
    e.Option1[7]->setChecked(true);
    e.List1->setCurrentRow(3);
    ASSERT_EQ(e.Combo1[0]->count(), 13);
    e.Text3[0]->setText("5610");
    e.Command3->click();
    EXPECT_EQ(e.Text1[0]->text(), "1");
    EXPECT_EQ(e.Combo1[0]->currentIndex(), 0);
    EXPECT_EQ(e.Text1[1]->text(), "29");
    EXPECT_EQ(e.Combo1[1]->currentIndex(), 12);

    // A different second year: nothing changes.
    fmData f(apertura_);
    f.AllaChiusura = RiportaEsito;  // the test is the opener
    f.Option1[4]->setChecked(true);
    f.Text3[0]->setText("1850");
    f.Text3[1]->setText("1851");
    f.Command3->click();
    EXPECT_EQ(f.Text1[0]->text(), "");
    EXPECT_EQ(f.Combo1[0]->currentIndex(), -1);
    EXPECT_EQ(f.Text1[1]->text(), "");
}

TEST_F(fmDataTest, MoonOnlyForSingleDates) {
    struct Caso {
        const char* testo;
        QVariant data1, data2;
        bool luna;
    };
    const Caso casi[] = {
        {"!!/$$", giorno(1850, 3, 12), {}, true},
        {"!!INT/$$nel 1850", giorno(1850, 3, 12), {}, true},
        {"!!FROMTO/$$", giorno(1850, 3, 12), giorno(1851, 1, 1), false},
        {"!!BEF/$$", giorno(1850, 3, 12), {}, false},
        {"!!INT/$$senza data", {}, {}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagKey = 30100000");
        rigaData(c.testo, c.data1, c.data2);
        fmData d(apertura_);
        d.AllaChiusura = RiportaEsito;  // the test is the opener
        EXPECT_EQ(d.CellaLunaMostrata() >= 0, c.luna);
        EXPECT_EQ(d.imgMoon->pixmap().isNull(), !c.luna);
    }
    // The cell is the one of the Hijri day.
    DbArchivio->Execute("DELETE FROM Dati WHERE TagKey = 30100000");
    rigaData("!!/$$", vb::DateSerial(1400, 1, 15, vb::Calendario::Hijri));
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    EXPECT_EQ(d.CellaLunaMostrata(), 11);
}

TEST_F(fmDataTest, OkStoresTheGregorianDayOfWhatWasTyped) {
    nuovaRiga();
    qint64 chiave = 0;
    {
        fmData d(apertura_);
        d.AllaChiusura = RiportaEsito;  // the test is the opener
        d.show();
        scrivi(d, 0, "12", 3, "1850");
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        // The row written is handed back in the outcome.
        chiave = d.Esito().chiave.toLongLong();
    }
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(ArchivioModificato, 1);
    EXPECT_EQ(chiave, 30100000);
    EXPECT_EQ(riga(chiave).testo.toString(), "!!/$$");
    EXPECT_EQ(riga(chiave).data1.toDouble(), giorno(1850, 3, 12));
    EXPECT_TRUE(riga(chiave).data2.isNull());

    // The same day typed in the Julian calendar over the row.
    apertura_.chiave = Variante(chiave);
    apertura_.modo = ModoFinestra::Record;
    DbArchivio->Execute("UPDATE Dati SET TagTesto = '!!ABT/$$', TagData1 = NULL WHERE TagKey = ?", {chiave});
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    d.show();
    d.List1->setCurrentRow(1);
    scrivi(d, 0, "28", 2, "1850");
    d.Command1->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(riga(chiave).testo.toString(), "!!ABT/$$");
    EXPECT_EQ(riga(chiave).data1.toDouble(), giorno(1850, 3, 12));
}

TEST_F(fmDataTest, AnImpossibleDateIsNamedAndChangesNothing) {
    rigaData("!!/$$", giorno(1700, 1, 1));
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    d.show();
    scrivi(d, 0, "31", 2, "1850");
    d.Command1->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{70});
    EXPECT_EQ(ParametroMessaggio[1], "1");
    EXPECT_TRUE(d.Esito().Annullato());
    EXPECT_EQ(DataValida, 0);
    EXPECT_EQ(riga().data1.toDouble(), giorno(1700, 1, 1));

    // A range without the month of date 2.
    d.Option1[7]->setChecked(true);
    scrivi(d, 0, "1", 1, "1850");
    scrivi(d, 1, "31", 0, "1850");
    d.Command1->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{70, 70}));
    EXPECT_EQ(ParametroMessaggio[1], "2");
    EXPECT_EQ(riga().testo.toString(), "!!/$$");
    EXPECT_EQ(riga().data1.toDouble(), giorno(1700, 1, 1));
}

TEST_F(fmDataTest, ALongPhraseIsCutOnceWithItsMessage) {
    nuovaRiga();
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    d.show();
    d.Option1[10]->setChecked(true);
    const QString frase = QString(LunghezzaTesto, QLatin1Char('x'));
    d.Text2->setText(frase);
    ASSERT_EQ(d.Text2->text().size(), LunghezzaTesto);
    d.Command1->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{201});
    const QString testo = riga(d.Esito().chiave.toLongLong()).testo.toString();
    EXPECT_EQ(testo.size(), LunghezzaTesto);
    EXPECT_EQ(testo, "!!INT/$$" + frase.left(LunghezzaTesto - 8));
}

TEST_F(fmDataTest, ARangeMadeASingleDateLosesItsSecondDay) {
    for (int opzione : {5, 10}) {
        SCOPED_TRACE(opzione);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagKey = 30100000");
        rigaData("!!FROMTO/$$", giorno(1850, 3, 12), giorno(1860, 1, 1));
        fmData d(apertura_);
        d.AllaChiusura = RiportaEsito;  // the test is the opener
        EXPECT_EQ(d.Text3[1]->text(), "1860");
        d.Option1[opzione]->setChecked(true);
        d.Command1->click();
        EXPECT_TRUE(DataData2.isEmpty());
        EXPECT_EQ(riga().testo.toString(), opzione == 5 ? "!!FROM/$$" : "!!INT/$$");
        EXPECT_EQ(riga().data1.toDouble(), giorno(1850, 3, 12));
        EXPECT_TRUE(riga().data2.isNull());
    }
}

TEST_F(fmDataTest, OkWithoutChangesWritesNothing) {
    rigaData("!!ABT/@#DJULIAN@$$", giorno(1850, 3, 12));
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    d.show();
    d.Command1->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(ChiusuraDaComando, 0);
    EXPECT_EQ(riga().testo.toString(), "!!ABT/@#DJULIAN@$$");
}

// The editor hands its held date over as it opens the dialog (mode Campo) and takes the
// date back from the outcome: the dialog writes into no editor, and composes a text only
// when the date changed.
TEST_F(fmDataTest, AnEditorGetsItsDateBackOnlyWhenItChanged) {
    EditorDateFinto e;
    e.date[1] = {"!!ABT/$$", giorno(1850, 3, 12), Variante()};
    registraEditore(e, Editor(TipoRecord::Head));
    apertura_.chiamante = TipoRecord::Head;
    apertura_.campo = 1;  // the header's second date button
    apertura_.modo = ModoFinestra::Campo;
    e.MemoriaDate(1, false);
    {
        fmData d(apertura_);
        d.AllaChiusura = RiportaEsito;  // the test is the opener
        EXPECT_TRUE(d.Option1[1]->isChecked());
        EXPECT_EQ(d.Text1[0]->text(), "12");
        d.show();
        d.Command1->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.Esito().testo.has_value());
    }
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(e.chiamate.size(), 1);   // the hand-over alone
    EXPECT_TRUE(e.testiImpostati.isEmpty());
    EXPECT_EQ(e.date[1].testo.toString(), "!!ABT/$$");

    e.MemoriaDate(1, false);
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    d.Option1[9]->setChecked(true);
    d.Command1->click();
    ASSERT_TRUE(d.Esito().testo.has_value());
    EXPECT_EQ(*d.Esito().testo, "prima del martedì 12 mar 1850");
    EXPECT_EQ(DataTesto.toString(), "!!BEF/$$");
    EXPECT_EQ(DataData1.toDouble(), giorno(1850, 3, 12));
    EXPECT_EQ(e.chiamate.size(), 2);
    EXPECT_TRUE(e.testiImpostati.isEmpty());
    EXPECT_EQ(riga().esiste, false);  // nothing went to the archive
}

TEST_F(fmDataTest, TheEditorsDateButtonsChooseTheHeldDate) {
    // The field comes from the value the editor opens the dialog with (its own kind and
    // the button's field), never from the control that has the focus.
    struct Caso {
        GenereFinestra genere;
        int campo;
        int atteso;
    };
    const Caso casi[] = {
        {Editor(TipoRecord::Sour), 0, 0},   {Editor(TipoRecord::Sour), 1, 1},   {Editor(TipoRecord::Sour), -1, -1},
        {Editor(TipoRecord::Even), 0, 0},   {Editor(TipoRecord::Even), 1, -1},  {Editor(TipoRecord::Group), 0, 0},
        {Editor(TipoRecord::Head), 0, 0},   {Editor(TipoRecord::Head), 1, 1},   {Editor(TipoRecord::Head), 2, -1},
        {Editor(TipoRecord::Indi), 0, -1},  {Editor(TipoRecord::Tags), 0, -1},  {GenereFinestra(), 0, -1},
    };
    for (const Caso& c : casi) {
        Apertura a = apertura_;
        a.chiamante = c.genere.TipoEditor();
        a.campo = c.campo;
        EXPECT_EQ(IndiceDataEditor(a), c.atteso) << NomeFinestra(c.genere).toStdString() << " " << c.campo;
    }
    // A source without a data entry date hands no date over (mode Nuovo): the dialog
    // opens on a new date; one that holds it hands it over (mode Campo).
    EditorDateFinto sorgente;
    sorgente.date[0] = {"!!ABT/$$", giorno(1850, 3, 12), Variante()};
    registraEditore(sorgente, Editor(TipoRecord::Sour));
    apertura_.chiamante = TipoRecord::Sour;
    apertura_.campo = 0;  // the source's date button
    apertura_.modo = ModoFinestra::Nuovo;
    {
        fmData d(apertura_);
        d.AllaChiusura = RiportaEsito;  // the test is the opener
        EXPECT_TRUE(sorgente.chiamate.isEmpty());
        EXPECT_EQ(d.Text3[0]->text(), "");
    }
    apertura_.modo = ModoFinestra::Campo;
    sorgente.MemoriaDate(0, false);
    {
        fmData d(apertura_);
        d.AllaChiusura = RiportaEsito;  // the test is the opener
        EXPECT_EQ(d.Text3[0]->text(), "1850");
    }
}

TEST_F(fmDataTest, CloseAfterChangesWritesNothing) {
    rigaData("!!/$$", giorno(1850, 3, 12));
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    d.show();
    d.Option1[1]->setChecked(true);
    d.Text3[0]->setText("1851");
    QTest::mouseClick(d.Command2, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(riga().testo.toString(), "!!/$$");
    EXPECT_EQ(riga().data1.toDouble(), giorno(1850, 3, 12));
}

TEST_F(fmDataTest, AFailedCalendarChoiceIsUndone) {
    rigaData("!!/$$", giorno(100, 1, 1));
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    d.List1->setCurrentRow(2);  // no Hijri year yet
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{70});
    EXPECT_EQ(ParametroMessaggio[1], "1");
    EXPECT_EQ(d.List1->currentRow(), 0);
    EXPECT_EQ(d.CalendarioData1, 0);
    EXPECT_EQ(d.Text1[0]->text(), "1");
    EXPECT_EQ(d.Combo1[0]->currentIndex(), 0);
    EXPECT_EQ(d.Combo1[0]->count(), 12);
    EXPECT_EQ(d.Text3[0]->text(), "100");

    // A month-less date is not converted: its month list follows the calendar.
    d.Combo1[0]->setCurrentIndex(-1);
    d.List1->setCurrentRow(3);
    EXPECT_EQ(d.Combo1[0]->count(), 13);
    EXPECT_EQ(d.Text3[0]->text(), "100");
    EXPECT_EQ(d.Text1[0]->text(), "1");
}

TEST_F(fmDataTest, ASecondDateThatCannotBeShownIsEmptied) {
    nuovaRiga();
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    d.show();
    scrivi(d, 1, "1", 1, "100");  // typed while the date was Gregorian
    d.List1->setCurrentRow(2);
    ASSERT_EQ(d.List1->currentRow(), 2);
    d.Option1[7]->setChecked(true);
    EXPECT_EQ(ParametroMessaggio[1], "2");
    EXPECT_EQ(d.Text1[1]->text(), "");
    EXPECT_EQ(d.Combo1[1]->currentIndex(), -1);
    EXPECT_EQ(d.Text3[1]->text(), "");
    EXPECT_EQ(d.CalendarioData2, 2);
}

TEST_F(fmDataTest, ChoosingACalendarConvertsBothDatesOfARange) {
    rigaData("!!BETAND/$$", giorno(1850, 3, 12), giorno(1850, 12, 31));
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    d.List1->setCurrentRow(1);
    EXPECT_EQ(d.Text1[0]->text(), "28");
    EXPECT_EQ(d.Combo1[0]->currentIndex(), 1);
    EXPECT_EQ(d.Text1[1]->text(), "19");
    EXPECT_EQ(d.Combo1[1]->currentIndex(), 11);
    d.List1->setCurrentRow(3);
    d.List1->setCurrentRow(0);
    EXPECT_EQ(d.Text1[0]->text(), "12");
    EXPECT_EQ(d.Combo1[0]->currentIndex(), 2);
    EXPECT_EQ(d.Text3[1]->text(), "1850");
    EXPECT_EQ(d.Text1[1]->text(), "31");
}

TEST_F(fmDataTest, BoxesRefuseWhatIsNoNumberAndF1OpensTheHelpPage) {
    nuovaRiga();
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QTest::keyClicks(d.Text1[0], "a1b2");
    EXPECT_EQ(d.Text1[0]->text(), "12");
    QTest::keyClicks(d.Text3[0], "18x50");
    EXPECT_EQ(d.Text3[0]->text(), "1850");
    d.Text3[0]->setFocus();
    QTest::keyClick(d.Text3[0], Qt::Key_F1);
    EXPECT_TRUE(fmGuida::Istanza()->PaginaCorrente().endsWith("fmData.htm"));
    fmGuida::Istanza()->close();
    // Delete takes the month away.
    d.Combo1[0]->setCurrentIndex(4);
    QTest::keyClick(d.Combo1[0], Qt::Key_Delete);
    EXPECT_EQ(d.Combo1[0]->currentIndex(), -1);
}

TEST_F(fmDataTest, CaptionsComeFromTheLanguageTable) {
    for (const QString& lingua : {QStringLiteral("1"), QStringLiteral("2")}) {
        CodiceLingua = lingua;
        nuovaRiga();
        fmData d(apertura_);
        d.AllaChiusura = RiportaEsito;  // the test is the opener
        const bool it = lingua == "1";
        EXPECT_EQ(d.windowTitle(), it ? "Data" : "Date");
        EXPECT_EQ(d.Option1[7]->text(), it ? "&Tra ... e" : "Bet&ween ... and");
        EXPECT_EQ(d.List1->item(6)->text(), it ? "Sconosciuto" : "Unknown");
        EXPECT_EQ(d.Frame3->title(), it ? "Calendario" : "Calendar");
        EXPECT_FALSE(d.Frame1->title().isEmpty());
    }
}

TEST_F(fmDataTest, TheDialogIsTheOpenerOfKind14) {
    AzzeraApritori();
    RegistraApritori();
    EXPECT_TRUE(Apritori()[14]);
}

TEST_F(fmDataTest, WithoutAnArchiveItOpensOnANewDate) {
    rigaData("!!ABT/$$", giorno(1850, 3, 12));  // not read: there is no archive
    DbArchivio->Close();
    DbArchivio.reset();
    ArchivioCorrente.clear();
    CalendarioCorrente = 3;
    fmData d(apertura_);
    d.AllaChiusura = RiportaEsito;  // the test is the opener
    EXPECT_TRUE(d.Esito().Annullato());
    EXPECT_EQ(d.List1->currentRow(), 0);
    EXPECT_TRUE(d.Option1[0]->isChecked());
    EXPECT_EQ(d.Text3[0]->text(), "");
    EXPECT_EQ(d.Combo1[0]->count(), 12);
    EXPECT_EQ(d.Frame4->title(), "TYPE");
    d.Command2->click();
    EXPECT_EQ(EsitoAnnullato, 1);
}
