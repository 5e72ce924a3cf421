// The tag dictionary window in its three uses, driven through its real widgets, and the
// choice it hands to mnuSelezionaFn: to a waiting editor, to the search panel, or as a
// new row under the selected tree node through the dialog of its kind.
#include "dates/Condivise.h"
#include "forms/DoppiCollegamenti.h"
#include "shell/Condivise.h"
#include "shell/InfoRapida.h"
#include "shell/MenuAlbero.h"
#include "shell/NomeTag.h"
#include "shell/Unita.h"
#include "store/Ricerche.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/ModaleProva.h"
#include "ui/dialogs/fmTags.h"
#include "ui/dialogs/widgets/SceltaDizionario.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/windows/widgets/Metriche.h"
#include "windows/Apertura.h"
#include "windows/Attivazione.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/IconeTag.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// The main window's menus as far as the dictionary's popup uses them.
class MenuDoppio : public MenuDomo {
public:
    QStringList popup;
    QMap<QString, bool> voci;
    std::function<void()> scelta;   // the item chosen in the next popup (none: closed)
    bool VoceAbilitata(const QString& m, int i) const override { return voci.value(QStringLiteral("%1 %2").arg(m).arg(i)); }
    void AbilitaVoce(const QString& m, int i, bool a) override { voci[QStringLiteral("%1 %2").arg(m).arg(i)] = a; }
    bool VoceSpuntata(const QString&, int) const override { return false; }
    void SpuntaVoce(const QString&, int, bool) override {}
    std::optional<EsitoMenu> MostraPopup(const QString& menu, const QString& finestra) override {
        popup << menu + QLatin1Char(' ') + finestra;
        if (scelta) scelta();
        return std::nullopt;
    }
    int NodiArchivio() const override { return 0; }
    void RimuoviNodoArchivio() override {}
    bool PulsantePremuto(int) const override { return false; }
    void ImpostaPulsante(int, bool, int) override {}
    void AggiornaBarraStato() override {}
};

class PrincipaleConCerca : public PrincipaleFinto {
public:
    QString tagCerca;
    void ImpostaTagCerca(const QString& t) override { tagCerca = t; }
};

class AlberoContato : public AlberoFinto {
public:
    int svuotature = 0;
    void Svuota() override { ++svuotature; }
};

class DizionarioFinestra : public Collegamenti {
protected:
    void SetUp() override {
        Collegamenti::SetUp();
        CollegaDizionario();
        TagsDaMenu = false;
        SoloSottomenu = 0;
        InfoRapidaPronta = false;
        NomeNonPersona = 0;
        MenuPrincipale = &menu;
        FinestraDomo = &domo;
    }
    void TearDown() override {
        MenuPrincipale = nullptr;
        FinestraDomo = nullptr;
        DidascaliaCatalogo.clear();
        Collegamenti::TearDown();
    }

    // What the dictionary's opener hands over: the mode, the record and the tag of the
    // context it is opened in, and the item it runs.
    Modo modoContesto = Modo::Nuovo;
    QString idContesto, tagContesto;
    Variante chiaveContesto;
    quint8 azioneContesto = 0;
    int chiamanteContesto = -1;
    // As its openers do, the dictionary comes up with the value of the context: the menus
    // open it on the selection in the mode of the action they prepared, which the value names.
    std::unique_ptr<fmTags> apri() {
        Apertura a = AperturaRiga(modoContesto, idContesto, tagContesto, chiaveContesto);
        a.azione = azioneContesto;
        a.chiamante = chiamanteContesto;
        SelezionaPer(a);
        return CreaDialogo<fmTags>(a);
    }

    static QStringList elencati(const fmTags& f) {
        QStringList t;
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) t << f.ListView1->topLevelItem(i)->text(1);
        return t;
    }
    static bool scegli(fmTags& f, const QString& tag) {
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
            if (f.ListView1->topLevelItem(i)->text(1) == tag) {
                if (!f.isVisible()) f.show();
                ClicVoce(f.ListView1, f.ListView1->topLevelItem(i));
                return f.ListView1->currentItem() == f.ListView1->topLevelItem(i);
            }
        return false;
    }
    // A chooser under a person's record node: everything a person may hold.
    void sottoPersona() {
        Persona("I1", "Mario /Rossi/", "M");
        tagContesto = "INDI";
        idContesto = "I1";
        chiaveContesto = Variante(QString("I1"));
        CambiaSelezione({.record = true});
        CambiaSelezione({.nome = "I1 Mario Rossi"});
    }
    // A chooser under a source record's node.
    void sottoFonte() {
        tagContesto = "SOUR";
        idContesto = "S1";
        chiaveContesto = Variante(QString("S1"));
        CambiaSelezione({.record = true});
    }
    // Records each opening of a kind by the opener table, with the mode it was given; the
    // opener may act.
    QVector<int> aperture;
    QVector<Modo> modi;
    // The window of kind tipo as a double that runs azione and closes with esito.
    void registra(int tipo, std::function<void()> azione = {}, EsitoFinestra esito = {}) {
        Apritori()[size_t(tipo)] = [this, tipo, azione, esito](const Apertura& a) {
            aperture << tipo;
            modi << a.modo;
            if (azione) azione();
            return esito;
        };
    }

    MenuDoppio menu;
    PrincipaleConCerca domo;
};

// ---- The three uses -------------------------------------------------------------------

TEST_F(DizionarioFinestra, ThePlainDictionaryListsEveryRowAndHandsBackOnlyForTheSearchPanel) {
    DbArchivio->Execute("UPDATE Tags SET TagMaster = NULL WHERE TagId = 'TRLR'");
    DbArchivio->Execute("UPDATE Tags SET TagMaster = '' WHERE TagId = 'HEAD'");
    const int righe = DbArchivio->Scalar("SELECT COUNT(*) FROM Tags").toInt();
    for (quint8 finestra : {0, 2, 4}) {
        TagsDaMenu = true;
        TipoFinestraAttiva = finestra;
        auto f = apri();
        EXPECT_EQ(f->ListView1->topLevelItemCount(), righe);
        EXPECT_TRUE(elencati(*f).contains("TRLR"));
        EXPECT_TRUE(elencati(*f).contains("HEAD"));
        EXPECT_EQ(f->windowTitle(), VocStr(315));
        EXPECT_EQ(f->Buttons[3]->isEnabled(), finestra == 4) << int(finestra);
        EXPECT_EQ(f->lbTags->text(), VocStr(34));
        EXPECT_EQ(f->ListView1->headerItem()->text(0), VocStr(474));
        EXPECT_EQ(f->ListView1->headerItem()->text(1), VocStr(475));
        EXPECT_EQ(f->Buttons[3]->toolTip(), VocStr(192));
        // The inert keys are shown, off.
        for (int i : {1, 2, 4}) EXPECT_FALSE(f->Buttons[i]->isEnabled());
        EXPECT_EQ(f->Buttons[6], nullptr);
    }
}

TEST_F(DizionarioFinestra, TheRightButtonShowsThePopupOnlyInAChooser) {
    TagsDaMenu = true;
    {
        auto f = apri();
        f->show();
        ASSERT_TRUE(scegli(*f, "BIRT"));
        ClicVoce(f->ListView1, f->ListView1->currentItem(), Qt::RightButton);
        EXPECT_TRUE(menu.popup.isEmpty());
    }
    sottoPersona();
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "NOTE"));
    QTest::keyClick(f->ListView1, Qt::Key_F8);
    EXPECT_EQ(menu.popup, QStringList{"mnuSeleziona fmTags"});
    EXPECT_TRUE(menu.voci.value("mnuSelezionaItem 1"));
    EXPECT_FALSE(menu.voci.value("mnuSelezionaItem 2", true));
    EXPECT_EQ(TagScelto, "NOTE");
    EXPECT_EQ(SoloSottomenu, 1);   // closed without a choice: nothing more
}

TEST_F(DizionarioFinestra, TheRightButtonReleasedOverARowOpensThePopupAndTheLeftOneDoesNot) {
    sottoPersona();
    auto f = apri();
    f->show();
    ASSERT_TRUE(scegli(*f, "NOTE"));
    QTreeWidgetItem* riga = f->ListView1->currentItem();
    f->ListView1->scrollToItem(riga);
    const QPoint punto = f->ListView1->visualItemRect(riga).center();
    QTest::mouseClick(f->ListView1->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_TRUE(menu.popup.isEmpty());
    QTest::mouseClick(f->ListView1->viewport(), Qt::RightButton, {}, punto);
    EXPECT_EQ(menu.popup, QStringList{"mnuSeleziona fmTags"});
    EXPECT_EQ(TagScelto, "NOTE");
}

TEST_F(DizionarioFinestra, AChooserListsOnlyWhatTheRulesAdmit) {
    DbArchivio->Execute("UPDATE Tags SET TagMaster = NULL WHERE TagId = 'NOTE'");
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES ('H0', 'SOUR', 'H0', 10000000)");
    tagContesto = "SOUR";
    chiaveContesto = Variante(qlonglong(10000000));
    idContesto = "H0";
    CambiaSelezione({.nome = "H0 Intestazione"});
    auto f = apri();
    // NOTE would pass the rule, but without a parent list it is never offered.
    EXPECT_EQ(elencati(*f), QStringList{"_MARK"});
    EXPECT_EQ(f->windowTitle(), VocStr(316) + "H0 Intestazione");
    EXPECT_TRUE(f->Buttons[3]->isEnabled());
}

TEST_F(DizionarioFinestra, TheHeadersInlineSourceOffersNoteAndMark) {
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES ('H0', 'SOUR', 'H0', 10000000)");
    tagContesto = "SOUR";
    chiaveContesto = Variante(qlonglong(10000000));
    idContesto = "H0";
    auto f = apri();
    QStringList t = elencati(*f);
    t.sort();
    EXPECT_EQ(t, (QStringList{"NOTE", "_MARK"}));
}

TEST_F(DizionarioFinestra, TheEventChooserShowsOnlyEventsAttributesAndChangeWhateverTheContext) {
    for (const char* contesto : {"SOUR", "INDI", ""}) {
        tagContesto = contesto;
        chiaveContesto = Variante(QString("I1"));
        idContesto = "I1";
        azioneContesto = 2;
        TagsDaMenu = contesto[0] == 0;
        auto f = apri();
        EXPECT_EQ(f->windowTitle(), VocStr(357));
        ASSERT_GT(f->ListView1->topLevelItemCount(), 20);
        for (const QString& t : elencati(*f)) {
            const int icona = IconaTag(t);
            EXPECT_TRUE(icona == 22 || icona == 23 || icona == 24) << t.toStdString();
        }
        EXPECT_TRUE(elencati(*f).contains("CHAN"));
        EXPECT_TRUE(f->Buttons[3]->isEnabled());
        f->Scarica();
    }
}

TEST_F(DizionarioFinestra, AFailingDictionaryIsReportedAndTheWindowOpensEmpty) {
    // A damaged dictionary: the descriptions of the language are gone.
    DbArchivio->Execute("ALTER TABLE Tags RENAME COLUMN TagDescr1 TO Descrizione1");
    auto f = apri();
    EXPECT_EQ(f->ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_FALSE(f->Scaricata());
    EXPECT_FALSE(f->Buttons[5]->isEnabled());
    EXPECT_EQ(f->ImmaginePulsante(5), 40);
}

// ---- Clicks, keys and the toolbar --------------------------------------------------------

TEST_F(DizionarioFinestra, ADoubleClickOnAnEmptyListOrWithSelezionaOffDoesNothing) {
    int scelte = 0;
    Servizi().SceltaDizionario = [&] {
        ++scelte;
        return std::optional<quint8>();
    };
    // Empty: a context that admits nothing.
    const QVariant masterNota = DbArchivio->Scalar("SELECT TagMaster FROM Tags WHERE TagId = 'NOTE'");
    DbArchivio->Execute("UPDATE Tags SET TagMaster = NULL WHERE TagId IN ('NOTE', '_MARK')");
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES ('H0', 'SOUR', 'H0', 10000000)");
    tagContesto = "SOUR";
    chiaveContesto = Variante(qlonglong(10000000));
    idContesto = "H0";
    {
        auto f = apri();
        ASSERT_EQ(f->ListView1->topLevelItemCount(), 0);
        f->show();
        EsitoAnnullato = 1;
        QTest::mouseDClick(f->ListView1->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        EXPECT_EQ(EsitoAnnullato, 1);
    }
    DbArchivio->Execute("UPDATE Tags SET TagMaster = ? WHERE TagId = 'NOTE'", {masterNota});
    // The plain dictionary outside the search panel.
    TagsDaMenu = true;
    TipoFinestraAttiva = 0;
    {
        auto f = apri();
        f->show();
        ASSERT_TRUE(scegli(*f, "BIRT"));
        DoppioClicVoce(f->ListView1, f->ListView1->currentItem());
        f->Buttons[3]->trigger();
    }
    // Rows, none selected.
    TagsDaMenu = false;
    sottoPersona();
    {
        auto f = apri();
        f->ListView1->setCurrentItem(nullptr);
        // Called by name: a double click always lands on a row and selects it first.
        f->ListView1_DblClick();
        EXPECT_EQ(ChiusuraDaComando, 0);
    }
    EXPECT_EQ(scelte, 0);
    // A row selected: the choice runs.
    auto f = apri();
    f->show();
    ASSERT_TRUE(scegli(*f, "NOTE"));
    DoppioClicVoce(f->ListView1, f->ListView1->currentItem());
    EXPECT_EQ(scelte, 1);
    EXPECT_EQ(TagScelto, "NOTE");
    EXPECT_EQ(ChiusuraDaComando, 1);
}

TEST_F(DizionarioFinestra, EventoPressedAndReleased) {
    sottoPersona();
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "OCCU"));   // an attribute: the button is free
    EXPECT_TRUE(f->Buttons[5]->isEnabled());
    EXPECT_EQ(f->ImmaginePulsante(5), 38);
    f->Buttons[5]->trigger();
    EXPECT_EQ(f->ImmaginePulsante(5), 39);
    EXPECT_EQ(ModoEvento, 2);
    f->Buttons[5]->trigger();
    EXPECT_EQ(f->ImmaginePulsante(5), 38);
    EXPECT_EQ(ModoEvento, 0);
    // An event: pressed and off; another tag: off with its own picture.
    ASSERT_TRUE(scegli(*f, "BIRT"));
    EXPECT_FALSE(f->Buttons[5]->isEnabled());
    EXPECT_EQ(f->ImmaginePulsante(5), 39);
    EXPECT_EQ(ModoEvento, 1);
    // A row clicked after a right press keeps the classification of before.
    f->show();
    QTest::mousePress(f->ListView1->viewport(), Qt::RightButton, {}, PuntoVoce(f->ListView1, f->ListView1->currentItem()));
    ASSERT_TRUE(scegli(*f, "NOTE"));
    EXPECT_EQ(f->ImmaginePulsante(5), 39);
    EXPECT_FALSE(f->PulsanteDestro);
    ASSERT_TRUE(scegli(*f, "NOTE"));
    EXPECT_EQ(f->ImmaginePulsante(5), 40);
    EXPECT_EQ(ModoEvento, 0);
}

TEST_F(DizionarioFinestra, TheTooltipOfEventoFollowsItsState) {
    sottoPersona();
    auto f = apri();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    ASSERT_TRUE(scegli(*f, "NOTE"));
    const QPoint centro = f->Toolbar1->actionGeometry(f->Buttons[5]).center();
    // The mouse moved over the toolbar, as the user moves it.
    QTest::mouseMove(f->Toolbar1, centro);
    EXPECT_EQ(f->Buttons[5]->toolTip(), VocStr(490));
    ASSERT_TRUE(scegli(*f, "OCCU"));
    QTest::mouseMove(f->Toolbar1, centro + QPoint(1, 0));
    EXPECT_EQ(f->Buttons[5]->toolTip(), VocStr(481));
    f->Buttons[5]->trigger();
    QTest::mouseMove(f->Toolbar1, centro);
    EXPECT_EQ(f->Buttons[5]->toolTip(), VocStr(480));
    // Outside the button nothing changes.
    f->Buttons[5]->setToolTip("x");
    QTest::mouseMove(f->Toolbar1, QPoint(1, 1));
    EXPECT_EQ(f->Buttons[5]->toolTip(), "x");
}

TEST_F(DizionarioFinestra, F7AndTheQuickExplanationShowTheTagsNote) {
    TagsDaMenu = true;
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "BIRT"));
    QTest::keyClick(f->ListView1, Qt::Key_F7);
    const QString nota = NotaTag("BIRT");
    EXPECT_FALSE(nota.isEmpty());
    EXPECT_EQ(f->lbTags->text(), nota);
    // The release shows it only after the pointer rested.
    f->show();
    ASSERT_TRUE(scegli(*f, "DEAT"));
    const QPoint punto = PuntoVoce(f->ListView1, f->ListView1->currentItem());
    QTest::mouseClick(f->ListView1->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(f->lbTags->text(), nota);
    QTest::mousePress(f->ListView1->viewport(), Qt::LeftButton, {}, punto);
    InfoRapidaPronta = true;   // the pointer rested on the row
    QTest::mouseRelease(f->ListView1->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(f->lbTags->text(), NotaTag("DEAT"));
    EXPECT_FALSE(InfoRapidaPronta);
}

TEST_F(DizionarioFinestra, TheWindowNeverStaysLowerThan3000Twips) {
    TagsDaMenu = true;
    auto f = apri();
    f->show();
    const float tpp = TwipPerPixelSchermo();
    for (int alta : {50, 150, 199}) {
        f->resize(f->width(), alta);
        QApplication::processEvents();
        EXPECT_GE(f->height() * tpp, 3000 - tpp) << alta;
        EXPECT_LE(f->height() * tpp, 3000 + tpp) << alta;
    }
    f->resize(f->width(), int(8000 / tpp));
    QApplication::processEvents();
    EXPECT_NEAR(f->ListView1->height() * tpp, 8000 - MetricaSistema(4) - 2020, 2 * tpp);
    EXPECT_NEAR(f->lbTags->y() * tpp, 8000 - 1700, 2 * tpp);
}

TEST_F(DizionarioFinestra, TheCloseBoxCancelsAndGivesTheCallerItsContextBack) {
    TagsDaMenu = true;
    FormAttiva = Vista::Albero;
    SelezionaTag("SOUR");
    bool aperto = false;
    auto chiudi = QuandoAppare("fmTags", [&](QWidget* w) {
        aperto = EditorAperto[11] && StatoElenchi[11] == 1 && PilaFinestre.size() == 1 && FinestraTags != nullptr &&
                 TipoRecordCorrente == 11 && TipoSelettore == 11;
        SelezionaTag("NOTE");
        w->close();
    });
    EsitoAnnullato = 0;
    ApriElencoSelezione(TipoRecord::Tags, AperturaVoce(AzioneInAttesa{}));
    EXPECT_TRUE(aperto);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_FALSE(EditorAperto[11]);
    EXPECT_EQ(StatoElenchi[11], 0);
    EXPECT_FALSE(TagsDaMenu);
    EXPECT_TRUE(PilaFinestre.empty());
    EXPECT_EQ(FinestraTags, nullptr);
    EXPECT_EQ(TagCorrente, "SOUR");
    EXPECT_EQ(FormAttiva, Vista::Albero);
}

TEST_F(DizionarioFinestra, TheCloseBoxCancelsInTheOutcomeTheOpenerCopies) {
    TagsDaMenu = true;
    // Without an opener the shared flag stays; the outcome holds the cancel.
    EsitoAnnullato = 0;
    {
        fmTags f(AperturaVoce(AzioneInAttesa{}));
        f.reject();
        EXPECT_TRUE(f.Scaricata());
        EXPECT_TRUE(f.Esito().Annullato());
        EXPECT_EQ(EsitoAnnullato, 0);
    }
    // A close by a hand-back that is done with it is no cancel.
    TagsDaMenu = true;
    ChiusuraDaComando = 1;
    StatoElenchi[4] = 0;
    fmTags g(AperturaVoce(AzioneInAttesa{}));
    ChiusuraDaComando = 1;
    g.Scarica();
    EXPECT_FALSE(g.Esito().Annullato());
    EXPECT_EQ(EsitoAnnullato, 0);
}

// A close by a hand-back after the events list was left is a cancel unless the record
// the dictionary works on is an event: the record it was opened for, whatever another
// window made the current one meanwhile.
TEST_F(DizionarioFinestra, ACloseByCommandJudgesItsOwnRecordNotTheSelection) {
    struct Caso {
        const char* aperto;
        const char* selezione;
        bool annullato;
    };
    const Caso casi[] = {{"E1", "I2", false}, {"I1", "E1", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.aperto);
        TagsDaMenu = true;
        StatoElenchi[4] = 2;
        fmTags f(AperturaRiga(Modo::Record, c.aperto, {}, Variante()));
        CambiaSelezione({.id = QString::fromLatin1(c.selezione)});
        ChiusuraDaComando = 1;
        f.Scarica();
        EXPECT_EQ(f.Esito().Annullato(), c.annullato);
    }
    StatoElenchi[4] = 0;
}

// ---- The choice ------------------------------------------------------------------------------

// The source editor's "Da archivio" on its recorded events: the tag chosen goes back to
// it in the dictionary's outcome, which closes; nothing is written into the editor.
TEST_F(DizionarioFinestra, AWaitingSourceEditorGetsTheTagAndTheDictionaryCloses) {
    EditorDoppio fonte(1);
    fonte.Carica();
    fonte.controllo = "Command1";
    fonte.indice = 3;
    fonte.label5 = "S1";
    azioneContesto = 2;
    chiamanteContesto = TipoRecord::Sour;
    tagContesto = "SOUR";
    chiaveContesto = Variante(QString("S1"));
    idContesto = "S1";
    CambiaSelezione({.record = true});
    auto f = apri();
    ASSERT_EQ(PilaFinestre.size(), 2u);
    // The chooser of events lists the event tags; the first one is chosen.
    const QStringList righe = elencati(*f);
    ASSERT_FALSE(righe.isEmpty());
    const QString tag = righe.first();
    ASSERT_TRUE(scegli(*f, tag));
    f->Buttons[3]->trigger();
    EXPECT_EQ(f->Esito().scelto, tag);
    EXPECT_TRUE(f->Esito().Salvato());
    EXPECT_EQ(fonte.List1(3)->count(), 0);
    EXPECT_TRUE(fonte.diario.isEmpty());
    EXPECT_TRUE(f->Scaricata());
    EXPECT_EQ(PilaFinestre.size(), 1u);
    EXPECT_TRUE(aperture.isEmpty());
}

TEST_F(DizionarioFinestra, FromTheSearchPanelTheTagFillsItsTagBox) {
    TagsDaMenu = true;
    TipoFinestraAttiva = 4;
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "OCCU"));
    f->Buttons[3]->trigger();
    EXPECT_EQ(domo.tagCerca, "OCCU");
    EXPECT_TRUE(f->Scaricata());
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_FALSE(EditorAperto[11]);
}

TEST_F(DizionarioFinestra, DateUnderAnEventOpensTheDateDialogEmptyAndClosesWhenSaved) {
    Persona("I1", "Mario /Rossi/", "M");
    Riga("I1", "BIRT", 30000000);
    tagContesto = "BIRT";
    chiaveContesto = Variante(qlonglong(30000000));
    idContesto = "I1";
    modoContesto = Modo::NuovaRiga;
    DataQualificatore = "ABT";
    DataCalendario = "@#DJULIAN@";
    QString qualificatore = "-", calendario = "-";
    registra(14, [&] {
        qualificatore = DataQualificatore;
        calendario = DataCalendario;
        EsitoAnnullato = 0;   // saved
    });
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "DATE"));
    f->Buttons[3]->trigger();
    EXPECT_EQ(aperture, QVector<int>{14});
    // The date goes on as the new row the dictionary was opened for.
    EXPECT_EQ(modi, QVector<Modo>{Modo::NuovaRiga});
    EXPECT_EQ(qualificatore, "");
    EXPECT_EQ(calendario, "");
    EXPECT_TRUE(f->Scaricata());
    EXPECT_EQ(EsitoAnnullato, 0);
}

TEST_F(DizionarioFinestra, ADateDialogClosedWithoutSavingLeavesTheDictionaryOpen) {
    Persona("I1", "Mario /Rossi/", "M");
    Riga("I1", "BIRT", 30000000);
    tagContesto = "BIRT";
    chiaveContesto = Variante(qlonglong(30000000));
    idContesto = "I1";
    modoContesto = Modo::NuovaRiga;
    ArchivioModificato = 1;
    registra(14, {}, {.annullato = 1});   // closed without saving
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "DATE"));
    f->Buttons[3]->trigger();
    EXPECT_FALSE(f->Scaricata());
    EXPECT_EQ(EsitoAnnullato, 1);
}

TEST_F(DizionarioFinestra, AfterACancelledDialogTheNextChoiceStillGoesThroughTheDictionary) {
    Persona("I1", "Mario /Rossi/", "M");
    Riga("I1", "BIRT", 30000000);
    tagContesto = "BIRT";
    chiaveContesto = Variante(qlonglong(30000000));
    idContesto = "I1";
    modoContesto = Modo::NuovaRiga;
    quint8 selettoreTesto = 0;
    registra(12, [&] { selettoreTesto = TipoSelettore; }, {.annullato = 1});   // closed without saving
    registra(14);
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "NOTE"));
    f->Buttons[3]->trigger();
    EXPECT_EQ(selettoreTesto, 12);
    EXPECT_FALSE(f->Scaricata());
    EXPECT_EQ(TipoSelettore, 11);
    ASSERT_TRUE(scegli(*f, "DATE"));
    f->Buttons[3]->trigger();
    EXPECT_EQ(aperture, (QVector<int>{12, 14}));
    EXPECT_TRUE(f->Scaricata());
}

TEST_F(DizionarioFinestra, BlobIsRefusedAndTheDictionaryStays) {
    Riga("O1", "FILE", 10000000, {}, "foto.jpg");
    tagContesto = "OBJE";
    chiaveContesto = Variante(QString("O1"));
    idContesto = "O1";
    CambiaSelezione({.record = true});
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "BLOB"));
    f->Buttons[3]->trigger();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{208});
    // The refused choice is the dictionary's outcome so far, which it hands on as it closes.
    EXPECT_TRUE(f->Esito().Annullato());
    EXPECT_FALSE(f->Scaricata());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O1'"), 1);
}

TEST_F(DizionarioFinestra, DataUnderASourceIsWrittenAtOnceAndTheTreeRefreshed) {
    Riga("S1", "TITL", 10000000, {}, "Registro");
    AlberoContato albero;
    RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{43, "S1"});
    TipoFinestraAttiva = 2;
    sottoFonte();
    modoContesto = Modo::Nuovo;
    ArchivioModificato = 1;
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "DATA"));
    f->Buttons[3]->trigger();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1' AND TagTipo = 'DATA' AND TagProp = 'S1' "
                    "AND COALESCE(TagTesto, '') = ''"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1'"), 2);
    EXPECT_EQ(albero.svuotature, 1);
    EXPECT_TRUE(f->Scaricata());
    // No new inline row is being opened: the caller has nothing more to do.
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_TRUE(aperture.isEmpty());
}

TEST_F(DizionarioFinestra, ChanUnderASourceWritesNothingAndOpensTheEventEditor) {
    Riga("S1", "TITL", 10000000, {}, "Registro");
    sottoFonte();
    bool rimasto = false;
    registra(4, [&] { rimasto = FinestraTags != nullptr && static_cast<fmTags*>(FinestraTags)->EditoreChiesto() == 4; });
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "CHAN"));
    // The choice asks for the event editor, which the dictionary opens above itself.
    f->Buttons[3]->trigger();
    EXPECT_EQ(aperture, QVector<int>{4});
    EXPECT_EQ(modi, QVector<Modo>{Modo::Nuovo});
    EXPECT_TRUE(rimasto);
    // The request ends with the opening.
    EXPECT_EQ(f->EditoreChiesto(), 0);
    EXPECT_FALSE(f->Scaricata());
    EXPECT_EQ(Righe("S1"), QStringList{"TITL:10000000:S1:Registro"});
}

TEST_F(DizionarioFinestra, NameOpensTheNameDialogOrForAnotherRecordTheCatalogue) {
    tagContesto = "REPO";
    chiaveContesto = Variante(QString("R1"));
    idContesto = "R1";
    CambiaSelezione({.record = true});
    registra(13);
    registra(15);
    for (quint8 nonPersona : {0, 1}) {
        NomeNonPersona = nonPersona;
        auto f = apri();
        ASSERT_TRUE(scegli(*f, "NAME"));
        f->Buttons[3]->trigger();
        EXPECT_EQ(aperture.last(), nonPersona ? 15 : 13);
        EXPECT_TRUE(f->Scaricata());
    }
    EXPECT_EQ(aperture.size(), 2);
}

TEST_F(DizionarioFinestra, AnEventUnderAPersonInAListWindowWaitsForTheEventEditor) {
    sottoPersona();
    // The choice leaves the event editor waited for, which opens above the dictionary; no
    // catalogue of values opens for it.
    bool attesa = false;
    registra(4, [&] { attesa = FinestraTags != nullptr && static_cast<fmTags*>(FinestraTags)->EditoreChiesto() == 4; });
    registra(15);
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "BIRT"));
    ASSERT_EQ(ModoEvento, 1);
    f->Buttons[3]->trigger();
    EXPECT_EQ(aperture, QVector<int>{4});
    EXPECT_EQ(modi, QVector<Modo>{Modo::Nuovo});
    EXPECT_TRUE(attesa);
    EXPECT_FALSE(f->Scaricata());
    // The dictionary hands the next tag back.
    EXPECT_EQ(TipoSelettore, 11);
    EXPECT_EQ(NomeCorrente, NomeTag("BIRT") + ": ");
}

TEST_F(DizionarioFinestra, TheEditorAChoiceOpensGetsTheRecordOfTheOpeningValueNotTheSelection) {
    sottoPersona();
    Persona("I2", "Anna /Bianchi/", "F");
    QString idAperto;
    Apritori()[4] = [&](const Apertura& a) {
        idAperto = a.id;
        return EsitoFinestra{};
    };
    auto f = apri();
    // Another window moved the selection meanwhile: the choice still belongs to I1.
    Seleziona("I2");
    ASSERT_TRUE(scegli(*f, "BIRT"));
    f->Buttons[3]->trigger();
    EXPECT_EQ(idAperto, "I1");
}

TEST_F(DizionarioFinestra, AnotherTagOpensTheValuesCatalogueWithItsCaption) {
    sottoPersona();
    registra(15, {}, {.annullato = 1});   // closed without saving
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "OCCU"));
    ASSERT_EQ(ModoEvento, 0);
    f->Buttons[3]->trigger();
    EXPECT_EQ(aperture, QVector<int>{15});
    EXPECT_EQ(DidascaliaCatalogo, NomeTag("OCCU") + " " + VocStr(131) + " I1");
    EXPECT_FALSE(f->Scaricata());
}

TEST_F(DizionarioFinestra, AnObjectChosenInAListWindowOpensTheObjectEditorAndClosesTheDictionary) {
    sottoPersona();
    bool dizionarioSotto = false;
    registra(3, [&] { dizionarioSotto = FinestraTags != nullptr && static_cast<fmTags*>(FinestraTags)->EditoreChiesto() == 3; });
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "OBJE"));
    f->Buttons[3]->trigger();
    EXPECT_EQ(aperture, QVector<int>{3});
    // An object is a new row, whatever the mode the dictionary was opened in.
    EXPECT_EQ(modi, QVector<Modo>{Modo::NuovaRiga});
    EXPECT_TRUE(dizionarioSotto);
    EXPECT_TRUE(f->Scaricata());
}

TEST_F(DizionarioFinestra, AFlagForAnEditorNotBuiltDoesNotOutliveItsOpening) {
    sottoPersona();
    Apritori()[4] = nullptr;
    auto f = apri();
    ASSERT_TRUE(scegli(*f, "BIRT"));
    f->Buttons[3]->trigger();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9601});
    EXPECT_FALSE(EditorAperto[4]);
    EXPECT_FALSE(f->Scaricata());
}

}  // namespace
