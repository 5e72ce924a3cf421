#include "ui/reports/fmOggi.h"

#include "dates/Calendari.h"
#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "platform/vb/Vb.h"
#include "reports/Cronologia.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Apertura.h"
#include "windows/FinestreRelazione.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace stirpo {

namespace {

constexpr int kCalendari = 6;

// Today in calendar 0-5: day and month.
DataCalendarioRec oggiIn(int calendario) {
    const QDate oggi = QDate::currentDate();
    return DataInCalendario(calendario, vb::DateSerial(oggi.year(), oggi.month(), oggi.day()));
}

int massimoGiorno(int calendario, int mese) {
    switch (calendario) {
    case 2: return 30;
    case 3:
        switch (mese) {
        case 4:
        case 7:
        case 9:
        case 12:
        case 13: return 29;
        default: return 30;
        }
    case 4: return mese == 13 ? 6 : 30;
    default:
        if (mese == 2) return 29;
        if (mese == 4 || mese == 6 || mese == 9 || mese == 11) return 30;
        return 31;
    }
}

QString conE(int numero) {
    const QString t = VocStr(numero);
    return t.startsWith(QLatin1Char('&')) ? t : QStringLiteral("&") + t;
}

template <size_t N>
QGroupBox* gruppo(std::array<QRadioButton*, N>& opzioni, QWidget* parent) {
    auto* g = new QGroupBox(parent);
    auto* l = new QVBoxLayout(g);
    for (auto& o : opzioni) {
        o = new QRadioButton(g);
        l->addWidget(o);
    }
    return g;
}

}  // namespace

fmOggi::fmOggi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmOggi"));
    setModal(true);
    auto* griglia = new QGridLayout(this);
    Frame6 = gruppo(Option1, this);
    Frame3 = new QGroupBox(this);
    List1 = new QListWidget(Frame3);
    (new QVBoxLayout(Frame3))->addWidget(List1);
    Frame5 = gruppo(Option4, this);
    for (auto& c : Check1) {
        c = new QCheckBox(Frame5);
        c->setChecked(true);
        c->setEnabled(false);
        Frame5->layout()->addWidget(c);
    }
    Frame4 = gruppo(Option3, this);
    Frame2 = gruppo(Option2, this);
    Frame1 = new QGroupBox(this);
    auto* giorni = new QGridLayout(Frame1);
    for (int i = 0; i < 2; ++i) {
        Slider1[size_t(i)] = new QSlider(Qt::Horizontal, Frame1);
        Slider1[size_t(i)]->setMinimum(1);
        Slider1[size_t(i)]->setMaximum(i == 0 ? 31 : 12);
        Label1[size_t(i)] = new QLabel(Frame1);
        giorni->addWidget(Label1[size_t(i)], i, 0);
        giorni->addWidget(Slider1[size_t(i)], i, 1);
        connect(Slider1[size_t(i)], &QSlider::valueChanged, this, [this, i] { Slider1_Scroll(i); });
    }
    Command1 = new QPushButton(this);
    Command2 = new QPushButton(this);
    griglia->addWidget(Frame6, 0, 0);
    griglia->addWidget(Frame3, 0, 1);
    griglia->addWidget(Frame5, 1, 0);
    griglia->addWidget(Frame4, 1, 1);
    griglia->addWidget(Frame2, 2, 0);
    griglia->addWidget(Frame1, 2, 1);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(Command1);
    bottoni->addWidget(Command2);
    griglia->addLayout(bottoni, 3, 0, 1, 2);

    Option1[0]->setChecked(true);
    Option4[0]->setChecked(true);
    Option3[1]->setChecked(true);
    Option2[0]->setChecked(true);

    ImpostaCaratteriForm(this);
    Frame1->setEnabled(false);
    for (int c = 0; c < kCalendari; ++c) List1->addItem(VocStr(174 + c).remove(QLatin1Char('&')));
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    List1->setCurrentRow(CalendarioCorrente < kCalendari ? CalendarioCorrente : 0);
    for (auto* o : Option2) connect(o, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    for (auto* o : Option4) connect(o, &QRadioButton::clicked, this, [this] { Option4_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    TraduciOggi();
}

int fmOggi::Calendario() const {
    const int r = List1->currentRow();
    return r < 0 ? 0 : r;
}

void fmOggi::List1_Click() {
    const int calendario = Calendario();
    const DataCalendarioRec oggi = oggiIn(calendario);
    const int giorno = oggi.Valida ? oggi.Giorno : 1;
    const int mese = oggi.Valida ? oggi.Mese : 1;
    // Each maximum is in place before its position, so today always shows.
    Slider1[1]->blockSignals(true);
    Slider1[1]->setMaximum(calendario == 3 || calendario == 4 ? 13 : 12);
    Slider1[1]->setValue(mese);
    Slider1[1]->blockSignals(false);
    Slider1[0]->blockSignals(true);
    Slider1[0]->setMaximum(31);
    Slider1[0]->setValue(giorno);
    Slider1[0]->blockSignals(false);
    Slider1_Scroll(1);
    Label1[0]->setText(QString::number(Slider1[0]->value()));
}

void fmOggi::etichettaMese() {
    Label1[1]->setText(VocStr(567) + QLatin1Char(' ') + NomeMese(Calendario(), Slider1[1]->value(), false, false));
}

void fmOggi::Slider1_Scroll(int indice) {
    if (indice == 0) {
        Label1[0]->setText(VocStr(564) + QLatin1Char(' ') + QString::number(Slider1[0]->value()));
        return;
    }
    etichettaMese();
    const int massimo = massimoGiorno(Calendario(), Slider1[1]->value());
    Slider1[0]->blockSignals(true);
    Slider1[0]->setMaximum(massimo);   // a day above it comes down to it
    Slider1[0]->blockSignals(false);
}

void fmOggi::Option2_Click() {
    if (Option2[2]->isChecked()) {
        Frame3->setEnabled(false);
        Frame1->setEnabled(false);
        if (List1->currentRow() != 0) List1->setCurrentRow(0);
        else List1_Click();
        return;
    }
    Frame3->setEnabled(true);
    Frame1->setEnabled(Option2[1]->isChecked());
}

void fmOggi::Option4_Click() {
    const bool note = !Option4[0]->isChecked();
    for (auto* c : Check1) c->setEnabled(note);
}

void fmOggi::Command1_Click() {
    GiornoOggi = quint8(Slider1[0]->value());
    MeseOggi = quint8(Slider1[1]->value());
    const quint8 modo = Option2[0]->isChecked() ? 0 : Option2[1]->isChecked() ? 1 : 2;
    OggiRiempi(modo, this);
    EsitoInCorso().annullato = 1;
}

void fmOggi::Command2_Click() {
    EsitoInCorso().annullato = 1;
    close();
}

void fmOggi::closeEvent(QCloseEvent* e) {
    Consegna();
    QDialog::closeEvent(e);
}

void fmOggi::TraduciOggi() {
    setWindowTitle(VocStr(318));
    Frame6->setTitle(VocStr(563));
    const int kinds[4] = {570, 568, 569, 248};
    for (int i = 0; i < 4; ++i) Option1[size_t(i)]->setText(VocStr(kinds[i]));
    Frame3->setTitle(VocStr(47));
    Frame5->setTitle(VocStr(249));
    const int note[3] = {7, 572, 570};
    for (int i = 0; i < 3; ++i) Option4[size_t(i)]->setText(VocStr(note[i]));
    const int caselle[3] = {245, 246, 251};
    for (int i = 0; i < 3; ++i) Check1[size_t(i)]->setText(VocStr(caselle[i]));
    Frame4->setTitle(VocStr(565));
    const int cambi[3] = {571, 251, 565};
    for (int i = 0; i < 3; ++i) Option3[size_t(i)]->setText(VocStr(cambi[i]));
    // 347 and 555 are the Albero menu's "Muovi" and "Inserisci in": the order frame and
    // the run command have texts of their own.
    Frame2->setTitle(VocStr(10530));
    const int ordini[3] = {566, 562, 320};
    for (int i = 0; i < 3; ++i) Option2[size_t(i)]->setText(VocStr(ordini[i]));
    Frame1->setTitle(VocStr(562));
    Label1[0]->setText(VocStr(564) + QLatin1Char(' ') + QString::number(Slider1[0]->value()));
    etichettaMese();
    Command1->setText(conE(10531));
    Command2->setText(conE(194));
}

void fmOggi::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("fmOggi.htm"));
    QDialog::keyReleaseEvent(e);
}

void OggiRiempi(quint8 Modo, fmOggi* dialogo) {
    std::unique_ptr<fmOggi> proprio;
    if (!dialogo) {
        proprio = std::make_unique<fmOggi>();
        dialogo = proprio.get();
    }
    int cambiamenti = 0, tipi = 0;
    for (int i = 0; i < 3; ++i)
        if (dialogo->Option3[size_t(i)]->isChecked()) cambiamenti = i;
    for (int i = 0; i < 4; ++i)
        if (dialogo->Option1[size_t(i)]->isChecked()) tipi = i;
    const bool note = !dialogo->Option4[0]->isChecked();
    const bool noteIndividui = note && dialogo->Check1[0]->isChecked();
    const bool noteFamiglie = note && dialogo->Check1[1]->isChecked();
    const bool noteEventi = note && dialogo->Check1[2]->isChecked();
    const bool tutte = note && dialogo->Option4[2]->isChecked();
    const int calendario = dialogo->Calendario();
    dialogo->close();
    // The listing goes into the window opened for it, in the calendar chosen here, which
    // that window names: never into the report window active meanwhile.
    const RelazioneTenuta finestra = ApriFinestraRelazione(Modo + 2, QString());
    if (!StoriaRiempi(finestra, Modo, quint8(cambiamenti), noteIndividui, noteFamiglie, noteEventi, tutte, calendario,
                      tipi)) {
        Chiedi({.testo = 211, .icona = 2});
        // The window opened for the listing goes, when it is still there; any other stays.
        if (FinestraRelazione* w = finestra.Finestra()) {
            if (auto* widget = dynamic_cast<QWidget*>(w)) widget->close();
            else FinestreRelazione.Libera(finestra.Riga());
        }
    }
}

void ApriCronologia(QWidget* parent) {
    fmOggi dialogo(parent);
    dialogo.exec();
    RiportaEsito(dialogo.Esito());
}

void ImpostaOggi() {
    const DataCalendarioRec oggi = oggiIn(CalendarioCorrente);
    GiornoOggi = oggi.Valida ? oggi.Giorno : 1;
    MeseOggi = oggi.Valida ? oggi.Mese : 1;
}

}  // namespace stirpo
