#include "ui/shell/fmAbout.h"

#include "platform/desktop/Processi.h"
#include "shell/ServiziSistema.h"
#include "store/Condivise.h"
#include "store/DescrizioneSistema.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace stirpo {

fmAbout::fmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmAbout"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;
    picIcon = Nuovo<QLabel>(this, QStringLiteral("picIcon"));
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    testa->addWidget(picIcon, 0, Qt::AlignTop);
    auto* testi = new QVBoxLayout;
    lblTitle = Nuovo<QLabel>(this, QStringLiteral("lblTitle"));
    QFont titolo(QStringLiteral("Comic Sans MS"));
    titolo.setPointSizeF(lblTitle->font().pointSizeF() * 1.6);
    titolo.setBold(true);
    lblTitle->setFont(titolo);
    lblVersion = Nuovo<QLabel>(this, QStringLiteral("lblVersion"));
    lblDescription = Nuovo<QLabel>(this, QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    for (QLabel* e : {lblTitle, lblVersion, lblDescription}) testi->addWidget(e);
    testa->addLayout(testi, 1);
    l->addLayout(testa);
    Line1 = Nuovo<QFrame>(this, QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    l->addWidget(Line1);
    auto* piede = new QHBoxLayout;
    lblDisclaimer = Nuovo<QLabel>(this, QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);
    piede->addWidget(lblDisclaimer, 1);
    auto* comandi = new QVBoxLayout;
    cmdOK = Nuovo<QPushButton>(this, QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = Nuovo<QPushButton>(this, QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setAutoDefault(false);
    comandi->addWidget(cmdOK);
    comandi->addWidget(cmdSysInfo);
    comandi->addStretch();
    piede->addLayout(comandi);
    l->addLayout(piede);
    connect(cmdOK, &QPushButton::clicked, this, &fmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &fmAbout::cmdSysInfo_Click);

    // Load.
    ImpostaCaratteriForm(this);
    setWindowTitle(VocStr(187));
    lblDescription->setText(VocStr(574));
    lblDisclaimer->setText(VocStr(575));
    lblTitle->setText(QStringLiteral("Radicario ") + VocStr(377));
    lblVersion->setText(VocStr(379) + QLatin1Char(' ') + VersioneProgramma());
    cmdOK->setText(VocStr(8));
    cmdSysInfo->setText(QStringLiteral("&") + VocStr(573));
    setMinimumWidth(480);
}

void fmAbout::cmdOK_Click() { accept(); }

void fmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void fmAbout::StartSysInfo() {
    // The description of the running system stands in for a system-information program.
    QString descrizione;
    try {
        if (!desktop::SystemDescription().trimmed().isEmpty()) descrizione = VersioneWindows();
    } catch (const std::exception&) {
        descrizione.clear();
    }
    if (descrizione.trimmed().isEmpty()) {
        Chiedi({.testo = 79, .icona = 2});
        return;
    }
    Chiedi({.testo = 9703, .parametri = {descrizione.trimmed()}});
}

void fmAbout::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("fmAbout.htm"));
    QDialog::keyReleaseEvent(e);
}

}  // namespace stirpo
