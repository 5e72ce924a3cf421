// The main window's toolbar, picture strip and quick information, driven on the real
// widgets offscreen.

#include "forms/ElenchiProva.h"
#include "forms/MenuProva.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Guida.h"
#include "shell/Impostazioni.h"
#include "shell/InfoRapida.h"
#include "shell/MenuAlbero.h"
#include "store/Apertura.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "ui/reports/fmRelazione.h"
#include "ui/reports/widgets/ApriRelazioni.h"
#include "ui/shell/fmInfo.h"
#include "ui/shell/mdiDomo.h"
#include "ui/shell/widgets/AnteprimaImmagine.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/EditorRecord.h"
#include "ui/windows/widgets/InfoAccanto.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"

#include <QPointer>
#include <QAction>
#include <optional>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTreeWidget>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class mdiDomoBarraTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, "PathMod", env.dir());
        w = std::make_unique<mdiDomo>();
        w->resize(1000, 700);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override {
        w.reset();
        QApplication::processEvents();
        StoreFixture::TearDown();
    }
    // A drag of the splitter by x twips: the mouse over it, pressed at its left edge,
    // released x twips further.
    void trascina(int x) {
        const int y = w->Picture4->height() / 2;
        QTest::mouseMove(w->Picture4, QPoint(1, y));
        QTest::mousePress(w->Picture4, Qt::LeftButton, {}, QPoint(0, y));
        QTest::mouseRelease(w->Picture4, Qt::LeftButton, {}, QPoint(qRound(x * w->logicalDpiX() / 1440.0), y));
    }
    // The same drag ending at x twips exactly: the mouse over the splitter and pressed as
    // the user does it, then the release at x.
    void trascinaEsatto(int x) {
        const int y = w->Picture4->height() / 2;
        QTest::mouseMove(w->Picture4, QPoint(1, y));
        QTest::mousePress(w->Picture4, Qt::LeftButton, {}, QPoint(0, y));
        // No pixel falls on x twips exactly at every resolution: only a call releases there.
        w->Picture4_MouseUp(x);
        // The button let go where it was pressed: no drag of its own (under 100 twips).
        QTest::mouseRelease(w->Picture4, Qt::LeftButton, {}, QPoint(0, y));
    }
    // The toolbar button of a key.
    QAction* pulsante(const QString& chiave) {
        for (int i = 1; i <= 29; ++i)
            if (mdiDomo::ChiavePulsante(i) == chiave) return w->Pulsante(i);
        ADD_FAILURE() << chiave.toStdString();
        return nullptr;
    }
    // An entry ("Archivio", "Nuovo") of a toolbar button's drop-down.
    QAction* voceTendina(const QString& chiave, const QString& voce) {
        QAction* a = pulsante(chiave);
        auto* b = qobject_cast<QToolButton*>(w->GedT->widgetForAction(a));
        if (!b || !b->menu()) return nullptr;
        for (QAction* v : b->menu()->actions())
            if (v->text() == voce) return v;
        return nullptr;
    }
    QAction* spuntaInfo() { return w->Voce("mnuAlberoItem", 56); }

    std::unique_ptr<mdiDomo> w;
};

}  // namespace

TEST_F(mdiDomoBarraTest, TheToolbarHas29ButtonsWithKeysTooltipsAndDropDowns) {
    w->TraduciTips();
    int separatori = 0;
    for (int i = 1; i <= 29; ++i) {
        QAction* a = w->Pulsante(i);
        ASSERT_NE(a, nullptr) << i;
        if (a->isSeparator()) ++separatori;
        EXPECT_EQ(a->isSeparator(), mdiDomo::ChiavePulsante(i).isEmpty()) << i;
    }
    EXPECT_EQ(separatori, 5);
    EXPECT_EQ(mdiDomo::ChiavePulsante(23), "ARRANGIAVERTICALE");
    EXPECT_EQ(w->Pulsante(15)->toolTip(), VocStr(736));
    EXPECT_EQ(w->Pulsante(27)->toolTip(), VocStr(2778));
    EXPECT_EQ(w->Pulsante(22)->toolTip(), VocStr(453));
    for (int i : {4, 5, 6, 11}) {
        auto* m = w->GedT->findChild<QMenu*>(QStringLiteral("GedT_%1_menu").arg(i));
        ASSERT_NE(m, nullptr) << i;
        EXPECT_EQ(m->actions().value(0)->text(), VocStr(118));
        EXPECT_EQ(m->actions().value(1)->text(), VocStr(90));
    }
    // Nothing to report on or edit yet; no donation address, no donation button.
    EXPECT_FALSE(w->Pulsante(18)->isEnabled());
    EXPECT_FALSE(w->Pulsante(29)->isVisible());
    EXPECT_EQ(w->PulsantePremuto(26), spuntaInfo()->isChecked());
}

// Every button shows a drawn picture of its own, with its tooltip: no two look alike, and
// none is left without a picture file.
TEST_F(mdiDomoBarraTest, EveryButtonShowsAPictureOfItsOwnFromAFileAndHasATooltip) {
    w->TraduciTips();
    QList<QImage> viste;
    int pulsanti = 0;
    for (int i = 1; i <= 29; ++i) {
        QAction* a = w->Pulsante(i);
        if (a->isSeparator()) continue;
        ++pulsanti;
        const int immagine = w->ImmaginePulsante(i);
        EXPECT_FALSE(FileImmagineGedIL(immagine).isEmpty()) << "button " << i << " picture " << immagine;
        EXPECT_FALSE(a->toolTip().isEmpty()) << i;
        const QImage vista = a->icon().pixmap(32, 32).toImage();
        ASSERT_FALSE(vista.isNull()) << i;
        // Some of it is drawn: not a blank square.
        int pieni = 0;
        for (int y = 0; y < vista.height(); ++y)
            for (int x = 0; x < vista.width(); ++x) pieni += qAlpha(vista.pixel(x, y)) > 0;
        EXPECT_GT(pieni, 150) << i;
        for (int j = 0; j < viste.size(); ++j) EXPECT_NE(vista, viste[j]) << "button " << i << " looks like another";
        viste.append(vista);
    }
    EXPECT_EQ(pulsanti, 24);
    // The arrangement buttons do not borrow the tree windows' icons 21 to 23.
    for (int i : {22, 23, 24})
        for (int icona : {21, 22, 23}) EXPECT_NE(w->ImmaginePulsante(i), icona) << i;
    for (int icona : {21, 22, 23, 25, 32, 41, 53, 54, 56}) EXPECT_FALSE(FileImmagineGedIL(icona).isEmpty()) << icona;
    EXPECT_TRUE(FileImmagineGedIL(999).isEmpty());
    EXPECT_TRUE(ImmagineGedIL(999).isNull());
}

TEST_F(mdiDomoBarraTest, ASplitterDragOf100TwipsOrLessAndANarrowingToNothingChangeNothing) {
    const int prima = w->LarghezzaStriscia();
    ASSERT_GT(prima, 300);
    for (int x : {0, 60, 90, -90}) {
        trascina(x);
        EXPECT_EQ(w->LarghezzaStriscia(), prima) << x;
    }
    for (int x : {100, -100}) {
        trascinaEsatto(x);
        EXPECT_EQ(w->LarghezzaStriscia(), prima) << x;
    }
    trascina(prima);            // width - x = 0
    EXPECT_EQ(w->LarghezzaStriscia(), prima);
    trascina(prima + 500);
    EXPECT_EQ(w->LarghezzaStriscia(), prima);
    trascina(-600);             // wider by 600 twips
    EXPECT_NEAR(w->LarghezzaStriscia(), prima + 600, 30);
    const int larga = w->LarghezzaStriscia();
    trascina(400);
    EXPECT_NEAR(w->LarghezzaStriscia(), larga - 400, 30);
    // The pictures follow the new width.
    EXPECT_NEAR(w->PanPre[0]->width(), w->Picture3->width() - qRound(300 * w->logicalDpiX() / 1440.0), 2);
}

TEST_F(mdiDomoBarraTest, TwoClicksOnCheck3RestoreTheStripAndLeaveThePanelsTickAlone) {
    w->TraduciTips();
    QAction* pannelli = w->Voce("mnuVisualizzaItem", 1);
    const bool tick = pannelli->isChecked();
    const int larghezza4 = w->Picture4->width();
    QTest::mouseClick(w->Check3, Qt::LeftButton);
    EXPECT_FALSE(w->Picture3->isVisible());
    EXPECT_EQ(w->Check3->text(), VocStr(451));
    EXPECT_GT(w->Picture4->width(), larghezza4);     // 150 twips collapsed
    QTest::mouseClick(w->Check3, Qt::LeftButton);
    EXPECT_TRUE(w->Picture3->isVisible());
    EXPECT_EQ(w->Check3->text(), VocStr(452));
    EXPECT_EQ(w->Picture4->width(), larghezza4);
    EXPECT_TRUE(w->Check3->isChecked());
    EXPECT_EQ(pannelli->isChecked(), tick);
}

TEST_F(mdiDomoBarraTest, ARightPressOnAPictureShowsPopInsAndStillRecordsThePress) {
    AnteprimaImmagine* a = w->PanPre[0];
    a->Tag = "I12???30000000";
    QTest::mousePress(a, Qt::RightButton, {}, QPoint(5, 7));
    QMenu* popIns = w->Menu("mnuPopIns");
    EXPECT_TRUE(popIns->isVisible());
    EXPECT_EQ(w->FileAnteprima, "I12???30000000");
    EXPECT_EQ(w->InizioTrascinamento, qRound(a->mapToGlobal(QPoint(5, 7)).y() * 1440.0 / w->logicalDpiY()));
    popIns->hide();
    // A left press and a release further down move the pictures by the distance.
    const int top = a->y();
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(5, 7));
    EXPECT_FALSE(popIns->isVisible());
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(5, 47));
    EXPECT_NEAR(a->y(), top + 40, 1);
}

TEST_F(mdiDomoBarraTest, ThePictureKeyOfPopInsNamesTheRecordAndTheObjectRow) {
    apriArchivioNuovo();
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('I12', 'OBJE', 'I12', 30000000, 'O1')");
    struct Caso {
        QString chiave;
        bool chiede;
    } casi[] = {{"I12???30000000", true}, {"I12", false}, {"I12???", false}, {"", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.chiave.toStdString());
        ui->messages.clear();
        ui->messageAnswers = {7};
        QString k = c.chiave;
        w->mnuPopInsFn(k, 1);
        // The mark of record I12's picture at 30000000 is asked for; "no" writes nothing.
        EXPECT_EQ(ui->messageNumbers().contains(797), c.chiede);
        EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati WHERE TagTipo = '_TPIC'").toInt(), 0);
        ui->messages.clear();
        w->mnuPopInsFn(k, 2);    // no picture with that key: nothing
        EXPECT_TRUE(ui->messages.isEmpty());
    }
}

TEST_F(mdiDomoBarraTest, TheStripShowsAPersonsPicturesOneBelowTheOtherAndThePlaceholderWithout) {
    apriArchivioNuovo();
    auto riga = [](const QString& id, const QString& tag, const QString& prop, qint64 k, const QVariant& testo,
                   const QVariant& nota = QVariant()) {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) VALUES (?, ?, ?, ?, ?, ?)",
                            {id, tag, prop, k, testo, nota});
    };
    QImage foto(40, 30, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    for (const char* n : {"a.png", "b.png", "c.png"}) ASSERT_TRUE(foto.save(env.path(n), "PNG"));
    QFile finta(env.path("rotta.png"));
    ASSERT_TRUE(finta.open(QIODevice::WriteOnly));
    finta.write("not a picture");
    finta.close();
    int n = 1;
    for (const char* f : {"a.png", "b.png", "c.png", "rotta.png"}) {
        const QString o = QStringLiteral("O%1").arg(n);
        riga(o, "FILE", o, 10000000, QVariant(), env.path(f));
        ++n;
    }
    riga("I1", "OBJE", "I1", 30000000, "O1");
    riga("I1", "OBJE", "I1", 40000000, "O2");
    riga("I1", "OBJE", "I1", 50000000, "O3");
    riga("I1", "_TPIC", "40000000", 40100000, VocStr(622));
    riga("I2", "OBJE", "I2", 30000000, "O4");    // unreadable
    riga("I2", "OBJE", "I2", 40000000, "O1");

    // Nobody's pictures: the placeholder, which opens and marks nothing.
    w->MostraImmaginiIndividuo("I9");
    ASSERT_EQ(w->PanPre.size(), 1);
    EXPECT_EQ(w->PanPre[0]->File(), CartellaDati + "/questione.jpg");
    EXPECT_TRUE(w->PanPre[0]->Tag.isEmpty());

    w->MostraImmaginiIndividuo("I1");
    ASSERT_EQ(w->PanPre.size(), 3);
    const int h = w->Picture3->width() - qRound(300 * w->logicalDpiX() / 1440.0);
    const int margine = qRound(100 * w->logicalDpiX() / 1440.0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(w->PanPre[i]->y(), margine + i * (h + margine), 2);
        EXPECT_NEAR(w->PanPre[i]->height(), h, 1);
        EXPECT_TRUE(w->PanPre[i]->isVisible());
    }
    EXPECT_EQ(w->PanPre[1]->Tag, "I1???40000000");
    EXPECT_EQ(w->PanPre[1]->File(), env.path("b.png"));
    EXPECT_TRUE(w->PanPre[1]->Segnata());
    EXPECT_FALSE(w->PanPre[0]->Segnata());

    // The next person with two rows, one of them unreadable: the third element goes and
    // the unreadable one stays empty.
    w->MostraImmaginiIndividuo("I2");
    ASSERT_EQ(w->PanPre.size(), 2);
    EXPECT_TRUE(w->PanPre[0]->Tag.isEmpty());
    EXPECT_TRUE(w->PanPre[0]->File().isEmpty());
    EXPECT_EQ(w->PanPre[1]->Tag, "I2???40000000");

    // Marking from the strip's popup moves the frame with the mark.
    ui->messageAnswers = {6};
    QString k = "I1???30000000";
    w->MostraImmaginiIndividuo("I1");
    w->mnuPopInsFn(k, 1);
    EXPECT_EQ(ui->messageNumbers().last(), 796);
    EXPECT_TRUE(w->PanPre[0]->Segnata());
    EXPECT_FALSE(w->PanPre[1]->Segnata());
}

// A switch pressed twice turns on, then off: the second press releases the button,
// maximises the active window and leaves the arrangement free.
TEST_F(mdiDomoBarraTest, ArrangiaVerticaleTwiceTurnsTheSwitchOnThenOff) {
    QMdiArea* area = w->mdiArea();
    for (int i = 0; i < 2; ++i) area->addSubWindow(new QWidget)->show();
    QApplication::processEvents();
    ModoDisposizione = 4;
    area->subWindowList()[1]->setGeometry(3, 3, 50, 40);
    w->Pulsante(23)->trigger();
    EXPECT_TRUE(w->PulsantePremuto(23));
    EXPECT_TRUE(w->Voce("mnuFinestraItem", 2)->isChecked());
    EXPECT_NE(area->subWindowList()[1]->geometry(), QRect(3, 3, 50, 40));
    EXPECT_EQ(ModoDisposizione, 2);
    w->Pulsante(23)->trigger();
    EXPECT_FALSE(w->PulsantePremuto(23));
    EXPECT_FALSE(w->Voce("mnuFinestraItem", 2)->isChecked());
    EXPECT_EQ(ModoDisposizione, 4);
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_TRUE(area->activeSubWindow()->isMaximized());
    EXPECT_TRUE(w->Abilitata());
}

// The menu's switches and the toolbar's buttons are one state: a menu choice presses its
// button and releases the others, and the side panel's re-layout arranges by the button
// found pressed.
TEST_F(mdiDomoBarraTest, TheFinestraSwitchesPressTheirButtonsAndTheRelayoutFollowsThem) {
    QMdiArea* area = w->mdiArea();
    for (int i = 0; i < 3; ++i) area->addSubWindow(new QWidget)->show();
    QApplication::processEvents();
    w->TraduciMenu();
    w->Voce("mnuFinestraItem", 1)->trigger();
    EXPECT_TRUE(w->PulsantePremuto(22));
    EXPECT_TRUE(w->Voce("mnuFinestraItem", 1)->isChecked());
    EXPECT_EQ(ModoDisposizione, 0);
    w->Voce("mnuFinestraItem", 3)->trigger();
    EXPECT_FALSE(w->PulsantePremuto(22));
    EXPECT_FALSE(w->Voce("mnuFinestraItem", 1)->isChecked());
    EXPECT_TRUE(w->PulsantePremuto(24));
    EXPECT_TRUE(w->Voce("mnuFinestraItem", 3)->isChecked());
    EXPECT_EQ(ModoDisposizione, 1);
    // A window moved by hand goes back into the tiles when the strip changes size.
    area->subWindowList()[0]->setGeometry(5, 5, 40, 30);
    ModoDisposizione = 4;
    w->Picture3_Resize();
    EXPECT_EQ(ModoDisposizione, 1);
    EXPECT_NE(area->subWindowList()[0]->geometry(), QRect(5, 5, 40, 30));
    // With no button down the windows stay where they are.
    w->Voce("mnuFinestraItem", 3)->trigger();
    EXPECT_FALSE(w->PulsantePremuto(24));
    area->subWindowList()[0]->showNormal();
    area->subWindowList()[0]->setGeometry(5, 5, 40, 30);
    w->Picture3_Resize();
    EXPECT_EQ(area->subWindowList()[0]->geometry(), QRect(5, 5, 40, 30));
    EXPECT_EQ(ModoDisposizione, 4);
}

// Activating the main window keeps what the row chosen last allows only when both its ID
// and its caption are set.
TEST_F(mdiDomoBarraTest, ActivationKeepsTheChosenRowsPreviewEntryAndPanel3) {
    struct Caso {
        const char* id;
        const char* didascalia;
        bool resta;
    };
    const Caso casi[] = {{"I1", "Rossi Mario", true}, {"I1", "", false}, {"", "Rossi Mario", false}, {"", "", false}};
    QAction* anteprima = w->Voce("mnuAlberoItem", 57);
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.id) + "/" + c.didascalia);
        anteprima->setEnabled(true);
        w->ScriviPannello(3, "I1");
        CambiaSelezione({.riga = QString::fromUtf8(c.id), .didascalia = QString::fromUtf8(c.didascalia)});
        w->Attiva();
        EXPECT_EQ(anteprima->isEnabled(), c.resta);
        EXPECT_EQ(w->TestoPannello(3), c.resta ? "I1" : "");
    }
}

// A report window as the active context: panel 1 names the archive it was written from,
// panel 2 its caption; without a row the current archive stands.
TEST_F(mdiDomoBarraTest, AReportWindowNamesItsArchiveAndCaptionInTheStatusBar) {
    CollegaRelazioni();
    // The window keeps the archive current when it was written, not the one current now.
    ArchivioCorrente = "/x/y.rdb";
    ApriFinestraRelazione(9, "/x/z.ged");
    ArchivioCorrente = "/x/altro.rdb";
    auto* relazione = dynamic_cast<QWidget*>(RelazioneAttiva());
    ASSERT_NE(relazione, nullptr);
    TipoFinestraAttiva = 3;
    w->AggiornaBarraStato();
    EXPECT_EQ(w->TestoPannello(1), "/x/y.rdb");
    EXPECT_EQ(w->TestoPannello(2), relazione->windowTitle());
    delete relazione;
    QApplication::processEvents();
    ArchivioCorrente.clear();
    TipoFinestraAttiva = 3;
    w->AggiornaBarraStato();
    EXPECT_EQ(w->TestoPannello(1), VocStr(302));
}

// A report window activated selects its archive's node in the archive tree again, without
// the tree taking that as a click.
TEST_F(mdiDomoBarraTest, AReportWindowActivatedSelectsItsArchivesNode) {
    const QString archivio = apriArchivioNuovo();
    // The archive tree shows the fixture's folder.
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "dir0", QFileInfo(archivio).absolutePath());
    w->AlberoGeneraleRiempi();
    QTreeWidgetItem* nodo = w->NodoArchivio(archivio);
    ASSERT_NE(nodo, nullptr);
    CollegaRelazioni();
    ApriFinestraRelazione(11, QString());
    auto* relazione = dynamic_cast<fmRelazione*>(RelazioneAttiva());
    ASSERT_NE(relazione, nullptr);
    w->TreeView1->setCurrentItem(w->TreeView1->topLevelItem(0) == nodo ? nullptr : w->TreeView1->topLevelItem(0));
    ArchivioCorrente.clear();
    relazione->Form_Activate();
    EXPECT_EQ(w->TreeView1->currentItem(), nodo);
    EXPECT_EQ(ArchivioCorrente, archivio);
    EXPECT_EQ(TipoFinestraAttiva, 3);   // not the archive tree's own click (context 6)
    delete relazione;
    QApplication::processEvents();
}

TEST_F(mdiDomoBarraTest, InfoTwiceReturnsButton26ItsImageAndTheTreeTickToTheirFirstState) {
    const bool premuto = w->PulsantePremuto(26);
    const int immagine = w->ImmaginePulsante(26);
    const bool spunta = spuntaInfo()->isChecked();
    w->Pulsante(26)->trigger();
    EXPECT_NE(w->PulsantePremuto(26), premuto);
    EXPECT_EQ(w->ImmaginePulsante(26), premuto ? 41 : 32);
    EXPECT_NE(spuntaInfo()->isChecked(), spunta);
    w->Pulsante(26)->trigger();
    EXPECT_EQ(w->PulsantePremuto(26), premuto);
    EXPECT_EQ(w->ImmaginePulsante(26), immagine);
    EXPECT_EQ(spuntaInfo()->isChecked(), spunta);
}

TEST_F(mdiDomoBarraTest, ARecordKindButtonWithoutAUsableArchiveOpensNothingAndLeavesTheWindowEnabled) {
    bool apertoEditor = false;
    Apertura aperta;
    Apritori()[9] = [&](const Apertura& a) {
        apertoEditor = true;
        aperta = a;
        return EsitoFinestra{};
    };
    for (const char* chiave : {"INDIVIDUI", "SORGENTI", "TAGS", "STORIA"}) {
        SCOPED_TRACE(chiave);
        ArchivioCorrente.clear();
        ui->messages.clear();
        ui->messageAnswers = {7};   // no first archive
        pulsante(chiave)->trigger();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{35});
        EXPECT_TRUE(w->Abilitata());
        EXPECT_TRUE(w->GedT->isEnabled());
    }
    ui->messageAnswers = {7};
    ASSERT_NE(voceTendina("INDIVIDUI", "Nuovo"), nullptr);
    voceTendina("INDIVIDUI", "Nuovo")->trigger();
    EXPECT_FALSE(apertoEditor);
    EXPECT_TRUE(w->Abilitata());
    // With an archive the drop-down's Nuovo opens the editor of its kind.
    apriArchivioNuovo();
    voceTendina("INDIVIDUI", "Nuovo")->trigger();
    EXPECT_TRUE(apertoEditor);
    EXPECT_EQ(aperta.modo, ModoFinestra::Nuovo);
    EXPECT_EQ(aperta.tag, "INDI");
    // The drop-down opens the editor itself: it leaves no action for a menu's follow-up.
    EXPECT_FALSE(w->PrendiEsitoVoce().value_or(EsitoMenu{}).azione);
    EXPECT_TRUE(w->Abilitata());
    AzzeraApritori();
}

TEST_F(mdiDomoBarraTest, Timer3CyclesButton29After100TicksAndStopsAfter21Changes) {
    QVector<int> cambi;
    int ultima = w->ImmaginePulsante(29);
    EXPECT_EQ(ultima, 53);
    for (int tic = 1; tic <= 250; ++tic) {
        w->Timer3_Timer();
        const int ora = w->ImmaginePulsante(29);
        if (ora != ultima) cambi << tic;
        if (tic == 100) EXPECT_EQ(ora, 54);
        if (tic == 101) EXPECT_EQ(ora, 56);
        if (tic == 102) EXPECT_EQ(ora, 53);
        if (tic == 103) EXPECT_EQ(ora, 54);
        ultima = ora;
    }
    ASSERT_GE(cambi.size(), 22);
    EXPECT_EQ(cambi.first(), 100);
    EXPECT_EQ(cambi[20], 120);       // 21 changes in the first cycle
    EXPECT_EQ(cambi[21], 220);       // then 99 quiet ticks
    EXPECT_EQ(w->ContaTic, 10);     // the second cycle ended at tick 240
}

TEST_F(mdiDomoBarraTest, QuickInformationWrapsALongSummaryAt22EmsAndClosesOnAClick) {
    apriArchivioNuovo();
    DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES (?, ?, ?)", {"Anna /Rossi/", "I1", "F"});
    DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES (?, ?, ?)",
                        {QString("Maria Giovanna Teresa Carolina Francesca Antonietta /Bianchi Verdi Neri/"), "I2", "F"});
    CambiaSelezione({.riga = "I1", .didascalia = "Anna /Rossi/"});
    w->MostraInfo();
    auto* info = w->findChild<fmInfo*>("fmInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(InfoCaricato);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(info->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(info->windowFlags() & Qt::ToolTip);
    EXPECT_EQ(info->Label1->text(), "Anna /Rossi/\r\n");   // the summary under the chart settings
    EXPECT_FALSE(info->Label1->wordWrap());
    EXPECT_EQ(FinestraInfo, info);

    CambiaSelezione({.riga = "I2", .didascalia = "Maria Giovanna Teresa Carolina Francesca Antonietta /Bianchi Verdi Neri/"});
    w->MostraInfo();          // the next request replaces the popup
    QApplication::processEvents();
    auto popups = w->findChildren<fmInfo*>("fmInfo");
    fmInfo* nuovo = nullptr;
    for (fmInfo* p : popups)
        if (p->isVisible()) nuovo = p;
    ASSERT_NE(nuovo, nullptr);
    EXPECT_TRUE(nuovo->Label1->wordWrap());
    const double punti = nuovo->Label1->font().pointSizeF();
    EXPECT_EQ(nuovo->Label1->width(), qRound(punti * 22 * 20 * nuovo->logicalDpiX() / 1440.0));
    EXPECT_GT(nuovo->Label1->height(), QFontMetrics(nuovo->Label1->font()).height());
    QTest::mouseClick(nuovo->Label1, Qt::LeftButton);
    EXPECT_FALSE(InfoCaricato);
    EXPECT_EQ(FinestraInfo, nullptr);
}

// The quick information, while loaded, follows the window the user works in: a list
// activated moves its left edge to the list's right edge; its height on the screen stays.
// The quick information never stays over a modal window: a list shown over it takes it away.
TEST_F(mdiDomoBarraTest, QuickInformationGoesWhenAListShowsOverIt) {
    apriArchivioNuovo();
    DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES (?, ?, ?)", {"Anna /Rossi/", "I1", "F"});
    CambiaSelezione({.riga = "I1", .didascalia = "Anna /Rossi/"});
    w->MostraInfo();
    QPointer<QWidget> info = dynamic_cast<QWidget*>(FinestraInfo);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->isVisible());
    RegistraElenchi();
    ImpostaSelezioneSegueLista(1);
    ListaVuota = 0;
    bool sopra = true;
    test::ApriElencoProva(9, [&](FinestraElenco* f) {
        f->Form_Activate();
        sopra = info && info->isVisible();
    });
    ScaricaElenchi();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sopra);
    EXPECT_TRUE(!info || !info->isVisible());
    EXPECT_FALSE(InfoCaricato);
    EXPECT_EQ(FinestraInfo, nullptr);
}

namespace {

// A notes editor with its sources list List1(0) and the record button Command1(0) that
// serves it (Tag "1": a list of sources).
class fmNotaProva : public EditorRecord {
public:
    fmNotaProva() : EditorRecord(2, "fmNota") {
        lista = new QListWidget(this);
        lista->setObjectName("List1_0");
        for (const char* r : {"S1", "S2"}) {
            auto* v = new QListWidgetItem(QString::fromLatin1(r), lista);
            v->setFlags(v->flags() | Qt::ItemIsUserCheckable);
            v->setCheckState(Qt::Unchecked);
        }
        pulsante = new QPushButton("&Sorgente", this);
        pulsante->setObjectName("Command1_0");
        pulsante->setProperty("Tag", "1");
    }
    QListWidget* List1(int i) override { return i == 0 ? lista : nullptr; }
    // Shown and active, its second source current and ticked.
    void MostraConSpunta() {
        show();
        QApplication::setActiveWindow(this);
        lista->setCurrentRow(1);
        lista->item(1)->setCheckState(Qt::Checked);
    }
    // Focuses the record button; false where the platform gives no focus (offscreen).
    bool FuocoAlPulsante() {
        pulsante->setFocus();
        QApplication::processEvents();
        return QApplication::focusWidget() == pulsante;
    }
    QListWidget* lista = nullptr;
    QPushButton* pulsante = nullptr;
};

}  // namespace

TEST_F(mdiDomoBarraTest, ArrangiaPopButReadsTheEditorsFocusedButtonAndItsTickedList) {
    apriArchivioNuovo();
    fmNotaProva f;
    ASSERT_TRUE(f.Carica());
    f.MostraConSpunta();
    EXPECT_EQ(f.StatoList1(0).righe, 2);
    EXPECT_EQ(f.StatoList1(0).corrente, 1);
    EXPECT_TRUE(f.StatoList1(0).spuntata);
    EXPECT_EQ(f.StatoList1(3).righe, 0);
    if (!f.FuocoAlPulsante()) GTEST_SKIP() << "no focus offscreen";
    EXPECT_EQ(f.TagControlloAttivo(), "1");
    w->Voce("mnuPopButItem", 6)->setVisible(true);
    w->ArrangiaPopBut(&f);
    auto attiva = [this](int i) { return w->Voce("mnuPopButItem", i)->isEnabled(); };
    EXPECT_TRUE(attiva(1));
    EXPECT_TRUE(attiva(3));
    EXPECT_FALSE(attiva(4));
    EXPECT_TRUE(attiva(5));
    EXPECT_TRUE(w->Voce("mnuPopButItem2", 10)->isEnabled());
    EXPECT_FALSE(w->Voce("mnuPopButItem", 6)->isVisible());
    f.close();
}

TEST_F(mdiDomoBarraTest, TheLinkPopupOfAnEditorShowsTheEntriesArrangedForThatEditor) {
    apriArchivioNuovo();
    fmNotaProva f;
    ASSERT_TRUE(f.Carica());
    f.MostraConSpunta();
    if (!f.FuocoAlPulsante()) GTEST_SKIP() << "no focus offscreen";
    struct Ripristina {
        ~Ripristina() { MenuPopButSostituito() = {}; }
    } ripristina;
    // Entries left as another popup set them: all off, the sixth shown.
    ApplicaVociPopBut(*w, {.nuovo = false, .daArchivio = false, .apri = false, .elimina = false, .annulla = false,
                           .inserisci = false, .collega = false});
    w->Voce("mnuPopButItem", 6)->setVisible(true);
    std::optional<QVector<bool>> visto;
    MenuPopButSostituito() = [&](QPoint punto) {
        EXPECT_EQ(punto, QPoint(12, 34));
        QVector<bool> v;
        for (int i : {1, 3, 4, 5}) v << w->Voce("mnuPopButItem", i)->isEnabled();
        v << w->Voce("mnuPopButItem2", 10)->isEnabled() << w->Voce("mnuPopButItem", 6)->isVisible();
        visto = v;
        return quint8(0);
    };
    MostraMenuPopBut(QPoint(12, 34), f);
    ASSERT_TRUE(visto.has_value());
    // As ArrangiaPopBut sets them for this editor: the ticked list and the focused button.
    EXPECT_EQ(*visto, (QVector<bool>{true, true, false, true, true, false}));
    f.close();
}

TEST_F(mdiDomoBarraTest, TheLinkPopupShowsTheEntriesItIsGivenAndAnswersThroughTheOneSharedPath) {
    ASSERT_NE(FinestraDomo, nullptr);
    struct Ripristina {
        ~Ripristina() { MenuPopButSostituito() = {}; }
    } ripristina;
    struct Stato {
        QPoint punto;
        QVector<bool> attive, visibili;
    };
    std::optional<Stato> visto;
    MenuPopButSostituito() = [&](QPoint punto) {
        Stato s{punto, {}, {}};
        for (int i = 1; i <= 5; ++i) s.attive << w->Voce("mnuPopButItem", i)->isEnabled();
        for (int i : {10, 11}) s.attive << w->Voce("mnuPopButItem2", i)->isEnabled();
        for (int i = 4; i <= 7; ++i) s.visibili << w->Voce("mnuPopButItem", i)->isVisible();
        visto = s;
        return quint8(4);
    };
    struct Caso {
        VociPopBut voci;
        QVector<bool> attive, visibili;
    } casi[] = {
        {{}, {true, true, false, false, false, true, true}, {true, true, false, false}},
        {{.nuovo = false, .apri = true, .annulla = true, .collega = false, .eliminaVisibile = false,
          .stampaVisibile = true, .validaVisibile = true},
         {false, true, true, false, true, true, false},
         {false, true, true, true}},
    };
    for (const Caso& c : casi) {
        visto.reset();
        SoloSottomenu = 0;
        const quint8 voce = MostraMenuPopBut(QPoint(30, 40), c.voci);
        ASSERT_TRUE(visto.has_value());
        EXPECT_EQ(visto->punto, QPoint(30, 40));
        EXPECT_EQ(visto->attive, c.attive);
        EXPECT_EQ(visto->visibili, c.visibili);
        EXPECT_EQ(voce, 4);
        EXPECT_EQ(SoloSottomenu, 0);
    }
}

// The link popup shown for real answers with the entry the user picks, one under "Nuovo"
// too; closed without a pick it answers 0 and says that only a menu opened. Each showing
// answers for itself: nothing of an earlier pick is left for the next one.
TEST_F(mdiDomoBarraTest, TheLinkPopupAnswersWithTheEntryPickedAndNothingWhenLeft) {
    ASSERT_NE(FinestraDomo, nullptr);
    const VociPopBut voci{.apri = true, .elimina = true, .annulla = true};
    struct Caso {
        const char* matrice;
        int indice;
    } casi[] = {{"mnuPopButItem", 3}, {"mnuPopButItem", 5}, {"mnuPopButItem2", 10}, {"mnuPopButItem2", 11}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.matrice << " " << c.indice);
        SoloSottomenu = 1;
        auto scelta = SceltaNelMenu(w->Voce(c.matrice, c.indice));
        EXPECT_EQ(MostraMenuPopBut(QPoint(30, 40), voci), c.indice);
        EXPECT_EQ(SoloSottomenu, 0);
    }
    // Left with Esc after a pick: no item.
    QTimer::singleShot(20, [] {
        if (QWidget* m = QApplication::activePopupWidget()) QTest::keyClick(m, Qt::Key_Escape);
    });
    SoloSottomenu = 0;
    EXPECT_EQ(MostraMenuPopBut(QPoint(30, 40), voci), 0);
    EXPECT_EQ(SoloSottomenu, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    SoloSottomenu = 0;
}

TEST_F(mdiDomoBarraTest, F1OnTheToolbarTheStripToggleAndTheSplitterOpensTheirPages) {
    struct Caso {
        QWidget* controllo;
        const char* pagina;
    } casi[] = {{w->GedT, "GedT.htm"}, {w->Check3, "Anteprime.htm"}, {w->Picture4, "mdiDomo.htm"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pagina);
        MostraGuida(PaginaIndiceGuida);
        QTest::keyClick(c.controllo, Qt::Key_F1);
        EXPECT_TRUE(fmGuida::Istanza()->PaginaCorrente().endsWith(QString::fromLatin1(c.pagina)))
            << fmGuida::Istanza()->PaginaCorrente().toStdString();
    }
    fmGuida::Istanza()->close();
}

namespace {

// A tag tree whose first node cannot be read.
class AlberoRotto : public test::AlberoFinto {
public:
    QString TestoPrimoNodo() const override { throw std::runtime_error("albero"); }
};

}  // namespace

TEST_F(mdiDomoBarraTest, AFailingStepIsReportedOnceAndTheWindowIsNotLeftBusy) {
    apriArchivioNuovo();
    AlberoRotto albero;
    test::RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, {});
    IndiceAlbero = riga.Riga();
    w->AbilitaPulsante(18, true);   // as the tree's activation does
    ui->messages.clear();
    pulsante("RELAZIONE")->trigger();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_TRUE(w->Abilitata());
    EXPECT_TRUE(w->GedT->isEnabled());
}

// The report button works on the active tree's record: the compact report of a chart
// tree's root in the tree's direction, the relations report of a tag tree's first node.
TEST_F(mdiDomoBarraTest, TheReportButtonIsGivenTheRecordOfTheActiveTree) {
    apriArchivioNuovo();
    QStringList chiamate;
    Servizi().ComandoGrafico = [&](int codice, const QString& radice) {
        chiamate << QStringLiteral("grafico %1 %2 %3 %4").arg(codice).arg(radice).arg(TipoGrafico).arg(LineaAlbero);
        return false;
    };
    Servizi().ApriFinestraRelazione = [&](int tipo, const QString&) { chiamate << QStringLiteral("finestra %1").arg(tipo); };
    Servizi().RelazioneLegami = [&](const QString& id) { chiamate << "legami " + id; };
    struct Caso {
        int vista;
        QStringList attese;
    } casi[] = {
        {2, {"grafico 61 I12 4 0"}},
        {3, {"grafico 61 I12 4 1"}},
        {43, {"finestra 11", "legami S5"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.vista);
        test::AlberoFinto albero;
        albero.vista = c.vista;
        albero.tagPrimoNodo = "I12";
        albero.primoNodo = "S5";
        test::RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, {});
        IndiceAlbero = riga.Riga();
        Seleziona("I7");
        LineaAlbero = 1 - quint8(c.vista == 3);
        const quint8 linea = LineaAlbero;
        chiamate.clear();
        w->AbilitaPulsante(18, true);   // as the tree's activation does
        pulsante("RELAZIONE")->trigger();
        EXPECT_EQ(chiamate, c.attese);
        EXPECT_EQ(LineaAlbero, linea);   // the tree's direction served the call only
        EXPECT_EQ(IdCorrente, "I7");
    }
}

TEST_F(mdiDomoBarraTest, NuovoCreatesAnArchiveAndTheTreeShowsIt) {
    QDir().mkpath(env.path("Archivi"));
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "dir0", env.path("Archivi"));
    CartellaArchivio = env.path("Archivi");
    ui->inputAnswers = {"Famiglia"};
    pulsante("NUOVO")->trigger();
    const QString atteso = env.path("Archivi/Famiglia.rdb");
    EXPECT_TRUE(QFileInfo(atteso).isFile());
    EXPECT_NE(w->NodoArchivio(atteso), nullptr);
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_TRUE(w->Abilitata());
    // A cancelled name leaves the tree as it was and no cancelled flag behind.
    const int nodi = w->TreeView1->topLevelItemCount();
    ui->inputAnswers = {QString()};
    pulsante("NUOVO")->trigger();
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(w->TreeView1->topLevelItemCount(), nodi);
}
