#include "ui/dialogs/fmTxtL.h"

#include "dates/Condivise.h"
#include "editors/records/RigheRecord.h"
#include "shell/Condivise.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/Transazioni.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/fmOrtografia.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/DomandaChiusura.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/Pila.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <exception>

namespace stirpo {

namespace {

const QString kPaginaGuida = QStringLiteral("fmTxtL.htm");
constexpr int kDimensioneMinima = 8, kDimensioneMassima = 36;

int pixel(int twip) { return int(std::lround(twip / std::max(1.0f, TwipPerPixel))); }

QString nomeTag(const QString& tag) {
    if (!DbArchivio || !DbArchivio->isOpen()) return tag;
    try {
        return NomeTag(tag);
    } catch (const std::exception&) {
        return tag;
    }
}

// The parent of the row: the link key in context, else the row the dialog was opened on.
Variante genitoreContesto(const Apertura& apertura) { return InContesto ? ChiaveCollegamento : apertura.chiave; }

// A new text started in the individual editor with "Inserisci" (the item azione the
// window was opened for) for none of its associations (the field the opener names)
// becomes a top-level row of the person.
bool testoDiPrimoLivello(const Apertura& apertura) {
    return apertura.DaFinestra(TipoRecord::Indi) && apertura.azione == 10 && apertura.campo < 0;
}

}  // namespace

fmTxtL::fmTxtL(QWidget* parent) : QDialog(parent) {
    setObjectName(NomeFinestra(Editor(TipoRecord::TxtL)));
    costruisci();
}

void fmTxtL::costruisci() {
    Text1 = Nuovo<QPlainTextEdit>(this, QStringLiteral("Text1"));
    Text1->setProperty("Tag", QStringLiteral("NoLimit"));
    Frame1 = Nuovo<QFrame>(this, QStringLiteral("Frame1"));
    Command1 = Nuovo<QPushButton>(Frame1, QStringLiteral("Command1"));
    Command2 = Nuovo<QPushButton>(Frame1, QStringLiteral("Command2"));
    Command4 = Nuovo<QPushButton>(Frame1, QStringLiteral("Command4"));
    for (int i = 0; i < 2; ++i) {
        auto* l = Nuovo<QLabel>(Frame1, QStringLiteral("Label1_%1").arg(i));
        Label1.push_back(l);
    }
    Label1[1]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Slider1 = new QSlider(Qt::Horizontal, Frame1);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(kDimensioneMinima, kDimensioneMassima);
    Slider1->setFixedWidth(140);
    for (QPushButton* b : {Command1, Command2, Command4}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }
    auto* riga = new QHBoxLayout(Frame1);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addWidget(Command1);
    riga->addWidget(Command4);
    riga->addWidget(Command2);
    riga->addSpacing(16);
    riga->addWidget(Label1[0]);
    riga->addWidget(Label1[1]);
    riga->addSpacing(16);
    riga->addWidget(Slider1);

    connect(Text1, &QPlainTextEdit::textChanged, this, [] { TestoModificato = 1; });
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Change(); });
    CollegaClic(this, {{Command1, &fmTxtL::Command1_Click}, {Command2, &fmTxtL::Command2_Click},
                       {Command4, &fmTxtL::Command4_Click}});
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command4);
    setTabOrder(Command4, Command2);
    setTabOrder(Command2, Slider1);
    setMinimumSize(560, 260);
    resize(700, 460);
}

void fmTxtL::Form_Load() {
    ChiusuraDaComando = 0;
    ImpostaCaratteriForm(this);
    ImpostaDidascalie({{Command1, 328}, {Command4, 329}, {Command2, 105}, {Label1[0], 327}});
    Label1[1]->setText(apertura_.id);
    Slider1->setToolTip(VocStr(693));
    {
        const QSignalBlocker blocca(Slider1);
        const int dimensione = Text1->font().pointSize() > 0 ? Text1->font().pointSize() : 10;
        Slider1->setValue(std::clamp(dimensione, kDimensioneMinima, kDimensioneMassima));
    }
    if (apertura_.modo != ModoFinestra::Nuovo && apertura_.modo != ModoFinestra::NuovaRiga) {
        try {
            qint64 chiave = 0;
            ChiaveDaVariante(apertura_.chiave, &chiave);
            const std::optional<RigaRecord> riga = DbArchivio ? LeggiRigaRecord(apertura_.id, chiave) : std::nullopt;
            if (riga && !riga->nota.isNull()) Text1->setPlainText(riga->nota.toString());
        } catch (const std::exception& e) {
            ImpostaErrore(e);
            SegnalaErrore(QStringLiteral("Form_Load"), 2);
        }
    }
    TestoModificato = 0;
    testoCaricato_ = Text1->toPlainText();
    if (InContesto) TagDelTesto = TagCollegamento;
    else if (StatoElenchi[11] == 1 && FinestraTags) TagDelTesto = FinestraTags->TagSelezionato().value_or(QString());
    else TagDelTesto = apertura_.tag;
    setWindowTitle(nomeTag(TagDelTesto) + QLatin1Char(' ') + VocStr(131) + QLatin1Char(' ') + apertura_.id);
    RegistraCronologia(apertura_.id, TagDelTesto);
    Text1->setFocus();
}

// Salva. A save that does not go through (a key the store cannot give, a row gone
// meanwhile, a database error) writes nothing and keeps the window open with the text.
void fmTxtL::Command1_Click() {
    // The archive counts as changed by what the text's writer returned.
    EsitoInCorso().modificato = 0;
    Command1->setEnabled(false);
    if (TestoModificato == 1) {
        ChiusuraDaComando = 1;
        bool modificato = false;
        qint32 chiave = 0;
        Variante genitore = genitoreContesto(apertura_);
        if (apertura_.modo == ModoFinestra::NuovaRiga) {
            if (testoDiPrimoLivello(apertura_)) genitore = Variante(MarcatoreFamIndi);
        } else {
            qint64 k = 0;
            ChiaveDaVariante(apertura_.chiave, &k);
            chiave = qint32(k);
        }
        bool riuscito = false;
        try {
            riuscito = InTransazioneAnnullabile([&] {
                const EsitoScrittura scritta =
                    SalvaNota(apertura_.id, genitore, true, chiave, Text1->toPlainText(), TagDelTesto, false);
                const qint32 nuova = ChiaveScritta(scritta);
                modificato = scritta.modificato;
                // The caller that opened the text in context finds the new row's key in the
                // outcome.
                if (nuova != 0) EsitoInCorso().chiave = Variante(nuova);
            });
        } catch (const std::exception& e) {
            ImpostaErrore(e);
            SegnalaErrore(QStringLiteral("Command1_Click"), 0);
        }
        if (!riuscito) {
            EsitoInCorso().annullato = 1;
            ChiusuraDaComando = 0;
            Command1->setEnabled(true);
            return;
        }
        EsitoInCorso().annullato = 0;
        // Inside an editor (or the tag dictionary) the text is part of what that window
        // saves and reports.
        EsitoInCorso().modificato = modificato && apertura_.chiamante < 0 && !FinestraTags ? 1 : 0;
    }
    Command1->setEnabled(true);
    // A text written from the tag window alone refills the tree here: nothing is left for
    // the caller to refresh.
    const bool albero = ChiusuraDaComando == 1 && FinestraTags && FormEditor.empty();
    if (albero) EsitoInCorso().modificato = 0;
    done(QDialog::Accepted);
    if (albero) {
        AggiornaAlberoCorrente();
        ImpostaAzioneSuScelta(false);
    }
}

// Controlla: the spelling check runs inside the program while the editor waits.
void fmTxtL::Command2_Click() {
    setEnabled(false);
    try {
        SpellChecker(Text1);
    } catch (const std::exception&) {
    }
    setEnabled(true);
}

bool fmTxtL::ConfermaChiusura() {
    if (scaricata_ || TestoModificato != 1 || Text1->toPlainText() == testoCaricato_) return true;
    switch (ChiediChiusura(windowTitle())) {
    case RispostaChiusura::Scarta: return true;
    case RispostaChiusura::Salva: Command1_Click(); return false;
    case RispostaChiusura::Resta: return false;
    }
    return false;
}

void fmTxtL::reject() {
    if (ConfermaChiusura()) QDialog::reject();
}

void fmTxtL::Command4_Click() {
    if (!ConfermaChiusura()) return;
    EsitoInCorso().annullato = 1;
    EsitoInCorso().modificato = 0;
    InContesto = false;
    done(QDialog::Rejected);
}

void fmTxtL::Slider1_Change() {
    QFont f = Text1->font();
    f.setPointSize(Slider1->value());
    Text1->setFont(f);
}

// Frame1 at the window's height less 1000 twips, centred; Text1 the window less 428
// twips wide and 1150 twips high.
void fmTxtL::dispone() {
    if (isMinimized()) return;
    const int w = width(), h = height();
    const QSize f = Frame1->sizeHint();
    Frame1->setGeometry(std::max(0, (w - f.width()) / 2), std::max(0, h - pixel(1000) + (pixel(1000) - f.height()) / 2),
                        std::min(w, f.width()), f.height());
    Text1->setGeometry(pixel(214), pixel(120), std::max(0, w - pixel(428)), std::max(0, h - pixel(1150)));
}

void fmTxtL::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    dispone();
}

void fmTxtL::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        MostraGuida(kPaginaGuida);
        return;
    }
    QDialog::keyReleaseEvent(e);
}

// The Unload, however the window closes.
void fmTxtL::done(int r) {
    if (!scaricata_) {
        scaricata_ = true;
        if (ChiusuraDaComando == 0) EsitoInCorso().annullato = 1;
        TestoModificato = 0;
        TagDelTesto.clear();
    }
    Consegna();
    QDialog::done(r);
}

EsitoFinestra ApriTestoLungo(const Apertura& apertura) {
    fmTxtL f(QApplication::activeWindow());
    f.ImpostaApertura(apertura);
    f.Form_Load();
    f.exec();
    return f.Esito();
}

}  // namespace stirpo
