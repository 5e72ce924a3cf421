#include "charts/Condivise.h"
#include "editors/person/Condivise.h"
#include "files/Condivise.h"
#include "files/CopiaArchivio.h"
#include "platform/registry/Registro.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/FinestreFinte.h"
#include "support/SceltaProva.h"
#include "support/StoreFixture.h"
#include "ui/shell/mdiDomo.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/Finestre.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QTabBar>
#include <gtest/gtest.h>
#include <deque>
#include <stdexcept>
#include <string>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// The main window with every command that no window of its own takes watched: each call
// is written down with whether the window was busy (disabled) at that moment. The
// commands that reach a window are watched through the windows they reach, replaced by
// recorders (segna) that write the same way.
class ComandiMenuTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        EsitoAnnullato = 0;
        OsservaComandiMenu = [this](const QString& comando, const QVariantList& argomenti) {
            QStringList parti{comando};
            for (const QVariant& a : argomenti) parti << a.toString();
            if (FinestraDomo && !FinestraDomo->Abilitata()) parti << "occupata";
            chiamate << parti.join(' ');
        };
        w = std::make_unique<mdiDomo>();
    }
    // Writes a call down with the busy state of the window at that moment.
    void segna(const QString& chiamata) {
        chiamate << (FinestraDomo && !FinestraDomo->Abilitata() ? chiamata + " occupata" : chiamata);
    }
    // The list window the follow-up of the archive tree context opens, recorded.
    void registraElenco() {
        Servizi().ApriElencoSelezione =
            test::SceltaProva([this](int tipo) { segna(QStringLiteral("ApriElencoSelezione %1").arg(tipo)); });
    }
    void TearDown() override {
        w.reset();
        OsservaComandiMenu = nullptr;
        ContestoMenu = 0;
        GraficoSuSelezionato = false;
        ChiudiSceltaFamiglia();
        MenuFamigliaAperto = false;
        CodiceOperazione = 0;
        StoreFixture::TearDown();
    }
    void scegli(const char* matrice, int indice) {
        QAction* a = w->Voce(matrice, indice);
        ASSERT_NE(a, nullptr) << matrice << " " << indice;
        a->trigger();
    }
    // An editor open with the given windows on the stack, bottom first.
    void pila(const std::vector<GenereFinestra>& finestre) {
        PilaFinestre.clear();
        for (const GenereFinestra f : finestre) PilaFinestre.push_back(VocePila{f});
        EditorInCorso = !PilaFinestre.empty();
    }

    std::unique_ptr<mdiDomo> w;
    QStringList chiamate;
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
        // No multimedia program is set: its message, then the options.
        {"mnuStampaItem", 9, {"fmOpzioni"}},
        {"mnuCerca", 7, {"mnuCercaFn 7 " + QString()}},
    };
    Servizi().MostraOpzioni = [this] { segna(QStringLiteral("fmOpzioni")); };
    Servizi().mnuCercaFn = nullptr;   // the search popup's stand-in, which the watcher records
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
        return EsitoFinestra{.annullato = 1};
    };
    scegli("mnuAlberoItem", 9);
    EXPECT_EQ(chiamate, QStringList{"fmSposta occupata"});
    EXPECT_TRUE(w->Abilitata());
}

// A submenu's parent is no choice: it runs nothing and hands back no outcome, so that a
// popup closed on an open submenu has nothing to follow.
TEST_F(ComandiMenuTest, SubmenuParentsRunNothing) {
    struct Caso {
        void (mdiDomo::*gestore)(int);
        int indice;
    } casi[] = {
        {&mdiDomo::mnuAlberoItem_Click, 6},     {&mdiDomo::mnuAlberoItem_Click, 57},
        {&mdiDomo::mnuAlberoItemBis_Click, 11}, {&mdiDomo::mnuAlberoItemTer_Click, 12},
        {&mdiDomo::mnuAlberoItemTer_Click, 25}, {&mdiDomo::mnuArchivioItem_Click, 12},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.indice);
        SoloSottomenu = 1;
        w->PrendiEsitoVoce();
        ((*w).*c.gestore)(c.indice);
        EXPECT_TRUE(chiamate.isEmpty());
        EXPECT_FALSE(w->PrendiEsitoVoce());
        EXPECT_EQ(SoloSottomenu, 1);
    }
    // Opening the submenu itself is its parent's click.
    emit w->Menu("mnuAlberoItemBis")->aboutToShow();
    EXPECT_FALSE(w->PrendiEsitoVoce());
    EXPECT_TRUE(chiamate.isEmpty());
}

TEST_F(ComandiMenuTest, DefinisciOnlyLeavesTheActionWaitingForThePick) {
    ImpostaAzioneSuScelta(false);
    ImpostaVoceAzioneSuScelta(0);
    // A context whose follow-up opens a list window: it shows whether anything ran.
    ContestoMenu = 7;
    registraElenco();
    // "Coniuge" leaves the pick of a person pending, and its follow-up opens their list.
    scegli("mnuAlberoItemTer", 14);
    ASSERT_TRUE(w->PrendiEsitoVoce().value_or(EsitoMenu{}).azione.value_or(AzioneInAttesa{}).sceltaInElenco);
    ASSERT_EQ(chiamate, QStringList{"ApriElencoSelezione 9 occupata"});
    chiamate.clear();
    scegli("mnuAlberoItemBis", 9);
    EXPECT_TRUE(AzioneSuScelta);
    const std::optional<AzioneInAttesa> definisci = w->PrendiEsitoVoce().value_or(EsitoMenu{}).azione;
    ASSERT_TRUE(definisci);
    EXPECT_FALSE(definisci->sceltaInElenco);
    EXPECT_EQ(definisci->modo, ModoFinestra::Nuovo);
    EXPECT_EQ(VoceAzioneSuScelta, 9);
    EXPECT_TRUE(chiamate.isEmpty());
    EXPECT_TRUE(w->Abilitata());
    // "In contesto" runs at once and prepares an editor in context; its follow-up runs
    // inside the busy bracket.
    TipoFinestraAttiva = 0;
    SelezionaTag(QStringLiteral("NAME"));
    NomeNonPersona = 1;
    scegli("mnuAlberoItemBis", 10);
    EXPECT_EQ(VoceAzioneSuScelta, 10);
    const std::optional<AzioneInAttesa> inContesto = w->PrendiEsitoVoce().value_or(EsitoMenu{}).azione;
    ASSERT_TRUE(inContesto);
    EXPECT_EQ(inContesto->modo, ModoFinestra::NuovaRiga);
    EXPECT_FALSE(inContesto->sceltaInElenco);
    EXPECT_EQ(NomeNonPersona, 0);
    EXPECT_EQ(FormAttiva, Elenco(TipoRecord::Indi));
    EXPECT_EQ(chiamate, QStringList{"ApriElencoSelezione 9 occupata"});
    EXPECT_TRUE(w->Abilitata());
}

TEST_F(ComandiMenuTest, AListRunningItsOwnPopupKeepsTheBracket) {
    Servizi().ApriFinestraAlbero = [this](const QString&, const QString&) { segna("ApriFinestraAlbero"); };
    Servizi().AlberoLavoro = [this](const QString&, quint8 modo, bool discendenti) {
        segna(QStringLiteral("AlberoLavoro %1 %2").arg(modo).arg(discendenti));
    };
    for (auto [indice, lavoro] : {std::pair{2, "AlberoLavoro 0 0"}, {3, "AlberoLavoro 0 1"}}) {
        SCOPED_TRACE(indice);
        // The list's mouse handler made the window busy before its popup showed.
        FuoriMenuContesto = 0;
        ImpostaAttesa(true);
        chiamate.clear();
        scegli("mnuAlberoItem", indice);
        EXPECT_EQ(chiamate, (QStringList{"ApriFinestraAlbero occupata", QString::fromLatin1(lavoro) + " occupata"}));
        EXPECT_EQ(FonteSelezione, indice);
        EXPECT_EQ(FuoriMenuContesto, 0);
        // Ending the busy state is the list's own work, after its popup closes.
        EXPECT_FALSE(w->Abilitata());
        ImpostaAttesa(false);
    }
}

TEST_F(ComandiMenuTest, AFailingCommandIsReportedAndLeavesTheWindowUsable) {
    Servizi().ApriFinestraAlbero = [](const QString&, const QString&) { throw std::runtime_error("guasto di prova"); };
    // A context whose follow-up would open a list window after the command.
    ContestoMenu = 7;
    registraElenco();
    // From the menu bar the follow-up runs at once (1) and opens nothing; under a list's own
    // popup (0) the list's follow-up goes by the item's outcome. Either way the refusal
    // flag keeps the failed item's outcome as the item left it: nothing writes it back.
    for (const quint8 fuori : {quint8(1), quint8(0)}) {
        SCOPED_TRACE(fuori);
        FuoriMenuContesto = fuori;
        ui->messages.clear();
        chiamate.clear();
        scegli("mnuAlberoItem", 3);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
        EXPECT_TRUE(ui->messages[0].text.contains("mnuAlberoFn"));
        EXPECT_TRUE(w->Abilitata());
        EXPECT_EQ(FuoriMenuContesto, fuori);
        EXPECT_EQ(EsitoAnnullato, 1);
        EXPECT_TRUE(chiamate.isEmpty());
    }
}

TEST_F(ComandiMenuTest, ACommandNotBuiltYetSaysSoAndLeavesTheWindowEnabled) {
    OsservaComandiMenu = nullptr;
    Servizi().MostraOpzioni = nullptr;   // the options dialog's stand-in: no modal dialog waits
    struct Caso {
        const char* matrice;
        int indice;
        int messaggio;
    } casi[] = {
        // Built: with no text program set it says so first.
        {"mnuStampaItem", 3, 17},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.matrice);
        ui->messages.clear();
        scegli(c.matrice, c.indice);
        ASSERT_FALSE(ui->messages.isEmpty());
        EXPECT_EQ(ui->messages[0].number, c.messaggio);
        EXPECT_TRUE(w->Abilitata());
    }
}

TEST_F(ComandiMenuTest, OpenEditClosesTheListAboveTheEditorByKind) {
    struct Caso {
        quint8 tipo;
        quint8 selettore;
        int disattivazioni;
        QString id;
    } casi[] = {
        {3, 0, 1, "S7"},     // the ID in the second column
        {3, 4, 1, "@R2@"},   // the third for a selector of kind 4
        {8, 0, 0, "I1"},     // groups: the list stays
        {9, 0, 1, "I1"},
        {10, 0, 1, "I1"},
    };
    // With no tag selected "Apri/modifica" asks whether the value is an event.
    Servizi().ImponiEvento = [this] {
        segna("ImponiEvento");
        ModoEvento = 0;
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        test::ElencoFinto elenco;
        elenco.riga("k", {"Testo", "S7", "@R2@"});
        elenco.selezionata = 0;
        RegistrazioneElenco registrazione(c.tipo, &elenco);
        StatoElenchi[c.tipo] = 1;
        pila({Editor(TipoRecord::Indi)});
        TipoRecordCorrente = c.tipo;
        ImpostaTipoSelettore(c.selettore);
        Seleziona("I1");
        SelezionaTag(QString());
        ImpostaSelezioneSegueLista(1);
        FormAttiva = {};
        ImpostaVoceAzioneSuScelta(0);
        chiamate.clear();
        scegli("mnuAlberoItem", 7);
        EXPECT_EQ(elenco.disattivazioni, c.disattivazioni);
        EXPECT_EQ(IdCorrente, c.id);
        EXPECT_TRUE(AzioneSuScelta);
        EXPECT_EQ(SelezioneSegueLista, 0);
        EXPECT_EQ(chiamate, QStringList{"ImponiEvento occupata"});
        const std::optional<AzioneInAttesa> azione = w->PrendiEsitoVoce().value_or(EsitoMenu{}).azione;
        ASSERT_TRUE(azione);
        EXPECT_EQ(azione->modo, ModoFinestra::Record);
        EXPECT_FALSE(azione->sceltaInElenco);
        EXPECT_EQ(TipoSelettore, 15);
        EXPECT_EQ(VoceAzioneSuScelta, 7);
        EXPECT_TRUE(w->Abilitata());
    }
}

TEST_F(ComandiMenuTest, SelezionaOverAnEditorWaitsForThePopupToClose) {
    struct Caso {
        std::vector<GenereFinestra> pila;
        quint8 tipo;
        bool subito;
    } casi[] = {
        {{}, 0, true},                       // no editor
        {{Editor(TipoRecord::Tags)}, 11, true},              // the tag dictionary alone
        {{Editor(TipoRecord::Indi), Elenco(TipoRecord::Fam)}, 10, false}, // a list above an editor
        {{Editor(TipoRecord::Tags)}, 3, false},
    };
    // "Nuovo" makes its record through the Albero command 9.
    Servizi().ComandoAlbero = [this](int voce) {
        chiamate << QStringLiteral("comandoAlbero %1").arg(voce);
        return false;
    };
    // Picked from the persons' list, the action stays waiting for the new record.
    FormAttiva = Elenco(TipoRecord::Indi);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pila.size());
        pila(c.pila);
        TipoRecordCorrente = c.tipo;
        VoceSelezionaInAttesa = 0;
        // "Coniuge" left the pick of a person pending.
        scegli("mnuAlberoItemTer", 14);
        ASSERT_TRUE(w->PrendiEsitoVoce().value_or(EsitoMenu{}).azione.value_or(AzioneInAttesa{}).sceltaInElenco);
        SoloSottomenu = 1;
        chiamate.clear();
        scegli("mnuSelezionaItem", 2);
        EXPECT_EQ(chiamate, c.subito ? QStringList{"comandoAlbero 9"} : QStringList{});
        EXPECT_EQ(VoceSelezionaInAttesa, c.subito ? 0 : 2);
        EXPECT_TRUE(AzioneSuScelta);
        const std::optional<AzioneInAttesa> nuovo = w->PrendiEsitoVoce().value_or(EsitoMenu{}).azione;
        ASSERT_TRUE(nuovo);
        EXPECT_FALSE(nuovo->sceltaInElenco);
        EXPECT_EQ(nuovo->modo, ModoFinestra::Nuovo);
        EXPECT_EQ(SoloSottomenu, 0);
    }
    scegli("mnuSelezionaItem", 1);
    EXPECT_FALSE(AzioneSuScelta);
}

TEST_F(ComandiMenuTest, FromArchiveInAFamilyEditorWithItsOwnPopupKeepsThatPopupsMark) {
    struct Caso {
        GenereFinestra cima;
        bool menuFamiglia;
        bool chiude;   // the family popup's mark goes
    } casi[] = {
        {Editor(TipoRecord::Fam), true, false},
        {GenereDaNome("FMFAM"), true, false},
        {Editor(TipoRecord::Fam), false, true},
        {Editor(TipoRecord::Indi), true, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(NomeFinestra(c.cima).toStdString());
        pila({Editor(TipoRecord::Indi), c.cima});
        MenuFamigliaAperto = c.menuFamiglia;
        scegli("mnuPopButItem", 2);
        EXPECT_EQ(MenuFamigliaAperto, c.menuFamiglia && !c.chiude);
        EXPECT_EQ(SoloSottomenu, 0);
    }
    // The entries that open submenus say so to the editor.
    emit w->Menu("mnuPopButItem3")->aboutToShow();
    EXPECT_EQ(SoloSottomenu, 1);
    scegli("mnuPopButItem3", 13);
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
    // Arranging the Albero menu always starts by clearing EventoComeValore.
    TipoFinestraAttiva = 5;
    CambiaSelezione({.fonte = 5});
    EventoComeValore = true;
    emit w->Menu("mnuAlbero")->aboutToShow();
    EXPECT_FALSE(EventoComeValore);
    EXPECT_EQ(SoloSottomenu, 1);
    TipoFinestraAttiva = 6;
    EventoComeValore = true;
    emit w->Menu("mnuAlbero")->aboutToShow();
    EXPECT_TRUE(EventoComeValore);
    EXPECT_TRUE(chiamate.isEmpty());
}

TEST_F(ComandiMenuTest, GedcomCheckIs52AndArchiveImportIs53) {
    scegli("mnuArchivioItem5", 3);
    // The GEDCOM check asks for its file; it is no command that is missing.
    ASSERT_EQ(ui->files.size(), 1);
    EXPECT_EQ(ui->files[0].title, VocStr(279));
    EXPECT_FALSE(ui->messageNumbers().contains(9701));
    EXPECT_TRUE(w->PrendiEsitoVoce().value_or(EsitoMenu{}).annullato);
    EXPECT_TRUE(w->Abilitata());
    ui->messages.clear();
    scegli("mnuArchivioItem4", 1);
    // The import from another archive asks for that archive first; cancelled, nothing follows.
    ASSERT_EQ(ui->files.size(), 2);
    EXPECT_EQ(ui->files[1].title, VocStr(464));
    EXPECT_FALSE(ui->files[1].save);
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
    EXPECT_TRUE(w->PrendiEsitoVoce().value_or(EsitoMenu{}).annullato);
    EXPECT_FALSE(AzioneSuScelta);
}

TEST_F(ComandiMenuTest, RestoreAndBackUpAskForTheArchiveThenItsObjects) {
    ArchivioCorrente = env.path("A.rdb");
    Servizi().MostraCopiaOggetti = [this](const RichiestaCopia& r) {
        segna(QStringLiteral("fmCopia %1 %2").arg(r.backup ? "backup" : "recupero", r.cartella));
    };
    struct Caso {
        const char* matrice;
        int indice;
        std::deque<int> risposte;    // to the object question
        std::deque<QString> cartelle;
        QString titoloFile;          // the open dialog's title ("" none)
        QVector<int> messaggi;
        QStringList attese;
    } casi[] = {
        // The object question first, then the open dialog; cancelled, nothing is copied.
        {"mnuArchivioItemBis", 31, {6}, {}, VocStr(290), {213}, {}},
        {"mnuArchivioItemTer", 40, {6}, {}, VocStr(287), {214}, {}},
        // The objects alone: the question, the folder, the dialog inside the busy bracket.
        {"mnuArchivioItemBis", 33, {6}, {env.path("Copie")}, "", {213}, {"fmCopia recupero " + env.path("Copie") + "/ occupata"}},
        {"mnuArchivioItemTer", 41, {6}, {env.path("Copie")}, "", {214}, {"fmCopia backup " + env.path("Copie") + "/ occupata"}},
        {"mnuArchivioItemTer", 41, {7}, {}, "", {214}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.indice);
        chiamate.clear();
        ui->messages.clear();
        ui->files.clear();
        ui->messageAnswers = c.risposte;
        ui->folderAnswers = c.cartelle;
        scegli(c.matrice, c.indice);
        EXPECT_EQ(chiamate, c.attese);
        EXPECT_EQ(ui->messageNumbers(), c.messaggi);
        if (c.titoloFile.isEmpty()) EXPECT_TRUE(ui->files.isEmpty());
        else {
            ASSERT_EQ(ui->files.size(), 1);
            EXPECT_EQ(ui->files[0].title, c.titoloFile);
        }
        EXPECT_EQ(CodiceOperazione, c.indice);
        EXPECT_TRUE(w->Abilitata());
        // Recupera leaves the flag cleared behind it.
        if (std::string(c.matrice) == "mnuArchivioItemBis") EXPECT_EQ(EsitoAnnullato, 0);
    }
    Servizi().MostraCopiaOggetti = nullptr;
}

// Recupera > backup opens its file window where backups are: the folder a backup of this
// run went to, else the one a backup is offered; the trash's and the old copies' windows
// keep their own folders, and a backup's its archives' folder.
TEST_F(ComandiMenuTest, RestoringABackupOpensTheFileWindowInTheBackupsFolder) {
    ArchivioCorrente = env.path("A.rdb");
    const struct {
        const char* matrice;
        int indice;
        QString copie;    // the backups' folder chosen in this run
        QString attesa;   // the file window's folder
    } casi[] = {
        {"mnuArchivioItemBis", 30, {}, CartellaDati + "/Copie"},
        {"mnuArchivioItemBis", 30, env.path("MieCopie/"), env.path("MieCopie/")},
        {"mnuArchivioItemBis", 31, env.path("MieCopie/"), CartellaDati + "/Cestino"},
        {"mnuArchivioItemBis", 32, env.path("MieCopie/"), CartellaDati + "/Old"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.indice);
        CartellaCopie = c.copie;
        ui->files.clear();
        ui->messages.clear();
        ui->messageAnswers = {7};       // no object files
        ui->fileAnswers = {QString()};  // the window cancelled
        scegli(c.matrice, c.indice);
        ASSERT_EQ(ui->files.size(), 1);
        EXPECT_EQ(ui->files[0].folder, c.attesa);
        EXPECT_FALSE(ui->files[0].save);
    }
    CartellaCopie.clear();
}

// Quick information from the Albero menu and from its toolbar button is one switch: the
// button shows the state either way, and the menu reads the button as the user left it.
TEST_F(ComandiMenuTest, QuickInformationFromTheMenuPressesTheToolbarButton) {
    QAction* tick = w->Voce("mnuAlberoItem", 56);
    QAction* pulsante = w->Pulsante(26);
    const bool prima = pulsante->isChecked();
    ASSERT_EQ(tick->isChecked(), prima);
    mnuAlberoFn(56);
    EXPECT_EQ(pulsante->isChecked(), !prima);
    EXPECT_EQ(tick->isChecked(), !prima);
    EXPECT_EQ(w->ImmaginePulsante(26), prima ? 41 : 32);
    pulsante->trigger();
    EXPECT_EQ(pulsante->isChecked(), prima);
    EXPECT_EQ(MenuPrincipale->PulsantePremuto(26), prima);
    mnuAlberoFn(56);
    EXPECT_EQ(pulsante->isChecked(), !prima);
    EXPECT_EQ(tick->isChecked(), !prima);
}
