#include "forms/AlberoDaMenuProva.h"
#include "forms/DoppiCollegamenti.h"
#include "forms/ElenchiProva.h"
#include "forms/MenuProva.h"
#include "forms/PrincipaleProva.h"
#include "shell/MenuAlbero.h"
#include "store/Servizi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/ModaleProva.h"
#include "ui/views/fmAlbero.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// ---- Item 1 without a waiting editor ---------------------------------------------------

// A kind of selector with no hand-back of its own runs nothing and decides nothing: a
// refusal an earlier command left does not take the archive's change back.
TEST_F(Collegamenti, OtherKindsOfSelectorRunNothing) {
    for (quint8 tipo : {12, 14, 15}) {
        for (quint8 annullato : {0, 1}) {
            EsitoAnnullato = annullato;
            ArchivioModificato = 1;
            EXPECT_FALSE(mnuSelezionaFn(1, {.selettore = tipo})) << tipo;
            EXPECT_EQ(ArchivioModificato, 1) << tipo;
        }
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(Collegamenti, ANoteChosenForTheAlberoLinkIsWrittenUnderTheSelectedNode) {
    Riga("S3", "TITL", 30000000, {}, "Registro");
    AlberoFinto albero;
    albero.selezionata = "S3!!30000000";
    RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{43, "S3"});
    ElencoDoppio note(2);
    note.riga("N7", {"Settima", "N7"});
    note.Mostra(0);
    Seleziona("N7");
    CambiaSelezione({.chiave = Variante(qlonglong(30000000))});
    SelezionaTag("SOUR");
    mnuSelezionaFn(1, note.Legame(18));
    EXPECT_EQ(Righe("S3"), (QStringList{"TITL:30000000:S3:Registro", "NOTE:30100000:30000000:N7"}));
    EXPECT_FALSE(note.visibile);
    EXPECT_EQ(ArchivioModificato, 1);
}

TEST_F(Collegamenti, AGroupChosenForItemNinetyFourTakesTheSelectedRecord) {
    ElencoDoppio gruppi(8);
    gruppi.riga("G2", {"Emigrati", "G2"});
    gruppi.Mostra(0);
    Seleziona("G2");
    mnuSelezionaFn(1, gruppi.Legame(94, "I8"));
    EXPECT_EQ(Campo("G2", 10000000, "TagTipo").toString(), "_GPART");
    EXPECT_EQ(Campo("G2", 10000000, "TagTesto").toString(), "I8");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{742});
    EXPECT_FALSE(gruppi.visibile);
}

TEST_F(Collegamenti, AFamilyPickedForAChildLinksItAndEndsThePick) {
    Persona("I1", "Marco /Rossi/", "M");
    Persona("I2", "Lia /Neri/", "F");
    Persona("I5", "Ugo /Rossi/", "M");
    FamigliaProva("F1", "I1", "I2");
    AlberoFinto albero;
    albero.testoSel = "I5";
    RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{41, "I5"});
    ElencoDoppio famiglie(10);
    ElencoFamiglie = &famiglie;
    famiglie.riga("F1", {"Rossi", "Neri", "", "", "F1"});
    famiglie.Mostra(0);
    FamigliaDaSelettore = true;
    mnuSelezionaFn(1, famiglie.Legame(38));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I5' AND FamFiglioId = 'F1'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'CHIL' AND TagTesto = 'I5'"), 1);
    EXPECT_EQ(ValoreLavoro.toString(), "I5");
    EXPECT_FALSE(famiglie.visibile);
    EXPECT_FALSE(FamigliaDaSelettore);
}

TEST_F(Collegamenti, TheFamiliesListLeavingViewEndsAFamilyPick) {
    for (int tipo : {10, 2}) {
        ElencoBase elenco(tipo);
        elenco.show();
        FamigliaDaSelettore = true;
        elenco.Disattiva();
        EXPECT_EQ(FamigliaDaSelettore, tipo != 10) << tipo;
    }
}

// ---- The tag dictionary, Nuovo, errors -------------------------------------------------

TEST_F(Collegamenti, TheTagDictionaryBranchesGoThroughItsHooks) {
    int scelte = 0, chiusure = 0;
    Servizi().SceltaDizionario = [&] {
        ++scelte;
        return std::optional<quint8>();
    };
    Servizi().ChiudiDizionario = [&] { ++chiusure; };
    const LegameInAttesa dizionario{.selettore = 11, .elenco = 11};
    mnuSelezionaFn(1, dizionario);
    EXPECT_EQ(scelte, 1);
    RegistraFinestra(Editor(TipoRecord::Tags), true, true);
    EXPECT_EQ(mnuSelezionaFn(3, dizionario), std::optional<quint8>(1));
    EXPECT_EQ(chiusure, 1);
}

// The dictionary's choice is item 1's outcome, whatever an earlier command left in the
// shared flags, which the hand-back neither reads nor writes.
TEST_F(Collegamenti, TheDictionarysChoiceIsTheOutcomeOfItem1) {
    struct Caso {
        std::optional<quint8> scelta;
        quint8 prima;        // the refusal flag an earlier command left
    };
    const Caso casi[] = {{1, 0}, {0, 1}, {std::nullopt, 0}, {std::nullopt, 1}};
    const LegameInAttesa dizionario{.selettore = 11, .elenco = 11};
    for (const Caso& c : casi) {
        Servizi().SceltaDizionario = [&c] { return c.scelta; };
        EsitoAnnullato = c.prima;
        ArchivioModificato = 1;
        EXPECT_TRUE(mnuSelezionaFn(1, dizionario) == c.scelta);
        EXPECT_EQ(ArchivioModificato, 1);
    }
}

TEST_F(Collegamenti, NuovoOpensTheNewRecordOfTheListsKind) {
    QVector<int> voci;
    Servizi().ComandoAlbero = [&](int v) {
        voci << v;
        return false;
    };
    FormAttiva = Editor(TipoRecord::Repo);
    ImpostaAzioneSuScelta(true);
    mnuSelezionaFn(2, {.selettore = 2, .elenco = 2});
    EXPECT_EQ(voci, QVector<int>{9});
    EXPECT_EQ(TagCorrente, "NOTE");
    EXPECT_FALSE(AzioneSuScelta);
}

TEST_F(Collegamenti, AnErrorIsReportedAndDecidesNothing) {
    Servizi().SceltaDizionario = []() -> std::optional<quint8> { throw std::runtime_error("rotto"); };
    EXPECT_FALSE(mnuSelezionaFn(1, {.selettore = 11}));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
}

// ---- The Albero link items of the individuals list, no editor waiting ----------------------

class LegamiPersone : public Collegamenti {
protected:
    void SetUp() override {
        Collegamenti::SetUp();
        Persona("I1", "Marco /Rossi/", "M");
        Persona("I2", "Anna /Neri/", "F");
        Persona("I5", "Ugo /Rossi/", "M");
        persone = std::make_unique<ElencoDoppio>(9);
        persone->riga("I2", {"Anna ", "Neri/", "I2", "F"});
        albero.selezionata = "I1";
        albero.testoSel = "I1";
        albero.selPrimo = true;
        riga.emplace(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{41, "I1"});
        SelezionaTag("INDI");
    }
    void TearDown() override {
        riga.reset();
        persone.reset();
        Collegamenti::TearDown();
    }
    // The list shown above what the stack holds, its first row chosen, for an item (an
    // editor's own pick when alChiamante); the hand-back's outcome.
    std::optional<quint8> Scegli(quint8 codice, bool alChiamante = false) {
        persone->Mostra(0);
        LegameInAttesa legame = persone->Legame(codice);
        legame.alChiamante = alChiamante;
        return mnuSelezionaFn(1, legame);
    }
    std::unique_ptr<ElencoDoppio> persone;
    AlberoFinto albero;
    std::optional<RigaAlbero> riga;
};

TEST_F(LegamiPersone, APlainPickOffTheStackAddsTheChosenPersonToTheTree) {
    persone->selezionata = 0;
    StatoElenchi[9] = 1;
    Seleziona("F3");
    // A plain pick of a person, the list not shown.
    mnuSelezionaFn(1, {.selettore = 9});
    ASSERT_EQ(albero.nodi.size(), 1);
    EXPECT_EQ(albero.nodi[0].genitore, "F3");
    EXPECT_EQ(albero.nodi[0].chiave, "Neri/");
    EXPECT_EQ(albero.nodi[0].testo, "Anna ");
}

TEST_F(LegamiPersone, ASpouseChosenInThePersonsTreeMakesTheirFamily) {
    SceltaRelazioniFinta scelta;
    scelta.risposte = {{}, {}};
    FinestraRelPrec = &scelta;
    // A tree of another kind of record takes no spouse.
    albero.vista = 43;
    Scegli(14);
    EXPECT_TRUE(scelta.richieste.isEmpty());
    albero.vista = 41;
    Scegli(14);
    ASSERT_EQ(scelta.richieste.size(), 2);
    EXPECT_EQ(scelta.richieste[0].persona, "I1");
    EXPECT_EQ(scelta.richieste[1].persona, "I2");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi a JOIN RelConiugi b ON a.FamConiugeId = b.FamConiugeId "
                    "WHERE a.IndiId = 'I1' AND b.IndiId = 'I2'"),
              1);
    FinestraRelPrec = nullptr;
}

TEST_F(LegamiPersone, ASpouseForAnOpenFamilyEditorIsOnlyHandedOver) {
    EditorDoppio fam(10);
    fam.Carica();
    const qint64 prima = Conta("SELECT COUNT(*) FROM RelConiugi");
    Scegli(14, true);
    // The editor takes the person, her name and sex from the list's outcome: the list
    // only hides, and nothing is linked from here.
    EXPECT_FALSE(persone->visibile);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), prima);
}

TEST_F(LegamiPersone, AParentForTheEditorBelowIsHandedOverOrOnlyHidesTheList) {
    {
        EditorDoppio fam(10);
        fam.Carica();
        Scegli(31, true);
        EXPECT_FALSE(persone->visibile);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 0);
    }
    EditorDoppio indi(9);
    indi.Carica();
    Seleziona("I1");
    ArchivioModificato = 0;
    Scegli(30, true);
    EXPECT_FALSE(persone->visibile);
    EXPECT_EQ(IdCorrente, "I1");
    EXPECT_EQ(ArchivioModificato, 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 0);
}

TEST_F(LegamiPersone, AChildChosenForTheFamilyInTheTreeIsLinkedToIt) {
    FamigliaProva("F1", "I1", "I2");
    albero.selezionata = "F1";
    persone->righe.clear();
    persone->riga("I5", {"Ugo ", "Rossi/", "I5", "M"});
    Scegli(43);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I5' AND FamFiglioId = 'F1' AND TipoFamId = 'A'"), 1);
    EXPECT_FALSE(persone->visibile);
}

TEST_F(LegamiPersone, AChildLinkHandsBackItsOutcomeWhateverTheFlagSaid) {
    FamigliaProva("F1", "I1", "I2");
    albero.selezionata = "F1";
    persone->righe.clear();
    persone->riga("I5", {"Ugo ", "Rossi/", "I5", "M"});
    struct Caso {
        quint8 prima;      // the flag as an earlier step left it
        quint8 annullato;  // the pick's outcome
    };
    // The first pick links I5 whatever the flag said; the second finds I5 already a child.
    for (const Caso& c : {Caso{1, 0}, Caso{0, 1}}) {
        EsitoAnnullato = c.prima;
        ui->messages.clear();
        EXPECT_EQ(Scegli(43), std::optional<quint8>(c.annullato)) << int(c.prima);
        EXPECT_EQ(ui->messageNumbers(), c.annullato ? QVector<int>{20} : QVector<int>{}) << int(c.prima);
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I5' AND FamFiglioId = 'F1'"), 1);
}

// The associate goes under the tree's person; a refusal an earlier command left in the
// program's flag does not stop the pick.
TEST_F(LegamiPersone, AnAssociateIsWrittenUnderTheTreesPerson) {
    CambiaSelezione({.chiave = Variante()});
    EsitoAnnullato = 1;
    EXPECT_EQ(Scegli(46), std::optional<quint8>(0));
    EXPECT_EQ(Campo("I1", 30000000, "TagTipo").toString(), "ASSO");
    EXPECT_EQ(Campo("I1", 30000000, "TagTesto").toString(), "I2");
    EXPECT_FALSE(persone->visibile);
}

TEST_F(LegamiPersone, AParentChosenForTheTreesPersonIsLinkedAsParent) {
    SceltaRelazioniFinta scelta;
    scelta.risposte = {{}};
    FinestraRelPrec = &scelta;
    Scegli(30);
    EXPECT_EQ(IdCollegato, "I1");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli f JOIN RelConiugi c ON f.FamFiglioId = c.FamConiugeId "
                    "WHERE f.IndiId = 'I1' AND c.IndiId = 'I2'"),
              1);
    FinestraRelPrec = nullptr;
}

}  // namespace

// ---- The whole way, over the real main window ------------------------------------------------

namespace {

class LegameDaMenu : public AlberoDaMenu {};

}  // namespace

// "Collegamento a" > "Nota" of the popup over a person's tree opens the notes list; the
// note clicked there and handed back by Seleziona is linked under the person: the pick
// completes the link the menu item started.
TEST_F(LegameDaMenu, ANotePickedForTheTreesNoteItemIsLinkedUnderThePerson) {
    Persona("I1", "Mario /Rossi/", "M");
    Riga("N7", "NOTE", 10000000, {}, QVariant(), "Settima");
    fmAlbero* albero = alberoDi("I1");
    ASSERT_NE(albero, nullptr);
    QAction* nota = w->Voce("mnuAlberoItemTer", 18);
    ASSERT_NE(nota, nullptr);
    bool mostrata = false;
    auto note = QuandoAppare(NomeFinestra(Elenco(TipoRecord::Note)), [&](QWidget* x) {
        auto* f = static_cast<FinestraElenco*>(x);
        if (!f->Impostata()) {
            QEvent attiva(QEvent::WindowActivate);
            QApplication::sendEvent(f, &attiva);
        }
        mostrata = true;
        ClicRiga(f, "N7");
        f->Buttons[f->IndicePulsante("SELEZIONA")]->trigger();
        if (f->isVisible()) f->close();
    });
    auto menu = SceltaNelMenu(nota);
    const QPoint p = albero->TreeView1->visualItemRect(albero->TreeView1->topLevelItem(0)).center();
    QTest::mousePress(albero->TreeView1->viewport(), Qt::RightButton, {}, p);
    QTest::mouseRelease(albero->TreeView1->viewport(), Qt::RightButton, {}, p);
    QApplication::processEvents();
    EXPECT_TRUE(mostrata);
    EXPECT_EQ(Righe("I1"), QStringList{"NOTE:30000000:I1:N7"});
    EXPECT_EQ(StatoElenchi[TipoRecord::Note], 2);
    EXPECT_TRUE(ui->messages.isEmpty());
    while (QWidget* m = QApplication::activePopupWidget()) m->close();
    for (const auto& a : FormAlbero()) delete a.data();
    QApplication::processEvents();
}
