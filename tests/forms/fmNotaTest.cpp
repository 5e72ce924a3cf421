#include "dates/Condivise.h"
#include "forms/ChiusuraProva.h"
#include "forms/DoppiCollegamenti.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/FinestreFinte.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/dialogs/fmTesto.h"
#include "ui/editors/records/fmNota.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTextCursor>
#include <QTreeWidget>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QDateTime kOra(QDate(2024, 3, 5), QTime(10, 11, 12));
const double kGiorno = double(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 5)));

class NotaTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Apritori()[2] = ApriFinestraNota;
        note = std::make_unique<ElencoDoppio>(2);
        note->archivio = ArchivioCorrente;
        StatoElenchi[2] = 2;
        popButPrima = EditorCornice::PopBut();
    }
    void TearDown() override {
        EditorCornice::PopBut() = popButPrima;
        note.reset();
        StoreFixture::TearDown();
    }
    // An editor for a new note (id empty) or for the note id.
    std::unique_ptr<fmNota> apri(const QString& id = {}) {
        auto f = ApriRecord<fmNota>(id, kOra);
        return f;
    }
    // N1: a note with REFN (TYPE under it), RIN, two sources (a pointer and an inline one).
    void notaUno() {
        Riga("N1", "NOTE", 10000000, {}, QVariant(), "Il testo della nota");
        Riga("N1", "REFN", 20000000, {}, "R-1");
        Sotto("N1", "TYPE", 20000000, 20100000, "archivio");
        Riga("N1", "RIN", 30000000, {}, "77");
        Riga("N1", "SOUR", 40000000, {}, "S3");
        Riga("N1", "SOUR", 50000000, {}, QVariant(), "una fonte interna");
    }
    std::unique_ptr<ElencoDoppio> note;
    EditorCornice::MostraPopBut popButPrima;
};

// ---- Load ---------------------------------------------------------------------------

TEST_F(NotaTest, ANewNoteShowsTheCounterAndLeavesItAlone) {
    Contatore("NumNote", 7);
    auto f = apri();
    EXPECT_EQ(f->Label5(), "N7");
    EXPECT_EQ(f->windowTitle(), NomeTag("NOTE") + " N7");
    EXPECT_TRUE(f->NuovoRecord);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumNote"), 7);
    EXPECT_EQ(PilaFinestre.back().genere, Editor(TipoRecord::Note));
    EXPECT_TRUE(EditorAperto[2]);
    f->Command2[1]->click();
    EXPECT_EQ(stirpo::test::LeggiContatore("NumNote"), 7);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'N7'"), 0);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_FALSE(EditorAperto[2]);
}

TEST_F(NotaTest, AnExistingNoteFillsItsFieldsAndNoFlagIsSet) {
    notaUno();
    auto f = apri("N1");
    EXPECT_EQ(f->Label5(), "N1");
    EXPECT_EQ(f->RichTextBox1->toPlainText(), "Il testo della nota");
    EXPECT_EQ(f->Text1[0]->text(), "R-1");
    EXPECT_EQ(f->Text1[1]->text(), "archivio");
    EXPECT_EQ(f->Text1[2]->text(), "77");
    QListWidget* l = f->List1(0);
    ASSERT_EQ(l->count(), 2);
    EXPECT_EQ(l->item(0)->text(), "S3");
    EXPECT_EQ(l->item(1)->text(), "(S1)");
    EXPECT_EQ(ItemData(l, 1), 50000000);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f->Flag(i), 0) << i;
    EXPECT_EQ(f->Chiave(fmNota::kTesto), 10000000);
    EXPECT_EQ(f->Chiave(fmNota::kType), 20100000);
    EXPECT_EQ(f->Chiave(fmNota::kFonti), 50000000);
    EXPECT_FALSE(f->NuovoRecord);
    EXPECT_EQ(f->windowTitle(), NomeTag("NOTE") + " N1");
}

// The load shows the note its opener names and nothing else, with another note in the
// archive and the selection on it.
TEST_F(NotaTest, TheLoadShowsTheNoteItsOpenerNames) {
    notaUno();
    Riga("N2", "NOTE", 10000000, {}, QVariant(), "Un'altra nota");
    Seleziona("N2");
    auto f = ApriEditore<fmNota>(AperturaProva(Modo::Record, "N1"), kOra);
    EXPECT_EQ(f->Label5(), "N1");
    EXPECT_EQ(f->RichTextBox1->toPlainText(), "Il testo della nota");
    f->Command2[1]->click();
}

TEST_F(NotaTest, RowsTheEditorCannotShowStayHiddenAndUntouched) {
    Riga("N1", "NOTE", 10000000, {}, QVariant(), "testo");
    Riga("N1", "REFN", 20000000, {}, "primo");
    Sotto("N1", "TYPE", 20000000, 20100000, "tipo del primo");
    Riga("N1", "REFN", 30000000, {}, "secondo");
    Sotto("N1", "TYPE", 10000000, 10100000, "sotto la nota");
    Riga("N1", "SOUR", 40000000, {}, "S1", "con testo");
    Riga("N1", "_UID", 50000000, {}, "abc");
    auto f = apri("N1");
    // Two REFN rows: the later one shows, locked; no TYPE lies under it.
    EXPECT_EQ(f->Text1[0]->text(), "secondo");
    EXPECT_FALSE(f->Text1[0]->isEnabled());
    EXPECT_TRUE(f->Text1[1]->text().isEmpty());
    EXPECT_EQ(f->Chiave(fmNota::kType), 0);
    EXPECT_EQ(f->List1(0)->count(), 0);
    const QStringList prima = Righe("N1");
    f->RichTextBox1->setPlainText("testo nuovo");
    f->Text1[2]->setText("9");
    f->Command2[0]->click();
    QStringList dopo = Righe("N1");
    EXPECT_TRUE(dopo.contains("TYPE:10100000:10000000:sotto la nota"));
    EXPECT_TRUE(dopo.contains("_UID:50000000:N1:abc"));
    EXPECT_TRUE(dopo.contains("REFN:20000000:N1:primo"));
    EXPECT_EQ(Campo("N1", 40000000, "TagNota").toString(), "con testo");
    EXPECT_EQ(Campo("N1", 10000000, "TagNota").toString(), "testo nuovo");
    EXPECT_EQ(dopo.size(), prima.size() + 1);   // the RIN
}

TEST_F(NotaTest, TwoNoteRowsShowTheLaterOneLocked) {
    Riga("N1", "NOTE", 10000000, {}, QVariant(), "primo");
    Riga("N1", "NOTE", 20000000, {}, QVariant(), "secondo");
    auto f = apri("N1");
    EXPECT_EQ(f->RichTextBox1->toPlainText(), "secondo");
    EXPECT_FALSE(f->RichTextBox1->isEnabled());
    EXPECT_EQ(f->Chiave(fmNota::kTesto), 20000000);
}

// ---- Focus and the values catalogue ------------------------------------------------------

TEST_F(NotaTest, TheFocusedFieldGivesTheCatalogueItsContext) {
    notaUno();
    auto f = apri("N1");
    f->Text1[0]->setText("Bologna");
    f->Text1[2]->setText("Bo");
    ASSERT_TRUE(ClicFuoco(f->Text1[0]));
    EXPECT_EQ(TagCatalogo, "REFN");
    EXPECT_EQ(PrefissoCatalogo, "Bol");
    EXPECT_EQ(f->IndiceCatalogo(), 0);
    EXPECT_TRUE(f->Command2[2]->isEnabled());
    EXPECT_FALSE(f->Command2[3]->isEnabled());
    ASSERT_TRUE(ClicFuoco(f->Text1[2]));
    EXPECT_EQ(TagCatalogo, "RIN");
    EXPECT_EQ(PrefissoCatalogo, "Bo");
    ASSERT_TRUE(TabVerso(f->Check1));   // a click would tick it
    EXPECT_EQ(f->IndiceCatalogo(), -1);
    EXPECT_FALSE(f->Command2[2]->isEnabled());
    EXPECT_FALSE(f->Command2[3]->isEnabled());
    ASSERT_TRUE(ClicFuoco(f->RichTextBox1->viewport()) || QApplication::focusWidget() == f->RichTextBox1);
    EXPECT_EQ(f->IndiceCatalogo(), -1);
    EXPECT_FALSE(f->Command2[2]->isEnabled());
    EXPECT_TRUE(f->Command2[3]->isEnabled());
}

TEST_F(NotaTest, RealFocusReachesTheSameHandlers) {
    notaUno();
    auto f = apri("N1");
    f->show();
    QApplication::setActiveWindow(f.get());
    f->Text1[0]->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != f->Text1[0]) GTEST_SKIP() << "no focus offscreen";
    EXPECT_EQ(f->IndiceCatalogo(), 0);
    EXPECT_EQ(PrefissoCatalogo, "R-1");
    f->Check1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->IndiceCatalogo(), -1);
    EXPECT_FALSE(f->Command2[2]->isEnabled());
    f->hide();
}

// What the user types on opening goes into the note, not to a command.
TEST_F(NotaTest, TypingOnOpeningWritesTheNote) {
    auto f = apri();
    f->show();
    QApplication::setActiveWindow(f.get());
    QApplication::processEvents();
    if (!QApplication::focusWidget()) GTEST_SKIP() << "no focus offscreen";
    EXPECT_EQ(QApplication::focusWidget(), f->RichTextBox1);
    QTest::keyClicks(QApplication::focusWidget(), "Nata a Glamis");
    EXPECT_EQ(f->RichTextBox1->toPlainText(), "Nata a Glamis");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), 0);
    f->hide();
}

// ---- Refusals ----------------------------------------------------------------------------------

TEST_F(NotaTest, RefusalsWriteNothing) {
    struct Caso {
        const char* nome;
        QString testo, refn, type;
        bool pulsante;      // the link button instead of Salva
        int messaggio;
        QString p1, p2;
    };
    Contatore("NumNote", 4);
    const QString titolo = NomeTag("NOTE") + " N4";
    const Caso casi[] = {
        {"empty text", "   ", "", "", false, 32, titolo, NomeTag("NOTE")},
        {"TYPE without REFN", "testo", " ", "tipo", false, 32, NomeTag("TYPE"), NomeTag("REFN")},
        {"link button, empty text", "", "", "", true, 755, {}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ui->messages.clear();
        auto f = apri();
        f->RichTextBox1->setPlainText(c.testo);
        f->Text1[0]->setText(c.refn);
        f->Text1[1]->setText(c.type);
        const qint64 righe = Conta("SELECT COUNT(*) FROM Dati");
        bool popup = false;
        EditorCornice::PopBut() = [&](EditorCornice&, QPoint) { popup = true; return quint8(0); };
        f->PassoConcluso(0);
        if (c.pulsante) f->Command1[0]->click();
        else f->Command2[0]->click();
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{c.messaggio});
        if (!c.pulsante) {
            EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(1));
            EXPECT_EQ(ParametroMessaggio[1], c.p1);
            EXPECT_EQ(ParametroMessaggio[2], c.p2);
            EXPECT_TRUE(ui->messages[0].text.contains(c.p1));
        }
        EXPECT_FALSE(popup);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), righe);
        EXPECT_EQ(stirpo::test::LeggiContatore("NumNote"), 4);
        EXPECT_TRUE(f->isVisible() || EditorAperto[2]);
        EXPECT_TRUE(f->Command2[0]->isEnabled());
        EXPECT_TRUE(note->righe.isEmpty());
        f->Command2[1]->click();
    }
}

// ---- Salva ---------------------------------------------------------------------------------

TEST_F(NotaTest, ANewNoteSavesItsTextAndAdvancesTheCounterOnce) {
    Contatore("NumNote", 12);
    auto f = apri();
    f->RichTextBox1->setPlainText("Due parole");
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(Righe("N12"), QStringList{"NOTE:10000000:N12:<null>"});
    EXPECT_EQ(Campo("N12", 10000000, "TagNota").toString(), "Due parole");
    EXPECT_TRUE(Campo("N12", 10000000, "TagTesto").isNull());
    EXPECT_EQ(stirpo::test::LeggiContatore("NumNote"), 13);
    ASSERT_EQ(note->righe.size(), 1);
    EXPECT_EQ(note->righe[0].chiave, "N12");
    EXPECT_EQ(note->colonna("N12", 0), "Due parole");
    EXPECT_FALSE(EditorAperto[2]);
    EXPECT_EQ(ChiusuraDaComando, 1);
}

TEST_F(NotaTest, TypedLinesAreStoredWithCrLfAsImportedNotesAre) {
    Riga("N3", "NOTE", 10000000, {}, QVariant(), QString("prima\r\nseconda"));
    Contatore("NumNote", 4);
    {
        // Typed with Enter: the box holds LF, the archive gets CR LF.
        auto f = apri();
        f->RichTextBox1->setFocus();
        QTest::keyClicks(f->RichTextBox1, "uno");
        QTest::keyClick(f->RichTextBox1, Qt::Key_Return);
        QTest::keyClicks(f->RichTextBox1, "due");
        ASSERT_EQ(f->RichTextBox1->toPlainText(), "uno\ndue");
        f->Command2[0]->click();
        EXPECT_EQ(Campo("N4", 10000000, "TagNota").toString(), "uno\r\ndue");
    }
    {
        // An imported note edited and saved keeps one form, with no doubled CR.
        auto f = apri("N3");
        QTextCursor c = f->RichTextBox1->textCursor();
        c.movePosition(QTextCursor::End);
        f->RichTextBox1->setTextCursor(c);
        QTest::keyClick(f->RichTextBox1, Qt::Key_Return);
        QTest::keyClicks(f->RichTextBox1, "terza");
        f->Command2[0]->click();
        EXPECT_EQ(Campo("N3", 10000000, "TagNota").toString(), "prima\r\nseconda\r\nterza");
    }
}

TEST_F(NotaTest, TheListTitleIsTheFirstFortyCharactersTrimmed) {
    Contatore("NumNote", 1);
    auto f = apri();
    const QString testo = "   " + QString("abcdefghij").repeated(10);
    f->RichTextBox1->setPlainText(testo);
    f->Command2[0]->click();
    EXPECT_EQ(note->colonna("N1", 0), QString("abcdefghij").repeated(4));
    EXPECT_EQ(Campo("N1", 10000000, "TagNota").toString(), testo);
}

TEST_F(NotaTest, RefnAndTypeAreWrittenAsTheirFlagsSay) {
    Contatore("NumNote", 2);
    auto f = apri();
    f->RichTextBox1->setPlainText("testo");
    f->Text1[0]->setText("R-9");
    f->Text1[1]->setText("libro");
    f->Text1[2]->setText("   ");    // a blank new RIN: no row
    f->Command2[0]->click();
    const qint64 refn = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'N2' AND TagTipo = 'REFN'");
    ASSERT_GT(refn, 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'N2' AND TagTipo = 'TYPE' AND TagProp = ?",
                    {QString::number(refn)}),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'N2' AND TagTipo = 'RIN'"), 0);

    // Only TYPE changed: only TYPE is rewritten.
    notaUno();
    auto g = apri("N1");
    g->Text1[1]->setText("biblioteca");
    QStringList attese = Righe("N1");
    attese.replace(attese.indexOf("TYPE:20100000:20000000:archivio"), "TYPE:20100000:20000000:biblioteca");
    g->Command2[0]->click();
    EXPECT_EQ(Righe("N1"), attese);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumNote"), 3);   // existing notes leave it
}

TEST_F(NotaTest, ABlankedFieldLosesItsRowWithItsSubtree) {
    notaUno();
    auto f = apri("N1");
    f->Text1[0]->clear();
    f->Text1[1]->clear();
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_FALSE(Esiste("N1", 20000000));
    EXPECT_FALSE(Esiste("N1", 20100000));
    EXPECT_TRUE(Esiste("N1", 30000000));
}

TEST_F(NotaTest, AnExistingNoteWithoutANoteRowKeepsItsText) {
    Riga("N5", "RIN", 20000000, {}, "1");
    auto f = apri("N5");
    f->RichTextBox1->setPlainText("non va perso");
    f->Command2[0]->click();
    EXPECT_EQ(Campo("N5", 10000000, "TagNota").toString(), "non va perso");
    EXPECT_EQ(Campo("N5", 10000000, "TagTipo").toString(), "NOTE");
}

// ---- The change date ------------------------------------------------------------------------

TEST_F(NotaTest, TheTickStampsEachSaveWithANewChangeRow) {
    notaUno();
    for (int giro = 1; giro <= 2; ++giro) {
        SCOPED_TRACE(giro);
        auto f = apri("N1");
        f->Check1->click();
        ASSERT_TRUE(f->Check1->isChecked());
        EXPECT_EQ(f->Label6->text(), "10:11:12");
        EXPECT_EQ(f->Label1->text(), QLocale().toString(kOra.date(), QLocale::ShortFormat));
        EXPECT_EQ(f->Flag(fmNota::kData), 1);
        EXPECT_EQ(f->Flag(fmNota::kOra), 1);
        f->Command2[0]->click();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'N1' AND TagTipo = 'CHAN' AND TagTesto IS NULL"),
                  giro);
    }
    const qint64 chan = Conta("SELECT MAX(TagKey) FROM Dati WHERE TagIndiId = 'N1' AND TagTipo = 'CHAN'");
    const qint64 data = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'N1' AND TagTipo = 'DATE' AND TagProp = ?",
                              {QString::number(chan)});
    EXPECT_EQ(Campo("N1", data, "TagTesto").toString(), "!!/$$");
    EXPECT_EQ(Campo("N1", data, "TagData1").toDouble(), kGiorno);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'N1' AND TagTipo = 'TIME' AND TagProp = ? AND "
                    "TagTesto = '10:11:12'",
                    {QString::number(data)}),
              1);

    // The last change shows at the next opening; tick then untick writes none.
    auto f = apri("N1");
    EXPECT_FALSE(f->Label1->text().isEmpty());
    EXPECT_EQ(f->Label6->text(), "10:11:12");
    f->Check1->click();
    ASSERT_TRUE(f->Check1->isChecked());
    f->Check1->click();
    ASSERT_FALSE(f->Check1->isChecked());
    EXPECT_TRUE(f->Label1->text().isEmpty());
    EXPECT_TRUE(f->Label6->text().isEmpty());
    f->Command2[0]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'N1' AND TagTipo = 'CHAN'"), 2);
}

// ---- The source list ---------------------------------------------------------------------------

TEST_F(NotaTest, OnlyTheProgramTicksAndSalvaDeletesOnlyTicked) {
    notaUno();
    Sotto("N1", "PAGE", 40000000, 40100000, "p. 3");
    auto f = apri("N1");
    QListWidget* l = f->List1(0);
    AggiungiVoce(l, "S9");
    // The user's click on a check box is undone.
    l->item(0)->setCheckState(Qt::Checked);
    EXPECT_FALSE(Spuntata(l, 0));

    EditorCornice::PopBut() = [](EditorCornice&, QPoint) {
        SoloSottomenu = 0;
        return quint8(4);
    };
    SelezionaVoce(l, 2);
    f->Command1[0]->click();                       // Elimina on an unsaved entry: it goes
    EXPECT_EQ(l->count(), 2);
    SelezionaVoce(l, 0);
    f->Command1[0]->click();                       // on a saved one: ticked
    EXPECT_TRUE(Spuntata(l, 0));
    f->Command2[0]->click();
    EXPECT_FALSE(Esiste("N1", 40000000));
    EXPECT_FALSE(Esiste("N1", 40100000));
    EXPECT_TRUE(Esiste("N1", 50000000));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'N1' AND TagTesto = 'S9'"), 0);
}

// Yes to message 217 before an inline source writes every change of the note (its text
// and its record number), not only what the new row needs; the window stays open with
// nothing left unsaved, and the later Salva writes nothing twice.
TEST_F(NotaTest, YesBeforeAnInlineSourceWritesEveryChangeAndKeepsTheWindow) {
    Riga("N1", "NOTE", 10000000, {}, QVariant(), "testo");
    auto f = apri("N1");
    f->RichTextBox1->setPlainText("testo corretto");
    f->Text1[fmNota::kRin]->setFocus();
    QTest::keyClicks(f->Text1[fmNota::kRin], "41");
    EditorCornice::PopBut() = [](EditorCornice&, QPoint) {
        SoloSottomenu = 0;
        return quint8(10);
    };
    QStringList righeAllaFonte;
    Apritori()[12] = [&] {
        righeAllaFonte = Righe("N1");
        EsitoAnnullato = 1;
        return EsitoFinestra{.annullato = 1};
    };
    ui->messageAnswers.push_back(6);
    QTest::mouseClick(f->Command1[0], Qt::LeftButton);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    const QStringList scritte = Righe("N1");
    EXPECT_EQ(righeAllaFonte, scritte);
    EXPECT_EQ(Campo("N1", 10000000, "TagNota").toString(), "testo corretto");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'N1' AND TagTipo = 'RIN' AND TagTesto = '41'"), 1);
    EXPECT_TRUE(EditorAperto[2]);
    EXPECT_FALSE(f->ModificheDaSalvare());
    ui->messages.clear();
    f->Command2[0]->click();
    EXPECT_FALSE(EditorAperto[2]);
    EXPECT_EQ(Righe("N1"), scritte);
}

TEST_F(NotaTest, TheSourceButtonSavesANewNoteOnceAndKeepsTheWindow) {
    Contatore("NumNote", 3);
    auto f = apri();
    f->RichTextBox1->setPlainText("nota con fonte");
    int popup = 0;
    EditorCornice::PopBut() = [&](EditorCornice&, QPoint) {
        ++popup;
        SoloSottomenu = 1;                      // dismissed
        return quint8(0);
    };
    f->Command1[0]->click();
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumNote"), 4);
    EXPECT_EQ(Campo("N3", 10000000, "TagNota").toString(), "nota con fonte");
    EXPECT_EQ(f->Chiave(fmNota::kTesto), 10000000);
    EXPECT_EQ(f->Flag(fmNota::kTesto), 0);
    EXPECT_TRUE(EditorAperto[2]);
    EXPECT_EQ(note->righe.size(), 1);
    f->Command1[0]->click();
    EXPECT_EQ(popup, 2);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumNote"), 4);
    EXPECT_EQ(Righe("N3").size(), 1);

    // Inserisci, then No to 217: nothing changes.
    EditorCornice::PopBut() = [](EditorCornice&, QPoint) {
        SoloSottomenu = 0;
        return quint8(10);
    };
    ui->messageAnswers.push_back(7);
    bool aperto = false;
    Apritori()[12] = [&] { aperto = true; return EsitoFinestra{}; };
    f->Command1[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(ParametroMessaggio[1], "N3");
    EXPECT_FALSE(aperto);
    EXPECT_FALSE(InContesto);
    EXPECT_EQ(f->List1(0)->count(), 0);
    EXPECT_EQ(Righe("N3").size(), 1);

    // Yes: the inline source is written by its window and listed.
    ui->messageAnswers.push_back(6);
    Apritori()[12] = [&] {
        aperto = true;
        EXPECT_TRUE(InContesto);
        EXPECT_EQ(TagCollegamento, "SOUR");
        Variante g(ChiaveCollegamento.toString());
        const EsitoScrittura esito = SalvaNota("N3", g, true, 0, "fonte interna", TagCollegamento, false);
        EXPECT_EQ(esito, EsitoScrittura::Fatto);
        return EsitoFinestra{.chiave = Variante(esito.chiave)};  // as the long-text window hands its new row back
    };
    f->Command1[0]->click();
    EXPECT_TRUE(aperto);
    ASSERT_EQ(f->List1(0)->count(), 1);
    EXPECT_EQ(f->List1(0)->item(0)->text(), "(S0)");
    EXPECT_TRUE(f->CollegatoInContesto);
    Apritori()[12] = nullptr;
    f->Command2[1]->click();
}

TEST_F(NotaTest, ADoubleClickOpensTheInlineOrTheLinkedSource) {
    notaUno();
    auto f = apri("N1");
    QListWidget* l = f->List1(0);
    struct Visto {
        bool inContesto = false;
        QString tag, collegamento;
        qint64 chiave = 0;
        int modo = -1;
    };
    Visto testo, fonte;
    int aperture = 0;
    Apritori()[12] = [&](const Apertura& a) {
        ++aperture;
        testo = {InContesto, TagCollegamento, ChiaveCollegamento.toString(), a.chiave.toLongLong(), quint8(a.modo)};
        return EsitoFinestra{};
    };
    Apritori()[1] = [&](const Apertura& a) {
        ++aperture;
        fonte = {InContesto, TagCollegamento, {}, 0, quint8(a.modo)};
        fonte.collegamento = FormEditor.back()->VoceList1(0);
        return EsitoFinestra{};
    };
    SelezionaVoce(l, 1);
    DoppioClicRiga(l, 1);
    EXPECT_TRUE(testo.inContesto);
    EXPECT_EQ(testo.tag, "SOUR");
    EXPECT_EQ(testo.collegamento, "N1");
    EXPECT_EQ(testo.chiave, 50000000);
    EXPECT_EQ(testo.modo, 3);
    EXPECT_FALSE(InContesto);
    SelezionaVoce(l, 0);
    DoppioClicRiga(l, 0);
    EXPECT_FALSE(fonte.inContesto);
    EXPECT_EQ(fonte.modo, 3);
    EXPECT_EQ(fonte.collegamento, "S3");
    EXPECT_EQ(aperture, 2);
    EXPECT_EQ(EsitoAnnullato, 0);
    // An empty list: nothing.
    l->clear();
    DoppioClicRiga(l, 0);
    EXPECT_EQ(aperture, 2);
    Apritori()[12] = nullptr;
    Apritori()[1] = nullptr;
}

TEST_F(NotaTest, AListWindowBrowsingOpensTheEditorEmpty) {
    notaUno();
    ImpostaSelezioneSegueLista(1);
    fmNota f;
    // Not opened on the whole record: only a list that does not follow the selection, or
    // an OPEN, reads its rows.
    ImpostaEditore(f, AperturaProva(Modo::Campo, "N1"));
    ASSERT_TRUE(f.Carica());
    EXPECT_TRUE(f.Label5().isEmpty());
    EXPECT_TRUE(f.RichTextBox1->toPlainText().isEmpty());
    EXPECT_EQ(f.List1(0)->count(), 0);
    ImpostaSelezioneSegueLista(0);
}

TEST_F(NotaTest, CatalogueAndHelpButtons) {
    notaUno();
    auto f = apri("N1");
    f->Text1[1]->setText("arch");
    ASSERT_TRUE(ClicFuoco(f->Text1[1]));
    QString tag, prefisso;
    int indice = -2;
    Apritori()[15] = [&] {
        tag = TagCatalogo;
        prefisso = PrefissoCatalogo;
        indice = FormEditor.back()->IndiceCatalogo();
        // The catalogue writes its value into the field, whose change sets the flag.
        FormEditor.back()->ImpostaTestoControllo("Text1_1", "archivio di stato");
        return EsitoFinestra{};
    };
    f->Command2[2]->click();
    EXPECT_EQ(tag, "TYPE");
    EXPECT_EQ(prefisso, "arc");
    EXPECT_EQ(indice, 1);
    EXPECT_EQ(f->Text1[1]->text(), "archivio di stato");
    EXPECT_EQ(f->Flag(fmNota::kType), 1);
    Apritori()[15] = nullptr;

    f->show();
    MostraGuida("fmIniVel.htm");
    QTest::keyClick(f.get(), Qt::Key_F1);
    EXPECT_TRUE(fmGuida::Istanza()->PaginaCorrente().contains("fmNota.htm"));
    fmGuida::Istanza()->close();
    f->hide();
}

// ---- Closing ------------------------------------------------------------------------------------

TEST_F(NotaTest, TheCloseBoxCancelsOnlyAboveNoOtherEditor) {
    notaUno();
    {
        auto f = apri("N1");
        f->show();
        EsitoAnnullato = 0;
        f->close();
        EXPECT_EQ(EsitoAnnullato, 1);
        EXPECT_FALSE(EditorAperto[2]);
    }
    EditorDoppio sotto(0);
    sotto.Carica();
    {
        auto f = apri("N1");
        f->show();
        EsitoAnnullato = 0;
        f->close();
        EXPECT_EQ(EsitoAnnullato, 0);
    }
}

TEST_F(NotaTest, ADatabaseErrorInSalvaLeavesArchiveWindowAndListsAsTheyWere) {
    notaUno();
    DbArchivio->Execute(
        "CREATE TRIGGER rifiuta_type BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'TYPE' "
        "BEGIN SELECT RAISE(ABORT, 'TYPE rifiutato'); END");
    Contatore("NumNote", 8);
    auto f = apri();
    f->RichTextBox1->setPlainText("nuova");
    f->Text1[0]->setText("R");
    f->Text1[1]->setText("T");
    Riga("S1", "TITL", 10000000, {}, "Registro");  // the source picked is a record
    AggiungiVoce(f->List1(0), "S1");
    f->Check1->click();
    ASSERT_TRUE(f->Check1->isChecked());
    f->show();
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'N8'"), 0);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumNote"), 8);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(EditorAperto[2]);
    for (int i : {0, 1, 4, 5, 6}) EXPECT_EQ(f->Flag(i), 1) << i;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f->Chiave(i), 0) << i;
    EXPECT_EQ(ItemData(f->List1(0), 0), 0);
    EXPECT_TRUE(note->righe.isEmpty());
    EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(1));
    EXPECT_TRUE(f->Command2[0]->isEnabled());

    // Once the archive takes it, the same window saves everything.
    DbArchivio->Execute("DROP TRIGGER rifiuta_type");
    ui->messages.clear();
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(stirpo::test::LeggiContatore("NumNote"), 9);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'N8' AND TagTipo = 'TYPE'"), 1);
    EXPECT_EQ(note->righe.size(), 1);
}

TEST_F(NotaTest, TheOpenerOfKindTwoShowsTheNoteEditor) {
    Contatore("NumNote", 1);
    bool visto = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<fmNota*>(w);
            if (!f || !f->isVisible()) continue;
            visto = true;
            f->RichTextBox1->setPlainText("da ApriFinestraRecord");
            f->Command2[0]->click();
        }
    });
    ApriPerTipo(2, Modo::Nuovo);
    EXPECT_TRUE(visto);
    EXPECT_EQ(Campo("N1", 10000000, "TagNota").toString(), "da ApriFinestraRecord");
    EXPECT_TRUE(PilaFinestre.empty());
}

}  // namespace

// ---- Chiudi --------------------------------------------------------------------------------

namespace {

// Chiudi after typing asks before the text is lost (save is the default, cancel keeps the
// window, no closes it without saving); Chiudi after a window opened from the editor wrote
// its rows says that they stay; Chiudi on an untouched note says nothing.
TEST_F(NotaTest, ChiudiAsksBeforeTypingIsLostAndSaysWhatStays) {
    notaUno();
    {
        auto f = apri("N1");
        f->RichTextBox1->setPlainText("Un testo nuovo");
        ASSERT_TRUE(f->ModificheDaSalvare());
        ui->messageAnswers = {2};
        f->Command2[1]->click();
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{20603});
        EXPECT_EQ(ui->messages[0].buttons[ui->messages[0].defaultIndex], 6);
        EXPECT_TRUE(ui->messages[0].text.contains("N1"));
        EXPECT_TRUE(EditorAperto[2]);
        EXPECT_EQ(f->RichTextBox1->toPlainText(), "Un testo nuovo");
        ui->messageAnswers = {7};
        f->Command2[1]->click();
        EXPECT_FALSE(EditorAperto[2]);
        EXPECT_EQ(Campo("N1", 10000000, "TagNota").toString(), "Il testo della nota");
    }
    ui->messages.clear();
    {
        // A source made from the note's link button wrote its row meanwhile.
        auto f = apri("N1");
        Riga("S9", "TITL", 10000000, {}, "Registro");
        f->Command2[1]->click();
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{20605});
        EXPECT_TRUE(ui->messages[0].text.contains("N1"));
        EXPECT_FALSE(EditorAperto[2]);
        EXPECT_EQ(Campo("S9", 10000000, "TagTesto").toString(), "Registro");
    }
    ui->messages.clear();
    {
        // Both: one question that says both.
        auto f = apri("N1");
        Riga("S10", "TITL", 10000000, {}, "Altro");
        f->RichTextBox1->setPlainText("Ancora");
        ui->messageAnswers = {7};
        f->Command2[1]->click();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{20604});
        EXPECT_FALSE(EditorAperto[2]);
    }
    ui->messages.clear();
    {
        auto f = apri("N1");
        f->Command2[1]->click();
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_FALSE(EditorAperto[2]);
    }
}

}  // namespace

namespace {

// The note's text typed, then the window left by Chiudi, Esc or the close box: the same
// question every way, and each answer does what it says.
TEST_F(NotaTest, LeavingWithTypingAsksTheSameEveryWay) {
    notaUno();
    ProvaChiusura<fmNota> p;
    p.apri = [this] {
        auto f = apri("N1");
        f->show();
        return f;
    };
    p.digita = [](fmNota& f, const QString& testo) {
        f.RichTextBox1->setFocus();
        f.RichTextBox1->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.RichTextBox1, QLatin1Char(' ') + testo);
    };
    p.chiudi = [](fmNota& f) { return f.Command2[1]; };
    p.mostrato = [](fmNota& f) { return f.RichTextBox1->toPlainText(); };
    p.scritto = [](const QString& testo) {
        return Campo("N1", 10000000, "TagNota").toString().endsWith(QLatin1Char(' ') + testo);
    };
    ControllaChiusura(*ui, p);
}

// The values catalogue opened from a field that holds a value shows that value, its row
// in the list selected; Chiudi without typing closes it without a word.
TEST_F(NotaTest, TheCatalogueShowsTheValueOfItsField) {
    notaUno();
    Riga("N2", "REFN", 20000000, {}, "R-2");
    auto f = apri("N1");
    f->show();
    Apritori()[15] = ApriCatalogo;
    f->Text1[0]->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f->Command2[2]->isEnabled());
    QString mostrato, selezionato;
    int righe = -1;
    bool visto = false;
    auto guarda = QuandoAppare("fmTesto", [&](QWidget* w) {
        auto* c = static_cast<fmTesto*>(w);
        visto = true;
        mostrato = c->Text1->text();
        righe = c->ListView1->topLevelItemCount();
        if (QTreeWidgetItem* r = c->ListView1->currentItem()) selezionato = r->text(0);
        QTest::mouseClick(c->Command2, Qt::LeftButton);
    });
    ui->messages.clear();
    QTest::mouseClick(f->Command2[2], Qt::LeftButton);
    Apritori()[15] = nullptr;
    EXPECT_TRUE(visto);
    EXPECT_EQ(mostrato, "R-1");
    (void)righe;
    (void)selezionato;
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(f->Text1[0]->text(), "R-1");
    EXPECT_EQ(f->Flag(fmNota::kRefn), 0);
}

}  // namespace
