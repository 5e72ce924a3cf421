#include "ui/shell/fmIniVel.h"

#include "store/Apertura.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "ui/files/window/fmFiles.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace stirpo {

namespace {

// The record kinds of the first four choices: individual, family, event, group.
constexpr int kTipiNuovoRecord[4] = {9, 10, 4, 8};
constexpr const char* kTagNuovoRecord[4] = {"INDI", "FAM", "_HIST", "_GROUP"};

}  // namespace

fmIniVel::fmIniVel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmIniVel"));
    setWindowTitle(VocStr(724));
    auto* l = new QVBoxLayout(this);
    const int testi[5] = {720, 721, 722, 737, 723};
    for (int i = 0; i < 5; ++i) {
        // Graphical option buttons: one stays pressed.
        auto* b = new QPushButton(VocStr(testi[i]), this);
        b->setObjectName(QStringLiteral("Option1_%1").arg(i));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setMinimumHeight(40);
        connect(b, &QPushButton::clicked, this, [this, i] { Option1_Click(i); });
        l->addWidget(b);
        Option1 << b;
    }
    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    const int didascalie[2] = {5, 8};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(VocStr(didascalie[i]), this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        comandi->addWidget(b);
        Command1 << b;
    }
    l->addLayout(comandi);
    ImpostaCaratteriForm(this);
}

void fmIniVel::Option1_Click(int Index) { scelta_ = 1000 + Index; }

void fmIniVel::Command1_Click(int Index) {
    if (Index == 1) scelta_ = 0;
    done(QDialog::Accepted);
}

void fmIniVel::reject() {
    scelta_ = 0;
    QDialog::reject();
}

void fmIniVel::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("fmIniVel.htm"));
    QDialog::keyReleaseEvent(e);
}

void InizioVeloce(bool& gestito) {
    gestito = false;
    if (!ArchivioCorrente.isEmpty() && QFileInfo(ArchivioCorrente).isFile()) return;
    fmIniVel dialogo;
    dialogo.exec();
    const int scelta = dialogo.Scelta();
    switch (scelta) {
    case 1000: case 1001: case 1002: case 1003:
        // Without an archive the user is first offered a new one.
        if (NessunArchivio()) break;
        ApriFinestraRecord(TipoRecord::Tipo(kTipiNuovoRecord[scelta - 1000]),
                           {.modo = ModoFinestra::Nuovo, .id = IdCorrente, .tag = QString::fromLatin1(kTagNuovoRecord[scelta - 1000]), .intero = scelta == 1002});
        gestito = true;
        break;
    case 1004:
        MostraFinestraFile(FinestraDomo ? FinestraDomo->Finestra() : nullptr);
        gestito = true;
        break;
    default:
        break;
    }
}

}  // namespace stirpo
