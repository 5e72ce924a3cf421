// An information tree's commands act on the node it highlights, and a tree in view keeps
// up with a save: shown beside the nucleus it shows what the person's editor saved at
// once, and after an editor opened from it closes it stays on its row and scrolling.

#include "forms/AlberoDaMenuProva.h"
#include "forms/Schermata.h"
#include "platform/jet/Jet.h"
#include "store/Apertura.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "ui/editors/event/fmEvento.h"
#include "ui/views/fmAlbero.h"
#include "ui/views/fmPrincipale.h"
#include "windows/Apertura.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class ComandiAlbero : public FamigliaDaMenu {
protected:
    static bool aspetta(const std::function<bool()>& fatto) {
        QElapsedTimer t;
        t.start();
        while (!fatto() && t.elapsed() < 3000) QTest::qWait(10);
        return fatto();
    }
    // Whether the item was enabled in the popup a right click at p shows; the popup closed.
    // The popup a right click at p shows: whether its item voce is enabled (the popup,
    // pictured as figura when STIRPO_SCHERMATE names a folder).
    bool voceNelPopup(fmAlbero* a, QPoint p, int voce, const QString& figura = {}) {
        bool attiva = false;
        bool vista = false;
        QTimer::singleShot(0, [&] {
            attiva = w->Voce("mnuAlberoItem", voce)->isEnabled();
            vista = QApplication::activePopupWidget() != nullptr;
            if (vista && !figura.isEmpty()) Schermata(QApplication::activePopupWidget(), figura);
            while (QWidget* m = QApplication::activePopupWidget()) m->close();
        });
        QTest::mousePress(a->TreeView1->viewport(), Qt::RightButton, {}, p);
        QTest::mouseRelease(a->TreeView1->viewport(), Qt::RightButton, {}, p);
        QApplication::processEvents();
        EXPECT_TRUE(vista);
        return attiva;
    }
};

// A row clicked, then the tree's empty space: no row is highlighted, and the popup there
// has Elimina greyed. A right click on a row acts on that row.
TEST_F(ComandiAlbero, AfterAClickOnEmptySpaceTheRowCommandsAreGreyedAndARightClickActsOnItsRow) {
    Riga("I1", "OCCU", 30000000, {}, "Fabbro");
    Riga("I1", "RELI", 40000000, {}, "Cattolica");
    fmAlbero* a = alberoDi("I1");
    ASSERT_NE(a, nullptr);
    QTreeWidgetItem* occu = a->Nodo("I1!!30000000");
    QTreeWidgetItem* reli = a->Nodo("I1!!40000000");
    ASSERT_NE(occu, nullptr);
    ASSERT_NE(reli, nullptr);
    QTest::mouseClick(a->TreeView1->viewport(), Qt::LeftButton, {}, a->TreeView1->visualItemRect(occu).center());
    ASSERT_EQ(a->ChiaveSelezionata(), "I1!!30000000");
    // The empty space below the last row.
    const QPoint vuoto(10, a->TreeView1->viewport()->height() - 3);
    ASSERT_EQ(a->TreeView1->itemAt(vuoto), nullptr);
    QTest::mouseClick(a->TreeView1->viewport(), Qt::LeftButton, {}, vuoto);
    EXPECT_EQ(a->ChiaveSelezionata(), "");
    EXPECT_FALSE(voceNelPopup(a, vuoto, 8, "h124-albero-vuoto-menu-it"));
    EXPECT_EQ(Chiavi("I1").size(), 2);

    // On a row: Elimina asks about that row and deletes it.
    ui->messageAnswers = {6};
    auto menu = SceltaNelMenu(w->Voce("mnuAlberoItem", 8));
    ClicDestroSuNodo(a->TreeView1, reli);
    QApplication::processEvents();
    ASSERT_FALSE(ui->messages.isEmpty());
    EXPECT_EQ(ui->messages.last().number, 52);
    EXPECT_FALSE(Esiste("I1", 40000000));
    EXPECT_TRUE(Esiste("I1", 30000000));

    // The same in English, pictured too.
    w->Voce("mnuLinguaItem", 2)->trigger();
    QApplication::processEvents();
    occu = a->Nodo("I1!!30000000");
    ASSERT_NE(occu, nullptr);
    QTest::mouseClick(a->TreeView1->viewport(), Qt::LeftButton, {}, a->TreeView1->visualItemRect(occu).center());
    QTest::mouseClick(a->TreeView1->viewport(), Qt::LeftButton, {}, vuoto);
    EXPECT_EQ(a->ChiaveSelezionata(), "");
    EXPECT_FALSE(voceNelPopup(a, vuoto, 8, "h124-albero-vuoto-menu-en"));
    w->Voce("mnuLinguaItem", 1)->trigger();
    QApplication::processEvents();
}

// A right click straight on the empty space of a person's or a submitter's tree, a row
// highlighted before: the highlight goes, the popup shows with the row items greyed, and
// no message says that the data is gone.
TEST_F(ComandiAlbero, ARightClickOnATreesEmptySpaceGreysTheRowItemsAndSaysNothing) {
    Riga("I1", "OCCU", 30000000, {}, "Fabbro");
    Riga("M1", "NAME", 10000000, {}, "Rossi");
    Riga("M1", "PHON", 20000000, {}, "0123");
    struct Caso {
        const char* radice;
        const char* riga;
    };
    for (const Caso& c : {Caso{"I1", "I1!!30000000"}, Caso{"M1", "M1!!20000000"}}) {
        SCOPED_TRACE(c.radice);
        const bool inglese = c.radice == QLatin1String("M1");
        w->Voce("mnuLinguaItem", inglese ? 2 : 1)->trigger();
        QApplication::processEvents();
        fmAlbero* a = alberoDi(c.radice);
        ASSERT_NE(a, nullptr);
        QTreeWidgetItem* riga = a->Nodo(c.riga);
        ASSERT_NE(riga, nullptr);
        QTest::mouseClick(a->TreeView1->viewport(), Qt::LeftButton, {}, a->TreeView1->visualItemRect(riga).center());
        ASSERT_EQ(a->ChiaveSelezionata(), c.riga);
        const QPoint vuoto(10, a->TreeView1->viewport()->height() - 3);
        ASSERT_EQ(a->TreeView1->itemAt(vuoto), nullptr);
        ui->messages.clear();
        EXPECT_FALSE(voceNelPopup(a, vuoto, 7, inglese ? "133-mittente-vuoto-menu-en" : "133-persona-vuoto-menu-it"));
        EXPECT_EQ(a->ChiaveSelezionata(), "");
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.first().text.toStdString();
        // A row clicked again has its items back.
        EXPECT_TRUE(voceNelPopup(a, a->TreeView1->visualItemRect(a->Nodo(c.riga)).center(), 7));
        EXPECT_EQ(a->ChiaveSelezionata(), c.riga);
        EXPECT_TRUE(ui->messages.isEmpty());
    }
    w->Voce("mnuLinguaItem", 1)->trigger();
    QApplication::processEvents();
}

// The popup of a row open, a right click on another row of the tree: the press closes the
// popup (the window system gives it the press and drops the release, as X11 does) and the
// popup opens again, for the row clicked. Every right click on a row opens its popup.
TEST_F(ComandiAlbero, ARightClickOnAnotherRowWhileThePopupIsOpenOpensThePopupOfThatRow) {
    Riga("I1", "OCCU", 30000000, {}, "Fabbro");
    Riga("I1", "RELI", 40000000, {}, "Cattolica");
    fmAlbero* a = alberoDi("I1");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->Nodo("I1!!30000000"), nullptr);
    ASSERT_NE(a->Nodo("I1!!40000000"), nullptr);
    const QPoint occu = a->TreeView1->visualItemRect(a->Nodo("I1!!30000000")).center();
    const QPoint reli = a->TreeView1->visualItemRect(a->Nodo("I1!!40000000")).center();
    QStringList aperti;   // the row highlighted as each popup showed; each is closed
    QTimer guarda;
    guarda.setInterval(10);
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activePopupWidget();
        if (!m) return;
        aperti << a->ChiaveSelezionata();
        if (aperti.size() == 1) {
            const QPoint g = a->TreeView1->viewport()->mapToGlobal(reli);
            QTest::mousePress(m, Qt::RightButton, {}, m->mapFromGlobal(g));
        } else {
            Schermata(m, "133-albero-secondo-menu-it");
            m->close();
        }
    });
    guarda.start();
    QTest::mousePress(a->TreeView1->viewport(), Qt::RightButton, {}, occu);
    QTest::mouseRelease(a->TreeView1->viewport(), Qt::RightButton, {}, occu);
    QApplication::processEvents();
    guarda.stop();
    // The button the dropped release left down, let go where nothing acts on it.
    QWidget altrove;
    QTest::mouseRelease(&altrove, Qt::RightButton);
    EXPECT_EQ(aperti, QStringList({"I1!!30000000", "I1!!40000000"}));
    EXPECT_EQ(a->ChiaveSelezionata(), "I1!!40000000");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The information tree of a person stands beside the nucleus; the person's editor, opened
// from the nucleus, saves a new date: the tree shows it at once, without being activated.
TEST_F(ComandiAlbero, AnInformationTreeBesideTheNucleusShowsWhatThePersonsEditorSaved) {
    Riga("I1", "BIRT", 30000000);
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1) "
                        "VALUES ('I1', 'DATE', '30000000', 30100000, '!!ABT/$$', ?)",
                        {jet::DaySerial(1900, 1, 1)});
    fmPrincipale* nucleo = nucleoDi("I3");
    ASSERT_NE(nucleo, nullptr);
    fmAlbero* albero = informazioni(nucleo, "I1");
    ASSERT_NE(albero, nullptr);
    QTreeWidgetItem* data = albero->Nodo("I1!!30100000");
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->text(0).contains("1900")) << data->text(0).toStdString();
    w->AreaFinestre()->tileSubWindows();

    // F8 on the person in the nucleus, Apri/modifica; the editor saves the date typed.
    QTreeWidget* lista = nullptr;
    QTreeWidgetItem* riga = nullptr;
    for (QTreeWidget* l : nucleo->GedL1)
        for (int i = 0; i < l->topLevelItemCount() && !riga; ++i)
            if (l->topLevelItem(i)->text(1) == "I1") {
                lista = l;
                riga = l->topLevelItem(i);
            }
    ASSERT_NE(riga, nullptr);
    w->AreaFinestre()->setActiveSubWindow(nucleo);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(riga).center());
    bool editore = false;
    auto salva = QuandoAppare("fmIndi", [&](QWidget* e) {
        editore = true;
        DbArchivio->Execute("UPDATE Dati SET TagData1 = ? WHERE TagIndiId = 'I1' AND TagKey = 30100000",
                            {jet::DaySerial(1901, 1, 1)});
        auto* salvaPulsante = e->findChild<QPushButton*>("Command2_0");
        ASSERT_NE(salvaPulsante, nullptr);
        QTest::mouseClick(salvaPulsante, Qt::LeftButton);
        if (e->isVisible()) e->close();
    });
    {
        auto menu = SceltaNelMenu(w->Voce("mnuAlberoItem", 7));
        QTest::keyClick(lista, Qt::Key_F8);
        QApplication::processEvents();
    }
    ASSERT_TRUE(editore);
    EXPECT_EQ(w->AreaFinestre()->activeSubWindow(), nucleo);
    EXPECT_TRUE(aspetta([&] {
        QTreeWidgetItem* d = albero->Nodo("I1!!30100000");
        return d && d->text(0).contains("1901");
    }));
    EXPECT_NE(w->AreaFinestre()->activeSubWindow(), albero);
    w->resize(1024, 768);
    w->AreaFinestre()->tileSubWindows();
    Schermata(w.get(), "h124a-albero-accanto-al-nucleo-it");
    w->Voce("mnuLinguaItem", 2)->trigger();
    EXPECT_TRUE(aspetta([&] {
        QTreeWidgetItem* d = albero->Nodo("I1!!30100000");
        return d && d->text(0).contains("about");
    }));
    Schermata(w.get(), "h124a-albero-accanto-al-nucleo-en");
    w->Voce("mnuLinguaItem", 1)->trigger();
}

// A row far down a long tree, opened with Apri/modifica: once its editor is closed (saved
// or not) the tree is on the same row and scrolled as before, so the next right click
// lands where the user aims.
TEST_F(ComandiAlbero, AfterAnEditorOpenedFromTheTreeClosesTheTreeKeepsItsRowAndScrolling) {
    for (int i = 1; i <= 60; ++i) Riga("I1", "OCCU", 30000000 + qint64(i) * 100000, {}, QStringLiteral("Mestiere %1").arg(i));
    fmAlbero* a = alberoDi("I1");
    ASSERT_NE(a, nullptr);
    a->resize(420, 300);
    QApplication::processEvents();
    QTreeWidgetItem* lontano = a->Nodo("I1!!34500000");
    ASSERT_NE(lontano, nullptr);
    a->TreeView1->scrollToItem(lontano);
    QTest::mouseClick(a->TreeView1->viewport(), Qt::LeftButton, {}, a->TreeView1->visualItemRect(lontano).center());
    const int alto = a->TreeView1->verticalScrollBar()->value();
    ASSERT_GT(alto, 0);
    for (quint8 annullato : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(annullato));
        int aperture = 0;
        for (int k = 0; k <= 10; ++k)
            Apritori()[size_t(k)] = [&, annullato](const Apertura&) {
                ++aperture;
                return EsitoFinestra{.annullato = annullato, .modificato = quint8(1 - annullato)};
            };
        auto menu = SceltaNelMenu(w->Voce("mnuAlberoItem", 7));
        ClicDestroSuNodo(a->TreeView1, a->Nodo("I1!!34500000"));
        QApplication::processEvents();
        QTest::qWait(50);
        EXPECT_EQ(aperture, 1);
        EXPECT_EQ(a->ChiaveSelezionata(), "I1!!34500000");
        EXPECT_EQ(a->TreeView1->verticalScrollBar()->value(), alto);
    }
}

// The same with the program's own event editor: a birth far down a person's tree opened
// with Apri/modifica, a place typed, OK; in Italian, then in English (the switch renews
// the tree as well). The tree is where it was, the row still highlighted and in view, and
// the next right click at the same place opens the menu of that row.
TEST_F(ComandiAlbero, AfterAnEventsEditorSavesTheTreeKeepsItsPlaceAndTheNextRightClickActsOnTheSameRow) {
    for (int i = 1; i <= 60; ++i) Riga("I1", "OCCU", 30000000 + qint64(i) * 100000, {}, QStringLiteral("Mestiere %1").arg(i));
    Riga("I1", "BIRT", 40000000);
    w->resize(1024, 768);
    fmAlbero* a = alberoDi("I1");
    ASSERT_NE(a, nullptr);
    a->resize(420, 300);
    QApplication::processEvents();
    const QString nascita = "I1!!40000000";
    ASSERT_NE(a->Nodo(nascita), nullptr);
    a->TreeView1->scrollToItem(a->Nodo(nascita));
    const QPoint dove = a->TreeView1->visualItemRect(a->Nodo(nascita)).center();
    QTest::mouseClick(a->TreeView1->viewport(), Qt::LeftButton, {}, dove);
    const int alto = a->TreeView1->verticalScrollBar()->value();
    ASSERT_GT(alto, 0);
    struct Caso {
        const char* luogo;
        int lingua;
        const char* figura;
    };
    for (const Caso& c : {Caso{"Torino", 1, "133-albero-dopo-evento-it"}, Caso{"Pavia", 2, "133-albero-dopo-evento-en"}}) {
        const char* luogo = c.luogo;
        SCOPED_TRACE(luogo);
        // The language switched renews the tree too: it keeps its place as well.
        w->Voce("mnuLinguaItem", c.lingua)->trigger();
        QTest::qWait(50);
        ASSERT_EQ(a->TreeView1->verticalScrollBar()->value(), alto);
        bool salvato = false;
        auto editore = QuandoAppare("fmEvento", [&](QWidget* e) {
            auto* f = static_cast<fmEvento*>(e);
            f->Text1[fmEvento::kLuogo]->setFocus();
            f->Text1[fmEvento::kLuogo]->selectAll();
            QTest::keyClicks(f->Text1[fmEvento::kLuogo], QString::fromLatin1(luogo));
            QTest::mouseClick(f->Command2[0], Qt::LeftButton);
            salvato = !f->isVisible();
            if (f->isVisible()) f->close();
        });
        {
            auto menu = SceltaNelMenu(w->Voce("mnuAlberoItem", 7));
            QTest::mousePress(a->TreeView1->viewport(), Qt::RightButton, {}, dove);
            QTest::mouseRelease(a->TreeView1->viewport(), Qt::RightButton, {}, dove);
            QApplication::processEvents();
        }
        EXPECT_TRUE(salvato);
        QTest::qWait(100);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I1' AND TagTesto = ?", {QString::fromLatin1(luogo)}),
                  1);
        EXPECT_EQ(a->ChiaveSelezionata(), nascita);
        EXPECT_EQ(a->TreeView1->verticalScrollBar()->value(), alto);
        ASSERT_NE(a->Nodo(nascita), nullptr);
        EXPECT_EQ(a->TreeView1->itemAt(dove), a->Nodo(nascita));
        Schermata(w.get(), c.figura);
    }
    w->Voce("mnuLinguaItem", 1)->trigger();
    QApplication::processEvents();
}

}  // namespace
