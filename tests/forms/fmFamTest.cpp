#include "editors/person/Condivise.h"
#include "editors/person/NomiPersona.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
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
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/Pila.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QtTest/QTest>
#include <optional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QDateTime kOra(QDate(2024, 3, 3), QTime(10, 4, 5));

// Three generations: Marco and Lucia (F1) with Paolo and Anna; Marco's parents (F2) and
// both pairs of his grandparents (F4, F5); Lucia's parents (F3) and her father's parents
// (F6); her mother's parents are unknown.
void treGenerazioni() {
    const char* const persone[][3] = {
        {"I1", "Marco /Rossi/", "M"},   {"I2", "Lucia /Bianchi/", "F"}, {"I3", "Paolo /Rossi/", "M"},
        {"I4", "Anna /Rossi/", "F"},    {"I5", "Giovanni /Rossi/", "M"}, {"I6", "Maria /Neri/", "F"},
        {"I7", "Pietro /Bianchi/", "M"}, {"I8", "Rosa /Verdi/", "F"},    {"I9", "Luigi /Rossi/", "M"},
        {"I10", "Teresa /Gialli/", "F"}, {"I11", "Carlo /Neri/", "M"},   {"I12", "Elena /Blu/", "F"},
        {"I13", "Franco /Bianchi/", "M"}, {"I14", "Giulia /Viola/", "F"}};
    for (const auto& p : persone) Persona(p[0], p[1], p[2]);
    FamigliaProva("F1", "I1", "I2", {"I3", "I4"});
    FamigliaProva("F2", "I5", "I6", {"I1"});
    FamigliaProva("F3", "I7", "I8", {"I2"});
    FamigliaProva("F4", "I9", "I10", {"I5"});
    FamigliaProva("F5", "I11", "I12", {"I6"});
    FamigliaProva("F6", "I13", "I14", {"I7"});
    DbArchivio->Execute("UPDATE RelFigli SET OrdineFigli = 1 WHERE IndiId = 'I4'");
    DbArchivio->Execute("UPDATE RelFigli SET OrdineFigli = 0 WHERE IndiId <> 'I4'");
}

// Persons without any family, for the relation actions.
void senzaFamiglia() {
    Persona("I30", "Ugo /Sala/", "M");
    Persona("I31", "Ida /Sala/", "F");
    Persona("I32", "Aldo /Sala/", "M");
    Persona("I33", "Bice /Sala/", "F");
    Persona("I34", "Ciro /Sala/", QVariant());
}

// A person editor under the family editor, as when the family is opened from one of its
// relatives lists: the list `lista` holds one row (the name, and the ID in `colonna`),
// the editor is registered and on the stack as the opener.
struct PersonaSotto {
    EditorFinto persona;
    ListaVociFinta righe;
    RegistrazioneEditor registrata{9, &persona};
    PresenzaPila pila;
    PersonaSotto(int lista, const QString& nome, int colonna, const QString& id) {
        persona.controllo = "ListView2";
        persona.indice = lista;
        righe.AggiungiRiga(nome, 0, "");
        righe.ImpostaColonna(0, colonna, id);
        persona.listView2[lista] = &righe;
        pila.Entra(Editor(TipoRecord::Indi), false);
    }
};

class FamTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        apritoriPrima_ = Apritori();
        Apritori()[10] = ApriFinestraFamiglia;
        FinestraRelPrec = &scelta;
        OrdineListe = QStringLiteral("ASC");
        Servizi().SceltaMembro = [this](const LegameInAttesa& legame) {
            // A member is picked for the family's own link.
            EXPECT_EQ(legame.codice, fmFam::kCodiceMembro);
            return scegli();
        };
    }
    void TearDown() override {
        FinestraRelPrec = nullptr;
        Apritori() = apritoriPrima_;
        StoreFixture::TearDown();
    }

    // An editor of the family id, or of a new family when id is empty; shown, not modal.
    // The family editor as its opener gives it: the family id (none: a new one), opened
    // from the editor of kind chiamante (-1: a list or the menus).
    std::unique_ptr<fmFam> apri(const QString& id = {}, int chiamante = -1) {
        auto f = ApriEditore<fmFam>(AperturaProva(id.isEmpty() ? Modo::Nuovo : Modo::Record, id, {}, chiamante), kOra);
        f->show();
        return f;
    }

    // The individuals list's hand-back of the next person of the script (none: cancelled).
    EsitoFinestra scegli() {
        if (scelti.empty()) return {.annullato = 1};
        const QString id = scelti.front();
        scelti.pop_front();
        Seleziona(id);
        return {.annullato = 0, .id = id, .scelto = id, .nome = NomeIndividuo(id), .sesso = SessoIndividuo(id)};
    }

    // Chooses a person from the list for box b.
    EsitoPasso collega(fmFam& f, int b, const QString& persona) {
        scelti.push_back(persona);
        EsitoAnnullato = 0;
        // The box takes the focus as the user gives it: the children's list by Tab (a click
        // would pick a row), a box by a click.
        if (b == 14) EXPECT_TRUE(test::TabVerso(f.List2));
        else EXPECT_TRUE(test::ClicFuoco(f.Text1[b]));
        return f.EseguiSceltaFam(2);
    }

    QStringList caselle(const fmFam& f) {
        QStringList out;
        for (QLineEdit* t : f.Text1) out << t->text();
        return out;
    }
    QStringList figli(const fmFam& f) {
        QStringList out;
        for (int i = 0; i < f.List2->count(); ++i) out << f.List2->item(i)->text();
        return out;
    }
    qint64 coniugi(const QString& fam) { return Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = ?", {fam}); }

    SceltaRelazioniFinta scelta;
    std::deque<QString> scelti;

private:
    std::array<Apritore, 16> apritoriPrima_;
};

// ---- Loading and the sections ---------------------------------------------------------

TEST_F(FamTest, LoadShowsCoupleNamesAndIdsElsewhereUntilASectionExpands) {
    treGenerazioni();
    auto f = apri("F1");
    EXPECT_EQ(f->Label5(), "F1");
    EXPECT_EQ(f->windowTitle(), NomeTag("FAM") + " F1");
    EXPECT_EQ(caselle(*f), (QStringList{"Marco /Rossi/", "Lucia /Bianchi/", "I5", "I6", "I7", "I8", "I9", "I10", "I11",
                                        "I12", "I13", "I14", "", ""}));
    EXPECT_EQ(figli(*f), (QStringList{"I3", "I4"}));
    EXPECT_EQ(f->Frame1[1]->width(), 3495 / 15);
    EXPECT_EQ(f->Text1[0]->width(), 3255 / 15);
    EXPECT_EQ(f->Text1[6]->width(), 855 / 15);

    f->Option1[3]->click();
    EXPECT_EQ(f->SezioneEspansa(), 3);
    EXPECT_EQ(caselle(*f).mid(6), (QStringList{"Luigi /Rossi/", "Teresa /Gialli/", "Carlo /Neri/", "Elena /Blu/",
                                               "Franco /Bianchi/", "Giulia /Viola/", "", ""}));
    EXPECT_EQ(caselle(*f).mid(0, 2), (QStringList{"I1", "I2"}));
    EXPECT_EQ(f->Frame1[3]->width(), 3495 / 15);
    EXPECT_EQ(f->Frame1[1]->width(), 1095 / 15);
    EXPECT_EQ(f->Frame1[3]->x(), (120 + 1095 + 100 + 1095 + 100 + 1095 + 100) / 15);
    EXPECT_EQ(f->Option1[1]->text(), VocStr(349));
    EXPECT_TRUE(f->Option1[3]->text().isEmpty());

    f->Option1[0]->click();
    EXPECT_EQ(caselle(*f).mid(6, 2), (QStringList{"I9", "I10"}));
    EXPECT_EQ(figli(*f), (QStringList{"Paolo /Rossi/", "Anna /Rossi/"}));
    EXPECT_EQ(f->List2->width(), 3255 / 15);
}

TEST_F(FamTest, TrovaVetG1GivesTheNamesOfTheEntries) {
    treGenerazioni();
    auto f = apri("F1");
    EXPECT_EQ(f->TrovaVetG1(1), "Lucia /Bianchi/");
    EXPECT_EQ(f->TrovaVetG1(6), "Luigi /Rossi/");
    EXPECT_EQ(f->TrovaVetG1(12), "");
    EXPECT_EQ(f->TrovaVetG1(14), "");
}

TEST_F(FamTest, OpenedFromAnIndividualEditorsParentsListShowsTheSelectedRowsFamily) {
    treGenerazioni();
    PersonaSotto sotto(0, "Giovanni /Rossi/", 2, "F2");
    // The person editor gives the selected row's family.
    auto f = apri("F2", TipoRecord::Indi);
    EXPECT_EQ(f->Label5(), "F2");
    EXPECT_EQ(caselle(*f).mid(0, 2), (QStringList{"Giovanni /Rossi/", "Maria /Neri/"}));
    EXPECT_EQ(figli(*f), QStringList{"I1"});
}

TEST_F(FamTest, AFamilyOfChildrenOnlyOpensWithEmptyBoxesAndItsChildren) {
    treGenerazioni();
    Figlio("I3", "F7");
    auto f = apri("F7");
    EXPECT_FALSE(f->ChiusuraRichiesta());
    EXPECT_EQ(caselle(*f), QStringList(14, QString()));
    EXPECT_EQ(figli(*f), QStringList{"I3"});
    EXPECT_EQ(EsitoAnnullato, 0);
}

TEST_F(FamTest, APageChangeWithAHusbandAndOneChildIsAllowed) {
    Persona("I30", "Ugo /Sala/", "M");
    Persona("I3", "Paolo /Sala/", "M");
    ConiugeIn("I30", "F8");
    Figlio("I3", "F8");
    auto f = apri("F8");
    f->TabStrip1->setCurrentIndex(2);
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
    EXPECT_EQ(f->TabStrip1->currentIndex(), 2);
    EXPECT_FALSE(f->Frame2[0]->isVisible());
    EXPECT_TRUE(f->Frame2[3]->isVisible());
}

// The pages never stand side by side, not even for a moment: going back and forth leaves
// the window as wide as it was.
TEST_F(FamTest, ChangingPagesKeepsTheWindowWidth) {
    treGenerazioni();
    auto f = apri("F1");
    QCoreApplication::processEvents();
    const int larga = f->width();
    for (int scheda : {2, 0, 1, 2, 1, 0}) {
        f->TabStrip1->setCurrentIndex(scheda);
        QCoreApplication::processEvents();
        EXPECT_EQ(f->width(), larga) << scheda;
    }
}

TEST_F(FamTest, APageChangeWithOnlyAHusbandIsRefused) {
    Persona("I30", "Ugo /Sala/", "M");
    ConiugeIn("I30", "F8");
    auto f = apri("F8");
    ASSERT_EQ(f->Text1[0]->text(), "Ugo /Sala/");
    f->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{220});
    EXPECT_EQ(f->TabStrip1->currentIndex(), 0);
    EXPECT_TRUE(f->Frame2[0]->isVisible());
}

// ---- A new family ---------------------------------------------------------------------

TEST_F(FamTest, ANewFamilyShowsTheCounterWritesNothingAndRecordsNoVisit) {
    Contatore("NumFamiglie", 7);
    const int visite = VociCronologia().size();
    auto f = apri();
    EXPECT_EQ(f->Label5(), "F7");
    EXPECT_EQ(f->windowTitle(), NomeTag("FAM") + " F7");
    EXPECT_EQ(VociCronologia().size(), visite);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F7'"), 0);
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 7);
    f->Command2[0]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F7'"), 0);
    EXPECT_FALSE(f->isVisible());
}

// A new family opened from the children list of the person editor below it starts from
// the child selected there: its first link asks for a person at once (here the list of
// persons is then cancelled). Opened any other way it waits for the user. Either way the
// editor leaves the user's selection alone.
TEST_F(FamTest, ANewFamilyStartsFromTheChildBelowAndLeavesTheSelection) {
    struct Caso {
        const char* nome;
        bool sotto;
        int indice;  // the person editor's active list
        int chieste;  // times the list of persons was asked for
    };
    const Caso casi[] = {
        {"without an editor below", false, -1, 0},
        {"below the person's spouses list", true, 1, 0},
        {"below the person's children list", true, 2, 1},
    };
    int chieste = 0;
    Servizi().SceltaMembro = [&](const LegameInAttesa&) {
        ++chieste;
        return EsitoFinestra{.annullato = 1};
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        chieste = 0;
        Seleziona("I1");
        Contatore("NumFamiglie", 7);
        EditorFinto persona;
        persona.controllo = "ListView2";
        persona.indice = c.indice;
        ListaVociFinta figli;
        figli.AggiungiRiga("Carlo", 0, "");
        figli.ImpostaColonna(0, 1, "I3");
        persona.listView2[2] = &figli;
        std::optional<RegistrazioneEditor> registrata;
        std::optional<PresenzaPila> pila;
        if (c.sotto) {
            registrata.emplace(9, &persona);
            pila.emplace();
            pila->Entra(Editor(TipoRecord::Indi), false);
        }
        auto f = apri({}, c.sotto ? TipoRecord::Indi : -1);
        EXPECT_EQ(f->Label5(), "F7");
        EXPECT_EQ(chieste, c.chieste);
        EXPECT_EQ(IdCorrente, "I1");
        f->Command2[1]->click();
    }
}

TEST_F(FamTest, ANewFamilyForAPersonWithoutSexGives13) {
    senzaFamiglia();
    fmFam f;
    ImpostaEditore(f, AperturaNuovoPer("I34"));  // a new family for the person
    EXPECT_TRUE(f.Carica());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{13});
    EXPECT_TRUE(f.Esito().Annullato());
    EXPECT_TRUE(f.Label5().isEmpty());
}

// The empty window of a new family for a person without a sex closes at the first right
// click on another box, before any menu: its load ended cancelled.
TEST_F(FamTest, TheEmptyWindowForAPersonWithoutSexClosesOnARightClick) {
    senzaFamiglia();
    fmFam f;
    ImpostaEditore(f, AperturaNuovoPer("I34"));  // a new family for the person
    EXPECT_TRUE(f.Carica());
    f.show();
    int menu = 0;
    Servizi().MenuRelazioniFamiglia = [&menu](FinestraEditor&, QPoint) {
        ++menu;
        SoloSottomenu = 1;
        return quint8(0);
    };
    QTest::mouseClick(f.Text1[1], Qt::RightButton);
    EXPECT_TRUE(f.ChiusuraRichiesta());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(menu, 0);
    EXPECT_EQ(EsitoAnnullato, 1);
}

// A new family opened from the child selected in the person editor below links its first
// spouse while it loads: a cancelled choice of that spouse closes the editor, a choice
// made keeps it open with the spouse pending.
TEST_F(FamTest, ANewFamilyFromTheChildBelowClosesWhenItsFirstLinkIsCancelled) {
    senzaFamiglia();
    struct Caso {
        const char* nome;
        bool annulla;
        bool chiusa;
    };
    const Caso casi[] = {{"the chooser cancelled", true, true}, {"a new family chosen", false, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Contatore("NumFamiglie", 7);
        PersonaSotto sotto(2, "Ciro", 1, "I34");
        scelti.push_back("I30");
        scelta.risposte.push_back({.annulla = c.annulla});
        auto f = apri({}, TipoRecord::Indi);
        QCoreApplication::processEvents();
        EXPECT_EQ(f->ChiusuraRichiesta(), c.chiusa);
        EXPECT_EQ(f->isVisible(), !c.chiusa);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 0);
        if (!c.chiusa) EXPECT_EQ(f->Text1[0]->text(), "Ugo /Sala/");
        if (f->isVisible()) f->Command2[1]->click();
    }
}

// What closes a new family while it loads is its own first link, not a cancel that an
// earlier step left in the shared flag.
TEST_F(FamTest, ACancelLeftByAnEarlierStepDoesNotCloseANewFamily) {
    Contatore("NumFamiglie", 7);
    EsitoAnnullato = 1;
    auto f = apri();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->ChiusuraRichiesta());
    EXPECT_TRUE(f->isVisible());
    f->Command2[1]->click();
}

TEST_F(FamTest, ANewFamilyForAWomanMakesTheWifeBoxCurrent) {
    senzaFamiglia();
    fmFam f;
    ImpostaEditore(f, AperturaNuovoPer("I31"));  // a new family for the person
    EXPECT_TRUE(f.Carica());
    EXPECT_EQ(f.RiquadroFamiglia(), 1);
}

// ---- Sex by box -----------------------------------------------------------------------

TEST_F(FamTest, TheBoxesRefuseTheWrongSexAndAcceptAnyChild) {
    treGenerazioni();
    senzaFamiglia();
    struct Caso {
        int box;
        QString persona;
        int messaggio;
    };
    const Caso casi[] = {{0, "I31", 14}, {2, "I31", 14}, {4, "I33", 14}, {6, "I31", 14}, {8, "I31", 14}, {10, "I31", 14},
                         {12, "I31", 14}, {1, "I30", 14}, {13, "I32", 14}, {0, "I34", 13}, {5, "I34", 13}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.box);
        auto f = apri("F1");
        ui->messages.clear();
        const qint64 prima = Conta("SELECT COUNT(*) FROM RelConiugi") + Conta("SELECT COUNT(*) FROM RelFigli");
        scelta.richieste.clear();
        collega(*f, c.box, c.persona);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{c.messaggio});
        EXPECT_TRUE(scelta.richieste.isEmpty());
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi") + Conta("SELECT COUNT(*) FROM RelFigli"), prima);
        EXPECT_FALSE(f->MembriModificati);
    }
    auto f = apri("F1");
    ui->messages.clear();
    collega(*f, 14, "I34");
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I34' AND FamFiglioId = 'F1'"), 1);
    // A new link has no place in the order yet: it may come first.
    const QStringList dopo = figli(*f);
    EXPECT_EQ(QSet<QString>(dopo.begin(), dopo.end()), (QSet<QString>{"I3", "I4", "I34"}));
    EXPECT_TRUE(f->MembriModificati);
}

// ---- Building a new family ------------------------------------------------------------

TEST_F(FamTest, TheFirstMemberIsStoredNowhereAndThePartnerCreatesTheFamily) {
    senzaFamiglia();
    Contatore("NumFamiglie", 7);
    auto f = apri();
    scelta.risposte.push_back({});
    collega(*f, 1, "I31");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 0);
    EXPECT_EQ(caselle(*f).mid(0, 2), (QStringList{"", "Ida /Sala/"}));
    EXPECT_EQ(f->Label5(), "F7");

    scelta.risposte.push_back({});
    collega(*f, 0, "I30");
    EXPECT_EQ(coniugi("F7"), 2);
    EXPECT_EQ(f->Label5(), "F7");
    EXPECT_EQ(caselle(*f).mid(0, 2), (QStringList{"Ugo /Sala/", "Ida /Sala/"}));
    EXPECT_FALSE(f->ChiusuraRichiesta());
}

// The chooser is asked about the person being linked, not about whatever record is current.
TEST_F(FamTest, TheChooserIsAskedAboutThePersonBeingLinked) {
    senzaFamiglia();
    Contatore("NumFamiglie", 7);
    auto f = apri();
    scelta.risposte.push_back({});
    collega(*f, 1, "I31");
    scelta.risposte.push_back({});
    collega(*f, 0, "I30");
    ASSERT_EQ(scelta.richieste.size(), 2);
    EXPECT_EQ(scelta.richieste[0].persona, "I31");
    EXPECT_EQ(scelta.richieste[1].persona, "I30");
    EXPECT_EQ(coniugi("F7"), 2);
}

// A cancelled choice for the first spouse links nothing and ends the choice cancelled,
// which a load that started the link closes the editor on.
TEST_F(FamTest, ACancelledChoiceForTheFirstSpouseLinksNothing) {
    senzaFamiglia();
    Contatore("NumFamiglie", 7);
    auto f = apri();
    scelta.risposte.push_back({.annulla = true});
    const EsitoPasso esito = collega(*f, 1, "I31");
    ASSERT_EQ(scelta.richieste.size(), 1);
    EXPECT_EQ(scelta.richieste[0].persona, "I31");
    EXPECT_EQ(esito, EsitoPasso::Annullato);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 0);
    EXPECT_FALSE(f->MembriModificati);
}

// Unlinking a spouse whose family has children: the child the chooser answers with leaves
// the family instead of the spouse.
TEST_F(FamTest, UnlinkingASpouseCanTakeOutTheChildChosenInstead) {
    treGenerazioni();
    auto f = apri("F1");
    scelta.risposte.push_back({.famiglia = "I3", .opzione = 1});
    ui->messageAnswers = {6, 6};
    ASSERT_TRUE(test::ClicFuoco(f->Text1[0]));
    f->EseguiSceltaFam(4);
    ASSERT_EQ(scelta.richieste.size(), 1);
    EXPECT_FALSE(scelta.richieste[0].famiglieConiuge);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I3' AND FamFiglioId = 'F1'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I1' AND FamConiugeId = 'F1'"), 1);
    EXPECT_EQ(figli(*f), QStringList{"I4"});
}

TEST_F(FamTest, ParentsOfTheOnlyMemberGetTheirOwnFamilyAndTheEditorANewNumber) {
    senzaFamiglia();
    Contatore("NumFamiglie", 7);
    auto f = apri();
    scelta.risposte.push_back({});
    collega(*f, 0, "I30");
    ASSERT_EQ(f->Text1[0]->text(), "Ugo /Sala/");

    scelta.risposte.push_back({});
    collega(*f, 2, "I32");
    EXPECT_EQ(coniugi("F7"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I30' AND FamFiglioId = 'F7'"), 1);
    EXPECT_EQ(f->Label5(), "F8");
    EXPECT_EQ(f->windowTitle(), VocStr(362) + ": F8");
    EXPECT_EQ(caselle(*f).mid(0, 4), (QStringList{"Ugo /Sala/", "", "I32", ""}));

    scelta.risposte.push_back({});
    collega(*f, 3, "I33");
    EXPECT_EQ(coniugi("F7"), 2);
    EXPECT_EQ(f->Label5(), "F8");
    EXPECT_EQ(caselle(*f).mid(0, 4), (QStringList{"Ugo /Sala/", "", "I32", "I33"}));
    EXPECT_EQ(coniugi("F8"), 0);
}

TEST_F(FamTest, UnlinkingTheOnlyMemberClosesTheEditorAndChangesNothing) {
    senzaFamiglia();
    Contatore("NumFamiglie", 7);
    auto f = apri();
    scelta.risposte.push_back({});
    collega(*f, 0, "I30");
    ASSERT_TRUE(test::ClicFuoco(f->Text1[0]));
    f->EseguiSceltaFam(4);
    EXPECT_TRUE(f->ChiusuraRichiesta());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi") + Conta("SELECT COUNT(*) FROM RelFigli"), 0);
}

TEST_F(FamTest, AStoredFamilyOfChildrenOnlyTakesAManChosenForTheHusbandBox) {
    treGenerazioni();
    senzaFamiglia();
    Figlio("I3", "F7");
    auto f = apri("F7");
    scelta.risposte.push_back({});
    collega(*f, 0, "I30");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I30' AND FamConiugeId = 'F7'"), 1);
    EXPECT_EQ(f->Text1[0]->text(), "Ugo /Sala/");
    EXPECT_EQ(f->Label5(), "F7");
}

// ---- Opening and unlinking members ----------------------------------------------------

TEST_F(FamTest, OpeningAChildRunsTheIndividualEditorOnIt) {
    treGenerazioni();
    QString aperto;
    Apritori()[9] = [&aperto] {
        aperto = IdCollegato;
        EsitoAnnullato = 0;
        return EsitoFinestra{};
    };
    auto f = apri("F1");
    ASSERT_TRUE(test::AttivaFinestra(f->List2));
    test::ClicRiga(f->List2, 1);
    ASSERT_EQ(QApplication::focusWidget(), f->List2);
    f->EseguiSceltaFam(3);
    EXPECT_EQ(aperto, "I4");
    EXPECT_EQ(figli(*f), (QStringList{"I3", "I4"}));
}

// The new member is the person its editor names in its outcome, whatever the selection
// holds once the editor has closed; a cancelled editor links nobody.
TEST_F(FamTest, ANewMemberIsThePersonItsEditorNames) {
    treGenerazioni();
    senzaFamiglia();
    struct Caso {
        const char* nome;
        EsitoFinestra esito;
        qint64 collegati;
        EsitoPasso atteso;
    };
    const Caso casi[] = {
        {"saved", {.annullato = 0, .id = "I32"}, 1, EsitoPasso::Fatto},
        {"cancelled", {.annullato = 1, .id = "I33"}, 0, EsitoPasso::Fermato},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri("F1");
        Apritori()[9] = [&c] {
            Seleziona("I30");   // the selection moved on meanwhile
            return c.esito;
        };
        ASSERT_TRUE(test::TabVerso(f->List2));
        EXPECT_EQ(f->EseguiSceltaFam(11), c.atteso);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = ? AND FamFiglioId = 'F1'", {c.esito.id}),
                  c.collegati);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I30'"), 0);
        f->Command2[1]->click();
    }
}

// A new child made in its own editor: named through the real name dialog, then the
// editor closed with Chiudi, as a user does. The family links it; unnamed, nothing.
TEST_F(FamTest, ANewChildNamedInItsEditorAndClosedIsLinked) {
    treGenerazioni();
    Contatore("NumIndividui", 40);
    const char* nome = nullptr;
    Servizi().DialogoNomePersona = [&nome](const Apertura& apertura, const ContestoNome& contesto) {
        if (!nome) return EsitoFinestra{};
        fmNome d;
        d.ImpostaApertura(apertura);
        d.ImpostaContesto(contesto);
        d.AllaChiusura = RiportaEsito;  // the test is the opener
        d.Carica();
        d.Text2[kGivn]->setText(QString::fromUtf8(nome));
        d.Option2[2]->click();
        d.Command1->click();
        return d.Esito();
    };
    Apritori()[9] = [](const Apertura& a) {
        fmIndi e;
        e.ImpostaApertura(a);
        if (!e.Carica()) {
            ADD_FAILURE() << "the individual editor did not load";
            return e.Esito();
        }
        e.Command5->click();
        e.Command2[1]->click();
        return e.Esito();
    };
    auto f = apri("F1");
    for (const char* n : {static_cast<const char*>(nullptr), "Bice"}) {
        nome = n;
        SCOPED_TRACE(n ? n : "unnamed");
        ASSERT_TRUE(test::AttivaFinestra(f->List2));
        test::ClicRiga(f->List2, 0);
        ASSERT_EQ(QApplication::focusWidget(), f->List2);
        EsitoAnnullato = 0;
        f->EseguiSceltaFam(11);
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = 'I40'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I40' AND FamFiglioId = 'F1'"), 1);
    EXPECT_TRUE(figli(*f).contains("I40"));
    EXPECT_EQ(figli(*f).size(), 3);
}

TEST_F(FamTest, UnlinkingAChildReloadsTheMembers) {
    treGenerazioni();
    auto f = apri("F1");
    ASSERT_TRUE(test::AttivaFinestra(f->List2));
    test::ClicRiga(f->List2, 0);
    ASSERT_EQ(QApplication::focusWidget(), f->List2);
    ui->messageAnswers = {6};
    f->EseguiSceltaFam(4);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I3'"), 0);
    EXPECT_EQ(figli(*f), QStringList{"I4"});
    EXPECT_EQ(f->Text1[0]->text(), "Marco /Rossi/");
    EXPECT_TRUE(f->MembriModificati);
}

TEST_F(FamTest, UnlinkingTheChildOfALoneParentClosesTheEditorAfterwards) {
    Persona("I30", "Ugo /Sala/", "M");
    Persona("I3", "Paolo /Sala/", "M");
    FamigliaProva("F8", "I30", "", {"I3"});
    auto f = apri("F8");
    ASSERT_TRUE(test::TabVerso(f->List2));
    ui->messageAnswers = {6, 6, 6};
    const EsitoPasso esito = f->EseguiSceltaFam(4);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I3' AND FamFiglioId = 'F8'"), 0);
    EXPECT_TRUE(f->ChiusuraRichiesta());
    EXPECT_TRUE(f->MembriModificati);
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_NE(esito, EsitoPasso::Annullato);
}

TEST_F(FamTest, F8OnABoxOpensTheRelationMenuAndF7OpensTheMember) {
    treGenerazioni();
    auto f = apri("F1");
    int menu = 0;
    Servizi().MenuRelazioniFamiglia = [&menu](FinestraEditor&, QPoint) {
        ++menu;
        SoloSottomenu = 1;
        return quint8(0);
    };
    QString aperto;
    Apritori()[9] = [&aperto] { aperto = IdCollegato; return EsitoFinestra{}; };
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(f->Text1[4], &f8);
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(f->RiquadroMenu, 4);
    EXPECT_EQ(f->RiquadroFamiglia(), 4);
    QKeyEvent f7(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
    QApplication::sendEvent(f->Text1[4], &f7);
    EXPECT_EQ(aperto, "I7");
    EXPECT_EQ(menu, 1);
}

// ---- Salva and Chiudi -----------------------------------------------------------------

TEST_F(FamTest, TypeWithoutRefnGives32AndKeepsSalvaEnabled) {
    treGenerazioni();
    auto f = apri("F1");
    f->TabStrip1->setCurrentIndex(2);
    f->Text3[1]->setText("catasto");
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{32});
    EXPECT_TRUE(f->Command2[0]->isEnabled());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'TYPE'"), 0);
}

TEST_F(FamTest, RefnAndTypeNewAreWrittenRefnFirstWithTypeUnderIt) {
    treGenerazioni();
    auto f = apri("F1");
    f->TabStrip1->setCurrentIndex(2);
    f->Text3[0]->setText("R-12");
    f->Text3[1]->setText("catasto");
    f->Text3[2]->setText("44");
    f->Check1->click();
    f->Command2[0]->click();
    EXPECT_FALSE(f->isVisible());
    const QVariant refn = DbArchivio->Scalar("SELECT TagKey FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'REFN' AND TagProp = 'F1'");
    ASSERT_FALSE(refn.isNull());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'TYPE' AND TagProp = ? AND TagTesto = 'catasto'",
                    {refn.toString()}),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'RIN' AND TagTesto = '44'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'CHAN'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'TIME' AND TagTesto = '10:04:05'"), 1);
}

TEST_F(FamTest, ChiudiAfterARelationActionAsksForARefreshAndWithoutNone) {
    treGenerazioni();
    senzaFamiglia();
    {
        auto f = apri("F1");
        collega(*f, 14, "I30");
        f->Command2[1]->click();
        EXPECT_TRUE(EsitoRiportato().Aggiorna());
        EXPECT_EQ(ArchivioModificato, 1);
        EXPECT_FALSE(f->isVisible());
    }
    auto f = apri("F1");
    f->Command2[1]->click();
    EXPECT_FALSE(EsitoRiportato().Aggiorna());
    EXPECT_EQ(ArchivioModificato, 0);
    EXPECT_EQ(EsitoAnnullato, 1);
}

TEST_F(FamTest, SalvaOnAFamilyDissolvedMeanwhileWritesNothingAndStaysOpen) {
    treGenerazioni();
    auto f = apri("F1");
    f->TabStrip1->setCurrentIndex(2);
    f->Text3[0]->setText("R-12");
    DbArchivio->Execute("DELETE FROM RelConiugi WHERE FamConiugeId = 'F1'");
    DbArchivio->Execute("DELETE FROM RelFigli WHERE FamFiglioId = 'F1'");
    DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'F1'");
    ui->messages.clear();
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9602});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1'"), 0);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Command2[0]->isEnabled());
}

// ---- The relation menu ----------------------------------------------------------------

TEST_F(FamTest, ARightClickShowsTheMenuAtTheMouse) {
    treGenerazioni();
    senzaFamiglia();
    auto f = apri("F1");
    bool alMouse = false;
    Servizi().MenuRelazioniFamiglia = [&alMouse](FinestraEditor&, QPoint) {
        alMouse = MenuFamigliaAperto;
        SoloSottomenu = 0;
        return quint8(2);
    };
    scelti.push_back("I30");
    QTest::mouseClick(f->Text1[14 - 1], Qt::RightButton);
    EXPECT_TRUE(alMouse);
    EXPECT_FALSE(MenuFamigliaAperto);
    EXPECT_EQ(f->RiquadroFamiglia(), 13);
    EXPECT_EQ(f->RiquadroMenu, 13);
    // Box 13 wants a woman: Ugo is refused.
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{14});
}

TEST_F(FamTest, TheCurrentBoxIsHighlightedAndNamesTheButton) {
    treGenerazioni();
    auto f = apri("F1");
    ASSERT_TRUE(test::ClicFuoco(f->Text1[5]));
    const QPalette app = QApplication::palette();
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(f->Text1[i]->palette().color(QPalette::Base), app.color(i == 5 ? QPalette::Base : QPalette::Button)) << i;
    EXPECT_EQ(f->Command4->text(), VocStr(336));
    EXPECT_EQ(SelezioneScelta[0], "I8");
    ASSERT_TRUE(test::TabVerso(f->List2));
    EXPECT_EQ(f->List2->palette().color(QPalette::Base), app.color(QPalette::Base));
    EXPECT_EQ(f->Command4->text(), VocStr(345));
    EXPECT_EQ(f->RiquadroFamiglia(), 14);
}

}  // namespace

namespace {

// ---- Captions in both languages -----------------------------------------------------

class FamDidascalieTest : public FamTest {};

TEST_F(FamDidascalieTest, EveryCaptionFitsItsControlInBothLanguages) {
    treGenerazioni();
    const QString prima = CodiceLingua;
    for (const char* lingua : {"1", "2"}) {
        CodiceLingua = QString::fromLatin1(lingua);
        auto f = apri("F1");
        for (int s = 0; s < 4; ++s) {
            const QFontMetrics fm(f->Frame1[s]->font());
            EXPECT_LE(fm.horizontalAdvance(f->Frame1[s]->title()), f->Frame1[s]->width() - 8) << lingua << " " << s;
            // A folded section is as wide as its whole title, and all stay on the page.
            EXPECT_EQ(f->Frame1[s]->title(), VocStr(s == 0 ? 364 : s == 1 ? 362 : s == 2 ? 351 : 363)) << lingua << " " << s;
            EXPECT_LE(f->Frame1[s]->geometry().right(), f->Frame1[s]->parentWidget()->width()) << lingua << " " << s;
        }
        const QFontMetrics fm(f->Command4->font());
        for (int t = 331; t <= 345; ++t)
            EXPECT_GE(f->Command4->minimumWidth(), fm.horizontalAdvance(VocStr(t).remove('&'))) << lingua << " " << t;
        f->Option1[3]->click();
        EXPECT_EQ(f->Frame1[3]->title(), VocStr(363));
    }
    CodiceLingua = prima;
}

}  // namespace
