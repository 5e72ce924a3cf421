#include "ui/reports/fmRelArc.h"

#include "reports/Cronologia.h"
#include "reports/RelazioneRecord.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Apertura.h"
#include "windows/FinestreRelazione.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace stirpo {

namespace {

constexpr int kTitoli[11] = {252, 253, 254, 245, 246, 247, 248, 249, 250, 251, 255};

QString conE(int numero) {
    const QString t = VocStr(numero);
    return t.startsWith(QLatin1Char('&')) ? t : QStringLiteral("&") + t;
}

// A line of progress that takes the width the dialog gives it and no more: the texts of a
// run (a record count, a person's name) would otherwise widen the dialog, which grows to
// the right, away from the middle of its window and off the screen. A longer text is
// drawn cut short with "..." and read whole in the tip.
class RigaAvanzamento : public QLabel {
public:
    explicit RigaAvanzamento(QWidget* parent) : QLabel(parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(0);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = contentsRect();
        const QString mostrato = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
        const QString suggerimento = mostrato == text() ? QString() : text();
        if (toolTip() != suggerimento) setToolTip(suggerimento);
        style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), mostrato, foregroundRole());
    }
};

}  // namespace

fmRelArc::fmRelArc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmRelArc"));
    setModal(true);
    CreaControlli();
    ImpostaCaratteriForm(this);
    Traduci();
}

// The content, the record kinds and the sort order, one above the other, then the commands.
void fmRelArc::CreaControlli() {
    auto* colonna = new QVBoxLayout(this);
    Frame2[1] = new QGroupBox(this);
    auto* contenuto = new QHBoxLayout(Frame2[1]);
    Frame1 = new QGroupBox(this);
    auto* tipi = new QGridLayout(Frame1);
    // Left column H M C I F G, right column R S N O E.
    const int riga[11] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5};
    const int col[11] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0};
    for (int i = 0; i < 11; ++i) {
        Chk[size_t(i)] = new QCheckBox(Frame1);
        Chk[size_t(i)]->setChecked(true);
        tipi->addWidget(Chk[size_t(i)], riga[i], col[i]);
        connect(Chk[size_t(i)], &QCheckBox::clicked, this, [this, i] { Chk_Click(i); });
    }
    Frame2[0] = new QGroupBox(this);
    auto* ordine = new QHBoxLayout(Frame2[0]);
    for (int i = 0; i < 5; ++i) {
        Option1[size_t(i)] = new QRadioButton(i < 3 ? Frame2[0] : Frame2[1]);
        (i < 3 ? ordine : contenuto)->addWidget(Option1[size_t(i)]);
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    Option1[3]->setChecked(true);
    Option1[0]->setChecked(true);
    Label1 = new RigaAvanzamento(this);
    Command1 = new QPushButton(this);
    Command2 = new QPushButton(this);
    Command3 = new QPushButton(this);
    Command3->setEnabled(false);
    colonna->addWidget(Frame2[1]);
    colonna->addWidget(Frame1);
    colonna->addWidget(Frame2[0]);
    colonna->addWidget(Label1);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(Command1);
    bottoni->addWidget(Command2);
    bottoni->addWidget(Command3);
    colonna->addLayout(bottoni);
    CollegaClic(this, {{Command1, &fmRelArc::Command1_Click}, {Command2, &fmRelArc::Command2_Click},
                       {Command3, &fmRelArc::Command3_Click}});

}

void fmRelArc::Traduci() {
    setWindowTitle(NomeFileDaPercorso(ArchivioCorrente) + QLatin1Char(' ') + VocStr(126));
    for (int i = 0; i < 11; ++i) Chk[size_t(i)]->setText(VocStr(kTitoli[i]));
    Frame1->setTitle(VocStr(560));
    Frame2[0]->setTitle(VocStr(10530));   // 347 is the Albero menu's "Muovi"
    Label1->setText(VocStr(561));
    // The tag names need the archive's dictionary; without one the sort options keep
    // their tags.
    QString nome = QStringLiteral("GIVN"), cognome = QStringLiteral("SURN");
    try {
        if (DbArchivio) {
            nome = NomeTag(nome);
            cognome = NomeTag(cognome);
        }
    } catch (const std::exception&) {
    }
    Option1[0]->setText(nome);
    Option1[1]->setText(cognome);
    Option1[2]->setText(VocStr(385));
    Option1[3]->setText(VocStr(730));
    Option1[4]->setText(VocStr(760));
    Command1->setText(conE(126));
    Command2->setText(conE(194));
    Command3->setText(conE(552));
}

void fmRelArc::Chk_Click(int indice) {
    if (indice != kPosizioneIndividui) return;
    const bool su = Chk[size_t(kPosizioneIndividui)]->isChecked();
    for (int i = 0; i < 3; ++i) Option1[size_t(i)]->setEnabled(su);
}

void fmRelArc::Option1_Click(int) { Frame1->setEnabled(Option1[3]->isChecked()); }

void fmRelArc::Command1_Click() {
    struct Chiudi {
        fmRelArc* d;
        ~Chiudi() { d->close(); }
    } chiudi{this};
    if (ArchivioCorrente.isEmpty() || !QFileInfo(ArchivioCorrente).isFile()) {
        Chiedi({.testo = 215, .icona = 2});
        return;
    }
    Command3->setEnabled(true);
    Command2->setEnabled(false);
    Command1->setEnabled(false);
    QApplication::processEvents();
    Label1->setText(VocStr(317));
    // The options are read even when disabled.
    OrdineSchede ordine = OrdineSchede::Nome;
    if (Option1[1]->isChecked()) ordine = OrdineSchede::Cognome;
    else if (Option1[2]->isChecked()) ordine = OrdineSchede::Codice;
    auto& avanzamento = Servizi().AvanzamentoRelazione;
    const auto prima = avanzamento;
    avanzamento = [this](const QString& t) { Label1->setText(t); };
    struct Ripristina {
        std::function<void(const QString&)>& a;
        std::function<void(const QString&)> prima;
        ~Ripristina() { a = prima; }
    } ripristina{avanzamento, prima};
    if (Option1[3]->isChecked()) {
        ApriFinestraRelazione(1, QString());
        std::array<quint8, 11> tipi{};
        for (size_t i = 0; i < 11; ++i) tipi[i] = Chk[i]->isChecked() ? 1 : 0;
        RelazioneRecord(tipi, 0, false, ClausolaOrdineSchede(ordine));
    } else if (Option1[4]->isChecked()) {
        SchedeIndividuiRiempi(ApriFinestraRelazione(17, QString()), ordine);
    }
}

void fmRelArc::Command2_Click() {
    EsitoInCorso().annullato = 1;
    close();
}

void fmRelArc::closeEvent(QCloseEvent* e) {
    Consegna();
    QDialog::closeEvent(e);
}

void fmRelArc::Command3_Click() { Interruzione = 1; }

void fmRelArc::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(GuidaRelazione(1));
    QDialog::keyReleaseEvent(e);
}

void ApriRelazioneCompleta(QWidget* parent) {
    Interruzione = 0;
    fmRelArc dialogo(parent);
    dialogo.exec();
    RiportaEsito(dialogo.Esito());
}

}  // namespace stirpo
