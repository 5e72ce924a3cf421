// A right click on a row of a person's information tree that is not the active window: the
// popup acts on the row under the pointer, not on the row the tree had selected, even when
// the window system hands the release over while the press is still activating the window.

#include "forms/AlberoDaMenuProva.h"
#include "store/Condivise.h"
#include "support/AperturaProva.h"
#include "support/RigheProva.h"
#include "windows/Condivise.h"

#include <QTreeWidgetItemIterator>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class ClicDestroInattiva : public AlberoDaMenu {
protected:
    void SetUp() override {
        AlberoDaMenu::SetUp();
        Persona("I1", "Marco /Rossi/", "M");
        Persona("I2", "Lia /Neri/", "F");
        Persona("I3", "Ugo /Bianchi/", "M");
        FamigliaProva("F1", "I1", "I2");
    }
    void TearDown() override {
        qApp->removeEventFilter(&filtro_);
        AlberoDaMenu::TearDown();
    }

    // The row of the tree whose text ends with testo.
    static QTreeWidgetItem* riga(fmAlbero* albero, const QString& testo) {
        for (QTreeWidgetItemIterator it(albero->TreeView1); *it; ++it)
            if ((*it)->text(0).endsWith(testo)) return *it;
        return nullptr;
    }

    // What the popup acts on: the selected row's text and the current record, read as the
    // popup shows; the popup then closes.
    struct Menu {
        QString riga, record;
        bool mostrato = false;
        bool corrente = false;   // the row clicked is the tree's current row afterwards
    };
    Menu clicDestro(bool anticipato);
    std::unique_ptr<QTimer> leggiMenu(fmAlbero* albero, Menu& m) {
        auto t = std::make_unique<QTimer>();
        t->setInterval(10);
        QObject::connect(t.get(), &QTimer::timeout, [albero, &m, t = t.get()] {
            if (!QApplication::activePopupWidget()) return;
            t->stop();
            m.mostrato = true;
            m.riga = albero->TestoSelezionato();
            m.record = SelezioneScelta[0];
            while (QWidget* p = QApplication::activePopupWidget()) p->close();
        });
        t->start();
        return t;
    }

    // A filter that, the first time the tree takes the focus from a click, hands it the
    // release of that click: the order in which events reach a window that the press
    // activates when the window system has both waiting.
    class RilascioAnticipato : public QObject {
    public:
        QWidget* vista = nullptr;
        QPoint punto;
        bool consegnato = false;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (!consegnato && vista && o == vista->parentWidget() && e->type() == QEvent::FocusIn &&
                static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason) {
                consegnato = true;
                QTest::mouseRelease(vista, Qt::RightButton, {}, punto);
            }
            return false;
        }
    } filtro_;
};

// The first person's tree behind the second one's, the main window active; a right click
// on the wife's row of the first tree, its release handed over after the press or while the
// press activates the window. What the popup acts on comes back.
ClicDestroInattiva::Menu ClicDestroInattiva::clicDestro(bool anticipato) {
    Menu m;
    fmAlbero* primo = alberoDi("I1");
    if (!primo) return m;
    // A second tree opened after it takes the first one's place as the active window.
    ApriVistaAlbero(2, "I3", QStringLiteral("Ugo /Bianchi/"));
    QApplication::processEvents();
    fmAlbero* secondo = FormAlbero()[size_t(IndiceAlbero)];
    if (!secondo || secondo == primo) return m;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) return m;
    EXPECT_EQ(w->AreaFinestre()->activeSubWindow(), secondo);
    secondo->TreeView1->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(primo->TreeView1->hasFocus());

    QTreeWidgetItem* moglie = riga(primo, QStringLiteral("Lia /Neri/"));
    if (!moglie) return m;
    EXPECT_NE(primo->TreeView1->currentItem(), moglie);
    primo->TreeView1->scrollToItem(moglie);
    const QPoint p = primo->TreeView1->visualItemRect(moglie).center();
    filtro_.vista = primo->TreeView1->viewport();
    filtro_.punto = p;
    filtro_.consegnato = !anticipato;
    qApp->installEventFilter(&filtro_);
    auto lettore = leggiMenu(primo, m);
    QTest::mousePress(primo->TreeView1->viewport(), Qt::RightButton, {}, p);
    if (!anticipato) QTest::mouseRelease(primo->TreeView1->viewport(), Qt::RightButton, {}, p);
    QApplication::processEvents();
    qApp->removeEventFilter(&filtro_);
    EXPECT_TRUE(filtro_.consegnato);
    m.corrente = primo->TreeView1->currentItem() == moglie;
    return m;
}

TEST_F(ClicDestroInattiva, ARightClickOnARowOfAnInactiveTreeActsOnThatRow) {
    const Menu m = clicDestro(false);
    EXPECT_TRUE(m.mostrato);
    EXPECT_TRUE(m.riga.endsWith(QStringLiteral("Lia /Neri/"))) << m.riga.toStdString();
    EXPECT_EQ(m.record, QStringLiteral("I2"));
    EXPECT_TRUE(m.corrente);
}

TEST_F(ClicDestroInattiva, AReleaseThatComesWhileThePressActivatesTheTreeActsOnTheRowUnderThePointer) {
    const Menu m = clicDestro(true);
    EXPECT_TRUE(m.mostrato);
    EXPECT_TRUE(m.riga.endsWith(QStringLiteral("Lia /Neri/"))) << m.riga.toStdString();
    EXPECT_EQ(m.record, QStringLiteral("I2"));
    EXPECT_TRUE(m.corrente);
}

}  // namespace
