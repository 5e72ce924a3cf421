#include "dates/Condivise.h"
#include "dates/Date.h"
#include "forms/ChiusuraProva.h"
#include "forms/DoppiCollegamenti.h"
#include "forms/Schermata.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Ricerche.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "support/AperturaProva.h"
#include "support/FinestreFinte.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/dialogs/fmTesto.h"
#include "ui/editors/event/fmEvento.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/Finestre.h"
#include "windows/Pila.h"
#include "windows/RigheSelettore.h"
#include "windows/SceltaInAttesa.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>
#include "support/SceltaProva.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QDateTime kOra(QDate(2024, 3, 5), QTime(10, 11, 12));

// A calling editor (individual, family or group) with its record list and catalogue.
struct Chiamante {
    EditorFinto editor;
    ListaVociFinta elenco, catalogo;
    std::unique_ptr<RegistrazioneEditor> registrazione;
    PresenzaPila pila;
    explicit Chiamante(int tipo) {
        editor.genere = Editor(tipo);
        editor.listView1 = {{0, &elenco}, {1, &catalogo}};
        editor.listView2 = {{0, &elenco}, {1, &catalogo}};
        registrazione = std::make_unique<RegistrazioneEditor>(tipo, &editor);
        pila.Entra(editor.genere, false);
    }
    // The selected row of the record list: its text, tag, key and icon.
    void riga(const QString& testo, const QString& tag, const QString& chiave, int icona) {
        const int v = elenco.AggiungiRiga(testo, icona, chiave);
        elenco.ImpostaColonna(v, 1, tag);
        elenco.selezionata = v;
    }
    void voceCatalogo(const QString& tag, int icona) {
        const int v = catalogo.AggiungiRiga(NomeTag(tag), icona, QString());
        catalogo.ImpostaColonna(v, 1, tag);
        catalogo.selezionata = v;
    }
};

class EventoTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Servizi().FinestraAttiva = [this] { return attiva; };
    }
    void TearDown() override {
        Servizi().FinestraAttiva = nullptr;
        FinestraTags = nullptr;
        StoreFixture::TearDown();
    }
    // The editor opened with the value apertura, as its opener opens it on the user's pick
    // (the record and tag the value names are the selection).
    // The item the caller runs as it opens the editor (3 its row's "open", 10 "Inserisci"
    // on its catalogue), given in the opening value.
    quint8 azioneChiamante = 0;
    std::unique_ptr<fmEvento> apri(Apertura apertura, bool riuscito = true) {
        apertura.azione = azioneChiamante;
        SelezionaPer(apertura);
        auto f = CreaEditore<fmEvento>(apertura, kOra);
        EXPECT_EQ(f->Carica(), riuscito);
        return f;
    }
    // An existing event of a holder opened from its editor's record list.
    std::unique_ptr<fmEvento> apriDa(Chiamante& c, const QString& id, const QString& tag, qint64 chiave,
                                     int icona = 22) {
        azioneChiamante = 3;
        attiva = c.editor.genere;
        c.riga(tag, tag, QString::number(chiave), icona);
        // A historical event opens whole, an event row of the holder as its field.
        return apri(AperturaProva(icona == 12 ? Modo::Record : Modo::Campo, id));
    }
    // A historical event as its list or a tag tree hands it over.
    std::unique_ptr<fmEvento> apriStorico(const QString& id = {}) {
        ModoEvento = 5;
        return apri(AperturaProva(id.isEmpty() ? Modo::Nuovo : Modo::Record, id, "_HIST"));
    }
    static bool mostrato(QWidget* w) { return !w->isHidden(); }
    static void nessunFlag(const fmEvento& f) {
        for (int i = 0; i < fmEvento::kCampi; ++i) EXPECT_EQ(f.CambiEvento[0][size_t(i)], 0) << "flag " << i;
    }
    GenereFinestra attiva = Vista::Domo;
};

// ---- The mode rules ---------------------------------------------------------------------

TEST_F(EventoTest, TheModeFollowsWhereTheEditorWasOpened) {
    Riga("E5", "TYPE", 10000000, {}, "Battaglia");
    Riga("I1", "BIRT", 40000000, {}, "Y");
    Riga("I1", "OCCU", 50000000, {}, "fabbro");
    Contatore("NumAvvenimenti", 9);

    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        Apertura apertura;  // what the opener hands over
        int modo;
        QString tag;
        QString id;
        QString tipo;       // what Text1(0) shows
    };
    AlberoFinto albero;
    albero.testoSel = "E5 Battaglia";
    DizionarioFinto dizionario;
    auto elenco = std::make_unique<ElencoDoppio>(4);
    elenco->archivio = ArchivioCorrente;
    elenco->riga("E5", {"Battaglia", "", "E5"});
    const Caso casi[] = {
        {"tag tree on an E node",
         [&] {
             FinestreAlbero.Occupa(&albero, ArchivioCorrente, {43, "E5"});
             IndiceAlbero = 0;
             FormAttiva = Vista::Albero;
             CambiaSelezione({.record = true});
             IdCollegato = "E5";
         },
         AperturaProva(Modo::Record, "E5", "_HIST"),
         11, "_HIST", "E5", "Battaglia"},
        {"historical-event list shown, existing",
         [&] {
             elenco->Mostra(0);
             FormAttiva = Vista::SelHORS;
             attiva = Vista::SelHORS;
         },
         AperturaProva(Modo::Record, "E5"),
         11, "_HIST", "E5", "Battaglia"},
        {"historical-event list hidden by its own open, the tree's name given back",
         [&] {
             elenco->Mostra(0);
             elenco->Disattiva();
             FormAttiva = Vista::Albero;
             attiva = {};
             IdCollegato.clear();
         },
         AperturaProva(Modo::Record),
         11, "_HIST", "E5", "Battaglia"},
        {"historical-event list shown, new",
         [&] {
             elenco->Mostra(0);
         },
         AperturaProva(Modo::Nuovo),
         10, "_HIST", "E9", ""},
        {"tag dictionary with an event",
         [&] {
             StatoElenchi[11] = 1;
             FinestraTags = &dizionario;
             dizionario.tag = "BIRT";
         },
         AperturaProva(Modo::Nuovo, "I1"),
         20, "BIRT", "I1", ""},
        {"tag dictionary with an attribute",
         [&] {
             StatoElenchi[11] = 1;
             FinestraTags = &dizionario;
             dizionario.tag = "OCCU";
             CambiaSelezione({.record = true});
         },
         AperturaProva(Modo::Nuovo, "I1"),
         30, "OCCU", "I1", ""},
        {"none of these: the tag tree's event",
         [&] {},
         AperturaRiga(Modo::Nuovo, "I1", "BIRT", Variante(40000000)),
         21, "BIRT", "I1", ""},
        {"none of these: the tag tree's attribute",
         [&] {
             CambiaSelezione({.record = true});
         },
         AperturaRiga(Modo::Nuovo, "I1", "OCCU", Variante(50000000)),
         31, "OCCU", "I1", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ModoEvento = 0;
        c.prepara();
        auto f = apri(c.apertura);
        EXPECT_EQ(f->ModoEditorEvento, c.modo);
        EXPECT_EQ(f->TagEvento, c.tag);
        EXPECT_EQ(f->Label5(), c.id);
        EXPECT_EQ(f->Text1[0]->text(), c.tipo);
        nessunFlag(*f);
        f->Command2[1]->click();
        // Back to nothing shown.
        if (StatoElenchi[4] == 1) elenco->Disattiva();
        StatoElenchi[11] = 0;
        FinestraTags = nullptr;
        FinestreAlbero.Azzera();
        FormAttiva = {};
        attiva = Vista::Domo;
        CambiaSelezione({.record = false});
    }
}

TEST_F(EventoTest, TheCallersListsGiveTheModeTheTagAndTheRow) {
    Riga("I1", "BIRT", 40000000, {}, "Y");
    Sotto("I1", "PLAC", 40000000, 40100000, "Roma");
    Riga("I1", "OCCU", 50000000, {}, "fabbro");
    Riga("E3", "TYPE", 10000000, {}, "Peste");
    struct Caso {
        int icona;
        quint8 modoApertura;
        QString tag;
        qint64 chiave;
        int modo;
        QString id;
        QString luogo, valore;
    };
    const Caso casi[] = {
        {22, 0, "BIRT", 0, 40, "I1", "", ""},
        {22, 3, "BIRT", 40000000, 41, "I1", "Roma", ""},
        {23, 0, "OCCU", 0, 50, "I1", "", ""},
        {23, 3, "OCCU", 50000000, 51, "I1", "", "fabbro"},
        {12, 3, "_HIST", 0, 11, "E3", "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modo);
        Chiamante chi(9);
        attiva = Editor(TipoRecord::Indi);
        if (c.modoApertura == 0) {
            azioneChiamante = 10;
            chi.voceCatalogo(c.tag, c.icona);
        } else {
            azioneChiamante = 3;
            chi.riga(c.icona == 12 ? "E3" : c.tag, c.tag, QString::number(c.chiave), c.icona);
        }
        auto f = apri(AperturaProva(c.modoApertura == 0 ? Modo::Nuovo : c.icona == 12 ? Modo::Record : Modo::Campo, "I1"));
        EXPECT_EQ(f->ModoEditorEvento, c.modo);
        EXPECT_EQ(f->TagEvento, c.icona == 12 ? "_HIST" : c.tag);
        EXPECT_EQ(f->Label5(), c.id);
        EXPECT_EQ(f->Text1[1]->text(), c.luogo);
        EXPECT_EQ(f->Text1[8]->text(), c.valore);
        if (c.icona == 12) EXPECT_EQ(f->Text1[0]->text(), "Peste");
        nessunFlag(*f);
        f->Command2[1]->click();
    }
}

TEST_F(EventoTest, AnEventEditorOpeningALinkedHistoricalEventOpensThatRecord) {
    Riga("E7", "TYPE", 10000000, {}, "Alluvione");
    Riga("E8", "TYPE", 10000000, {}, "Terremoto");
    // The caller is an event editor whose links list has E8 selected.
    ModoEvento = 5;
    fmEvento sotto;
    SelezionaPer(AperturaProva(Modo::Record, "E7", "_HIST"));
    ImpostaEditore(sotto, AperturaProva(Modo::Record, "E7", "_HIST"), kOra);
    ASSERT_TRUE(sotto.Carica());
    ASSERT_EQ(sotto.Label5(), "E7");
    const int v = sotto.Liste[0]->AggiungiRiga("E8", 12, "30000000");
    sotto.Liste[0]->ImpostaColonna(v, 1, "_HIST");
    sotto.Liste[0]->SelezionaRiga(v);
    // Its OPEN action leaves its own ID and 5; the tag named is some other tag.
    ModoEvento = 5;
    TipoRecordCorrente = 0;
    auto f = apri(AperturaProva(Modo::Record, "E7", "BIRT"));
    EXPECT_EQ(f->ModoEditorEvento, 11);
    EXPECT_EQ(f->Label5(), "E8");
    EXPECT_EQ(f->Text1[0]->text(), "Terremoto");
    // The windows opened from it work on E8, not on the caller's record: the date dialog
    // and the values catalogue are given it.
    const Apritore dataPrima = Apritori()[14];
    const Apritore valoriPrima = Apritori()[15];
    QString datato, catalogato;
    Apritori()[14] = [&](const Apertura& a) { datato = a.id; return EsitoFinestra{}; };
    Apritori()[15] = [&](const Apertura& a) { catalogato = a.id; return EsitoFinestra{}; };
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QTest::mouseClick(f->Command5, Qt::LeftButton);
    // The catalogue serves the box that has the focus: the type, clicked into first.
    QTest::mouseClick(f->Text1[fmEvento::kTipo], Qt::LeftButton);
    QTest::mouseClick(f->Command2[2], Qt::LeftButton);
    Apritori()[14] = dataPrima;
    Apritori()[15] = valoriPrima;
    EXPECT_EQ(datato, "E8");
    EXPECT_EQ(catalogato, "E8");
}

// The catalogue button opens the values catalogue for the box the user clicked into, with
// its list of values at once; the date button opens the date dialog on the event's date.
TEST_F(EventoTest, TheCatalogueAndDateButtonsNameTheFieldTheyOpenFor) {
    Riga("E8", "TYPE", 10000000, {}, "Terremoto");
    Riga("E9", "TYPE", 10000000, {}, "Terremoto grande");
    ImpostaTipoSelettore(quint8(TipoRecord::Even));  // as the opening by kind leaves it
    auto f = apriStorico("E8");
    ASSERT_EQ(f->Label5(), "E8");
    const auto ripristina = qScopeGuard([dati = Apritori()[14], valori = Apritori()[15]] {
        Apritori()[14] = dati;
        Apritori()[15] = valori;
    });
    Apertura datata;
    Apritori()[14] = [&](const Apertura& a) {
        datata = a;
        return EsitoFinestra{.annullato = 1};
    };
    Apertura catalogata;
    Apritori()[15] = [&](const Apertura& a) {
        catalogata = a;
        return ApriCatalogo(a);
    };
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QTest::mouseClick(f->Command5, Qt::LeftButton);
    EXPECT_EQ(datata.id, "E8");
    EXPECT_EQ(datata.campo, 0);
    bool elenco = false;
    auto catalogo = QuandoAppare(NomeFinestra(Editor(TipoRecord::Catalogo)), [&elenco](QWidget* w) {
        auto* c = static_cast<fmTesto*>(w);
        elenco = c->Check1[0]->isChecked() && c->Frame1[0]->isVisible() && c->ListView1->topLevelItemCount() > 0;
        QTest::keyClick(c, Qt::Key_Escape);
    });
    QTest::mouseClick(f->Text1[fmEvento::kTipo], Qt::LeftButton);
    QTest::mouseClick(f->Command2[2], Qt::LeftButton);
    EXPECT_EQ(catalogata.id, "E8");
    EXPECT_EQ(catalogata.campo, fmEvento::kTipo);
    EXPECT_EQ(catalogata.azione, 0);
    EXPECT_TRUE(elenco);
    EXPECT_EQ(f->Text1[fmEvento::kTipo]->text(), "Terremoto");
    f->Command2[1]->click();
}

TEST_F(EventoTest, ANewHistoricalEventShowsTheCounterAndIsVisitedUnderIt) {
    Contatore("NumAvvenimenti", 57);
    auto f = apriStorico();
    EXPECT_EQ(f->ModoEditorEvento, 10);
    EXPECT_EQ(f->Label5(), "E57");
    EXPECT_EQ(f->windowTitle(), NomeTag("_HIST") + " E57");
    const auto visite = VociCronologia();
    ASSERT_FALSE(visite.isEmpty());
    EXPECT_EQ(visite.back().id, "E57");
    EXPECT_EQ(LeggiContatore("NumAvvenimenti"), 57);
    nessunFlag(*f);
    // Its catalogue offers the eight kinds of a historical event.
    EXPECT_EQ(f->Liste[1]->NumeroVoci(), 8);
}

// ---- Rows into fields ------------------------------------------------------------------

TEST_F(EventoTest, AFamilyEventShowsTheSpousesAgesAndNotItsOwn) {
    Riga("F1", "MARR", 40000000, {}, "Y");
    Sotto("F1", "HUSB", 40000000, 40100000, QVariant());
    Sotto("F1", "AGE", 40100000, 40110000, "30");
    Sotto("F1", "WIFE", 40000000, 40200000, QVariant());
    Sotto("F1", "AGE", 40200000, 40210000, "25");
    Sotto("F1", "AGE", 40000000, 40300000, "99");
    Chiamante chi(10);
    auto f = apriDa(chi, "F1", "MARR", 40000000);
    EXPECT_EQ(f->Text1[6]->text(), "30");
    EXPECT_EQ(f->Text1[7]->text(), "25");
    EXPECT_EQ(f->Label1[6]->text(), NomeTag("AGE") + " " + NomeTag("HUSB"));
    EXPECT_EQ(f->Label1[7]->text(), NomeTag("AGE") + " " + NomeTag("WIFE"));
    EXPECT_TRUE(mostrato(f->Text1[6]));
    EXPECT_TRUE(mostrato(f->Text1[7]));
    EXPECT_EQ(f->ChiaveMarito, 40100000);
    EXPECT_EQ(f->ChiaveMoglie, 40200000);
    EXPECT_EQ(f->CambiEvento[1][6], 40110000);
    nessunFlag(*f);
}

TEST_F(EventoTest, AgesShowByTheHoldersKind) {
    struct Caso {
        QString id;
        int tipo;
        bool eta, etaMoglie;
    };
    const Caso casi[] = {{"I1", 9, true, false}, {"G1", 8, false, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id.toStdString());
        Riga(c.id, "EVEN", 40000000, {}, QVariant());
        Sotto(c.id, "AGE", 40000000, 40100000, "41");
        Chiamante chi(c.tipo);
        auto f = apriDa(chi, c.id, "EVEN", 40000000);
        // Read into Text1(6) all the same; shown only for a person.
        EXPECT_EQ(f->Text1[6]->text(), "41");
        EXPECT_EQ(mostrato(f->Text1[6]), c.eta);
        EXPECT_EQ(mostrato(f->Label1[6]), c.eta);
        EXPECT_EQ(mostrato(f->Text1[7]), c.etaMoglie);
        if (c.eta) EXPECT_EQ(f->Label1[6]->text(), NomeTag("AGE"));
        f->Command2[1]->click();
    }
    // A historical event hides both.
    attiva = Vista::Domo;
    Riga("E1", "TYPE", 10000000, {}, "Carestia");
    Riga("E1", "AGE", 20000000, {}, "3");
    auto f = apriStorico("E1");
    EXPECT_EQ(f->Text1[6]->text(), "3");
    EXPECT_FALSE(mostrato(f->Text1[6]));
    EXPECT_FALSE(mostrato(f->Text1[7]));
}

TEST_F(EventoTest, TheEventsValueSelectsItsAssertion) {
    struct Caso {
        QVariant valore;
        int opzione;   // -1 none
    };
    const Caso casi[] = {{"Y", 1}, {"N", 0}, {QVariant(), 2}, {"", 2}, {"x", -1}, {"y", 1}};
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore.toString().toStdString());
        const QString id = QStringLiteral("I%1").arg(++n);
        Riga(id, "DEAT", 40000000, {}, c.valore);
        Chiamante chi(9);
        auto f = apriDa(chi, id, "DEAT", 40000000);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(f->Option2[size_t(i)]->isChecked(), i == c.opzione) << i;
        EXPECT_TRUE(mostrato(f->Frame2[0]));
        EXPECT_FALSE(mostrato(f->Text1[8]));
        EXPECT_EQ(f->CambiEvento[1][8], 40000000);
        nessunFlag(*f);
        f->Command2[1]->click();
    }
    Riga("I9", "OCCU", 40000000, {}, "Y");
    Chiamante chi(9);
    auto f = apriDa(chi, "I9", "OCCU", 40000000, 23);
    EXPECT_EQ(f->Text1[8]->text(), "Y");
    EXPECT_TRUE(mostrato(f->Text1[8]));
    EXPECT_FALSE(mostrato(f->Frame2[0]));
    for (QRadioButton* o : f->Option2) EXPECT_FALSE(o->isChecked());
}

TEST_F(EventoTest, ASecondRowOfAFieldLocksItAndTimeGoesOnlyUnderTheDate) {
    Riga("I1", "BIRT", 40000000, {}, "Y");
    Sotto("I1", "TYPE", 40000000, 40100000, "primo");
    Sotto("I1", "TYPE", 40000000, 40200000, "secondo");
    Sotto("I1", "DATE", 40000000, 40300000, "!!/$$");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = 100 WHERE TagKey = 40300000");
    Sotto("I1", "DATE", 40000000, 40400000, "!!/$$");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = 200 WHERE TagKey = 40400000");
    Sotto("I1", "TIME", 40400000, 40410000, "10:20");
    Sotto("I1", "TIME", 40000000, 40500000, "23:59");
    Sotto("I1", "PLAC", 40000000, 40600000, "Siena");
    Chiamante chi(9);
    auto f = apriDa(chi, "I1", "BIRT", 40000000);
    EXPECT_FALSE(f->Text1[0]->isEnabled());
    EXPECT_EQ(f->Text1[0]->text(), "secondo");
    EXPECT_EQ(f->CambiEvento[1][0], 40200000);
    EXPECT_FALSE(f->Command5->isEnabled());
    EXPECT_EQ(f->Label3->text(), ComponiDate(Variante("!!/$$"), Variante(200), Variante()));
    EXPECT_EQ(f->DataEvento[1].toDouble(), 200);
    EXPECT_EQ(f->Text1[4]->text(), "10:20");
    EXPECT_EQ(f->CambiEvento[1][4], 40410000);
    EXPECT_TRUE(f->Text1[1]->isEnabled());
    EXPECT_EQ(f->Text1[1]->text(), "Siena");
    nessunFlag(*f);
}

TEST_F(EventoTest, LinksAreNumberedByKindAndShowTheirValidation) {
    Riga("I1", "BIRT", 40000000, {}, "Y");
    Sotto("I1", "SOUR", 40000000, 40100000, "S3");
    Sotto("I1", "SOUR", 40000000, 40200000, QVariant());
    Sotto("I1", "NOTE", 40000000, 40300000, QVariant());
    Sotto("I1", "SOUR", 40000000, 40400000, "S4");
    Sotto("I1", "_VALI", 40400000, 40410000, "N");
    Sotto("I1", "SOUR", 40000000, 40500000, "S5");
    Sotto("I1", "_VALI", 40500000, 40510000, "Y");
    Chiamante chi(9);
    auto f = apriDa(chi, "I1", "BIRT", 40000000);
    ListaEvento* l = f->Liste[0];
    ASSERT_EQ(l->NumeroVoci(), 5);
    struct Atteso {
        QString tag, testo;
        int icona;
        QString chiave;
    };
    const Atteso attesi[] = {
        {"40100000", "S3", 9, "!40100000"},
        {"40200000", "(S2)", 9, "!40200000"},
        {"40300000", "(N1)", 10, ""},
        {"40400000", "S4", 30, "N40410000"},
        {"40500000", "S5", 16, "Y40510000"},
    };
    for (const Atteso& a : attesi) {
        const int v = l->VoceDaTag(a.tag);
        ASSERT_GE(v, 0) << a.tag.toStdString();
        EXPECT_EQ(l->Testo(v), a.testo);
        EXPECT_EQ(l->Icona(v), a.icona) << a.tag.toStdString();
        EXPECT_EQ(l->Chiave(v), a.chiave);
        EXPECT_FALSE(l->RigaSpuntata(v));
    }
    EXPECT_EQ(f->ContaSorgenti, 4);
    EXPECT_EQ(f->ContaNote, 1);
    // An event of a person offers sources, notes and objects only.
    EXPECT_EQ(f->Liste[1]->NumeroVoci(), 3);
}

TEST_F(EventoTest, ALinkRowWithPointerAndTextIsSkippedAndAValuelessRecordLinkIsNamed) {
    Riga("E1", "TYPE", 10000000, {}, "Guerra");
    Riga("E1", "SOUR", 20000000, {}, "S1");
    Riga("E1", "SOUR", 30000000, {}, "S2", "e un testo");
    Sotto("E1", "_VALI", 30000000, 30100000, "Y");
    Riga("E1", "INDI", 40000000, {}, QVariant());
    Riga("E1", "SOUR", 50000000, {}, QVariant());
    auto f = apriStorico("E1");
    ListaEvento* l = f->Liste[0];
    ASSERT_EQ(l->NumeroVoci(), 3);
    const int s1 = l->VoceDaTag("20000000");
    EXPECT_EQ(l->Testo(s1), "S1");
    EXPECT_EQ(l->Icona(s1), 9);
    EXPECT_EQ(l->Chiave(s1), "!20000000");
    EXPECT_EQ(l->VoceDaTag("30000000"), -1);
    EXPECT_EQ(l->Testo(l->VoceDaTag("40000000")), NomeTag("INDI"));
    EXPECT_EQ(l->Testo(l->VoceDaTag("50000000")), "(S2)");
}

TEST_F(EventoTest, ThePanesFollowTheIdAndTheClassification) {
    struct Caso {
        QString id;
        quint8 modoEvento;
        bool assertion, cambio, valore, nome;
    };
    const Caso casi[] = {
        {"I1", 1, true, false, false, false},
        {"F1", 2, false, false, true, true},
        {"E1", 5, false, true, false, true},
        // Another letter hides the assertion and the value and leaves the rest as it was.
        {"S1", 1, false, true, false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id.toStdString() + " " + std::to_string(c.modoEvento));
        ModoEvento = c.modoEvento;
        StatoElenchi[11] = 1;
        DizionarioFinto d;
        d.tag = c.modoEvento == 2 ? "OCCU" : "BIRT";
        FinestraTags = &d;
        CambiaSelezione({.record = true});
        if (c.modoEvento == 5) {
            StatoElenchi[11] = 0;
            FinestraTags = nullptr;
        }
        auto f = apri(AperturaProva(Modo::Nuovo, c.id, c.modoEvento == 5 ? "_HIST" : ""));
        EXPECT_EQ(mostrato(f->Frame2[0]), c.assertion);
        EXPECT_EQ(mostrato(f->Frame2[1]), c.cambio);
        EXPECT_EQ(mostrato(f->Text1[8]), c.valore);
        EXPECT_EQ(mostrato(f->Label1[8]), c.valore);
        EXPECT_EQ(mostrato(f->Label2), c.nome);
        f->Command2[1]->click();
        FinestraTags = nullptr;
        StatoElenchi[11] = 0;
    }
}

// ---- A load that fails ---------------------------------------------------------------

TEST_F(EventoTest, ALoadWithoutTheCallersRowIsReportedOnceAndUndone) {
    Chiamante chi(9);
    azioneChiamante = 3;
    attiva = Editor(TipoRecord::Indi);
    chi.riga("BIRT", "BIRT", "40000000", 22);
    chi.elenco.selezionata = -1;
    const size_t formEditor = FormEditor.size();
    const size_t pila = PilaFinestre.size();
    const qint64 righe = Conta("SELECT COUNT(*) FROM Dati");
    ui->messages.clear();
    {
        auto f = apri(AperturaProva(Modo::Campo, "I1"), false);
        EXPECT_EQ(FormEditor.size(), formEditor);
        EXPECT_EQ(PilaFinestre.size(), pila);
        EXPECT_FALSE(EditorAperto[4]);
    }
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), righe);
}

TEST_F(EventoTest, AKeyHoldingLettersIsRefusedWithAClearMessage) {
    Riga("I1", "BIRT", 40000000, {}, "Y");
    Chiamante chi(9);
    const qint64 righe = Conta("SELECT COUNT(*) FROM Dati");
    azioneChiamante = 3;
    attiva = Editor(TipoRecord::Indi);
    chi.riga("BIRT", "BIRT", "4x000000", 22);
    ui->messages.clear();
    {
        auto f = apri(AperturaProva(Modo::Campo, "I1"), false);
        EXPECT_FALSE(EditorAperto[4]);
    }
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_TRUE(ui->messages[0].text.contains("4x000000"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), righe);
}

TEST_F(EventoTest, ARecordWithoutRowsOpensEmpty) {
    auto f = apriStorico("E40");
    EXPECT_EQ(f->ModoEditorEvento, 11);
    EXPECT_EQ(f->Label5(), "E40");
    for (QLineEdit* t : f->Text1) EXPECT_TRUE(t->text().isEmpty());
    EXPECT_EQ(f->Liste[0]->NumeroVoci(), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E40'"), 0);
}

// ---- Salva ---------------------------------------------------------------------------

class SalvaEventoTest : public EventoTest {
protected:
    void SetUp() override {
        EventoTest::SetUp();
        elenco = std::make_unique<ElencoDoppio>(4);
        elenco->archivio = ArchivioCorrente;
        Contatore("NumAvvenimenti", 57);
    }
    std::unique_ptr<fmEvento> nuovoStorico() {
        elenco->Mostra();
        return apriStorico();
    }
    std::unique_ptr<ElencoDoppio> elenco;
};

TEST_F(SalvaEventoTest, AHistoricalEventWithoutTypeIsRefused) {
    auto f = nuovoStorico();
    ui->messages.clear();
    f->Command2[0]->click();
    QTest::mouseClick(f->TabStrip1, Qt::LeftButton, {}, f->TabStrip1->tabRect(1).center());
    ASSERT_EQ(ui->messageNumbers(), (QVector<int>{32, 32}));
    EXPECT_TRUE(ui->messages[0].text.contains(NomeTag("TYPE")));
    EXPECT_TRUE(ui->messages[0].text.contains(f->windowTitle()));
    EXPECT_EQ(f->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E57'"), 0);
    EXPECT_EQ(LeggiContatore("NumAvvenimenti"), 57);
    EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(1));
    EXPECT_TRUE(EditorAperto[4]);
}

// A place pasted longer than the box's limit: message 201 once and the whole text stays;
// typing past the limit is refused without a message; the save refuses until it fits.
TEST_F(SalvaEventoTest, APastedPlaceLongerThanTheLimitIsKeptWholeAndSaidOnce) {
    Persona("I1", "Anna");
    Riga("I1", "BIRT", 40000000, {}, "Y");
    Chiamante chi(9);
    auto f = apriDa(chi, "I1", "BIRT", 40000000);
    QLineEdit* luogo = f->Text1[fmEvento::kLuogo];
    ASSERT_EQ(LunghezzaTesto, 80);
    ui->messages.clear();
    QString lungo;
    for (int i = 0; lungo.size() < 120; ++i) lungo += QStringLiteral("Borgo %1, ").arg(i);
    lungo.truncate(120);
    QApplication::clipboard()->setText(lungo);
    luogo->setFocus();
    QTest::keyClick(luogo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(luogo->text(), lungo);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{201});
    QTest::keyClicks(luogo, "xyz");
    EXPECT_EQ(luogo->text(), lungo);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{201});
    // A value set by code is not cut either; nothing over the limit is saved.
    luogo->setText(lungo + "!");
    EXPECT_EQ(luogo->text(), lungo + "!");
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{201, 201}));
    EXPECT_TRUE(EditorAperto[4]);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'PLAC'"), 0);
    // Cut to fit by the user, typing goes on up to the limit and the place is saved whole.
    luogo->setText(lungo.left(78));
    luogo->end(false);
    QTest::keyClicks(luogo, "xyz");
    EXPECT_EQ(luogo->text(), lungo.left(78) + "xy");
    f->Command2[0]->click();
    EXPECT_FALSE(EditorAperto[4]);
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagTesto FROM Dati WHERE TagTipo = 'PLAC'").toString(), lungo.left(78) + "xy");
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{201, 201}));
}

// The window that opened a new historical event finds the record written in the outcome,
// and nothing when the editor closed without writing.
TEST_F(SalvaEventoTest, ANewHistoricalEventSavedWholeIsNamedInTheOutcome) {
    {
        auto f = nuovoStorico();
        f->Command2[1]->click();
        EXPECT_FALSE(EditorAperto[4]);
        EXPECT_EQ(f->Esito().id, "");
    }
    auto f = nuovoStorico();
    Seleziona("I1");  // left by a window opened meanwhile
    f->Text1[0]->setText("Peste");
    f->Command2[0]->click();
    ASSERT_FALSE(EditorAperto[4]);
    EXPECT_GT(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E57'"), 0);
    EXPECT_EQ(f->Esito().id, "E57");
}

TEST_F(SalvaEventoTest, TheSecondTabSavesTheNewRecordOnceAndStays) {
    auto f = nuovoStorico();
    f->Text1[0]->setText("X");
    f->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(f->TabStrip1->currentIndex(), 1);
    EXPECT_EQ(Righe("E57"), QStringList{"TYPE:10000000:E57:X"});
    EXPECT_EQ(LeggiContatore("NumAvvenimenti"), 58);
    EXPECT_EQ(f->ModoEditorEvento, 11);
    EXPECT_GE(elenco->RigaDaChiave("E57"), 0);
    EXPECT_EQ(elenco->colonna("E57", 0), "X");
    EXPECT_EQ(ChiaveCollegamento.toString(), "E57");
    EXPECT_TRUE(EditorAperto[4]);
    EXPECT_TRUE(f->isEnabled());
    // Back and forth again: nothing more is written.
    f->TabStrip1->setCurrentIndex(0);
    DbArchivio->Execute("UPDATE Dati SET TagTesto = 'segno' WHERE TagIndiId = 'E57'");
    f->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(Righe("E57"), QStringList{"TYPE:10000000:E57:segno"});
    EXPECT_EQ(LeggiContatore("NumAvvenimenti"), 58);
    // The full save with the type unchanged leaves the naming row alone.
    f->Command2[0]->click();
    EXPECT_EQ(Righe("E57"), QStringList{"TYPE:10000000:E57:segno"});
    EXPECT_FALSE(EditorAperto[4]);
}

TEST_F(SalvaEventoTest, TheAssertionAndTheAttributesValueAreStored) {
    struct Caso {
        int opzione;
        QVariant atteso;
    };
    const Caso casi[] = {{2, QVariant()}, {1, "Y"}, {0, "N"}};
    int n = 0;
    for (const Caso& c : casi) {
        const QString id = QStringLiteral("I%1").arg(++n);
        Persona(id, "Anna");
        Riga(id, "BIRT", 40000000, {}, "x");
        Chiamante chi(9);
        auto f = apriDa(chi, id, "BIRT", 40000000);
        f->Option2[size_t(c.opzione)]->click();
        f->Command2[0]->click();
        EXPECT_FALSE(EditorAperto[4]);
        EXPECT_EQ(Campo(id, 40000000, "TagTesto"), c.atteso) << c.opzione;
    }
    // An attribute: emptied keeps its row without value; blanks delete it with its
    // sub-tree and write nothing more; an apostrophe stays one.
    Persona("I7", "Bruno");
    Riga("I7", "OCCU", 40000000, {}, "fabbro");
    Sotto("I7", "PLAC", 40000000, 40100000, "Siena");
    {
        Chiamante chi(9);
        auto f = apriDa(chi, "I7", "OCCU", 40000000, 23);
        f->Text1[8]->setText("");
        f->Command2[0]->click();
        EXPECT_TRUE(Esiste("I7", 40000000));
        EXPECT_TRUE(Campo("I7", 40000000, "TagTesto").isNull());
    }
    {
        Chiamante chi(9);
        auto f = apriDa(chi, "I7", "OCCU", 40000000, 23);
        f->Text1[8]->setText("O'Neil");
        f->Command2[0]->click();
        EXPECT_EQ(Campo("I7", 40000000, "TagTesto").toString(), "O'Neil");
    }
    {
        Chiamante chi(9);
        auto f = apriDa(chi, "I7", "OCCU", 40000000, 23);
        f->Text1[8]->setText("   ");
        f->Text1[1]->setText("Pisa");
        f->Text1[2]->setText("via Roma");
        f->Command2[0]->click();
        EXPECT_EQ(Righe("I7"), QStringList{});
    }
}

TEST_F(SalvaEventoTest, AFamilysAgesMakeAndDropTheSpouseRow) {
    Riga("F1", "MARR", 40000000, {}, "Y");
    {
        Chiamante chi(10);
        auto f = apriDa(chi, "F1", "MARR", 40000000);
        f->Text1[6]->setText("30");
        f->Command2[0]->click();
    }
    EXPECT_EQ(Righe("F1"), (QStringList{"MARR:40000000:F1:Y", "HUSB:40100000:40000000:<null>", "AGE:40110000:40100000:30"}));
    EXPECT_TRUE(Campo("F1", 40100000, "TagTesto").isNull());
    {
        Chiamante chi(10);
        auto f = apriDa(chi, "F1", "MARR", 40000000);
        EXPECT_EQ(f->Text1[6]->text(), "30");
        f->Text1[6]->setText("");
        f->Command2[0]->click();
    }
    EXPECT_EQ(Righe("F1"), QStringList{"MARR:40000000:F1:Y"});
    // A group's event never gets an age; a time without a date is not written.
    Riga("G1", "EVEN", 40000000, {}, QVariant());
    Chiamante chi(8);
    auto f = apriDa(chi, "G1", "EVEN", 40000000);
    f->Text1[6]->setText("12");
    f->Text1[4]->setText("10:00");
    f->Command2[0]->click();
    EXPECT_EQ(Righe("G1"), QStringList{"EVEN:40000000:G1:<null>"});
}

TEST_F(SalvaEventoTest, ValidationsAreWrittenAgainstTheStoredState) {
    struct Caso {
        QString vali;      // stored _VALI, "" none
        int icona;         // shown at the save
        QStringList attese;
    };
    const Caso casi[] = {
        {"", 16, {"SOUR:40100000:40000000:S1", "_VALI:40110000:40100000:Y"}},
        {"Y", 30, {"SOUR:40100000:40000000:S1", "_VALI:40110000:40100000:N"}},
        {"N", 9, {"SOUR:40100000:40000000:S1"}},
        {"Y", 16, {"SOUR:40100000:40000000:S1", "_VALI:40110000:40100000:Y"}},
        {"", 9, {"SOUR:40100000:40000000:S1"}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(n);
        const QString id = QStringLiteral("I%1").arg(++n);
        Persona(id, "Carla");
        Riga(id, "BIRT", 40000000, {}, "Y");
        Sotto(id, "SOUR", 40000000, 40100000, "S1");
        if (!c.vali.isEmpty()) Sotto(id, "_VALI", 40100000, 40110000, c.vali);
        Chiamante chi(9);
        auto f = apriDa(chi, id, "BIRT", 40000000);
        f->Liste[0]->ImpostaIcona(f->Liste[0]->VoceDaTag("40100000"), c.icona);
        f->Command2[0]->click();
        QStringList righe = Righe(id);
        righe.removeFirst();
        EXPECT_EQ(righe, c.attese);
        // A change of validation alone asks for no refresh.
        EXPECT_FALSE(EsitoRiportato().Aggiorna());
    }
}

TEST_F(SalvaEventoTest, ANewEventUnderAFamilyEditorTakesATopRowOutsideTheReservedSlots) {
    Riga("F1", "HUSB", 10000000, {}, "I1");
    Chiamante chi(10);
    chi.voceCatalogo("EVEN", 22);
    azioneChiamante = 10;
    attiva = Editor(TipoRecord::Fam);
    auto f = apri(AperturaProva(Modo::Nuovo, "F1"));
    ASSERT_EQ(f->ModoEditorEvento, 40);
    f->Option2[1]->click();
    f->Text1[1]->setText("Lucca");
    f->Command2[0]->click();
    // Without the family's context the first free top row would be 20000000.
    const QVariant chiave = DbArchivio->Scalar("SELECT TagKey FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'EVEN'");
    ASSERT_FALSE(chiave.isNull());
    EXPECT_GE(chiave.toLongLong(), 40000000);
    EXPECT_EQ(ChiaveRitorno.toLongLong(), chiave.toLongLong());
    EXPECT_EQ(Campo("F1", chiave.toLongLong(), "TagProp").toString(), "F1");
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagProp FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'PLAC'").toString(),
              chiave.toString());
}

TEST_F(SalvaEventoTest, EachStampedSaveAddsAChangeRowAndUntickingWritesNone) {
    Riga("E1", "TYPE", 10000000, {}, "Guerra");
    for (int volta = 0; volta < 2; ++volta) {
        auto f = apriStorico("E1");
        f->Check1->click();
        f->Command2[0]->click();
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E1' AND TagTipo = 'CHAN' AND TagProp = 'E1'"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E1' AND TagTipo = 'DATE' AND TagTesto = '!!/$$' "
                    "AND TagData1 = ?",
                    {double(QDate(1899, 12, 30).daysTo(kOra.date()))}),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E1' AND TagTipo = 'TIME' AND TagTesto = '10:11:12'"), 2);
    auto f = apriStorico("E1");
    EXPECT_FALSE(f->Label1[9]->text().isEmpty());
    f->Check1->click();
    f->Check1->click();
    f->Command2[0]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E1' AND TagTipo = 'CHAN'"), 2);
}

TEST_F(SalvaEventoTest, TheListShowsTheSavedDateOrNonDefinito) {
    const QString locale = CodiceLocale;
    CodiceLocale = "0410";
    Riga("E1", "TYPE", 10000000, {}, "Guerra");
    Riga("E2", "TYPE", 10000000, {}, "Pace");
    elenco->riga("E1", {"Guerra", "", "E1"});
    elenco->riga("E2", {"Pace", "", "E2"});
    const double giorno = double(QDate(1899, 12, 30).daysTo(QDate(1850, 3, 2)));
    struct Caso {
        QString id;
        Variante testo, data1;
        QString atteso;
    };
    const Caso casi[] = {
        {"E1", Variante("!!/$$"), Variante(giorno), "sabato 2 mar 1850"},
        {"E2", Variante("!!/$$Natale"), Variante(), "Non definito"},
    };
    for (const Caso& c : casi) {
        elenco->Mostra(elenco->RigaDaChiave(c.id));
        attiva = Vista::SelHORS;
        auto f = apriStorico("X");
        ASSERT_EQ(f->Label5(), c.id);
        DataTesto = c.testo;
        DataData1 = c.data1;
        DataData2 = Variante();
        f->MemoriaDateEvento(true);
        f->ImpostaTestoData(0, ComponiDate(c.testo, c.data1, Variante()));
        // A nested window's later date does not reach this save.
        DataData1 = Variante(1.0);
        f->Command2[0]->click();
        EXPECT_EQ(elenco->colonna(c.id, 1), c.atteso);
        elenco->Disattiva();
    }
    EXPECT_EQ(elenco->giorni.value({"E1", 1}), std::optional<double>(giorno));
    CodiceLocale = locale;
}

TEST_F(SalvaEventoTest, TheCloseBoxCancelsOnlyAnEditorAloneOnTheStack) {
    {
        auto f = apriStorico();
        EsitoAnnullato = 0;
        f->close();
        EXPECT_EQ(EsitoAnnullato, 1);
    }
    Chiamante chi(9);
    chi.voceCatalogo("BIRT", 22);
    azioneChiamante = 10;
    attiva = Editor(TipoRecord::Indi);
    auto f = apri(AperturaProva(Modo::Nuovo, "I1"));
    EsitoAnnullato = 0;
    f->close();
    EXPECT_EQ(EsitoAnnullato, 0);
}

TEST_F(SalvaEventoTest, AnErrorInTheAgeRowRollsTheWholeSaveBack) {
    auto f = nuovoStorico();
    f->Text1[0]->setText("Peste");
    f->Text1[1]->setText("Milano");
    f->Text1[6]->setText("5");
    // A family-free record writes no age: inject the fault at the place row instead.
    DbArchivio->Execute("CREATE TRIGGER guasto BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'PLAC' "
                        "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    ui->messages.clear();
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E57'"), 0);
    EXPECT_EQ(LeggiContatore("NumAvvenimenti"), 57);
    EXPECT_EQ(elenco->RigaDaChiave("E57"), -1);
    EXPECT_TRUE(EditorAperto[4]);
    EXPECT_EQ(f->Text1[1]->text(), "Milano");
    EXPECT_EQ(f->ModoEditorEvento, 10);
    EXPECT_EQ(f->CambiEvento[0][1], 1);
    DbArchivio->Execute("DROP TRIGGER guasto");
    f->Command2[0]->click();
    EXPECT_FALSE(EditorAperto[4]);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E57' AND TagTipo = 'TYPE' AND TagTesto = 'Peste'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E57' AND TagTipo = 'PLAC' AND TagProp = 'E57' "
                    "AND TagTesto = 'Milano'"),
              1);
    EXPECT_EQ(LeggiContatore("NumAvvenimenti"), 58);
}

TEST_F(SalvaEventoTest, AfterAFailedSaveTheCloseBoxCancelsAgain) {
    // Alone on the stack, where the close box cancels.
    auto f = apriStorico();
    f->Text1[0]->setText("Peste");
    f->Text1[1]->setText("Milano");
    DbArchivio->Execute("CREATE TRIGGER guasto BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'PLAC' "
                        "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    EsitoAnnullato = 0;
    f->Command2[0]->click();
    EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(1));
    EXPECT_TRUE(EditorAperto[4]);
    EsitoAnnullato = 0;
    f->close();
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E57'"), 0);
}

TEST_F(SalvaEventoTest, AnErrorInAFamilysAgeRowLeavesTheEventUnwritten) {
    Riga("F1", "HUSB", 10000000, {}, "I1");
    Chiamante chi(10);
    chi.voceCatalogo("MARR", 22);
    azioneChiamante = 10;
    attiva = Editor(TipoRecord::Fam);
    auto f = apri(AperturaProva(Modo::Nuovo, "F1"));
    f->Option2[1]->click();
    f->Text1[6]->setText("30");
    DbArchivio->Execute("CREATE TRIGGER guasto BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'AGE' "
                        "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    ui->messages.clear();
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_EQ(Righe("F1"), QStringList{"HUSB:10000000:F1:I1"});
    EXPECT_TRUE(EditorAperto[4]);
    EXPECT_EQ(f->ModoEditorEvento, 40);
    EXPECT_EQ(f->CambiEvento[1][8], 0);
    EXPECT_EQ(f->Text1[6]->text(), "30");
}

// ---- The links tab -----------------------------------------------------------------------

class CollegamentiEventoTest : public SalvaEventoTest {
protected:
    void SetUp() override {
        SalvaEventoTest::SetUp();
        for (size_t i = 0; i < apritoriPrima_.size(); ++i) apritoriPrima_[i] = Apritori()[i];
        popButPrima_ = fmEvento::PopBut();
    }
    void TearDown() override {
        Apritori() = apritoriPrima_;
        fmEvento::PopBut() = popButPrima_;
        SalvaEventoTest::TearDown();
    }
    // The historical event E1 "Guerra" with the given link rows directly below it.
    std::unique_ptr<fmEvento> storicoCon(const QList<std::pair<QString, QVariant>>& collegamenti) {
        Riga("E1", "TYPE", 10000000, {}, "Guerra");
        qint64 chiave = 20000000;
        for (const auto& [tag, testo] : collegamenti) {
            Riga("E1", tag, chiave, {}, testo);
            chiave += 10000000;
        }
        return apriStorico("E1");
    }
    // The links tab in front, as the user has it: the editor shown and active, its tab clicked.
    static void suCollegamenti(fmEvento& f) {
        if (!f.isVisible()) {
            f.show();
            f.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        }
        if (f.TabStrip1->currentIndex() != 1)
            QTest::mouseClick(f.TabStrip1, Qt::LeftButton, {}, f.TabStrip1->tabRect(1).center());
        ASSERT_EQ(f.TabStrip1->currentIndex(), 1);
        ASSERT_TRUE(f.Liste[0]->isVisible());
    }
    // The middle of the text of row riga of a list (1 the catalogue, 0 the links).
    static QPoint puntoRiga(const fmEvento& f, int lista, int riga) {
        ListaEvento* l = f.Liste[size_t(lista)];
        QTreeWidgetItem* v = l->topLevelItem(riga);
        l->scrollToItem(v);
        return l->visualItemRect(v).topLeft() + QPoint(l->columnWidth(0) / 2, l->visualItemRect(v).height() / 2);
    }
    // A click on the row of list lista whose column colonna holds testo.
    static void clic(fmEvento& f, int lista, int colonna, const QString& testo) {
        suCollegamenti(f);
        ListaEvento* l = f.Liste[size_t(lista)];
        int riga = -1;
        for (int i = 0; i < l->NumeroVoci(); ++i)
            if (l->Colonna(i, colonna) == testo) riga = i;
        ASSERT_GE(riga, 0) << testo.toStdString();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, puntoRiga(f, lista, riga));
        ASSERT_EQ(l->VoceSelezionata(), riga) << testo.toStdString();
    }
    static void catalogo(fmEvento& f, const QString& tag) { clic(f, 1, 1, tag); }
    static void seleziona(fmEvento& f, const QString& testo) { clic(f, 0, 0, testo); }
    // A double click on the selected row of the links list.
    static void doppioClic(fmEvento& f) {
        suCollegamenti(f);
        const int riga = f.Liste[0]->VoceSelezionata();
        ASSERT_GE(riga, 0);
        // What the mouse sends: press and release, then the second press and its release.
        const QPoint punto = puntoRiga(f, 0, riga);
        QTest::mouseClick(f.Liste[0]->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(f.Liste[0]->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseRelease(f.Liste[0]->viewport(), Qt::LeftButton, {}, punto);
    }
    // A key pressed on the links list, which has the focus.
    static void tasto(fmEvento& f, Qt::Key k) {
        suCollegamenti(f);
        f.Liste[0]->setFocus();
        ASSERT_TRUE(f.Liste[0]->hasFocus());
        QTest::keyClick(f.Liste[0], k);
    }
    // A click on a button of the links toolbar (nothing when it is off, as for the user).
    static void premi(fmEvento& f, int pulsante) {
        suCollegamenti(f);
        QWidget* b = f.Toolbar1->widgetForAction(f.Pulsanti[size_t(pulsante)]);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static int voce(const fmEvento& f, const QString& testo) {
        ListaEvento* l = f.Liste[0];
        for (int i = 0; i < l->NumeroVoci(); ++i)
            if (l->Testo(i) == testo) return i;
        return -1;
    }
    static QStringList colonna(ListaEvento* l, int c) {
        QStringList out;
        for (int i = 0; i < l->NumeroVoci(); ++i) out << l->Colonna(i, c);
        return out;
    }
    static QStringList chiavi(ListaEvento* l) {
        QStringList out;
        for (int i = 0; i < l->NumeroVoci(); ++i) out << l->Chiave(i);
        return out;
    }
    static bool attivo(const fmEvento& f, int pulsante) { return f.Pulsanti[size_t(pulsante)]->isEnabled(); }
    // The selector of a kind, offering one record which it hands back when shown.
    void sceltaDa(ElencoDoppio& e, const QString& id) {
        e.archivio = ArchivioCorrente;
        e.righe.clear();
        e.riga(id, {id, id, id});
        Servizi().ApriElencoSelezione = SceltaInElenco(e, 0);
    }
    std::array<Apritore, 16> apritoriPrima_;
    fmEvento::MostraPopBut popButPrima_;
};

// A row's description comes from the record the editor shows, whatever record a window
// opened from it left as the current one.
TEST_F(CollegamentiEventoTest, ARowIsDescribedFromTheEditorsOwnRecord) {
    Riga("E1", "NOTE", 20000000, {}, QVariant(), "Cronaca della guerra");
    Riga("I7", "NOTE", 20000000, {}, QVariant(), "Altra nota");
    ASSERT_NE(NotaPerChiave("E1", 20000000), NotaPerChiave("I7", 20000000));
    auto f = storicoCon({});
    Seleziona("I7");
    seleziona(*f, "(N1)");
    const int v = voce(*f, "(N1)");
    ASSERT_GE(v, 0);
    EXPECT_EQ(f->Liste[0]->Colonna(v, 4), NotaPerChiave("E1", 20000000));
}

TEST_F(CollegamentiEventoTest, TheDateDialogOfANewHistoricalEventNamesThatRecord) {
    auto f = nuovoStorico();
    ASSERT_EQ(f->Label5(), "E57");
    Seleziona("H1");  // left by the list used before
    QString nominato;
    Apritori()[14] = [&](const Apertura& a) { nominato = a.id; return EsitoFinestra{}; };
    f->show();
    QTest::mouseClick(f->Command5, Qt::LeftButton);
    EXPECT_EQ(nominato, "E57");
}

TEST_F(CollegamentiEventoTest, TheCatalogueOffersTheRecordsKindsInTheOrderOfTags) {
    QStringList storico, evento;
    for (auto rs = DbArchivio->OpenRecordset("SELECT TagId FROM Tags ORDER BY rowid"); !rs.Eof(); rs.MoveNext()) {
        const QString tag = rs.Fields(0).toString();
        if (QStringList{"INDI", "FAM", "_GROUP", "_HIST", "SUBM", "SOUR", "NOTE", "OBJE"}.contains(tag)) storico << tag;
        if (QStringList{"SOUR", "NOTE", "OBJE"}.contains(tag)) evento << tag;
    }
    ASSERT_EQ(storico.size(), 8);
    {
        auto f = storicoCon({});
        EXPECT_EQ(colonna(f->Liste[1], 1), storico);
        EXPECT_EQ(f->Liste[1]->Icona(int(storico.indexOf("_GROUP"))), 31);
        EXPECT_EQ(colonna(f->Liste[1], 0).at(int(storico.indexOf("SOUR"))), NomeTag("SOUR"));
        // A kind is chosen, not marked for deletion: the catalogue has no check boxes.
        for (int i = 0; i < f->Liste[1]->topLevelItemCount(); ++i) {
            EXPECT_FALSE(f->Liste[1]->topLevelItem(i)->flags() & Qt::ItemIsUserCheckable) << i;
            EXPECT_FALSE(f->Liste[1]->topLevelItem(i)->data(0, Qt::CheckStateRole).isValid()) << i;
        }
    }
    Persona("I1", "Carla");
    Riga("I1", "BIRT", 40000000, {}, "Y");
    Chiamante chi(9);
    auto f = apriDa(chi, "I1", "BIRT", 40000000);
    EXPECT_EQ(colonna(f->Liste[1], 1), evento);
}

TEST_F(CollegamentiEventoTest, ButtonsAndPopupEntriesFollowTheSelectedRows) {
    struct Caso {
        const char* nome;
        QList<std::pair<QString, QVariant>> collegamenti;
        std::function<void(fmEvento&)> prepara;
        bool incorpora, apri, elimina, annulla, valida;
        int archivio;   // the ARCHIVE picture, 0 not looked at
    };
    const Caso casi[] = {
        {"INDI in the catalogue", {}, [](fmEvento& f) { catalogo(f, "INDI"); }, false, false, false, false, false, 3},
        {"NOTE in the catalogue", {}, [](fmEvento& f) { catalogo(f, "NOTE"); }, true, false, false, false, false, 4},
        {"a source row", {{"SOUR", "S1"}}, [](fmEvento& f) { seleziona(f, "S1"); }, true, true, true, false, true, 0},
        {"a ticked row",
         {{"SOUR", "S1"}},
         [](fmEvento& f) {
             seleziona(f, "S1");
             premi(f, fmEvento::kElimina);
         },
         true, true, false, true, true, 0},
        {"a note row", {{"NOTE", "N1"}}, [](fmEvento& f) { seleziona(f, "N1"); }, true, true, true, false, false, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Dati");
        auto f = storicoCon(c.collegamenti);
        catalogo(*f, "SOUR");
        c.prepara(*f);
        const VociPopBut& p = f->StatoPopup;
        EXPECT_EQ(attivo(*f, fmEvento::kIncorpora), c.incorpora);
        EXPECT_EQ(p.inserisci, c.incorpora);
        EXPECT_EQ(attivo(*f, fmEvento::kApri), c.apri);
        EXPECT_EQ(p.apri, c.apri);
        EXPECT_EQ(attivo(*f, fmEvento::kElimina), c.elimina);
        EXPECT_EQ(p.elimina, c.elimina);
        EXPECT_EQ(attivo(*f, fmEvento::kAnnulla), c.annulla);
        EXPECT_EQ(p.annulla, c.annulla);
        EXPECT_EQ(attivo(*f, fmEvento::kValida), c.valida);
        EXPECT_EQ(p.validaVisibile, c.valida);
        if (c.archivio != 0) EXPECT_EQ(f->Immagine(fmEvento::kArchivio), c.archivio);
        // Always offered: a new record, one from the archive; never "Collega" nor the tree.
        EXPECT_TRUE(p.nuovo);
        EXPECT_TRUE(p.daArchivio);
        EXPECT_FALSE(p.collega);
        EXPECT_FALSE(p.stampaVisibile);
        EXPECT_TRUE(attivo(*f, fmEvento::kCollega));
        EXPECT_TRUE(attivo(*f, fmEvento::kArchivio));
    }
}

// The item a gesture runs goes with the window it opens, and only with it: a window the
// editor opens afterwards by its own button (the date dialog) is opened for no item,
// whatever the toolbar, a double click or the popup ran before.
TEST_F(CollegamentiEventoTest, AnItemGoesOnlyToTheWindowItsGestureOpens) {
    Riga("S1", "TITL", 10000000, {}, "Registro");
    auto f = storicoCon({{"SOUR", "S1"}});
    QStringList aperti;
    for (int k : {TipoRecord::Sour, TipoRecord::Data})
        Apritori()[size_t(k)] = [&aperti, k](const Apertura& a) {
            aperti << QStringLiteral("%1:%2").arg(k).arg(a.azione);
            return EsitoFinestra{.annullato = 1};
        };
    auto data = [&f] { f->Command5->click(); };
    fmEvento::PopBut() = [](fmEvento&, QPoint) {
        SoloSottomenu = 0;
        return quint8(3);
    };
    const std::pair<const char*, std::function<void()>> gesti[] = {
        {"LINK on the catalogue's source", [&f] { catalogo(*f, "SOUR"); premi(*f, fmEvento::kCollega); }},
        {"OPEN on the toolbar", [&f] { seleziona(*f, "S1"); premi(*f, fmEvento::kApri); }},
        {"a double click", [&f] { seleziona(*f, "S1"); doppioClic(*f); }},
        {"the popup's open", [&f] { seleziona(*f, "S1"); tasto(*f, Qt::Key_F8); }},
    };
    const char* attesi[] = {"1:11", "1:3", "1:3", "1:3"};
    for (size_t i = 0; i < std::size(gesti); ++i) {
        SCOPED_TRACE(gesti[i].first);
        aperti.clear();
        gesti[i].second();
        data();
        EXPECT_EQ(aperti, (QStringList{attesi[i], "14:0"}));
    }
}

TEST_F(CollegamentiEventoTest, ValidateCyclesOncePerWindowAndThePopupSetsAStateDirectly) {
    auto f = storicoCon({{"SOUR", "S1"}});
    Sotto("E1", "_VALI", 20000000, 20100000, "Y");
    f.reset();
    f = apriStorico("E1");
    seleziona(*f, "S1");
    const int s = voce(*f, "S1");
    ASSERT_EQ(f->Liste[0]->Icona(s), 16);
    EXPECT_EQ(f->Immagine(fmEvento::kValida), 15);
    // The picture tells what the next click gives: none first, whatever is stored.
    const std::pair<int, int> attesi[] = {{9, 45}, {16, 48}, {30, 15}, {9, 45}};
    for (const auto& [icona, immagine] : attesi) {
        premi(*f, fmEvento::kValida);
        EXPECT_EQ(f->Liste[0]->Icona(s), icona);
        EXPECT_EQ(f->Immagine(fmEvento::kValida), immagine);
    }
    premi(*f, fmEvento::kValida);
    ASSERT_EQ(f->Liste[0]->Icona(s), 16);
    // "Nessuno" from the popup (F8 on the list).
    fmEvento::PopBut() = [](fmEvento& e, QPoint) {
        EXPECT_TRUE(e.StatoPopup.validaVisibile);
        SoloSottomenu = 0;
        return quint8(14);
    };
    tasto(*f, Qt::Key_F8);
    EXPECT_EQ(f->Liste[0]->Icona(s), 9);
    EXPECT_EQ(f->Immagine(fmEvento::kValida), 48);
    // Nothing is written before Salva.
    EXPECT_TRUE(Esiste("E1", 20100000));
}

TEST_F(CollegamentiEventoTest, DeleteDropsAnUnwrittenRowAndMarksAWrittenOne) {
    ElencoDoppio fonti(1);
    sceltaDa(fonti, "S7");
    Riga("S7", "TITL", 10000000, {}, "Registro");
    auto f = storicoCon({{"SOUR", "S1"}, {"NOTE", "N1"}});
    catalogo(*f, "SOUR");
    premi(*f, fmEvento::kArchivio);
    ASSERT_EQ(f->Liste[0]->NumeroVoci(), 3);
    seleziona(*f, "S7");
    EXPECT_EQ(f->Liste[0]->Tag(voce(*f, "S7")), "0");
    premi(*f, fmEvento::kElimina);
    EXPECT_EQ(f->Liste[0]->NumeroVoci(), 2);
    EXPECT_EQ(voce(*f, "S7"), -1);
    EXPECT_EQ(f->Liste[0]->VoceSelezionata(), 1);
    // A loaded row is only marked; "Annulla elimina" takes the mark back.
    seleziona(*f, "N1");
    premi(*f, fmEvento::kElimina);
    EXPECT_TRUE(f->Liste[0]->RigaSpuntata(voce(*f, "N1")));
    EXPECT_EQ(f->Liste[0]->NumeroVoci(), 2);
    premi(*f, fmEvento::kAnnulla);
    EXPECT_FALSE(f->Liste[0]->RigaSpuntata(voce(*f, "N1")));
    EXPECT_EQ(Righe("E1").size(), 3);

    // The only row, added and taken away: the list's buttons go off again.
    f.reset();
    DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'E1'");
    f = storicoCon({});
    catalogo(*f, "SOUR");
    premi(*f, fmEvento::kArchivio);
    ASSERT_EQ(f->Liste[0]->NumeroVoci(), 1);
    EXPECT_TRUE(attivo(*f, fmEvento::kApri));
    premi(*f, fmEvento::kElimina);
    EXPECT_EQ(f->Liste[0]->NumeroVoci(), 0);
    for (int p : {fmEvento::kApri, fmEvento::kElimina, fmEvento::kAnnulla, fmEvento::kValida})
        EXPECT_FALSE(attivo(*f, p)) << p;
    // An action on the empty list does nothing and says nothing.
    ui->messages.clear();
    for (int p : {fmEvento::kApri, fmEvento::kElimina, fmEvento::kAnnulla, fmEvento::kValida})
        premi(*f, p);
    EXPECT_EQ(f->Liste[0]->NumeroVoci(), 0);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(CollegamentiEventoTest, EmbedAsksSavesAndAddsTheRowTheNestedEditorWrote) {
    auto f = storicoCon({{"SOUR", "S1"}, {"SOUR", QVariant()}});
    ASSERT_EQ(f->ContaSorgenti, 2);
    QStringList aperti;
    std::function<EsitoFinestra()> scrive;
    Apritori()[12] = [&](const Apertura& a) {
        aperti << QStringLiteral("%1 %2 %3 %4")
                      .arg(int(quint8(a.modo)))
                      .arg(InContesto ? 1 : 0)
                      .arg(TagCollegamento, ChiaveCollegamento.toString());
        return scrive();
    };
    catalogo(*f, "SOUR");
    const QStringList prima = Righe("E1");

    // No: nothing saved, nothing opened, nothing added.
    ui->messages.clear();
    ui->messageAnswers.push_back(7);
    premi(*f, fmEvento::kIncorpora);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_TRUE(ui->messages[0].text.contains("E1"));
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_EQ(f->Liste[0]->NumeroVoci(), 2);
    EXPECT_EQ(Righe("E1"), prima);

    // The long-text editor closed without writing: no row.
    scrive = [] { return EsitoFinestra{.annullato = 0}; };
    ui->messageAnswers.push_back(6);
    premi(*f, fmEvento::kIncorpora);
    EXPECT_EQ(aperti, QStringList{"2 1 SOUR E1"});
    EXPECT_EQ(f->Liste[0]->NumeroVoci(), 2);

    // Written: (S3), keyed by the new row.
    scrive = [] {
        Riga("E1", "SOUR", 40000000, {}, QVariant());
        return EsitoFinestra{.annullato = 0, .chiave = Variante(40000000)};
    };
    ui->messageAnswers.push_back(6);
    premi(*f, fmEvento::kIncorpora);
    const int v = voce(*f, "(S3)");
    ASSERT_GE(v, 0);
    EXPECT_EQ(f->Liste[0]->Tag(v), "40000000");
    EXPECT_EQ(f->Liste[0]->Chiave(v), "!40000000");
    EXPECT_EQ(f->Liste[0]->Icona(v), 9);
    EXPECT_EQ(f->Liste[0]->Colonna(v, 1), "SOUR");
    EXPECT_EQ(f->Liste[0]->VoceSelezionata(), v);
    EXPECT_EQ(f->ContaSorgenti, 3);
    // Written already: DELETE only marks it.
    premi(*f, fmEvento::kElimina);
    EXPECT_TRUE(f->Liste[0]->RigaSpuntata(voce(*f, "(S3)")));
    // The counters only grow: a note is (N1), the next source (S4).
    catalogo(*f, "NOTE");
    scrive = [] {
        Riga("E1", "NOTE", 50000000, {}, QVariant());
        return EsitoFinestra{.annullato = 0, .chiave = Variante(50000000)};
    };
    ui->messageAnswers.push_back(6);
    premi(*f, fmEvento::kIncorpora);
    EXPECT_GE(voce(*f, "(N1)"), 0);
}

// Embed goes by its own save's outcome: a cancel flag an earlier window left does not
// stop it, and a save refused by its checks opens nothing and leaves no cancel behind.
TEST_F(CollegamentiEventoTest, EmbedGoesByTheOutcomeOfItsOwnSave) {
    auto f = storicoCon({});
    int aperti = 0;
    Apritori()[12] = [&] {
        ++aperti;
        return EsitoFinestra{};
    };
    catalogo(*f, "SOUR");
    EsitoAnnullato = 1;
    ui->messageAnswers.push_back(6);
    premi(*f, fmEvento::kIncorpora);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(aperti, 1);

    ui->messages.clear();
    f->Text1[fmEvento::kTipo]->setText("");
    ui->messageAnswers.push_back(6);
    premi(*f, fmEvento::kIncorpora);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{217, 32}));
    EXPECT_EQ(aperti, 1);
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(Righe("E1"), QStringList{"TYPE:10000000:E1:Guerra"});
}

// Yes to message 217 before an embedded row writes every change of the event, not only its
// head: the place typed, and a link marked for deletion goes from the archive and the list.
// The window stays open, and Chiudi has nothing unsaved to ask about.
TEST_F(CollegamentiEventoTest, YesBeforeEmbedWritesEveryChangeAndKeepsTheWindow) {
    auto f = storicoCon({{"SOUR", "S1"}});
    const QString luoghi = "SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E1' AND TagTipo = 'PLAC' AND TagTesto = 'Solferino'";
    qint64 luoghiAllaNota = -1;
    Apritori()[12] = [&] {
        luoghiAllaNota = Conta(luoghi);
        EsitoAnnullato = 1;
        return EsitoFinestra{.annullato = 1};
    };
    f->Text1[fmEvento::kLuogo]->setFocus();
    QTest::keyClicks(f->Text1[fmEvento::kLuogo], "Solferino");
    seleziona(*f, "S1");
    premi(*f, fmEvento::kElimina);
    ASSERT_TRUE(f->Liste[0]->RigaSpuntata(voce(*f, "S1")));
    catalogo(*f, "NOTE");
    ui->messages.clear();
    ui->messageAnswers.push_back(6);
    premi(*f, fmEvento::kIncorpora);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(luoghiAllaNota, 1);
    EXPECT_EQ(Conta(luoghi), 1);
    EXPECT_FALSE(Esiste("E1", 20000000));
    EXPECT_EQ(voce(*f, "S1"), -1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->ModificheDaSalvare());

    ui->messages.clear();
    ui->messageAnswers.push_back(7);
    f->Command2[1]->click();
    EXPECT_FALSE(ui->messageNumbers().contains(20603));
    EXPECT_FALSE(ui->messageNumbers().contains(20604));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Conta(luoghi), 1);
}

// The values catalogue of the place opens centred over the editor whose field it fills,
// wherever that editor stands on the screen, not at the screen's left edge.
TEST_F(CollegamentiEventoTest, ThePlaceCatalogueOpensCentredOverItsEditor) {
    Apritori()[TipoRecord::Catalogo] = ApriCatalogo;
    Riga("E1", "TYPE", 10000000, {}, "Guerra");
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = QString::fromLatin1(lingua);
        auto f = apriStorico("E1");
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        // Where the user dragged it: towards the screen's right, away from its centre and its
        // left edge, with room beside it for a dialog wider than the editor.
        const QRect schermo = f->screen()->availableGeometry();
        f->move(std::max(schermo.left(), schermo.right() - f->frameGeometry().width() - 100),
                std::max(schermo.top(), schermo.bottom() - f->frameGeometry().height() - 20));
        QApplication::processEvents();
        f->Text1[fmEvento::kLuogo]->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(f->Command2[2]->isEnabled());
        QRect dialogo, editore;
        auto attesa = QuandoAppare(NomeFinestra(Editor(TipoRecord::Catalogo)), [&](QWidget* w) {
            dialogo = w->frameGeometry();
            editore = f->frameGeometry();
            Schermata(w, QStringLiteral("h124c-luogo-centrato-%1").arg(QLatin1String(lingua) == QLatin1String("1") ? "it" : "en"));
            static_cast<QDialog*>(w)->reject();
        });
        QTest::mouseClick(f->Command2[2], Qt::LeftButton);
        ASSERT_FALSE(dialogo.isNull());
        EXPECT_LE(std::abs(dialogo.center().x() - editore.center().x()), 2);
        EXPECT_LE(std::abs(dialogo.center().y() - editore.center().y()), 2);
        ui->messageAnswers = {7};
        f->close();
    }
    CodiceLingua = QStringLiteral("1");
}

// The event editor completes its own pick: the source the list hands back becomes the
// same new row whether the editor stands alone on the window stack or over another
// editor, and Salva links it once.
TEST_F(CollegamentiEventoTest, APickedSourceIsTheSameRowAloneOrOverAnotherEditor) {
    Riga("S7", "TITL", 10000000, {}, "Registro");
    ElencoDoppio fonti(1);
    for (bool sopra : {false, true}) {
        SCOPED_TRACE(sopra);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'E1'");
        std::optional<EditorDoppio> sotto;
        if (sopra) {
            sotto.emplace(9);
            sotto->Carica();
        }
        auto f = storicoCon({});
        EXPECT_EQ(f->SopraAltraFinestra(), sopra);
        catalogo(*f, "SOUR");
        sceltaDa(fonti, "S7");
        premi(*f, fmEvento::kArchivio);
        EXPECT_EQ(colonna(f->Liste[0], 0), QStringList{"S7"});
        EXPECT_EQ(colonna(f->Liste[0], 1), QStringList{"SOUR"});
        EXPECT_FALSE(fonti.visibile);
        QTest::mouseClick(f->Command2[0], Qt::LeftButton);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E1' AND TagTipo = 'SOUR' AND TagTesto = 'S7'"), 1);
    }
}

// A source picked and not saved is a change: Esc asks the question, Annulla keeps the
// editor with the row, No on Chiudi drops it and writes nothing.
TEST_F(CollegamentiEventoTest, APickedSourceNotSavedIsAskedAboutOnLeaving) {
    Riga("S7", "TITL", 10000000, {}, "Registro");
    ElencoDoppio fonti(1);
    auto f = storicoCon({});
    catalogo(*f, "SOUR");
    sceltaDa(fonti, "S7");
    premi(*f, fmEvento::kArchivio);
    ASSERT_EQ(colonna(f->Liste[0], 0), QStringList{"S7"});
    ui->messages.clear();
    ui->messageAnswers = {2};
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{20603});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(colonna(f->Liste[0], 0), QStringList{"S7"});
    ui->messageAnswers = {7};
    QTest::mouseClick(f->Command2[1], Qt::LeftButton);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{20603, 20603}));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E1' AND TagTipo = 'SOUR'"), 0);
}

TEST_F(CollegamentiEventoTest, ArchiveKeysAreUniqueAndACancelledChoiceChangesNothing) {
    ElencoDoppio fonti(1);
    for (const char* s : {"S7", "S8", "S9"}) Riga(s, "TITL", 10000000, {}, "Registro");
    auto f = storicoCon({{"SOUR", "S1"}, {"NOTE", "N1"}, {"NOTE", "N2"}});
    catalogo(*f, "SOUR");
    ui->messages.clear();
    sceltaDa(fonti, "S7");
    premi(*f, fmEvento::kArchivio);
    ASSERT_EQ(f->Liste[0]->NumeroVoci(), 4);
    EXPECT_EQ(f->Liste[0]->Chiave(voce(*f, "S7")), "!4");
    EXPECT_EQ(f->Liste[0]->Icona(voce(*f, "S7")), 9);
    sceltaDa(fonti, "S8");
    premi(*f, fmEvento::kArchivio);
    EXPECT_EQ(f->Liste[0]->Chiave(voce(*f, "S8")), "!5");
    // Without S7 the list counts 4 again, and "!5" is S8's: the next free number serves.
    seleziona(*f, "S7");
    premi(*f, fmEvento::kElimina);
    sceltaDa(fonti, "S9");
    premi(*f, fmEvento::kArchivio);
    EXPECT_EQ(f->Liste[0]->Chiave(voce(*f, "S9")), "!6");
    EXPECT_TRUE(ui->messages.isEmpty());

    // A cancelled selector: the list and its keys stay.
    const QStringList righe = colonna(f->Liste[0], 0), prima = chiavi(f->Liste[0]);
    Servizi().ApriElencoSelezione = SceltaProva([](int) { return std::optional<quint8>(1); });
    premi(*f, fmEvento::kArchivio);
    EXPECT_EQ(colonna(f->Liste[0], 0), righe);
    EXPECT_EQ(chiavi(f->Liste[0]), prima);

    // Salva links the picked sources, and the validation given to one is stored.
    seleziona(*f, "S9");
    premi(*f, fmEvento::kValida);   // none
    premi(*f, fmEvento::kValida);   // "Y"
    f->Command2[0]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'E1' AND TagTipo = 'SOUR' AND TagTesto IN ('S8', 'S9')"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati d JOIN Dati s ON s.TagIndiId = d.TagIndiId AND d.TagProp = s.TagKey "
                    "WHERE d.TagIndiId = 'E1' AND d.TagTipo = '_VALI' AND d.TagTesto = 'Y' AND s.TagTesto = 'S9'"),
              1);
}

TEST_F(CollegamentiEventoTest, LinkAddsARowOnlyForARecordTheNestedEditorWrote) {
    struct Caso {
        const char* nome;
        std::function<void()> editor;
        QStringList attese;
        const char* id = "";  // the record the editor names in its outcome
    };
    const Caso casi[] = {
        {"closed with Chiudi", [] { EsitoAnnullato = 1; }, {}},
        {"closed by its close box above this editor", [] { EsitoAnnullato = 0; }, {}},
        {"saved",
         [] {
             Riga("S9", "TITL", 10000000, {}, "Registro");
             EsitoAnnullato = 0;
         },
         {"S9"}, "S9"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Dati");
        int aperto = 0;
        Apritori()[1] = [&](const Apertura& a) {
            ++aperto;
            EXPECT_EQ(quint8(a.modo), 0);
            c.editor();
            return EsitoFinestra{.id = c.id};
        };
        auto f = storicoCon({});
        catalogo(*f, "SOUR");
        premi(*f, fmEvento::kCollega);
        EXPECT_EQ(aperto, 1);
        EXPECT_EQ(colonna(f->Liste[0], 0), c.attese);
        if (c.attese.isEmpty()) continue;
        const int v = voce(*f, "S9");
        EXPECT_EQ(f->Liste[0]->Tag(v), "0");
        EXPECT_EQ(f->Liste[0]->Icona(v), 9);
        EXPECT_TRUE(f->Liste[0]->Chiave(v).startsWith("!"));
        EXPECT_EQ(f->Liste[0]->Colonna(v, 2), "0");
        // Unwritten: DELETE takes it away at once.
        premi(*f, fmEvento::kElimina);
        EXPECT_EQ(f->Liste[0]->NumeroVoci(), 0);
    }
}

TEST_F(CollegamentiEventoTest, OpenRefreshesTheCitationsAndOpensALinkedHistoricalEvent) {
    FamigliaProva("F3", "I1", "I2");
    Riga("E2", "TYPE", 10000000, {}, "Pace");
    auto f = storicoCon({{"FAM", "F3"}, {"_HIST", "E2"}});
    Sotto("E1", "SOUR", 20000000, 20100000, "S1");
    f.reset();
    f = apriStorico("E1");
    seleziona(*f, "F3");
    EXPECT_EQ(f->Liste[0]->Colonna(voce(*f, "F3"), 2), "1");
    Apritori()[10] = [](const Apertura& a) {
        EXPECT_EQ(quint8(a.modo), 3);
        EXPECT_EQ(SelezioneScelta[0], "F3");
        // The family editor meanwhile cites one more source under the event's link.
        Sotto("E1", "SOUR", 20000000, 20200000, "S2");
        EsitoAnnullato = 1;
        return EsitoFinestra{};
    };
    doppioClic(*f);
    EXPECT_EQ(f->Liste[0]->Colonna(voce(*f, "F3"), 2), "2");

    // A linked historical event: a new event editor opens that record.
    QStringList visto;
    Apritori()[4] = [&](const Apertura& a) {
        fmEvento g;
        g.ImpostaApertura(a);
        g.Orologio = [] { return kOra; };
        if (!g.Carica()) {
            ADD_FAILURE() << "the event editor did not load";
            return g.Esito();
        }
        visto << g.Label5() << g.Text1[0]->text() << QString::number(g.ModoEditorEvento);
        return g.Esito();
    };
    seleziona(*f, "E2");
    premi(*f, fmEvento::kApri);
    EXPECT_EQ(visto, (QStringList{"E2", "Pace", "11"}));
    EXPECT_EQ(f->Label5(), "E1");
}

TEST_F(CollegamentiEventoTest, AnErrorInAnActionIsReportedAndLeavesTheList) {
    auto f = storicoCon({{"NOTE", "N1"}});
    Apritori()[1] = [] {
        Riga("S9", "TITL", 10000000, {}, "Registro");
        EsitoAnnullato = 0;
        DbArchivio->Execute("ALTER TABLE Dati RENAME TO DatiAltrove");
        return EsitoFinestra{.id = "S9"};
    };
    catalogo(*f, "SOUR");
    ui->messages.clear();
    premi(*f, fmEvento::kCollega);
    DbArchivio->Execute("ALTER TABLE DatiAltrove RENAME TO Dati");
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_TRUE(ui->messages[0].text.contains("EseguiAzioneEvento"));
    EXPECT_EQ(colonna(f->Liste[0], 0), QStringList{"N1"});
    EXPECT_TRUE(EditorAperto[4]);
}

}  // namespace

namespace {

// A birth's place typed in the event opened from the person's editor, then the window left
// by Chiudi, Esc or the close box: the same question every way, and each answer does what
// it says.
TEST_F(EventoTest, LeavingWithTypingAsksTheSameEveryWay) {
    Persona("I1", "Anna");
    Riga("I1", "BIRT", 40000000, {}, "Y");
    Chiamante chi(9);
    ProvaChiusura<fmEvento> p;
    p.apri = [&] {
        auto f = apriDa(chi, "I1", "BIRT", 40000000);
        f->show();
        return f;
    };
    p.digita = [](fmEvento& f, const QString& testo) {
        QLineEdit* luogo = f.Text1[fmEvento::kLuogo];
        luogo->setFocus();
        // What an earlier round saved is in the box: the typing replaces it.
        QTest::keyClick(luogo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(luogo, testo);
    };
    p.chiudi = [](fmEvento& f) { return f.Command2[1]; };
    p.mostrato = [](fmEvento& f) { return f.Text1[fmEvento::kLuogo]->text(); };
    p.scritto = [](const QString& testo) {
        return Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = 'PLAC' AND TagTesto = ?",
                     {testo}) == 1;
    };
    ControllaChiusura(*ui, p);
}

}  // namespace
