#include "dates/Condivise.h"
#include "dates/Date.h"
#include "forms/DoppiCollegamenti.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/dialogs/fmTesto.h"
#include "ui/editors/records/fmSour.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/Pila.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest/QTest>
#include <optional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QDateTime kOra(QDate(2024, 3, 5), QTime(10, 11, 12));

// What the values catalogue does with an EVEN entry for the source editor below it.
void aggiungiEvento(fmSour& f, const QString& testo) {
    QListWidget* l = f.List1(3);
    const int v = AggiungiVoce(l, testo);
    f.CambiaMemoriaLista(v);
    SelezionaVoce(l, v);
    ImpostaItemData(l, v, 0);
    f.Text1[5]->clear();
    f.Text1[6]->clear();
    f.InformaCambioEventi();
    f.AbilitaFrame3();
}

// What the date dialog does on confirming a date for the current entry.
void impostaData(fmSour& f, double giorno) {
    DataTesto = Variante("!!/$$");
    DataData1 = Variante(giorno);
    DataData2 = Variante();
    f.ImpostaTestoData(0, ComponiDate(DataTesto, DataData1, DataData2));
    f.MemoriaDateSour(0, true);
}

class FonteTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Apritori()[1] = ApriFinestraFonte;
        fonti = std::make_unique<ElencoDoppio>(1);
        fonti->archivio = ArchivioCorrente;
        StatoElenchi[1] = 2;
        popButPrima = EditorCornice::PopBut();
    }
    void TearDown() override {
        EditorCornice::PopBut() = popButPrima;
        Apritori()[15] = nullptr;
        Apritori()[12] = nullptr;
        Apritori()[2] = nullptr;
        fonti.reset();
        StoreFixture::TearDown();
    }
    std::unique_ptr<fmSour> apri(const QString& id = {}) {
        auto f = ApriRecord<fmSour>(id, kOra);
        return f;
    }
    // The popup under a link button answers with an action code.
    void popup(int codice, int* volte = nullptr) {
        EditorCornice::PopBut() = [codice, volte](EditorCornice&, QPoint) {
            if (volte) ++*volte;
            SoloSottomenu = codice == 0 ? 1 : 0;
            return quint8(codice);
        };
    }
    // S1: title, two AUTH rows, a DATA block with two entries (the first with date and
    // place, the second with a place), agency, a DATA note, a change date, two inline
    // notes, a text and a repository.
    void fonteUno() {
        Riga("S1", "TITL", 10000000, {}, "Registro di Sant'Anna");
        Riga("S1", "AUTH", 20000000, {}, "primo");
        Riga("S1", "AUTH", 30000000, {}, "secondo");
        Riga("S1", "DATA", 40000000, {}, QVariant());
        Sotto("S1", "EVEN", 40000000, 40100000, "BIRT");
        Sotto("S1", "DATE", 40100000, 40110000, "!!/$$");
        Sotto("S1", "PLAC", 40100000, 40120000, "Roma");
        Sotto("S1", "EVEN", 40000000, 40200000, "DEAT");
        Sotto("S1", "PLAC", 40200000, 40220000, "Milano");
        Sotto("S1", "AGNC", 40000000, 40300000, "Parrocchia");
        Sotto("S1", "NOTE", 40000000, 40400000, "N7");
        Riga("S1", "CHAN", 50000000, {}, QVariant());
        Sotto("S1", "DATE", 50000000, 50100000, "!!/$$");
        Sotto("S1", "TIME", 50100000, 50110000, "09:08:07");
        Riga("S1", "NOTE", 60000000, {}, QVariant(), "nota uno");
        Riga("S1", "NOTE", 70000000, {}, QVariant(), "nota due");
        Riga("S1", "TEXT", 80000000, {}, QVariant(), "il testo");
        Riga("S1", "REPO", 90000000, {}, "R1");
        DbArchivio->Execute("UPDATE Dati SET TagData1 = 1000 WHERE TagIndiId = 'S1' AND TagKey = 40110000");
        DbArchivio->Execute("UPDATE Dati SET TagData1 = 45000 WHERE TagIndiId = 'S1' AND TagKey = 50100000");
    }
    qint64 righe() { return Conta("SELECT COUNT(*) FROM Dati"); }

    std::unique_ptr<ElencoDoppio> fonti;
    EditorCornice::MostraPopBut popButPrima;
};

// ---- Load ----------------------------------------------------------------------------------

TEST_F(FonteTest, LoadingDispatchesEveryRowToItsPlace) {
    fonteUno();
    auto f = apri("S1");
    EXPECT_EQ(f->Label5(), "S1");
    EXPECT_EQ(f->windowTitle(), NomeTag("SOUR") + " S1");
    EXPECT_EQ(f->Text1[1]->text(), "Registro di Sant'Anna");
    // Two AUTH rows: the later one shows, locked.
    EXPECT_EQ(f->Text1[0]->text(), "secondo");
    EXPECT_FALSE(f->Text1[0]->isEnabled());
    EXPECT_EQ(f->ChiaveDati, "40000000");
    QListWidget* eventi = f->List1(3);
    ASSERT_EQ(eventi->count(), 2);
    EXPECT_EQ(eventi->item(0)->text(), "BIRT");
    EXPECT_EQ(ItemData(eventi, 1), 40200000);
    // The last entry read is current, with its place and no date.
    EXPECT_EQ(f->EventoCorrente, 1);
    EXPECT_EQ(f->Chiave(fmSour::kEvento), 40200000);
    EXPECT_TRUE(f->Text1[5]->text().isEmpty());
    EXPECT_EQ(f->Text1[6]->text(), "Milano");
    EXPECT_TRUE(f->Frame3->isEnabled());
    EXPECT_EQ(f->Text1[7]->text(), "Parrocchia");
    // The change date goes to Label1, not to the entry's date box.
    EXPECT_EQ(f->Label1->text(), ComponiDate(Variante("!!/$$"), Variante(45000.0), Variante()));
    EXPECT_EQ(f->Label6->text(), "09:08:07");
    EXPECT_EQ(f->Chiave(fmSour::kDataCambio), 50100000);
    // Inline notes number from 0.
    QListWidget* note = f->List1(2);
    ASSERT_EQ(note->count(), 2);
    EXPECT_EQ(note->item(0)->text(), "(N0)");
    EXPECT_EQ(note->item(1)->text(), "(N1)");
    EXPECT_EQ(f->List1(6)->count(), 1);
    EXPECT_EQ(f->List1(6)->item(0)->text(), "N7");
    EXPECT_EQ(f->List1(0)->item(0)->text(), "R1");
    EXPECT_EQ(f->RichTextBox2->toPlainText(), "il testo");
    for (int i = 0; i < 18; ++i) EXPECT_EQ(f->Flag(i), 0) << i;
}

TEST_F(FonteTest, TheEntrysDateGoesToItsBoxAndSlot) {
    fonteUno();
    auto f = apri("S1");
    SelezionaVoce(f->List1(3), 0);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(f->EventoCorrente, 0);
    EXPECT_EQ(f->Text1[5]->text(), ComponiDate(Variante("!!/$$"), Variante(1000.0), Variante()));
    EXPECT_EQ(f->Text1[6]->text(), "Roma");
    EXPECT_EQ(f->Chiave(fmSour::kData), 40110000);
    EXPECT_EQ(f->DateSorgente[0].toString(), "!!/$$");
    EXPECT_EQ(f->DateSorgente[2].toLongLong(), 1000);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(f->Flag(i), 0) << i;
    // The date dialog reads the slot back.
    DataTesto = Variante();
    f->MemoriaDateSour(0, false);
    EXPECT_EQ(DataTesto.toString(), "!!/$$");
}

TEST_F(FonteTest, TwoAuthRowsSaveOnlyTheLaterOne) {
    fonteUno();
    auto f = apri("S1");
    f->Text1[0]->setEnabled(true);
    f->Text1[0]->setText("terzo");
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(Campo("S1", 20000000, "TagTesto").toString(), "primo");
    EXPECT_EQ(Campo("S1", 30000000, "TagTesto").toString(), "terzo");
    EXPECT_FALSE(EditorAperto[1]);
}

// ---- Refusals ------------------------------------------------------------------------------

TEST_F(FonteTest, RefusalsWriteNothingAndKeepTheWindow) {
    enum Via { Salva, Pulsante, Scheda };
    struct Caso {
        const char* nome;
        QString titolo, refn, type, data, luogo;
        Via via;
        int messaggio;
    };
    Contatore("NumSorgenti", 4);
    const Caso casi[] = {
        {"blank title", "  ", "", "", "", "", Salva, 32},
        {"TYPE without REFN", "Titolo", "", "libro", "", "", Salva, 32},
        {"date without entry", "Titolo", "", "", "1 gen 1900", "", Salva, 32},
        {"place without entry", "Titolo", "", "", "", "Roma", Salva, 32},
        {"link button, blank title", "", "", "", "", "", Pulsante, 754},
        {"tab change, blank title", " ", "", "", "", "", Scheda, 754},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ui->messages.clear();
        auto f = apri();
        f->Text1[1]->setText(c.titolo);
        f->Text1[8]->setText(c.refn);
        f->Text1[9]->setText(c.type);
        f->Text1[5]->setText(c.data);
        f->Text1[6]->setText(c.luogo);
        const qint64 prima = righe();
        int popup = 0;
        EditorCornice::PopBut() = [&](EditorCornice&, QPoint) { ++popup; return quint8(0); };
        f->PassoConcluso(0);
        if (c.via == Salva) f->Command2[0]->click();
        else if (c.via == Pulsante) f->Command1[2]->click();
        else f->TabStrip1->setCurrentIndex(1);
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{c.messaggio});
        if (c.messaggio == 32) {
            EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(1));
            QString p1, p2;
            if (QString(c.nome) == "blank title") p1 = f->windowTitle(), p2 = NomeTag("TITL");
            else if (QString(c.nome) == "TYPE without REFN") p1 = NomeTag("TYPE"), p2 = NomeTag("REFN");
            else if (QString(c.nome) == "date without entry") p1 = f->Command3->text(), p2 = f->Command1[3]->text();
            else p1 = NomeTag("PLAC"), p2 = f->Command1[3]->text();
            EXPECT_EQ(ParametroMessaggio[1], p1);
            EXPECT_EQ(ParametroMessaggio[2], p2);
        }
        EXPECT_EQ(f->TabStrip1->currentIndex(), 0);
        EXPECT_EQ(popup, 0);
        EXPECT_EQ(righe(), prima);
        EXPECT_EQ(stirpo::test::LeggiContatore("NumSorgenti"), 4);
        EXPECT_TRUE(EditorAperto[1]);
        EXPECT_TRUE(f->NuovoRecord);
        EXPECT_EQ(f->Text1[1]->text(), c.titolo);
        EXPECT_TRUE(fonti->righe.isEmpty());
        f->Command2[1]->click();
    }
}

// ---- The naming row and partial saves ----------------------------------------------------------

TEST_F(FonteTest, ANewSourceIsWrittenOnceBeforeItsFirstPopup) {
    Contatore("NumSorgenti", 5);
    auto f = apri();
    EXPECT_EQ(f->Label5(), "S5");
    const QString titolo = QString::fromUtf8("Libro d'\"Anna\" — 日本語 Ελληνικά");
    f->Text1[1]->setText(titolo);
    int popup = 0;
    EditorCornice::PopBut() = [&](EditorCornice&, QPoint) {
        ++popup;
        // Already written when the popup shows.
        EXPECT_EQ(stirpo::test::LeggiContatore("NumSorgenti"), 6);
        EXPECT_EQ(Campo("S5", 10000000, "TagTesto").toString(), titolo);
        SoloSottomenu = 1;
        return quint8(0);
    };
    f->Command1[2]->click();
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(Righe("S5"), QStringList{"TITL:10000000:S5:" + titolo});
    EXPECT_FALSE(f->NuovoRecord);
    EXPECT_TRUE(EditorAperto[1]);
    ASSERT_EQ(fonti->righe.size(), 1);
    EXPECT_EQ(fonti->colonna("S5", 0), titolo);
    f->Command1[0]->click();
    EXPECT_EQ(popup, 2);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumSorgenti"), 6);
    EXPECT_EQ(Righe("S5").size(), 1);

    // A rename touches the TITL row and the list row only.
    f->Text1[1]->setText("Nuovo titolo");
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(Righe("S5"), QStringList{"TITL:10000000:S5:Nuovo titolo"});
    EXPECT_EQ(fonti->colonna("S5", 0), "Nuovo titolo");
    EXPECT_EQ(fonti->righe.size(), 1);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumSorgenti"), 6);
}

TEST_F(FonteTest, ATabChangeSavesANewSourceAndMovesOn) {
    Contatore("NumSorgenti", 2);
    auto f = apri();
    f->Text1[1]->setText("Titolo");
    f->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(f->TabStrip1->currentIndex(), 1);
    EXPECT_TRUE(f->Frame1Schede[1]->isVisibleTo(f.get()));
    EXPECT_FALSE(f->Frame1Schede[0]->isVisibleTo(f.get()));
    EXPECT_EQ(Campo("S2", 10000000, "TagTesto").toString(), "Titolo");
    EXPECT_EQ(stirpo::test::LeggiContatore("NumSorgenti"), 3);
    // Tab 3 is the citations pane, empty and disabled for now.
    f->TabStrip1->setCurrentIndex(2);
    EXPECT_FALSE(f->Frame1Schede[2]->isEnabled());
    EXPECT_EQ(stirpo::test::LeggiContatore("NumSorgenti"), 3);
}

TEST_F(FonteTest, ChiudiAfterAPartialSaveTellsTheCaller) {
    Contatore("NumSorgenti", 1);
    auto f = apri();
    f->Text1[1]->setText("Titolo");
    popup(0);
    f->Command1[1]->click();
    EXPECT_TRUE(f->ModificheScritte);
    ArchivioModificato = 0;
    f->Command2[1]->click();
    EXPECT_EQ(ArchivioModificato, 1);
    EXPECT_TRUE(EsitoRiportato().Aggiorna());
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_FALSE(EditorAperto[1]);

    // Without anything written, Chiudi tells nothing.
    fonteUno();
    auto g = apri("S1");
    g->Command2[1]->click();
    EXPECT_EQ(ArchivioModificato, 0);
    EXPECT_FALSE(EsitoRiportato().Aggiorna());
}

TEST_F(FonteTest, AStaleCancelFlagDoesNotStopSalva) {
    fonteUno();
    auto f = apri("S1");
    f->Text1[2]->setText("Reg.");
    EsitoAnnullato = 1;
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1' AND TagTipo = 'ABBR' AND TagTesto = 'Reg.'"), 1);
    EXPECT_FALSE(EditorAperto[1]);
}

// ---- The DATA block ------------------------------------------------------------------------------

TEST_F(FonteTest, TheFirstEntryOfASourceWithoutDataWritesTheWholeBlock) {
    Riga("S3", "TITL", 10000000, {}, "Stato civile");
    auto f = apri("S3");
    ASSERT_EQ(f->List1(3)->count(), 0);
    popup(10);
    Apritori()[15] = [&] { aggiungiEvento(*f, "MARR"); return EsitoFinestra{}; };
    ui->messageAnswers.push_back(6);
    f->Command1[3]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(ParametroMessaggio[1], "S3");
    // The DATA row alone came first, for the new entry to go under it.
    const qint64 dati = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'S3' AND TagTipo = 'DATA'");
    ASSERT_GT(dati, 0);
    EXPECT_TRUE(Campo("S3", dati, "TagTesto").isNull());
    EXPECT_EQ(f->ChiaveDati, QString::number(dati));
    ASSERT_EQ(f->List1(3)->count(), 1);
    EXPECT_EQ(f->Flag(fmSour::kEvento), 1);
    impostaData(*f, 2000);
    f->Text1[6]->setText("Genova");
    EXPECT_EQ(f->Flag(fmSour::kData), 1);
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    const qint64 evento = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'S3' AND TagTipo = 'EVEN' AND TagProp = ?",
                                {QString::number(dati)});
    ASSERT_GT(evento, 0);
    EXPECT_EQ(Campo("S3", evento, "TagTesto").toString(), "MARR");
    const QString sotto = QString::number(evento);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S3' AND TagTipo = 'DATE' AND TagProp = ? AND "
                    "TagTesto = '!!/$$' AND TagData1 = 2000",
                    {sotto}),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S3' AND TagTipo = 'PLAC' AND TagProp = ? AND "
                    "TagTesto = 'Genova'",
                    {sotto}),
              1);
    EXPECT_EQ(Righe("S3").size(), 5);
}

TEST_F(FonteTest, DataWritesByWhatWasTyped) {
    struct Caso {
        const char* nome;
        bool evento;            // an entry is added
        QString testoEvento, agenzia;
        QStringList tipiAttesi; // the rows under the title, in key order
    };
    const Caso casi[] = {
        {"agency alone", false, "", "Comune di Pisa", {"DATA", "AGNC"}},
        {"entry with an empty text", true, "", "", {"DATA", "EVEN"}},
        {"entry and agency", true, "CENS", "Ufficio", {"DATA", "EVEN", "AGNC"}},
    };
    int n = 10;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString id = QString("S%1").arg(++n);
        Riga(id, "TITL", 10000000, {}, "Titolo");
        auto f = apri(id);
        if (c.evento) aggiungiEvento(*f, c.testoEvento);
        f->Text1[7]->setText(c.agenzia);
        f->Command2[0]->click();
        EXPECT_TRUE(ui->messages.isEmpty());
        QStringList tipi;
        for (const QString& r : Righe(id)) tipi << r.section(':', 0, 0);
        tipi.removeFirst();
        EXPECT_EQ(tipi, c.tipiAttesi);
        const qint64 dati = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = ? AND TagTipo = 'DATA'", {id});
        EXPECT_TRUE(Campo(id, dati, "TagTesto").isNull());
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagTipo IN ('EVEN', 'AGNC') AND TagProp <> ?",
                        {id, QString::number(dati)}),
                  0);
        if (c.evento && c.testoEvento.isEmpty())
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagTipo = 'EVEN' AND TagTesto IS NULL", {id}), 1);
    }
}

// ---- Switching entries -------------------------------------------------------------------------

TEST_F(FonteTest, SwitchingWithPendingChangesAsksFirst) {
    fonteUno();
    {
        // No: the old entry is selected again, with its edits, and nothing is written.
        auto f = apri("S1");
        f->Text1[6]->setText("Torino");
        ui->messageAnswers.push_back(7);
        const QStringList prima = Righe("S1");
        SelezionaVoce(f->List1(3), 0);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
        EXPECT_EQ(ParametroMessaggio[1], "S1");
        EXPECT_EQ(VoceSelezionata(f->List1(3)), 1);
        EXPECT_EQ(f->EventoCorrente, 1);
        EXPECT_EQ(f->Text1[6]->text(), "Torino");
        EXPECT_EQ(f->Flag(fmSour::kLuogo), 1);
        EXPECT_EQ(Righe("S1"), prima);
        EXPECT_EQ(EsitoAnnullato, 0);
        // Clicking the current entry reloads nothing and asks nothing.
        ui->messages.clear();
        f->List1_3_Click();
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_EQ(f->Text1[6]->text(), "Torino");
        // Chiudi asks about the edits still pending: No drops them.
        ui->messageAnswers.push_back(7);
        f->Command2[1]->click();
    }
    {
        // Yes: the old entry is written, the new one loaded.
        ui->messages.clear();
        auto f = apri("S1");
        f->Text1[6]->setText("Torino");
        ui->messageAnswers.push_back(6);
        SelezionaVoce(f->List1(3), 0);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
        EXPECT_EQ(Campo("S1", 40220000, "TagTesto").toString(), "Torino");
        EXPECT_EQ(f->EventoCorrente, 0);
        EXPECT_EQ(f->Text1[6]->text(), "Roma");
        EXPECT_EQ(f->Chiave(fmSour::kEvento), 40100000);
        EXPECT_EQ(f->Flag(fmSour::kLuogo), 0);
        EXPECT_TRUE(f->ModificheScritte);
        EXPECT_TRUE(EditorAperto[1]);
        f->Command2[1]->click();
        EXPECT_EQ(ArchivioModificato, 1);
    }
}

// The question before another entry reads nothing an earlier step left: after a Salva
// refused for its blank title, a click on an entry without pending changes loads it.
TEST_F(FonteTest, AnEntryClickedAfterARefusedSalvaLoadsWithoutAQuestion) {
    fonteUno();
    auto f = apri("S1");
    ASSERT_EQ(f->EventoCorrente, 1);
    f->Text1[fmSour::kTitl]->setText(" ");
    f->Command2[0]->click();
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{32});
    ASSERT_EQ(f->Lasciato().annullato, std::optional<quint8>(1));
    ui->messages.clear();
    SelezionaVoce(f->List1(3), 0);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(f->EventoCorrente, 0);
    EXPECT_EQ(f->Chiave(fmSour::kEvento), 40100000);
    EXPECT_EQ(f->Text1[fmSour::kLuogo]->text(), "Roma");
    EXPECT_EQ(f->Flag(fmSour::kLuogo), 0);
}

class DizionarioFinto : public DizionarioTag {
public:
    std::optional<QString> TagSelezionato() const override { return QString("BIRT"); }
    void PulsanteEvento(bool, int, bool, const QString&) override {}
    void Scarica() override {
        messaggiAllaChiusura = int(ui->messages.size());
        chiuso = true;
        RegistraFinestra(Editor(TipoRecord::Tags), false);
    }
    ScriptedPresenter* ui = nullptr;
    int messaggiAllaChiusura = -1;
    bool chiuso = false;
};

TEST_F(FonteTest, TheTagDictionaryOnTopClosesBeforeTheQuestion) {
    fonteUno();
    auto f = apri("S1");
    f->Text1[6]->setText("Torino");
    DizionarioFinto d;
    d.ui = &*ui;
    FinestraTags = &d;
    RegistraFinestra(Editor(TipoRecord::Tags), true, true);
    ui->messageAnswers.push_back(7);
    SelezionaVoce(f->List1(3), 0);
    FinestraTags = nullptr;
    EXPECT_TRUE(d.chiuso);
    EXPECT_EQ(d.messaggiAllaChiusura, 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(PilaFinestre.back().genere, Editor(TipoRecord::Sour));
}

TEST_F(FonteTest, AFailedSaveAfterYesKeepsTheShownEntryCurrent) {
    fonteUno();
    auto f = apri("S1");
    f->Text1[6]->setText("Torino");
    f->Text1[1]->setText(" ");       // the partial save is refused
    ui->messageAnswers.push_back(6);
    SelezionaVoce(f->List1(3), 0);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{217, 32}));
    EXPECT_EQ(VoceSelezionata(f->List1(3)), 1);
    EXPECT_EQ(f->EventoCorrente, 1);
    EXPECT_EQ(f->Chiave(fmSour::kEvento), 40200000);
    EXPECT_EQ(f->Text1[6]->text(), "Torino");
    EXPECT_EQ(Campo("S1", 40220000, "TagTesto").toString(), "Milano");
}

// ---- Deleting entries ---------------------------------------------------------------------------

TEST_F(FonteTest, DeletingANewEntryRemovesItAndLoadsTheFirst) {
    fonteUno();
    auto f = apri("S1");
    aggiungiEvento(*f, "BURI");
    ASSERT_EQ(f->List1(3)->count(), 3);
    EXPECT_EQ(f->EventoCorrente, 2);
    f->Text1[6]->setText("Napoli");
    f->AzioneEventiDati(4);
    EXPECT_TRUE(ui->messages.isEmpty());
    ASSERT_EQ(f->List1(3)->count(), 2);
    EXPECT_EQ(f->EventoCorrente, 0);
    EXPECT_EQ(VoceSelezionata(f->List1(3)), 0);
    EXPECT_EQ(f->Text1[6]->text(), "Roma");
    EXPECT_FALSE(f->Text1[5]->text().isEmpty());
    EXPECT_EQ(f->Chiave(fmSour::kEvento), 40100000);
    for (int i : {4, 5, 6}) EXPECT_EQ(f->Flag(i), 0) << i;
}

// Editing an entry opens the values catalogue on the entry's text, captioned with the
// source and the context, and unchanged until the user types.
TEST_F(FonteTest, EditingAnEntryOpensTheCatalogueOnItsText) {
    fonteUno();
    auto f = apri("S1");
    SelezionaVoce(f->List1(3), 0);
    const QString voce = f->List1(3)->item(0)->text();
    QString titolo, testo;
    int modificato = -1;
    Apritori()[15] = [&](const Apertura& a) {
        fmTesto c;
        c.ImpostaApertura(a);
        c.Form_Load();
        const PreparaCatalogo prepara = PreparazioneCatalogo();
        if (!prepara) {
            ADD_FAILURE() << "no preparation for the catalogue";
            return EsitoFinestra{};
        }
        prepara(c);
        titolo = c.windowTitle();
        testo = c.Text1->text();
        modificato = TestoModificato;
        EsitoAnnullato = 1;
        return EsitoFinestra{};
    };
    f->AzioneEventiDati(3);
    EXPECT_EQ(testo, voce);
    EXPECT_EQ(titolo, "S1 " + VocStr(131) + " " + NomeTag("EVEN"));
    EXPECT_EQ(modificato, 0);
    // Used once: a later opening from elsewhere is not touched.
    EXPECT_FALSE(PreparazioneCatalogo());
}

// The catalogue works on the source the editor shows, whatever record a window opened
// from it left as the current one.
TEST_F(FonteTest, TheCatalogueOfAnEntryIsGivenTheSourceNotTheCurrentRecord) {
    fonteUno();
    auto f = apri("S1");
    SelezionaVoce(f->List1(3), 0);
    Seleziona("I9");
    QString dato;
    quint8 azione = 0;
    Apritori()[15] = [&](const Apertura& a) {
        dato = a.id;
        azione = a.azione;
        EsitoAnnullato = 1;
        return EsitoFinestra{};
    };
    f->AzioneEventiDati(3);
    EXPECT_EQ(dato, "S1");
    EXPECT_EQ(azione, 3);   // the catalogue replaces the entry rather than adding one
}

// A new source's date button and its values catalogue open their dialog on the source
// the editor shows, not on the record that was the selection when the editor opened
// (the date dialog named that record, and the catalogue worked in it).
TEST_F(FonteTest, ANewSourcesDateAndCatalogueAreGivenTheSource) {
    Contatore("NumSorgenti", 4);
    Seleziona("I9");
    auto f = apri();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    ASSERT_EQ(f->Label5(), "S4");
    struct Caso {
        const char* nome;
        int tipo;
        QPushButton* pulsante;
    };
    const Caso casi[] = {{"date", TipoRecord::Data, f->Command3}, {"catalogue", TipoRecord::Catalogo, f->Command2[2]}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::optional<Apertura> aperta;
        const Apritore prima = Apritori()[size_t(c.tipo)];
        Apritori()[size_t(c.tipo)] = [&](const Apertura& a) {
            aperta = a;
            return EsitoFinestra{.annullato = 1};
        };
        // The catalogue button serves the box being typed in: the title.
        f->Text1[0]->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.pulsante->isEnabled());
        QTest::mouseClick(c.pulsante, Qt::LeftButton);
        Apritori()[size_t(c.tipo)] = prima;
        ASSERT_TRUE(aperta.has_value());
        EXPECT_EQ(aperta->id, "S4");
        EXPECT_EQ(aperta->chiamante, TipoRecord::Sour);
        EXPECT_EQ(IdCorrente, "I9");
    }
    f->hide();
}

TEST_F(FonteTest, DeletingAWrittenEntryTicksItAndSalvaDeletesItsSubtree) {
    fonteUno();
    auto f = apri("S1");
    SelezionaVoce(f->List1(3), 0);
    f->AzioneEventiDati(4);
    EXPECT_TRUE(Spuntata(f->List1(3), 0));
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    for (qint64 k : {40100000, 40110000, 40120000}) EXPECT_FALSE(Esiste("S1", k)) << k;
    EXPECT_TRUE(Esiste("S1", 40200000));
    EXPECT_TRUE(Esiste("S1", 40220000));
}

TEST_F(FonteTest, DeletingAnEntryWithPendingChangesIsAsked) {
    struct Caso {
        int risposta;
        bool spuntata;
        QString luogo;
    };
    fonteUno();
    for (const Caso& c : {Caso{6, true, "Milano"}, Caso{7, false, "Torino"}}) {
        SCOPED_TRACE(c.risposta);
        ui->messages.clear();
        auto f = apri("S1");
        f->Text1[6]->setText("Torino");
        ui->messageAnswers.push_back(c.risposta);
        f->AzioneEventiDati(4);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{223});
        EXPECT_EQ(Spuntata(f->List1(3), 1), c.spuntata);
        EXPECT_EQ(f->Text1[6]->text(), c.luogo);
        EXPECT_EQ(f->Flag(fmSour::kLuogo), c.spuntata ? 0 : 1);
        EXPECT_EQ(Campo("S1", 40220000, "TagTesto").toString(), "Milano");
        f->Command2[1]->click();
    }
}

// ---- Failures ----------------------------------------------------------------------------------

TEST_F(FonteTest, ADatabaseErrorInTheDataBlockRollsTheWholeSaveBack) {
    DbArchivio->Execute(
        "CREATE TRIGGER rifiuta_plac BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'PLAC' "
        "BEGIN SELECT RAISE(ABORT, 'PLAC rifiutato'); END");
    Contatore("NumSorgenti", 8);
    auto f = apri();
    f->Text1[1]->setText("Titolo");
    aggiungiEvento(*f, "BIRT");
    f->Text1[6]->setText("Roma");
    f->show();
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S8'"), 0);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumSorgenti"), 8);
    EXPECT_TRUE(fonti->righe.isEmpty());
    EXPECT_TRUE(EditorAperto[1]);
    EXPECT_TRUE(f->NuovoRecord);
    EXPECT_TRUE(f->ChiaveDati.isEmpty());
    ASSERT_EQ(f->List1(3)->count(), 1);
    EXPECT_EQ(ItemData(f->List1(3), 0), 0);
    for (int i : {1, 4, 6}) EXPECT_EQ(f->Flag(i), 1) << i;
    for (int i : {1, 4, 6}) EXPECT_EQ(f->Chiave(i), 0) << i;

    DbArchivio->Execute("DROP TRIGGER rifiuta_plac");
    ui->messages.clear();
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(stirpo::test::LeggiContatore("NumSorgenti"), 9);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S8' AND TagTipo = 'PLAC'"), 1);
    EXPECT_EQ(fonti->righe.size(), 1);
}

TEST_F(FonteTest, ADatabaseErrorInAPartialSaveRollsItBack) {
    DbArchivio->Execute(
        "CREATE TRIGGER rifiuta_titl BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'TITL' "
        "BEGIN SELECT RAISE(ABORT, 'TITL rifiutato'); END");
    Contatore("NumSorgenti", 3);
    auto f = apri();
    f->Text1[1]->setText("Titolo");
    int volte = 0;
    popup(0, &volte);
    f->Command1[2]->click();
    EXPECT_EQ(volte, 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_EQ(stirpo::test::LeggiContatore("NumSorgenti"), 3);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S3'"), 0);
    EXPECT_TRUE(f->NuovoRecord);
    EXPECT_FALSE(f->ModificheScritte);
    EXPECT_TRUE(EditorAperto[1]);
    f->Command2[1]->click();
}

// The save before a link button's popup or a tab change is a step of that gesture: when
// the archive refuses it, the gesture stops where it was and leaves no cancel behind.
TEST_F(FonteTest, AFailedPartialSaveStopsItsGestureAndLeavesNoCancel) {
    enum Via { Pulsante, Scheda };
    DbArchivio->Execute(
        "CREATE TRIGGER rifiuta_titl BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'TITL' "
        "BEGIN SELECT RAISE(ABORT, 'TITL rifiutato'); END");
    Contatore("NumSorgenti", 3);
    for (Via via : {Pulsante, Scheda}) {
        SCOPED_TRACE(via == Pulsante ? "link button" : "tab change");
        ui->messages.clear();
        auto f = apri();
        f->Text1[1]->setText("Titolo");
        int volte = 0;
        popup(0, &volte);
        f->PassoConcluso(1);
        if (via == Pulsante) f->Command1[2]->click();
        else f->TabStrip1->setCurrentIndex(1);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
        EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(0));
        EXPECT_EQ(volte, 0);
        EXPECT_EQ(f->TabStrip1->currentIndex(), 0);
        EXPECT_EQ(stirpo::test::LeggiContatore("NumSorgenti"), 3);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S3'"), 0);
        EXPECT_TRUE(f->NuovoRecord);
        EXPECT_TRUE(EditorAperto[1]);
        f->Command2[1]->click();
    }
    DbArchivio->Execute("DROP TRIGGER rifiuta_titl");
}

// ---- Help and opener ----------------------------------------------------------------------------

TEST_F(FonteTest, F1ShowsThePageOfTheTab) {
    fonteUno();
    auto f = apri("S1");
    f->show();
    MostraGuida("fmIniVel.htm");
    QTest::keyClick(f.get(), Qt::Key_F1);
    EXPECT_TRUE(fmGuida::Istanza()->PaginaCorrente().contains("fmSour.htm"));
    f->TabStrip1->setCurrentIndex(2);
    QTest::keyClick(f.get(), Qt::Key_F1);
    EXPECT_TRUE(fmGuida::Istanza()->PaginaCorrente().contains("Citazioni.htm"));
    fmGuida::Istanza()->close();
    f->hide();
}

}  // namespace
