#include "ui/windows/fmSelezionaCartella.h"
#include "store/Finestre.h"

#include "platform/jet/JetErrors.h"
#include "platform/presenter/Presenter.h"
#include "shell/Condivise.h"
#include "store/Archivio.h"
#include "store/Errori.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/AlberoCartelle.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/MisureTwip.h"
#include "ui/windows/widgets/ServiziFinestre.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stirpo {

namespace {

constexpr int kLarghezza = 4800;   // designed client area in twips
constexpr int kAltezza = 5730;

}  // namespace

fmSelezionaCartella::fmSelezionaCartella(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmSelezionaCartella"));
    setModal(true);
    Label1 = Nuovo<QLabel>(this, QStringLiteral("Label1"));
    FolderTreeview1 = Nuovo<AlberoCartelle>(this, QStringLiteral("FolderTreeview1"));
    Text1 = Nuovo<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setProperty("Tag", QStringLiteral("NoLimit"));
    Frame1 = Nuovo<QFrame>(this, QStringLiteral("Frame1"));
    PosizionaTwip(Label1, 2280, 120, 2000, 285);
    PosizionaTwip(FolderTreeview1, 120, 600, 4572, 4008);
    PosizionaTwip(Text1, 120, 4920, 4575, 285);
    PosizionaTwip(Frame1, 120, 5280, 4575, 375);
    const int sinistre[3] = {200, 1640, 3080};
    const int testi[3] = {193, 192, 194};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QStringLiteral("&") + VocStr(testi[i]), Frame1);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setAutoDefault(false);
        PosizionaTwip(b, sinistre[i], 60, 1335, 300);
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[size_t(i)] = b;
    }
    Command1[1]->setDefault(true);
    Label1->setBuddy(FolderTreeview1);
    setTabOrder(FolderTreeview1, Text1);
    setTabOrder(Text1, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
    setTabOrder(Command1[1], Command1[2]);
    connect(FolderTreeview1, &AlberoCartelle::SceltaCartella, this, [this] { FolderTreeview1_SceltaCartella(); });

    ImpostaCaratteriForm(this);
    int altezza = kAltezza;
    if (QWidget* domo = FinestraDomo ? FinestraDomo->Finestra() : nullptr) altezza = int(TwipDaPx(domo->height()) / 1.3);
    resize(PxDaTwip(kLarghezza), PxDaTwip(altezza));
}

void fmSelezionaCartella::Prepara(const QString& cartellaIniziale, bool nuovaConsentita, const QString& titolo,
                                  const QString& richiesta) {
    if (!cartellaIniziale.isEmpty()) FolderTreeview1->SelezionaCartella(cartellaIniziale);
    Command1[0]->setEnabled(nuovaConsentita);
    setWindowTitle(titolo);
    Label1->setText(richiesta);
    Form_Resize();
}

QString fmSelezionaCartella::MostraCartella() const {
    const QString testo = FolderTreeview1->CartellaSelezionata();
    const QString desktop = FolderTreeview1->PercorsoSpeciale(16);
    const QString documenti = FolderTreeview1->PercorsoSpeciale(5);
    if (!desktop.isEmpty() && testo == NomeFileDaPercorso(desktop)) return desktop;
    if (testo == FolderTreeview1->PercorsoSpeciale(17)) return testo;
    if (!documenti.isEmpty() && testo == NomeFileDaPercorso(documenti)) return documenti;
    return testo;
}

void fmSelezionaCartella::FolderTreeview1_SceltaCartella() { Text1->setText(MostraCartella()); }

void fmSelezionaCartella::Command1_Click(int Index) {
    try {
        switch (Index) {
        case 0: {
            QString nome;
            if (!presenter().input(InputRequest{VocStr(663), QString(), QString()}, &nome) || nome.isEmpty()) return;
            CartellaScelta = Text1->text();
            if (!CartellaScelta.endsWith(QLatin1Char('/'))) CartellaScelta += QLatin1Char('/');
            // A name with a separator or a step up would make the folder somewhere else.
            if (!NomeFileValido(nome) || nome == QLatin1String(".") || nome == QLatin1String(".."))
                throw jet::JetError(jet::Err::BadFileName, QStringLiteral("Bad file name: %1").arg(nome));
            const QString nuova = CartellaScelta + nome;
            if (QFileInfo::exists(nuova))
                throw jet::JetError(jet::Err::PathFileAccess, QStringLiteral("Path/File access error: %1").arg(nuova));
            if (!QDir().mkdir(nuova))
                throw jet::JetError(jet::Err::PathNotFound, QStringLiteral("Path not found: %1").arg(nuova));
            FolderTreeview1->Aggiorna();
            FolderTreeview1->SelezionaCartella(nuova);
            break;
        }
        case 1: {
            // A folder typed in the box that exists is the one chosen, wherever the tree is.
            const QString scritta = QDir::fromNativeSeparators(Text1->text().trimmed());
            if (!scritta.isEmpty() && scritta != MostraCartella() && QFileInfo(scritta).isDir()) {
                CartellaScelta = QDir::cleanPath(QFileInfo(scritta).absoluteFilePath());
                accept();
                break;
            }
            const QString scelta = MostraCartella();
            // The computer node is no folder: choosing it chooses nothing.
            CartellaScelta = scelta == FolderTreeview1->PercorsoSpeciale(17) ? QString() : scelta;
            accept();
            break;
        }
        case 2:
            reject();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("FmCartellaError"), 0);
    }
}

void fmSelezionaCartella::reject() {
    CartellaScelta.clear();
    QDialog::reject();
}

void fmSelezionaCartella::Form_Resize() {
    if (isMinimized()) return;
    const int H = TwipDaPx(frameGeometry().height());
    const int W = TwipDaPx(frameGeometry().width());
    Label1->adjustSize();
    const int lLabel = TwipDaPx(Label1->width());
    const int hLabel = TwipDaPx(Label1->height());
    const int hText = TwipDaPx(Text1->height());
    const int lFrame = TwipDaPx(Frame1->width());
    Label1->move(PxDaTwip((W - lLabel) / 2), PxDaTwip(120));
    if (H - 1800 > 0) altezzaAlbero_ = H - 1800;
    const int altoAlbero = hLabel + hText + 200;
    PosizionaTwip(FolderTreeview1, 120, altoAlbero, W - 350, altezzaAlbero_);
    PosizionaTwip(Text1, 120, hLabel + 160, W - 400, hText);
    Frame1->move(PxDaTwip((W - lFrame) / 2), PxDaTwip(altoAlbero + altezzaAlbero_));
}

void fmSelezionaCartella::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void fmSelezionaCartella::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("fmSelezionaCartella.htm"));
    QDialog::keyReleaseEvent(e);
}

QString MostraSelezionaCartella(const QString& richiesta, const QString& titolo, bool nuovaConsentita,
                                const QString& cartellaIniziale) {
    fmSelezionaCartella dialogo(QApplication::activeWindow());
    dialogo.Prepara(cartellaIniziale, nuovaConsentita, titolo, richiesta);
    dialogo.exec();
    return CartellaScelta;
}

}  // namespace stirpo
