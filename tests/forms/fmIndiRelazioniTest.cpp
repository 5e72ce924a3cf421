#include "editors/person/Condivise.h"
#include "lists/ElenchiFamiglie.h"
#include "shell/CondivisePrincipale.h"
#include "store/Apertura.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/family/fmFam.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/person/fmNome.h"
#include "ui/editors/person/fmRelPrec.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QtTest/QTest>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RelazioniIndiTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Apritori()[9] = ApriFinestraIndividuo;
        RegistraSceltaRelPrec();
        Servizi().DialogoNomePersona = [](const Apertura&, const ContestoNome&) { return EsitoFinestra{}; };
        Servizi().MenuRelazioniPersona = [this](FinestraEditor&, QPoint) {
            ++menu;
            return scelta;
        };
    }
    void TearDown() override {
        Apritori()[10] = ApriFinestraFamiglia;
        Apritori()[13] = ApriFinestraNome;
        StoreFixture::TearDown();
    }
    std::unique_ptr<fmIndi> apri(const QString& id) {
        auto f = ApriEditore<fmIndi>(AperturaProva(Modo::Record, id));
        f->show();
        return f;
    }
    // The new relative's editor: named through the real name dialog (or not), then closed
    // with Chiudi.
    void nuovoParente(const char* nome) {
        Apritori()[9] = [nome](const Apertura& a) {
            fmIndi f;
            f.ImpostaApertura(a);
            if (!f.Carica()) {
                ADD_FAILURE() << "the individual editor did not load";
                return f.Esito();
            }
            if (nome) {
                fmNome d;
                d.ImpostaApertura(f.AperturaNome());
                d.ImpostaContesto(f.ContestoDelNome());
                d.AllaChiusura = RiportaEsito;  // the test is the opener
                d.Carica();
                d.Text2[kGivn]->setText(QString::fromUtf8(nome));
                d.Option2[1]->click();
                d.Command1->click();
                f.LeggiPersona();
            }
            f.Command2[1]->click();
            return f.Esito();
        };
    }
    int menu = 0;
    quint8 scelta = 0;
};

TEST_F(RelazioniIndiTest, RefusalsBeforeTheMenu) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Ada", " ");
    {
        // Seen from a family editor, a person without spouses or children gets no parents.
        auto f = apri("I1");
        FormAttiva = Editor(TipoRecord::Fam);
        f->Command4[0]->click();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{222});
        EXPECT_EQ(menu, 0);
        ConiugeIn("I1", "F1");
        f->EseguiSceltaIndi(0, 1);
        ui->messages.clear();
        f->Command4[0]->click();
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_EQ(menu, 1);
        f->Command2[1]->click();
    }
    FormAttiva = {};
    menu = 0;
    auto f = apri("I2");
    for (int lista : {1, 2}) {
        ui->messages.clear();
        f->Command4[lista]->click();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{40}) << lista;
    }
    EXPECT_EQ(menu, 0);
    ui->messages.clear();
    f->Command4[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(f->IndiceParente, 0);
    f->Command2[1]->click();
}

// Every way a relation choice can be given up ends cancelled, whatever the flag was
// before, and leaves the archive and the person's changed mark as they were.
TEST_F(RelazioniIndiTest, AChoiceGivenUpEndsCancelledAndChangesNothing) {
    struct Caso {
        const char* nome;
        quint8 scelta;
        int lista;
        std::function<void()> prepara;
        QVector<int> messaggi;
    };
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Neri/", "F");
    FamigliaProva("F1", "I1", "I2");
    ElencoFinto elenco;
    elenco.riga("I2", {"Anna", "Neri", "I2", "F"});
    elenco.selezionata = 0;
    SceltaRelazioniFinta chooser;
    const Caso casi[] = {
        {"the new child's editor closed without a person", 11, 2, [this] { nuovoParente(nullptr); }, {}},
        {"the list of persons cancelled", 2, 1,
         [] { Servizi().SceltaParente = [](const LegameInAttesa&) { return EsitoFinestra{.annullato = 1}; }; }, {}},
        {"the list of persons closed without a row", 2, 1,
         [] { Servizi().SceltaParente = [](const LegameInAttesa&) { return EsitoFinestra{.annullato = 0}; }; }, {}},
        {"the person deleted meanwhile", 2, 1,
         [&elenco] {
             Servizi().SceltaParente = [&elenco](const LegameInAttesa&) {
                 ElencoIndividui = &elenco;
                 DbArchivio->Execute("UPDATE Individuo SET IndiId = 'I9' WHERE IndiId = 'I1'");
                 return EsitoFinestra{.annullato = 0, .id = "I2", .scelto = "I2"};
             };
         },
         {9602}},
        // The unlink asks once the person who leaves is known: nothing is asked before.
        {"the spouse's unlink, the chooser cancelled", 4, 1,
         [&chooser] {
             FinestraRelPrec = &chooser;
             chooser.risposte = {{.annulla = true}};
         },
         {}},
        {"the spouse's unlink without a chooser", 4, 1, [] { FinestraRelPrec = nullptr; }, {}},
        // The couple has no child: the question says that the family goes too.
        {"the spouse's unlink declined", 4, 1,
         [this, &chooser] {
             FinestraRelPrec = &chooser;
             chooser.risposte = {{}};
             ui->messageAnswers = {7};
         },
         {12842}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri("I1");
        ui->messages.clear();
        ui->messageAnswers = {6};
        scelta = c.scelta;
        c.prepara();
        f->ListView2(1)->SelezionaRiga(0);
        EsitoAnnullato = 0;
        // Called by name: how the action ended is the handler's answer, which a click drops.
        const fmIndi::EsitoParente esito = f->Command4_Click(c.lista);
        EXPECT_EQ(ui->messageNumbers(), c.messaggi);
        EXPECT_EQ(esito, fmIndi::EsitoParente::Annullata);
        EXPECT_FALSE(f->PersonaModificata);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 2);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 0);
        DbArchivio->Execute("UPDATE Individuo SET IndiId = 'I1' WHERE IndiId = 'I9'");
        ElencoIndividui = nullptr;
        RegistraSceltaRelPrec();
        f->Command2[1]->click();
    }
}

TEST_F(RelazioniIndiTest, DoubleClicksOpenWhatTheRowStandsFor) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I5", "Gino /Rossi/", "M");
    ConiugeIn("I1", "F1");
    FamigliaProva("F2", "I5", {}, {"I1"});
    int individui = 0, famiglie = 0;
    Apritori()[9] = [&] { ++individui; return EsitoFinestra{}; };
    Apritori()[10] = [&](const Apertura& a) {
        ++famiglie;
        EXPECT_TRUE(a.Intero());
        EXPECT_EQ(quint8(a.modo), 3);
        EXPECT_EQ(a.azione, 3);   // opened as the item "Apri/modifica"
        return EsitoFinestra{};
    };
    auto f = apri("I1");
    DoppioClicVoce(f->Lista2[1], f->Lista2[1]->topLevelItem(0));
    QCoreApplication::processEvents();
    EXPECT_EQ(individui, 0);
    ClicVoce(f->Lista2[0], f->Lista2[0]->topLevelItem(0));
    QTest::keyClick(f->Lista2[0], Qt::Key_F7);
    EXPECT_EQ(famiglie, 1);
    EXPECT_FALSE(f->PersonaModificata);
    f->Command2[1]->click();
}

TEST_F(RelazioniIndiTest, ANewChildIsLinkedOnlyWhenItWasNamed) {
    Persona("I1", "Mario /Rossi/", "M");
    Contatore("NumIndividui", 7);
    scelta = 11;
    auto f = apri("I1");
    nuovoParente(nullptr);
    f->Command4[2]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 0);
    EXPECT_FALSE(f->PersonaModificata);
    EXPECT_FALSE(f->ObbligaSesso);

    nuovoParente("Luca");
    f->Command4[2]->click();
    EXPECT_EQ(NomeIndividuo("I7"), "Luca //");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I7'"), 1);
    ASSERT_EQ(f->ListView2(2)->NumeroVoci(), 1);
    EXPECT_EQ(f->ListView2(2)->Colonna(0, fmIndi::kFigId), "I7");
    EXPECT_TRUE(f->PersonaModificata);
    EXPECT_EQ(f->IndiceParente, 2);
    // Closed with Chiudi, the editor still makes the window below refresh.
    f->Command2[1]->click();
    EXPECT_TRUE(EsitoRiportato().Aggiorna());
    EXPECT_EQ(ArchivioModificato, 1);
    EXPECT_EQ(EsitoAnnullato, 0);
}

// A new relative is the person its editor names in its outcome, whatever the selection
// holds once that editor has closed: a parent, a spouse or a child of the person shown.
TEST_F(RelazioniIndiTest, ANewRelativeIsThePersonItsEditorNames) {
    struct Caso {
        int lista;
        QString persona, parente;
        const char* legame;   // counts the link of persona (?1) and parente (?2)
    };
    const char* genitore =
        "SELECT COUNT(*) FROM RelFigli f JOIN RelConiugi c ON f.FamFiglioId = c.FamConiugeId "
        "WHERE f.IndiId = ? AND c.IndiId = ?";
    const Caso casi[] = {
        {0, "I1", "I2", genitore},
        {1, "I3", "I4",
         "SELECT COUNT(*) FROM RelConiugi a JOIN RelConiugi b ON a.FamConiugeId = b.FamConiugeId "
         "WHERE a.IndiId = ? AND b.IndiId = ?"},
        {2, "I5", "I6", nullptr},
    };
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Rita /Bruni/", "F");
    Persona("I3", "Carlo /Neri/", "M");
    Persona("I4", "Anna /Neri/", "F");
    Persona("I5", "Piero /Sala/", "M");
    Persona("I6", "Luca /Sala/", "M");
    scelta = 11;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lista);
        auto f = apri(c.persona);
        const QString parente = c.parente;
        Apritori()[9] = [parente] {
            Seleziona("I99");   // the selection moved on meanwhile
            return EsitoFinestra{.annullato = 0, .id = parente};
        };
        f->Command4[c.lista]->click();
        // A child's link is the parent's family seen from the child.
        if (c.legame) EXPECT_EQ(Conta(c.legame, {c.persona, c.parente}), 1);
        else EXPECT_EQ(Conta(genitore, {c.parente, c.persona}), 1);
        EXPECT_TRUE(f->PersonaModificata);
        f->Command2[1]->click();
    }
}

TEST_F(RelazioniIndiTest, APersonDeletedMeanwhileGetsNoLink) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Neri/", "F");
    ElencoFinto elenco;
    elenco.riga("I2", {"Anna", "Neri", "I2", "F"});
    elenco.selezionata = 0;
    scelta = 2;
    auto f = apri("I1");
    Servizi().SceltaParente = [&](const LegameInAttesa&) {
        ElencoIndividui = &elenco;
        // A list window above the editor deleted the editor's person.
        DbArchivio->Execute("DELETE FROM Individuo WHERE IndiId = 'I1'");
        return EsitoFinestra{.annullato = 0, .id = "I2", .scelto = "I2"};
    };
    f->Command4[1]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9602});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 0);
    EXPECT_FALSE(f->PersonaModificata);
    ElencoIndividui = nullptr;
    f->Command2[1]->click();
}

// The chosen person is the one the list hands back (its selected row): the link must be
// made with that person, not with the editor's own.
TEST_F(RelazioniIndiTest, AnExistingSpouseIsLinkedFromTheList) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Neri/", "F");
    ElencoFinto elenco;
    elenco.riga("I2", {"Anna", "Neri", "I2", "F"});
    elenco.selezionata = 0;
    scelta = 2;
    auto f = apri("I1");
    Servizi().SceltaParente = [&](const LegameInAttesa& legame) {
        EXPECT_EQ(TipoSelettore, 9);
        EXPECT_EQ(legame.codice, 14);
        ElencoIndividui = &elenco;
        return EsitoFinestra{.annullato = 0, .id = "I2", .scelto = "I2"};
    };
    f->Command4[1]->click();
    ElencoIndividui = nullptr;
    ASSERT_EQ(f->ListView2(1)->NumeroVoci(), 1);
    EXPECT_EQ(f->ListView2(1)->Colonna(0, fmIndi::kConId), "I2");
    EXPECT_TRUE(f->PersonaModificata);
    f->Command2[1]->click();
}

// F8 on a spouse row whose family goes with the unlink: the question says that the family
// is deleted and names it, for a childless couple and for a family of the person alone
// with none or one child; no keeps everything, yes takes the family and its row.
TEST_F(RelazioniIndiTest, F8OnASpouseRowSaysWhenTheFamilyIsDeleted) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Neri/", "F");
    Persona("I3", "Teo /Rossi/", "M");
    const QString coppia = VocStr(12835).replace("^1^", "Mario Rossi").replace("^2^", "Anna Neri");
    const auto famiglia = [](const QString& nomi) { return VocStr(12844).replace("^1^", "F1").replace("^2^", nomi); };
    const struct {
        const char* nome;
        const char* moglie;
        QStringList figli;
        int testo;
        QString atteso;
    } casi[] = {
        {"a childless couple", "I2", {}, 12842,
         VocStr(12842).replace("^1^", "Anna Neri").replace("^2^", coppia).replace("^3^", "Mario Rossi")},
        {"the person alone, no child", "", {}, 54,
         VocStr(54).replace("^1^", VocStr(12832).replace("^1^", famiglia("Mario Rossi")))},
        {"the person alone, one child", "", {"I3"}, 54,
         VocStr(54).replace("^1^", VocStr(12836).replace("^1^", famiglia("Mario Rossi")).replace("^2^", "Teo Rossi"))},
    };
    scelta = 4;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        FamigliaProva("F1", "I1", QString::fromLatin1(c.moglie), c.figli);
        auto f = apri("I1");
        for (const int risposta : {7, 6}) {
            ui->messages.clear();
            ui->messageAnswers = {risposta};
            ClicVoce(f->Lista2[1], f->Lista2[1]->topLevelItem(0));
            QTest::keyClick(f->Lista2[1], Qt::Key_F8);
            ASSERT_EQ(ui->messageNumbers(), QVector<int>{c.testo});
            EXPECT_EQ(ui->messages[0].text, c.atteso);
            EXPECT_FALSE(ui->messages[0].text.contains(",?")) << ui->messages[0].text.toStdString();
            EXPECT_EQ(ui->messages[0].buttons[ui->messages[0].defaultIndex], 7);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = 'F1'"), risposta == 7 ? (c.moglie[0] ? 2 : 1) : 0);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1'") > 0, risposta == 7);
            EXPECT_EQ(f->ListView2(1)->NumeroVoci(), risposta == 7 ? 1 : 0);
        }
        f->Command2[1]->click();
    }
}

// The families list follows an unlink made from the editor also when a window opened from
// the editor before was cancelled: the unlink is a step of its own, which that cancel does
// not stop the list from seeing.
TEST_F(RelazioniIndiTest, TheFamiliesListFollowsAnUnlinkAfterACancelledWindow) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I5", "Gino /Rossi/", "M");
    Persona("I6", "Lia /Bo/", "F");
    FamigliaProva("F2", "I5", "I6", {"I1"});   // the parents' family
    ElencoFinto famiglie;
    famiglie.archivio = ArchivioCorrente;
    ElencoFamiglie = &famiglie;
    StatoElenchi[10] = 2;
    const auto via = qScopeGuard([] { ElencoFamiglie = nullptr; });
    IscrizioneAvvisi upkeep{ReazioniElencoFamiglie()};
    famiglie.AggiungiRiga("F2");
    int aperte = 0;
    Apritori()[10] = [&aperte] {
        ++aperte;
        return EsitoFinestra{.annullato = 1};
    };
    auto f = apri("I1");
    // F7 on the parents' row opens their family, whose window is closed cancelled.
    ClicVoce(f->Lista2[0], f->Lista2[0]->topLevelItem(0));
    QTest::keyClick(f->Lista2[0], Qt::Key_F7);
    ASSERT_EQ(aperte, 1);
    // Then the person leaves that family: asked, and it is dissolved.
    scelta = 4;
    ui->messageAnswers = {6, 6};
    ClicVoce(f->Lista2[0], f->Lista2[0]->topLevelItem(0), Qt::RightButton);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = 'F2'"), 0);
    EXPECT_EQ(famiglie.NumeroRighe(), 0);
    EXPECT_EQ(famiglie.RigaDaChiave("F2"), -1);
    f->Command2[1]->click();
}

TEST_F(RelazioniIndiTest, UnlinkingDissolvesTheFamiliesItShould) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I5", "Gino /Rossi/", "M");
    Persona("I6", "Lia /Bo/", "F");
    Persona("I9", "Teo /Rossi/", "M");
    FamigliaProva("F2", "I5", "I6", {"I1"});   // the parents' family
    ConiugeIn("I1", "F1");                     // a family without spouse, with a child
    Figlio("I9", "F1");
    scelta = 4;
    auto f = apri("I1");
    ui->messageAnswers = {6, 6};
    ClicVoce(f->Lista2[0], f->Lista2[0]->topLevelItem(0), Qt::RightButton);
    EXPECT_EQ(ui->messageNumbers().value(0), 54);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = 'F2'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = 'F2'"), 0);
    EXPECT_EQ(f->ListView2(0)->NumeroVoci(), 0);

    ui->messages.clear();
    ui->messageAnswers = {6, 6};
    ClicVoce(f->Lista2[1], f->Lista2[1]->topLevelItem(0));
    QTest::keyClick(f->Lista2[1], Qt::Key_F8);
    // Without a partner the family itself goes: its one question describes it.
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{54});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = 'F1'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = 'F1'"), 0);
    EXPECT_EQ(f->ListView2(1)->NumeroVoci(), 0);
    EXPECT_TRUE(f->PersonaModificata);

    // A "no" to the unlink's question unlinks nothing.
    FamigliaProva("F3", "I1", "I6", {"I9"});
    // A choice that is no action only reads the lists again.
    EXPECT_EQ(f->EseguiSceltaIndi(0, 0), fmIndi::EsitoParente::Nulla);
    ui->messages.clear();
    ui->messageAnswers = {7};
    f->ListView2(2)->SelezionaRiga(0);
    EXPECT_EQ(f->EseguiSceltaIndi(4, 2), fmIndi::EsitoParente::Annullata);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{12833});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = 'F3'"), 1);
    f->Command2[1]->click();
}

}  // namespace

namespace {

// Unlinking a spouse row: the chooser lists the family's children, and the child it answers
// with leaves the family in place of the spouse.
TEST_F(RelazioniIndiTest, UnlinkingASpouseRowCanTakeOutTheChildChosenInstead) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Neri/", "F");
    Persona("I9", "Teo /Rossi/", "M");
    FamigliaProva("F1", "I1", "I2", {"I9"});
    SceltaRelazioniFinta chooser;
    chooser.risposte = {{.famiglia = "I9", .opzione = 1}};
    FinestraRelPrec = &chooser;
    auto ripristina = qScopeGuard([] { RegistraSceltaRelPrec(); });
    scelta = 4;
    auto f = apri("I1");
    ui->messageAnswers = {6, 6};
    f->ListView2(1)->SelezionaRiga(0);
    f->Command4[1]->click();
    ASSERT_EQ(chooser.richieste.size(), 1);
    EXPECT_EQ(chooser.richieste[0].persona, "I1");
    EXPECT_FALSE(chooser.richieste[0].famiglieConiuge);
    EXPECT_EQ(chooser.richieste[0].famiglia, "F1");
    EXPECT_EQ(chooser.richieste[0].chiamante, ChiamanteRelazioni::Individuo);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I9'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = 'F1'"), 2);
    EXPECT_TRUE(f->PersonaModificata);
    f->Command2[1]->click();
}

}  // namespace

namespace {

// The relation menu answers how the action chosen ended: nothing when the person cannot
// have the relative or the item is no action, cancelled when the list of persons was given
// up, changed when the link was made.
TEST_F(RelazioniIndiTest, TheRelationMenuReturnsHowTheActionEnded) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Neri/", "F");
    Persona("I3", "Ada", " ");
    ElencoFinto elenco;
    elenco.riga("I2", {"Anna", "Neri", "I2", "F"});
    elenco.selezionata = 0;
    bool sceglie = true;
    Servizi().SceltaParente = [&](const LegameInAttesa&) {
        if (!sceglie) return EsitoFinestra{.annullato = 1};
        ElencoIndividui = &elenco;
        return EsitoFinestra{.annullato = 0, .id = "I2", .scelto = "I2"};
    };
    struct Caso {
        const char* nome;
        QString persona;
        quint8 scelta;
        bool sceglie;
        fmIndi::EsitoParente atteso;
        int menu;
    };
    const Caso casi[] = {
        {"a spouse for a person without sex", "I3", 2, true, fmIndi::EsitoParente::Nulla, 0},
        {"an item that is no action", "I1", 0, true, fmIndi::EsitoParente::Nulla, 1},
        {"the list of persons given up", "I1", 2, false, fmIndi::EsitoParente::Annullata, 1},
        {"a spouse chosen from the list", "I1", 2, true, fmIndi::EsitoParente::Modificata, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri(c.persona);
        menu = 0;
        scelta = c.scelta;
        sceglie = c.sceglie;
        // Called by name: how the action ended is the handler's answer, which a click drops.
        EXPECT_EQ(f->Command4_Click(1), c.atteso);
        EXPECT_EQ(menu, c.menu);
        EXPECT_EQ(f->PersonaModificata, c.atteso == fmIndi::EsitoParente::Modificata);
        ElencoIndividui = nullptr;
        f->Command2[1]->click();
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 2);
    // The lists' right button runs the same menu; another button runs nothing.
    auto f = apri("I1");
    menu = 0;
    scelta = 0;
    const int coniugi = f->Lista2[1]->NumeroVoci();
    ASSERT_GT(coniugi, 0);
    ClicVoce(f->Lista2[1], f->Lista2[1]->topLevelItem(0));
    EXPECT_EQ(menu, 0);
    ClicVoce(f->Lista2[1], f->Lista2[1]->topLevelItem(0), Qt::RightButton);
    EXPECT_EQ(menu, 1);
    // The item that is no action does nothing: nothing changed, the lists as they were.
    EXPECT_FALSE(f->PersonaModificata);
    EXPECT_EQ(f->Lista2[1]->NumeroVoci(), coniugi);
    f->Command2[1]->click();
}

// A link the store refuses (a person with two natural parents gets no third) shows the
// store's message, reports nothing changed and writes nothing, from the parents' button
// and from the children's alike.
TEST_F(RelazioniIndiTest, ALinkTheStoreRefusesShowsItsMessageAndChangesNothing) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Bruno /Rossi/", "M");
    Persona("I3", "Carla /Verdi/", "F");
    Persona("I4", "Dino /Neri/", "M");
    FamigliaProva("F1", "I2", "I3", {"I1"});
    struct Caso {
        const char* nome;
        const char* persona;
        int lista;
        const char* scelto;
    } casi[] = {
        {"a third parent for the person", "I1", 0, "I4"},
        {"the person as a third parent of a child", "I4", 2, "I1"},
    };
    scelta = 2;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString scelto = c.scelto;
        Servizi().SceltaParente = [scelto](const LegameInAttesa&) { return EsitoFinestra{.annullato = 0, .id = scelto, .scelto = scelto}; };
        auto f = apri(c.persona);
        const int righe = f->Lista2[size_t(c.lista)]->NumeroVoci();
        ui->messages.clear();
        // Called by name: how the action ended is the handler's answer, which a click drops.
        EXPECT_EQ(f->Command4_Click(c.lista), fmIndi::EsitoParente::Annullata);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{66});
        EXPECT_FALSE(f->PersonaModificata);
        EXPECT_EQ(f->Lista2[size_t(c.lista)]->NumeroVoci(), righe);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 2);
        f->Command2[1]->click();
    }
    // The user's click on the button ends the same way.
    Servizi().SceltaParente = [](const LegameInAttesa&) { return EsitoFinestra{.annullato = 0, .id = "I4", .scelto = "I4"}; };
    auto f = apri("I1");
    ui->messages.clear();
    f->Command4[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{66});
    EXPECT_FALSE(f->PersonaModificata);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 1);
    f->Command2[1]->click();
}

}  // namespace
