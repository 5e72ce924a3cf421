#include "ui/windows/widgets/AdattaSchermo.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace stirpo {

namespace {

class FiltroSchermo : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            // Tooltips, menus and popups place themselves.
            const Qt::WindowType tipo = w->windowType();
            if (w->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog)) AdattaAlloSchermo(w);
        }
        return false;
    }
};

}  // namespace

void AdattaAlloSchermo(QWidget* w) {
    if (!w || !w->isWindow() || w->isMaximized() || w->isFullScreen()) return;
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect libero = s->availableGeometry();
    // The frame around the client area (title bar and borders); before the window system
    // has framed the window a title bar is still allowed for.
    QRect cornice = w->frameGeometry();
    const QRect interno = w->geometry();
    int extraL = interno.left() - cornice.left(), extraT = interno.top() - cornice.top();
    int extraR = cornice.right() - interno.right(), extraB = cornice.bottom() - interno.bottom();
    if (extraT <= 0 && !(w->windowFlags() & Qt::FramelessWindowHint)) extraT = 30;
    const int largMax = libero.width() - extraL - extraR;
    const int altMax = libero.height() - extraT - extraB;
    QSize minimo = w->minimumSize();
    if (w->layout()) minimo = minimo.expandedTo(w->layout()->totalMinimumSize());
    QSize dimensione = w->size();
    if (dimensione.width() > largMax) dimensione.setWidth(qMax(largMax, minimo.width()));
    if (dimensione.height() > altMax) dimensione.setHeight(qMax(altMax, minimo.height()));
    if (dimensione != w->size()) w->resize(dimensione);
    // Inside the free area: the top-left corner wins when the window is still too large.
    QPoint posto = w->pos();   // the frame's top-left corner
    const int larghezzaCornice = dimensione.width() + extraL + extraR;
    const int altezzaCornice = dimensione.height() + extraT + extraB;
    posto.setX(qMax(libero.left(), qMin(posto.x(), libero.right() + 1 - larghezzaCornice)));
    posto.setY(qMax(libero.top(), qMin(posto.y(), libero.bottom() + 1 - altezzaCornice)));
    if (posto != w->pos()) w->move(posto);
}

namespace {

QPointer<FiltroSchermo>& filtroInstallato() {
    static QPointer<FiltroSchermo> f;
    return f;
}

}  // namespace

void InstallaAdattaSchermo() {
    if (filtroInstallato() || !qApp) return;
    filtroInstallato() = new FiltroSchermo(qApp);
    qApp->installEventFilter(filtroInstallato());
}

void RimuoviAdattaSchermo() {
    delete filtroInstallato().data();
}

}  // namespace stirpo
