// The source editor's citations pane: the pointers to the source in any record, and the
// citation shown with its rows under the pointer. A citation's rows belong to its
// holder: they are read by the pointer's key range and written under the holder's ID.

#include "ui/editors/records/fmSour.h"
#include "windows/Apertura.h"

#include "dates/Condivise.h"
#include "dates/Date.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/Transazioni.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stirpo {

namespace {

const QString kSenzaValore = QStringLiteral("{&%$~}");
const char* const kTagCitazione[] = {"PAGE", "QUAY", "EVEN", "ROLE", "TEXT"};

bool vuoto(const QString& t) { return t.trimmed().isEmpty(); }
bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The tag pictures drawn once: a list of many citations asks for the same few.
QIcon immagine(int numero) {
    static QHash<int, QIcon> cache;
    auto it = cache.find(numero);
    if (it == cache.end()) it = cache.insert(numero, ImmagineTag(numero));
    return *it;
}

}  // namespace

// ---- Controls --------------------------------------------------------------------------------

void fmSour::CostruisciCitazioni(QWidget* riquadro) {
    ListView1 = Nuovo<ListaUsi>(riquadro, QStringLiteral("ListView1"));
    ListView1->setColumnCount(3);
    ListView1->setAllColumnsShowFocus(true);
    PreparaOrdinamento(ListView1);
    if (!FileSfondo->isEmpty() && QFileInfo(FileSfondo).isFile()) {
        QString percorso = FileSfondo;
        percorso.replace(QLatin1Char('\\'), QLatin1Char('/'));
        ListView1->setStyleSheet(QStringLiteral("QTreeWidget { background-image: url(\"%1\"); }").arg(percorso));
    }
    connect(ListView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* voce) { ListView1_ItemClick(voce); });
    for (int i = 0; i < 5; ++i) {
        auto* t = Nuovo<QLineEdit>(riquadro, QStringLiteral("Text2_%1").arg(i));
        if (i < 4) t->setProperty("Tag", QString::fromLatin1(kTagCitazione[i]));
        connect(t, &QLineEdit::textChanged, this, [this, i] { Text2_Change(i); });
        RegistraControllo(t);
        Text2[size_t(i)] = t;
        auto* l = Nuovo<QLabel>(riquadro, QStringLiteral("Label3_%1").arg(i));
        Label3[size_t(i)] = l;
    }
    Text2[kDataCit]->setReadOnly(true);
    RichTextBox1 = Nuovo<QPlainTextEdit>(riquadro, QStringLiteral("RichTextBox1"));
    connect(RichTextBox1, &QPlainTextEdit::textChanged, this, [this] { RichTextBox1_Change(); });
    RegistraControllo(RichTextBox1);
    for (int i = 0; i < 4; ++i) Label3[size_t(i)]->setBuddy(Text2[size_t(i)]);
    Label3[4]->setBuddy(RichTextBox1);
    Command4 = Nuovo<QPushButton>(riquadro, QStringLiteral("Command4"));
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(0); });
    Command5 = Nuovo<QPushButton>(riquadro, QStringLiteral("Command5"));
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    ListaCollegamenti* note = AggiungiElenco(4, QStringLiteral("NOTE"), 2, -1);
    ListaCollegamenti* oggetti = AggiungiElenco(5, QStringLiteral("OBJE"), 3, -1);
    for (QWidget* w : {static_cast<QWidget*>(note), static_cast<QWidget*>(oggetti),
                       static_cast<QWidget*>(EditorCornice::Command1[4]), static_cast<QWidget*>(EditorCornice::Command1[5])})
        w->setParent(riquadro);

    DisponiCitazioni(riquadro, note, oggetti);
}

void fmSour::DisponiCitazioni(QWidget* riquadro, QListWidget* note, QListWidget* oggetti) {
    // The list with its Contesto button on the left, the citation shown on the right.
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(ListView1, 1);
    sinistra->addWidget(Command5, 0, Qt::AlignLeft);
    auto* campi = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        campi->addWidget(Label3[size_t(i)], i, 0);
        campi->addWidget(Text2[size_t(i)], i, 1);
    }
    campi->addWidget(Command4, 4, 0);
    campi->addWidget(Text2[kDataCit], 4, 1);
    campi->addWidget(Label3[4], 5, 0, Qt::AlignTop);
    campi->addWidget(RichTextBox1, 5, 1);
    auto* elenchi = new QHBoxLayout;
    for (const auto& [b, l] : {std::pair<QPushButton*, QListWidget*>{EditorCornice::Command1[4], note},
                               std::pair<QPushButton*, QListWidget*>{EditorCornice::Command1[5], oggetti}}) {
        auto* v = new QVBoxLayout;
        v->addWidget(b);
        v->addWidget(l);
        elenchi->addLayout(v);
    }
    auto* destra = new QVBoxLayout;
    destra->addLayout(campi, 1);
    destra->addLayout(elenchi);
    auto* pannello = new QHBoxLayout(riquadro);
    pannello->addLayout(sinistra, 1);
    pannello->addLayout(destra, 1);
}

void fmSour::TraduciCitazioni() {
    for (int i = 0; i < 5; ++i) Label3[size_t(i)]->setText(NomeTag(QString::fromLatin1(kTagCitazione[i])));
    Command4->setText(QLatin1Char('&') + NomeTag(QStringLiteral("DATE")));
    Command5->setText(QLatin1Char('&') + VocStr(327));
    ListView1->setHeaderLabels({VocStr(327), VocStr(365), NomeTag(QStringLiteral("_VALI"))});
    ListView1->header()->setSectionResizeMode(QHeaderView::Interactive);
}

// ---- The list --------------------------------------------------------------------------------

void fmSour::RiempiUso() {
    const QString id = Label5();
    if (id.isEmpty()) return;
    const std::vector<CitazioneFonte> citazioni = LeggiCitazioni(id);
    if (citazioni.empty()) return;
    const QString nessuno = VocStr(305);
    const QString sesso = VocStr(307);
    const QString nome = NomeTag(QStringLiteral("NAME"));
    QList<QTreeWidgetItem*> voci;
    voci.reserve(qsizetype(citazioni.size()));
    for (const CitazioneFonte& c : citazioni) {
        auto* voce = new QTreeWidgetItem;
        voce->setText(0, c.titolare);
        int icona;
        if (!c.tipoPadre.isEmpty()) {
            icona = IconaTag(c.tipoPadre);
            voce->setText(1, c.nomePadre);
        } else {
            // Under the record itself; an individual's NAME and SEX are not rows of Dati.
            const QString tagRecord = TagDaPrefisso(c.titolare).toString();
            if (!uguale(tagRecord, "INDI")) {
                icona = IconaTag(tagRecord);
                voce->setText(1, nessuno);
            } else if (c.prop == QLatin1String("10000000")) {
                icona = IconaTag(QStringLiteral("NAME"));
                voce->setText(1, nome);
            } else if (c.prop == QLatin1String("20000000")) {
                icona = IconaTag(QStringLiteral("SEX"));
                voce->setText(1, sesso);
            } else {
                icona = IconaTag(QStringLiteral("INDI"));
                voce->setText(1, nessuno);
            }
        }
        voce->setIcon(0, immagine(icona));
        voce->setData(0, kRuoloIcona, icona);
        voce->setText(2, c.validazione);
        ListaUsi::ImpostaChiave(voce, c.chiave);
        voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        ListaUsi::Spunta(voce, false);
        voci << voce;
    }
    QTreeWidgetItem* ultima = ListView1->Riempi(voci);
    ListView1->scrollToItem(ultima);
    IdCitazione = ultima->text(0);
    ChiaveCitazione = ListaUsi::Chiave(ultima);
}

void fmSour::ListView1_ItemClick(QTreeWidgetItem* voce) {
    if (ListView1->InSelezione() || !voce || !UsoCaricato || voce == voceMostrata_) return;
    const EsitoRiquadro esito = SalvaCitazione();
    if (esito == EsitoRiquadro::Rifiutato || esito == EsitoRiquadro::Errore) {
        // The edits stay, with the citation they belong to, until they are mended or dropped.
        ListView1->Seleziona(voceMostrata_);
        return;
    }
    // A No drops the edits: the other citation is loaded.
    CaricaCitazione(ListaUsi::Chiave(voce), voce);
}

void fmSour::ListView1_ColumnClick(int colonna) { OrdinaColonna(ListView1, colonna); }

FinestraEditor::StatoLista fmSour::StatoListView1() const { return ListView1->Stato(); }

// ---- Loading one citation ----------------------------------------------------------------------

void fmSour::PulisciCitazione() {
    for (QLineEdit* t : Text2) {
        t->clear();
        t->setEnabled(true);
    }
    List1(4)->clear();
    List1(5)->clear();
    RichTextBox1->clear();
    RichTextBox1->setEnabled(true);
    Command4->setEnabled(true);
    DataTesto = Variante();
    DataData1 = Variante();
    DataData2 = Variante();
    DataScritta = Variante();
    MemoriaDateSour(1, true);
    CambiCitazione = {};
    ChiaveDatiCitazione.clear();
}

void fmSour::CaricaCitazione(qint64 chiave, QTreeWidgetItem* voce) {
    PulisciCitazione();
    voceMostrata_ = voce;
    if (!voce) return;
    IdCitazione = voce->text(0);
    ChiaveCitazione = chiave;
    const QString puntatore = QString::number(chiave);
    // The pointer's own key range: its level's step, never a prefix of the digits left
    // after the trailing zeros (31000000 must not read the rows of 31100000's citation).
    {
        RiempimentoLista r;
        for (const RigaRecord& riga : LeggiRigheSottoalbero(IdCitazione, chiave)) DistribuisciCitazione(riga, puntatore);
    }
    for (auto& p : CambiCitazione) p[0] = 0;
}

void fmSour::DistribuisciCitazione(const RigaRecord& r, const QString& puntatore) {
    const bool sottoPuntatore = r.prop == puntatore;
    auto campo = [this, &r](int parte) {
        QLineEdit* t = Text2[size_t(parte)];
        // A second row of the tag at one place: the later one shows, locked.
        if (CambiCitazione[size_t(parte)][1] != 0) t->setEnabled(false);
        t->setText(r.testo.isNull() ? QString() : r.testo.toString());
        CambiCitazione[size_t(parte)][1] = r.chiave;
    };
    auto elenco = [this, &r](int indice, int parte, QChar lettera) {
        QListWidget* l = List1(indice);
        const QString testo = r.testo.isNull() ? QStringLiteral("(%1%2)").arg(lettera).arg(VoceSelezionata(l) + 1)
                                               : r.testo.toString();
        SelezionaVoce(l, AggiungiVoce(l, testo, r.chiave));
        CambiCitazione[size_t(parte)][1] = r.chiave;
    };
    if (uguale(r.tipo, "PAGE") && sottoPuntatore) {
        campo(kPage);
    } else if (uguale(r.tipo, "QUAY") && sottoPuntatore) {
        campo(kQuay);
    } else if (uguale(r.tipo, "EVEN") && sottoPuntatore) {
        campo(kEven);
        // Only a ROLE under the EVEN shown belongs to it.
        Text2[kRole]->clear();
        Text2[kRole]->setEnabled(true);
        CambiCitazione[kRole][1] = 0;
    } else if (uguale(r.tipo, "ROLE") && CambiCitazione[kEven][1] != 0 &&
               r.prop == QString::number(CambiCitazione[kEven][1])) {
        campo(kRole);
    } else if (uguale(r.tipo, "DATA") && sottoPuntatore) {
        ChiaveDatiCitazione = QString::number(r.chiave);
    } else if (uguale(r.tipo, "DATE") && !ChiaveDatiCitazione.isEmpty() && r.prop == ChiaveDatiCitazione) {
        DataTesto = Variante::DaDb(r.testo);
        DataData1 = Variante::DaDb(r.data1);
        DataData2 = Variante::DaDb(r.data2);
        DataScritta = Variante::DaDb(r.nota);
        if (CambiCitazione[kDataCit][1] != 0) Command4->setEnabled(false);
        Text2[kDataCit]->setText(ComponiDate(DataTesto, DataData1, DataData2, DataScritta));
        CambiCitazione[kDataCit][1] = r.chiave;
        MemoriaDateSour(1, true);
    } else if (uguale(r.tipo, "TEXT") && !ChiaveDatiCitazione.isEmpty() && r.prop == ChiaveDatiCitazione) {
        if (CambiCitazione[kTestoCit][1] != 0) RichTextBox1->setEnabled(false);
        RichTextBox1->setPlainText(r.nota.isNull() ? QString() : r.nota.toString());
        CambiCitazione[kTestoCit][1] = r.chiave;
    } else if (uguale(r.tipo, "NOTE") && sottoPuntatore) {
        elenco(4, kNoteCit, QLatin1Char('N'));
    } else if (uguale(r.tipo, "OBJE") && sottoPuntatore) {
        elenco(5, kOggettiCit, QLatin1Char('O'));
    }
}

// ---- Saving one citation --------------------------------------------------------------------------

fmSour::EsitoRiquadro fmSour::ControllaCitazione() {
    if (!UsoCaricato || !voceMostrata_ || ListView1->topLevelItemCount() == 0) return EsitoRiquadro::Niente;
    CambiCitazione[kNoteCit][0] = ListaConSelezione(List1(4)) ? 1 : 0;
    CambiCitazione[kOggettiCit][0] = ListaConSelezione(List1(5)) ? 1 : 0;
    bool cambiata = false;
    for (const auto& p : CambiCitazione) cambiata = cambiata || p[0] != 0;
    if (!cambiata) return EsitoRiquadro::Niente;
    if (ChiediConfermaLegame(IdCitazione) == 7) return EsitoRiquadro::No;
    if (!vuoto(Text2[kRole]->text()) && vuoto(Text2[kEven]->text())) {
        Chiedi({.testo = 32, .icona = 2, .parametri = {DidascaliaNelTesto(Label3[kRole]->text()), DidascaliaNelTesto(Label3[kEven]->text())}});
        return EsitoRiquadro::Rifiutato;
    }
    return EsitoRiquadro::Scrivi;
}

void fmSour::ScriviCitazione() {
    const QString id = IdCitazione;
    const qint64 puntatore = ChiaveCitazione;
    lavoroCit_ = CambiCitazione;
    datiScritti_ = 0;
    noteCit_ = {};
    oggettiCit_ = {};
    // A pointer deleted elsewhere meanwhile takes no rows.
    if (!ChiaveEsistente(id, puntatore)) return;
    auto& lavoro = lavoroCit_;
    {
        Variante g{qlonglong(puntatore)};
        const EsitoElencoCollegamenti note = SalvaElencoCollegamenti(*this, id, 4, QStringLiteral("NOTE"), g, &noteCit_);
        lavoro[kNoteCit][0] = note.scritto;
        FermaSeAnnullato(note.esito);
        Variante h{qlonglong(puntatore)};
        const EsitoElencoCollegamenti oggetti = SalvaElencoCollegamenti(*this, id, 5, QStringLiteral("OBJE"), h, &oggettiCit_);
        lavoro[kOggettiCit][0] = oggetti.scritto;
        FermaSeAnnullato(oggetti.esito);
    }
    auto campo = [&](int parte, qint64 padre) {
        const QString tag = QString::fromLatin1(kTagCitazione[parte]);
        ScriviCampoSotto(id, lavoro[size_t(parte)], padre, Text2[size_t(parte)]->text(), tag);
    };
    campo(kPage, puntatore);
    campo(kQuay, puntatore);
    campo(kEven, puntatore);
    campo(kRole, lavoro[kEven][1]);

    ScriviDatiCitazione(id, puntatore);
}

// The DATA row under the pointer with its DATE and TEXT; without either it goes with all it holds.
void fmSour::ScriviDatiCitazione(const QString& id, qint64 puntatore) {
    auto& lavoro = lavoroCit_;
    const QString testo = RichTextBox1->toPlainText();
    const bool senzaData = vuoto(Text2[kDataCit]->text()) || DateSorgente[1].toString().isEmpty();
    if (!vuoto(testo) || !senzaData) {
        qint64 dati = ChiaveDatiCitazione.toLongLong();
        if (dati == 0) {
            Variante g{qlonglong(puntatore)};
            dati = ChiaveScritta(SalvaTag(id, g, true, kSenzaValore, QStringLiteral("DATA"), 0));
        }
        auto& d = lavoro[kDataCit];
        if (d[0] != 0 && !(d[1] == 0 && senzaData)) {
            Variante g{qlonglong(dati)};
            const qint32 nuova = ChiaveScritta(SalvaData(id, g, 1, senzaData ? Variante() : DateSorgente[1], DateSorgente[3],
                                                         DateSorgente[5], qint32(d[1]), ScritteSorgente[1]));
            d[1] = senzaData ? 0 : (d[1] == 0 ? nuova : d[1]);
        }
        auto& t = lavoro[kTestoCit];
        if (t[0] != 0) {
            if (vuoto(testo)) {
                if (t[1] != 0 && ChiaveEsistente(id, t[1])) EliminaRiga(id, t[1]);
                t[1] = 0;
            } else {
                Variante g{qlonglong(dati)};
                const qint32 nuova = ChiaveScritta(SalvaNota(id, g, true, qint32(t[1]), testo, QStringLiteral("TEXT"), false));
                if (t[1] == 0) t[1] = nuova;
            }
        }
        datiScritti_ = dati;
    } else if (!ChiaveDatiCitazione.isEmpty()) {
        // Neither a date nor a text: the DATA row goes with all it holds.
        const qint64 dati = ChiaveDatiCitazione.toLongLong();
        if (ChiaveEsistente(id, dati)) EliminaRiga(id, dati);
        lavoro[kDataCit][1] = 0;
        lavoro[kTestoCit][1] = 0;
        datiScritti_ = -1;
    }
}

void fmSour::ApplicaCitazione() {
    if (datiScritti_ > 0) ChiaveDatiCitazione = QString::number(datiScritti_);
    else if (datiScritti_ < 0) ChiaveDatiCitazione.clear();
    datiScritti_ = 0;
    CambiCitazione = lavoroCit_;
    for (auto& p : CambiCitazione) p[0] = 0;
    ApplicaCambiElenco(List1(4), noteCit_);
    ApplicaCambiElenco(List1(5), oggettiCit_);
    noteCit_ = {};
    oggettiCit_ = {};
    CitazioneSalvata = true;
}

fmSour::EsitoRiquadro fmSour::SalvaCitazione() {
    return SalvaRiquadro([this] { return ControllaCitazione(); }, [this] { ScriviCitazione(); },
                         [this] { ApplicaCitazione(); }, QStringLiteral("fmSour SalvaCitazione"));
}

bool fmSour::EliminaCitazioni() { return ListaUsi::EliminaSpuntate(ListView1, [this](const QString& id, qint64 k) { EliminaRiga(id, k); }); }

// ---- Contesto and the date ----------------------------------------------------------------------

void fmSour::Command5_Click() { ListView1->MenuUso(*this, Command5, QStringLiteral("Command5_Click")); }

void fmSour::Command4_Click(int) {
    ApriDataDelRecord(CambiCitazione[kDataCit][1], 1);
}

// ---- Fields and focus ------------------------------------------------------------------------------

void fmSour::Text2_Change(int Index) {
    CambiCitazione[size_t(Index)][0] = 1;
    PrefissoCatalogo = Text2[size_t(Index)]->text().left(3);
}

void fmSour::Text2_GotFocus(int Index) {
    if (Index == kDataCit) {
        Command2[2]->setEnabled(false);
        return;
    }
    Command2[3]->setEnabled(false);
    PrefissoCatalogo = Text2[size_t(Index)]->text().left(3);
    FuocoCatalogo(QString::fromLatin1(kTagCitazione[Index]), Index + 20, Command2[2]);
}

void fmSour::RichTextBox1_Change() {
    CambiCitazione[kTestoCit][0] = 1;
    Command2[3]->setEnabled(true);
}

void fmSour::RichTextBox1_GotFocus() {
    Command2[2]->setEnabled(false);
    Command2[3]->setEnabled(true);
}

bool fmSour::FuocoCitazioni(QWidget* ora) {
    for (int i = 0; i < 5; ++i)
        if (ora == Text2[size_t(i)]) {
            Text2_GotFocus(i);
            return true;
        }
    if (ora == RichTextBox1 || RichTextBox1->isAncestorOf(ora)) {
        RichTextBox1_GotFocus();
        return true;
    }
    if (ora == ListView1 || ListView1->isAncestorOf(ora) || ora == Command5 || ora == List1(4) || ora == List1(5)) {
        Command2[2]->setEnabled(false);
        return true;
    }
    return false;
}

QString fmSour::IdInLinea(int indice) const {
    return indice == 4 || indice == 5 ? IdCitazione : Label5();
}

}  // namespace stirpo
