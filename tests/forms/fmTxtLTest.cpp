#include "dates/Condivise.h"
#include "forms/ChiusuraProva.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/dialogs/fmTxtL.h"
#include "windows/Condivise.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextCursor>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class TestoLungo : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Persona("I5", "Anna /Rossi/", "F");
    }
    void TearDown() override {
        FormEditor.clear();
        PilaFinestre.clear();
        EditorInCorso = false;
        StoreFixture::TearDown();
    }
    // What the window's opener hands over: the mode, the record, the tag and the key of the
    // row, the item it runs and the editor's list it works for.
    Modo modoContesto = Modo::Nuovo;
    QString idContesto = QStringLiteral("I5"), tagContesto;
    Variante chiaveContesto;
    quint8 azioneContesto = 0;
    int campoContesto = -1;
    int chiamanteContesto = -1;   // the kind of the editor that opens the window, -1 none
    // The window loaded and shown (not modal) as its opener loads it, with that value.
    std::unique_ptr<fmTxtL> apri() {
        Apertura a = AperturaRiga(modoContesto, idContesto, tagContesto, chiaveContesto, chiamanteContesto);
        a.azione = azioneContesto;
        a.campo = campoContesto;
        auto f = CreaDialogo<fmTxtL>(a);
        f->Form_Load();
        f->show();
        return f;
    }
    // An existing NOTE row at 30000000 with a sub-row.
    void nota(const QVariant& testo) {
        Riga("I5", "NOTE", 30000000, {}, QVariant(), testo);
        Sotto("I5", "SOUR", 30000000, 30100000, "S1");
        modoContesto = Modo::Record;
        chiaveContesto = Variante(qint64(30000000));
        tagContesto = QStringLiteral("NOTE");
    }
    // The individual editor on top of the stack, which opens the window.
    void sottoIndividuo() {
        chiamanteContesto = TipoRecord::Indi;
        editore.genere = Editor(TipoRecord::Indi);
        FormEditor.push_back(&editore);
        VocePila v;
        v.genere = Editor(TipoRecord::Indi);
        PilaFinestre.push_back(v);
        EditorInCorso = true;
    }
    EditorFinto editore;
};

TEST_F(TestoLungo, ANullTextOpensEmptyAndUnchangedAndSavingItWritesNothing) {
    nota(QVariant());
    auto f = apri();
    EXPECT_TRUE(f->Text1->toPlainText().isEmpty());
    EXPECT_EQ(TestoModificato, 0);
    const QStringList prima = Righe("I5");
    f->Command1->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(Righe("I5"), prima);
}

TEST_F(TestoLungo, TheCaptionNamesTheTagTheContextAndTheRecord) {
    nota("x");
    auto f = apri();
    EXPECT_EQ(f->windowTitle(), NomeTag("NOTE") + " " + VocStr(131) + " I5");
    EXPECT_EQ(f->Label1[1]->text(), "I5");
    EXPECT_EQ(f->Text1->toPlainText(), "x");
    // A caller may still set caption and text before the window shows.
    f->setWindowTitle("altro");
    EXPECT_EQ(f->windowTitle(), "altro");
}

TEST_F(TestoLungo, EmptyingAnExistingTextDeletesTheRowWithItsSubRows) {
    nota("vecchio");
    auto f = apri();
    f->Text1->setPlainText("   ");
    f->Command1->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_FALSE(Esiste("I5", 30000000));
    EXPECT_FALSE(Esiste("I5", 30100000));
}

// A text written from the tree leaves the archive changed for the window that refreshes
// on it; written from the tag window alone, the dialog refills the tree itself and leaves
// nothing to refresh.
TEST_F(TestoLungo, ASavedTextTellsTheCallerWhetherARefreshIsLeft) {
    const struct {
        const char* nome;
        bool dallaFinestraTag;
        quint8 modificato;   // ArchivioModificato afterwards (1 before)
        bool azione;         // AzioneSuScelta afterwards (true before)
    } casi[] = {{"tree", false, 1, true}, {"tag window", true, 0, false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'I5'");
        // A new text under the person's birth.
        Riga("I5", "BIRT", 30000000);
        modoContesto = Modo::NuovaRiga;
        InContesto = false;
        chiaveContesto = Variante(qint64(30000000));
        tagContesto = QStringLiteral("NOTE");
        DizionarioFinto dizionario;
        if (c.dallaFinestraTag) {
            VocePila v;
            v.genere = Editor(TipoRecord::Tags);
            PilaFinestre.push_back(v);
            EditorInCorso = true;
            FinestraTags = &dizionario;
        }
        auto f = apri();
        f->Text1->setPlainText("nuovo");
        ArchivioModificato = 1;
        ImpostaAzioneSuScelta(true);
        f->Command1->click();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(Campo("I5", 30100000, "TagNota").toString(), "nuovo");
        EXPECT_EQ(ArchivioModificato, c.modificato);
        EXPECT_EQ(AzioneSuScelta, c.azione);
        PilaFinestre.clear();
        EditorInCorso = false;
        FinestraTags = nullptr;
    }
}

// The dialog tells its caller the archive changed only when its writer did: a new text
// emptied again before Salva writes no row and leaves no refresh due.
TEST_F(TestoLungo, ANewTextEmptiedBeforeSalvaWritesNothingAndLeavesNoRefreshDue) {
    Riga("I5", "BIRT", 30000000);
    modoContesto = Modo::NuovaRiga;
    InContesto = false;
    chiaveContesto = Variante(qint64(30000000));
    tagContesto = QStringLiteral("NOTE");
    auto f = apri();
    f->Text1->setPlainText("nuovo");
    f->Text1->setPlainText("  ");
    ArchivioModificato = 1;
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_FALSE(Esiste("I5", 30100000));
    EXPECT_EQ(ArchivioModificato, 0);
}

TEST_F(TestoLungo, AnEditedTextIsKeptWhateverItsLength) {
    nota("vecchio");
    auto f = apri();
    const QString lungo = QString(5000, QLatin1Char('a')) + QStringLiteral(" ∑ fine");
    f->Text1->setPlainText(lungo);
    f->Command1->click();
    EXPECT_EQ(Campo("I5", 30000000, "TagNota").toString(), lungo);
}

TEST_F(TestoLungo, TheSliderChangesOnlyTheDisplaySize) {
    nota("testo");
    auto f = apri();
    EXPECT_GE(f->Slider1->value(), 8);
    EXPECT_LE(f->Slider1->value(), 36);
    f->Slider1->setValue(30);
    EXPECT_EQ(f->Text1->font().pointSize(), 30);
    EXPECT_EQ(TestoModificato, 0);
    f->Command1->click();
    EXPECT_EQ(Campo("I5", 30000000, "TagNota").toString(), "testo");
    EXPECT_EQ(EsitoAnnullato, 1);
}

// A new text from the individual editor's "Inserisci": top level of the person unless
// its opener names an association list (the association buttons), where it goes under
// the link key. The editor's "Inserisci" names the person as the context (TagCorrente
// "INDI"), so the name and sex positions stay free. A window not opened for "Inserisci"
// goes under the link key whatever it names.
TEST_F(TestoLungo, ANewTextFromThePersonGoesTopLevelOrUnderTheAssociation) {
    struct Caso {
        int campo;   // the association list the opener names, or none
        quint8 azione;
        bool primoLivello;
    };
    for (const Caso c : {Caso{-1, 10, true}, Caso{9, 10, false}, Caso{0, 10, false}, Caso{-1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.campo << " " << int(c.azione));
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'I5'");
        Riga("I5", "ASSO", 30000000, {}, "I7");
        sottoIndividuo();
        tagContesto = QStringLiteral("INDI");
        modoContesto = Modo::NuovaRiga;
        azioneContesto = c.azione;
        campoContesto = c.campo;
        InContesto = true;
        ChiaveCollegamento = Variante(qint64(30000000));
        TagCollegamento = QStringLiteral("NOTE");
        auto f = apri();
        f->Text1->setPlainText("nuova");
        f->Command1->click();
        EXPECT_EQ(EsitoAnnullato, 0);
        const qint64 chiave = f->Esito().chiave.toLongLong();
        EXPECT_EQ(Campo("I5", chiave, "TagNota").toString(), "nuova");
        EXPECT_EQ(Campo("I5", chiave, "TagProp").toString(), c.primoLivello ? "I5" : "30000000");
        EXPECT_EQ(chiave, c.primoLivello ? 40000000 : 30100000);
        FormEditor.clear();
        PilaFinestre.clear();
        EditorInCorso = false;
    }
}

TEST_F(TestoLungo, ARowDeletedMeanwhileKeepsTheWindowOpenWithTheText) {
    nota("vecchio");
    auto f = apri();
    f->Text1->setPlainText("nuovo testo");
    DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'I5'");
    f->Command1->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9501});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Text1->toPlainText(), "nuovo testo");
    EXPECT_TRUE(f->Esito().Annullato());
    EXPECT_TRUE(f->Command1->isEnabled());
    EXPECT_FALSE(Esiste("I5", 30000000));
    // Chiudi asks about the text still unsaved; No then drops it.
    ui->messages.clear();
    ui->messageAnswers = {7};
    f->Command4->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{20603});
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(EsitoAnnullato, 1);
}

TEST_F(TestoLungo, ANewRowTheStoreCannotPlaceKeepsTheWindowOpen) {
    // Under a seventh-level key there is no level left (message 76).
    Riga("I5", "NOTE", 30111111, "30111110", QVariant(), "profondo");
    modoContesto = Modo::NuovaRiga;
    chiaveContesto = Variante(qint64(30111111));
    tagContesto = QStringLiteral("NOTE");
    auto f = apri();
    f->Text1->setPlainText("troppo in basso");
    f->Command1->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{76});
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Esito().Annullato());
    EXPECT_EQ(Conta("SELECT Count(*) FROM Dati WHERE TagIndiId = 'I5'"), 1);
}

}  // namespace

namespace {

// A long text typed, then the window left by Chiudi, Esc or the close box: the same
// question every way, and each answer does what it says.
TEST_F(TestoLungo, LeavingWithTypingAsksTheSameEveryWay) {
    nota("Il testo");
    ProvaChiusura<fmTxtL> p;
    p.apri = [this] {
        modoContesto = Modo::Record;
        chiaveContesto = Variante(qint64(30000000));
        tagContesto = QStringLiteral("NOTE");
        return apri();
    };
    p.digita = [](fmTxtL& f, const QString& testo) {
        f.Text1->setFocus();
        f.Text1->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.Text1, QLatin1Char(' ') + testo);
    };
    p.chiudi = [](fmTxtL& f) { return f.Command4; };
    p.mostrato = [](fmTxtL& f) { return f.Text1->toPlainText(); };
    p.scritto = [](const QString& testo) {
        return Campo("I5", 30000000, "TagNota").toString().endsWith(QLatin1Char(' ') + testo);
    };
    ControllaChiusura(*ui, p);
}

}  // namespace
