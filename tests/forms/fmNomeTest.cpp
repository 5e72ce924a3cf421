#include "dates/Condivise.h"
#include "editors/person/Condivise.h"
#include "forms/ChiusuraProva.h"
#include "forms/Schermata.h"
#include "gedcom/GedcomEsporta.h"
#include "platform/presenter/Presenter.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "support/AperturaProva.h"
#include "support/GedcomProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/person/fmNome.h"
#include "ui/shell/widgets/PresenterFinestre.h"
#include "ui/store/fmMessaggio.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/Pila.h"
#include "windows/SalvataggioEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class NomeTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Apritori()[9] = ApriFinestraIndividuo;
    }
    // The individual editor of a person, below the dialog, as its name button opens it.
    std::unique_ptr<fmIndi> editore(const QString& id) {
        return ApriEditore<fmIndi>(AperturaProva(Modo::Record, id));
    }
    // The editor of a new person, above whatever stands (the selection left at id).
    std::unique_ptr<fmIndi> nuovo(const QString& id = {}) {
        return ApriEditore<fmIndi>(AperturaProva(Modo::Nuovo, id));
    }
    // The dialog loaded as the editor's name button loads it: the person chosen from the
    // button, the windows around as they stand.
    std::unique_ptr<fmNome> dialogo(const QString& id, bool nuovo = false) {
        const Apertura apertura = AperturaProva(nuovo ? Modo::Nuovo : Modo::Campo, id);
        ContestoNome contesto = ContestoNomeDaFinestre(apertura);
        contesto.personaScelta = id;
        contesto.nodoCorrente = -2;
        contesto.tagScelto = "MNU";
        auto d = CreaDialogo<fmNome>(apertura);
        d->ImpostaContesto(contesto);
        d->Carica();
        return d;
    }
    // The context of a dialog opened on a row of the record (node -1), key its row's key.
    static ContestoNome riga(const Apertura& apertura, const QString& chiave = {}) {
        ContestoNome c = ContestoNomeDaFinestre(apertura);
        c.nodoCorrente = -1;
        c.chiaveCorrente = chiave;
        return c;
    }
};

TEST_F(NomeTest, ALoadedNameSplitsAndSavingItUntouchedCancels) {
    Persona("I1", "Mario \"Mimmo\" Carlo /Rossi/ Jr", "M");
    auto e = editore("I1");
    auto d = dialogo("I1");
    EXPECT_EQ(d->Text2[kGivn]->text(), "Mario ");
    EXPECT_EQ(d->Text2[kNick]->text(), "Mimmo");
    EXPECT_EQ(d->Text2[kSurn]->text(), "Rossi");
    EXPECT_EQ(d->Text2[kNsfx]->text(), "Jr");
    EXPECT_EQ(d->Label5->text(), "Mario \"Mimmo\" Carlo /Rossi/ Jr");  // the line as stored
    EXPECT_EQ(d->Label6[0]->text(), "I1");
    EXPECT_TRUE(d->Option2[1]->isChecked());
    EXPECT_EQ(TestoModificato, 0);
    EXPECT_EQ(FinestraNome, d.get());
    d->Command1->click();
    EXPECT_TRUE(d->Scaricata());
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_FALSE(d->Esito().scritto);
    EXPECT_EQ(FinestraNome, nullptr);
    EXPECT_EQ(NomeIndividuo("I1"), "Mario \"Mimmo\" Carlo /Rossi/ Jr");
}

// Each part's caption carries the accelerator of its own box, the nickname's too.
TEST_F(NomeTest, EveryPartCaptionLeadsToItsBox) {
    Persona("I1", "Mario /Rossi/", "M");
    auto e = editore("I1");
    auto d = dialogo("I1");
    const int box[6] = {kNpfx, kGivn, kNick, kSpfx, kSurn, kNsfx};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d->Label1[i]->buddy(), d->Text2[box[i]]) << i;
        EXPECT_TRUE(d->Label1[i]->text().startsWith('&')) << i;
        EXPECT_FALSE(d->Label1[i]->text().startsWith("&&")) << i;
    }
    d->Command2->click();
}

TEST_F(NomeTest, ANewPersonIsStoredUnderTheCounter) {
    Contatore("NumIndividui", 7);
    auto e = nuovo();
    auto d = dialogo("I7", true);
    EXPECT_EQ(d->Label6[0]->text(), "I7");
    QTest::keyClicks(d->Text2[kGivn], "anna");
    QTest::keyClicks(d->Text2[kSurn], "rossi");
    // Capital initials on after the load: on each part as it is typed.
    EXPECT_EQ(d->Text2[kGivn]->text(), "Anna");
    EXPECT_EQ(d->Label5->text(), "Anna /Rossi/");
    d->Option2[2]->click();
    d->Command1->click();
    EXPECT_TRUE(d->Scaricata());
    EXPECT_TRUE(d->Esito().scritto);
    EXPECT_EQ(NomeIndividuo("I7"), "Anna /Rossi/");
    EXPECT_EQ(SessoIndividuo("I7"), "F");
    EXPECT_EQ(LeggiContatore("NumIndividui"), 8);
}

// The store closes the dialog once a new person is written, before the save has put its
// outcome together: the caller still gets "refresh" and "nothing left to refresh". A
// rename that keeps the sex leaves the dialog open and hands the same on at its close;
// a refused rename hands nothing.
TEST_F(NomeTest, TheSaveHandsItsOutcomeToTheCallerAlsoWhenTheStoreClosesTheDialog) {
    const struct {
        const char* nome;
        bool nuovo;
        bool eliminata;      // the person deleted meanwhile: the store refuses
        bool chiusaDalSalva; // the dialog closed by the save itself
        bool aggiorna;       // the refresh the dialog asks of its opener
        quint8 modificato;   // ArchivioModificato at the end (1 before)
        bool scritto;        // the outcome says the dialog wrote
    } casi[] = {
        {"new person", true, false, true, true, 0, true},
        {"rename", false, false, true, true, 0, true},
        {"refused rename", false, true, false, false, 0, false},
    };
    for (const auto& c : casi) {
        DbArchivio->Execute("DELETE FROM Individuo");
        Persona("I1", "Mario /Rossi/", "M");
        Contatore("NumIndividui", 7);
        auto e = editore("I1");
        auto d = dialogo(c.nuovo ? "I7" : "I1", c.nuovo);
        d->Text2[kGivn]->setText("Luigi");
        if (c.eliminata) DbArchivio->Execute("DELETE FROM Individuo WHERE IndiId = 'I1'");
        EsitoRiportato() = {};
        ArchivioModificato = 1;
        d->Command1->click();
        EXPECT_EQ(d->Scaricata(), c.chiusaDalSalva) << c.nome;
        if (!d->Scaricata()) d->Command2->click();
        EXPECT_EQ(EsitoRiportato().Aggiorna(), c.aggiorna) << c.nome;
        EXPECT_EQ(ArchivioModificato, c.modificato) << c.nome;
        EXPECT_EQ(d->Esito().scritto, c.scritto) << c.nome;
        d.reset();
        e.reset();
        ui->messages.clear();
    }
}

TEST_F(NomeTest, ARenameWithoutSexChangeIsStoredAndTheDialogCloses) {
    Persona("I1", "Mario /Rossi/", "M");
    auto e = editore("I1");
    auto d = dialogo("I1");
    d->Text2[kSurn]->setText("Bianchi");
    d->Command1->click();
    EXPECT_EQ(NomeIndividuo("I1"), "Mario /Bianchi/");
    EXPECT_TRUE(d->Scaricata());
    EXPECT_TRUE(d->Esito().scritto);
    EXPECT_EQ(SessoIndividuo("I1"), "M");
}

TEST_F(NomeTest, TheEditorReadsTheNewNameAfterTheDialog) {
    Persona("I1", "Mario /Rossi/", "M");
    auto e = editore("I1");
    Servizi().DialogoNomePersona = [](const Apertura& apertura, const ContestoNome& contesto) {
        // The name button says why it opens the dialog.
        EXPECT_EQ(contesto.motivo, MotivoNome::NomePersona);
        auto d = std::make_unique<fmNome>();
        d->ImpostaApertura(apertura);
        d->ImpostaContesto(contesto);
        d->AllaChiusura = RiportaEsito;  // the test is the opener
        d->Carica();
        d->Text2[kGivn]->setText("Luigi");
        d->Command1->click();
        d->Command2->click();
        return d->Esito();
    };
    e->Command5->click();
    Servizi().DialogoNomePersona = [](const Apertura&, const ContestoNome&) { return EsitoFinestra{}; };
    EXPECT_EQ(e->Label7[0]->text(), "Luigi /Rossi/");
    EXPECT_TRUE(e->PersonaModificata);
}

TEST_F(NomeTest, BadLinesAreRefusedAndNothingIsWritten) {
    Persona("I1", "Mario \"Mimmo /Rossi/", "M");
    Persona("I2", "Anna /Neri/", "F");
    auto e = editore("I1");
    {
        // An unclosed quote stops the load: the stored line stays whole and unchanged.
        auto d = dialogo("I1");
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{55});
        EXPECT_EQ(d->Text2[kGivn]->text(), "Mario ");
        EXPECT_EQ(d->Label5->text(), "Mario \"Mimmo /Rossi/");
        EXPECT_EQ(TestoModificato, 0);
        d->Command1->click();
        EXPECT_TRUE(d->Scaricata());
        EXPECT_EQ(NomeIndividuo("I1"), "Mario \"Mimmo /Rossi/");
    }
    ui->messages.clear();
    {
        // A line over the archive's length: no message while typing, the whole line in
        // view; the save refuses it once and writes nothing.
        auto d = dialogo("I2");
        const QString lungo(LunghezzaTesto, QLatin1Char('x'));
        d->Text2[kSurn]->setText(lungo);
        EXPECT_TRUE(ui->messageNumbers().isEmpty());
        EXPECT_EQ(d->Text2[kSurn]->text(), lungo);
        EXPECT_EQ(d->Label5->text(), "Anna /" + lungo + "/");   // the part as its box holds it
        d->Command1->click();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{10635});
        EXPECT_FALSE(d->Scaricata());
        EXPECT_EQ(NomeIndividuo("I2"), "Anna /Neri/");
        d->Command2->click();
    }
    ui->messages.clear();
    {
        // A change typed only into the full-name line is refused with a message.
        auto d = dialogo("I2");
        d->Label5->setText("Anna Maria /Neri/ ");
        d->Command1->click();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{10630});
        EXPECT_FALSE(d->Scaricata());
        EXPECT_EQ(d->Label5->text(), "Anna Maria /Neri/ ");
        EXPECT_EQ(NomeIndividuo("I2"), "Anna /Neri/");
        d->Command2->click();
    }
}

TEST_F(NomeTest, ASlashTypedIntoAPartBecomesABlank) {
    Persona("I1", "", "M");
    auto e = editore("I1");
    auto d = dialogo("I1");
    d->Check1->setChecked(false);
    QTest::keyClicks(d->Text2[kSurn], "a/b");
    EXPECT_EQ(d->Text2[kSurn]->text(), "a b");
    EXPECT_EQ(d->Label5->text(), "/a b/");
    // Capitals act on the part typed, which the line then shows as its box holds it; the
    // surname typed without them stays as typed.
    d->Check1->setChecked(true);
    QTest::keyClicks(d->Text2[kGivn], "mario");
    EXPECT_EQ(d->Text2[kGivn]->text(), "Mario");
    EXPECT_EQ(d->Label5->text(), "Mario /a b/");
}

TEST_F(NomeTest, ARenameOfAPersonDeletedMeanwhileWritesNothing) {
    Persona("I1", "Mario /Rossi/", "M");
    auto e = editore("I1");
    auto d = dialogo("I1");
    d->Text2[kSurn]->setText("Bianchi");
    DbArchivio->Execute("DELETE FROM Individuo WHERE IndiId = 'I1'");
    d->Command1->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9602});
    EXPECT_TRUE(d->Esito().Annullato());
    EXPECT_FALSE(d->Scaricata());
    EXPECT_FALSE(d->Esito().scritto);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 0);
    d->Command2->click();
}

// Renamed from a row by the "open" action, the dialog stays and its outcome tells the
// caller whether the record in view changed: the name of a person an association or an
// alias points to changes none of its rows, and counts as cancelled.
TEST_F(NomeTest, ARenameFromARowTellsWhetherTheRecordInViewChanged) {
    const struct {
        const char* tag;
        quint8 annullato, modificato;
    } casi[] = {{"INDI", 0, 1}, {"ASSO", 1, 0}, {"ALIA", 1, 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tag);
        DbArchivio->Execute("DELETE FROM Individuo");
        Persona("I1", "Mario /Rossi/", "M");
        fmNome d;
        Apertura apertura = AperturaProva(Modo::Record, "I1", QString::fromLatin1(c.tag));
        apertura.azione = 3;   // opened by the row's "open"
        ImpostaDialogo(d, apertura);
        d.ImpostaContesto(riga(apertura));
        d.Carica();
        d.Text2[kSurn]->setText("Bianchi");
        d.Command1->click();
        EXPECT_EQ(NomeIndividuo("I1"), "Mario /Bianchi/");
        // One OK saves and closes the dialog.
        EXPECT_TRUE(d.Scaricata());
        EXPECT_EQ(d.Esito().annullato, std::optional<quint8>(c.annullato));
        EXPECT_EQ(d.Esito().modificato, std::optional<quint8>(c.modificato));
        EXPECT_TRUE(d.Esito().Aggiorna());
    }
}

TEST_F(NomeTest, ANewSpouseAboveAMansEditorIsFemale) {
    Persona("I1", "Mario /Rossi/", "M");
    auto sotto = editore("I1");
    sotto->IndiceParente = 1;
    auto sopra = ApriEditore<fmIndi>(AperturaProva(Modo::Nuovo, "I1"));
    // The new relative's editor opens its name dialog at its first activation, as the
    // editor of a new person.
    bool aperto = false;
    Servizi().DialogoNomePersona = [&aperto](const Apertura& apertura, const ContestoNome& contesto) {
        aperto = true;
        EXPECT_EQ(contesto.motivo, MotivoNome::NuovaPersona);
        auto d = CreaDialogo<fmNome>(apertura);
        d->ImpostaContesto(contesto);
        d->Carica();
        EXPECT_TRUE(d->Option2[2]->isChecked());
        EXPECT_FALSE(d->Option2[0]->isEnabled());
        EXPECT_EQ(TestoModificato, 1);
        d->Command2->click();
        return EsitoFinestra{};
    };
    sopra->show();
    QApplication::setActiveWindow(sopra.get());
    QCoreApplication::processEvents();
    Servizi().DialogoNomePersona = [](const Apertura&, const ContestoNome&) { return EsitoFinestra{}; };
    EXPECT_TRUE(aperto);
    sopra->hide();
}

TEST_F(NomeTest, AFurtherNameRowFromATagTreeHasItsSexLockedAndIsWrittenAsARow) {
    Persona("I1", "Mario /Rossi/", "M");
    Riga("I1", "NAME", 10100000, {}, "Mario /Russo/");
    // Chosen through the tag dictionary, the only stacked window.
    RegistraFinestra(Editor(TipoRecord::Tags), true, true);
    CambiaSelezione({.fonte = 4});
    bool scritto = false;
    {
        fmNome d;
        const Apertura apertura = AperturaProva(Modo::Record, "I1", "NAME");
        ImpostaDialogo(d, apertura);
        ContestoNome contesto = riga(apertura, "10100000");
        // The dictionary names no person of an editor: the name is a row of the record.
        contesto.nomeDellEditore = false;
        d.ImpostaContesto(contesto);
        d.Carica();
        for (QRadioButton* o : d.Option2) EXPECT_FALSE(o->isEnabled());
        d.Text2[kSurn]->setText("Russo");
        d.Command1->click();
        EXPECT_TRUE(d.Scaricata());
        scritto = d.Esito().scritto;
    }
    EXPECT_EQ(Campo("I1", 10100000, "TagTesto").toString(), "Mario /Russo/");
    EXPECT_EQ(NomeIndividuo("I1"), "Mario /Rossi/");
    EXPECT_TRUE(scritto);
    RegistraFinestra(Editor(TipoRecord::Tags), false, true);
}

// A changed given name changes the name and its GIVN row in one save: the parts that did
// not change stay as they were, and the export writes one consistent NAME with GIVN.
TEST_F(NomeTest, AChangedGivenNameChangesTheNameAndItsGivnRow) {
    Persona("I1", "Elizabeth /Tudor/", "F");
    Sotto("I1", "GIVN", 10000000, 10100000, "Elizabeth");
    Sotto("I1", "SURN", 10000000, 10200000, "Tudor");
    Sotto("I1", "SOUR", 10100000, 10101000, "S1");   // below the GIVN row: it stays
    auto e = editore("I1");
    auto d = dialogo("I1");
    EXPECT_EQ(d->Text2[kGivn]->text(), "Elizabeth");
    d->Text2[kGivn]->setText("Elisabetta");
    d->Command1->click();
    EXPECT_EQ(NomeIndividuo("I1"), "Elisabetta /Tudor/");
    EXPECT_EQ(Righe("I1"), QStringList({"GIVN:10100000:10000000:Elisabetta", "SOUR:10101000:10100000:S1",
                                        "SURN:10200000:10000000:Tudor"}));
    d->Command2->click();

    OpzioniEsportazione o;
    o.Modo = 1;
    o.Utf8 = true;
    o.File = env.path("nome.ged");
    ArchivioCorrente = DbArchivio->Name();
    ASSERT_TRUE(EsportaGedcom(o).scritto);
    QStringList righe;
    for (const QByteArray& r : RigheFile(o.File)) righe << QString::fromUtf8(r);
    const qsizetype nome = righe.indexOf("1 NAME Elisabetta /Tudor/");
    ASSERT_GE(nome, 0);
    EXPECT_EQ(righe.mid(nome + 1, 2), QStringList({"2 GIVN Elisabetta", "3 SOUR @S1@"}));
    EXPECT_EQ(righe.filter("GIVN").size(), 1);
    EXPECT_EQ(righe.filter("Elizabeth").size(), 0);
}

// Every part that has a row loads, the suffix and the prefix included, and a save that
// changes another part keeps them; emptying a part deletes its row.
TEST_F(NomeTest, EveryPartRowLoadsAndSurvivesASave) {
    Persona("I1", "Dott. John /Smith/", "M");   // the file's line leaves the suffix out
    Sotto("I1", "NPFX", 10000000, 10100000, "Dott.");
    Sotto("I1", "NSFX", 10000000, 10200000, "Jr.");
    Sotto("I1", "NICK", 10000000, 10300000, "Jack");
    auto e = editore("I1");
    {
        auto d = dialogo("I1");
        EXPECT_EQ(d->Text2[kNpfx]->text(), "Dott.");
        EXPECT_EQ(d->Text2[kGivn]->text(), "John");
        EXPECT_EQ(d->Text2[kNsfx]->text(), "Jr.");
        EXPECT_EQ(d->Text2[kNick]->text(), "Jack");
        EXPECT_EQ(d->Label5->text(), "Dott. John /Smith/");
        EXPECT_EQ(TestoModificato, 0);
        d->Text2[kSurn]->setText("Smyth");
        d->Text2[kNick]->clear();
        d->Command1->click();
        d->Command2->click();
    }
    EXPECT_EQ(NomeIndividuo("I1"), "Dott. John /Smyth/ Jr.");
    // The surname had no row and came from the line: it stays in the line alone.
    EXPECT_EQ(Righe("I1"), QStringList({"NPFX:10100000:10000000:Dott.", "NSFX:10200000:10000000:Jr."}));
    {
        auto d = dialogo("I1");
        EXPECT_EQ(d->Text2[kNsfx]->text(), "Jr.");
        d->Text2[kSpfx]->setText("van");   // a part added gets a row
        d->Command1->click();
        d->Command2->click();
    }
    EXPECT_EQ(NomeIndividuo("I1"), "Dott. John /van Smyth/ Jr.");   // the part as in its row
    EXPECT_EQ(Campo("I1", 10300000, "TagTipo").toString(), "SPFX");
    EXPECT_EQ(Campo("I1", 10300000, "TagTesto").toString(), "van");
}

// A new person whose name is longer than the archive holds: typing is never interrupted,
// the save says so once, and nothing is created; the boxes and the sex stay as chosen.
TEST_F(NomeTest, AnOverLongNewNameKeepsTheBoxesAndTheSexAndCreatesNothing) {
    Contatore("NumIndividui", 3);
    auto e = nuovo();
    auto d = dialogo("I3", true);
    d->Option2[2]->click();
    const QString lungo(300, QLatin1Char('a'));
    d->Text2[kGivn]->setText(lungo);
    d->Text2[kSurn]->setText("Rossi");
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
    d->Command1->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{10635});
    EXPECT_FALSE(d->Scaricata());
    EXPECT_EQ(d->Text2[kGivn]->text(), lungo);
    EXPECT_EQ(d->Text2[kSurn]->text(), "Rossi");
    EXPECT_TRUE(d->Option2[2]->isChecked());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 0);
    EXPECT_EQ(LeggiContatore("NumIndividui"), 3);
    // Shortened, it is saved with the sex chosen and no blank at its end.
    d->Text2[kGivn]->setText("Anna");
    d->Command1->click();
    EXPECT_TRUE(d->Scaricata());
    EXPECT_EQ(NomeIndividuo("I3"), "Anna /Rossi/");
    EXPECT_EQ(SessoIndividuo("I3"), "F");
}

TEST_F(NomeTest, ANewPersonWithASexAndNoNameIsAskedForTheNameAndKeepsTheSex) {
    Contatore("NumIndividui", 3);
    auto e = nuovo();
    auto d = dialogo("I3", true);
    d->Option2[2]->click();
    d->Command1->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{224});
    EXPECT_FALSE(d->Scaricata());
    EXPECT_TRUE(d->Option2[2]->isChecked());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 0);
    // Named, it is stored with that sex.
    d->Text2[kGivn]->setText("Anna");
    d->Command1->click();
    EXPECT_TRUE(d->Scaricata());
    EXPECT_EQ(NomeIndividuo("I3"), "Anna //");
    EXPECT_EQ(SessoIndividuo("I3"), "F");
}

}  // namespace

// A change of one part changes only that part: the parts not typed into go into the line as
// their boxes hold them, a suffix that has a row of its own once and as in that row, and
// no row but the edited one is written.
TEST_F(NomeTest, ANameEditChangesOnlyThePartEdited) {
    struct Caso {
        const char* nome;
        const char* riga;         // the NAME as stored
        const char* nsfx;         // the NSFX row, "" for none
        const char* atteso;       // the NAME after the given name is retyped
    } casi[] = {
        {"a suffix kept in its row only", "Elizabeth II Alexandra Mary /Windsor/", "Queen of England",
         "Elisabetta II Alexandra Mary /Windsor/ Queen of England"},
        {"a suffix in the line and in its row", "Elizabeth II Alexandra Mary /Windsor/ Queen of England",
         "Queen of England", "Elisabetta II Alexandra Mary /Windsor/ Queen of England"},
        {"a suffix in the line alone", "Elizabeth II Alexandra Mary /Windsor/ queen of england", "",
         "Elisabetta II Alexandra Mary /Windsor/ queen of england"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Individuo");
        DbArchivio->Execute("DELETE FROM Dati");
        Persona("I1", c.riga, "F");
        if (*c.nsfx) Sotto("I1", "NSFX", 10000000, 10100000, c.nsfx);
        auto e = editore("I1");
        auto d = dialogo("I1");
        ASSERT_TRUE(d->Check1->isChecked());
        d->Text2[kGivn]->selectAll();
        QTest::keyClicks(d->Text2[kGivn], "Elisabetta II Alexandra Mary");
        EXPECT_EQ(d->Label5->text(), c.atteso);
        d->Command1->click();
        EXPECT_EQ(NomeIndividuo("I1"), c.atteso);
        // The suffix appears once, with the case of its row.
        EXPECT_EQ(NomeIndividuo("I1").count("ngland"), 1);
        if (*c.nsfx) EXPECT_EQ(Righe("I1"), QStringList({QStringLiteral("NSFX:10100000:10000000:") + c.nsfx}));
        else EXPECT_TRUE(Righe("I1").isEmpty());
        if (!d->Scaricata()) d->Command2->click();
        d.reset();
        e.reset();
    }
}

namespace {

// A nickname or a given name typed into the dialog shown over the person's editor, then one
// click on OK: the name and its part are in the archive and the dialog is closed.
TEST_F(NomeTest, OneClickOnOkSavesAndCloses) {
    struct Caso {
        const char* nome;
        int parte;
        const char* tag;
        const char* riga;
    };
    const Caso casi[] = {{"nickname", kNick, "NICK", "Mario \"Mimmo\" /Rossi/"},
                         {"given name", kGivn, nullptr, "MarioMimmo /Rossi/"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Dati");
        DbArchivio->Execute("DELETE FROM Individuo");
        Persona("I1", "Mario /Rossi/", "M");
        auto e = editore("I1");
        auto d = dialogo("I1");
        d->show();
        d->Text2[c.parte]->setFocus();
        d->Text2[c.parte]->end(false);
        QTest::keyClicks(d->Text2[c.parte], "Mimmo");
        ui->messages.clear();
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(d->Scaricata());
        EXPECT_TRUE(NomeIndividuo("I1").contains(c.riga)) << NomeIndividuo("I1").toStdString();
        if (c.tag)
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = ? AND TagTesto LIKE '%Mimmo'",
                            {c.tag}), 1);
        EXPECT_EQ(SessoIndividuo("I1"), "M");
    }
}

// A given name typed, then the dialog left by Chiudi, Esc or the close box: the same
// question every way, and each answer does what it says.
TEST_F(NomeTest, LeavingWithTypingAsksTheSameEveryWay) {
    Persona("I1", "Mario /Rossi/", "M");
    auto e = editore("I1");
    ProvaChiusura<fmNome> p;
    p.apri = [this] {
        auto d = dialogo("I1");
        d->show();
        return d;
    };
    p.digita = [](fmNome& d, const QString& testo) {
        QLineEdit* nome = d.Text2[kGivn];
        nome->setFocus();
        nome->end(false);
        QTest::keyClicks(nome, testo);
    };
    p.chiudi = [](fmNome& d) { return d.Command2; };
    p.mostrato = [](fmNome& d) { return d.Text2[kGivn]->text(); };
    p.scritto = [](const QString& testo) { return NomeIndividuo("I1").contains(testo); };
    ControllaChiusura(*ui, p);
}

// The closing question, through the program's own message box, stands over the name
// dialog that asks it: the dialog is made with the height its layout needs, never with
// none that the window system would learn late.
TEST_F(NomeTest, TheClosingQuestionStandsOverTheDialog) {
    Persona("I1", "Mario /Rossi/", "M");
    auto e = editore("I1");
    InstallaPresenterFinestre(nullptr);
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = lingua;
        TestiPulsanti = {};
        auto d = dialogo("I1");
        EXPECT_GE(d->height(), d->minimumSizeHint().height());
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        QLineEdit* nome = d->Text2[kGivn];
        nome->setFocus();
        nome->end(false);
        QTest::keyClicks(nome, " Luigi");
        QWidget* sopra = nullptr;
        QPoint centro;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<fmMessaggio*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            sopra = box->parentWidget();
            centro = box->frameGeometry().center();
            Schermata(d.get(), QStringLiteral("h112g-nome-domanda-chiusura-%1").arg(lingua[0] == '1' ? "it" : "en"));
            QTest::mouseClick(box->lbComando[1], Qt::LeftButton);   // no: close, the typing dropped
        });
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        EXPECT_EQ(sopra, d.get());
        EXPECT_LE((centro - d->frameGeometry().center()).manhattanLength(), 4);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(NomeIndividuo("I1"), "Mario /Rossi/");
    }
    installPresenter(nullptr);
}

// A sex clicked is typing too; a surname preset for a new person is not: closing asks only
// after the user's own change.
TEST_F(NomeTest, ASexClickedIsAskedAboutAndAPresetIsNot) {
    Persona("I1", "Mario /Rossi/", "M");
    auto e = editore("I1");
    {
        auto d = dialogo("I1");
        d->show();
        QTest::mouseClick(d->Option2[2], Qt::LeftButton);
        ui->messages.clear();
        ui->messageAnswers = {2};
        d->close();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{20603});
        EXPECT_TRUE(d->isVisible());
        ui->messageAnswers = {7};
        d->close();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(SessoIndividuo("I1"), "M");
    }
    ui->messages.clear();
    {
        Contatore("NumIndividui", 7);
        auto d = dialogo("I7", true);
        d->Text2[kSurn]->setText("Rossi");   // as the surname preset fills it
        ASSERT_EQ(TestoModificato, 1);
        d->show();
        QTest::keyClick(d->Text2[kGivn], Qt::Key_Escape);
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_FALSE(d->isVisible());
        EXPECT_FALSE(RecordEsistente("I7"));
    }
}

}  // namespace
