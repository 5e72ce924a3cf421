#include "ui/transfer/widgets/fmImpex.h"

#include "files/ControlloArchivio.h"
#include "gedcom/Condivise.h"
#include "platform/presenter/Presenter.h"
#include "platform/presenter/SenzaDomandaSostituzione.h"
#include "shell/Impostazioni.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "transfer/Trasferimento.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Apertura.h"

#include <optional>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace stirpo {

namespace {

constexpr int kNessunTipo = 63;
constexpr int kStessoFile = 508;
constexpr int kSelezionati = 654;
constexpr int kEsporta = 104;
constexpr int kParziale = 10502;
const QString kFiltroGedcom = QStringLiteral("Files GEDCOM (*.ged)|*.ged");
const QString kFiltroArchivi = QStringLiteral("Files Radicario (*.rdb)|*.rdb");

bool Importazione(quint8 c) { return c == ImpexDaArchivio || c == ImpexDaArchivioFile; }
bool DaFinestraFile(quint8 c) { return c >= 100; }

void Vero(OpzioniEsportazione& o) { EsportaGedcom(o); }

QLabel* Percorso(QWidget* genitore, const QString& nome) {
    auto* l = new QLabel(genitore);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::StyledPanel);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setMinimumWidth(360);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// The dialog's jobs, through the services (the core's own when none is installed).
void esporta(OpzioniEsportazione& opzioni) {
    if (!ChiamaServizio(Servizi().EsportaGedcom, opzioni)) Vero(opzioni);
}

void trasferisci(const QString& da, const QString& a, quint8 modo, qint32 tipi) {
    if (!ChiamaServizio(Servizi().TrasferisciArchivio, da, a, modo, tipi)) RdbImpEx(da, a, modo, tipi);
}

void verificaArchivio(const QString& percorso) {
    if (!ChiamaServizio(Servizi().VerificaArchivio, percorso)) Verifiche(percorso);
}

}  // namespace

void CollegaImpex() {
    auto& s = Servizi();
    s.EsportaGedcom = Vero;
    s.TrasferisciArchivio = RdbImpEx;
    s.VerificaArchivio = Verifiche;
}

fmImpex::fmImpex(quint8 codice, const QString& fileScelto, QWidget* parent) : QDialog(parent), codice_(codice) {
    setObjectName(QStringLiteral("fmImpex"));
    setModal(true);
    EsitoInCorso().annullato = 1;
    auto* l = new QVBoxLayout(this);
    CostruisciPercorsi(l);
    CostruisciModi(l);
    CostruisciRiquadri(l);
    CostruisciComandi(l);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    Collega();
    ImpostaCaratteriForm(this);

    ImpostaPercorsi(fileScelto);
    // The encoding the last export was written in.
    Option2[EsportaUtf8 ? 1 : 0]->setChecked(true);
    if (!esportazioneGedcom()) {
        Option1[0]->setEnabled(false);
        Option1[1]->setChecked(true);
        Option2[0]->setEnabled(false);
        Option2[1]->setEnabled(false);
        Option1_Click();
    }
    TraduciImpex();
    OrdineTabulazione();
}

void fmImpex::CostruisciPercorsi(QBoxLayout* l) {
    auto* percorsi = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        Label2[size_t(i)] = new QLabel(this);
        Label2[size_t(i)]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label1[size_t(i)] = Percorso(this, QStringLiteral("Label1_%1").arg(i));
        Label1[size_t(i)]->installEventFilter(this);
        Command5[size_t(i)] = new QPushButton(QStringLiteral("..."), this);
        Command5[size_t(i)]->setObjectName(QStringLiteral("Command5_%1").arg(i));
        Command5[size_t(i)]->setAutoDefault(false);
        Label2[size_t(i)]->setBuddy(Command5[size_t(i)]);
        percorsi->addWidget(Label2[size_t(i)], i, 0);
        percorsi->addWidget(Label1[size_t(i)], i, 1);
        percorsi->addWidget(Command5[size_t(i)], i, 2);
    }
    percorsi->setColumnStretch(1, 1);
    l->addLayout(percorsi);
}

void fmImpex::CostruisciModi(QBoxLayout* l) {
    auto* modi = new QHBoxLayout;
    auto* gruppoModi = new QButtonGroup(this);
    const char* modiTesti[] = {"GEDCOM standard", "Tutto", "Parziale"};
    for (int i = 0; i < 3; ++i) {
        Option1[size_t(i)] = new QRadioButton(QString::fromUtf8(modiTesti[i]), this);
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        gruppoModi->addButton(Option1[size_t(i)], i);
        modi->addWidget(Option1[size_t(i)]);
    }
    Option1[0]->setChecked(true);
    modi->addStretch();
    l->addLayout(modi);
}

// The record kinds of a partial archive, the tags to leave out and the encoding.
void fmImpex::CostruisciRiquadri(QBoxLayout* l) {
    auto* riquadri = new QHBoxLayout;
    const char* cornici[] = {"Archivi parziali", "Escludi", "Codifica"};
    for (int i = 0; i < 3; ++i) {
        Frame1[size_t(i)] = new QGroupBox(QString::fromUtf8(cornici[i]), this);
        Frame1[size_t(i)]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        new QVBoxLayout(Frame1[size_t(i)]);
        riquadri->addWidget(Frame1[size_t(i)], i == 2 ? 0 : 1);
    }
    const char* tipi[] = {"Archivi/collezioni", "Sorgenti/riferimenti", "Note", "Oggetti multimediali", "Eventi",
                          "Intestazioni",       "Mittenti",             "Contenuti", "Gruppi"};
    for (int i = 0; i < 9; ++i) {
        Check1[size_t(i)] = new QCheckBox(QString::fromUtf8(tipi[i]), Frame1[0]);
        Check1[size_t(i)]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        Check1[size_t(i)]->setEnabled(false);
        Frame1[0]->layout()->addWidget(Check1[size_t(i)]);
    }
    const char* esclusioni[] = {"_MARK", "_SREP", "_TPIC", "_VALI", "_HIST", "SUBN", "_GROUP"};
    for (int i = 0; i < 7; ++i) {
        Check2[size_t(i)] = new QCheckBox(QString::fromUtf8(esclusioni[i]), Frame1[1]);
        Check2[size_t(i)]->setObjectName(QStringLiteral("Check2_%1").arg(i));
        Check2[size_t(i)]->setEnabled(false);
        Frame1[1]->layout()->addWidget(Check2[size_t(i)]);
    }
    static_cast<QVBoxLayout*>(Frame1[1]->layout())->addStretch();
    auto* gruppoCodifica = new QButtonGroup(this);
    const char* codifiche[] = {"ANSI", "UTF-8"};
    for (int i = 0; i < 2; ++i) {
        Option2[size_t(i)] = new QRadioButton(QString::fromUtf8(codifiche[i]), Frame1[2]);
        Option2[size_t(i)]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        gruppoCodifica->addButton(Option2[size_t(i)], i);
        Frame1[2]->layout()->addWidget(Option2[size_t(i)]);
    }
    static_cast<QVBoxLayout*>(Frame1[2]->layout())->addStretch();
    Option2[0]->setChecked(true);
    l->addLayout(riquadri);
}

void fmImpex::CostruisciComandi(QBoxLayout* l) {
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    l->addWidget(ProgressBar1);

    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    Command1 = new QPushButton(QStringLiteral("&Procedi"), this);
    Command2 = new QPushButton(QStringLiteral("&Chiudi"), this);
    Command3 = new QPushButton(QStringLiteral("&Interrompi"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3->setObjectName(QStringLiteral("Command3"));
    for (QPushButton* b : {Command1, Command2, Command3}) {
        b->setAutoDefault(false);
        comandi->addWidget(b);
    }
    Command1->setDefault(true);
    l->addLayout(comandi);
}

void fmImpex::Collega() {
    for (int i = 0; i < 2; ++i)
        connect(Command5[size_t(i)], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    for (QRadioButton* o : Option1) connect(o, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void fmImpex::ImpostaPercorsi(const QString& fileScelto) {
    QString da, a;
    switch (codice_) {
    case ImpexGedcom:
    case ImpexVersoArchivio:
        da = ArchivioCorrente;
        a = fileScelto;
        break;
    case ImpexGedcomFile:
        if (FinestraFiles) {
            for (int k = 0; k < FinestraFiles->NumeroRighe(); ++k)
                if (FinestraFiles->RigaSelezionata(k)) {
                    da = FinestraFiles->CartellaRiga(k) + FinestraFiles->NomeRiga(k);
                    break;
                }
        }
        a = fileScelto;
        break;
    case ImpexDaArchivio:
        da = fileScelto;
        a = ArchivioCorrente;
        break;
    case ImpexDaArchivioFile:
        da = fileScelto;
        a = VocStr(kSelezionati);
        Command5[1]->setEnabled(false);
        break;
    case ImpexVersoArchivioFile:
        da = VocStr(kSelezionati);
        a = fileScelto;
        Command5[0]->setEnabled(false);
        break;
    default:
        break;
    }
    Label1[0]->setText(da);
    Label1[1]->setText(a);
}

// Keyboard order: the paths, the mode, the kinds, the exclusions, the encoding, the commands.
void fmImpex::OrdineTabulazione() {
    QWidget* ordine[] = {Command5[0], Command5[1], Option1[0], Option1[1], Option1[2]};
    for (size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);
    QWidget* prima = Option1[2];
    for (QCheckBox* c : Check1) {
        setTabOrder(prima, c);
        prima = c;
    }
    for (QCheckBox* c : Check2) {
        setTabOrder(prima, c);
        prima = c;
    }
    for (QWidget* w : {static_cast<QWidget*>(Option2[0]), static_cast<QWidget*>(Option2[1]), static_cast<QWidget*>(Command1),
                       static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command3)}) {
        setTabOrder(prima, w);
        prima = w;
    }
}

fmImpex::~fmImpex() = default;

bool fmImpex::esportazioneGedcom() const { return codice_ == ImpexGedcom || codice_ == ImpexGedcomFile; }

void fmImpex::TraduciImpex() {
    switch (codice_) {
    case ImpexGedcom:
    case ImpexGedcomFile:
        setWindowTitle(VocStr(467));
        break;
    case ImpexDaArchivio:
    case ImpexDaArchivioFile:
        setWindowTitle(VocStr(468));
        break;
    default:
        setWindowTitle(VocStr(469));
        break;
    }
    Label2[0]->setText(VocStr(409));
    Label2[1]->setText(VocStr(410));
    Option1[1]->setText(VocStr(466));
    Option1[2]->setText(VocStr(kParziale));
    Frame1[0]->setTitle(VocStr(kParziale));
    for (int i = 0; i < 9; ++i) Check1[size_t(i)]->setText(VocStr(247 + i));
    const int esclusioni[] = {625, 626, 627, 628, 251, 254, 255};
    for (int i = 0; i < 7; ++i) Check2[size_t(i)]->setText(VocStr(esclusioni[i]));
    Frame1[1]->setTitle(VocStr(448));
    Frame1[2]->setTitle(VocStr(750));
    Command1->setText(VocStr(5));
    Command2->setText(QStringLiteral("&") + VocStr(194));
    Command3->setText(VocStr(552));
}

void fmImpex::Option1_Click() {
    const bool parziale = Option1[2]->isChecked();
    const bool tutto = Option1[1]->isChecked();
    for (QCheckBox* c : Check1) c->setEnabled(parziale);
    for (QCheckBox* c : Check2) c->setEnabled(esportazioneGedcom() && (tutto || parziale));
    if (!tutto)
        for (int i = 4; i <= 6; ++i) Check2[size_t(i)]->setEnabled(false);
    if (esportazioneGedcom()) Check1[5]->setEnabled(false);
}

void fmImpex::Label1_Click(int) {
    if (Importazione(codice_)) {
        ArchivioCorrente = Label1[1]->text();
        FileGedcom = Label1[0]->text();
    } else {
        ArchivioCorrente = Label1[0]->text();
        FileGedcom = Label1[1]->text();
    }
}

void fmImpex::Command5_Click(int Index) {
    FileRequest r;
    QString scelto;
    if (esportazioneGedcom() && Index == 1) {
        r.save = true;
        r.defaultExtension = QStringLiteral("ged");
        r.title = VocStr(282);
        r.fileName = NomeFileDaPercorso(FileGedcom);
        r.folder = TogliBarraFinale(FileGedcom);
        r.filter = kFiltroGedcom;
        if (!presenter().chooseFile(r, &scelto) || scelto.isEmpty()) return;
        Label1[1]->setText(scelto);
        return;
    }
    r.defaultExtension = QStringLiteral("rdb");
    r.filter = kFiltroArchivi;
    if (esportazioneGedcom()) {
        r.title = VocStr(287);
        r.fileName = NomeFileDaPercorso(ArchivioCorrente);
        r.folder = TogliBarraFinale(ArchivioCorrente);
        if (!presenter().chooseFile(r, &scelto) || scelto.isEmpty()) return;
        if (!BuonFile(scelto, false, false, true)) return;
    } else {
        r.title = VocStr(Index == 0 ? 464 : 465);
        r.fileName = NomeFileDaPercorso(Label1[size_t(Index)]->text());
        r.folder = TogliBarraFinale(Label1[size_t(Index)]->text());
        // The other archive of an export may be a new file, created by the transfer.
        r.save = Index == 1 && !Importazione(codice_);
        // An archive that exists gets the records added, it is not replaced.
        const SenzaDomandaSostituzione aggiunta;
        if (!presenter().chooseFile(r, &scelto) || scelto.isEmpty()) return;
    }
    Label1[size_t(Index)]->setText(scelto);
    if (const auto& barra = Servizi().AggiornaBarraStato) barra();
}

quint8 fmImpex::Modo() const {
    if (Option1[0]->isChecked()) return 0;
    if (Option1[1]->isChecked()) return 1;
    if (Option1[2]->isChecked()) return 2;
    return 0;
}

qint32 fmImpex::Tipi() const {
    // A box counts when ticked, whether or not it is enabled.
    qint32 tipi = 0, peso = 100000000;
    for (QCheckBox* c : Check1) {
        if (c->isChecked()) tipi += peso;
        peso /= 10;
    }
    return tipi;
}

void fmImpex::inLavoro(bool si) {
    inLavoro_ = si;
    // Everything but "Interrompi" waits while a job runs.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != Command3 && w != ProgressBar1 && w->isWidgetType()) w->setEnabled(!si);
    if (si) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
        // The enabling of the boxes follows the mode and the job again.
        for (QCheckBox* c : Check1) c->setEnabled(false);
        for (QCheckBox* c : Check2) c->setEnabled(false);
        if (!esportazioneGedcom()) {
            Option1[0]->setEnabled(false);
            Option2[0]->setEnabled(false);
            Option2[1]->setEnabled(false);
        }
        if (codice_ == ImpexDaArchivioFile) Command5[1]->setEnabled(false);
        if (codice_ == ImpexVersoArchivioFile) Command5[0]->setEnabled(false);
        Option1_Click();
    }
}

void fmImpex::riabilita() {
    Timer1->stop();
    obiettivo_ = 0;
    ProgressBar1->setValue(ProgressBar1->minimum());
    inLavoro(false);
}

void fmImpex::traguardo(qint64 valore) { obiettivo_ = valore; }

void fmImpex::eventi() { presenter().yield(); }

void fmImpex::Command1_Click() {
    if (inLavoro_) return;
    // An exclusion counts when its box is enabled and ticked: read before the job
    // disables the dialog.
    for (int i = 0; i < 7; ++i) escludi_[size_t(i)] = Check2[size_t(i)]->isEnabled() && Check2[size_t(i)]->isChecked();
    inLavoro(true);
    Timer1->start();
    const quint8 modo = Modo();
    const qint32 tipi = Tipi();
    if (modo == 2 && tipi == 0) {
        Chiedi({.testo = kNessunTipo});
        riabilita();
        return;
    }
    if (esportazioneGedcom()) {
        lavoroGedcom();
        return;
    }
    if (Label1[0]->text() == Label1[1]->text()) {
        Chiedi({.testo = kStessoFile, .icona = 2, .parametri = {Label1[0]->text()}});
        riabilita();
        return;
    }
    if (DaFinestraFile(codice_)) lavoroFinestraFile();
    else lavoroArchivi();
}

void fmImpex::lavoroFinestraFile() {
    const quint8 modo = Modo();
    const qint32 tipi = Tipi();
    const qint64 massimo = ProgressBar1->maximum();
    const int righe = FinestraFiles ? FinestraFiles->NumeroRighe() : 0;
    for (int k = 0; k < righe && Interruzione != 1; ++k) {
        // The window may have gone during a turn of the event loop.
        if (!FinestraFiles || k >= FinestraFiles->NumeroRighe()) break;
        if (!FinestraFiles->RigaSelezionata(k)) continue;
        const QString percorso = FinestraFiles->CartellaRiga(k) + FinestraFiles->NomeRiga(k);
        FinestraFiles->ImpostaDidascalia(VocStr(kSelezionati) + QStringLiteral(" - ") + VocStr(kEsporta) + QStringLiteral(" - ") +
                                         percorso);
        setWindowTitle(VocStr(kEsporta) + QStringLiteral(" - ") + percorso);
        const QString da = codice_ == ImpexDaArchivioFile ? Label1[0]->text() : percorso;
        const QString a = codice_ == ImpexDaArchivioFile ? percorso : Label1[1]->text();
        traguardo(massimo / 4);
        verificaArchivio(da);
        eventi();
        traguardo(massimo / 2);
        verificaArchivio(a);
        eventi();
        traguardo(massimo * 3 / 4);
        // One transfer refused does not stop the next row.
        trasferisci(da, a, modo, tipi);
        traguardo(massimo);
        eventi();
    }
    fine(true);
}

void fmImpex::lavoroArchivi() {
    const QString da = Label1[0]->text();
    const QString a = Label1[1]->text();
    if (!BuonFile(da, false, false, true)) {
        riabilita();
        return;
    }
    const qint64 massimo = ProgressBar1->maximum();
    traguardo(massimo / 4);
    verificaArchivio(da);
    traguardo(massimo / 2);
    eventi();
    if (QFileInfo(a).isFile()) verificaArchivio(a);
    traguardo(massimo * 3 / 4);
    eventi();
    trasferisci(da, a, Modo(), Tipi());
    traguardo(massimo);
    eventi();
    fine(true);
}

void fmImpex::lavoroGedcom() {
    const QString da = Label1[0]->text();
    ArchivioCorrente = da;
    FileGedcom = Label1[1]->text();
    OpzioniEsportazione o;
    o.Modo = Modo();
    o.Tipi = Tipi();
    const qint64 massimo = ProgressBar1->maximum();
    const bool parziale = o.Modo == 2;
    if (parziale) {
        // The chosen records go through the temporary archive, which is then written whole.
        const QString temporaneo = ArchivioTrasferimento();
        traguardo(massimo / 5);
        const bool creato = NuovoArchivio(temporaneo, false, 0);
        eventi();
        if (!creato) {
            ArchivioCorrente = da;
            riabilita();
            return;
        }
        traguardo(massimo * 2 / 5);
        verificaArchivio(da);
        eventi();
        traguardo(massimo * 3 / 5);
        trasferisci(da, temporaneo, 2, o.Tipi);
        traguardo(massimo * 4 / 5);
        eventi();
        ArchivioCorrente = temporaneo;
        o.Modo = 1;
    }
    o.DaFinestraFile = codice_ == ImpexGedcomFile;
    o.Utf8 = Option2[1]->isChecked();
    o.Escludi = escludi_;
    o.File = FileGedcom;
    hide();
    // The encoding chosen is remembered; the export turns it into UTF-8 when the user
    // takes that rather than lose characters.
    const quint8 codificaPrima = EsportaUtf8;
    esporta(o);
    EsportaUtf8 = o.Utf8 ? 1 : 0;
    if (EsportaUtf8 != codificaPrima) SalvaImpostazione(SezioneGenerale, QStringLiteral("gutf"));
    if (parziale) {
        // The archive that was exported is current again; the temporary one is closed.
        ChiudiDatabase(ArchivioTrasferimento());
        ArchivioCorrente = da;
        ApriData(QString());
    }
    traguardo(massimo);
    eventi();
    // A GEDCOM file is no archive: no check is offered for it.
    fine(false);
}

void fmImpex::fine(bool verifica) {
    Interruzione = 0;
    const QString a = Label1[1]->text();
    if (verifica && QFileInfo(a).isFile()) verificaArchivio(a);
    riabilita();
    accept();
}

void fmImpex::Timer1_Timer() {
    // Between two stages the bar climbs to the stage's target and drops back below it,
    // never below its minimum.
    const int v = ProgressBar1->value();
    if (v + 1 > obiettivo_) ProgressBar1->setValue(int(qMax<qint64>(ProgressBar1->minimum(), obiettivo_ - 20)));
    else ProgressBar1->setValue(v + 1);
}

void fmImpex::Command3_Click() { Interruzione = 1; }

void fmImpex::Command2_Click() { close(); }

void fmImpex::closeEvent(QCloseEvent* e) {
    if (inLavoro_) {
        e->ignore();
        return;
    }
    Timer1->stop();
    Interruzione = 0;
    QDialog::closeEvent(e);
}

void fmImpex::done(int r) {
    Consegna();
    QDialog::done(r);
}

bool fmImpex::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 2; ++i)
            if (o == Label1[size_t(i)] && Label1[size_t(i)]->isEnabled()) Label1_Click(i);
    return QDialog::eventFilter(o, e);
}

void fmImpex::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        if (codice_ == ImpexGedcom) MostraGuida(QStringLiteral("fmImpexGedcom.htm"));
        else if (codice_ == ImpexDaArchivio || codice_ == ImpexVersoArchivio) MostraGuida(QStringLiteral("fmImpexArchivi.htm"));
        else if (DaFinestraFile(codice_)) MostraGuida(QStringLiteral("fmImpexFile.htm"));
    }
    QDialog::keyReleaseEvent(e);
}

void ApriImpex(QWidget* parent, quint8 codice, const QString& fileScelto) {
    fmImpex f(codice, fileScelto, parent);
    f.exec();
    // Every way of closing leaves the dialog cancelled and the abort flag down.
    Interruzione = 0;
    RiportaEsito(f.Esito());
}

void ComandoImpex(QWidget* parent, int codice) {
    FileRequest r;
    QString scelto;
    if (codice == ImpexGedcom) {
        r.save = true;
        r.title = VocStr(282);
        r.filter = kFiltroGedcom;
        r.defaultExtension = QStringLiteral("ged");
        r.folder = CartellaDati + QStringLiteral("/GEDCOM/");
        r.fileName = QFileInfo(ArchivioCorrente).completeBaseName() + QStringLiteral(".ged");
    } else {
        r.save = codice == ImpexVersoArchivio;
        r.title = VocStr(codice == ImpexDaArchivio ? 464 : 465);
        r.filter = kFiltroArchivi;
        r.defaultExtension = QStringLiteral("rdb");
        r.folder = TogliBarraFinale(ArchivioCorrente);
    }
    // An archive that exists gets the records added, it is not replaced.
    std::optional<SenzaDomandaSostituzione> aggiunta;
    if (codice != ImpexGedcom) aggiunta.emplace();
    if (!presenter().chooseFile(r, &scelto) || scelto.isEmpty()) {
        RiportaEsito({.annullato = 1});
        return;
    }
    ApriImpex(parent, quint8(codice), scelto);
}

}  // namespace stirpo
