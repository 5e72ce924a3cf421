#include "ui/editors/records/fmSour.h"

#include "dates/Condivise.h"
#include "dates/Date.h"
#include "dates/MemoriaData.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/Transazioni.h"
#include "ui/dialogs/fmTesto.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/windows/fmOrtografia.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/RigheSelettore.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace stirpo {

namespace {

const QString kSenzaValore = QStringLiteral("{&%$~}");

MembroCornice membroFonte() {
    // The source editor's close box cancels nothing of its own: its Unload decides.
    return {.tipo = 1, .nome = NomeFinestra(Editor(TipoRecord::Sour)), .tagRecord = QStringLiteral("SOUR"),
            .lettera = QLatin1Char('S'), .parti = 18, .flagData = fmSour::kDataCambio, .flagOra = fmSour::kOraCambio,
            .regolaChiusura = false, .controlla = true, .pagina = QStringLiteral("fmSour.htm")};
}

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool vuoto(const QString& t) { return t.trimmed().isEmpty(); }

// The catalogue tag of each field the values catalogue can fill.
QString tagCampo(int i) {
    switch (i) {
    case 0: return QStringLiteral("AUTH");
    case 1: return QStringLiteral("TITL");
    case 2: return QStringLiteral("ABBR");
    case 3: return QStringLiteral("PUBL");
    case 6: return QStringLiteral("PLAC");
    case 7: return QStringLiteral("AGNC");
    case 8: return QStringLiteral("REFN");
    case 9: return QStringLiteral("TYPE");
    case 10: return QStringLiteral("RIN");
    default: return {};
    }
}

}  // namespace

fmSour::fmSour(QWidget* parent) : EditorCornice(membroFonte(), parent) {
    resize(680, 560);
    for (int i = 0; i < 3; ++i) {
        auto* f = new QGroupBox(this);
        f->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        f->setFlat(true);
        Frame1Schede << f;
    }
    Frame1->setObjectName(QStringLiteral("Frame1_3"));
    Frame1Schede << Frame1;
    CostruisciCampi();
    // Tab 3: the citations pane.
    CostruisciCitazioni(Frame1Schede[2]);
    for (int i : {12, 13}) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2.insert(i, l);
    }
    DisponiScheda1();
    DisponiScheda2();
    DisponiFinestra();
    CollegaFonte();
    TabStrip1_Click(1);
    OrdineTabulazione();
}

void fmSour::CostruisciCampi() {
    // Tab 1: the source's own fields and links.
    AggiungiCampo(kAuth, QStringLiteral("AUTH"));
    CampoProprio(kTitl, Frame1Schede[0]);
    AggiungiCampo(kAbbr, QStringLiteral("ABBR"));
    AggiungiCampo(kPubl, QStringLiteral("PUBL"));
    RichTextBox2 = new QPlainTextEdit(this);
    RichTextBox2->setObjectName(QStringLiteral("RichTextBox2"));
    RegistraControllo(RichTextBox2);
    auto* etichettaTesto = new QLabel(this);
    etichettaTesto->setObjectName(QStringLiteral("Label2_11"));
    Label2.insert(11, etichettaTesto);
    AggiungiElenco(0, QStringLiteral("REPO"), 0, kDepositi);
    AggiungiElenco(1, QStringLiteral("OBJE"), 3, kOggetti);
    AggiungiElenco(2, QStringLiteral("NOTE"), 2, kNote);

    // Tab 2: the DATA block, the catalogue fields and the change date.
    AggiungiElenco(3, QStringLiteral("EVEN"), 11, kEvento);
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Command3 = new QPushButton(Frame3);
    Command3->setObjectName(QStringLiteral("Command3"));
    CampoProprio(5, Frame3)->setReadOnly(true);
    CampoProprio(kLuogo, Frame3);
    CampoProprio(kAgenzia, Frame1Schede[1]);
    AggiungiElenco(6, QStringLiteral("NOTE"), 2, kNoteDati);
    AggiungiCampo(kRefn, QStringLiteral("REFN"));
    AggiungiCampo(kType, QStringLiteral("TYPE"), kRefn);
    AggiungiCampo(kRin, QStringLiteral("RIN"));
}

// The author, title, abbreviation, publication and text, over the repository, object and
// note links side by side.
void fmSour::DisponiScheda1() {
    auto* g0 = new QGridLayout(Frame1Schede[0]);
    const int campi0[] = {kAuth, kTitl, kAbbr, kPubl};
    int riga = 0;
    for (int i : campi0) {
        g0->addWidget(Label2[i], riga, 0);
        g0->addWidget(Text1[i], riga, 1, 1, 3);
        ++riga;
    }
    g0->addWidget(Label2[11], riga, 0);
    g0->addWidget(RichTextBox2, riga, 1, 1, 3);
    ++riga;
    auto* collegamenti = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        auto* v = new QVBoxLayout;
        v->addWidget(Command1[k]);
        v->addWidget(List1(k));
        collegamenti->addLayout(v);
    }
    g0->addLayout(collegamenti, riga, 0, 1, 4);
}

// The DATA block (events, date and place, agency, notes), then the catalogue fields and
// the change date below it.
void fmSour::DisponiScheda2() {
    auto* f3 = new QGridLayout(Frame3);
    f3->addWidget(Command3, 0, 0);
    f3->addWidget(Text1[5], 0, 1);
    f3->addWidget(Label2[kLuogo], 1, 0);
    f3->addWidget(Text1[kLuogo], 1, 1);
    auto* g1 = new QGridLayout(Frame1Schede[1]);
    auto* ev = new QVBoxLayout;
    ev->addWidget(Command1[3]);
    ev->addWidget(List1(3));
    g1->addLayout(ev, 0, 0);
    g1->addWidget(Frame3, 0, 1);
    g1->addWidget(Label2[kAgenzia], 1, 0);
    g1->addWidget(Text1[kAgenzia], 1, 1);
    auto* nd = new QVBoxLayout;
    nd->addWidget(Command1[6]);
    nd->addWidget(List1(6));
    g1->addLayout(nd, 2, 0, 1, 2);
    auto* g3 = new QGridLayout(Frame1);
    int riga = 0;
    for (int i : {kRefn, kType, kRin}) {
        g3->addWidget(Label2[i], riga, 0);
        g3->addWidget(Text1[i], riga, 1);
        ++riga;
    }
    QHBoxLayout* cambio = RigaCambio(Label2[12]);
    g3->addLayout(cambio, riga, 0, 1, 2);
}

// The tabs over their pages, between the identity row and the commands.
void fmSour::DisponiFinestra() {
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (int i = 0; i < 3; ++i) TabStrip1->addTab(QString());
    Pagine = new QStackedWidget(this);
    Pagine->addWidget(Frame1Schede[0]);
    auto* pagina2 = new QWidget(this);
    auto* p2 = new QVBoxLayout(pagina2);
    p2->setContentsMargins(0, 0, 0, 0);
    p2->addWidget(Frame1Schede[1], 1);
    p2->addWidget(Frame1Schede[3]);
    Pagine->addWidget(pagina2);
    Pagine->addWidget(Frame1Schede[2]);
    DisponiColonna(Label2[13], {{.controllo = TabStrip1}, {.controllo = Pagine, .allungamento = 1}});
}

void fmSour::CollegaFonte() {
    connect(RichTextBox2, &QPlainTextEdit::textChanged, this, [this] { RichTextBox2_Change(); });
    connect(List1(3), &QListWidget::currentRowChanged, this, [this] { List1_3_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    CollegaSchede(TabStrip1, {.ignora = [this](int nuova) { return cambioScheda_ || nuova == schedaMostrata_; },
                              .chiedi = [this](int) { return TabStrip1_BeforeClick(); },
                              .indietro = [this] { return schedaMostrata_; },
                              .passa = [this](int nuova) { TabStrip1_Click(nuova + 1); }});
}

void fmSour::OrdineTabulazione() {
    QWidget* catena[] = {TabStrip1, Text1[kAuth], Text1[kTitl], Text1[kAbbr], Text1[kPubl], RichTextBox2,
                         Command1[0], List1(0), Command1[1], List1(1), Command1[2], List1(2),
                         Command1[3], List1(3), Command3, Text1[5], Text1[kLuogo], Text1[kAgenzia], Command1[6], List1(6),
                         Text1[kRefn], Text1[kType], Text1[kRin], Check1,
                         ListView1, Command5, Text2[0], Text2[1], Text2[2], Text2[3], Command4, Text2[4], RichTextBox1,
                         Command1[4], List1(4), Command1[5], List1(5),
                         Command2[0], Command2[1], Command2[2], Command2[3]};
    for (size_t i = 1; i < std::size(catena); ++i) setTabOrder(catena[i - 1], catena[i]);
}

QLineEdit* fmSour::CampoProprio(int indice, QWidget* genitore) {
    auto* t = new QLineEdit(genitore);
    t->setObjectName(QStringLiteral("Text1_%1").arg(indice));
    t->setProperty("Tag", tagCampo(indice));
    Text1.insert(indice, t);
    connect(t, &QLineEdit::textChanged, this, [this, indice] { Text1_Change(indice); });
    RegistraControllo(t);
    if (indice != 5) {
        auto* l = new QLabel(genitore);
        l->setObjectName(QStringLiteral("Label2_%1").arg(indice));
        l->setBuddy(t);
        Label2.insert(indice, l);
    }
    return t;
}

// ---- Captions ------------------------------------------------------------------------------

void fmSour::Traduci() {
    Label2[kTitl]->setText(NomeTag(QStringLiteral("TITL")));
    Label2[kLuogo]->setText(NomeTag(QStringLiteral("PLAC")));
    Label2[kAgenzia]->setText(NomeTag(QStringLiteral("AGNC")));
    Label2[11]->setText(NomeTag(QStringLiteral("TEXT")));
    Command3->setText(QLatin1Char('&') + NomeTag(QStringLiteral("DATE")));
    Check1->setText(QLatin1Char('&') + NomeTag(QStringLiteral("CHAN")));
    Frame3->setTitle(VocStr(371));
    Frame1->setTitle(VocStr(346));
    TabStrip1->setTabText(0, VocStr(372));
    TabStrip1->setTabText(1, VocStr(373));
    TabStrip1->setTabText(2, VocStr(366));
    TraduciCitazioni();
}

// ---- Load ---------------------------------------------------------------------------------

void fmSour::CaricaRecord() {
    ChiusuraDaComando = 0;
    InCaricamento = true;
    ChiaveDati.clear();
    EventoCorrente = 0;
    if (!AperturaData().Nuovo()) Frame3->setEnabled(false);
    EditorCornice::CaricaRecord();
    AzzeraCambi();
    InCaricamento = false;
}

void fmSour::MostraEvento(const RigaRecord& r) {
    DataTesto = Variante::DaDb(r.testo);
    DataData1 = Variante::DaDb(r.data1);
    DataData2 = Variante::DaDb(r.data2);
    DataScritta = Variante::DaDb(r.nota);
    // A second date under one entry: the later shows and the button stays off.
    if (Chiave(kData) != 0) Command3->setEnabled(false);
    Text1[5]->setText(ComponiDate(DataTesto, DataData1, DataData2, DataScritta));
    ImpostaChiaveCaricata(kData, r.chiave);
    MemoriaDateSour(0, true);
}

void fmSour::MostraLuogo(const RigaRecord& r) {
    if (Chiave(kLuogo) != 0) Text1[kLuogo]->setEnabled(false);
    Text1[kLuogo]->setText(r.testo.isNull() ? QString() : r.testo.toString());
    ImpostaChiaveCaricata(kLuogo, r.chiave);
}

bool fmSour::DistribuisciRiga(const RigaRecord& r) {
    const QString& id = IdCaricato();
    const bool delRecord = r.prop.compare(id, Qt::CaseInsensitive) == 0;
    const bool deiDati = !ChiaveDati.isEmpty() && r.prop == ChiaveDati;
    const bool dellEvento = Chiave(kEvento) != 0 && r.prop == QString::number(Chiave(kEvento));
    const QString testo = r.testo.isNull() ? QString() : r.testo.toString();
    if (uguale(r.tipo, "TITL") && delRecord) {
        if (Chiave(kTitl) != 0) Text1[kTitl]->setEnabled(false);
        Text1[kTitl]->setText(testo);
        ImpostaChiaveCaricata(kTitl, r.chiave);
    } else if (uguale(r.tipo, "DATA") && delRecord) {
        ChiaveDati = QString::number(r.chiave);
    } else if (uguale(r.tipo, "EVEN") && deiDati) {
        QListWidget* l = List1(3);
        const int v = AggiungiVoce(l, testo, r.chiave);
        SelezionaVoce(l, v);
        ImpostaChiaveCaricata(kEvento, r.chiave);
        Text1[5]->clear();
        Text1[kLuogo]->clear();
        ImpostaChiaveCaricata(kData, 0);
        ImpostaChiaveCaricata(kLuogo, 0);
        Frame3->setEnabled(true);
    } else if (uguale(r.tipo, "DATE") && dellEvento) {
        MostraEvento(r);
    } else if (uguale(r.tipo, "PLAC") && dellEvento) {
        MostraLuogo(r);
    } else if (uguale(r.tipo, "AGNC") && deiDati) {
        if (Chiave(kAgenzia) != 0) Text1[kAgenzia]->setEnabled(false);
        Text1[kAgenzia]->setText(testo);
        ImpostaChiaveCaricata(kAgenzia, r.chiave);
    } else if (uguale(r.tipo, "TEXT") && delRecord) {
        if (Chiave(kTesto) != 0) RichTextBox2->setEnabled(false);
        RichTextBox2->setPlainText(r.nota.isNull() ? QString() : r.nota.toString());
        ImpostaChiaveCaricata(kTesto, r.chiave);
    } else if (uguale(r.tipo, "NOTE") && deiDati) {
        // A row holding both a pointer and a text is neither kind: it is left alone.
        if (!r.testo.isNull() && !r.nota.isNull()) return true;
        QListWidget* l = List1(6);
        const QString voce = !r.testo.isNull() ? testo : QStringLiteral("(N%1)").arg(VoceSelezionata(l) + 1);
        SelezionaVoce(l, AggiungiVoce(l, voce, r.chiave));
        ImpostaChiaveCaricata(kNoteDati, r.chiave);
    } else {
        return false;
    }
    return true;
}

// ---- Shared with other windows --------------------------------------------------------------------

void fmSour::MemoriaDateSour(int Indice, bool Salva) {
    if (Indice < 0 || Indice > 1) return;
    const auto i = size_t(Indice);
    MemoriaData(DateSorgente[i], DateSorgente[i + 2], DateSorgente[i + 4], ScritteSorgente[i], Salva);
}

void fmSour::InformaCambioEventi() { ImpostaFlag(kEvento, 1); }

void fmSour::InformaCambioUso(int Indice) {
    if (Indice + 2 >= 0 && Indice + 2 < int(CambiCitazione.size())) CambiCitazione[size_t(Indice + 2)][0] = 1;
}

void fmSour::CambiaMemoriaLista(int Indice) {
    // The fields show the entry that is selected; a position the list did not move to
    // (a refused switch) does not become current.
    const int v = VoceSelezionata(List1(3));
    if (v < 0 || v == Indice) EventoCorrente = Indice;
}

void fmSour::ImpostaTestoData(int indice, const QString& testo) {
    if (indice == 0) Text1[5]->setText(testo);
    else if (indice == 1) Text2[kDataCit]->setText(testo);
}

void fmSour::AbilitaFrame3() { Frame3->setEnabled(true); }

void fmSour::CompletaScelta(int Index, const QString& id) {
    QListWidget* lista = List1(Index);
    if (AggiungiScelto(lista, id) < 0) return;
    if (Index == 3) {
        // The event type chosen becomes the event shown, its fields open.
        CambiaMemoriaLista(lista->count() - 1);
        ModoEvento = 0;
        AbilitaFrame3();
        InformaCambioEventi();
    } else if (Index == 4 || Index == 5) {
        InformaCambioUso(Index);
    }
}

int fmSour::SchedaSelezionata() const { return TabStrip1->currentIndex() + 1; }

QString fmSour::PaginaGuida() const {
    return TabStrip1->currentIndex() == 2 ? QStringLiteral("Citazioni.htm") : QStringLiteral("fmSour.htm");
}

// ---- Focus and changes ---------------------------------------------------------------------------

void fmSour::Text1_GotFocus(int Index) {
    Command2[2]->setEnabled(true);
    Command2[3]->setEnabled(false);
    if (Index == 5) Command2[2]->setEnabled(false);
    else TagCatalogo = tagCampo(Index);
    PrefissoCatalogo = Text1[Index]->text().left(3);
    ImpostaIndiceCatalogo(Index);
}

void fmSour::RichTextBox2_Change() {
    ImpostaFlag(kTesto, 1);
    Command2[2]->setEnabled(false);
}

void fmSour::RichTextBox2_GotFocus() {
    ImpostaIndiceCatalogo(-1);
    Command2[2]->setEnabled(false);
    Command2[3]->setEnabled(true);
}

void fmSour::AltroFuoco(QWidget* ora) {
    if (ora == RichTextBox2 || RichTextBox2->isAncestorOf(ora)) return RichTextBox2_GotFocus();
    if (FuocoCitazioni(ora)) return;
    for (int i : {0, 1, 2, 3, 6})
        if (ora == List1(i)) Command2[2]->setEnabled(false);
}

QWidget* fmSour::CasellaControllo() { return TabStrip1->currentIndex() == 0 ? RichTextBox2 : RichTextBox1; }

// ---- Tabs ---------------------------------------------------------------------------------------

bool fmSour::TabStrip1_BeforeClick() {
    if (TitoloVuoto()) {
        Chiedi({.testo = 754});
        return false;
    }
    if (AperturaData().Nuovo() && NuovoRecord) {
        // A save refused or failed here keeps the tab, so that the reason can be mended.
        if (!SalvaParziale()) return false;
    }
    return true;
}

void fmSour::TabStrip1_Click(int scheda) {
    if (scheda < 1 || scheda > 3) return;
    schedaMostrata_ = scheda - 1;
    MostraScheda(TabStrip1, scheda - 1, cambioScheda_);
    Pagine->setCurrentIndex(scheda - 1);
    for (int i = 0; i < 4; ++i) {
        const bool visibile = (scheda == 1 && i == 0) || (scheda == 2 && (i == 1 || i == 3)) || (scheda == 3 && i == 2);
        Frame1Schede[i]->setVisible(visibile);
    }
    if (scheda != 3 || UsoCaricato) return;
    QApplication::processEvents();
    RiempiUso();
    if (QTreeWidgetItem* voce = ListView1->currentItem()) CaricaCitazione(ListaUsi::Chiave(voce), voce);
    else Frame1Schede[2]->setEnabled(false);
    UsoCaricato = true;
}

// ---- Checks and saving ---------------------------------------------------------------------------

bool fmSour::TitoloVuoto() const { return vuoto(Text1[kTitl]->text()); }
bool fmSour::NomeVuoto() const { return TitoloVuoto(); }

bool fmSour::Controlli() {
    // The citation shown is asked about and checked first; it is written in this save.
    switch (ControllaCitazione()) {
    case EsitoRiquadro::Scrivi:
        citazioneDaScrivere_ = true;
        break;
    case EsitoRiquadro::Niente:
        break;
    default:
        rifiutoCitazione_ = true;
        return false;
    }
    auto rifiuta = [](const QString& p1, const QString& p2) {
        Chiedi({.testo = 32, .icona = 2, .parametri = {p1, p2}});
        return false;
    };
    if (TitoloVuoto()) return rifiuta(windowTitle(), Label2[kTitl]->text());
    if (!ControllaRiferimento(kRefn, kType)) return false;
    const bool senzaEventi = List1(3)->count() == 0;
    if (senzaEventi && !vuoto(Text1[5]->text())) return rifiuta(Command3->text(), Command1[3]->text());
    if (senzaEventi && !vuoto(Text1[kLuogo]->text())) return rifiuta(Label2[kLuogo]->text(), Command1[3]->text());
    return true;
}

bool fmSour::SalvaSour() {
    // SalvaCornice leaves the step's outcome afresh: a citation said No to or refused leaves
    // no cancel (RiquadroRifiutato).
    citazioneDaScrivere_ = false;
    rifiutoCitazione_ = false;
    const bool parziale = InContesto || SalvaDaCollegamento || SalvaDaDomanda;
    const bool fatto = SalvaCornice();
    citazioneDaScrivere_ = false;
    if (fatto && parziale) ModificheScritte = true;
    return fatto;
}

void fmSour::ScriviNome(Variante& genitore) {
    const QString id = IdInSalvataggio();
    chiaveDatiScrittura_ = ChiaveDati;
    if (FlagInScrittura(kTitl) != 0) {
        const QString titolo = Text1[kTitl]->text();
        const QString elenco = TitoloElenco(titolo);
        const qint64 chiave = ChiaveInScrittura(kTitl);
        if (chiave != 0) {
            Variante g(id);
            FermaSeAnnullato(SalvaTag(id, g, true, titolo, QStringLiteral("TITL"), qint32(chiave)));
            DopoIlCommit([id, elenco] { AggiornaRigaSelettore(1, id, elenco, 2); });
        } else {
            const bool nuovo = NuovoRecord;
            if (nuovo) {
                // A new source's first save: the counter moves on and the title is the
                // naming row at the first top-level key.
                AvanzaContatore(1);
                ScriviRigaNominante(id, QStringLiteral("TITL"), PassoPrincipale, titolo);
                ImpostaChiaveInScrittura(kTitl, PassoPrincipale);
            } else {
                Variante g(id);
                ImpostaChiaveInScrittura(kTitl, ChiaveScritta(SalvaTag(id, g, true, titolo, QStringLiteral("TITL"), 0)));
            }
            DopoIlCommit([this, id, elenco, nuovo] {
                if (nuovo) AggiungiRigaSelettore(1, elenco, id);
                else AggiornaRigaSelettore(1, id, elenco, 2);
                NuovoRecord = false;
            });
        }
    }
    genitore = Variante(id);
    // An inline note or event of the DATA block needs the DATA row before its window opens.
    if (InContesto && ChiaveDati.isEmpty() && (pulsanteInCorso_ == 3 || pulsanteInCorso_ == 6)) {
        Variante g(id);
        chiaveDatiScrittura_ = QString::number(ChiaveScritta(SalvaTag(id, g, true, kSenzaValore, QStringLiteral("DATA"), 0)));
        if (!ScriveTutto()) return;
    }
    ScriviDati();
}

void fmSour::ScriviDati() {
    const QString id = IdInSalvataggio();
    QListWidget* eventi = List1(3);
    QListWidget* noteDati = List1(6);
    const bool f4 = FlagInScrittura(kEvento), f5 = FlagInScrittura(kData), f6 = FlagInScrittura(kLuogo);
    const bool f7 = FlagInScrittura(kAgenzia), f15 = FlagInScrittura(kNoteDati);
    // A note picked for the DATA block needs the block too, or it would land under the record.
    bool noteNuove = false;
    for (int i = 0; i < noteDati->count(); ++i)
        if (ItemData(noteDati, i) == 0 && !Spuntata(noteDati, i)) noteNuove = true;
    if (!(f4 || f5 || f6 || f7 || f15 || noteNuove)) return;

    if (chiaveDatiScrittura_.isEmpty()) {
        Variante g(id);
        chiaveDatiScrittura_ = QString::number(ChiaveScritta(SalvaTag(id, g, true, kSenzaValore, QStringLiteral("DATA"), 0)));
    }
    const QString d = chiaveDatiScrittura_;
    const int corrente = EventoCorrente;
    const bool conEventi = eventi->count() > 0 && corrente >= 0 && corrente < eventi->count();
    if (conEventi && (f4 || f5 || f6)) {
        const QString testo = eventi->item(corrente)->text();
        Variante g(d);
        const qint32 chiaveEvento = qint32(ItemData(eventi, corrente));
        const qint32 nuova = ChiaveScritta(SalvaTag(id, g, f4, testo.isEmpty() ? kSenzaValore : testo,
                                                    QStringLiteral("EVEN"), chiaveEvento));
        if (ChiaveInScrittura(kEvento) == 0 && f4) ImpostaChiaveInScrittura(kEvento, chiaveEvento == 0 ? nuova : chiaveEvento);
        ImpostaFlagInScrittura(kEvento, 0);
    }
    if (conEventi) {
        const qint64 k4 = ChiaveInScrittura(kEvento);
        DopoIlCommit([eventi, corrente, k4] {
            if (corrente < eventi->count()) ImpostaItemData(eventi, corrente, k4);
        });
    }
    const qint64 k4 = ChiaveInScrittura(kEvento);
    if (f5 && k4 != 0) {
        const qint64 k5 = ChiaveInScrittura(kData);
        const bool senzaData = DateSorgente[0].toString().isEmpty() || vuoto(Text1[5]->text());
        if (!(k5 == 0 && senzaData)) {
            Variante g{qlonglong(k4)};
            const qint32 nuova = ChiaveScritta(SalvaData(id, g, 1, senzaData ? Variante() : DateSorgente[0], DateSorgente[2],
                                                         DateSorgente[4], qint32(k5), ScritteSorgente[0]));
            ImpostaChiaveInScrittura(kData, senzaData ? 0 : (k5 == 0 ? nuova : k5));
        }
    }
    ImpostaFlagInScrittura(kData, 0);
    if (f6 && k4 != 0) {
        Variante g{qlonglong(k4)};
        ScriviCampo(id, g, kLuogo, Text1[kLuogo]->text(), QStringLiteral("PLAC"));
    }
    ImpostaFlagInScrittura(kLuogo, 0);
    if (f7) {
        Variante g(d);
        ScriviCampo(id, g, kAgenzia, Text1[kAgenzia]->text(), QStringLiteral("AGNC"));
    }
    ImpostaFlagInScrittura(kAgenzia, 0);
}

void fmSour::ScriviAltreParti(Variante& genitore) {
    // The naming part was written in its own step.
    ImpostaFlagInScrittura(kTitl, 0);
    EditorCornice::ScriviAltreParti(genitore);
    if (FlagInScrittura(kTesto) == 0) return;
    const QString id = IdInSalvataggio();
    const QString testo = RichTextBox2->toPlainText();
    const qint64 chiave = ChiaveInScrittura(kTesto);
    if (vuoto(testo)) {
        if (chiave != 0) {
            EliminaRiga(id, chiave);
            ImpostaChiaveInScrittura(kTesto, 0);
        }
        return;
    }
    Variante g(id);
    const qint32 nuova = ChiaveScritta(SalvaNota(id, g, true, qint32(chiave), testo, QStringLiteral("TEXT"), false));
    if (chiave == 0) ImpostaChiaveInScrittura(kTesto, nuova);
}

Variante fmSour::GenitoreElenco(int indice, const QString& id) {
    if (indice == 6 && !chiaveDatiScrittura_.isEmpty()) return Variante(chiaveDatiScrittura_.toLongLong());
    return Variante(id);
}

QString fmSour::ScriviRecord() {
    // The citation shown goes first, in the same transaction as the source's rows.
    return ScriviConRiquadro(citazioneDaScrivere_, [this] { ScriviCitazione(); },
                             [this] { return EliminaCitazioni(); }, citazioniEliminate_);
}

void fmSour::DopoSalvataggio() {
    ChiaveDati = chiaveDatiScrittura_;
    if (citazioneDaScrivere_) ApplicaCitazione();
    if (citazioniEliminate_) ModificheScritte = true;
    citazioniEliminate_ = false;
    // Entries the save deleted leave the list: no other entry is loaded for that.
    const bool prima = InCaricamento;
    InCaricamento = true;
    EditorCornice::DopoSalvataggio();
    InCaricamento = prima;
}

// ---- Buttons ------------------------------------------------------------------------------

void fmSour::Command2_Click(int Index) {
    switch (Index) {
    case 0:
        SalvaSour();
        break;
    case 1: {
        if (!ConfermaChiusura()) return;
        const bool scritto = !SopraAltraFinestra() && (ModificheScritte || CitazioneSalvata);
        if (!scritto) ImpostaAzioneSuScelta(false);
        EsitoInCorso() = {.annullato = 1, .modificato = quint8(scritto ? 1 : 0), .aggiorna = scritto};
        ChiusuraDaComando = 1;
        reject();
        break;
    }
    case 2:
        Riceve(ApriCatalogoDellEditore(*this, {.id = Label5(), .tag = AperturaData().tag, .chiamante = TipoRecord::Sour, .campo = IndiceCatalogo()}));
        Command2[0]->setEnabled(true);
        break;
    default:
        EditorCornice::Command2_Click(Index);
        break;
    }
}

void fmSour::done(int r) {
    const bool sola = !SopraAltraFinestra();
    if (sola && ChiusuraDaComando == 0 && ModificheScritte) EsitoInCorso().annullato = 1;
    EditorCornice::done(r);
}

void fmSour::Command1_Click(int Index) {
    if (TitoloVuoto()) {
        Chiedi({.testo = 754});
        return;
    }
    pulsanteInCorso_ = Index;
    struct Fine {
        int& p;
        ~Fine() { p = -1; }
    } fine{pulsanteInCorso_};
    if (NuovoRecord && !SalvaParziale()) return;
    QPushButton* b = Command1.value(Index);
    if (!b) return;
    const quint8 azione = PopBut()(*this, b->mapToGlobal(QPoint(0, b->height())));
    if (SoloSottomenu == 1) {
        SoloSottomenu = 0;
        return;
    }
    QListWidget* l = List1(Index);
    const int v = VoceSelezionata(l);
    const QString voce = v >= 0 ? l->item(v)->text() : QString();
    int tipo = b->property("Tag").toInt();
    QString titolare;
    Variante chiave;   // the inline row OPEN works on
    if (azione == 10 || (azione == 3 && voce.startsWith(QLatin1Char('(')))) {
        const std::optional<QString> destinazione = DestinazioneInLinea(Index, tipo);
        if (!destinazione) return;
        // The link procedures work on the record that holds the entry: they are given it.
        titolare = *destinazione;
        InContesto = true;
        if (azione != 10) {
            chiave = Variante(qlonglong(ItemData(l, v)));
            CambiaSelezione({.chiave = chiave});
        }
    }
    bool salvato = true;
    if (azione == 10) {
        const std::optional<bool> prima = ScriviPrimaDelNuovo(Index, titolare);
        if (!prima) return;
        salvato = *prima;
    }
    if (salvato) {
        if (Index == 3) {
            AzioneEventiDati(azione);
        } else {
            ImpostaSelezioneSegueLista(0);
            const EsitoFinestra esito = Riceve(NuovoCollegatoDaEditor(*this, quint8(tipo), azione, 0, Index, titolare, chiave));
            if (azione == 2) CompletaScelta(Index, esito.scelto);
            if (List1(3)->count() == 0) Frame3->setEnabled(false);
        }
        CollegatoInContesto = CollegatoInContesto || InContesto;
    }
    PassoConcluso(0);
    InContesto = false;
}

// Where a new or opened entry of the list Index goes: the record, its DATA row or the
// citation shown. Returns the record that holds the entry (the source, or the citation's
// holder); none for a list without such an entry.
std::optional<QString> fmSour::DestinazioneInLinea(int Index, int& tipo) {
    // The inline entry of each list: under the record or under its DATA row, its tag
    // and the editor that writes it.
    struct InLinea {
        int lista;
        bool sottoDati;
        const char* tag;
        int tipo;
    };
    static constexpr InLinea kInLinea[] = {
        {1, false, "OBJE", 3}, {2, false, "NOTE", 12}, {3, true, "EVEN", 11}, {6, true, "NOTE", 12}};
    const auto* e = std::find_if(std::begin(kInLinea), std::end(kInLinea),
                                 [Index](const InLinea& x) { return x.lista == Index; });
    if (e != std::end(kInLinea)) {
        const QString id = Label5();
        ChiaveCollegamento = e->sottoDati ? Variante(ChiaveDati) : Variante(id);
        TagCollegamento = QString::fromLatin1(e->tag);
        tipo = e->tipo;
        return id;
    }
    if (Index == 4 || Index == 5) {
        // A link of the citation shown: a row of its holder, under its pointer.
        CambiaSelezione({.riga = IdCitazione});
        ChiaveCollegamento = Variante(qlonglong(ChiaveCitazione));
        TagCollegamento = Index == 4 ? QStringLiteral("NOTE") : QStringLiteral("OBJE");
        tipo = Index == 4 ? 12 : 3;
        return IdCitazione;
    }
    return std::nullopt;
}

// A new link first confirms and saves the source: none when the user refused, else whether
// the save stood.
std::optional<bool> fmSour::ScriviPrimaDelNuovo(int Index, const QString& titolare) {
    if (!ConfermaAzioneLegame(titolare)) {
        InCaricamento = false;
        return std::nullopt;
    }
    // The citation's links are written by the window that makes them, under the holder;
    // otherwise the source is written as the question said, every change of it.
    const bool salvato = Index == 4 || Index == 5 || SalvaDopoConferma([this] { return SalvaSour(); });
    // The DATA row may have been written just now: the new row goes under it.
    if (Index == 3 || Index == 6) ChiaveCollegamento = Variante(ChiaveDati);
    if (Index == 6) CambiaSelezione({.chiave = Variante(ChiaveDati)});
    return salvato;
}

void fmSour::List1_DblClick(int Index) {
    QListWidget* l = List1(Index);
    if (!l || l->count() == 0) return;
    if (Index != 3) return ApriVoceList1(Index, 3);
    AzioneEventiDati(3);
    PassoConcluso(0);
    InContesto = false;
}

// ---- The data events -------------------------------------------------------------------------

void fmSour::List1_3_Click() {
    QListWidget* l = List1(3);
    const int v = VoceSelezionata(l);
    if (v >= 0 && !InCaricamento && (ItemData(l, v) != Chiave(kEvento) || azioneEventi_ == 4)) CaricaEventoDati();
    if (l->count() > 0 && VoceSelezionata(l) >= 0) EventoCorrente = VoceSelezionata(l);
}

void fmSour::RiselezionaCorrente() {
    InCaricamento = true;
    SelezionaVoce(List1(3), EventoCorrente);
    InCaricamento = false;
}

void fmSour::SvuotaDataSlot0() {
    DateSorgente[0] = Variante::Null();
    DateSorgente[2] = Variante::Null();
    DateSorgente[4] = Variante::Null();
    ScritteSorgente[0] = Variante();
}

bool fmSour::ChiediSalvaSorgente() {
    // Nothing to ask: the step goes on.
    if (List1(3)->count() == 0) return true;
    if (Flag(kEvento) == 0 && Flag(kData) == 0 && Flag(kLuogo) == 0) return true;
    // The tag dictionary that handed the new entry over closes before the question.
    if (EditorInCorso && !PilaFinestre.empty() && PilaFinestre.back().genere == Editor(TipoRecord::Tags) && FinestraTags)
        FinestraTags->Scarica();
    if (ChiediConfermaLegame(Label5()) == 6) {
        SalvaDaDomanda = true;
        const bool fatto = SalvaDopoConferma([this] { return SalvaParziale(); });
        SalvaDaDomanda = false;
        if (fatto) {
            NuovoRecord = false;
            return true;
        }
        // The fields still show the entry that could not be saved: it stays current.
        RiselezionaCorrente();
        return false;
    }
    RiselezionaCorrente();
    return false;
}

void fmSour::CaricaEventoDati() {
    const bool avanti = ChiediSalvaSorgente();
    QListWidget* l = List1(3);
    const int v = VoceSelezionata(l);
    if (!avanti || v < 0) return;
    const qint64 k = ItemData(l, v);
    ImpostaFlag(kEvento, 0);
    ImpostaChiaveCaricata(kEvento, k);
    Text1[5]->clear();
    Text1[kLuogo]->clear();
    Text1[kLuogo]->setEnabled(true);
    ImpostaFlag(kData, 0);
    ImpostaFlag(kLuogo, 0);
    ImpostaChiaveCaricata(kData, 0);
    ImpostaChiaveCaricata(kLuogo, 0);
    if (k == 0) return;
    bool trovate = false;
    const QString padre = QString::number(k);
    for (const RigaRecord& r : LeggiRigheRecord(Label5())) {
        if (r.prop != padre) continue;
        if (!trovate) SvuotaDataSlot0();
        trovate = true;
        if (uguale(r.tipo, "DATE")) {
            MostraEvento(r);
            ImpostaFlag(kData, 0);
        } else if (uguale(r.tipo, "PLAC")) {
            MostraLuogo(r);
            ImpostaFlag(kLuogo, 0);
        }
    }
}

void fmSour::AzioneEventiDati(quint8 azione) {
    QListWidget* l = List1(3);
    // The list's own click reads it while the action runs.
    azioneEventi_ = azione;
    struct Fine {
        quint8& a;
        ~Fine() { a = 0; }
    } fine{azioneEventi_};
    switch (azione) {
    case 10: {
        TagCatalogo = QStringLiteral("EVEN");
        // The values catalogue hands the value chosen back; it becomes the entry under the
        // source, current, and the change is reported.
        const EsitoFinestra esito = Riceve(ApriCatalogoDellEditore(
            *this, {.id = Label5(), .tag = AperturaData().tag, .azione = 10, .chiamante = TipoRecord::Sour, .campo = kCampoEventiFonte},
            false));
        // The value chosen is a new entry of the recorded events, the one shown, its
        // fields empty.
        if (esito.testo) {
            const int n = AggiungiVoce(l, *esito.testo, 0);
            CambiaMemoriaLista(n);
            l->setCurrentRow(n);
            Text1[5]->setText(QString());
            Text1[kLuogo]->setText(QString());
            InformaCambioEventi();
            AbilitaFrame3();
        }
        if (!esito.Annullato()) {
            ImpostaFlag(kEvento, 1);
            ImpostaFlag(kData, 0);
            ImpostaFlag(kLuogo, 0);
            ImpostaChiaveCaricata(kEvento, 0);
            ImpostaChiaveCaricata(kData, 0);
            ImpostaChiaveCaricata(kLuogo, 0);
        }
        break;
    }
    case 2:
        // Command1_Click, the only caller with this action, clears the cancel flag after it.
        // The dictionary hands the event type chosen back in its outcome.
        if (ChiediSalvaSorgente())
            CompletaScelta(3, ApriElencoSelezione(TipoRecord::Tags, {.id = Label5(), .tag = AperturaData().tag, .chiave = Variante(ChiaveDati), .azione = 2, .chiamante = TipoRecord::Sour}).scelto);
        break;
    case 3:
        ApriEventoDati(l);
        break;
    case 4:
        EliminaEventoDati(l);
        break;
    case 5: {
        const int v = VoceSelezionata(l);
        if (v >= 0) Spunta(l, v, false);
        break;
    }
    default:
        break;
    }
    if (vuoto(Text1[5]->text())) SvuotaDataSlot0();
}

// OPEN of an event entry of the DATA row.
void fmSour::ApriEventoDati(QListWidget* l) {
    const int v = VoceSelezionata(l);
    if (v < 0) return;
    TagCatalogo = QStringLiteral("EVEN");
    // The catalogue opens on the entry's text, captioned with the source and the context.
    const QString testo = l->item(v)->text();
    const QString id = Label5();
    const QString titolo = id + QLatin1Char(' ') + VocStr(131) + QLatin1Char(' ') + NomeTag(QStringLiteral("EVEN"));
    PreparazioneCatalogo() = [testo, titolo](fmTesto& catalogo) {
        catalogo.setWindowTitle(titolo);
        catalogo.Text1->setText(testo);
        TestoModificato = 0;
    };
    TestoModificato = 0;
    const EsitoFinestra esito = Riceve(ApriCatalogoDellEditore(
        *this, {.id = id, .tag = AperturaData().tag, .azione = 3, .chiamante = TipoRecord::Sour, .campo = kCampoEventiFonte}, false));
    PreparazioneCatalogo() = nullptr;
    // The value chosen renames the entry.
    if (esito.testo && l->currentItem()) {
        l->currentItem()->setText(*esito.testo);
        InformaCambioEventi();
    }
}

// DELETE of an event entry: a new one goes at once, a written one is ticked for the save.
void fmSour::EliminaEventoDati(QListWidget* l) {
    const int v = VoceSelezionata(l);
    if (v < 0) return;
    if (ItemData(l, v) == 0) {
        InCaricamento = true;
        delete l->takeItem(v);
        SelezionaVoce(l, -1);
        InCaricamento = false;
        Text1[5]->clear();
        Text1[kLuogo]->clear();
        ImpostaFlag(kEvento, 0);
        ImpostaFlag(kData, 0);
        ImpostaFlag(kLuogo, 0);
        EventoCorrente = 0;
        if (l->count() > 0) SelezionaVoce(l, 0);
    } else if (Flag(kEvento) || Flag(kData) || Flag(kLuogo)) {
        if (Chiedi({.testo = 223, .icona = 3, .pulsanti = {6, 7}, .parametri = {l->item(v)->text()}}) == 6) {
            // Its pending changes go with it: the fields show the entry as written.
            Spunta(l, v, true);
            ImpostaFlag(kEvento, 0);
            ImpostaFlag(kData, 0);
            ImpostaFlag(kLuogo, 0);
            CaricaEventoDati();
        }
    } else {
        Spunta(l, v, true);
    }
}

void fmSour::Command3_Click() {
    ApriDataDelRecord(Chiave(kData));
}

EsitoFinestra ApriFinestraFonte(const Apertura& apertura) {
    return ApriModale<fmSour>(apertura);
}

}  // namespace stirpo
