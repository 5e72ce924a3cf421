#include <QScopeGuard>
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/Selezione.h"

#include <functional>
#include <memory>
#include <optional>
#include "support/SceltaProva.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

// The main window's menus: Enabled and Checked by "matrice indice", the toolbar's
// buttons, the popups shown and what the popup's chosen item runs.
class MenuFinto : public MenuDomo {
public:
    QMap<QString, bool> abilitate, spuntate;
    QMap<int, bool> premuti;
    QMap<int, int> immagini;
    QStringList popup;
    // The item chosen in the next popup (none: closed); it returns what the item prepared.
    std::function<std::optional<EsitoMenu>()> scelta;
    int nodiArchivio = 1;
    int rimossi = 0;
    int barraStato = 0;

    static QString k(const QString& m, int i) { return QStringLiteral("%1 %2").arg(m).arg(i); }
    bool VoceAbilitata(const QString& m, int i) const override { return abilitate.value(k(m, i)); }
    void AbilitaVoce(const QString& m, int i, bool a) override { abilitate[k(m, i)] = a; }
    bool VoceSpuntata(const QString& m, int i) const override { return spuntate.value(k(m, i)); }
    void SpuntaVoce(const QString& m, int i, bool s) override { spuntate[k(m, i)] = s; }
    std::optional<EsitoMenu> MostraPopup(const QString& menu, const QString& finestra) override {
        popup << menu + QLatin1Char(' ') + finestra;
        return scelta ? scelta() : std::nullopt;
    }
    int NodiArchivio() const override { return nodiArchivio; }
    void RimuoviNodoArchivio() override { ++rimossi; }
    bool PulsantePremuto(int p) const override { return premuti.value(p); }
    void ImpostaPulsante(int p, bool premuto, int immagine) override {
        premuti[p] = premuto;
        immagini[p] = immagine;
    }
    void AggiornaBarraStato() override { ++barraStato; }
};

// "1, 2 off; Bis 9 on; Ter 12 to 14 off" as the states of "matrice indice".
QMap<QString, bool> stati(const char* regole) {
    static const QMap<QString, QString> matrici{{"", "mnuAlberoItem"},
                                                {"Bis", "mnuAlberoItemBis"},
                                                {"Ter", "mnuAlberoItemTer"},
                                                {"Quater", "mnuAlberoItemQuater"},
                                                {"Sel", "mnuSelezionaItem"}};
    QMap<QString, bool> out;
    for (const QString& clausola : QString(regole).split(';', Qt::SkipEmptyParts)) {
        QStringList parole = clausola.simplified().replace(",", " ").split(' ', Qt::SkipEmptyParts);
        const bool on = parole.takeLast() == "on";
        QString prefisso;
        for (int i = 0; i < parole.size(); ++i) {
            if (!parole[i][0].isDigit()) {
                prefisso = parole[i];
                continue;
            }
            int da = parole[i].toInt(), a = da;
            if (i + 2 < parole.size() && parole[i + 1] == "to") {
                a = parole[i + 2].toInt();
                i += 2;
            }
            for (int n = da; n <= a; ++n) out[MenuFinto::k(matrici.value(prefisso), n)] = on;
        }
    }
    return out;
}

// A person I12 (own name and sex, a birth, a second name with a note below, an event
// under a source's DATA), a family F3 of I5 and I6 with a second husband row at
// 30000000, an association, and a person I7 with a link to a family.
class MenuAlbero : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        MenuPrincipale = &menu;
        Persona("I12", "Mario /Rossi/", "M");
        Persona("I5", "Luigi /Bianchi/", "M");
        Persona("I6", "Anna /Verdi/", "F");
        Persona("I8", "Carlo /Neri/", "M");
        Riga("I12", "BIRT", 30000000);
        Riga("I12", "NAME", 30000020, {}, "Mario /Rossi/ detto");
        Sotto("I12", "NOTE", 30000020, 30000021, "sotto il nome");
        Riga("I12", "ASSO", 10000000, {}, "I8");
        Riga("I12", "FAMC", 30000030, {}, "F3");
        Riga("I12", "SOUR", 30000040, {}, QVariant(), "fonte nella riga");
        Riga("S1", "DATA", 30000000);
        Sotto("S1", "EVEN", 30000000, 30100000, "BIRT");
        FamigliaProva("F3", "I5", "I6");
        Riga("F3", "HUSB", 30000000, {}, "I8");
        FormAttiva = Vista::Albero;
        TipoFinestraAttiva = 2;
        CambiaSelezione({.fonte = 4});
        FuoriMenuContesto = 0;
    }
    void TearDown() override {
        riga_.reset();
        MenuPrincipale = nullptr;
        StoreFixture::TearDown();
    }

    // Selects a node of a record's tag tree.
    void nodo(const QString& chiave, const QString& tag, const QString& primo, int vista = 41,
              const QString& tagGenitore = {}) {
        riga_.reset();
        albero = AlberoFinto();
        albero.selezionata = chiave;
        albero.tagSel = tag;
        albero.testoSel = chiave;
        albero.primoNodo = primo;
        albero.tagPrimoNodo = primo;
        albero.selPrimo = chiave == primo;
        albero.selRadice = albero.selPrimo || tagGenitore.isEmpty();
        albero.haGenitore = !albero.selPrimo;
        albero.tagGenitore = tagGenitore.isEmpty() ? QStringLiteral("INDI") : tagGenitore;
        albero.genitorePrimo = tagGenitore.isEmpty();
        riga_ = std::make_unique<RigaAlbero>(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{vista, primo});
        IndiceAlbero = riga_->Riga();
    }

    // The items no rule names, on and off, to show that nothing else touches them.
    void sentinelle() {
        for (auto [m, i, v] : {std::tuple{"mnuAlberoItem", 52, true}, {"mnuAlberoItem", 56, false},
                               {"mnuAlberoItemQuater", 60, true}, {"mnuSelezionaItem", 3, false},
                               {"mnuAlberoItem4", 30, true}, {"mnuAlberoItem10", 94, false}})
            menu.abilitate[MenuFinto::k(m, i)] = v;
    }
    void controllaSentinelle() {
        EXPECT_TRUE(menu.abilitate.value("mnuAlberoItem 52"));
        EXPECT_FALSE(menu.abilitate.value("mnuAlberoItem 56", true));
        EXPECT_TRUE(menu.abilitate.value("mnuAlberoItemQuater 60"));
        EXPECT_FALSE(menu.abilitate.value("mnuSelezionaItem 3", true));
        EXPECT_TRUE(menu.abilitate.value("mnuAlberoItem4 30"));
        EXPECT_FALSE(menu.abilitate.value("mnuAlberoItem10 94", true));
    }
    void attesi(const char* regole) {
        const auto voluti = stati(regole);
        for (auto it = voluti.begin(); it != voluti.end(); ++it) {
            ASSERT_TRUE(menu.abilitate.contains(it.key())) << it.key().toStdString() << " not switched";
            EXPECT_EQ(menu.abilitate.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
    // Item 7 (open) chosen from the tree's popup on a date row; prima runs just before the
    // popup shows.
    void apriData(const std::function<void()>& prima = {}) {
        nodo("I12!!30000001", "DATE", "I12");
        LeggiSelezione();
        EsitoAnnullato = 0;
        ImpostaAzioneSuScelta(true);
        ContestoMenu = 6;
        SoloSottomenu = 0;
        if (prima) prima();
        menu.scelta = [] { return mnuAlberoFn(7); };
        quint8 soloAzione = 0;
        MostraMenuContesto(soloAzione);
    }
    void intatti(const char* voci) {
        const auto v = stati(voci);
        for (auto it = v.begin(); it != v.end(); ++it)
            EXPECT_FALSE(menu.abilitate.contains(it.key())) << it.key().toStdString() << " switched";
    }

    MenuFinto menu;
    AlberoFinto albero;
    ElencoFinto elenco;

private:
    std::unique_ptr<RigaAlbero> riga_;
};

// ---- ArrangiaMenuAlbero -----------------------------------------------------------------

TEST_F(MenuAlbero, AnEditorOnTheStackTurnsMoveOff) {
    nodo("I12!!30000000", "BIRT", "I12");
    EditorInCorso = true;
    PilaFinestre.push_back(VocePila{.genere = Editor(TipoRecord::Indi)});
    menu.abilitate["mnuAlberoItem 9"] = true;
    ArrangiaMenuAlbero();
    attesi("9 off");
}

TEST_F(MenuAlbero, ListWindowsByKindRowsAndPendingPick) {
    struct Caso {
        const char* nome;
        quint8 tipo;
        quint8 vuota;
        quint8 sceltaInContesto;
        const char* voci;
        const char* intatte;
        quint8 contesto;
    } casi[] = {
        {"empty individuals", 9, 1, 0, "1, 2, 3, 4, 7, 8, 50, 54, 55 off; 6 on; Bis 9 on; Bis 10, 11 off; 57 off",
         "Quater 62, 65, 66, 67 off", 1},
        {"individuals", 9, 0, 0,
         "1, 2, 3, 4, 7, 8, 50, 54 on; 55 off; 57 on; Quater 62, 65, 66, 67 off; 6 on; Bis 9 on; Bis 10, 11 off", "",
         1},
        {"empty sources", 1, 1, 0, "1, 2, 3, 4, 7, 8, 50, 54, 55 off; 6 on; Bis 9 on; Bis 10, 11 off", "", 2},
        {"sources", 1, 0, 0, "1, 2, 3 off; 4, 6, 7, 8, 50, 54 on; 55 off; 57 off", "", 2},
        {"pick in context", 9, 0, 1, "Ter 18, 19, 20 on; 57 off", "1, 2, 3, 4, 6, 7, 8 on; Bis 9, 10, 11 on", 3},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        menu.abilitate.clear();
        sentinelle();
        TipoFinestraAttiva = 0;
        CambiaSelezione({.fonte = 0});
        FormAttiva = Elenco(TipoRecord::Indi);
        TipoRecordCorrente = c.tipo;
        ListaVuota = c.vuota;
        SceltaInContesto = c.sceltaInContesto;
        ContestoMenu = 0;
        ArrangiaMenuAlbero();
        attesi(c.voci);
        intatti(c.intatte);
        EXPECT_EQ(ContestoMenu, c.contesto);
        controllaSentinelle();
    }
}

TEST_F(MenuAlbero, TagTreeNodes) {
    struct Caso {
        const char* chiave;
        const char* tag;
        const char* primo;
        const char* genitore;
        bool soloFiglio;
        const char* voci;
        const char* intatte;
        bool eventoComeValore;
    } casi[] = {
        // the only child of its parent cannot move
        {"I12!!30000000", "BIRT", "I12", "", true, "9 off; 6 on; Ter 12 to 17 off", "", false},
        {"I12!!30000000", "BIRT", "I12", "", false, "9 on; 6 on; 1, 2, 3, 4 off", "", false},
        // an association at 10000000: the base of the record tree and nothing more
        {"I12!!10000000", "ASSO", "I12", "", false,
         "1, 2, 3, 4 off; 6 on; 7 on; 8 on; Bis 9 off; Bis 10 on; Bis 11 on; 50 on; 54 on; 55 off; 57 off",
         "Ter 12 to 17 on", false},
        // an event under a source's data
        {"S1!!30100000", "EVEN", "S1", "DATA", false, "4 off; Ter 12 to 17 off", "", true},
        {"I12", "INDI", "I12", "", false, "1, 2, 3, 4 on; 57 on; 9 off; Ter 12, 13, 14, 15 on; Ter 16 off; Ter 17 on",
         "", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.chiave) + " " + c.tag);
        menu.abilitate.clear();
        sentinelle();
        nodo(c.chiave, c.tag, c.primo, QString(c.primo).startsWith('I') ? 41 : 43, c.genitore);
        albero.fratelliUguali = c.soloFiglio;
        EventoComeValore = true;
        ArrangiaMenuAlbero();
        attesi(c.voci);
        intatti(c.intatte);
        EXPECT_EQ(EventoComeValore, c.eventoComeValore);
        EXPECT_EQ(ContestoMenu, 6);
        EXPECT_TRUE(ui->messages.isEmpty());
        controllaSentinelle();
    }
}

TEST_F(MenuAlbero, ANucleusWithARowMovesButHasNoPreview) {
    NucleoFinto nucleo;
    nucleo.righe[2] = 1;
    RigaPrincipale riga(FinestrePrincipali, &nucleo, ArchivioCorrente, {"I12", 2});
    IndicePrincipale = riga.Riga();
    TipoFinestraAttiva = 1;
    FormAttiva = Vista::Principale;
    CambiaSelezione({.fonte = 1, .riga = "I12", .didascalia = "Mario"});
    ArrangiaMenuAlbero();
    attesi("9 on; 57 off; 1, 2, 3, 4 on; 6 off; 7 on; 8 off; Bis 10 on; 50 off; 54 on; 55 off");
    EXPECT_EQ(ContestoMenu, 6);
    nucleo.righe[2] = 0;
    ArrangiaMenuAlbero();
    attesi("9 off");
}

TEST_F(MenuAlbero, ASelectorOverATreeOffersItsNewEvenWhenEmpty) {
    nodo("I12!!30000000", "BIRT", "I12");
    FormAttiva = Elenco(TipoRecord::Fam);
    ListaVuota = 1;
    sentinelle();
    ArrangiaMenuAlbero();
    attesi("Sel 1 off; 54 off; 55 off; Sel 2 on");
    EXPECT_EQ(ContestoMenu, 12);
    controllaSentinelle();
}

// Arranging the menu over a list whose row stands for a whole person checks that the
// person is still there: the outcome says whether the popup may show.
TEST_F(MenuAlbero, ArrangingTheMenuSaysWhetherTheSelectedPersonIsStillThere) {
    struct Caso {
        const char* id;
        bool pronto;
        QVector<int> messaggi;
    } casi[] = {{"I40", false, {55}}, {"I12", true, {}}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.id);
        ui->messages.clear();
        TipoFinestraAttiva = 0;
        FormAttiva = Elenco(TipoRecord::Indi);
        CambiaSelezione({.fonte = 0});
        menu.nodiArchivio = 2;
        CambiaSelezione({.id = c.id, .tag = "INDI", .record = true});
        EXPECT_EQ(ArrangiaMenuAlbero(), c.pronto);
        EXPECT_EQ(ui->messageNumbers(), c.messaggi);
    }
}

// A tree whose archive cannot be opened any more gives no popup, and item 7 chosen on it
// opens nothing and leaves the item cancelled.
TEST_F(MenuAlbero, ATreeWhoseArchiveCannotBeOpenedGivesNothingToWorkOn) {
    nodo("I12!!30000001", "DATE", "I12");
    LeggiSelezione();
    const QString perso = env.path("perso.rdb");
    ArchivioCorrente = perso;
    ArchivioContesto.clear();
    EXPECT_FALSE(ArrangiaMenuAlbero());

    int date = 0;
    Apritori()[14] = [&] { ++date; return EsitoFinestra{}; };
    ArchivioCorrente = perso;
    ArchivioContesto.clear();
    EsitoAnnullato = 0;
    mnuAlberoFn(7);
    EXPECT_EQ(date, 0);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(VoceAzioneSuScelta, 7);
}

// ---- mnuAlberoFn: item 8 ----------------------------------------------------------------

TEST_F(MenuAlbero, DeletingTheRootDeletesTheRecordWithoutAskingForTheTag) {
    nodo("I12", "INDI", "I12");
    LeggiSelezione();
    ui->messageAnswers = {6};
    mnuAlberoFn(8);
    EXPECT_FALSE(ui->messageNumbers().contains(52));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = 'I12'"), 0);
}

TEST_F(MenuAlbero, APersonsOwnNameAndSexAreNotDeleted) {
    for (auto [chiave, tag] : {std::pair{"I12!!10000000", "NAME"}, {"I12!!20000000", "SEX"}}) {
        SCOPED_TRACE(tag);
        ui->messages.clear();
        nodo(chiave, tag, "I12");
        LeggiSelezione();
        EsitoAnnullato = 0;
        mnuAlberoFn(8);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{11});
        EXPECT_EQ(EsitoAnnullato, 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = 'I12'"), 1);
    }
}

TEST_F(MenuAlbero, ASecondNameGoesWithItsSubtreeAfterTheQuestion) {
    nodo("I12!!30000020", "NAME", "I12");
    LeggiSelezione();
    EsitoAnnullato = 0;
    ui->messageAnswers = {6};
    mnuAlberoFn(8);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{52});
    EXPECT_FALSE(Esiste("I12", 30000020));
    EXPECT_FALSE(Esiste("I12", 30000021));
    EXPECT_TRUE(Esiste("I12", 30000000));
    EXPECT_EQ(VoceAzioneSuScelta, 8);
}

TEST_F(MenuAlbero, AnsweringNoDeletesNothing) {
    nodo("I12!!30000020", "NAME", "I12");
    LeggiSelezione();
    EsitoAnnullato = 0;
    ImpostaVoceAzioneSuScelta(3);
    ui->messageAnswers = {7};
    mnuAlberoFn(8);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_TRUE(Esiste("I12", 30000020));
    EXPECT_EQ(VoceAzioneSuScelta, 3);
}

TEST_F(MenuAlbero, AHusbandRowGoesAloneButTheOwnHusbandIsUnlinked) {
    nodo("F3!!30000000", "HUSB", "F3", 42);
    LeggiSelezione();
    EsitoAnnullato = 0;
    ui->messageAnswers = {6};
    mnuAlberoFn(8);
    EXPECT_FALSE(Esiste("F3", 30000000));
    EXPECT_TRUE(Esiste("F3", 10000000));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I5'"), 1);

    nodo("F3!!10000000", "HUSB", "F3", 42);
    LeggiSelezione();
    EsitoAnnullato = 0;
    ui->messageAnswers = {6, 6};
    mnuAlberoFn(8);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I5'"), 0);
}

// ---- mnuAlberoFn: item 7 ----------------------------------------------------------------

TEST_F(MenuAlbero, OpenChoosesTheWindowByTag) {
    struct Caso {
        const char* chiave;
        const char* tag;
        const char* primo;
        bool editor;
        quint8 tipo;
    } casi[] = {
        {"R5!!10000000", "NAME", "R5", false, 15},
        {"I12!!10000000", "NAME", "I12", false, 13},
        {"I12!!30000040", "SOUR", "I12", true, 12},   // a source kept in its row, in an editor's context
        {"F3!!10000000", "HUSB", "F3", false, 9},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave);
        nodo(c.chiave, c.tag, c.primo, 43);
        LeggiSelezione();
        EditorInCorso = c.editor;
        EsitoAnnullato = 0;
        ImpostaTipoSelettore(99);
        mnuAlberoFn(7);
        EXPECT_EQ(TipoSelettore, c.tipo);
        EXPECT_EQ(VoceAzioneSuScelta, 7);
    }
}

// A source kept in its row, opened with Apri in an editor's context while browsing follows
// the list: the check of the row finds a field, and its window opens in context.
TEST_F(MenuAlbero, OpenOnASourceFieldPreparesItInContextAlsoWhenBrowsingFollowsTheList) {
    const quint8 seguePrima = SelezioneSegueLista;
    const auto rimetti = qScopeGuard([&] { ImpostaSelezioneSegueLista(seguePrima); });
    for (const quint8 segue : {0, 1}) {
        SCOPED_TRACE(int(segue));
        nodo("I12!!30000040", "SOUR", "I12", 43);
        LeggiSelezione();
        EditorInCorso = true;
        ImpostaSelezioneSegueLista(segue);
        EsitoAnnullato = 0;
        const std::optional<AzioneInAttesa> azione = mnuAlberoFn(7).azione;
        EXPECT_EQ(TipoSelettore, 12);
        ASSERT_TRUE(azione);
        EXPECT_EQ(azione->modo, ModoFinestra::Campo);
    }
}

TEST_F(MenuAlbero, OpenInANucleusPreparesThePersonAndLeavesAtOnce) {
    NucleoFinto nucleo;
    RigaPrincipale riga(FinestrePrincipali, &nucleo, ArchivioCorrente, {"I12", 1});
    TipoFinestraAttiva = 1;
    FormAttiva = Vista::Principale;
    CambiaSelezione({.fonte = 1});
    ImpostaVoceAzioneSuScelta(54);
    const std::optional<AzioneInAttesa> azione = mnuAlberoFn(7).azione;
    EXPECT_EQ(TipoSelettore, 9);
    // The person opens as a record: a nucleus has no field to work on in context.
    ASSERT_TRUE(azione);
    EXPECT_EQ(azione->modo, ModoFinestra::Record);
    EXPECT_FALSE(azione->sceltaInElenco);
    EXPECT_EQ(VoceAzioneSuScelta, 54);
}

TEST_F(MenuAlbero, OpenOnADateShowsTheDialogAndNothingFollows) {
    int date = 0;
    Apritori()[14] = [&] { ++date; return EsitoFinestra{}; };
    int aperti = 0;
    Apritori()[9] = [&] { ++aperti; return EsitoFinestra{}; };
    apriData([] { ImpostaTipoSelettore(9); });
    EXPECT_EQ(date, 1);
    EXPECT_EQ(aperti, 0);
}

// The date dialog saves a date into the archive itself: its outcome goes into the shared
// flags as ApriFinestraRecord hands it, so a save leaves the archive changed and a dialog
// closed with nothing written leaves it unchanged.
TEST_F(MenuAlbero, OpenOnADateHandsTheDialogsOutcomeOn) {
    const struct {
        const char* nome;
        EsitoFinestra esito;
        quint8 prima, dopo;   // ArchivioModificato before and after
    } casi[] = {
        {"saved", {.annullato = 0, .modificato = 1}, 0, 1},
        {"nothing written", {.annullato = 1, .modificato = 0}, 1, 0},
    };
    for (const auto& c : casi) {
        Apritori()[14] = [&] { return c.esito; };
        apriData([&] {
            // The archive the lookup reads is open already: the lookup leaves the flag.
            ArchivioContesto = ArchivioCorrente;
            ArchivioModificato = c.prima;
        });
        EXPECT_EQ(ArchivioModificato, c.dopo) << c.nome;
        // The follow-up opens nothing after the dialog, and writes no flag: the refusal
        // flag holds the item's outcome, the dialog's, as the item left it.
        EXPECT_EQ(EsitoAnnullato, *c.esito.annullato) << c.nome;
    }
}

// ---- mnuAlberoFn: items 1 to 4 -----------------------------------------------------------

TEST_F(MenuAlbero, InformationOnAParentsLinkOpensTheFamilysTree) {
    QStringList chiamate;
    Servizi().ApriFinestraAlbero = [&](const QString& radice, const QString&) { chiamate << "albero " + radice; };
    QStringList radici;   // the record each filler was given
    Servizi().AlberoFamigliaRiempi = [&](const QString& radice) { chiamate << "famiglia"; radici << radice; };
    Servizi().AlberoIndividuoRiempi = [&](const QString& radice) { chiamate << "individuo"; radici << radice; };
    nodo("I12!!30000030", "FAMC", "I12");
    LeggiSelezione();
    CampoInContesto();
    EsitoAnnullato = 0;
    mnuAlberoFn(4);
    EXPECT_EQ(chiamate, (QStringList{"albero F3", "famiglia"}));
    EXPECT_EQ(radici, QStringList{"F3"});
    EXPECT_EQ(FonteSelezione, 4);
    EXPECT_EQ(menu.barraStato, 1);

    chiamate.clear();
    FormAttiva = Vista::Relazione;
    EsitoAnnullato = 0;
    mnuAlberoFn(4);
    EXPECT_TRUE(chiamate.isEmpty());
    EXPECT_EQ(EsitoAnnullato, 1);
}

// An item starts with the refusal flag clear: what an earlier command left there does
// not stop the views it opens. Having opened them, the item ends its work itself.
TEST_F(MenuAlbero, ARefusalAnEarlierCommandLeftDoesNotStopTheViews) {
    int aperte = 0;
    Servizi().ApriFinestraPrincipale = [&] { ++aperte; };
    Servizi().ApriFinestraAlbero = [&](const QString&, const QString&) { ++aperte; };
    nodo("I12", "INDI", "I12");
    LeggiSelezione();
    for (int voce : {1, 2, 3}) {
        SCOPED_TRACE(voce);
        EsitoAnnullato = 1;
        EXPECT_TRUE(mnuAlberoFn(voce).annullato);
    }
    EXPECT_EQ(aperte, 3);
    EXPECT_EQ(menu.barraStato, 3);
}

// Item 9's outcome is the one its window returned, whatever a step inside the window left
// in the refusal flag; the item leaves its outcome in the flag as it ends.
TEST_F(MenuAlbero, TheNewRecordItemHandsOnItsWindowsOwnOutcome) {
    nodo("I12", "INDI", "I12");
    LeggiSelezione();
    const struct {
        const char* nome;
        EsitoFinestra esito;
        quint8 lasciato;      // what a step inside the window left in EsitoAnnullato
        bool annullato;
    } casi[] = {
        {"saved", {.annullato = 0}, 1, false},
        {"cancelled", {.annullato = 1}, 0, true},
        {"undecided over a refusal left inside", {}, 1, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        int aperte = 0;
        Apritori()[2] = [&] {
            ++aperte;
            EsitoAnnullato = c.lasciato;
            return c.esito;
        };
        ImpostaTipoSelettore(2);
        EXPECT_EQ(mnuAlberoFn(9).annullato, c.annullato);
        EXPECT_EQ(aperte, 1);
        EXPECT_EQ(EsitoAnnullato, c.annullato ? 1 : 0);
    }
}

TEST_F(MenuAlbero, ALinkToAPersonWhoIsGoneOpensNothing) {
    int aperte = 0;
    Servizi().ApriFinestraPrincipale = [&] { ++aperte; };
    Riga("F3", "CHIL", 40000000, {}, "I99");
    nodo("F3!!40000000", "CHIL", "F3", 42);
    LeggiSelezione();
    EsitoAnnullato = 0;
    mnuAlberoFn(1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{56});
    EXPECT_EQ(aperte, 0);
    EXPECT_EQ(EsitoAnnullato, 1);

    ui->messages.clear();
    nodo("F3!!10000000", "HUSB", "F3", 42);
    LeggiSelezione();
    EsitoAnnullato = 0;
    mnuAlberoFn(1);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(aperte, 1);
    EXPECT_EQ(IdCorrente, "I5");
    EXPECT_EQ(TagCorrente, "INDI");
}

TEST_F(MenuAlbero, ItemsThatFinishTheirWorkLeaveNothingForTheFollowUp) {
    int aperte = 0;
    Servizi().ApriFinestraPrincipale = [&] { ++aperte; };
    Servizi().ApriFinestraAlbero = [&](const QString&, const QString&) { ++aperte; };
    nodo("I12", "INDI", "I12");
    struct Caso {
        int voce;
        int aperte;          // windows opened
        QVector<int> messaggi;
    } casi[] = {
        {1, 1, {}},
        {2, 1, {}},
        {3, 1, {}},
        {55, 0, {623}},   // a person's row is no picture to mark
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
        LeggiSelezione();
        ui->messages.clear();
        aperte = 0;
        EsitoAnnullato = 0;
        ImpostaVoceAzioneSuScelta(0);
        mnuAlberoFn(c.voce);
        EXPECT_EQ(aperte, c.aperte);
        EXPECT_EQ(ui->messageNumbers(), c.messaggi);
        EXPECT_EQ(EsitoAnnullato, 1);
        EXPECT_EQ(VoceAzioneSuScelta, c.voce);
    }
}

// ---- mnuAlberoFn: items 50, 56, 90 ----------------------------------------------------------

// The item ends as the chart did, cancelled or done, and prepares no follow-up either way.
TEST_F(MenuAlbero, AReportFromADescendantTreeMakesTheCompactChartOfTheRoot) {
    nodo("I5_1", "I5", "I12", 3);
    albero.tagPrimoNodo = "I12";
    for (const bool annullato : {false, true}) {
        SCOPED_TRACE(annullato);
        CambiaSelezione({.fonte = 3});
        LineaAlbero = 0;
        TipoGrafico = 1;
        QStringList chiamate;
        Servizi().ComandoGrafico = [&](int codice, const QString& radice) {
            chiamate << QStringLiteral("%1 %2 %3 %4").arg(codice).arg(radice).arg(LineaAlbero).arg(TipoGrafico);
            return annullato;
        };
        ImpostaAzioneSuScelta(true);
        const EsitoMenu esito = mnuAlberoFn(50);
        EXPECT_EQ(chiamate, QStringList{"61 I12 1 4"});
        EXPECT_EQ(TipoGrafico, 4);
        EXPECT_EQ(LineaAlbero, 0);
        EXPECT_EQ(esito.annullato, annullato);
        EXPECT_FALSE(esito.azione.has_value());
        EXPECT_FALSE(AzioneSuScelta);
    }
}

// The relations report of a tag tree's record is the item's whole work: the dispatcher
// ends it with nothing to follow, while the report itself leaves the flag alone.
TEST_F(MenuAlbero, TheRelationsReportOfARecordLeavesNothingForTheFollowUp) {
    nodo("I12", "INDI", "I12");
    LeggiSelezione();
    QStringList chiamate;
    Servizi().ApriFinestraRelazione = [&](int tipo, const QString&) { chiamate << QStringLiteral("finestra %1").arg(tipo); };
    Servizi().RelazioneLegami = [&](const QString& id) {
        chiamate << QStringLiteral("legami %1 %2").arg(id).arg(EsitoAnnullato);
    };
    EsitoAnnullato = 0;
    ImpostaAzioneSuScelta(true);
    ImpostaVoceAzioneSuScelta(0);
    mnuAlberoFn(50);
    EXPECT_EQ(chiamate, (QStringList{"finestra 11", "legami I12 0"}));
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(VoceAzioneSuScelta, 50);
    EXPECT_FALSE(AzioneSuScelta);
}

// The bookmark's outcome is the item's: the item hands back what the command returned,
// and done when the command reached no row, whatever an earlier command left in the
// refusal flag; without the command installed, the item says so and ends cancelled.
TEST_F(MenuAlbero, BookmarkHandsBackTheCommandsOutcome) {
    struct Caso {
        const char* nome;
        bool installato;
        std::optional<quint8> esito;   // what the command returns
        quint8 prima;                  // the flag an earlier command left
        bool annullato;                // the item's outcome
    } casi[] = {
        {"a row reached", true, 1, 0, true},
        {"a mark row refused", true, 0, 1, false},
        {"no row reached", true, std::nullopt, 0, false},
        {"no row reached, flag up", true, std::nullopt, 1, false},
        {"not installed", false, std::nullopt, 0, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        int chiamate = 0;
        Servizi().CambiaMarcatura = nullptr;
        if (c.installato)
            Servizi().CambiaMarcatura = [&chiamate, esito = c.esito] {
                ++chiamate;
                return esito;
            };
        ui->messages.clear();
        EsitoAnnullato = c.prima;
        ImpostaAzioneSuScelta(true);
        ImpostaVoceAzioneSuScelta(0);
        EXPECT_EQ(mnuAlberoFn(54).annullato, c.annullato);
        EXPECT_EQ(chiamate, c.installato ? 1 : 0);
        EXPECT_FALSE(AzioneSuScelta);
        EXPECT_EQ(VoceAzioneSuScelta, 54);
        EXPECT_EQ(ui->messageNumbers(), c.installato ? QVector<int>{} : QVector<int>{9601});
    }
}

TEST_F(MenuAlbero, QuickInfoTwiceIsAsBefore) {
    menu.premuti[26] = false;
    menu.immagini[26] = 41;
    menu.spuntate["mnuAlberoItem 56"] = false;
    mnuAlberoFn(56);
    EXPECT_TRUE(menu.premuti[26]);
    EXPECT_EQ(menu.immagini[26], 32);
    EXPECT_TRUE(menu.spuntate["mnuAlberoItem 56"]);
    mnuAlberoFn(56);
    EXPECT_FALSE(menu.premuti[26]);
    EXPECT_EQ(menu.immagini[26], 41);
    EXPECT_FALSE(menu.spuntate["mnuAlberoItem 56"]);
}

// A switch leaves nothing for the follow-up: an earlier command's prepared editor must
// not open when quick information or the options are used from a view's popup.
TEST_F(MenuAlbero, QuickInfoAndOptionsOpenNothingAfterwards) {
    int aperture = 0;
    Servizi().MostraOpzioni = [] {};
    for (int voce : {56, 52}) {
        SCOPED_TRACE(voce);
        ContestoMenu = 6;
        EsitoAnnullato = 0;
        ImpostaAzioneSuScelta(true);            // as the previous follow-up leaves it
        ASSERT_FALSE(menu.AzioneArrangiata());   // a follow-up would open a new record's window
        ImpostaTipoSelettore(9);
        Apritori()[9] = [&] { ++aperture; return EsitoFinestra{}; };
        const EsitoMenu esito = mnuAlberoFn(voce);
        EXPECT_FALSE(esito.azione);
        quint8 soloAzione = 1;
        MostraMenuContesto(soloAzione, esito);
        EXPECT_EQ(aperture, 0);
        EXPECT_TRUE(AzioneSuScelta);      // ready for the next command
    }
}

TEST_F(MenuAlbero, MovingInAChartPreviewSaysSoAndRedrawsNothing) {
    Servizi().MostraSposta = [] { return EsitoFinestra{.annullato = 0}; };
    int ridisegni = 0;
    Servizi().AlberoLavoro = [&](const QString&, quint8, bool) { ++ridisegni; };
    Servizi().PrincipaleRiempi = [&](const QString&) { ++ridisegni; };
    TipoFinestraAttiva = 5;
    CambiaSelezione({.fonte = 3});
    mnuAlberoFn(90);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{617});
    EXPECT_EQ(ridisegni, 0);
    EXPECT_FALSE(AzioneSuScelta);
}

// Without the reorder dialog nothing was moved: the item says so and redraws nothing.
TEST_F(MenuAlbero, MovingWithoutTheDialogRedrawsNothing) {
    Servizi().MostraSposta = nullptr;
    int ridisegni = 0;
    Servizi().AlberoLavoro = [&](const QString&, quint8, bool) { ++ridisegni; };
    Servizi().PrincipaleRiempi = [&](const QString&) { ++ridisegni; };
    TipoFinestraAttiva = 2;
    CambiaSelezione({.fonte = 2});
    EsitoAnnullato = 0;
    ArchivioModificato = 0;
    mnuAlberoFn(90);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9601});
    EXPECT_EQ(ridisegni, 0);
    EXPECT_EQ(ArchivioModificato, 0);
    EXPECT_FALSE(AzioneSuScelta);
}

TEST_F(MenuAlbero, MovingRedrawsTheViewForItsOwnRecord) {
    Servizi().MostraSposta = [] { return EsitoFinestra{.annullato = 0}; };
    QStringList ridisegni;
    Servizi().AlberoLavoro = [&](const QString& radice, quint8 modo, bool discendenti) {
        ridisegni << QStringLiteral("grafico %1 %2 %3").arg(radice).arg(modo).arg(discendenti);
    };
    Servizi().PrincipaleRiempi = [&](const QString& persona) { ridisegni << "nucleo " + persona; };
    NucleoFinto nucleo;
    RigaPrincipale principale(FinestrePrincipali, &nucleo, ArchivioCorrente, {"I5", 1});
    IndicePrincipale = principale.Riga();
    struct Caso {
        quint8 fonte;        // the view the move was made in
        const char* atteso;  // what is drawn again
    } casi[] = {
        {1, "nucleo I5"},        // the nucleus window of I5
        {2, "grafico I6 0 0"},   // the ancestors chart of I6
        {3, "grafico I6 0 1"},   // the descendants chart of I6
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.fonte);
        nodo("I6", "INDI", "I6", c.fonte);
        TipoFinestraAttiva = c.fonte == 1 ? 1 : 2;
        CambiaSelezione({.fonte = c.fonte});
        CambiaSelezione({.id = "I12"});   // the selection stands on another person
        ridisegni.clear();
        mnuAlberoFn(90);
        EXPECT_EQ(ridisegni, QStringList{c.atteso});
        EXPECT_EQ(ArchivioModificato, 0);
    }
}

// ---- MostraMenuContesto ---------------------------------------------------------------------

TEST_F(MenuAlbero, CodesWithoutAPopupShowAndRunNothing) {
    int eseguiti = 0;
    Apritori()[9] = [&] { ++eseguiti; return EsitoFinestra{}; };
    Servizi().mnuSelezionaFn = [&](int) {
        ++eseguiti;
        return std::optional<quint8>();
    };
    Servizi().ApriElencoSelezione = SceltaProva([&](int) { ++eseguiti; });
    EditorInCorso = true;
    SoloSottomenu = 0;
    ImpostaAzioneSuScelta(true);
    for (quint8 codice : {0, 4, 10, 11, 14}) {
        ContestoMenu = codice;
        quint8 soloAzione = 0;
        MostraMenuContesto(soloAzione);
    }
    for (quint8 codice : {12, 13}) {
        ContestoMenu = codice;
        quint8 soloAzione = 1;
        MostraMenuContesto(soloAzione);
    }
    EXPECT_TRUE(menu.popup.isEmpty());
    EXPECT_EQ(eseguiti, 0);
}

TEST_F(MenuAlbero, APopupClosedWithoutAChoiceRunsNoFollowUp) {
    int eseguiti = 0;
    Apritori()[9] = [&] { ++eseguiti; return EsitoFinestra{}; };
    Servizi().mnuSelezionaFn = [&](int) {
        ++eseguiti;
        return std::optional<quint8>();
    };
    Servizi().ApriElencoSelezione = SceltaProva([&](int) { ++eseguiti; });
    EditorInCorso = true;
    ImpostaAzioneSuScelta(true);
    ImpostaTipoSelettore(9);
    for (quint8 codice : {6, 7, 12}) {
        SCOPED_TRACE(codice);
        ContestoMenu = codice;
        SoloSottomenu = 1;
        quint8 soloAzione = 0;
        MostraMenuContesto(soloAzione);
    }
    EXPECT_EQ(menu.popup.size(), 3);
    EXPECT_EQ(eseguiti, 0);
}

TEST_F(MenuAlbero, ThePopupsItemRunsBeforeTheFollowUpOpensItsEditor) {
    QStringList ordine;
    Apritori()[9] = [&] { ordine << "editor"; return EsitoFinestra{}; };
    nodo("F3!!10000000", "HUSB", "F3", 42);
    LeggiSelezione();
    EsitoAnnullato = 0;
    ImpostaAzioneSuScelta(true);
    ContestoMenu = 6;
    menu.scelta = [&] {
        SoloSottomenu = 0;
        ordine << "voce";
        return mnuAlberoFn(7);
    };
    quint8 soloAzione = 0;
    MostraMenuContesto(soloAzione);
    EXPECT_EQ(ordine, (QStringList{"voce", "editor"}));
    EXPECT_EQ(menu.popup, QStringList{"mnuAlbero mdiDomo"});
}

// The popup's follow-up opens what the item chosen handed over: the window of the kind in
// the item's mode, or, for an item that links a record, the list to pick it in.
TEST_F(MenuAlbero, TheFollowUpOpensWhatTheItemHandedOverInItsMode) {
    struct Caso {
        const char* nome;
        const char* chiave;
        const char* tag;
        int vista;
        int voce;
        const char* atteso;
    } casi[] = {
        {"a family's own husband opens as a person", "F3!!10000000", "HUSB", 42, 7, "finestra 9 Record"},
        {"an event's row is a field in context", "I12!!30000000", "BIRT", 41, 7, "finestra 15 Campo"},
        {"a spouse to link is picked in the persons' list", "F3!!10000000", "HUSB", 42, 14, "elenco 9"},
        {"a row in context is a new row the dictionary gives", "I12!!30000000", "BIRT", 41, 10, "finestra 11 NuovaRiga"},
    };
    const auto nomeModo = [](ModoFinestra m) {
        switch (m) {
        case ModoFinestra::Nuovo: return QStringLiteral("Nuovo");
        case ModoFinestra::NuovaRiga: return QStringLiteral("NuovaRiga");
        case ModoFinestra::Record: return QStringLiteral("Record");
        case ModoFinestra::Campo: return QStringLiteral("Campo");
        }
        return QStringLiteral("?");
    };
    QStringList aperte;
    for (int tipo : {9, 11, 15})
        Apritori()[size_t(tipo)] = [&, tipo](const Apertura& a) {
            aperte << QStringLiteral("finestra %1 %2").arg(tipo).arg(nomeModo(a.modo));
            return EsitoFinestra{};
        };
    Servizi().ApriElencoSelezione = SceltaProva([&](int tipo) { aperte << QStringLiteral("elenco %1").arg(tipo); });
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        nodo(c.chiave, c.tag, c.chiave == QLatin1String("I12!!30000000") ? "I12" : "F3", c.vista);
        LeggiSelezione();
        EsitoAnnullato = 0;
        ImpostaAzioneSuScelta(true);
        ContestoMenu = 6;
        const int voce = c.voce;
        menu.scelta = [voce] {
            SoloSottomenu = 0;
            return mnuAlberoFn(voce);
        };
        aperte.clear();
        quint8 soloAzione = 0;
        MostraMenuContesto(soloAzione);
        EXPECT_EQ(aperte, QStringList{c.atteso});
    }
}

// Apri on a row of a person's tree that points to another record: the follow-up opens the
// window of that record's kind on the record pointed to, as a whole; a source kept in its
// row is the person's field in context.
TEST_F(MenuAlbero, TheFollowUpOfApriOnAPointerRowOpensTheRecordPointedTo) {
    Riga("I12", "SUBM", 30000050, {}, "M1");
    Riga("I12", "NOTE", 30000060, {}, "N2");
    Riga("I12", "OBJE", 30000070, {}, "O4");
    Riga("I12", "REPO", 30000080, {}, "R2");
    Riga("I12", "_HIST", 30000090, {}, "E3");
    Riga("I12", "SOUR", 30000100, {}, "S1");
    Riga("I12", "ANCI", 30000110, {}, "M2");
    struct Caso {
        const char* chiave;
        const char* tag;
        int tipo;             // the window that opens
        const char* id;       // the record it opens on
        ModoFinestra modo;
    } casi[] = {
        {"I12!!30000050", "SUBM", 6, "M1", ModoFinestra::Record},
        {"I12!!30000060", "NOTE", 2, "N2", ModoFinestra::Record},
        {"I12!!30000070", "OBJE", 3, "O4", ModoFinestra::Record},
        {"I12!!30000080", "REPO", 0, "R2", ModoFinestra::Record},
        {"I12!!30000090", "_HIST", 4, "E3", ModoFinestra::Record},
        {"I12!!30000100", "SOUR", 1, "S1", ModoFinestra::Record},
        {"I12!!30000110", "ANCI", 6, "M2", ModoFinestra::Record},
        {"I12!!30000030", "FAMC", 10, "F3", ModoFinestra::Record},
        {"I12!!30000040", "SOUR", 12, "I12", ModoFinestra::Campo},
    };
    QStringList aperte;
    for (int tipo : {0, 1, 2, 3, 4, 6, 10, 12})
        Apritori()[size_t(tipo)] = [&, tipo](const Apertura& a) {
            aperte << QStringLiteral("%1 %2 %3 %4").arg(tipo).arg(a.id, a.tag).arg(int(a.modo));
            return EsitoFinestra{};
        };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.chiave);
        nodo(c.chiave, c.tag, "I12");
        LeggiSelezione();
        EsitoAnnullato = 0;
        ImpostaAzioneSuScelta(true);
        ContestoMenu = 6;
        menu.scelta = [] {
            SoloSottomenu = 0;
            return mnuAlberoFn(7);
        };
        aperte.clear();
        quint8 soloAzione = 0;
        MostraMenuContesto(soloAzione);
        EXPECT_EQ(aperte, QStringList{QStringLiteral("%1 %2 %3 %4").arg(c.tipo).arg(c.id, c.tag).arg(int(c.modo))});
        // The record named is the follow-up's only: the next follow-up, of an item that
        // prepared nothing, opens on the current record again.
        aperte.clear();
        EsitoAnnullato = 0;
        ImpostaAzioneSuScelta(true);
        quint8 soloSeguito = 1;
        MostraMenuContesto(soloSeguito);
        ASSERT_EQ(aperte.size(), 1);
        EXPECT_TRUE(aperte[0].startsWith(QStringLiteral("%1 %2 ").arg(c.tipo).arg(IdCorrente))) << aperte[0].toStdString();
    }
}

}  // namespace
