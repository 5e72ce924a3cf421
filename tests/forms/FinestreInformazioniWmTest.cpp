// A click on the title bar of an information window behind another, delivered as the
// window system delivers it: the motion, then the press and the release both queued before
// the program reads the press. The press gives the window the focus and with it the
// activation, which lets pending events run: the click must still reach the window whole.

#include "forms/AlberoDaMenuProva.h"
#include "platform/presenter/Presenter.h"
#include "store/Servizi.h"
#include "support/RigheProva.h"
#include "ui/shell/widgets/PresenterFinestre.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class InformazioniWm : public AlberoDaMenu {
protected:
    void SetUp() override {
        AlberoDaMenu::SetUp();
        Persona("I1", "Anna /Rossi/", "F");
        Persona("I2", "Bruno /Rossi/", "M");
    }
    void TearDown() override {
        installPresenter(nullptr);
        AlberoDaMenu::TearDown();
    }

    // A person's information tree opened in the main window's area.
    fmAlbero* alberoDi(const QString& id) {
        CambiaSelezione({.fonte = 4});
        Servizi().ApriFinestraAlbero(id, QString());
        QApplication::processEvents();
        return FormAlbero()[size_t(IndiceAlbero)];
    }

    // The centre of a button of the window's title bar, in the main window.
    QPoint pulsante(QMdiSubWindow* f, QStyle::SubControl quale) const {
        QStyleOptionTitleBar opt;
        opt.initFrom(f);
        opt.titleBarFlags = f->windowFlags();
        opt.subControls = QStyle::SC_All;
        opt.text = f->windowTitle();
        const int alto = f->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, f);
        opt.rect = QRect(0, 0, f->width(), alto);
        const QRect r = f->style()->subControlRect(QStyle::CC_TitleBar, &opt, quale, f);
        return f->mapTo(w.get(), r.center());
    }

    // The pointer moved onto p, then a left click there whose press and release wait in
    // the queue together, as the window system hands them over.
    void clicDalSistema(const QPoint& p) {
        // The program's own presenter: its yield lets pending events run, as on screen.
        InstallaPresenterFinestre(w.get());
        QWindow* finestra = w->windowHandle();
        const QPointF globale = w->mapToGlobal(QPointF(p));
        auto evento = [&](QEvent::Type t, Qt::MouseButton b, Qt::MouseButtons premuti) {
            auto* e = new QMouseEvent(t, QPointF(p), QPointF(p), globale, b, premuti, Qt::NoModifier);
            QSpontaneKeyEvent::setSpontaneous(e);
            QCoreApplication::postEvent(finestra, e);
        };
        evento(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        QApplication::processEvents();
        evento(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        evento(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        installPresenter(nullptr);
    }
};

TEST_F(InformazioniWm, OneClickOnAButtonOfAWindowBehindActsAtOnce) {
    struct Caso {
        const char* nome;
        QStyle::SubControl pulsante;
        std::function<bool(fmAlbero*)> fatto;
    };
    const Caso casi[] = {
        {"close box", QStyle::SC_TitleBarCloseButton, [](fmAlbero* f) { return !f->isVisible() && !f->InUso(); }},
        {"maximise button", QStyle::SC_TitleBarMaxButton, [](fmAlbero* f) { return f->isMaximized(); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fmAlbero* primo = alberoDi("I1");
        ASSERT_NE(primo, nullptr);
        fmAlbero* secondo = alberoDi("I2");
        ASSERT_NE(secondo, nullptr);
        ASSERT_NE(primo, secondo);
        QMdiArea* area = w->AreaFinestre();
        // The second in front and active, its tree with the focus; the first behind it.
        area->setActiveSubWindow(secondo);
        secondo->TreeView1->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(area->activeSubWindow(), secondo);
        ASSERT_TRUE(primo->isVisible());
        // The first's button is not under the second.
        primo->move(0, 0);
        secondo->move(area->viewport()->width() - secondo->width(), area->viewport()->height() - secondo->height());
        const QPoint p = pulsante(primo, c.pulsante);
        ASSERT_EQ(w->childAt(p) ? qobject_cast<QMdiSubWindow*>(w->childAt(p)) : nullptr, primo) << "under the pointer";

        clicDalSistema(p);

        EXPECT_TRUE(c.fatto(primo)) << "one click did not act";
        // The window clicked, still open, is the active one; a closed one left the other active.
        EXPECT_EQ(area->activeSubWindow(), c.pulsante == QStyle::SC_TitleBarCloseButton ? secondo : primo);
        for (fmAlbero* f : {primo, secondo}) {
            if (f->isMaximized()) f->showNormal();
            f->close();
        }
        QApplication::processEvents();
    }
}

}  // namespace
