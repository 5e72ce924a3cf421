#include "ui/dialogs/fmSposta.h"

#include "charts/SchedaIndividuo.h"
#include "shell/Condivise.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace stirpo {

namespace {

const QString kPaginaGuida = QStringLiteral("fmSposta.htm");
constexpr int kRuoloChiave = Qt::UserRole;        // the position key ("K" & TagKey)
constexpr int kRuoloTag = Qt::UserRole + 1;       // the key of the row shown there
constexpr int kRuoloFiglio = Qt::UserRole + 2;    // a child row
constexpr int kRuoloIcona = Qt::UserRole + 3;

// The parent value of the selected node's siblings: the TagKey after the first "!!" of
// the parent node's key, else the key itself (a record or family ID).
QString valoreGenitore(const QString& chiaveNodo) {
    const int p = chiaveNodo.indexOf(QStringLiteral("!!"));
    return p < 0 ? chiaveNodo : chiaveNodo.mid(p + 2);
}

qint64 chiaveDiNodo(const QString& chiaveNodo) {
    const int p = chiaveNodo.indexOf(QStringLiteral("!!"));
    return p < 0 ? 0 : chiaveNodo.mid(p + 2).toLongLong();
}

NomiRiordino nomi() {
    NomiRiordino n;
    n.colonnaNome = ColonnaNomeTag();
    n.famc = NomeTag(QStringLiteral("FAMC"));
    n.fams = NomeTag(QStringLiteral("FAMS"));
    n.indi = NomeTag(QStringLiteral("INDI"));
    return n;
}

// What the current selection lists.
ElencoRiordino elencoDellaSelezione() {
    switch (FonteSelezione) {
    case 4: {
        AlberoTag* albero = AlberoAttivo();
        if (!albero || !albero->HaNodoSelezionato()) return {};
        // Below the top level (the first sibling is not the tree's first node): the
        // siblings; at the top level: the person's families.
        if (!albero->SelezionatoAllaRadice())
            return RigheFratelli(IdCorrente, valoreGenitore(albero->ChiaveGenitore()),
                                 chiaveDiNodo(albero->ChiaveSelezionata()), nomi());
        return RigheFamiglie(albero->TestoPrimoNodo(), IdCorrente, nomi());
    }
    case 1:
        // A nucleus window: what its person and the list picked from offer.
        if (const auto* riga = FinestrePrincipali.Voce(IndicePrincipale); riga && NucleoAttivo())
            return RigheNucleo(riga->campi.persona, IdCorrente, riga->campi.lista, nomi());
        return RigheFigli(IdCorrente, nomi());
    case 3:
    case 5:
        return RigheFigli(IdCorrente, nomi());
    default:
        return {};
    }
}

}  // namespace

fmSposta::fmSposta(QWidget* parent) : QDialog(parent) {
    setObjectName(NomeFinestra(Vista::Sposta));
    costruisci();
}

void fmSposta::costruisci() {
    Text1 = Nuovo<QPlainTextEdit>(this, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFixedHeight(fontMetrics().lineSpacing() * 5 + 12);
    Label1 = Nuovo<QLabel>(this, QStringLiteral("Label1"));
    Label2 = Nuovo<QLabel>(this, QStringLiteral("Label2"));
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ListView1 = NuovaListaPiatta(this, QStringLiteral("ListView1"), 3);
    ListView1->setSortingEnabled(false);
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    ListView1->setColumnWidth(0, 150);
    ListView1->setColumnWidth(2, 80);
    ListView1->setMinimumSize(420, 220);
    ListView1->installEventFilter(this);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });

    for (int i = 0; i < 2; ++i) {
        auto* b = Nuovo<QPushButton>(this, QStringLiteral("Command1_%1").arg(i));
        b->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
        b->setAutoDefault(false);
        b->setFixedWidth(40);
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1.push_back(b);
    }
    for (int i = 0; i < 2; ++i) {
        auto* b = Nuovo<QPushButton>(this, QStringLiteral("Command2_%1").arg(i));
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        connect(b, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        Command2.push_back(b);
    }

    auto* contesto = new QHBoxLayout;
    contesto->addWidget(Label1);
    contesto->addWidget(Label2, 1);
    auto* frecce = new QVBoxLayout;
    frecce->addStretch();
    frecce->addWidget(Command1[0]);
    frecce->addWidget(Command1[1]);
    frecce->addStretch();
    auto* centro = new QHBoxLayout;
    centro->addWidget(ListView1, 1);
    centro->addLayout(frecce);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    comandi->addWidget(Command2[0]);
    comandi->addWidget(Command2[1]);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(Text1);
    tutto->addLayout(contesto);
    tutto->addLayout(centro, 1);
    tutto->addLayout(comandi);
    setTabOrder(ListView1, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
    setTabOrder(Command1[1], Command2[0]);
    setTabOrder(Command2[0], Command2[1]);
    setTabOrder(Command2[1], Text1);
    resize(560, 420);
}

void fmSposta::Form_Load() {
    chiusoDaComando_ = false;
    ListView1->clear();
    caricato_ = {};
    ModoSposta = 0;
    Text1->setPlainText(VocStr(34));
    setWindowTitle(VocStr(347));
    Label1->setText(VocStr(327));
    Label2->setText(IdCorrente);
    Command2[0]->setText(VocStr(328));
    Command2[1]->setText(VocStr(329));
    ListView1->setHeaderLabels({VocStr(348), VocStr(330), QStringLiteral("Id")});
    ImpostaCaratteriForm(this);
    const QPixmap sfondo = FileSfondo->isEmpty() || !QFileInfo(FileSfondo).isFile() ? QPixmap() : QPixmap(FileSfondo);
    if (!sfondo.isNull()) {
        QPalette p = ListView1->palette();
        p.setBrush(QPalette::Base, QBrush(sfondo));
        ListView1->setPalette(p);
    }
    try {
        if (!ApriData(QString())) return;
        caricato_ = elencoDellaSelezione();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("Form_Load"), 0);
        caricato_ = {};
    }
    ModoSposta = caricato_.modo;
    if (ModoSposta == 4 && !caricato_.righe.isEmpty()) {
        Label2->setText(caricato_.record);
        UltimaChiaveSpostata = caricato_.ultimaChiave;
    }
    for (const RigaRiordino& r : caricato_.righe) {
        auto* v = new QTreeWidgetItem(ListView1, {r.testo, r.contenuto, r.id});
        v->setIcon(0, ImmagineTag(r.icona));
        v->setData(0, kRuoloChiave, r.chiave);
        v->setData(0, kRuoloTag, r.tag);
        v->setData(0, kRuoloFiglio, r.figlio);
        v->setData(0, kRuoloIcona, r.icona);
    }
    // The tag names are read whole (up to half the list); the contents take what is left.
    ListView1->resizeColumnToContents(0);
    ListView1->setColumnWidth(0, std::clamp(ListView1->columnWidth(0), 150, std::max(150, ListView1->width() / 2)));
    if (caricato_.selezionata >= 0) {
        QTreeWidgetItem* v = ListView1->topLevelItem(caricato_.selezionata);
        ListView1->setCurrentItem(v);
        ListView1->scrollToItem(v);
    }
    ListView1->setFocus();
}

ElencoRiordino fmSposta::Elenco() const {
    ElencoRiordino e = caricato_;
    e.righe.clear();
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* v = ListView1->topLevelItem(i);
        RigaRiordino r;
        r.testo = v->text(0);
        r.contenuto = v->text(1);
        r.id = v->text(2);
        r.icona = v->data(0, kRuoloIcona).toInt();
        r.chiave = v->data(0, kRuoloChiave).toString();
        r.tag = v->data(0, kRuoloTag).toLongLong();
        r.figlio = v->data(0, kRuoloFiglio).toBool();
        e.righe.push_back(r);
    }
    return e;
}

// Everything but the position key changes places.
void fmSposta::scambia(int a, int b) {
    QTreeWidgetItem* x = ListView1->topLevelItem(a);
    QTreeWidgetItem* y = ListView1->topLevelItem(b);
    for (int c = 0; c < 3; ++c) {
        const QString t = x->text(c);
        x->setText(c, y->text(c));
        y->setText(c, t);
    }
    const QIcon icona = x->icon(0);
    x->setIcon(0, y->icon(0));
    y->setIcon(0, icona);
    for (int ruolo : {kRuoloTag, kRuoloFiglio, kRuoloIcona}) {
        const QVariant v = x->data(0, ruolo);
        x->setData(0, ruolo, y->data(0, ruolo));
        y->setData(0, ruolo, v);
    }
}

void fmSposta::Command1_Click(int Index) {
    QTreeWidgetItem* v = ListView1->currentItem();
    if (!v || ListView1->topLevelItemCount() == 0) return;
    const int i = ListView1->indexOfTopLevelItem(v);
    const int j = Index == 0 ? i - 1 : i + 1;
    if (j < 0 || j >= ListView1->topLevelItemCount()) return;
    scambia(i, j);
    QTreeWidgetItem* w = ListView1->topLevelItem(j);
    ListView1->setCurrentItem(w);
    ListView1->scrollToItem(w);
}

void fmSposta::Command2_Click(int Index) {
    if (Index == 0) {
        setEnabled(false);
        EsitoInCorso().annullato = SalvaRiordino(Elenco()) ? 0 : 1;
        setEnabled(true);
    } else {
        EsitoInCorso().annullato = 1;
    }
    ImpostaAzioneSuScelta(false);
    chiusoDaComando_ = true;
    QDialog::reject();
}

void fmSposta::ListView1_DblClick() {
    const QTreeWidgetItem* v = ListView1->currentItem();
    if (!v || ListView1->topLevelItemCount() == 0) return;
    const int icona = v->data(0, kRuoloIcona).toInt();
    try {
        if (icona == 14 || icona == 15 || icona == 6) {
            const QString id = v->text(2);
            CambiaSelezione({.riga = id, .didascalia = v->text(1)});
            if (FinestraDomo) FinestraDomo->ScriviPannello(3, id);
            Text1->setPlainText(SchedaIndividuo(id, false, v->text(1), QString(), 0, 0, true, false));
            RegistraCronologia(id, QString());
        } else if (icona == 7) {
            const QString famiglia = v->text(1);
            Text1->setPlainText(NomeFamiglia(famiglia));
            RegistraCronologia(famiglia, QString());
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("ListView1_DblClick"), 0);
    }
}

void fmSposta::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) return;
    QDialog::keyPressEvent(e);
}

void fmSposta::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(kPaginaGuida);
    else QDialog::keyReleaseEvent(e);
}

bool fmSposta::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == ListView1 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F7) {
        ListView1_DblClick();
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

// The close box (and Esc) is Chiudi: nothing was saved.
void fmSposta::closeEvent(QCloseEvent* e) {
    if (!chiusoDaComando_) {
        EsitoInCorso().annullato = 1;
        ImpostaAzioneSuScelta(false);
    }
    QDialog::closeEvent(e);
}

void fmSposta::reject() {
    if (!chiusoDaComando_) {
        EsitoInCorso().annullato = 1;
        ImpostaAzioneSuScelta(false);
    }
    QDialog::reject();
}

void fmSposta::done(int r) {
    Consegna();
    QDialog::done(r);
}

EsitoFinestra MostraSposta() {
    QWidget* sopra = QApplication::activeWindow();
    fmSposta f(sopra);
    f.Form_Load();
    f.exec();
    return RiportaEsito(f.Esito());
}

}  // namespace stirpo
