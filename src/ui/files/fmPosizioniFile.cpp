#include "ui/files/fmPosizioniFile.h"

#include "dialogs/Opzioni.h"
#include "files/ControlloArchivio.h"
#include "platform/registry/Registro.h"
#include "shell/Impostazioni.h"
#include "shell/MenuAlbero.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace stirpo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kChiave = QStringLiteral("mostrapos");

void stampaConDialogo(QTextDocument& documento) {
    QPrinter stampante;
    QPrintDialog dialogo(&stampante);
    if (dialogo.exec() != QDialog::Accepted) return;
    documento.print(&stampante);
}

}  // namespace

void CollegaPosizioniFile() { Servizi().StampaPosizioniFile = stampaConDialogo; }

fmPosizioniFile::fmPosizioniFile(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmPosizioniFile"));
    setModal(true);
    setWindowTitle(QStringLiteral("Posizionamento file e cartelle"));
    auto* l = new QVBoxLayout(this);
    Text1 = Nuovo<QPlainTextEdit>(this, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    l->addWidget(Text1, 1);
    auto* riga = new QHBoxLayout;
    Label1 = Nuovo<QLabel>(this, QStringLiteral("Label1"));
    TextBox1 = Nuovo<QLineEdit>(this, QStringLiteral("TextBox1"));
    TextBox1->setReadOnly(true);
    Label1->setBuddy(TextBox1);
    riga->addWidget(Label1);
    riga->addWidget(TextBox1, 1);
    l->addLayout(riga);
    CheckBox1 = Nuovo<QCheckBox>(this, QStringLiteral("CheckBox1"));
    l->addWidget(CheckBox1);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    for (int i = 0; i < 4; ++i) {
        Command1[size_t(i)] = Nuovo<QPushButton>(this, QStringLiteral("Command1_%1").arg(i));
        Command1[size_t(i)]->setAutoDefault(false);
        comandi->addWidget(Command1[size_t(i)]);
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[3]->setDefault(true);
    l->addLayout(comandi);
    ImpostaCaratteriForm(this);
    TraduciPosizioni();
    resize(620, 440);
}

void fmPosizioniFile::TraduciPosizioni() {
    setWindowTitle(VocStr(18217));
    QString testo;
    for (int n = 809; n <= 813; ++n) testo += VocStr(n) + kCrLf + (n < 813 ? kCrLf : QString());
    Text1->setPlainText(testo);
    Label1->setText(VocStr(815));
    CheckBox1->setText(VocStr(814));
    const int testi[4] = {168, 127, 816, 194};
    for (int i = 0; i < 4; ++i) Command1[size_t(i)]->setText(QStringLiteral("&") + VocStr(testi[i]));
}

void fmPosizioniFile::showEvent(QShowEvent* e) {
    TextBox1->setText(CartellaDati.isEmpty() ? VocStr(18218) : CartellaDati);
    QDialog::showEvent(e);
}

void fmPosizioniFile::Command1_Click(int indice) {
    switch (indice) {
    case 0: {
        QTextDocument documento;
        QFont carattere = font();
        carattere.setPointSize(11);
        documento.setDefaultFont(carattere);
        documento.setPlainText(Text1->toPlainText());
        if (!ChiamaServizio(Servizi().StampaPosizioniFile, documento)) stampaConDialogo(documento);
        break;
    }
    case 1:
        // The options dialog on its shared-files page; this notice stays open behind it.
        PaginaOpzioni = 5;
        MostraConServizio(Servizi().MostraOpzioni);
        break;
    case 2: {
        reject();
        QString percorso;
        bool trovato = false;
        RdbControlla(false, percorso, false, trovato);
        break;
    }
    case 3:
        if (CheckBox1->isChecked()) registry::SaveSetting(AppImpostazioni, SezioneGenerale, kChiave, QStringLiteral("0"));
        accept();
        break;
    default:
        break;
    }
}

void fmPosizioniFile::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("fmPosizioniFile.htm"));
    QDialog::keyReleaseEvent(e);
}

void MostraPosizioniFile(QWidget* parent) {
    if (registry::GetSetting(AppImpostazioni, SezioneGenerale, kChiave).trimmed() == QLatin1String("0")) return;
    fmPosizioniFile avviso(parent);
    avviso.exec();
}

}  // namespace stirpo
