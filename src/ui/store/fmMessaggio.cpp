#include "ui/store/fmMessaggio.h"

#include "shell/Condivise.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/ServiziFinestre.h"

#include "shell/Posta.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "ui/windows/widgets/Controlli.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QWindow>

namespace stirpo {

namespace {

constexpr int kRigaComando = 475;      // one command row
constexpr int kLarghezzaComando = 1335;
constexpr int kAltezzaComando = 375;
constexpr int kLarghezzaTesto = 4000;  // a longer text wraps
constexpr int kLatoIcona = 32;         // pixels

// The five icons: 1 notice, 2 error, 3 question, 4 success, 5 failure.
QPixmap Icona(int numero) {
    static const QColor colori[] = {QColor(0x1f, 0x5f, 0xbf), QColor(0xc0, 0x20, 0x20), QColor(0x1f, 0x7f, 0x8f),
                                    QColor(0x2e, 0x8b, 0x2e), QColor(0x8b, 0x1a, 0x1a)};
    const int i = qBound(1, numero, 5) - 1;
    QPixmap p(kLatoIcona, kLatoIcona);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(colori[i]);
    g.drawEllipse(QRectF(1, 1, kLatoIcona - 2, kLatoIcona - 2));
    g.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (i == 3) {
        g.drawPolyline(QPolygonF({QPointF(9, 16.5), QPointF(14, 22), QPointF(23, 10)}));
    } else if (i == 4) {
        g.drawLine(QPointF(10, 10), QPointF(22, 22));
        g.drawLine(QPointF(22, 10), QPointF(10, 22));
    } else if (i == 1) {
        g.drawLine(QPointF(16, 8), QPointF(16, 18));
        g.drawPoint(QPointF(16, 24));
    } else if (i == 0) {
        g.drawLine(QPointF(16, 14), QPointF(16, 24));
        g.drawPoint(QPointF(16, 8.5));
    } else {
        QPainterPath uncino;
        uncino.moveTo(11, 12);
        uncino.cubicTo(11, 6, 21, 6, 21, 12);
        uncino.cubicTo(21, 16, 16, 16, 16, 20);
        g.setBrush(Qt::NoBrush);
        g.drawPath(uncino);
        g.drawPoint(QPointF(16, 25));
    }
    return p;
}

// The box's help page, through the services (the help window when none is installed).
void apriGuida() {
    const QString pagina = QStringLiteral("html/fmMessaggio.htm");
    if (!ChiamaServizio(Servizi().GuidaMessaggio, pagina)) MostraGuida(pagina);
}

// Enables the opening window again when it is loaded.
void riabilitaApertura() {
    if (AperturaCaricato && FinestraApertura) FinestraApertura->Abilita(true);
}

}  // namespace

void CollegaMessaggio() {
    Servizi().GuidaMessaggio = [](const QString& pagina) { MostraGuida(pagina); };
}

fmMessaggio::fmMessaggio(const MessageRequest& richiesta, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      richiesta_(richiesta) {
    setObjectName(QStringLiteral("fmMessaggio"));
    setModal(true);
    // Modal to the whole program while the caller waits; it belongs to the window that asked.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QApplication::applicationName().isEmpty() ? QStringLiteral("Stirpo")
                                                             : QApplication::applicationName());
    Form_Load();
}

int fmMessaggio::IndicePredefinito() const {
    const int ultimo = int(codici_.size()) - 2;   // the caller's last command
    if (ultimo < 0) return -1;
    return qBound(0, richiesta_.defaultIndex, ultimo);
}

int fmMessaggio::IndiceAnnulla() const {
    const int ultimo = int(codici_.size()) - 2;
    // Cancel where there is one, else no; a box with one command of the caller (a
    // notice, an error report with its mail command) closes with its first. The help
    // command never answers Esc.
    for (int codice : {2, 7})
        for (int i = 0; i <= ultimo; ++i)
            if (codici_[i] == codice) return i;
    if (ultimo == 0 || (ultimo == 1 && codici_[1] == 10)) return 0;
    return -1;
}

QWidget* fmMessaggio::FinestraCheChiede(QWidget* ripiego) {
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    if (QWidget* a = QApplication::activeWindow()) return a;
    return ripiego;
}

int fmMessaggio::TwipX(int twip) const { return qRound(twip * logicalDpiX() / 1440.0); }
int fmMessaggio::TwipY(int twip) const { return qRound(twip * logicalDpiY() / 1440.0); }

int fmMessaggio::AltezzaTestoMassima() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int schermo = s ? s->availableGeometry().height() : 768;
    // The title bar and a margin stay outside.
    return qMax(TwipY(1500), schermo - TwipY(600) - TwipY(900));
}

void fmMessaggio::Form_Load() {
    codici_ = richiesta_.buttons;
    if (codici_.isEmpty() || codici_.last() != 0) codici_ << 0;  // the help command closes the column
    const int ultimo = int(codici_.size()) - 2;                 // index of the caller's last command
    ImpostaCaratteriForm(this);

    lbMessaggio = Nuovo<QLabel>(this, QStringLiteral("lbMessaggio"));
    lbMessaggio->setTextFormat(Qt::PlainText);
    lbMessaggio->setText(richiesta_.text);
    lbMessaggio->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbMessaggio->adjustSize();
    if (lbMessaggio->width() >= TwipX(kLarghezzaTesto)) {
        lbMessaggio->setWordWrap(true);
        lbMessaggio->resize(TwipX(kLarghezzaTesto), lbMessaggio->heightForWidth(TwipX(kLarghezzaTesto)));
    }
    // A text taller than the screen scrolls in a box of the height the screen allows.
    QWidget* testo = lbMessaggio;
    if (lbMessaggio->height() > AltezzaTestoMassima()) {
        Testo = Nuovo<QScrollArea>(this, QStringLiteral("Testo"));
        Testo->setFrameShape(QFrame::NoFrame);
        Testo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Testo->setWidget(lbMessaggio);
        const int barra = Testo->verticalScrollBar()->sizeHint().width();
        Testo->resize(lbMessaggio->width() + barra, AltezzaTestoMassima());
        testo = Testo;
    }
    const int h0 = TwipY(3020 + kRigaComando * ultimo);
    int alto;
    bool lungo = false;
    if (testo->height() + TwipY(600) < h0) {
        alto = h0;
        testo->move(TwipX(300), (h0 - testo->height()) / 2);
    } else {
        alto = testo->height() + TwipY(600);
        testo->move(TwipX(300), TwipY(300));
        lungo = true;
    }
    const int largo = testo->width() + TwipX(2400);
    setFixedSize(largo, alto);

    picTile = Nuovo<QLabel>(this, QStringLiteral("picTile"));
    picTile->setPixmap(Icona(richiesta_.icon));
    picTile->resize(kLatoIcona, kLatoIcona);
    const int iw = kLatoIcona, ih = kLatoIcona;
    const int m = qRound((alto - ih - TwipY(kRigaComando) * (ultimo + 1)) / 2.0);
    picTile->move(largo - iw - TwipX(300), lungo ? m : TwipY(300));
    picTile->installEventFilter(this);

    const int w = CreaComandi();
    // The column sits under the icon; a caption wider than the column moves the whole
    // column left so that it stays inside the frame.
    const int x = qMin(largo - iw / 2 - TwipX(850), largo - w - TwipX(150));
    const int h = qMax(TwipY(kAltezzaComando), lbComando.isEmpty() ? 0 : lbComando[0]->sizeHint().height());
    for (int i = 0; i < lbComando.size(); ++i)
        lbComando[i]->setGeometry(x, ih + m + TwipY(100) + TwipY(kRigaComando) * i, w, h);

    // The default command starts with the focus.
    if (const int d = IndicePredefinito(); d >= 0) {
        lbComando[d]->setDefault(true);
        lbComando[d]->setFocus();
        setFocusProxy(lbComando[d]);
    }

    if (richiesta_.icon != 5) QApplication::beep();
}

// One push button per command, the help command last; the width of the widest, at least
// the designed width of the column.
int fmMessaggio::CreaComandi() {
    int w = TwipX(kLarghezzaComando);
    for (int i = 0; i < codici_.size(); ++i) {
        auto* b = Nuovo<QPushButton>(this, QStringLiteral("lbComando_%1").arg(i));
        const QString didascalia = codici_[i] == 0 ? QStringLiteral("&") + VocStr(49) : richiesta_.captions.value(i);
        b->setProperty("didascalia", didascalia);
        b->setText(didascalia);
        // Enter presses the button with the focus, never another one.
        b->setAutoDefault(true);
        b->setFocusPolicy(Qt::StrongFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { lbComando_Click(i); });
        w = qMax(w, b->sizeHint().width());
        lbComando << b;
    }
    return w;
}

namespace {

// Where the window that asks stands: its frame; a window whose size the window system has
// not given yet (a frame of one pixel) at its place, with the size its layout wants.
QRect postoFinestra(const QWidget* finestra) {
    const QRect cornice = finestra->frameGeometry();
    if (cornice.width() > 1 && cornice.height() > 1) return cornice;
    return {cornice.topLeft(), finestra->sizeHint().expandedTo(finestra->minimumSizeHint()).expandedTo(cornice.size())};
}

}  // namespace

int fmMessaggio::Mostra(const MessageRequest& richiesta, QWidget* parent) {
    QWidget* chiede = FinestraCheChiede(parent);
    if (chiede) chiede = chiede->window();
    const QPointer<QWidget> finestra(chiede);
    const QPointer<QWidget> fuoco(chiede ? chiede->focusWidget() : nullptr);
    fmMessaggio box(richiesta, chiede);
    // Centred on the window that asks (on the screen without one), inside its screen;
    // it stays there.
    QScreen* s = chiede && chiede->screen() ? chiede->screen() : QGuiApplication::primaryScreen();
    QRect dove = box.rect();
    dove.moveCenter(chiede && chiede->isVisible() ? postoFinestra(chiede).center() : s ? s->availableGeometry().center()
                                                                                      : QPoint());
    if (s) {
        const QRect schermo = s->availableGeometry();
        dove.moveLeft(qBound(schermo.left(), dove.left(), qMax(schermo.left(), schermo.right() - dove.width())));
        dove.moveTop(qBound(schermo.top(), dove.top(), qMax(schermo.top(), schermo.bottom() - dove.height())));
    }
    box.move(dove.topLeft());
    box.exec();
    const int risposta = box.Risposta();
    // The window that asked comes back in front with the focus it had.
    if (finestra && finestra->isVisible()) {
        finestra->raise();
        finestra->activateWindow();
        if (fuoco && fuoco->isVisible() && fuoco->window() == finestra) fuoco->setFocus(Qt::OtherFocusReason);
    }
    return risposta;
}

void fmMessaggio::lbComando_Click(int Index) {
    if (Index < 0 || Index >= codici_.size()) return;
    const int codice = codici_[Index];
    risposta_ = codice;
    RispostaMessaggio = codice;
    if (codice == 0) {
        apriGuida();
        return;
    }
    if (codice == 10) {
        QString file = VocStr(49) + QStringLiteral(".Eml");
        Posta(file, richiesta_.text, VocStr(49), QString());
        return;
    }
    riabilitaApertura();
    done(codice);
}

void fmMessaggio::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The button with the focus answers (a button takes Enter itself); else the default.
        const int i = int(lbComando.indexOf(qobject_cast<QPushButton*>(focusWidget())));
        lbComando_Click(i >= 0 ? i : IndicePredefinito());
        return;
    }
    case Qt::Key_Escape:
        reject();
        return;
    default: break;
    }
    const QString tasto = e->text().trimmed().toUpper();
    if (tasto.isEmpty() || !tasto[0].isLetterOrNumber()) return;  // keys without a letter choose nothing
    for (int i = 0; i < lbComando.size(); ++i) {
        const QString d = lbComando[i]->property("didascalia").toString();
        if (d.size() > 1 && d.mid(1, 1).compare(tasto.left(1), Qt::CaseInsensitive) == 0) {
            lbComando_Click(i);
            return;
        }
    }
}

void fmMessaggio::reject() {
    // Esc and the title bar's close command answer as the cancel (or no) command would.
    const int i = IndiceAnnulla();
    if (i >= 0) lbComando_Click(i);
}

bool fmMessaggio::focusNextPrevChild(bool next) {
    if (lbComando.isEmpty()) return QDialog::focusNextPrevChild(next);
    const int n = int(lbComando.size());
    int i = int(lbComando.indexOf(qobject_cast<QPushButton*>(focusWidget())));
    i = i < 0 ? 0 : (i + (next ? 1 : n - 1)) % n;
    lbComando[i]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void fmMessaggio::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) apriGuida();
}

void fmMessaggio::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    trascina_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
}

void fmMessaggio::mouseMoveEvent(QMouseEvent* e) {
    if ((e->buttons() & Qt::LeftButton) && !trascina_.isNull()) move(e->globalPosition().toPoint() - trascina_);
}

void fmMessaggio::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    g.drawRect(rect().adjusted(0, 0, -1, -1));
    g.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    g.drawRect(rect().adjusted(2, 2, -3, -3));
}

bool fmMessaggio::eventFilter(QObject* o, QEvent* e) {
    if (o == picTile && e->type() == QEvent::MouseButtonPress) {
        mousePressEvent(static_cast<QMouseEvent*>(e));
        return true;
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace stirpo
