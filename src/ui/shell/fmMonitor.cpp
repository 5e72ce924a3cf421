#include "ui/shell/fmMonitor.h"

#include "store/Condivise.h"
#include "store/Monitor.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/ServiziFinestre.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace stirpo {

namespace {

QPointer<fmMonitor> gMonitor;

}  // namespace

fmMonitor::fmMonitor(QWidget* principale) : QWidget(principale, Qt::Tool | Qt::WindowStaysOnTopHint), principale_(principale) {
    setObjectName(QStringLiteral("fmMonitor"));
    // The job's own window keeps the keyboard: the button is reached with the mouse.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    auto* l = new QVBoxLayout(this);
    for (QLabel** etichetta : {&Label1, &Label2, &Label3}) {
        *etichetta = new QLabel(this);
        (*etichetta)->setMinimumWidth(360);
        l->addWidget(*etichetta);
    }
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    Command1 = new QPushButton(VocStr(552), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFocusPolicy(Qt::NoFocus);
    connect(Command1, &QPushButton::clicked, this, &fmMonitor::Command1_Click);
    riga->addWidget(Command1);
    riga->addStretch();
    l->addLayout(riga);
    ImpostaCaratteriForm(this);
    setFixedSize(sizeHint());
}

fmMonitor* fmMonitor::Istanza(QWidget* principale) {
    if (!gMonitor) gMonitor = new fmMonitor(principale);
    return gMonitor;
}

fmMonitor* fmMonitor::Aperta() { return gMonitor && gMonitor->isVisible() ? gMonitor.data() : nullptr; }

void fmMonitor::Posiziona() {
    // Centred across the screen, 400 twips below the top of the main window.
    const QScreen* s = principale_ ? principale_->screen() : QApplication::primaryScreen();
    const QRect schermo = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const int sotto = qRound(400 * logicalDpiY() / 1440.0);
    const int alto = principale_ ? principale_->frameGeometry().top() + sotto : schermo.top() + sotto;
    move(schermo.left() + (schermo.width() - width()) / 2, qMax(schermo.top(), alto));
}

void fmMonitor::Scrivi(const QString& titolo, const QString& riga1, const QString& riga2, const QString& riga3) {
    setWindowTitle(titolo);
    Label1->setText(riga1);
    Label2->setText(riga2);
    Label3->setText(riga3);
    if (!isVisible()) {
        Command1->setEnabled(true);
        Posiziona();
        show();
    }
}

void fmMonitor::Command1_Click() {
    Interruzione = 1;
    Scarica();
}

void fmMonitor::Scarica() { close(); }

void fmMonitor::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("fmMonitor.htm"));
    QWidget::keyReleaseEvent(e);
}

void InstallaMonitor(QWidget* principale) {
    QPointer<QWidget> p(principale);
    ServiziProgramma& a = Servizi();
    a.MonitorMostra = [p](const QString& titolo, const QString& r1, const QString& r2, const QString& r3) {
        // Closed by "Interrompi": the job's last lines before it stops show no new window.
        if (Interruzione == 1 && !fmMonitor::Aperta()) return;
        fmMonitor::Istanza(p)->Scrivi(titolo, r1, r2, r3);
    };
    a.MonitorInterrompibile = [](bool si) {
        if (gMonitor) gMonitor->Command1->setEnabled(si);
    };
    a.MonitorChiudi = [] {
        if (gMonitor) gMonitor->Scarica();
    };
}

}  // namespace stirpo
