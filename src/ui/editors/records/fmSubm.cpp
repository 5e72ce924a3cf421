#include "ui/editors/records/fmSubm.h"

#include "dates/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "ui/windows/widgets/ListaCollegamenti.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stirpo {

namespace {

MembroCornice membroSubm() {
    MembroCornice m;
    m.tipo = 6;
    m.nome = QStringLiteral("fmSubm");
    m.tagRecord = QStringLiteral("SUBM");
    m.lettera = QLatin1Char('M');
    m.parti = 10;
    m.flagData = fmSubm::kData;
    m.flagOra = fmSubm::kOra;
    m.regolaChiusura = true;
    m.controlla = false;
    m.pagina = QStringLiteral("fmSubm.htm");
    return m;
}

}  // namespace

fmSubm::fmSubm(QWidget* parent) : EditorCornice(membroSubm(), parent) {
    resize(520, 420);
    const char* const tag[] = {"NAME", "ADDR", "PHON", "LANG", "RFN", "RIN"};
    for (int i = 0; i < 6; ++i) AggiungiCampo(i, QString::fromLatin1(tag[i]));
    ListaCollegamenti* oggetti = AggiungiElenco(0, QStringLiteral("OBJE"), 3, kOggetti);
    for (int i : {6, 7}) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2.insert(i, l);
    }

    QHBoxLayout* testa = RigaIdentita(Label2[6]);
    auto* campi = new QGridLayout(Frame1);
    for (int i = 0; i < 6; ++i) {
        campi->addWidget(Label2[i], i, 0);
        campi->addWidget(Text1[i], i, 1);
    }
    auto* oggettiBox = new QVBoxLayout;
    oggettiBox->addWidget(Command1[0]);
    oggettiBox->addWidget(oggetti);
    auto* mezzo = new QHBoxLayout;
    mezzo->addWidget(Frame1, 3);
    mezzo->addLayout(oggettiBox, 1);
    QHBoxLayout* cambio = RigaCambio(Label2[7]);
    QHBoxLayout* comandi = RigaComandi();
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(testa);
    tutto->addLayout(mezzo, 1);
    tutto->addLayout(cambio);
    tutto->addLayout(comandi);
}

void fmSubm::Traduci() {
    Label2[6]->setText(VocStr(327));
    Label2[7]->setText(VocStr(325));
    Command2[0]->setText(VocStr(328));
    Command2[1]->setText(VocStr(329));
    Command2[2]->setText(VocStr(326));
    Check1->setText(QLatin1Char('&') + NomeTag(QStringLiteral("CHAN")));
}

void fmSubm::CaricaRecord() {
    EditorCornice::CaricaRecord();
    AzzeraCambiSubm();
}

bool fmSubm::NomeVuoto() const { return Text1[kName]->text().trimmed().isEmpty(); }

void fmSubm::AvvisaNomeVuoto() { AvvisaCampoVuoto(Label2[kName]->text()); }

bool fmSubm::Controlli() {
    if (!NomeVuoto()) return true;
    AvvisaNomeVuoto();
    return false;
}

void fmSubm::ScriviNome(Variante& genitore) {
    genitore = Variante(IdInSalvataggio());
    if (FlagInScrittura(kName) != 0) ScriviRigaNome(kName, QStringLiteral("NAME"), Text1[kName]->text());
}

void fmSubm::ScriviAltreParti(Variante& genitore) {
    ImpostaFlagInScrittura(kName, 0);
    EditorCornice::ScriviAltreParti(genitore);
}

EsitoFinestra ApriFinestraMittente() {
    fmSubm f;
    f.Mostra();
    return f.Esito();
}

}  // namespace stirpo
