#include "ui/editors/records/fmRepo.h"

#include "dates/Condivise.h"
#include "editors/records/RigheRecord.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Elimina.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/Transazioni.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/RigheSelettore.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stirpo {

namespace {

constexpr int kRuoloChiaveUso = Qt::UserRole;
constexpr int kRuoloSpuntaUso = Qt::UserRole + 2;

MembroCornice membroRepo() {
    // The close box's rule reads whether a use was written: the window applies it itself.
    return {.tipo = 0, .nome = NomeFinestra(Editor(TipoRecord::Repo)), .tagRecord = QStringLiteral("REPO"),
            .lettera = QLatin1Char('R'), .parti = 9, .flagData = fmRepo::kData, .flagOra = fmRepo::kOra,
            .regolaChiusura = false, .pagina = QStringLiteral("fmRepo.htm")};
}

bool vuoto(const QString& t) { return t.trimmed().isEmpty(); }
bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

const char* const kTagUso[] = {"CALN", "MEDI", "_SREP", "_SREP"};

}  // namespace

// ---- The uses list ----------------------------------------------------------------------------

ListaUsi::ListaUsi(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemChanged, this, &ListaUsi::ControllaSpunta);
}

qint64 ListaUsi::Chiave(const QTreeWidgetItem* voce) { return voce ? voce->data(0, kRuoloChiaveUso).toLongLong() : 0; }

void ListaUsi::ImpostaChiave(QTreeWidgetItem* voce, qint64 chiave) {
    if (voce) voce->setData(0, kRuoloChiaveUso, chiave);
}

bool ListaUsi::Spuntata(const QTreeWidgetItem* voce) { return voce && voce->checkState(0) == Qt::Checked; }

bool ListaUsi::EliminaSpuntate(const QTreeWidget* lista, const std::function<void(const QString&, qint64)>& elimina) {
    bool spuntate = false;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* voce = lista->topLevelItem(i);
        if (!Spuntata(voce)) continue;
        spuntate = true;
        const qint64 chiave = Chiave(voce);
        if (ChiaveEsistente(voce->text(0), chiave)) elimina(voce->text(0), chiave);
    }
    return spuntate;
}

void ListaUsi::MenuUso(EditorCornice& editor, QWidget* pulsante, const QString& procedura) {
    try {
        const quint8 azione = EditorCornice::PopBut()(editor, pulsante->mapToGlobal(QPoint(0, pulsante->height())));
        if (SoloSottomenu == 1) {
            SoloSottomenu = 0;
            return;
        }
        QTreeWidgetItem* voce = currentItem();
        if (azione == 4 && voce) Spunta(voce, true);
        else if (azione == 5 && voce && Spuntata(voce)) Spunta(voce, false);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(procedura, 0);
    }
}

void ListaUsi::Spunta(QTreeWidgetItem* voce, bool spuntata) {
    if (!voce) return;
    RiempimentoLista r;
    voce->setData(0, kRuoloSpuntaUso, spuntata);
    voce->setCheckState(0, spuntata ? Qt::Checked : Qt::Unchecked);
}

QTreeWidgetItem* ListaUsi::Riempi(const QList<QTreeWidgetItem*>& voci) {
    setUpdatesEnabled(false);
    setSortingEnabled(false);
    {
        RiempimentoLista r;
        addTopLevelItems(voci);
    }
    QTreeWidgetItem* ultima = voci.back();
    Seleziona(ultima);
    RiordinaElenco(this);
    setUpdatesEnabled(true);
    return ultima;
}

void ListaUsi::Seleziona(QTreeWidgetItem* voce) {
    const bool prima = selezione_;
    selezione_ = true;
    setCurrentItem(voce);
    selezione_ = prima;
}

FinestraEditor::StatoLista ListaUsi::Stato() const {
    QTreeWidgetItem* voce = currentItem();
    return {topLevelItemCount(), voce ? indexOfTopLevelItem(voce) : -1, Spuntata(voce)};
}

void ListaUsi::ControllaSpunta(QTreeWidgetItem* voce, int colonna) {
    if (colonna != 0) return;
    const Qt::CheckState voluta = voce->data(0, kRuoloSpuntaUso).toBool() ? Qt::Checked : Qt::Unchecked;
    if (voce->checkState(0) == voluta) return;
    if (RiempimentoListe) {
        voce->setData(0, kRuoloSpuntaUso, voce->checkState(0) == Qt::Checked);
        return;
    }
    // A use is marked for deletion only through the Contesto menu.
    voce->setCheckState(0, voluta);
}

// ---- The window ---------------------------------------------------------------------------------

fmRepo::fmRepo(QWidget* parent) : EditorCornice(membroRepo(), parent) {
    resize(720, 560);
    AggiungiCampo(kName, QStringLiteral("NAME"));
    AggiungiCampo(kAddr, QStringLiteral("ADDR"));
    AggiungiCampo(kPhon, QStringLiteral("PHON"));
    AggiungiCampo(kRefn, QStringLiteral("REFN"));
    AggiungiCampo(kType, QStringLiteral("TYPE"), kRefn);
    AggiungiCampo(kRin, QStringLiteral("RIN"));
    ListaCollegamenti* note = AggiungiElenco(0, QStringLiteral("NOTE"), 2, kNote);
    ListaCollegamenti* noteUso = AggiungiElenco(1, QStringLiteral("NOTE"), 2, -1);
    NuoviDellaMatrice<QLabel>(Label2, this, QStringLiteral("Label2"), {6, 7});

    CreaPannelloUsi();

    // The record: its fields on the left, its notes on the right.
    auto* campi = new QGridLayout;
    const int ordine[] = {kName, kAddr, kPhon, kRefn, kType, kRin};
    int riga = 0;
    for (int i : ordine) {
        campi->addWidget(Label2[i], riga, 0);
        campi->addWidget(Text1[i], riga, 1);
        ++riga;
    }
    ColonnaElenco(0, Frame1);
    auto* record = new QHBoxLayout;
    record->addLayout(campi, 3);
    record->addWidget(Frame1, 1);

    DisponiPannelloUsi(noteUso);

    DisponiColonna(Label2[6],
                   {{.riga = record}, {.controllo = Frame2, .allungamento = 1}, {.riga = RigaCambio(Label2[7])}});

    // Fields first, then the notes, the uses pane, the change date and the commands.
    QWidget* catena[] = {Text1[kName], Text1[kAddr], Text1[kPhon], Text1[kRefn], Text1[kType], Text1[kRin],
                         Command1[0], note, ListView1, Command5, Text2[0], Text2[1], Text2[2], Text2[3],
                         Command1[1], noteUso, Check1, Command2[0], Command2[1], Command2[2]};
    for (size_t i = 1; i < std::size(catena); ++i) setTabOrder(catena[i - 1], catena[i]);
}

// The uses pane's list, the fields of the use shown and the button that adds a use.
void fmRepo::CreaPannelloUsi() {
    Frame2 = Nuovo<QGroupBox>(this, QStringLiteral("Frame2"));
    ListView1 = Nuovo<ListaUsi>(Frame2, QStringLiteral("ListView1"));
    PreparaOrdinamento(ListView1);
    connect(ListView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* voce) { ListView1_ItemClick(voce); });
    for (int i = 0; i < 4; ++i) {
        Text2[size_t(i)] = Nuovo<QLineEdit>(Frame2, QStringLiteral("Text2_%1").arg(i));
        Text2[size_t(i)]->setProperty("Tag", QString::fromLatin1(kTagUso[i]));
        connect(Text2[size_t(i)], &QLineEdit::textChanged, this, [this, i] { Text2_Change(i); });
        RegistraControllo(Text2[size_t(i)]);
        Label3[size_t(i)] = Nuovo<QLabel>(Frame2, QStringLiteral("Label3_%1").arg(i));
        Label3[size_t(i)]->setBuddy(Text2[size_t(i)]);
    }
    Command5 = Nuovo<QPushButton>(Frame2, QStringLiteral("Command5"));
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
}

void fmRepo::DisponiPannelloUsi(ListaCollegamenti* noteUso) {
    // The uses pane: the list, the fields of the use shown, its notes and Contesto.
    auto* uso = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        uso->addWidget(Label3[size_t(i)], i, 0);
        uso->addWidget(Text2[size_t(i)], i, 1);
    }
    auto* destra = new QVBoxLayout;
    destra->addLayout(uso);
    destra->addLayout(ColonnaElenco(1), 1);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(ListView1, 1);
    sinistra->addWidget(Command5, 0, Qt::AlignLeft);
    auto* pannello = new QHBoxLayout(Frame2);
    pannello->addLayout(sinistra, 1);
    pannello->addLayout(destra, 1);
    Command1[1]->setParent(Frame2);
    noteUso->setParent(Frame2);
}

fmRepo::~fmRepo() = default;

void fmRepo::Traduci() {
    for (int i = 0; i < 4; ++i) Label3[size_t(i)]->setText(NomeTag(QString::fromLatin1(kTagUso[i])));
    Check1->setText(QLatin1Char('&') + NomeTag(QStringLiteral("CHAN")));
    Command5->setText(QLatin1Char('&') + VocStr(327));
    ListView1->setHeaderLabels({VocStr(327), VocStr(365)});
    Frame2->setTitle(VocStr(366));
}

// ---- Load ------------------------------------------------------------------------------------

void fmRepo::CaricaRecord() {
    ChiusuraDaComando = 0;
    UsoSalvato = false;
    UsiPresenti = false;
    IdUsoRepo.clear();
    ChiaveUsoRepo = 0;
    voceMostrata_ = nullptr;
    CambiUsoRepo = {};
    EditorCornice::CaricaRecord();
    setWindowTitle(Label5() + QLatin1Char(' ') + NomeTag(QStringLiteral("REPO")));
    AzzeraCambiRepo();
    RiempiUso();
    if (QTreeWidgetItem* voce = ListView1->currentItem()) {
        qint64 chiave = ListaUsi::Chiave(voce);
        CaricaUsoRepo(chiave, voce);
        voceMostrata_ = voce;
    } else {
        Frame2->setEnabled(false);
    }
}

void fmRepo::RiempiUso() {
    UsiPresenti = false;
    const QString id = Label5();
    if (id.isEmpty()) return;
    QList<QTreeWidgetItem*> voci;
    const QString nessuno = VocStr(305);
    for (const UsoRepository& uso : LeggiUsiRepository(id)) {
        auto* voce = new QTreeWidgetItem;
        voce->setText(0, uso.titolare);
        if (uso.tipoPadre.isNull()) {
            voce->setIcon(0, ImmagineTag(IconaTag(TagDaPrefisso(uso.titolare).toString())));
            voce->setText(1, nessuno);
        } else {
            voce->setIcon(0, ImmagineTag(IconaTag(uso.tipoPadre.toString())));
            voce->setText(1, uso.nomePadre.isNull() ? QString() : uso.nomePadre.toString());
        }
        voce->setData(0, kRuoloChiaveUso, uso.chiave);
        voce->setData(0, kRuoloSpuntaUso, false);
        voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        voce->setCheckState(0, Qt::Unchecked);
        voci << voce;
    }
    if (voci.isEmpty()) return;
    QTreeWidgetItem* ultima = ListView1->Riempi(voci);
    IdUsoRepo = ultima->text(0);
    ChiaveUsoRepo = ListaUsi::Chiave(ultima);
    UsiPresenti = true;
}

void fmRepo::PulisciUsoRepo() {
    for (QLineEdit* t : Text2) {
        t->clear();
        t->setEnabled(true);
    }
    List1(1)->clear();
    CambiUsoRepo = {};
}

void fmRepo::CaricaUsoRepo(qint64& chiave, QTreeWidgetItem* voce) {
    PulisciUsoRepo();
    if (!voce) return;
    const QString puntatore = QString::number(chiave);
    const std::vector<RigaRecord> righe = LeggiRigheSottoalbero(voce->text(0), chiave);
    for (int i = 0; i < 12 && chiave != 0 && chiave % 10 == 0; ++i) chiave /= 10;
    RiempimentoLista r;
    for (const RigaRecord& riga : righe) DistribuisciUso(riga, puntatore);
    for (auto& p : CambiUsoRepo) p[0] = 0;
}

void fmRepo::MostraCampoUso(int parte, const RigaRecord& r) {
    QLineEdit* t = Text2[size_t(parte)];
    // A second row of the tag at one place: the later one shows, locked.
    if (CambiUsoRepo[size_t(parte)][1] != 0) t->setEnabled(false);
    t->setText(r.testo.isNull() ? QString() : r.testo.toString());
    CambiUsoRepo[size_t(parte)][1] = r.chiave;
}

void fmRepo::DistribuisciUso(const RigaRecord& r, const QString& puntatore) {
    const bool sottoPuntatore = r.prop == puntatore;
    auto sotto = [&r](qint64 chiave) { return chiave != 0 && r.prop == QString::number(chiave); };
    if (uguale(r.tipo, "CALN") && sottoPuntatore) {
        MostraCampoUso(kCaln, r);
        // Only a medium under the call number shown belongs to it.
        Text2[kMedi]->clear();
        CambiUsoRepo[kMedi][1] = 0;
    } else if (uguale(r.tipo, "MEDI") && sotto(CambiUsoRepo[kCaln][1])) {
        MostraCampoUso(kMedi, r);
    } else if (uguale(r.tipo, "_SREP") && sottoPuntatore) {
        MostraCampoUso(kSrep1, r);
        Text2[kSrep2]->clear();
        CambiUsoRepo[kSrep2][1] = 0;
    } else if (uguale(r.tipo, "_SREP") && sotto(CambiUsoRepo[kSrep1][1])) {
        MostraCampoUso(kSrep2, r);
    } else if (uguale(r.tipo, "NOTE") && sottoPuntatore) {
        // A row holding both a pointer and a text is neither kind: it is left alone.
        if (!r.testo.isNull() && !r.nota.isNull()) return;
        QListWidget* l = List1(1);
        const QString testo = r.testo.isNull() ? QStringLiteral("(N%1)").arg(VoceSelezionata(l) + 1) : r.testo.toString();
        SelezionaVoce(l, AggiungiVoce(l, testo, r.chiave));
        CambiUsoRepo[kNoteUso][1] = r.chiave;
    }
}

// ---- The use's save -------------------------------------------------------------------------

fmRepo::EsitoRiquadro fmRepo::ControllaUso() {
    if (ListView1->topLevelItemCount() == 0 || !voceMostrata_) return EsitoRiquadro::Niente;
    CambiUsoRepo[kNoteUso][0] = ListaConSelezione(List1(1)) ? 1 : 0;
    bool cambiato = false;
    for (const auto& p : CambiUsoRepo) cambiato = cambiato || p[0] != 0;
    if (!cambiato) return EsitoRiquadro::Niente;
    if (ChiediConfermaLegame(IdUsoRepo) == 7) return EsitoRiquadro::No;
    auto rifiuta = [this](int sotto, int sopra) {
        Chiedi({.testo = 32, .icona = 2, .parametri = {DidascaliaNelTesto(Label3[size_t(sotto)]->text()),
                                                     DidascaliaNelTesto(Label3[size_t(sopra)]->text())}});
        return EsitoRiquadro::Rifiutato;
    };
    if (!vuoto(Text2[kMedi]->text()) && vuoto(Text2[kCaln]->text())) return rifiuta(kMedi, kCaln);
    if (!vuoto(Text2[kSrep2]->text()) && vuoto(Text2[kSrep1]->text())) return rifiuta(kSrep2, kSrep1);
    return EsitoRiquadro::Scrivi;
}

void fmRepo::ScriviUso(std::array<std::array<qint64, 2>, 5>& lavoro, CambiElencoCollegamenti& note) {
    const QString id = IdUsoRepo;
    const qint64 puntatore = ChiaveUsoRepo;
    lavoro = CambiUsoRepo;
    note = {};
    Variante genitore{qlonglong(puntatore)};
    const EsitoElencoCollegamenti scritte = SalvaElencoCollegamenti(*this, id, 1, QStringLiteral("NOTE"), genitore, &note);
    lavoro[kNoteUso][0] = scritte.scritto;
    FermaSeAnnullato(scritte.esito);
    auto campo = [&](int parte, qint64 padre) {
        const QString tag = QString::fromLatin1(kTagUso[parte]);
        ScriviCampoSotto(id, lavoro[size_t(parte)], padre, Text2[size_t(parte)]->text(), tag);
    };
    campo(kCaln, puntatore);
    campo(kMedi, lavoro[kCaln][1]);
    campo(kSrep1, puntatore);
    campo(kSrep2, lavoro[kSrep1][1]);
}

void fmRepo::ApplicaUso() {
    CambiUsoRepo = lavoroUso_;
    for (auto& p : CambiUsoRepo) p[0] = 0;
    ApplicaCambiElenco(List1(1), noteUso_);
    noteUso_ = {};
    UsoSalvato = true;
}

fmRepo::EsitoRiquadro fmRepo::SalvaUsoRepo() {
    const EsitoRiquadro esito =
        SalvaRiquadro([this] { return ControllaUso(); }, [this] { ScriviUso(lavoroUso_, noteUso_); },
                      [this] { ApplicaUso(); }, QStringLiteral("fmRepo SalvaUsoRepo"));
    // A No, a refusal or an error leaves the step refused.
    if (esito != EsitoRiquadro::Scrivi && esito != EsitoRiquadro::Niente) PassoConcluso(1);
    return esito;
}

bool fmRepo::EliminaUsiRepo() { return ListaUsi::EliminaSpuntate(ListView1, [this](const QString& id, qint64 k) { EliminaRiga(id, k); }); }

// ---- The uses list and Contesto ---------------------------------------------------------------

void fmRepo::ListView1_ItemClick(QTreeWidgetItem* voce) {
    if (ListView1->InSelezione() || !voce || !UsiPresenti) return;
    // Uses are told apart by their holder: another pointer of the same source keeps the pane.
    if (voce->text(0).compare(IdUsoRepo, Qt::CaseInsensitive) == 0) return;
    const EsitoRiquadro esito = SalvaUsoRepo();
    if (esito == EsitoRiquadro::Rifiutato || esito == EsitoRiquadro::Errore) {
        // The edits stay, with the use they belong to, until they are mended or dropped.
        ListView1->Seleziona(voceMostrata_);
        return;
    }
    qint64 chiave = ListaUsi::Chiave(voce);
    CaricaUsoRepo(chiave, voce);
    voceMostrata_ = voce;
    IdUsoRepo = voce->text(0);
    ChiaveUsoRepo = ListaUsi::Chiave(voce);
}

void fmRepo::ListView1_ColumnClick(int colonna) { OrdinaColonna(ListView1, colonna); }

void fmRepo::Command5_Click() { ListView1->MenuUso(*this, Command5, QStringLiteral("fmRepo Command5_Click")); }

FinestraEditor::StatoLista fmRepo::StatoListView1() const { return ListView1->Stato(); }

// ---- Fields and focus -----------------------------------------------------------------------------

void fmRepo::Text2_Change(int Index) { CambiUsoRepo[size_t(Index)][0] = 1; }

void fmRepo::Text2_GotFocus(int Index) { FuocoCatalogo(QString::fromLatin1(kTagUso[Index]), Index + 10, Command2[2]); }

void fmRepo::AltroFuoco(QWidget* ora) {
    for (int i = 0; i < 4; ++i)
        if (ora == Text2[size_t(i)]) return Text2_GotFocus(i);
    if (ora == ListView1 || ListView1->isAncestorOf(ora) || ora == List1(0) || ora == List1(1) || ora == Command5)
        Command2[2]->setEnabled(false);
}

QString fmRepo::PaginaGuida() const {
    const QWidget* f = focusWidget();
    return f && Frame2->isAncestorOf(f) ? QStringLiteral("UsiRepo.htm") : QStringLiteral("fmRepo.htm");
}

QString fmRepo::IdInLinea(int indice) const { return indice == 1 ? IdUsoRepo : Label5(); }

Variante fmRepo::GenitoreInLinea(int indice, const QString& id) const {
    return indice == 1 ? Variante(qlonglong(ChiaveUsoRepo)) : Variante(id);
}

// ---- Salva ------------------------------------------------------------------------------------

bool fmRepo::Controlli() {
    if (NomeVuoto()) {
        AvvisaCampoVuoto(Label2[kName]->text());
        return false;
    }
    if (!ControllaRiferimento(kRefn, kType)) return false;
    switch (ControllaUso()) {
    case EsitoRiquadro::Scrivi:
        usoDaScrivere_ = true;
        return true;
    case EsitoRiquadro::Niente:
        return true;
    default:
        rifiutoUso_ = true;
        return false;
    }
}

bool fmRepo::SalvaEditor() {
    // SalvaCornice leaves the step's outcome afresh: the use refused leaves no cancel
    // (RiquadroRifiutato), the repository waits and the next Salva starts afresh.
    usoDaScrivere_ = false;
    rifiutoUso_ = false;
    SalvaSenzaChiudere = SalvaDaCollegamento;
    const bool fatto = SalvaCornice();
    SalvaSenzaChiudere = false;
    usoDaScrivere_ = false;
    return fatto;
}

QString fmRepo::ScriviRecord() {
    // The use shown goes first, in the same transaction as the repository's rows.
    return ScriviConRiquadro(usoDaScrivere_, [this] { ScriviUso(lavoroUso_, noteUso_); },
                             [this] { return EliminaUsiRepo(); }, usiEliminati_);
}

void fmRepo::DopoSalvataggio() {
    EditorCornice::DopoSalvataggio();
    if (usoDaScrivere_) ApplicaUso();
    if (usiEliminati_) UsoSalvato = true;
    usiEliminati_ = false;
}

void fmRepo::done(int r) {
    if (SolaInPila() && ChiusuraDaComando == 0 && !UsoSalvato) EsitoInCorso().annullato = 1;
    EditorCornice::done(r);
}

EsitoFinestra ApriFinestraRepo(const Apertura& apertura) {
    return ApriModale<fmRepo>(apertura);
}

}  // namespace stirpo
