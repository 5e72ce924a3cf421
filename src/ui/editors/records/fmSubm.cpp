#include "ui/editors/records/fmSubm.h"

#include "dates/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/windows/widgets/Controlli.h"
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
    return {.tipo = 6, .nome = NomeFinestra(Editor(TipoRecord::Subm)), .tagRecord = QStringLiteral("SUBM"),
            .lettera = QLatin1Char('M'), .parti = 10, .flagData = fmSubm::kData, .flagOra = fmSubm::kOra,
            .pagina = QStringLiteral("fmSubm.htm")};
}

}  // namespace

fmSubm::fmSubm(QWidget* parent) : EditorCornice(membroSubm(), parent) {
    resize(520, 420);
    const char* const tag[] = {"NAME", "ADDR", "PHON", "LANG", "RFN", "RIN"};
    for (int i = 0; i < 6; ++i) AggiungiCampo(i, QString::fromLatin1(tag[i]));
    AggiungiElenco(0, QStringLiteral("OBJE"), 3, kOggetti);
    NuoviDellaMatrice<QLabel>(Label2, this, QStringLiteral("Label2"), {6, 7});

    GrigliaCampi({0, 1, 2, 3, 4, 5}, Frame1);
    auto* mezzo = new QHBoxLayout;
    mezzo->addWidget(Frame1, 3);
    mezzo->addLayout(ColonnaElenco(0), 1);
    DisponiColonna(Label2[6], {{.riga = mezzo, .allungamento = 1}, {.riga = RigaCambio(Label2[7])}});
}

void fmSubm::Traduci() {
    Check1->setText(QLatin1Char('&') + NomeTag(QStringLiteral("CHAN")));
}

void fmSubm::CaricaRecord() {
    EditorCornice::CaricaRecord();
    AzzeraCambiSubm();
}

void fmSubm::AvvisaNomeVuoto() { AvvisaCampoVuoto(Label2[kName]->text()); }

EsitoFinestra ApriFinestraMittente(const Apertura& apertura) {
    return ApriModale<fmSubm>(apertura);
}

}  // namespace stirpo
