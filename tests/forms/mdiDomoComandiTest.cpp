#include "platform/registry/Registro.h"
#include "shell/ComandiInAttesa.h"
#include "shell/MenuAlbero.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/mdiDomo.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QTabBar>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace stirpo;

namespace {

// The main window with every command not built yet watched: each call is written down
// with whether the window was busy (disabled) at that moment.
class ComandiMenuTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        AzzeraCondiviseShell();
        AzzeraCondivisePrincipale();
        AzzeraCondiviseFinestre();
        EsitoAnnullato = 0;
        OsservaComandiInAttesa = [this](const QString& comando, const QVariantList& argomenti) {
            QStringList parti{comando};
            for (const QVariant& a : argomenti) parti << a.toString();
            if (FinestraDomo && !FinestraDomo->Abilitata()) parti << "occupata";
            chiamate << parti.join(' ');
            if (fallisce == comando) throw std::runtime_error("guasto di prova");
        };
        w = std::make_unique<mdiDomo>();
    }
    void TearDown() override {
        w.reset();
        OsservaComandiInAttesa = nullptr;
        GraficoSuSelezionato = false;
        ChiudiSceltaFamiglia();
        MenuFamigliaAperto = false;
        CodiceOperazione = 0;
        AzzeraCondiviseFinestre();
        AzzeraCondivisePrincipale();
        AzzeraCondiviseShell();
        StoreFixture::TearDown();
    }
    void scegli(const char* matrice, int indice) {
        QAction* a = w->Voce(matrice, indice);
        ASSERT_NE(a, nullptr) << matrice << " " << indice;
        a->trigger();
    }
    // An editor open with the given windows on the stack, bottom first.
    void pila(const QStringList& nomi) {
        PilaFinestre.clear();
        for (const QString& n : nomi) PilaFinestre.push_back(VocePila{n});
        EditorInCorso = !PilaFinestre.empty();
    }

    std::unique_ptr<mdiDomo> w;
    QStringList chiamate;
    QString fallisce;
};

}  // namespace

TEST_F(ComandiMenuTest, EachEntryReachesItsCommandWithItsNumberInsideTheBusyBracket) {
    struct Caso {
        const char* matrice;
        int indice;
        QStringList attese;
    } casi[] = {
        // No bracket of their own.
        {"mnuAlberoItemQuater", 66, {"ComandoGrafico 66"}},
        {"mnuVisualizzaItem", 4, {"VisualizzaFn 4"}},
        {"mnuStampaItem", 9, {"mnuStampaFn 9"}},
        {"mnuCerca", 7, {"mnuCercaFn 7 " + QString()}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.matrice).arg(c.indice).toStdString());
        chiamate.clear();
        scegli(c.matrice, c.indice);
        // The list argument of mnuCercaFn is a pointer: only its command is compared.
        if (QLatin1String(c.matrice) == QLatin1String("mnuCerca")) {
            ASSERT_EQ(chiamate.size(), 1);
            EXPECT_TRUE(chiamate[0].startsWith("mnuCercaFn 7 "));
        } else {
            EXPECT_EQ(chiamate, c.attese);
        }
        EXPECT_TRUE(w->Abilitata());
    }
}

TEST_F(ComandiMenuTest, MuoviReachesTheAlberoDispatcherAs90InsideTheBusyBracket) {
    // The menu's own 9 would make a record; "Muovi" is the dispatcher's 90, the reorder
    // dialog, and it runs with the window busy.
    Servizi().MostraSposta = [this] {
        chiamate << (FinestraDomo && !FinestraDomo->Abilitata() ? "fmSposta occupata" : "fmSposta");
        EsitoAnnullato = 1;
    };
    scegli("mnuAlberoItem", 9);
    AzzeraServiziAlbero();
    EXPECT_EQ(chiamate, QStringList{"fmSposta occupata"});
    EXPECT_TRUE(w->Abilitata());
}

TEST_F(ComandiMenuTest, SubmenuParentsRunNothing) {
    struct Caso {
        void (mdiDomo::*gestore)(int);
        int indice;
        quint8 esito;   // EsitoAnnullato after the click
    } casi[] = {
        {&mdiDomo::mnuAlberoItem_Click, 6, 1},
        {&mdiDomo::mnuAlberoItem_Click, 57, 1},
        {&mdiDomo::mnuAlberoItemBis_Click, 11, 1},
        {&mdiDomo::mnuAlberoItemTer_Click, 12, 0},
        {&mdiDomo::mnuAlberoItemTer_Click, 25, 0},
        {&mdiDomo::mnuArchivioItem_Click, 12, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.indice);
        EsitoAnnullato = 0;
        SoloSottomenu = 1;
        ((*w).*c.gestore)(c.indice);
        EXPECT_TRUE(chiamate.isEmpty());
        EXPECT_EQ(EsitoAnnullato, c.esito);
        EXPECT_EQ(SoloSottomenu, 1);
    }
    // Opening the submenu itself is its parent's click.
    EsitoAnnullato = 0;
    emit w->Menu("mnuAlberoItemBis")->aboutToShow();
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_TRUE(chiamate.isEmpty());
}

TEST_F(ComandiMenuTest, DefinisciOnlyLeavesTheActionWaitingForThePick) {
    AzioneSuScelta = false;
    ModoApertura = 3;
    VoceAzioneSuScelta = 0;
    scegli("mnuAlberoItemBis", 9);
    EXPECT_TRUE(AzioneSuScelta);
    EXPECT_EQ(ModoApertura, 0);
    EXPECT_EQ(VoceAzioneSuScelta, 9);
    EXPECT_TRUE(chiamate.isEmpty());
    EXPECT_TRUE(w->Abilitata());
    // Any other Nuovo entry clears the waiting action before it runs.
    scegli("mnuAlberoItemBis", 10);
    EXPECT_EQ(VoceAzioneSuScelta, 10);
    EXPECT_EQ(chiamate.value(0), "mnuAlberoFn 10 occupata");
}

TEST_F(ComandiMenuTest, AListRunningItsOwnPopupKeepsTheBracket) {
    FuoriMenuContesto = 0;
    scegli("mnuAlberoItem", 2);
    EXPECT_EQ(chiamate, QStringList{"mnuAlberoFn 2"});
    EXPECT_EQ(FuoriMenuContesto, 0);
}

TEST_F(ComandiMenuTest, AFailingCommandIsReportedAndLeavesTheWindowUsable) {
    for (quint8 fuori : {1, 0}) {
        SCOPED_TRACE(fuori);
        FuoriMenuContesto = fuori;
        ui->messages.clear();
        fallisce = "mnuAlberoFn";
        scegli("mnuAlberoItem", 3);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
        EXPECT_TRUE(ui->messages[0].text.contains("mnuAlberoItem_Click"));
        EXPECT_TRUE(w->Abilitata());
        EXPECT_EQ(FuoriMenuContesto, 1);
        EXPECT_EQ(EsitoAnnullato, 1);
    }
}

TEST_F(ComandiMenuTest, ACommandNotBuiltYetSaysSoAndLeavesTheWindowEnabled) {
    OsservaComandiInAttesa = nullptr;
    for (auto [matrice, indice] : {std::pair{"mnuAlberoItem", 9}, {"mnuAlberoItemQuater", 60}, {"mnuStampaItem", 3},
                                   {"mnuVisualizzaItem", 1}, {"mnuArchivioItemTer", 40}}) {
        SCOPED_TRACE(matrice);
        ui->messages.clear();
        scegli(matrice, indice);
        ASSERT_FALSE(ui->messages.isEmpty());
        EXPECT_EQ(ui->messages[0].number, 9701);
        EXPECT_TRUE(w->Abilitata());
    }
}

TEST_F(ComandiMenuTest, OpenEditClosesTheListAboveTheEditorByKind) {
    struct Caso {
        quint8 tipo;
        quint8 selettore;
        int disattivazioni;
        QString id;
        bool intero;
    } casi[] = {
        {3, 0, 1, "S7", true},     // the ID in the second column
        {3, 4, 1, "@R2@", true},   // the third for a selector of kind 4
        {8, 0, 0, "I1", false},    // groups: the list stays
        {9, 0, 1, "I1", false},
        {10, 0, 1, "I1", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        test::ElencoFinto elenco;
        elenco.riga("k", {"Testo", "S7", "@R2@"});
        elenco.selezionata = 0;
        RegistrazioneElenco registrazione(c.tipo, &elenco);
        StatoElenchi[c.tipo] = 1;
        pila({"fmIndi"});
        TipoRecordCorrente = c.tipo;
        TipoSelettore = c.selettore;
        IdCorrente = "I1";
        ModificaRecordIntero = false;
        SelezioneSegueLista = 1;
        chiamate.clear();
        scegli("mnuAlberoItem", 7);
        EXPECT_EQ(elenco.disattivazioni, c.disattivazioni);
        EXPECT_EQ(IdCorrente, c.id);
        EXPECT_EQ(ModificaRecordIntero, c.intero);
        EXPECT_TRUE(AzioneSuScelta);
        EXPECT_EQ(SelezioneSegueLista, 0);
        EXPECT_EQ(chiamate.value(0), "mnuAlberoFn 7 occupata");
    }
}

TEST_F(ComandiMenuTest, SelezionaOverAnEditorWaitsForThePopupToClose) {
    struct Caso {
        QStringList pila;
        quint8 tipo;
        bool subito;
    } casi[] = {
        {{}, 0, true},                       // no editor
        {{"fmTags"}, 11, true},              // the tag dictionary alone
        {{"fmIndi", "fmSelFam"}, 10, false}, // a list above an editor
        {{"fmTags"}, 3, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pila.join(',').toStdString());
        pila(c.pila);
        TipoRecordCorrente = c.tipo;
        VoceSelezionaInAttesa = 0;
        SoloSottomenu = 1;
        ModoApertura = 3;
        chiamate.clear();
        scegli("mnuSelezionaItem", 2);
        EXPECT_EQ(chiamate, c.subito ? QStringList{"mnuSelezionaFn 2"} : QStringList{});
        EXPECT_EQ(VoceSelezionaInAttesa, c.subito ? 0 : 2);
        EXPECT_TRUE(AzioneSuScelta);
        EXPECT_EQ(ModoApertura, 0);
        EXPECT_EQ(SoloSottomenu, 0);
    }
    scegli("mnuSelezionaItem", 1);
    EXPECT_FALSE(AzioneSuScelta);
}

TEST_F(ComandiMenuTest, FromArchiveInAFamilyEditorWithItsOwnPopupLeavesTheLinkAlone) {
    struct Caso {
        QString cima;
        bool menuFamiglia;
        bool collegamento;
    } casi[] = {
        {"fmFam", true, false},
        {"FMFAM", true, false},
        {"fmFam", false, true},
        {"fmIndi", true, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cima.toStdString());
        pila({"fmIndi", c.cima});
        CollegamentoInAttesa = false;
        MenuFamigliaAperto = c.menuFamiglia;
        scegli("mnuPopButItem", 2);
        EXPECT_EQ(CodiceAzione, 2);
        EXPECT_EQ(CollegamentoInAttesa, c.collegamento);
        EXPECT_EQ(MenuFamigliaAperto, c.menuFamiglia && !c.collegamento);
        EXPECT_EQ(SoloSottomenu, 0);
    }
    // The entries that open submenus say so to the editor.
    emit w->Menu("mnuPopButItem3")->aboutToShow();
    EXPECT_EQ(CodiceAzione, 7);
    EXPECT_EQ(SoloSottomenu, 1);
    scegli("mnuPopButItem3", 13);
    EXPECT_EQ(CodiceAzione, 13);
    EXPECT_EQ(SoloSottomenu, 0);
    EXPECT_TRUE(chiamate.isEmpty());
}

TEST_F(ComandiMenuTest, FocusOnThePanelFollowsTheSelectedTab) {
    for (auto [scheda, attesa] : {std::pair{0, 6}, {1, 4}, {2, 3}}) {
        SCOPED_TRACE(scheda);
        stirpo::SchedaPrincipale = quint8(scheda);
        TipoFinestraAttiva = 3;
        scegli("mnuFuocoItem", 1);
        EXPECT_EQ(TipoFinestraAttiva, attesa);
    }
    // No active window: nothing to focus, nothing reported.
    scegli("mnuFuocoItem", 2);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(ComandiMenuTest, OpeningTheFileMenuOnTheSearchTabTurnsBackToTheArchiveTree) {
    w->show();
    w->TabStrip1->setCurrentIndex(1);
    stirpo::SchedaPrincipale = 1;
    emit w->Menu("mnuArchivio")->aboutToShow();
    EXPECT_EQ(stirpo::SchedaPrincipale, 0);
    EXPECT_EQ(w->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(SoloSottomenu, 1);
    // The Albero menu on the archive tree is the File menu's context.
    TipoFinestraAttiva = 5;
    emit w->Menu("mnuAlbero")->aboutToShow();
    EXPECT_EQ(chiamate, QStringList{"ArrangiaMenuAlbero"});
    EXPECT_EQ(EsitoAnnullato, 1);
    chiamate.clear();
    TipoFinestraAttiva = 6;
    emit w->Menu("mnuAlbero")->aboutToShow();
    EXPECT_TRUE(chiamate.isEmpty());
}

TEST_F(ComandiMenuTest, GedcomCheckIs52AndArchiveImportIs53) {
    scegli("mnuArchivioItem5", 3);
    // The GEDCOM check asks for its file; it is no command that is missing.
    ASSERT_EQ(ui->files.size(), 1);
    EXPECT_EQ(ui->files[0].title, VocStr(279));
    EXPECT_FALSE(ui->messageNumbers().contains(9701));
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_TRUE(w->Abilitata());
    EsitoAnnullato = 0;
    ui->messages.clear();
    scegli("mnuArchivioItem4", 1);
    EXPECT_EQ(ui->files.size(), 1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9701});
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_FALSE(AzioneSuScelta);
}

TEST_F(ComandiMenuTest, RestoreAndBackUpAskForTheArchiveThenItsObjects) {
    ArchivioCorrente = env.path("A.rdb");
    struct Caso {
        const char* matrice;
        int indice;
        QStringList attese;
    } casi[] = {
        {"mnuArchivioItemBis", 31,
         {"ChiediPercorsoArchivio 31 Primo false " + ArchivioCorrente + " occupata",
          "CopiaApriArchivio 31 Primo false " + ArchivioCorrente + " occupata"}},
        {"mnuArchivioItemBis", 33, {"CopiaApriArchivio 33 Primo false " + ArchivioCorrente + " occupata"}},
        {"mnuArchivioItemTer", 40,
         {"ChiediPercorsoArchivio 0 Primo false " + ArchivioCorrente + " occupata",
          "CopiaApriArchivio 1 Primo false " + ArchivioCorrente + " occupata"}},
        {"mnuArchivioItemTer", 41, {"CopiaApriArchivio 1 Primo false " + ArchivioCorrente + " occupata"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.indice);
        chiamate.clear();
        scegli(c.matrice, c.indice);
        EXPECT_EQ(chiamate, c.attese);
        EXPECT_EQ(CodiceOperazione, c.indice);
        EXPECT_TRUE(w->Abilitata());
    }
    // A cancelled restore leaves the flag cleared behind it.
    EXPECT_EQ(EsitoAnnullato, 1);
    scegli("mnuArchivioItemBis", 30);
    EXPECT_EQ(EsitoAnnullato, 0);
}
