#include "ui/shell/fmInfo.h"

#include "charts/SchedaIndividuo.h"
#include "platform/presenter/Presenter.h"
#include "shell/InfoRapida.h"
#include "store/Condivise.h"
#include "store/TipiFinestre.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Condivise.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWindow>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace stirpo {

namespace {

const QColor kFondo(0xFF, 0xFF, 0xC0);   // light yellow

int twip(const QWidget* w, int pixel) { return qRound(pixel * 1440.0 / w->logicalDpiX()); }
int pixel(const QWidget* w, int twip) { return qRound(twip * w->logicalDpiX() / 1440.0); }

}  // namespace

fmInfo::fmInfo(QWidget* principale)
    : QWidget(principale, Qt::ToolTip | Qt::FramelessWindowHint), principale_(principale) {
    setObjectName(NomeFinestra(Vista::Info));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    QPalette p = palette();
    p.setColor(QPalette::Window, kFondo);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    Label1 = Nuovo<QLabel>(this, QStringLiteral("Label1"));
    Label1->setFont(QFont(QStringLiteral("Arial Unicode MS"), 9));
    Label1->setText(QStringLiteral("Label1"));
    Label1->setMargin(2);
    Label1->adjustSize();
    resize(Label1->size());
    registrazione_.Occupa(this);
    // Every key, click and window of the program passes here first while the popup lives.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &fmInfo::FuocoCambiato);
}

fmInfo::~fmInfo() {
    qApp->removeEventFilter(this);
    if (!registrazione_.Registrata()) return;
    registrazione_.Rilascia();
    InfoCaricato = false;
}

void fmInfo::Carica() {
    const QPoint cursore = QCursor::pos();
    PosizioneCursore = {cursore.x(), cursore.y()};
    ImpostaCaratteriForm(this);
    QFont carattere(QStringLiteral("Arial Unicode MS"));
    carattere.setPointSizeF(Label1->font().pointSizeF() > 0 ? Label1->font().pointSizeF() : 9.0);
    Label1->setFont(carattere);
    InfoCaricato = true;
    const QString chiave = SelezioneScelta[0] + ArchivioCorrente;
    if (chiave != chiave_) {
        chiave_ = chiave;
        Label1->setWordWrap(false);
        Label1->setText(SchedaIndividuo(SelezioneScelta[0], false, SelezioneScelta[1], QString(), 0, 0, false, false));
        Label1->adjustSize();
        if (const int acapo = LarghezzaAcapoInfo(twip(this, Label1->width()), carattere.pointSizeF())) {
            Label1->setWordWrap(true);
            Label1->setFixedWidth(pixel(this, acapo));
            Label1->setFixedHeight(Label1->heightForWidth(Label1->width()));
        }
        resize(Label1->size());
    }
    move(cursore);
    SeguiElenco();
    SeguiProprietario();
    show();
    raise();
    presenter().yield();
}

void fmInfo::SeguiElenco() {
    // The list or tree that asked: the one with the focus, else the one under the pointer.
    QWidget* w = QApplication::focusWidget();
    if (!w || w == this) w = QApplication::widgetAt(QCursor::pos());
    QAbstractScrollArea* elenco = nullptr;
    for (; w && !elenco; w = w->parentWidget()) elenco = qobject_cast<QAbstractScrollArea*>(w);
    if (!elenco || elenco == elenco_) return;
    elenco_ = elenco;
    // The row it tells about leaves its place when the list scrolls: the popup goes.
    for (QScrollBar* barra : {elenco->verticalScrollBar(), elenco->horizontalScrollBar()})
        connect(barra, &QScrollBar::valueChanged, this, [this] { Scarica(); });
}

void fmInfo::SeguiProprietario() {
    QWidget* proprietario = elenco_ ? elenco_->window() : principale_ ? principale_->window() : nullptr;
    if (proprietario == proprietario_) return;
    proprietario_ = proprietario;
    if (!proprietario_) return;
    // Hidden, closed or gone, the owner takes the popup with it.
    connect(proprietario_, &QObject::destroyed, this, [this] { Scarica(); });
}

void fmInfo::FuocoCambiato(QWindow* ora) {
    if (scaricata_ || !isVisible()) return;
    if (ora && ora == windowHandle()) return;
    if (ora && proprietario_ && proprietario_->windowHandle() == ora) return;
    Scarica();
}

bool fmInfo::FiltraApplicazione(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
        // Esc takes the popup away, and does nothing else.
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            Scarica();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: {
        // A click on the popup is taken; one elsewhere closes it and goes on.
        auto* w = qobject_cast<QWidget*>(o);
        const bool suDiMe = w && (w == this || isAncestorOf(w));
        Scarica();
        return suDiMe;
    }
    case QEvent::Show: {
        // A modal window never has the popup over it.
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w != this && w->isWindow() && (w->isModal() || w->windowModality() != Qt::NonModal)) Scarica();
        return false;
    }
    case QEvent::Hide:
    case QEvent::Close:
        if (o == proprietario_) Scarica();
        return false;
    default:
        return false;
    }
}

void fmInfo::Scarica() {
    if (scaricata_) return;
    scaricata_ = true;
    qApp->removeEventFilter(this);
    // A new popup may already be loaded: only the registered one clears the flags.
    if (registrazione_.Registrata()) {
        registrazione_.Rilascia();
        InfoCaricato = false;
    }
    close();
}

void fmInfo::RestituisciFuoco() {
    presenter().yield();
    try {
        if (RestituisciFuocoInfo() && principale_) principale_->activateWindow();
    } catch (...) {
        // A window that cannot take the focus keeps it where it is.
    }
}

void fmInfo::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    RestituisciFuoco();
}

void fmInfo::paintEvent(QPaintEvent* e) {
    InfoCaricato = true;
    QWidget::paintEvent(e);
}

void fmInfo::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("fmInfo.htm"));
    QWidget::keyReleaseEvent(e);
}

bool fmInfo::eventFilter(QObject* o, QEvent* e) {
    if (!scaricata_ && isVisible() && FiltraApplicazione(o, e)) return true;
    return QWidget::eventFilter(o, e);
}

}  // namespace stirpo
