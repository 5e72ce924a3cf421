#include "ui/views/fmAlbero.h"

#include "dates/Condivise.h"
#include "platform/jet/Jet.h"
#include "shell/InfoRapida.h"
#include "shell/MenuAlbero.h"
#include "shell/NomeTag.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "ui/shell/mdiDomo.h"
#include "views/AlberoTagRiempi.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "shell/InfoRapida.h"
#include "ui/shell/fmInfo.h"

#include <QPointer>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// A scripted presenter whose turns of the window system run what the test says.
class PresenterConTurni : public ScriptedPresenter {
public:
    std::function<void()> turno;
    void yield() override {
        ScriptedPresenter::yield();
        if (turno) turno();
    }
};

class Albero : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        FinestraDomo = &principale;   // the fixture's set-up forgets the windows registered before it
        auto p = std::make_unique<PresenterConTurni>();
        turni = p.get();
        presenterPrima = installPresenter(std::move(p));
        ModoDisposizione = 4;
        AgganciAlbero& a = AgganciFinestraAlbero();
        a.CampoInContesto = [this] {
            if (!collegato.isEmpty()) IdCollegato = collegato;
            return campo;
        };
        a.MostraImmaginiSelezione = [this] { chiamate << "immagini"; };
        a.MostraInfo = [this] { chiamate << "info"; };
        a.ScaricaInfo = [this] { chiamate << "scarica"; };
        a.MenuSuNodo = [this] { chiamate << "menu"; };
        a.MostraGuida = [this](const QString& pagina) { chiamate << "guida " + pagina; };
    }
    void TearDown() override {
        for (const auto& f : FormAlbero()) delete f.data();
        RegistraFinestraAlbero();
        installPresenter(std::move(presenterPrima));
        StoreFixture::TearDown();
    }
    fmAlbero* apri(quint8 fonte, const QString& id) {
        ApriVistaAlbero(fonte, id, NomeCorrente);
        return FormAlbero()[size_t(IndiceAlbero)];
    }
    fmAlbero* apriFonte() {
        dato("S5", "TITL", "S5", 10000000, "Registri");
        dato("S5", "REPO", "S5", 20000000, "R2");
        dato("S5", "CALN", "20000000", 20100000, "B-17");
        dato("S5", "DATE", "S5", 30000000, "!!INT/$$dopo la guerra");
        dato("S5", "NOTE", "S5", 40000000, "N1");
        fmAlbero* f = apri(4, "S5");
        Servizi().AlberoSRNRiempi(IdCorrente);
        return f;
    }
    void dato(const QString& id, const QString& tipo, const QString& prop, qint64 chiave, const QVariant& testo = {}) {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)",
                            {id, tipo, prop, chiave, testo});
    }
    void clic(fmAlbero* f, const QString& chiave, Qt::MouseButton pulsante = Qt::LeftButton) {
        QTreeWidgetItem* n = f->Nodo(chiave);
        ASSERT_NE(n, nullptr) << chiave.toStdString();
        f->TreeView1->scrollToItem(n);
        QTest::mouseClick(f->TreeView1->viewport(), pulsante, {}, f->TreeView1->visualItemRect(n).center());
    }
    QStringList ultime(int da) const { return principale.diario.mid(da); }

    QString archivio;
    PrincipaleFinto principale;
    RegistrazionePrincipale registrazione{&principale};
    PresenterConTurni* turni = nullptr;
    std::unique_ptr<Presenter> presenterPrima;
    QStringList chiamate;
    bool campo = true;
    QString collegato;
};

bool stessaIcona(const QIcon& a, const QIcon& b) { return a.pixmap(16).toImage() == b.pixmap(16).toImage(); }

// A date node of an open tree is written again when the display calendar changes; the
// other nodes keep their texts.
TEST_F(Albero, TheDateNodesFollowTheDisplayCalendar) {
    dato("S5", "TITL", "S5", 10000000, "Registri");
    dato("S5", "DATE", "S5", 30000000);
    DbArchivio->Execute("UPDATE Dati SET TagData1 = ? WHERE TagIndiId = 'S5' AND TagKey = 30000000",
                        {jet::DaySerial(2023, 9, 16)});
    fmAlbero* f = apri(4, "S5");
    Servizi().AlberoSRNRiempi(IdCorrente);
    QTreeWidgetItem* data = f->Nodo("S5!!30000000");
    QTreeWidgetItem* titolo = f->Nodo("S5!!10000000");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(titolo, nullptr);
    const QString gregoriano = data->text(0), testoTitolo = titolo->text(0);
    EXPECT_TRUE(gregoriano.contains("2023")) << gregoriano.toStdString();
    CalendarioCorrente = 3;
    AvvisaFormaDate();
    EXPECT_TRUE(data->text(0).contains("5784")) << data->text(0).toStdString();
    EXPECT_EQ(titolo->text(0), testoTitolo);
    // The same text a new filling writes.
    fmAlbero* g = apri(4, "S5");
    Servizi().AlberoSRNRiempi(IdCorrente);
    ASSERT_NE(g->Nodo("S5!!30000000"), nullptr);
    EXPECT_EQ(g->Nodo("S5!!30000000")->text(0), data->text(0));
    CalendarioCorrente = 0;
    AvvisaFormaDate();
    EXPECT_EQ(data->text(0), gregoriano);
}

TEST_F(Albero, TheViewCaptionAndIconFollowTheSourceAndTheId) {
    struct Caso {
        quint8 fonte;
        const char* id;
        int vista;
    } casi[] = {{4, "i5", 41}, {4, "F2", 42}, {4, "S7", 43}, {4, "G1", 43}};
    for (const Caso& c : casi) {
        fmAlbero* f = apri(c.fonte, c.id);
        EXPECT_EQ(f->Vista(), c.vista) << c.id;
        EXPECT_EQ(FinestreAlbero.Voce(f->Riga())->campi.vista, c.vista);
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(c.id) + " - " + VocStr(122) + " - " + archivio);
        EXPECT_TRUE(stessaIcona(f->windowIcon(), ImmagineGedIL(23)));
        EXPECT_EQ(IndiceLavoro, f->Riga());
        EXPECT_EQ(IndiceAlbero, f->Riga());
    }
    CambiaSelezione({.nome = "Mario Rossi"});
    for (auto [fonte, testo, icona] : {std::tuple{2, 120, 21}, std::tuple{3, 121, 22}}) {
        fmAlbero* f = apri(quint8(fonte), "I1");
        EXPECT_EQ(f->Vista(), fonte);
        EXPECT_EQ(f->windowTitle(), "Mario Rossi - " + VocStr(testo) + " - " + archivio);
        EXPECT_TRUE(stessaIcona(f->windowIcon(), ImmagineGedIL(icona)));
        EXPECT_TRUE(f->ImmaginiInAttesa);   // a chart view refreshes the picture strip once
    }
    EXPECT_EQ(FinestreAlbero.Righe(), 6);
}

TEST_F(Albero, WhatRunsWhileTheWindowOpensLeavesTheRecordToFill) {
    turni->turno = [] {
        Seleziona("S99");
        CambiaSelezione({.nome = "altro"});
    };
    CambiaSelezione({.nome = "Registri"});
    fmAlbero* f = apri(4, "S5");
    turni->turno = {};
    EXPECT_EQ(IdCorrente, "S5");
    EXPECT_EQ(NomeCorrente, "Registri");
    EXPECT_EQ(FinestreAlbero.Voce(f->Riga())->campi.id, "S5");
}

TEST_F(Albero, TheRootAndTheNameComeFromTheOpeningNotFromTheCurrentRecord) {
    // A current record and name that are not the ones asked for: the window must not use them.
    for (auto [fonte, radice, nome, vista, titolo] :
         {std::tuple{4, "F2", "", 42, QString("F2 - ") + VocStr(122)},
          std::tuple{2, "I1", "Mario Rossi", 2, QString("Mario Rossi - ") + VocStr(120)}}) {
        SCOPED_TRACE(radice);
        CambiaSelezione({.fonte = quint8(fonte)});
        Seleziona("S99");
        CambiaSelezione({.nome = "altro"});
        Servizi().ApriFinestraAlbero(QString::fromLatin1(radice), QString::fromLatin1(nome));
        fmAlbero* f = FormAlbero()[size_t(IndiceAlbero)];
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Vista(), vista);
        EXPECT_EQ(FinestreAlbero.Voce(f->Riga())->campi.id, radice);
        EXPECT_EQ(f->windowTitle(), titolo + " - " + archivio);
        // The filler that follows reads the root as the current record.
        EXPECT_EQ(IdCorrente, radice);
        EXPECT_EQ(NomeCorrente, nome);
    }
}

TEST_F(Albero, AClickOnAnEmptyTreeLeavesTheSelection) {
    fmAlbero* f = apri(4, "S5");
    Seleziona("S5");
    ASSERT_EQ(f->NumeroNodi(), 0);
    QTest::mouseClick(f->TreeView1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    f->Form_Activate();
    EXPECT_EQ(IdCorrente, "S5");
    EXPECT_EQ(FonteSelezione, 4);
}

TEST_F(Albero, AClosedRowIsReusedWithItsWindow) {
    fmAlbero* a = apri(4, "S1");
    fmAlbero* b = apri(4, "S2");
    EXPECT_EQ(a->Riga(), 0);
    EXPECT_EQ(b->Riga(), 1);
    EXPECT_EQ(FormAlbero()[0], a);
    a->close();
    EXPECT_FALSE(FinestreAlbero.InUso(0));
    EXPECT_EQ(FinestreAlbero.Voce(0)->campi.id, "S1");    // the fields stay until the row is taken
    fmAlbero* c = apri(4, "N3");
    EXPECT_EQ(c, a);
    EXPECT_EQ(c->Riga(), 0);
    EXPECT_TRUE(FinestreAlbero.InUso(0));
    EXPECT_EQ(FinestreAlbero.Voce(0)->campi.id, "N3");
    EXPECT_EQ(c->windowTitle(), "N3 - " + VocStr(122) + " - " + archivio);
    EXPECT_EQ(FinestreAlbero.Righe(), 2);
    EXPECT_TRUE(c->isVisible());
    // Its contents, closed with the window, show again.
    EXPECT_TRUE(c->TreeView1->isVisible());
}

TEST_F(Albero, TheTreeTakesTheWindowLessItsMargins) {
    const PostoAlbero p = PostoDelAlbero(6870, 4515, 345);
    EXPECT_EQ(p.left, 60);
    EXPECT_EQ(p.top, 80);
    EXPECT_EQ(p.width, 6620);
    EXPECT_EQ(p.height, 3900);
}

TEST_F(Albero, ASourceFillsFullyExpandedWithItsRootSelected) {
    fmAlbero* f = apriFonte();
    ASSERT_EQ(f->NumeroNodi(), 6);
    QTreeWidgetItem* radice = f->PrimoNodo();
    EXPECT_EQ(radice->text(0), "S5");
    EXPECT_EQ(f->TreeView1->currentItem(), radice);
    EXPECT_EQ(radice->childCount(), 4);
    EXPECT_TRUE(radice->isExpanded());
    EXPECT_TRUE(f->Nodo("S5!!20000000")->isExpanded());
    EXPECT_EQ(f->Nodo("s5!!20100000")->parent(), f->Nodo("S5!!20000000"));   // keys without regard to case
    EXPECT_EQ(f->Nodo("S5!!20000000")->text(0), NomeTag("REPO") + ": R2");
    EXPECT_FALSE(f->InRiempimento());
}

TEST_F(Albero, ActivationWhileBusyChangesNothing) {
    fmAlbero* f = apriFonte();
    principale.abilitata = false;
    TipoFinestraAttiva = 6;
    FormAttiva = Elenco(TipoRecord::Indi);
    const int prima = int(principale.diario.size());
    f->Form_Activate();
    EXPECT_EQ(TipoFinestraAttiva, 6);
    EXPECT_EQ(FormAttiva, Elenco(TipoRecord::Indi));
    EXPECT_EQ(int(principale.diario.size()), prima);
}

TEST_F(Albero, TheRootOffersThePreviewAndOtherNodesDoNot) {
    fmAlbero* f = apriFonte();
    f->Form_Activate();
    EXPECT_EQ(principale.menu.value(int(FinestraPrincipale::Menu::Albero)), true);
    EXPECT_EQ(FonteSelezione, 4);
    EXPECT_EQ(NodoAlberoGenerale, "S5");
    clic(f, "S5!!10000000");
    EXPECT_FALSE(principale.voci.value("mnuAlberoItem 57", true));
    EXPECT_EQ(principale.diario.filter("pannello 3").last(), "pannello 3 ");
    clic(f, "S5");
    EXPECT_TRUE(principale.voci.value("mnuAlberoItem 57", false));
    EXPECT_FALSE(principale.voci.value("mnuAlberoItemQuater 62", true));
    EXPECT_EQ(TipoFinestraAttiva, 2);
    EXPECT_EQ(FormAttiva, Vista::Albero);
    EXPECT_TRUE(AzioneSuScelta);
}

TEST_F(Albero, AHusbandLinkBecomesTheSelection) {
    DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I3', 'Mario/Rossi/', 'M')");
    fmAlbero* f = apri(4, "F1");
    f->AggiungiNodo({}, "F1", "F1", "FAM", 7);
    f->AggiungiNodo("F1", "F1!!10000000", "Marito: Mario Rossi", "HUSB", 13);
    campo = false;
    collegato = "I3";
    clic(f, "F1!!10000000");
    EXPECT_EQ(SelezioneScelta[0], "I3");
    EXPECT_EQ(SelezioneScelta[1], "Mario/Rossi/");
    EXPECT_EQ(principale.diario.filter("pannello 3").last(), "pannello 3 I3");
    EXPECT_EQ(TagCorrente, "HUSB");
}

TEST_F(Albero, F7ShowsPicturesOrQuickInformationByTheNodesTag) {
    fmAlbero* f = apri(4, "F1");
    f->AggiungiNodo({}, "F1", "F1", "FAM", 7);
    f->AggiungiNodo("F1", "F1!!10000000", "Marito: I3", "HUSB", 13);
    f->AggiungiNodo("F1", "F1!!20000000", "Nota: N1", "NOTE", 10);
    f->AggiungiNodo("F1", "F1!!30000000", "Data: 1900", "DATE", 17);
    campo = false;
    struct Caso {
        const char* chiave;
        QStringList attese;
    } casi[] = {
        {"F1", {"immagini"}},
        {"F1!!20000000", {"immagini"}},
        {"F1!!30000000", {}},
        {"F1!!10000000", {"immagini", "info"}},
    };
    for (const Caso& c : casi) {
        clic(f, c.chiave);
        chiamate.clear();
        QTest::keyClick(f->TreeView1, Qt::Key_F7);
        EXPECT_EQ(chiamate, c.attese) << c.chiave;
    }
    // A field worked on in context shows nothing.
    campo = true;
    chiamate.clear();
    QTest::keyClick(f->TreeView1, Qt::Key_F7);
    EXPECT_TRUE(chiamate.isEmpty());
}

TEST_F(Albero, F8ShowsTheAlberoMenuAsARightClickDoes) {
    fmAlbero* f = apriFonte();
    clic(f, "S5!!20000000");
    chiamate.clear();
    const int da = int(principale.diario.size());
    QTest::keyClick(f->TreeView1, Qt::Key_F8);
    EXPECT_EQ(chiamate, QStringList{"menu"});
    EXPECT_TRUE(ultime(da).contains("abilita 0"));
    EXPECT_EQ(principale.diario.filter("abilita").last(), "abilita 1");
    EXPECT_EQ(FuoriMenuContesto, 1);
    chiamate.clear();
    clic(f, "S5!!10000000", Qt::RightButton);
    EXPECT_EQ(chiamate, QStringList{"menu"});
}

TEST_F(Albero, ARightClickOnAGoneArchiveTellsAndShowsNoMenu) {
    fmAlbero* f = apriFonte();
    f->TreeView1->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(QFile::remove(archivio));
    chiamate.clear();
    clic(f, "S5!!10000000", Qt::RightButton);
    EXPECT_TRUE(turni->messageNumbers().contains(10));
    EXPECT_FALSE(chiamate.contains("menu"));
}

TEST_F(Albero, AGoneArchiveClosesTheWindowAtItsNextFocus) {
    fmAlbero* f = apriFonte();
    const int r = f->Riga();
    ASSERT_TRUE(QFile::remove(archivio));
    const int messaggi = int(turni->messages.size());
    f->Form_Activate();
    EXPECT_EQ(int(turni->messages.size()), messaggi);
    EXPECT_TRUE(f->ChiusuraInAttesa);
    EXPECT_TRUE(FinestreAlbero.InUso(r));
    // The tree is the window's only control: the user gives it the focus only by activating
    // the window, whose activation runs Form_Activate again once the focus closed it
    // (ChiusuraInAttesa comes back on the closed window). Only a call shows the focus alone.
    f->TreeView1_GotFocus();
    EXPECT_FALSE(FinestreAlbero.InUso(r));
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->ChiusuraInAttesa);
    EXPECT_EQ(f->NumeroNodi(), 0);
}

TEST_F(Albero, AWindowClosedWhileItsTreeFillsStopsQuietly) {
    for (int i = 1; i <= 30; ++i) dato("S5", "NOTE", "S5", i * 10000000LL, QStringLiteral("N%1").arg(i));
    qint64 t = 0;
    OrologioAlbero = [t]() mutable { return t += IntervalloAlbero; };
    fmAlbero* altra = apri(4, "S9");
    fmAlbero* f = apri(4, "S5");
    QPointer<fmAlbero> vivo(f);
    turni->turno = [&] {
        if (vivo && vivo->NumeroNodi() == 5) vivo->close();
    };
    Servizi().AlberoSRNRiempi(IdCorrente);
    OrologioAlbero = {};
    turni->turno = {};
    EXPECT_EQ(f->NumeroNodi(), 0);          // closed: its tree was emptied, nothing added since
    EXPECT_EQ(altra->NumeroNodi(), 0);
    EXPECT_FALSE(FinestreAlbero.InUso(1));
}

TEST_F(Albero, RefreshingAChartViewBuildsItAgain) {
    QVector<std::pair<QString, bool>> lavori;
    Servizi().AlberoLavoro = [&](const QString& radice, quint8 modo, bool discendenti) {
        EXPECT_EQ(modo, 0);
        lavori.push_back({radice, discendenti});
    };
    CambiaSelezione({.nome = "Mario Rossi"});
    fmAlbero* f = apri(3, "I1");
    f->AggiungiNodo({}, ", 1,", "Mario Rossi", "I1", 6);
    Seleziona("I9");
    TipoFinestraAttiva = 2;
    IndiceAlbero = f->Riga();
    AggiornaAlberoCorrente();
    EXPECT_EQ(f->NumeroNodi(), 0);
    ASSERT_EQ(lavori.size(), 1);
    EXPECT_EQ(lavori[0].first, "I1");
    EXPECT_TRUE(lavori[0].second);
    EXPECT_EQ(IndiceLavoro, f->Riga());
}

TEST_F(Albero, RefreshingAnInformationViewFillsItAgain) {
    fmAlbero* f = apriFonte();
    f->Form_Activate();
    dato("S5", "PUBL", "S5", 50000000, "Ozieri");
    Seleziona("I9");
    AggiornaAlberoCorrente();
    EXPECT_EQ(f->NumeroNodi(), 7);
    EXPECT_NE(f->Nodo("S5!!50000000"), nullptr);
}

TEST_F(Albero, F1OpensTheWindowsHelpPage) {
    fmAlbero* f = apri(4, "S5");
    QTest::keyClick(f->TreeView1, Qt::Key_F1);
    EXPECT_EQ(chiamate, QStringList{"guida fmAlbero.htm"});
}

TEST_F(Albero, F1OverTheWindowItselfOpensItsHelpPageOnce) {
    fmAlbero* f = apri(4, "S5");
    chiamate.clear();
    QTest::keyClick(f, Qt::Key_F2);
    EXPECT_TRUE(chiamate.isEmpty());
    QTest::keyClick(f, Qt::Key_F1);
    EXPECT_EQ(chiamate, QStringList{"guida fmAlbero.htm"});
}

}  // namespace

TEST_F(Albero, ClosingTheWindowLeavesNoStaleSelectionNorItsQuickInformation) {
    fmAlbero* f = apriFonte();
    f->Form_Activate();
    clic(f, "S5!!10000000");
    ASSERT_EQ(FonteSelezione, 4);
    ASSERT_FALSE(ChiaveCorrente.isEmpty());
    QPointer<fmInfo> info = new fmInfo;
    info->show();
    InfoCaricato = true;
    principale.ScriviPannello(2, f->windowTitle());
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The Albero menu finds no row of a window that has gone to check.
    EXPECT_EQ(FonteSelezione, 0);
    EXPECT_TRUE(ChiaveCorrente.isEmpty());
    EXPECT_FALSE(SelezioneRecord);
    EXPECT_TRUE(info.isNull());
    EXPECT_FALSE(InfoCaricato);
    EXPECT_EQ(FinestraInfo, nullptr);
    EXPECT_TRUE(principale.TestoPannello(2).isEmpty());
    // The record itself stays the current one.
    EXPECT_EQ(IdCorrente, "S5");
}
