#include "ui/editors/person/fmRelPrec.h"

#include "charts/SchedaIndividuo.h"
#include "editors/person/Condivise.h"
#include "editors/person/LetturePersona.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Individui.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/Transazioni.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Condivise.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

const QString kSingola = QStringLiteral("single");
const QString kCoppia = QStringLiteral("bigle");

// 900 twips at the screen's 96 dots per inch.
constexpr int kColonnaFigli = 60;

}  // namespace

fmRelPrec::fmRelPrec(const QString& persona, OpzioniRelazioni opzioni, QWidget* parent)
    : QDialog(parent), persona_(persona), opzioni_(opzioni), scelta_{.id = persona} {
    setObjectName(QStringLiteral("fmRelPrec"));
    setModal(true);
    resize(560, 400);
    Label1 = Nuovo<QLabel>(this, QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    ListView1 = Nuovo<QTreeWidget>(this, QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->header()->setSectionsClickable(true);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
    ListView1->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        Option1[i] = Nuovo<QRadioButton>(this, QStringLiteral("Option1_%1").arg(i));
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        Command1[i] = Nuovo<QPushButton>(this, QStringLiteral("Command1_%1").arg(i));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Option1[0]->setChecked(true);
    Command1[0]->setDefault(true);
    Text1 = Nuovo<QTextEdit>(this, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setMaximumHeight(90);

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(Label1, 0, 0, 1, 2);
    griglia->addWidget(ListView1, 1, 0, 1, 2);
    griglia->addWidget(Option1[0], 2, 0, 1, 2);
    griglia->addWidget(Option1[1], 3, 0, 1, 2);
    griglia->addWidget(Text1, 4, 0, 1, 2);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    comandi->addWidget(Command1[0]);
    comandi->addWidget(Command1[1]);
    griglia->addLayout(comandi, 5, 0, 1, 2);
    setTabOrder(ListView1, Option1[0]);
    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
}

void fmRelPrec::Form_Load() {
    ImpostaCaratteriForm(this);
    Text1->setPlainText(VocStr(34));
    setWindowTitle(VocStr(313));
    Command1[0]->setText(VocStr(6));
    Command1[1]->setText(VocStr(8));
}

void fmRelPrec::Form_Activate() {
    if (ListaCaricata || scaricata_) return;
    ListaCaricata = true;
    scelta_ = {.id = persona_};
    modoConiugi_ = opzioni_.famiglieConiuge;
    if (modoConiugi_) RiempiConiugi();
    else RiempiFigli();
    if (scaricata_) return;
    if (ListView1->topLevelItemCount() == 0 || SceltaImplicita()) {
        Scarica();
        return;
    }
    ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

void fmRelPrec::RiempiConiugi() {
    const QString& id = persona_;
    // "Single-parent families" only over a list kept to them; a new spouse's link (34) lists
    // every family of the person, couples too.
    const quint8 codice = opzioni_.codiceRelazione;
    const bool soloSingole = opzioni_.genitoreSingolo && codice != 34;
    if (codice == 30 || codice == 34 || codice == 14)
        Label1->setText(id + QLatin1Char(' ') + NomeIndividuo(id) + QLatin1Char(' ') + VocStr(soloSingole ? 542 : 541));
    Option1[0]->setText(VocStr(544));
    Option1[1]->setText(VocStr(545));
    const QString coniuge = uguale(SessoIndividuo(id), "M") ? QStringLiteral("WIFE") : QStringLiteral("HUSB");
    ListView1->setColumnCount(4);
    ListView1->setHeaderLabels({NomeTag(coniuge), NomeTag(QStringLiteral("FAM")), VocStr(493), NomeTag(QStringLiteral("CHIL"))});
    ListView1->setColumnWidth(kConFigli, kColonnaFigli);
    // Every spouse of each of the person's families, the person included, with the
    // family's number of children; the person is chosen before anything is grouped.
    QString precedente;
    int singole = 0;
    QTreeWidgetItem* riga = nullptr;
    for (const MembroConiugale& m : LeggiMembriConiugali(id)) {
        if (riga == nullptr || m.famiglia.compare(precedente, Qt::CaseInsensitive) != 0) {
            precedente = m.famiglia;
            riga = new QTreeWidgetItem(ListView1);
            riga->setText(0, VocStr(735));
            riga->setText(kConFamiglia, m.famiglia);
            riga->setText(kConFigli, m.figli);
            riga->setData(0, Qt::UserRole, kSingola);
            ++singole;
        }
        if (m.id.compare(id, Qt::CaseInsensitive) != 0) {
            riga->setText(0, m.nome);
            riga->setData(0, Qt::UserRole, kCoppia);
            riga->setText(kConConiuge, m.id);
            if (singole > 0) --singole;
        }
    }
    if (soloSingole) {
        if (singole == 0) {
            Scarica();
            return;
        }
        for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i)
            if (!ListView1->topLevelItem(i)->text(kConConiuge).isEmpty()) delete ListView1->takeTopLevelItem(i);
    }
    // The spouse's name, or "no spouse" in words, shown whole.
    ListView1->resizeColumnToContents(0);
}

void fmRelPrec::RiempiFigli() {
    Label1->setText(VocStr(543));
    Option1[0]->setText(VocStr(546));
    Option1[1]->setText(VocStr(547));
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({NomeTag(QStringLiteral("CHIL")), NomeTag(QStringLiteral("TYPE")), VocStr(493)});
    for (const FiglioPersona& f : LeggiFigliFamiglia(opzioni_.famiglia)) {
        auto* riga = new QTreeWidgetItem(ListView1);
        riga->setText(0, f.nome);
        riga->setText(kFigTipo, f.tipo);
        riga->setText(kFigId, f.id);
    }
    ListView1->setColumnWidth(0, ListView1->columnWidth(0) + kColonnaFigli);
}

bool fmRelPrec::SceltaImplicita() const {
    const bool unFiglio = !modoConiugi_ && ListView1->topLevelItemCount() == 1;
    if (!unFiglio) return false;
    FinestraEditor* e = EditorInCima();
    if (opzioni_.chiamante == ChiamanteRelazioni::Famiglia) {
        const int b = e ? e->RiquadroFamiglia() : RiquadroFamiglia;
        if (b >= 14) return false;
        const int partner = b % 2 == 0 ? b + 1 : b - 1;
        QString testo;
        return e && e->TestoControllo(QStringLiteral("Text1_%1").arg(partner), &testo) && testo.isEmpty();
    }
    if (opzioni_.chiamante == ChiamanteRelazioni::AlberoPersona) return true;
    if (opzioni_.chiamante != ChiamanteRelazioni::Individuo) return false;
    ListaVoci* coniugi = e ? e->ListView2(1) : nullptr;
    if (!coniugi) return false;
    if (coniugi->NumeroVoci() == 1) return true;
    const int v = coniugi->VoceSelezionata();
    return v >= 0 && !coniugi->Colonna(v, 1).isEmpty();
}

void fmRelPrec::Mostra() {
    Form_Load();
    Form_Activate();
    if (!scaricata_) exec();
}

void fmRelPrec::Option1_Click(int Index) { scelta_.opzione = quint8(Index); }

RelazioneScelta fmRelPrec::Scelta() const {
    RelazioneScelta s = scelta_;
    s.annullata = Esito().Annullato();
    return s;
}

void fmRelPrec::Command1_Click(int Index) {
    if (Index == 1) {
        EsitoInCorso().annullato = 1;
        Scarica();
        return;
    }
    const QTreeWidgetItem* riga = ListView1->currentItem();
    if (Option1[1]->isChecked() && riga) {
        scelta_.id = riga->text(modoConiugi_ ? kConFamiglia : kFigId);
        if (scelta_.id.startsWith(QLatin1Char('F'), Qt::CaseInsensitive))
            scelta_.tipoNucleo = riga->data(0, Qt::UserRole).toString() == kSingola && opzioni_.genitoreSingolo ? 2 : 1;
        else
            scelta_.tipoNucleo = 0;
        if (opzioni_.chiamante == ChiamanteRelazioni::Famiglia) {
            // The family editor switches to the chosen family.
            if (FinestraEditor* e = EditorInCima()) e->MostraFamigliaScelta(scelta_.id);
        }
    }
    Scarica();
}

void fmRelPrec::ListView1_DblClick() {
    const QTreeWidgetItem* riga = ListView1->currentItem();
    if (!riga) return;
    const QString id = riga->text(modoConiugi_ ? kConConiuge : kFigId);
    if (id.isEmpty()) return;
    CambiaSelezione({.riga = id, .didascalia = riga->text(0)});
    if (FinestraDomo) FinestraDomo->ScriviPannello(2, id);
    Text1->setPlainText(SchedaIndividuo(id, false, riga->text(0), QString(), 0, 0, true, false));
    RegistraCronologia(id, QString());
}

void fmRelPrec::ListView1_ColumnClick(int colonna) { OrdinaColonna(ListView1, colonna); }

void fmRelPrec::Scarica() { done(QDialog::Rejected); }

void fmRelPrec::done(int r) {
    scaricata_ = true;
    ListaCaricata = false;
    Consegna();
    QDialog::done(r);
}

void fmRelPrec::reject() {
    EsitoInCorso().annullato = 1;
    QDialog::reject();
}

void fmRelPrec::closeEvent(QCloseEvent* e) {
    // The close box cancels the choice.
    EsitoInCorso().annullato = 1;
    QDialog::closeEvent(e);
}

void fmRelPrec::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("fmRelPrec.htm"));
    if (e->key() == Qt::Key_F7 && ListView1->hasFocus()) ListView1_DblClick();
    QDialog::keyReleaseEvent(e);
}

RelazioneScelta SceltaRelPrecFinestra::Scegli(const QString& persona, OpzioniRelazioni opzioni) {
    fmRelPrec f(persona, opzioni);
    f.Mostra();
    return f.Scelta();
}

void RegistraSceltaRelPrec() {
    static SceltaRelPrecFinestra scelta;
    FinestraRelPrec = &scelta;
}

}  // namespace stirpo
