#include "ui/shell/fmApertura.h"

#include "shell/Condivise.h"
#include "shell/Unita.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Attivazione.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace stirpo {

namespace {

// Design measures in twips, drawn at the screen's twips per pixel.
int px(double twip) { return int(twip / TwipPerPixelSchermo() + 0.5); }

constexpr int kLarghezza = 7200;      // window
constexpr int kAltezza = 5736;
constexpr int kImmagine2 = 2416;      // right picture strip

}  // namespace

fmApertura::fmApertura(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("fmApertura"));
    setModal(true);
    setFixedSize(px(kLarghezza), px(kAltezza));

    Image1 = Nuovo<QLabel>(this, QStringLiteral("Image1"));
    Image2 = Nuovo<QLabel>(this, QStringLiteral("Image2"));
    lblCompanyProduct = Nuovo<QLabel>(this, QStringLiteral("lblCompanyProduct"));
    lblVersion = Nuovo<QLabel>(this, QStringLiteral("lblVersion"));
    lblProductName = Nuovo<QLabel>(this, QStringLiteral("lblProductName"));
    QFont grande = lblProductName->font();
    grande.setPointSizeF(grande.pointSizeF() * 2.5);
    grande.setBold(true);
    lblProductName->setFont(grande);
    lblPlatform = Nuovo<QLabel>(this, QStringLiteral("lblPlatform"));
    Timer1 = Nuovo<QTimer>(this, QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &fmApertura::Timer1_Timer);

    // Load.
    ImpostaCaratteriForm(this);
    ImpostaAttesa(true);
    caricata_ = true;
    AperturaCaricato = true;
    registrazione_.Occupa(this);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    // The pictures keep their proportions against the window's height.
    Image1->setGeometry(0, 0, px(kImmagine2), height());
    Image2->setGeometry(width() - px(kImmagine2), 0, px(kImmagine2), height());
    Timer1->start();
    TraduciApertura();
    const int sinistra = Image1->width() + px(700);
    const int larghezzaTesti = width() - sinistra - Image2->width();
    lblCompanyProduct->setGeometry(sinistra, px(600), larghezzaTesti, px(400));
    lblProductName->setGeometry(sinistra, px(1400), larghezzaTesti, px(1000));
    lblPlatform->setGeometry(sinistra, px(2600), larghezzaTesti, px(400));
    lblVersion->setGeometry(sinistra, px(3200), larghezzaTesti, px(400));
}

fmApertura::~fmApertura() { Scarica(); }

void fmApertura::TraduciApertura() {
    lblCompanyProduct->setText(VocStr(377));
    lblVersion->setText(VocStr(379) + QStringLiteral(" %1.%2").arg(VersioneMaggiore).arg(VersioneMinore));
    lblProductName->setText(QStringLiteral("Radicario"));
    lblPlatform->setText(VocStr(376));
}

void fmApertura::Timer1_Timer() { done(QDialog::Accepted); }

void fmApertura::Scarica() {
    // Once, however the window goes.
    if (!caricata_) return;
    caricata_ = false;
    Timer1->stop();
    AperturaCaricato = false;
    registrazione_.Rilascia();
    ImpostaAttesa(false);
}

void fmApertura::done(int r) {
    Scarica();
    QDialog::done(r);
}

void fmApertura::mousePressEvent(QMouseEvent* e) {
    // A press anywhere drags the window, which has no title bar to hold.
    if (e->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
    QDialog::mousePressEvent(e);
}

}  // namespace stirpo
