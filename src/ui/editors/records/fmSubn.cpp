#include "ui/editors/records/fmSubn.h"

#include "dates/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/windows/widgets/Controlli.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stirpo {

namespace {

MembroCornice membroSubn() {
    return {.tipo = 7, .nome = NomeFinestra(Editor(TipoRecord::Subn)), .tagRecord = QStringLiteral("SUBN"),
            .lettera = QLatin1Char('C'), .parti = 7, .pagina = QStringLiteral("fmSubn.htm")};
}

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

fmSubn::fmSubn(QWidget* parent) : EditorCornice(membroSubn(), parent) {
    resize(480, 360);
    AggiungiCampo(kFamf, QStringLiteral("FAMF"));
    AggiungiCampo(kTemp, QStringLiteral("TEMP"));
    AggiungiCampo(kAnce, QStringLiteral("ANCE"));
    AggiungiCampo(kRin, QStringLiteral("RIN"));
    AggiungiCampo(kDesc, QStringLiteral("DESC"));
    NuoviDellaMatrice<QLabel>(Label2, this, QStringLiteral("Label2"), {int(kOrdi), 6});
    auto* gruppo = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        Option1[size_t(i)] = Nuovo<QRadioButton>(Frame1, QStringLiteral("Option1_%1").arg(i));
        gruppo->addButton(Option1[size_t(i)]);
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    QLabel* mittenteId = AggiungiCollegamentoSingolo(0, QStringLiteral("SUBM"), 6, kMittente);

    auto* campi = new QGridLayout(Frame1);
    int riga = 0;
    for (int i : {kFamf, kTemp, kAnce, kDesc, kRin}) {
        campi->addWidget(Label2[i], riga, 0);
        campi->addWidget(Text1[i], riga, 1);
        ++riga;
    }
    auto* ordi = new QHBoxLayout;
    ordi->addWidget(Option1[1]);
    ordi->addWidget(Option1[0]);
    ordi->addStretch();
    campi->addWidget(Label2[kOrdi], riga, 0);
    campi->addLayout(ordi, riga, 1);
    auto* mittente = new QHBoxLayout;
    mittente->addWidget(Command4[0]);
    mittente->addWidget(mittenteId, 1);
    DisponiColonna(Label2[6], {{.controllo = Frame1, .allungamento = 1}, {.riga = mittente}});
}

void fmSubn::Traduci() {
    Label2[kOrdi]->setText(NomeTag(QStringLiteral("ORDI")));
    Option1[0]->setText(VocStr(7));
    Option1[1]->setText(VocStr(6));
}

void fmSubn::CaricaRecord() {
    EditorCornice::CaricaRecord();
    TestoModificato = 0;
    AzzeraCambiSubn();
}

bool fmSubn::DistribuisciRiga(const RigaRecord& r) {
    if (r.prop.compare(IdCaricato(), Qt::CaseInsensitive) != 0) return false;
    const QString testo = r.testo.isNull() ? QString() : r.testo.toString();
    if (uguale(r.tipo, "ORDI")) {
        // Read without regard to case; any other text is a no.
        const bool si = uguale(testo, "Yes");
        Option1[si ? 1 : 0]->setChecked(true);
        ImpostaChiaveCaricata(kOrdi, r.chiave);
        return true;
    }
    return false;
}

void fmSubn::Option1_Click(int) { ImpostaFlag(kOrdi, 1); }

void fmSubn::AltroFuoco(QWidget* ora) {
    if (ora == Option1[0] || ora == Option1[1]) {
        Command2[2]->setEnabled(false);
        ImpostaIndiceCatalogo(-1);
    }
}

void fmSubn::AvvisaNomeVuoto() { AvvisaCampoVuoto(Label2[kFamf]->text()); }

void fmSubn::ScriviAltreParti(Variante&) {
    const QString id = IdInSalvataggio();
    auto scrivi = [this, &id](int parte, const QString& testo, const char* tag) {
        if (FlagInScrittura(parte) == 0) return;
        Variante g(id);
        ScriviCampo(id, g, parte, testo, QString::fromLatin1(tag));
    };
    scrivi(kTemp, Text1[kTemp]->text(), "TEMP");
    if (Option1[0]->isChecked() || Option1[1]->isChecked())
        scrivi(kOrdi, Option1[0]->isChecked() ? QStringLiteral("No") : QStringLiteral("Yes"), "ORDI");
    scrivi(kAnce, Text1[kAnce]->text(), "ANCE");
    scrivi(kRin, Text1[kRin]->text(), "RIN");
    scrivi(kDesc, Text1[kDesc]->text(), "DESC");
    ScriviCollegamentoSingolo(0);
}

EsitoFinestra ApriFinestraContenuto(const Apertura& apertura) {
    return ApriModale<fmSubn>(apertura);
}

}  // namespace stirpo
