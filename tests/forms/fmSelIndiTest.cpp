#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/SchedaIndividuo.h"
#include "forms/Schermata.h"
#include "lists/ElenchiRecord.h"
#include "lists/ModelloElenco.h"
#include "lists/RiempimentoElenchi.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "shell/Unita.h"
#include "store/Apertura.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/lists/fmSelIndi.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/shell/widgets/PresenterFinestre.h"
#include "ui/views/fmAlbero.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class SelIndi : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        RegistraElenchi();
        ImpostaSelezioneSegueLista(1);
        ListaVuota = 0;
        InfoRapidaPronta = false;
        GraficoSuSelezionato = false;
        apritorePrima = Apritori()[9];
    }
    void TearDown() override {
        ScaricaElenchi();
        Apritori()[9] = apritorePrima;
        StoreFixture::TearDown();
    }
    // Opens the individual list of a kind and runs dentro on it once it shows; a list
    // still shown afterwards is closed by its close box.
    // A list that shows again after an editor opened from it (ritorni counts those showings)
    // is closed by its close box.
    // Returns the pick's outcome. chiamante is the kind of the window that opens the list,
    // scelta the pick it opens it for.
    EsitoFinestra apri(const std::function<void(fmSelIndi*)>& dentro, int tipo = 9, int chiamante = -1,
                       std::optional<LegameInAttesa> scelta = std::nullopt) {
        bool corso = false;
        ritorni = 0;
        QTimer t;
        t.setInterval(10);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto* f = dynamic_cast<fmSelIndi*>(QApplication::activeModalWidget());
            if (!f || !f->isVisible() || sceltaInCorso) return;
            if (corso) {
                ++ritorni;
                f->close();
                return;
            }
            if (!f->Impostata()) {
                QEvent attiva(QEvent::WindowActivate);
                QApplication::sendEvent(f, &attiva);
            }
            corso = true;
            dentro(f);
            if (f->isVisible()) f->close();
        });
        t.start();
        Apertura apertura = AperturaVoce(AzioneInAttesa{});
        apertura.chiamante = chiamante;
        apertura.scelta = std::move(scelta);
        const EsitoFinestra esito = ApriElencoSelezione(TipoRecord::Tipo(tipo), apertura);
        if (StatoElenchi[9] != 0 && ElencoSelezione(9) && !corso) ADD_FAILURE() << "the list did not show";
        return esito;
    }
    int ritorni = 0;
    bool sceltaInCorso = false;   // the list shown for a choice inside the action: apri leaves it alone
    static QStringList chiaviVista(fmSelIndi* f) {
        QStringList k;
        for (int v = 0; v < f->Modello()->rowCount(); ++v) k << f->Modello()->Chiave(f->Modello()->RigaTabella(v));
        return k;
    }
    // Buttons enabled, by index.
    static QVector<int> accesi(fmSelIndi* f) {
        QVector<int> a;
        for (int i = 1; i < f->Buttons.size(); ++i)
            if (f->PulsanteAbilitato(i)) a << i;
        return a;
    }
    void clicRiga(fmSelIndi* f, const QString& id) {
        const QModelIndex i = f->Modello()->index(f->Modello()->RigaVista(f->RigaDaChiave(id)), 0);
        f->ListView1->scrollTo(i);
        QTest::mouseClick(f->ListView1->viewport(), Qt::LeftButton, {}, f->ListView1->visualRect(i).center());
    }
    // A double click on the row of id: its click, then the second press.
    void doppioClicRiga(fmSelIndi* f, const QString& id) {
        clicRiga(f, id);
        const QModelIndex i = f->Modello()->index(f->Modello()->RigaVista(f->RigaDaChiave(id)), 0);
        QTest::mouseDClick(f->ListView1->viewport(), Qt::LeftButton, {}, f->ListView1->visualRect(i).center());
    }
    // The right button clicked over the list: on its current row, or on its empty top.
    static void clicDestro(fmSelIndi* f) {
        const QModelIndex i = f->ListView1->currentIndex();
        const QPoint punto = i.isValid() ? f->ListView1->visualRect(i).center() : QPoint(10, 10);
        QTest::mouseClick(f->ListView1->viewport(), Qt::RightButton, {}, punto);
    }
    void dueIndividui() {
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Verdi/", "F");
    }
    QString archivio;
    Apritore apritorePrima;
};

TEST_F(SelIndi, TheToolbarCarriesTheKeysByIndex) {
    fmSelIndi f;
    const QStringList chiavi = {"", "ASCENDENTE", "DISCENDENTE", "INFORMAZIONI", "NUCLEO", "", "NUOVO", "APRI",
                                "SELEZIONA", "ELIMINA", "", "RELAZIONE", "IMPOSTAZIONI", "ANTEPRIMA", "", "OPZIONI"};
    ASSERT_EQ(f.Buttons.size(), 16);
    for (int i = 1; i <= 15; ++i) {
        EXPECT_EQ(f.Buttons[i] ? f.Buttons[i]->data().toString() : QString(), chiavi[i]) << i;
        if (f.Buttons[i]) EXPECT_EQ(f.IndicePulsante(chiavi[i]), i);
    }
    EXPECT_EQ(f.Buttons[7]->toolTip(), VocStr(92));
    EXPECT_EQ(f.Modello()->columnCount(), 5);
    EXPECT_TRUE(f.ListView1->uniformRowHeights());
}

TEST_F(SelIndi, BrowsingShowsEveryPersonAndTheCloseBoxOnlyHides) {
    dueIndividui();
    apri([&](fmSelIndi* f) {
        EXPECT_EQ(f->windowTitle(), QString("2 %1 %2").arg(VocStr(245), archivio));
        EXPECT_EQ(chiaviVista(f), (QStringList{"I2", "I1"}));
        EXPECT_EQ(f->Testo(f->RigaDaChiave("I1"), kColonnaCognome), "Rossi/");
        EXPECT_EQ(StatoElenchi[9], 1);
        ASSERT_FALSE(PilaFinestre.empty());
        EXPECT_EQ(PilaFinestre.back().genere, Elenco(TipoRecord::Indi));
        EXPECT_EQ(accesi(f), (QVector<int>{1, 2, 3, 4, 6, 7, 9, 11, 12, 13, 15}));
        EXPECT_EQ(ListaVuota, 0);
        EXPECT_EQ(ElencoVuoto, 0);
        EXPECT_EQ(f->Text1->toPlainText(), VocStr(34));
        EXPECT_EQ(f->Modello()->headerData(2, Qt::Horizontal).toString(), VocStr(493));
    });
    fmSelIndi* f = static_cast<fmSelIndi*>(ElencoSelezione(9));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(StatoElenchi[9], 2);
    EXPECT_EQ(f->NumeroRighe(), 2);
    EXPECT_TRUE(PilaFinestre.empty());
    EXPECT_FALSE(f->Impostata());
    EXPECT_EQ(EsitoAnnullato, 0);
    // Opened by a family editor, the close box cancels the choice.
    apri([](fmSelIndi*) {}, 9, TipoRecord::Fam);
    EXPECT_EQ(EsitoAnnullato, 1);
}

TEST_F(SelIndi, ReopeningReadsTheArchiveOnlyWhenItsStampIsNotTheCurrentArchive) {
    dueIndividui();
    apri([](fmSelIndi*) {});
    Persona("I3", "Carlo /Neri/", "M");     // written behind the list's back
    int righe = 0;
    apri([&](fmSelIndi* f) { righe = f->NumeroRighe(); });
    EXPECT_EQ(righe, 2);                    // no query: the rows kept
    // The archive-reloaded notice of a bulk job on this archive blanks the stamp.
    AvvisaArchivio(archivio);
    EXPECT_EQ(ElencoSelezione(9)->Archivio(), "");
    apri([&](fmSelIndi* f) { righe = f->NumeroRighe(); });
    EXPECT_EQ(righe, 3);
    // An archive whose name differs only in letter case is another archive.
    const QString altro = apriArchivioNuovo("PROVA.rdb");
    Persona("I9", "Zeno /Blu/");
    QString titolo;
    apri([&](fmSelIndi* f) {
        righe = f->NumeroRighe();
        titolo = f->windowTitle();
    });
    EXPECT_EQ(righe, 1);
    EXPECT_EQ(titolo, QString("1 %1 %2").arg(VocStr(245), altro));
    EXPECT_EQ(ElencoSelezione(9)->Archivio(), altro);
}

TEST_F(SelIndi, AListAlreadyShownAndTheTagDictionaryCancel) {
    dueIndividui();
    quint8 esito = 0;
    apri([&](fmSelIndi*) {
        ApriElencoSelezione(TipoRecord::Tipo(9), AperturaVoce(AzioneInAttesa{}));
        esito = EsitoAnnullato;
    });
    EXPECT_EQ(esito, 1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{33});
    // The tag dictionary closed by its close box leaves the choice cancelled.
    bool mostrato = false;
    auto chiudi = test::QuandoAppare("fmTags", [&](QWidget* w) {
        mostrato = StatoElenchi[11] == 1;
        w->close();
    });
    ApriElencoSelezione(TipoRecord::Tipo(11), AperturaVoce(AzioneInAttesa{}));
    EXPECT_TRUE(mostrato);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(StatoElenchi[11], 0);
    TipoRecordCorrente = 11;
    EXPECT_EQ(NomeFormSelezione(), "");
}

// The pick hands back its own outcome, whatever an earlier step left in the flag: the
// list left by its close box without a choice of a person is not cancelled (no family
// editor waits for one), a list already shown further down is, and so is a list with no
// archive to read; the flag the menus read says the same.
TEST_F(SelIndi, ThePickHandsBackItsOwnOutcome) {
    dueIndividui();
    {
        auto chiudi = QuandoAppare("fmSelIndi", [](QWidget* w) { w->close(); });
        EsitoAnnullato = 1;   // left by an earlier step
        const EsitoFinestra lasciata = ApriElencoSelezione(TipoRecord::Tipo(9), AperturaVoce(AzioneInAttesa{}));
        EXPECT_TRUE(lasciata.Salvato());
        EXPECT_EQ(EsitoAnnullato, 0);
    }
    EsitoFinestra giaMostrata;
    EsitoAnnullato = 0;
    apri([&](fmSelIndi*) { giaMostrata = ApriElencoSelezione(TipoRecord::Tipo(9), AperturaVoce(AzioneInAttesa{})); });
    EXPECT_TRUE(giaMostrata.Annullato());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{33});

    ArchivioCorrente = env.path("manca.rdb");
    DbArchivio.reset();
    EsitoAnnullato = 0;
    EXPECT_TRUE(ApriElencoSelezione(TipoRecord::Tipo(9), AperturaVoce(AzioneInAttesa{})).Annullato());
    EXPECT_EQ(EsitoAnnullato, 1);
}

// A showing starts with its pick done. The list cancels the choice itself when the person
// to open is gone meanwhile; the next action run in it (a click on a row) decides anew,
// and so does its next showing once the editor opened from it has closed, cancelled or
// not. The pick takes what the list decided and leaves none in it.
TEST_F(SelIndi, TheListsOwnCancelHoldsUntilTheNextActionOrShowing) {
    dueIndividui();
    Persona("I3", "Carlo /Neri/", "M");
    Persona("I4", "Dora /Neri/", "F");
    const auto sparito = [&](fmSelIndi* f, const QString& id) {
        clicRiga(f, id);
        DbArchivio->Execute("DELETE FROM Individuo WHERE IndiId = ?", {id});
        f->Buttons[f->IndicePulsante("APRI")]->trigger();
    };
    EsitoFinestra esito = apri([&](fmSelIndi* f) { sparito(f, "I3"); });
    EXPECT_TRUE(esito.Annullato());
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_FALSE(ElencoSelezione(9)->Esito().annullato.has_value());

    esito = apri([&](fmSelIndi* f) {
        sparito(f, "I4");
        clicRiga(f, "I2");
    });
    EXPECT_TRUE(esito.Salvato());
    EXPECT_EQ(EsitoAnnullato, 0);

    int aperture = 0;
    Apritori()[9] = [&] {
        ++aperture;
        return EsitoFinestra{.annullato = 1};
    };
    esito = apri([&](fmSelIndi* f) {
        clicRiga(f, "I2");
        f->Buttons[f->IndicePulsante("APRI")]->trigger();
    });
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(ritorni, 1);
    EXPECT_TRUE(esito.Salvato());
    EXPECT_EQ(EsitoAnnullato, 0);
}

TEST_F(SelIndi, NoArchiveShowsNothing) {
    ArchivioCorrente = env.path("manca.rdb");
    DbArchivio.reset();
    ApriElencoSelezione(TipoRecord::Tipo(9), AperturaVoce(AzioneInAttesa{}));
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(ElencoSelezione(9), nullptr);
}

TEST_F(SelIndi, AnEmptyArchiveBrowsesInTheEmptyModeAndChoosesInTheChoosingMode) {
    struct Caso {
        quint8 segue;
        QVector<int> accesi;
    };
    const Caso casi[] = {{1, {6, 15}}, {0, {6, 8, 15}}};
    for (const Caso& c : casi) {
        ImpostaSelezioneSegueLista(c.segue);
        QVector<int> a;
        apri([&](fmSelIndi* f) { a = accesi(f); });
        EXPECT_EQ(a, c.accesi) << int(c.segue);
        EXPECT_EQ(ListaVuota, 1);
        EXPECT_EQ(ElencoVuoto, 1);
    }
    int modo = 0;
    static_cast<fmSelIndi*>(ElencoSelezione(9))->fmSelIndiPulsanti(modo);
    EXPECT_EQ(modo, 2);
}

// The main window's menus as a right click on a list reaches them.
class MenuSeleziona : public MenuDomo {
public:
    QMap<QString, bool> voci;
    QStringList popup;
    bool VoceAbilitata(const QString& m, int i) const override { return voci.value(QStringLiteral("%1 %2").arg(m).arg(i)); }
    void AbilitaVoce(const QString& m, int i, bool a) override { voci[QStringLiteral("%1 %2").arg(m).arg(i)] = a; }
    bool VoceSpuntata(const QString&, int) const override { return false; }
    void SpuntaVoce(const QString&, int, bool) override {}
    std::optional<EsitoMenu> MostraPopup(const QString& menu, const QString& finestra) override {
        popup << menu + ' ' + finestra;
        return std::nullopt;
    }
    int NodiArchivio() const override { return 0; }
    void RimuoviNodoArchivio() override {}
    bool PulsantePremuto(int) const override { return false; }
    void ImpostaPulsante(int, bool, int) override {}
    void AggiornaBarraStato() override {}
};

// While a list waits for a choice, its right-click popup is the main window's
// "Seleziona" menu: "Seleziona" only when there is a row to choose, "Nuovo" always.
TEST_F(SelIndi, ARightClickWhileChoosingOffersSelezionaOnlyWithRows) {
    ImpostaSelezioneSegueLista(0);
    for (bool conRighe : {false, true}) {
        SCOPED_TRACE(conRighe);
        if (conRighe) {
            dueIndividui();
            DimenticaArchivioElenchi();
        }
        MenuSeleziona menu;
        MenuPrincipale = &menu;
        apri([&](fmSelIndi* f) { clicDestro(f); });
        MenuPrincipale = nullptr;
        EXPECT_EQ(menu.popup, QStringList{"mnuSeleziona fmSelIndi"});
        EXPECT_EQ(menu.voci.value("mnuSelezionaItem 1"), conRighe);
        EXPECT_TRUE(menu.voci.value("mnuSelezionaItem 2"));
        EXPECT_EQ(ContestoMenu, 13);
    }
}

TEST_F(SelIndi, ARowClickSetsTheCurrentRecordOnlyWhileBrowsing) {
    dueIndividui();
    for (quint8 segue : {quint8(1), quint8(0)}) {
        ImpostaSelezioneSegueLista(segue);
        Seleziona("X");
        CambiaSelezione({.riga = QString(), .didascalia = QString()});
        apri([&](fmSelIndi* f) {
            Seleziona("X");
            clicRiga(f, "I1");
        });
        EXPECT_EQ(SelezioneScelta[0], "I1") << int(segue);
        EXPECT_EQ(SelezioneScelta[1], "Mario /Rossi/");
        EXPECT_EQ(ui->panels.value(3), "I1");
        EXPECT_EQ(IdCorrente, segue == 1 ? "I1" : "X");
        EXPECT_EQ(IdCollegato, IdCorrente);
    }
}

TEST_F(SelIndi, TheSortColumnOutlivesARefill) {
    Persona("I1", "Anna /Rossi/", "M");
    Persona("I2", "Bruno /Verdi/", "F");
    Persona("I3", "Carlo /Bianchi/", "M");
    QStringList prima, dopo;
    apri([&](fmSelIndi* f) {
        ClicIntestazione(f->ListView1->header(), kColonnaSesso);
        prima = chiaviVista(f);
        ClicIntestazione(f->ListView1->header(), kColonnaSesso);
        EXPECT_EQ(chiaviVista(f), (QStringList{"I1", "I3", "I2"}));   // reversed, ties keep their order
        ClicIntestazione(f->ListView1->header(), kColonnaSesso);
    });
    EXPECT_EQ(prima, (QStringList{"I2", "I1", "I3"}));
    DimenticaArchivioElenchi();
    Persona("I4", "Dario /Neri/", "F");
    apri([&](fmSelIndi* f) {
        dopo = chiaviVista(f);
        EXPECT_EQ(f->ListView1->header()->sortIndicatorSection(), kColonnaSesso);
    });
    EXPECT_EQ(dopo, (QStringList{"I2", "I4", "I1", "I3"}));
}

TEST_F(SelIndi, ChartButtonsCancelWithTheListHidden) {
    dueIndividui();
    for (int pulsante : {12, 13}) {
        GraficoSuSelezionato = false;
        bool nascosta = false;
        apri([&](fmSelIndi* f) {
            f->Buttons[pulsante]->trigger();
            nascosta = !f->isVisible();
        });
        EXPECT_TRUE(nascosta) << pulsante;
        EXPECT_EQ(EsitoAnnullato, 1);
        EXPECT_EQ(StatoElenchi[9], 2);
        EXPECT_EQ(GraficoSuSelezionato, pulsante == 12);
        EXPECT_TRUE(ElencoSelezione(9)->isEnabled());
        // The chart set-up and the preview they opened go with the test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (w->objectName() == "fmSetPrint" || w->objectName() == "fmAnteprima")) w->close();
        QApplication::processEvents();
    }
}

TEST_F(SelIndi, ALowWindowGrowsToItsMinimumHeight) {
    dueIndividui();
    const float tpp = TwipPerPixelSchermo();
    apri([&](fmSelIndi* f) {
        f->resize(600, 100);
        QApplication::processEvents();
        EXPECT_NEAR(f->height() * tpp, 3215, tpp);
        EXPECT_NEAR(f->ListView1->height() * tpp, 800, tpp);
        EXPECT_NEAR(f->ListView1->width() * tpp, 600 * tpp - 250, tpp);
    });
}

TEST_F(SelIndi, DeletingTheLastPersonEmptiesABrowsingListOnly) {
    struct Caso {
        quint8 segue;
        QVector<int> accesi;
    };
    const Caso casi[] = {{1, {6, 15}}, {0, {6, 8, 15}}};
    for (const Caso& c : casi) {
        ScaricaElenchi();
        Persona("I1", "Mario /Rossi/", "M");
        ImpostaSelezioneSegueLista(c.segue);
        QVector<int> a;
        int righe = -1;
        apri([&](fmSelIndi* f) {
            DbArchivio->Execute("DELETE FROM Individuo WHERE IndiId = 'I1'");
            AvvisaRecord(9, "I1", CambioRecord::Eliminato);
            righe = f->NumeroRighe();
            a = accesi(f);
        });
        EXPECT_EQ(righe, 0);
        EXPECT_EQ(a, c.accesi) << int(c.segue);
    }
}

TEST_F(SelIndi, ANewPersonIsAddedAtItsSortedPlaceAndSelected) {
    dueIndividui();
    apri([&](fmSelIndi* f) {
        Persona("I3", "Bruno /Neri/", "M");
        AvvisaRecord(9, "I3", CambioRecord::Creato);
        EXPECT_EQ(chiaviVista(f), (QStringList{"I2", "I3", "I1"}));
        EXPECT_EQ(f->RigaSelezionata(), f->RigaDaChiave("I3"));
        EXPECT_EQ(f->Testo(f->RigaDaChiave("I3"), kColonnaStato), VocStr(90));
    });
}

TEST_F(SelIndi, OpenOpensNoEditorForAPersonGoneMeanwhile) {
    dueIndividui();
    int aperture = 0;
    Apertura aperta;
    Apritori()[9] = [&](const Apertura& a) {
        ++aperture;
        aperta = a;
        return EsitoFinestra{};
    };
    bool visibile = false;
    apri([&](fmSelIndi* f) {
        clicRiga(f, "I1");
        DbArchivio->Execute("DELETE FROM Individuo WHERE IndiId = 'I1'");
        f->Buttons[7]->trigger();
        visibile = f->isVisible();
    });
    EXPECT_EQ(aperture, 0);
    EXPECT_TRUE(visibile);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{55});   // the selection check says the record is gone
    apri([&](fmSelIndi* f) {
        doppioClicRiga(f, "I2");      // browsing: the double click opens
        visibile = f->isVisible();
    });
    EXPECT_EQ(aperture, 1);
    EXPECT_FALSE(visibile);
    EXPECT_EQ(ritorni, 1);            // the list came back once the editor had closed
    EXPECT_EQ(IdCorrente, "I2");
    EXPECT_EQ(aperta.modo, ModoFinestra::Campo);
    EXPECT_EQ(aperta.id, "I2");   // the row clicked
}

// "Elimina" works on the row chosen: its person becomes the current record with the
// person's tag (the list gives the tag back when it closes), and the deletion, answered
// yes, takes that person and no other.
TEST_F(SelIndi, DeleteWorksOnTheChosenRowAsThePersonsSelection) {
    dueIndividui();
    SelezionaTag("NOTE");
    ui->messageAnswers = {6, 6};
    QString tag;
    apri([&](fmSelIndi* f) {
        clicRiga(f, "I2");
        f->Buttons[f->IndicePulsante("ELIMINA")]->trigger();
        tag = TagCorrente;
    });
    EXPECT_EQ(tag, "INDI");
    EXPECT_FALSE(ui->messages.isEmpty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = ?", {"I2"}), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = ?", {"I1"}), 1);
    EXPECT_EQ(TagCorrente, "NOTE");
}

// The same deletion asked with the real message box and answered with its keys: No (N)
// keeps the person chosen and asks nothing more; Esc does the same; Sì (S) deletes that
// person and no other.
TEST_F(SelIndi, DeletingAPersonIsAnsweredWithTheBoxsKeys) {
    auto copione = installPresenter(nullptr);
    InstallaPresenterFinestre(nullptr);
    struct Caso {
        const char* nome;
        QList<int> tasti;
        bool eliminata;
    };
    const Caso casi[] = {{"no", {Qt::Key_N}, false}, {"cancel", {Qt::Key_Escape}, false}, {"yes", {Qt::Key_S}, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        dueIndividui();
        QStringList testi;
        apri([&](fmSelIndi* f) {
            auto risposte = RispondiConTasti(c.tasti, testi);
            clicRiga(f, "I2");
            QWidget* b = f->Toolbar1->widgetForAction(f->Buttons[f->IndicePulsante("ELIMINA")]);
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
        });
        ASSERT_FALSE(testi.isEmpty());
        EXPECT_TRUE(testi[0].contains("I2")) << testi[0].toStdString();
        if (!c.eliminata) EXPECT_EQ(testi.size(), 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = ?", {"I2"}), c.eliminata ? 0 : 1)
            << testi.join(" | ").toStdString();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = ?", {"I1"}), 1);
        DbArchivio->Execute("DELETE FROM Individuo");
        ScaricaElenchi();
    }
    installPresenter(std::move(copione));
}

TEST_F(SelIndi, AFillingThatFailsIsReportedOnceAndReadAgainNextTime) {
    Persona("I1", "Mario /Rossi/", "M");
    DbArchivio->Execute("DROP TABLE Individuo");
    QString stampo = "x";
    apri([&](fmSelIndi* f) { stampo = f->Archivio(); });
    EXPECT_EQ(stampo, "");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    apri([](fmSelIndi*) {});
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{59, 59}));
}

TEST_F(SelIndi, ChoosingHandsTheRowBackAndKeepsTheRows) {
    dueIndividui();
    ImpostaSelezioneSegueLista(0);
    // An editor's pick: the person chosen goes back to it in the outcome.
    const LegameInAttesa perEditore{.selettore = 9, .elenco = 9, .alChiamante = true};
    bool visibile = true;
    const EsitoFinestra esito = apri(
        [&](fmSelIndi* f) {
            doppioClicRiga(f, "I2");      // choosing: the double click selects
            visibile = f->isVisible();
        },
        9, TipoRecord::Indi, perEditore);
    EXPECT_FALSE(visibile);           // and the list closes on the choice
    EXPECT_EQ(StatoElenchi[9], 2);
    EXPECT_EQ(SelezioneScelta[0], "I2");
    EXPECT_EQ(esito.scelto, "I2");
    EXPECT_EQ(ElencoSelezione(9)->NumeroRighe(), 2);
    EXPECT_TRUE(PilaFinestre.empty());
}

}  // namespace

TEST_F(SelIndi, TheInformationBoxShowsThePersonsSummaryWithChildrenAndParents) {
    dueIndividui();
    Persona("I3", "Luca /Rossi/", "M");
    Persona("I4", "Sara /Neri/", "F");
    FamigliaProva("F1", "I1", "I2", {"I3"});
    FamigliaProva("F2", "I3", "I4");
    Riga("I3", "OCCU", 30000000, {}, "Fabbro");
    MostraProfessione = 1;
    MostraConiuge = 1;
    apri([&](fmSelIndi* f) {
        InfoRapidaPronta = true;
        clicRiga(f, "I3");
        const QString testo = f->Text1->toPlainText();
        EXPECT_TRUE(testo.startsWith("Luca /Rossi/")) << qPrintable(testo);
        EXPECT_TRUE(testo.contains("Fabbro"));
        EXPECT_TRUE(testo.contains(VocStr(241) + ": Sara /Neri/"));
        EXPECT_TRUE(testo.contains(VocStr(305)));              // the new family has no children
        EXPECT_TRUE(testo.contains(VocStr(351) + ": "));
        EXPECT_TRUE(testo.contains(QRegularExpression(VocStr(351) + ": (Mario /Rossi/, Anna /Verdi/|Anna /Verdi/, Mario /Rossi/)")));
        // No comma after the last name of a line, nor at the end.
        EXPECT_FALSE(testo.contains(",\r\n"));
        EXPECT_FALSE(testo.contains(", \r\n"));
        EXPECT_FALSE(testo.trimmed().endsWith(QLatin1Char(',')));
        EXPECT_FALSE(InfoRapidaPronta);
    });
    MostraProfessione = 0;
    MostraConiuge = 0;
}

// The information box shown for a row by F7 goes with the current row: moved by the
// arrow keys, by End, by typing, it describes the row the list is on; a list read again
// shows its hint until F7 (or a row held under the pointer) asks again.
TEST_F(SelIndi, TheInformationBoxFollowsTheCurrentRow) {
    dueIndividui();
    Persona("I3", "Luca /Bianchi/", "M");
    const QString linguaPrima = CodiceLingua;
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        // The language as the program changes it: the summaries' labels read again.
        CodiceLingua = QString::fromLatin1(lingua);
        DimenticaEtichetteSchede();
        apri([&](fmSelIndi* f) {
            const QStringList righe = chiaviVista(f);
            ASSERT_EQ(righe.size(), 3);
            auto descrive = [f](const QString& id) { return f->Text1->toPlainText().startsWith(NomeIndividuo(id)); };
            clicRiga(f, righe[0]);
            EXPECT_EQ(f->Text1->toPlainText(), VocStr(34));
            QTest::keyClick(f->ListView1, Qt::Key_F7);
            EXPECT_TRUE(descrive(righe[0])) << qPrintable(f->Text1->toPlainText());
            QTest::keyClick(f->ListView1, Qt::Key_Down);
            EXPECT_TRUE(descrive(righe[1])) << qPrintable(f->Text1->toPlainText());
            Schermata(f, QStringLiteral("h111d-elenco-informazioni-%1").arg(CodiceLingua == "2" ? "en" : "it"));
            QTest::keyClick(f->ListView1, Qt::Key_End);
            EXPECT_TRUE(descrive(righe[2])) << qPrintable(f->Text1->toPlainText());
            // Typing the first letters of the first row's name goes there, and so does the box.
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
            QTest::keyClicks(f->ListView1, NomeIndividuo(righe[0]).left(3));
            EXPECT_TRUE(descrive(righe[0])) << qPrintable(f->Text1->toPlainText());
            // Read again, the list shows its hint, which a move leaves in place.
            f->RiempiElenco();
            QTest::keyClick(f->ListView1, Qt::Key_Down);
            EXPECT_EQ(f->Text1->toPlainText(), VocStr(34));
        });
    }
    CodiceLingua = linguaPrima;
    DimenticaEtichetteSchede();
}

// The information box describing a person (F7) when the list is left goes on describing
// the person the list highlights when it is shown again; left with its hint, the list
// keeps the hint until F7.
TEST_F(SelIndi, ShownAgainTheInformationBoxDescribesTheHighlightedPerson) {
    dueIndividui();
    for (const bool informazioni : {false, true}) {
        SCOPED_TRACE(informazioni);
        apri([&](fmSelIndi* f) {
            clicRiga(f, "I1");
            if (informazioni) QTest::keyClick(f->ListView1, Qt::Key_F7);
        });
        QString mostrato, evidenziato;
        apri([&](fmSelIndi* f) {
            mostrato = f->Text1->toPlainText();
            evidenziato = f->IdEvidenziato();
            Schermata(f, QStringLiteral("133-elenco-riaperto-informazioni-%1").arg(informazioni ? "si" : "no"));
        });
        ASSERT_FALSE(evidenziato.isEmpty());
        if (informazioni) EXPECT_TRUE(mostrato.startsWith(NomeIndividuo(evidenziato))) << qPrintable(mostrato);
        else EXPECT_EQ(mostrato, VocStr(34));
    }
}

// Typing in the ID column goes to the row whose ID is the one typed before a longer one
// that starts with it, wherever the search starts: with I668 current, "I171" finds I171,
// not the I1710 that comes after I668; "I1710" then finds I1710.
TEST_F(SelIndi, TypingAnIdFindsThatIdBeforeALongerOne) {
    for (const char* id : {"I1", "I17", "I171", "I668", "I1710", "I1711"}) Persona(id, QStringLiteral("P%1 /Rossi/").arg(id), "M");
    apri([&](fmSelIndi* f) {
        // Sorted by ID, by a click on its header: I668 comes before I1710.
        QHeaderView* h = f->ListView1->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(kColonnaId) + h->sectionSize(kColonnaId) / 2, h->height() / 2));
        ASSERT_EQ(chiaviVista(f), (QStringList{"I1", "I17", "I171", "I668", "I1710", "I1711"}));
        auto corrente = [f] { return f->Modello()->Chiave(f->RigaSelezionata()); };
        auto digita = [f](const QString& testo) {
            // A pause longer than the keyboard interval starts a new search.
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
            QTest::keyClicks(f->ListView1, testo);
        };
        // A click on I668's ID cell: the ID column is the one searched.
        const QModelIndex cella = f->Modello()->index(f->Modello()->RigaVista(f->RigaDaChiave("I668")), kColonnaId);
        f->ListView1->scrollTo(cella);
        QTest::mouseClick(f->ListView1->viewport(), Qt::LeftButton, {}, f->ListView1->visualRect(cella).center());
        ASSERT_EQ(corrente(), "I668");
        digita("I171");
        EXPECT_EQ(corrente(), "I171");
        digita("I1710");
        EXPECT_EQ(corrente(), "I1710");
        digita("i17");
        EXPECT_EQ(corrente(), "I17");
        // Without an exact match, the first that starts with it after the current row.
        digita("I171");
        EXPECT_EQ(corrente(), "I171");
        digita("I1711");
        EXPECT_EQ(corrente(), "I1711");
        digita("I66");
        EXPECT_EQ(corrente(), "I668");
    });
}

// A list longer than its first screen: the first screen holds the first rows of the whole
// list in the list's order, whatever the sort column and order; the rest follows.
TEST_F(SelIndi, TheFirstScreenHoldsTheFirstRowsOfTheWholeListInItsOrder) {
    const char* const nomi[] = {"Anna /Rossi/", "anna /rossi/", "Mario", "//", "Bruno /Verdi/", "carlo /Bianchi/",
                                "Anna /Bianchi/", "Zeno /", "/Neri/", "Dario /Neri/ Jr"};
    const char* const sessi[] = {"M", "F", "m", "", "F"};
    const int n = FinestraElenco::kRighePrimaSchermata + 57;
    DbArchivio->BeginTrans();
    for (int i = 1; i <= n; ++i) {
        const QVariant nome = i % 23 == 0 ? QVariant() : QVariant(QString::fromLatin1(nomi[(i * 7) % 10]));
        const QVariant sesso = i % 11 == 0 ? QVariant() : QVariant(QString::fromLatin1(sessi[i % 5]));
        DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)",
                            {QString("I%1").arg(i), nome, sesso});
    }
    DbArchivio->CommitTrans();
    fmSelIndi f;
    for (int colonna = 0; colonna < kColonneIndividui; ++colonna) {
        for (Qt::SortOrder ordine : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            SCOPED_TRACE(testing::Message() << "column " << colonna << (ordine == Qt::AscendingOrder ? " up" : " down"));
            f.Modello()->sort(colonna, ordine);
            ASSERT_TRUE(f.RiempiElenco());
            const QStringList tutte = chiaviVista(&f);
            ASSERT_EQ(tutte.size(), n);
            bool completo = true;
            ASSERT_TRUE(f.RiempiElencoApertura(completo));
            EXPECT_FALSE(completo);
            EXPECT_TRUE(f.RestoInAttesa());
            EXPECT_EQ(chiaviVista(&f), tutte.mid(0, FinestraElenco::kRighePrimaSchermata));
            EXPECT_EQ(ElencoVuoto, 0);
            f.CompletaRiempimento();
            EXPECT_FALSE(f.RestoInAttesa());
            EXPECT_EQ(chiaviVista(&f), tutte);
            EXPECT_EQ(f.Archivio(), archivio);
        }
    }
}

// Opened on such an archive, the list shows, reads the rest once drawn and only then
// counts as holding the archive; the row chosen on the first screen stays chosen.
TEST_F(SelIndi, ALongListIsStampedOnceEveryRowIsIn) {
    const int n = FinestraElenco::kRighePrimaSchermata + 1;
    DbArchivio->BeginTrans();
    for (int i = 1; i <= n; ++i)
        DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, 'M')",
                            {QString("I%1").arg(i), QString("Nome%1 /Cognome/").arg(i, 4, 10, QChar('0'))});
    DbArchivio->CommitTrans();
    int righe = 0;
    QString stampo, titolo;
    apri([&](fmSelIndi* f) {
        f->SelezionaRiga(f->RigaDaChiave("I7"));
        for (int k = 0; k < 500 && f->RestoInAttesa(); ++k) QTest::qWait(10);
        righe = f->NumeroRighe();
        stampo = f->Archivio();
        titolo = f->windowTitle();
        EXPECT_EQ(f->Testo(f->RigaSelezionata(), kColonnaId), "I7");
    });
    EXPECT_EQ(righe, n);
    EXPECT_EQ(stampo, archivio);
    EXPECT_EQ(titolo, QString("%1 %2 %3").arg(n).arg(VocStr(245), archivio));
    // A first screen read while the list is hidden leaves no stamp: the next opening reads again.
    DimenticaArchivioElenchi();
    fmSelIndi* f = static_cast<fmSelIndi*>(ElencoSelezione(9));
    bool completo = true;
    ASSERT_TRUE(f->RiempiElencoApertura(completo));
    EXPECT_EQ(f->Archivio(), "");
    apri([&](fmSelIndi* g) {
        for (int k = 0; k < 500 && g->RestoInAttesa(); ++k) QTest::qWait(10);
        righe = g->NumeroRighe();
    });
    EXPECT_EQ(righe, n);
}

namespace {

TEST_F(SelIndi, EnterAndADoubleClickChooseTheRowWhileChoosing) {
    struct Caso {
        const char* nome;
        std::function<void(fmSelIndi*)> scegli;
    };
    const Caso casi[] = {
        {"Enter", [this](fmSelIndi* f) {
             clicRiga(f, "I2");
             QTest::keyClick(f->ListView1, Qt::Key_Return);
         }},
        {"keypad Enter", [this](fmSelIndi* f) {
             clicRiga(f, "I2");
             QTest::keyClick(f->ListView1, Qt::Key_Enter);
         }},
        {"a double click on the row", [](fmSelIndi* f) {
             const QModelIndex i = f->Modello()->index(f->Modello()->RigaVista(f->RigaDaChiave("I2")), 0);
             const QPoint punto = f->ListView1->visualRect(i).center();
             QTest::mouseClick(f->ListView1->viewport(), Qt::LeftButton, {}, punto);
             QTest::mouseDClick(f->ListView1->viewport(), Qt::LeftButton, {}, punto);
         }},
    };
    dueIndividui();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ImpostaSelezioneSegueLista(0);
        CambiaSelezione({.riga = QString()});
        bool seleziona = false, apriVisibile = true;
        const EsitoFinestra esito = apri([&](fmSelIndi* f) {
            // Seleziona stands on the toolbar, not in its overflow; what cannot be used
            // while choosing leaves room for it.
            QWidget* b = f->Toolbar1->widgetForAction(f->Buttons[8]);
            seleziona = b && b->isVisible() && f->Toolbar1->rect().contains(b->geometry());
            QWidget* a = f->Toolbar1->widgetForAction(f->Buttons[7]);
            apriVisibile = a && a->isVisible();
            if (c.scegli && QString(c.nome) == QLatin1String("Enter")) {
                clicRiga(f, "I2");
                Schermata(f, QStringLiteral("h82-lista-selezione"));
            }
            c.scegli(f);
        }, 9, TipoRecord::Indi, LegameInAttesa{.selettore = 9, .elenco = 9, .alChiamante = true});
        EXPECT_TRUE(seleziona);
        EXPECT_FALSE(apriVisibile);
        EXPECT_EQ(StatoElenchi[9], 2);
        EXPECT_EQ(SelezioneScelta[0], "I2");
        EXPECT_EQ(esito.scelto, "I2");
        EXPECT_EQ(ritorni, 0);
    }
    // Browsing shows every button again.
    ImpostaSelezioneSegueLista(1);
    bool tutti = false;
    apri([&](fmSelIndi* f) {
        tutti = true;
        for (QAction* a : f->Buttons)
            if (a) tutti = tutti && a->isVisible();
    });
    EXPECT_TRUE(tutti);
}

TEST_F(SelIndi, AnEditorOpenedFromTheListHidesItAndTheListComesBack) {
    dueIndividui();
    bool visibileNellEditor = true;
    Apritori()[9] = [&] {
        auto* f = ElencoSelezione(9);
        visibileNellEditor = f && f->isVisible();
        return EsitoFinestra{};
    };
    int volte = 0;
    apri([&](fmSelIndi* f) {
        clicRiga(f, "I1");
        ++volte;
        QTest::keyClick(f->ListView1, Qt::Key_Return);   // browsing: Enter opens the person
    });
    EXPECT_EQ(volte, 1);
    EXPECT_FALSE(visibileNellEditor);
    EXPECT_EQ(ritorni, 1);
    EXPECT_EQ(IdCorrente, "I1");
    EXPECT_EQ(StatoElenchi[9], 2);
    EXPECT_TRUE(PilaFinestre.empty());
}

// The editor opened from the list decides, by the outcome it hands back, whether a list
// read anew shows again: saved, the list comes back with its rows; cancelled, the list
// stays hidden and its showing ends cancelled.
TEST_F(SelIndi, AListReadAnewAfterItsEditorComesBackOnlyWhenTheEditorDidNotCancel) {
    dueIndividui();
    for (const bool annullato : {false, true}) {
        SCOPED_TRACE(annullato);
        Apritori()[9] = [annullato] {
            // The archive changed meanwhile: the list reads its rows anew.
            if (auto* f = ElencoSelezione(9)) f->ImpostaArchivio(QString());
            return EsitoFinestra{.annullato = quint8(annullato ? 1 : 0)};
        };
        const EsitoFinestra esito = apri([this](fmSelIndi* f) {
            clicRiga(f, "I1");
            f->Buttons[f->IndicePulsante("APRI")]->trigger();
        });
        EXPECT_EQ(ritorni, annullato ? 0 : 1);
        EXPECT_EQ(esito.Annullato(), annullato);
        ScaricaElenchi();
    }
}

TEST_F(SelIndi, TheListKeepsItsSizeAndColumnWidthsAcrossFillingsAndRuns) {
    dueIndividui();
    apri([](fmSelIndi* f) {
        f->resize(611, 433);
        f->ListView1->setColumnWidth(0, 222);
        f->ListView1->setColumnWidth(2, 77);
    });
    // A refill (another archive stamp) and a new showing.
    ElencoSelezione(9)->ImpostaArchivio(QString());
    QSize dimensione;
    int larga = 0, stretta = 0;
    auto misura = [&](fmSelIndi* f) {
        dimensione = f->size();
        larga = f->ListView1->columnWidth(0);
        stretta = f->ListView1->columnWidth(2);
    };
    apri(misura);
    EXPECT_EQ(dimensione.width(), 611);
    EXPECT_EQ(larga, 222);
    EXPECT_EQ(stretta, 77);
    // The next run makes the window anew from the settings.
    ScaricaElenchi();
    dimensione = {};
    larga = stretta = 0;
    apri(misura);
    EXPECT_EQ(dimensione.width(), 611);
    EXPECT_EQ(larga, 222);
    EXPECT_EQ(stretta, 77);
}

TEST_F(SelIndi, IdsSortByNumberAndSurnamesShowWithoutSlashes) {
    for (int i : {10, 2, 1, 21, 3}) Persona(QStringLiteral("I%1").arg(i), QStringLiteral("Nome%1 /Cognome%1/").arg(i), "M");
    QStringList chiavi;
    QString cognome;
    apri([&](fmSelIndi* f) {
        f->Modello()->sort(kColonnaId, Qt::AscendingOrder);
        chiavi = chiaviVista(f);
        const QModelIndex i = f->Modello()->index(f->Modello()->RigaVista(f->RigaDaChiave("I2")), kColonnaCognome);
        cognome = f->ListView1->model()->data(i).toString();
        // Taking the row still gives the whole stored name.
        clicRiga(f, "I2");
        EXPECT_EQ(SelezioneScelta[1], "Nome2 /Cognome2/");
    });
    EXPECT_EQ(chiavi, (QStringList{"I1", "I2", "I3", "I10", "I21"}));
    EXPECT_EQ(cognome, "Cognome2");
}

}  // namespace

namespace {

// Opening a chart tree from the list leaves the tree in reach: the list steps aside and
// stays hidden (loaded, its rows kept) until it is opened again.
TEST_F(SelIndi, OpeningATreeLetsTheListStepAside) {
    dueIndividui();
    for (int pulsante : {1, 2}) {
        SCOPED_TRACE(pulsante);
        bool albero = false;
        // Opened for browsing, as the toolbar's button opens it: the tree opened the time
        // before took the selection for itself.
        ImpostaSelezioneSegueLista(1);
        apri([&](fmSelIndi* f) {
            clicRiga(f, "I1");
            f->Buttons[pulsante]->trigger();
            albero = AlberoAttivo() != nullptr;
        });
        EXPECT_TRUE(albero);
        EXPECT_EQ(ritorni, 0);   // the list did not show again over the tree
        EXPECT_EQ(StatoElenchi[9], 2);
        EXPECT_TRUE(PilaFinestre.empty());
        // The tree windows go with the test: a closed one would wait, hidden, for its row.
        for (const auto& a : FormAlbero()) delete a.data();
        QApplication::processEvents();
    }
}

// A person made with the list's Nuovo takes a parent from the archive: the editor's
// "Da archivio" opens this same list for the choice instead of being told that a list of
// this kind is open; once the editor closes the list is back, browsing.
TEST_F(SelIndi, ANewPersonTakesAParentFromTheListItWasMadeFrom) {
    dueIndividui();
    QString scelto;
    bool perScegliere = false;
    Apritori()[9] = [&] {
        // The new person's editor: Genitori > Da archivio asks for a person.
        ImpostaSelezioneSegueLista(0);
        sceltaInCorso = true;
        auto scegli = test::QuandoAppare("fmSelIndi", [&](QWidget* w) {
            auto* f = static_cast<fmSelIndi*>(w);
            if (!f->Impostata()) {
                QEvent attiva(QEvent::WindowActivate);
                QApplication::sendEvent(f, &attiva);
            }
            perScegliere = f->PulsanteAbilitato(8);
            doppioClicRiga(f, "I2");
            if (f->isVisible()) f->close();
        });
        ApriElencoSelezione(TipoRecord::Tipo(9), AperturaVoce(AzioneInAttesa{}));
        sceltaInCorso = false;
        scelto = SelezioneScelta[0];
        return EsitoFinestra{};
    };
    apri([&](fmSelIndi* f) { f->Buttons[6]->trigger(); });
    EXPECT_FALSE(ui->messageNumbers().contains(33));
    EXPECT_TRUE(perScegliere);
    EXPECT_EQ(scelto, "I2");
    EXPECT_EQ(ritorni, 1);   // back, browsing, after the editor
    EXPECT_TRUE(PilaFinestre.empty());
}

}  // namespace
