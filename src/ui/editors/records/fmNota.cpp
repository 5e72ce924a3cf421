#include "ui/editors/records/fmNota.h"

#include "shell/NomeTag.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/Transazioni.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Condivise.h"
#include "windows/RigheSelettore.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stirpo {

namespace {

MembroCornice membroNota() {
    return {.tipo = 2, .nome = NomeFinestra(Editor(TipoRecord::Note)), .tagRecord = QStringLiteral("NOTE"),
            .lettera = QLatin1Char('N'), .parti = 7, .flagData = fmNota::kData, .flagOra = fmNota::kOra,
            .controlla = true, .pagina = QStringLiteral("fmNota.htm")};
}

}  // namespace

fmNota::fmNota(QWidget* parent) : EditorCornice(membroNota(), parent) {
    resize(560, 480);
    RichTextBox1 = Nuovo<QPlainTextEdit>(this, QStringLiteral("RichTextBox1"));
    RichTextBox1->setProperty("Tag", QStringLiteral("NoLimit"));
    RichTextBox1->setTabChangesFocus(true);   // Tab moves on: a note holds no tab characters
    connect(RichTextBox1, &QPlainTextEdit::textChanged, this, [this] { RichTextBox1_Change(); });
    RegistraControllo(RichTextBox1);

    AggiungiCampo(kRefn, QStringLiteral("REFN"));
    AggiungiCampo(kType, QStringLiteral("TYPE"), kRefn);
    AggiungiCampo(kRin, QStringLiteral("RIN"));
    ListaCollegamenti* fonti = AggiungiElenco(0, QStringLiteral("SOUR"), 1, kFonti);
    NuoviDellaMatrice<QLabel>(Label2, this, QStringLiteral("Label2"), {3, 4});

    GrigliaCampi({kRefn, kType, kRin}, Frame1);
    auto* mezzo = new QHBoxLayout;
    mezzo->addWidget(Frame1, 2);
    mezzo->addLayout(ColonnaElenco(0), 1);

    DisponiColonna(Label2[3],
                   {{.controllo = RichTextBox1, .allungamento = 1}, {.riga = mezzo}, {.riga = RigaCambio(Label2[4])}});

    // The note's text first, then the cataloguing, its sources and the commands.
    QWidget* ordine[] = {RichTextBox1, Text1[0], Text1[1], Text1[2], Command1[0], fonti, Check1,
                         Command2[0], Command2[1], Command2[2], Command2[3]};
    for (std::size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);
    RichTextBox1->setFocus();
}

void fmNota::Traduci() {
    Frame1->setTitle(VocStr(346));
}

bool fmNota::DistribuisciRiga(const RigaRecord& r) {
    if (r.tipo.compare(QLatin1String("NOTE"), Qt::CaseInsensitive) != 0 ||
        r.prop.compare(IdCaricato(), Qt::CaseInsensitive) != 0)
        return false;
    // A second NOTE row: the later one shows, and cannot be changed here.
    if (Chiave(kTesto) != 0) RichTextBox1->setEnabled(false);
    RichTextBox1->setPlainText(r.nota.isNull() ? QString() : r.nota.toString());
    ImpostaChiaveCaricata(kTesto, r.chiave);
    return true;
}

void fmNota::RichTextBox1_Change() { ImpostaFlag(kTesto, 1); }

void fmNota::RichTextBox1_GotFocus() {
    Command2[2]->setEnabled(false);
    ImpostaIndiceCatalogo(-1);
    Command2[3]->setEnabled(true);
}

void fmNota::AltroFuoco(QWidget* ora) {
    if (ora == RichTextBox1 || RichTextBox1->isAncestorOf(ora)) RichTextBox1_GotFocus();
}

QWidget* fmNota::CasellaControllo() { return RichTextBox1; }

bool fmNota::NomeVuoto() const { return RichTextBox1->toPlainText().trimmed().isEmpty(); }

bool fmNota::Controlli() {
    if (NomeVuoto()) {
        Chiedi({.testo = 32, .icona = 2, .parametri = {windowTitle(), NomeTag(QStringLiteral("NOTE"))}});
        return false;
    }
    return ControllaRiferimento(kRefn, kType);
}

void fmNota::ScriviNome(Variante& genitore) {
    if (FlagInScrittura(kTesto) == 0) return;
    const QString id = IdInSalvataggio();
    const QString testo = TestoCrLf(RichTextBox1->toPlainText());
    const QString titolo = TitoloElenco(testo);
    const qint64 chiave = ChiaveInScrittura(kTesto);
    if (chiave != 0) {
        FermaSeAnnullato(SalvaNota(id, genitore, true, qint32(chiave), testo, QStringLiteral("NOTE"), false));
        DopoIlCommit([id, titolo] { AggiornaRigaSelettore(2, id, titolo, 2); });
        return;
    }
    if (NuovoRecord) {
        AvanzaContatore(2);
        ImpostaChiaveInScrittura(kTesto, ChiaveScritta(SalvaNota(id, genitore, true, 0, testo, QStringLiteral("NOTE"), true)));
        DopoIlCommit([id, titolo] { AggiungiRigaSelettore(2, titolo, id); });
        return;
    }
    // An existing note without a NOTE row: its text becomes one, at the naming position
    // when that is free, so that the text typed here is not lost.
    const bool libera = !ChiaveEsistente(id, PassoPrincipale);
    const qint32 nuova = ChiaveScritta(SalvaNota(id, genitore, true, 0, testo, QStringLiteral("NOTE"), libera));
    genitore = Variante(id);
    ImpostaChiaveInScrittura(kTesto, nuova);
    DopoIlCommit([id, titolo] { AggiornaRigaSelettore(2, id, titolo, 2); });
}

EsitoFinestra ApriFinestraNota(const Apertura& apertura) {
    return ApriModale<fmNota>(apertura);
}

}  // namespace stirpo
