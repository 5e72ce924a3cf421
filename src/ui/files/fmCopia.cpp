#include "ui/files/fmCopia.h"

#include "files/CopiaArchivio.h"
#include "gedcom/Condivise.h"
#include "gedcom/GedcomFinestre.h"
#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/OperazioniFile.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace stirpo {

fmCopia::fmCopia(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmCopia"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    l->addLayout(CreaPercorsi());
    l->addLayout(CreaMetodi());
    Text1 = Nuovo<QTextEdit>(this, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setAcceptRichText(false);
    Text1->setLineWrapMode(QTextEdit::WidgetWidth);
    l->addWidget(Text1, 1);
    l->addLayout(CreaComandi());

    setTabOrder(Command5[0], Command5[1]);
    setTabOrder(Command5[1], Option1[4]);
    setTabOrder(Option1[4], Option1[0]);
    setTabOrder(Option1[0], Text1);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);

    lavoro_.Aggiorna = [this] {
        Text1->setPlainText(lavoro_.Relazione);
        Text1->moveCursor(QTextCursor::End);
        Text1->ensureCursorVisible();
    };
    lavoro_.Abilita = [this](bool attiva) { setEnabled(attiva); };
    ImpostaCaratteriForm(this);
    TraduciCopia();
    resize(720, 560);
}

// The two paths, each with its chooser button.
QLayout* fmCopia::CreaPercorsi() {
    auto* percorsi = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        Label2[size_t(i)] = Nuovo<QLabel>(this, QStringLiteral("Label2_%1").arg(i));
        Label1[size_t(i)] = Nuovo<QLabel>(this, QStringLiteral("Label1_%1").arg(i));
        Label1[size_t(i)]->setFrameShape(QFrame::Box);
        Label1[size_t(i)]->setMinimumWidth(380);
        Label1[size_t(i)]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        Label1[size_t(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Command5[size_t(i)] = NuovoPulsante(this, QStringLiteral("Command5_%1").arg(i), QStringLiteral("..."));
        Command5[size_t(i)]->setFixedWidth(36);
        percorsi->addWidget(Label2[size_t(i)], i, 0);
        percorsi->addWidget(Label1[size_t(i)], i, 1);
        percorsi->addWidget(Command5[size_t(i)], i, 2);
        connect(Command5[size_t(i)], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    }
    percorsi->setColumnStretch(1, 1);
    return percorsi;
}

// The copy methods of the two groups.
QLayout* fmCopia::CreaMetodi() {
    auto* gruppi = new QHBoxLayout;
    Frame1 = Nuovo<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame2 = Nuovo<QGroupBox>(this, QStringLiteral("Frame2"));
    auto* l1 = new QVBoxLayout(Frame1);
    auto* l2 = new QVBoxLayout(Frame2);
    auto* g1 = new QButtonGroup(this);
    auto* g2 = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        QRadioButton* o = new QRadioButton(i < 3 ? Frame2 : Frame1);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[size_t(i)] = o;
        (i < 3 ? g2 : g1)->addButton(o, i);
    }
    // The methods in the order of the form: stored folders, one new folder, paths only.
    l1->addWidget(Option1[4]);
    l1->addWidget(Option1[3]);
    l1->addWidget(Option1[5]);
    for (int i = 0; i < 3; ++i) l2->addWidget(Option1[size_t(i)]);
    l1->addStretch();
    l2->addStretch();
    Option1[0]->setChecked(true);
    Option1[4]->setChecked(true);
    gruppi->addWidget(Frame1, 3);
    gruppi->addWidget(Frame2, 2);
    return gruppi;
}

QLayout* fmCopia::CreaComandi() {
    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    Command1 = NuovoPulsante(this, QStringLiteral("Command1"));
    Command2 = NuovoPulsante(this, QStringLiteral("Command2"));
    Command3 = NuovoPulsante(this, QStringLiteral("Command3"));
    for (QPushButton* b : {Command1, Command2, Command3}) comandi->addWidget(b);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    return comandi;
}

void fmCopia::ImpostaModo(bool backup) {
    backup_ = backup;
    lavoro_.ModoBackup = backup;
    Attiva();
}

void fmCopia::Attiva() {
    setWindowTitle(VocStr(backup_ ? 101 : 102) + QStringLiteral(" ") + VocStr(250));
    // A backup has no restore method: the policy group stands alone.
    Frame1->setVisible(!backup_);
    TraduciCopia();
}

void fmCopia::showEvent(QShowEvent* e) {
    Attiva();
    QDialog::showEvent(e);
}

void fmCopia::TraduciCopia() {
    const int testi[6] = {406, 407, 408, 403, 402, 404};
    for (int i = 0; i < 6; ++i) Option1[size_t(i)]->setText(VocStr(testi[i]));
    Frame2->setTitle(QString());
    Frame1->setTitle(QString());
    Label2[0]->setText(VocStr(409));
    Label2[1]->setText(VocStr(410));
    Command1->setText(VocStr(5));
    Command2->setText(QStringLiteral("&") + VocStr(126));
    Command3->setText(QStringLiteral("&") + VocStr(194));
}

void fmCopia::ImpostaPercorso(int indice, const QString& testo) {
    Label1[size_t(indice)]->setText(testo);
    Label1[size_t(indice)]->setToolTip(testo);
    Label1_Change(indice);
}

void fmCopia::Label1_Change(int) {
    const int archivio = backup_ ? 0 : 1;
    lavoro_.PercorsoArchivio = Label1[size_t(archivio)]->text();
    lavoro_.PercorsoCartella = Label1[size_t(1 - archivio)]->text();
}

void fmCopia::Command5_Click(int indice) {
    try {
        const bool archivio = indice == (backup_ ? 0 : 1);
        if (archivio) {
            FileRequest r;
            r.save = false;
            r.title = VocStr(backup_ ? 288 : 292);
            r.fileName = NomeFileDaPercorso(Label1[size_t(indice)]->text());
            r.filter = QStringLiteral("Files Radicario (*.rdb)|*.rdb");
            r.defaultExtension = QStringLiteral("rdb");
            r.folder = TogliBarraFinale(ArchivioCorrente);
            QString scelto;
            if (!presenter().chooseFile(r, &scelto) || scelto.isEmpty()) return;
            if (!BuonFile(scelto, false, false, false)) return;
            ArchivioCorrente = scelto;
            if (const auto& barra = Servizi().AggiornaBarraStato) barra();
            ImpostaPercorso(indice, scelto);
        } else {
            FolderRequest f;
            f.prompt = VocStr(298);
            f.title = VocStr(101);
            f.folder = TogliBarraFinale(Label1[0]->text());
            f.newAllowed = true;
            QString cartella;
            if (!presenter().chooseFolder(f, &cartella)) cartella.clear();
            FileGedcom = cartella;
            if (cartella.isEmpty()) return;
            if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
            ImpostaPercorso(indice, cartella);
        }
        QApplication::processEvents();
    } catch (const std::exception&) {
        // A browse that fails changes no path.
    }
}

void fmCopia::Command1_Click() {
    lavoro_.Politica = Option1[1]->isChecked() ? CopiaOggettiLavoro::Sovrascrivi
                       : Option1[2]->isChecked() ? CopiaOggettiLavoro::Rinomina
                                                 : CopiaOggettiLavoro::Chiedi;
    lavoro_.Modo = Option1[3]->isChecked()   ? CopiaOggettiLavoro::NuovaCartella
                   : Option1[5]->isChecked() ? CopiaOggettiLavoro::SoloPercorsi
                                             : CopiaOggettiLavoro::CartelleArchivio;
    lavoro_.Procedi();
    setEnabled(true);
}

void fmCopia::Command2_Click() {
    const QString testo = Text1->toPlainText();
    if (testo.trimmed().isEmpty()) return;
    if (const auto& mostra = Servizi().MostraRelazioneGedcom) {
        BloccoRelazione blocco;
        blocco.testo = testo;
        mostra(12, QString(), {blocco});
    }
}

void fmCopia::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("fmCopia.htm"));
    QDialog::keyReleaseEvent(e);
}

void MostraCopia(const RichiestaCopia& richiesta) {
    fmCopia dialogo(QApplication::activeWindow());
    dialogo.ImpostaModo(richiesta.backup);
    const int archivio = richiesta.backup ? 0 : 1;
    dialogo.ImpostaPercorso(1 - archivio, richiesta.cartella);
    if (richiesta.daFinestraFile) {
        dialogo.ImpostaPercorso(archivio, VocStr(654));
        dialogo.Command5[size_t(archivio)]->setEnabled(false);
    } else {
        dialogo.ImpostaPercorso(archivio, richiesta.archivio);
    }
    dialogo.exec();
}

void CollegaCopia() { Servizi().MostraCopiaOggetti = MostraCopia; }

}  // namespace stirpo
