#include "ui/editors/records/fmObje.h"

#include "dates/Condivise.h"
#include "dates/Date.h"
#include "editors/records/CondiviseOggetti.h"
#include "platform/presenter/Presenter.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Cronologia.h"
#include "shell/Impostazioni.h"
#include "shell/NomeTag.h"
#include "shell/ServiziSistema.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/Transazioni.h"
#include "ui/editors/records/widgets/AnteprimaOggetto.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/RigheSelettore.h"
#include "windows/Selezione.h"

#include <QCheckBox>
#include <QFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace stirpo {

namespace {

MembroCornice membroObje() {
    return {.tipo = 3, .nome = NomeFinestra(Editor(TipoRecord::Obje)), .tagRecord = QStringLiteral("OBJE"),
            .lettera = QLatin1Char('O'), .parti = 10, .flagData = fmObje::kData, .flagOra = fmObje::kOra,
            .pagina = QStringLiteral("fmObje.htm")};
}

bool vuoto(const QString& t) { return t.trimmed().isEmpty(); }
bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The six program buttons: setting key, variable, tooltip text.
struct Programma {
    const char* chiave;
    QString* variabile;
    int testo;
};

const Programma& programma(int i) {
    static const Programma tabella[] = {
        {"edi1", &*ElaboratoreTesti1, 160},     {"edi2", &*ElaboratoreTesti2, 161},
        {"edg", &*ElaboratoreGrafico, 162},     {"edg2", &*ElaboratoreGrafico2, 163},
        {"edm", &*ElaboratoreMultimediale, 164}, {"edm2", &*ElaboratoreMultimediale2, 165},
    };
    return tabella[i];
}

const char* const kTagCampi[] = {"FILE", "FORM", "TITL", "REFN", "TYPE", "RIN"};

// The last component of a path split on "/" and on "\".
QString nomeFile(const QString& percorso) {
    const qsizetype p = qMax(percorso.lastIndexOf(QLatin1Char('/')), percorso.lastIndexOf(QLatin1Char('\\')));
    return percorso.mid(p + 1);
}

QString cartellaFile(const QString& percorso) {
    const qsizetype p = qMax(percorso.lastIndexOf(QLatin1Char('/')), percorso.lastIndexOf(QLatin1Char('\\')));
    return p < 0 ? QString() : percorso.left(p) + QLatin1Char('/');
}

}  // namespace

fmObje::fmObje(QWidget* parent) : EditorCornice(membroObje(), parent) {
    resize(780, 560);
    CostruisciCampi();
    CostruisciAnteprima();
    Disponi();
    CollegaOggetto();
    QWidget* ordine[] = {Text1[kFile], Command3,   Text1[kForm], Text1[kTitl], Text1[kRefn], Text1[kType],
                         Text1[kRin],  Check1,     Command1[0],  List1(0),     Command4[0],  Command4[1],
                         Command4[2],  Command4[3], Command4[4], Command4[5],  Command4[6],  VScroll1,
                         Command2[0],  Command2[1], Command2[2]};
    for (std::size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);
    Text1[kFile]->setFocus();
}

void fmObje::CostruisciCampi() {
    // FILE keeps its path in the long text, without a length limit.
    auto* file = Nuovo<QLineEdit>(Frame1, QStringLiteral("Text1_0"));
    file->setProperty("Tag", QStringLiteral("NoLimit"));
    Text1.insert(kFile, file);
    RegistraControllo(file);
    for (int i = kForm; i <= kRin; ++i)
        AggiungiCampo(i, QString::fromLatin1(kTagCampi[i]), i == kType ? kRefn : -1);
    AggiungiElenco(0, QStringLiteral("NOTE"), 2, kNote);
    NuoviDellaMatrice<QLabel>(Label2, this, QStringLiteral("Label2"), {6, 7});
    Command3 = new QPushButton(QStringLiteral("&File"), Frame1);
    Command3->setObjectName(QStringLiteral("Command3"));
    Frame2 = Nuovo<QGroupBox>(this, QStringLiteral("Frame2"));
}

void fmObje::CostruisciAnteprima() {
    WebBrowser1 = new AnteprimaOggetto(this);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(5, 400);
    VScroll1->setSingleStep(5);
    VScroll1->setPageStep(25);
    VScroll1->setValue(100);
    LabelZoom = new QLabel(QStringLiteral("100%"), this);
    LabelZoom->setObjectName(QStringLiteral("LabelZoom"));
    LabelZoom->setMinimumWidth(LabelZoom->fontMetrics().horizontalAdvance(QStringLiteral("400%")) + 4);

    const QStyle::StandardPixmap disegni[] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView,
                                              QStyle::SP_DesktopIcon,            QStyle::SP_DirIcon,
                                              QStyle::SP_MediaPlay,              QStyle::SP_MediaVolume};
    for (int i = 0; i < 7; ++i) {
        auto* b = Nuovo<QPushButton>(this, QStringLiteral("Command4_%1").arg(i));
        if (i < 6) {
            b->setIcon(style()->standardIcon(disegni[i]));
            b->setIconSize(QSize(28, 28));
            b->setFixedSize(41, 41);   // 615 twips
        } else {
            b->setText(QStringLiteral("Default"));
        }
        Command4.insert(i, b);
    }
}

// Left: the file and its description, the cataloguing frame, the notes. Right: the
// preview with its zoom, the program buttons.
void fmObje::Disponi() {
    auto* campi = new QGridLayout(Frame1);
    campi->addWidget(Command3, 0, 0);
    campi->addWidget(Text1[kFile], 0, 1);
    campi->addWidget(Label2[kForm], 1, 0);
    campi->addWidget(Text1[kForm], 1, 1);
    campi->addWidget(Label2[kTitl], 2, 0);
    campi->addWidget(Text1[kTitl], 2, 1);
    auto* catalogo = new QGridLayout(Frame2);
    for (int i = kRefn; i <= kRin; ++i) {
        catalogo->addWidget(Label2[i], i - kRefn, 0);
        catalogo->addWidget(Text1[i], i - kRefn, 1);
    }
    QHBoxLayout* cambio = RigaCambio(Label2[7]);
    catalogo->addLayout(cambio, 3, 0, 1, 2);
    auto* noteBox = new QHBoxLayout;
    auto* noteTesta = new QVBoxLayout;
    noteTesta->addWidget(Command1[0]);
    noteTesta->addStretch();
    noteBox->addLayout(noteTesta);
    noteBox->addWidget(List1(0), 1);
    List1(0)->setMinimumHeight(60);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(Frame1);
    sinistra->addWidget(Frame2);
    sinistra->addLayout(noteBox, 1);

    auto* anteprima = new QHBoxLayout;
    anteprima->addWidget(WebBrowser1, 1);
    auto* zoomBox = new QVBoxLayout;
    zoomBox->addWidget(VScroll1, 1);
    zoomBox->addWidget(LabelZoom);
    anteprima->addLayout(zoomBox);
    auto* programmi = new QGridLayout;
    for (int i = 0; i < 6; ++i) programmi->addWidget(Command4[i], i / 3, i % 3);
    programmi->addWidget(Command4[6], 2, 0, 1, 3);
    auto* programmiRiga = new QHBoxLayout;
    programmiRiga->addStretch();
    programmiRiga->addLayout(programmi);
    programmiRiga->addStretch();
    auto* destra = new QVBoxLayout;
    destra->addLayout(anteprima, 1);
    destra->addLayout(programmiRiga);

    auto* mezzo = new QHBoxLayout;
    mezzo->addLayout(sinistra, 3);
    mezzo->addLayout(destra, 2);
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(RigaIdentita(Label2[6]));
    tutto->addLayout(mezzo, 1);
    tutto->addLayout(RigaComandi());
}

void fmObje::CollegaOggetto() {
    connect(Text1[kFile], &QLineEdit::textChanged, this, [this] { Text1_Change(kFile); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Down enlarges, as the value grows. An inverted appearance would move the handle away
    // from a click on the track: the track's pages step the value, not the handle.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, LabelZoom,
            [this](int v) { LabelZoom->setText(QStringLiteral("%1%").arg(v)); });
    for (int i = 0; i < 7; ++i) connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
}

// ---- Load -----------------------------------------------------------------------------------

void fmObje::CaricaRecord() {
    WebBrowser1->Mostra(QString());
    ModoOggetto = quint8(AperturaData().modo);
    IconePulsanti();
    ChiusuraDaComando = 0;
    // The frame's captions (the commands, the ID's) with the editor's own.
    Ritraduci();
    if (AperturaData().modo == ModoFinestra::Nuovo) {
        ControlloLabel5->setText(QStringLiteral("O") + QString::number(LeggiContatore(3)));
        NuovoRecord = true;
    } else if (AperturaData().modo == ModoFinestra::NuovaRiga) {
        Frame2->setEnabled(false);
        ControlloLabel5->setText(AperturaData().id);
        genitoreNuovo_ = GenitoreNuovo();
    } else if (!CaricaEsistente()) {
        return;
    }
    AzzeraCambi();
    TestoModificato = 0;
    const QString id = Label5();
    // Only an object that lives under another record's row is edited in context; a record
    // of its own, however it was opened (a pointer's "open" too), is the record's editor.
    if (!InLinea()) {
        setWindowTitle(NomeTag(QStringLiteral("OBJE")) + QLatin1Char(' ') + id);
        RegistraCronologia(id, QString());
    } else {
        setWindowTitle(NomeTag(QStringLiteral("OBJE")) + QLatin1Char(' ') + VocStr(131) + QLatin1Char(' ') + id);
        if (!id.isEmpty()) RegistraCronologia(id, QStringLiteral("OBJE"));
    }
}

Variante fmObje::GenitoreNuovo() const {
    // The OBJE row of the new object goes where the caller says: a person editor's
    // new family-and-person object under the marker, else the link key of the window
    // below, or the row it was opened on when this window is alone.
    const bool famIndi = FinestraSotto() == Editor(TipoRecord::Indi) && AperturaData().azione == 10 &&
                         FormEditor.size() >= 2 &&
                         !uguale(FormEditor[FormEditor.size() - 2]->ControlloAttivo(), "Command1");
    if (famIndi) return Variante(MarcatoreFamIndi);
    if (SopraAltraFinestra() && ChiaveCollegamento.haValore() && !ChiaveCollegamento.toString().isEmpty())
        return ChiaveCollegamento;
    return AperturaData().chiave;
}

// An object that exists, inline under its OBJE row or a record of its own; false when
// the archive of the selection could not be opened again (nothing is loaded).
bool fmObje::CaricaEsistente() {
    NuovoRecord = false;
    bool archivio = true;
    if (SolaInPila()) {
        const EsitoContesto contesto = ContestoSelezione();
        InContesto = contesto.campo;
        archivio = contesto.archivio;
    }
    const QString id = AperturaData().id;
    QString genitore;
    qint64 p = 0;
    if (InContesto && ChiaveDaVariante(AperturaData().chiave, &p) && p > 0) {
        // An inline object: the rows of its OBJE row, whoever opened it.
        caricatoInContesto_ = true;
        chiaveCaricata_ = p;
        genitore = QString::number(p);
        Frame2->setEnabled(false);
    } else {
        genitore = id;
    }
    if (!archivio) return false;
    if (AperturaData().Intero() || SelezioneSegueLista == 0 || AperturaData().azione == 3) {
        const std::vector<RigaRecord> righe =
            caricatoInContesto_ ? LeggiRigheSottoalbero(id, chiaveCaricata_) : LeggiRigheRecord(id);
        ControlloLabel5->setText(id);
        LeggiRighe(righe, genitore);
    }
    return true;
}

void fmObje::LeggiRighe(const std::vector<RigaRecord>& righe, const QString& genitore) {
    auto testo = [](const RigaRecord& r) { return r.testo.isNull() ? QString() : r.testo.toString(); };
    qint64 chiaveData = 0;
    for (const RigaRecord& r : righe) {
        const bool sotto = r.prop.compare(genitore, Qt::CaseInsensitive) == 0;
        int campo = -1;
        for (int i = kFile; i <= kRin; ++i)
            if (r.tipo.compare(QLatin1String(kTagCampi[i]), Qt::CaseInsensitive) == 0) campo = i;
        if (campo == kType) {
            if (Chiave(kRefn) == 0 || r.prop != QString::number(Chiave(kRefn))) continue;
        } else if (campo >= 0 && !sotto) {
            continue;
        }
        if (campo >= 0) {
            // A second row of the tag: the later one shows, locked.
            if (Chiave(campo) != 0) Text1[campo]->setEnabled(false);
            Text1[campo]->setText(campo == kFile ? (r.nota.isNull() ? QString() : r.nota.toString()) : testo(r));
            ImpostaChiaveCaricata(campo, r.chiave);
            if (campo == kRefn) {
                Text1[kType]->clear();
                ImpostaChiaveCaricata(kType, 0);
            }
            if (campo == kFile && BuonFile(Text1[kFile]->text(), false, false, false))
                WebBrowser1->Mostra(Text1[kFile]->text());
            continue;
        }
        if (uguale(r.tipo, "NOTE") && sotto) {
            // A row holding both a pointer and a text is neither kind: it is left alone.
            if (!r.testo.isNull() && !r.nota.isNull()) continue;
            QListWidget* l = List1(0);
            const QString voce = !r.testo.isNull() ? r.testo.toString()
                                                   : QStringLiteral("(N%1)").arg(VoceSelezionata(l) + 1);
            SelezionaVoce(l, AggiungiVoce(l, voce, r.chiave));
            ImpostaChiaveCaricata(kNote, r.chiave);
        } else if (uguale(r.tipo, "CHAN") && sotto) {
            ChiaveChan = r.chiave;
        } else if (uguale(r.tipo, "DATE") && ChiaveChan != 0 && r.prop == QString::number(ChiaveChan)) {
            Label1->setText(ComponiDate(Variante::DaDb(r.testo), Variante::DaDb(r.data1), Variante::DaDb(r.data2), Variante::DaDb(r.nota)));
            chiaveData = r.chiave;
            ImpostaChiaveCaricata(kData, r.chiave);
        } else if (uguale(r.tipo, "TIME") && chiaveData != 0 && r.prop == QString::number(chiaveData)) {
            Label6->setText(testo(r));
            ImpostaChiaveCaricata(kOra, r.chiave);
        }
    }
}

void fmObje::Traduci() {
    for (int i = kForm; i <= kRin; ++i) Label2[i]->setText(NomeTag(QString::fromLatin1(kTagCampi[i])));
    Command1[0]->setText(QLatin1Char('&') + NomeTag(QStringLiteral("NOTE")));
    Check1->setText(QLatin1Char('&') + NomeTag(QStringLiteral("CHAN")));
    Frame2->setTitle(VocStr(346));
    for (int i = 0; i < 6; ++i) Command4[i]->setToolTip(VocStr(programma(i).testo));
}

// ---- Fields ---------------------------------------------------------------------------------

void fmObje::Text1_GotFocus(int Index) {
    PrefissoCatalogo = Text1[Index]->text().left(3);
    FuocoCatalogo(Index >= kFile && Index <= kRin ? QString::fromLatin1(kTagCampi[Index]) : QString(), Index, Command2[2]);
}

void fmObje::AvvisaNomeVuoto() {
    Chiedi({.testo = 32, .icona = 2, .parametri = {windowTitle(), DidascaliaNelTesto(Command3->text())}});
}

bool fmObje::Controlli() { return EditorCornice::Controlli() && ControllaRiferimento(kRefn, kType); }

// ---- Salva ----------------------------------------------------------------------------------

Variante fmObje::GenitoreOggetto() const {
    if (!InLinea()) return Variante(Label5());
    if (ChiaveOggetto != 0) return Variante(qlonglong(ChiaveOggetto));
    if (caricatoInContesto_) return Variante(qlonglong(chiaveCaricata_));
    return genitoreNuovo_;
}

bool fmObje::SalvaEditor() {
    if (inNota_ && !SalvaDaCollegamento) SalvaPerNotaInterna = true;
    const bool fatto = SalvaCornice();
    SalvaPerNotaInterna = false;
    return fatto;
}

bool fmObje::SalvataggioParzialeRichiesto() const {
    // Unlike the other editors, working in context alone does not stop the save.
    return SalvaDaCollegamento || (InContesto && SalvaPerNotaInterna);
}

void fmObje::ScriviNome(Variante& genitore) {
    const QString id = IdInSalvataggio();
    nuovaChiaveOggetto_ = 0;
    genitore = GenitoreOggetto();
    genitoreScrittura_ = genitore;
    if (FlagInScrittura(kFile) == 0) return;
    const QString percorso = Text1[kFile]->text();
    const QString titolo = Text1[kTitl]->text().trimmed();
    const bool record = id.startsWith(QLatin1Char('O'), Qt::CaseInsensitive);
    const qint64 chiave = ChiaveInScrittura(kFile);
    if (chiave != 0) {
        FermaSeAnnullato(SalvaNota(id, genitore, true, qint32(chiave), percorso, QStringLiteral("FILE"), false));
        if (record) DopoIlCommit([id, titolo] { AggiornaRigaSelettore(3, id, titolo, 2); });
        return;
    }
    if (vuoto(percorso)) return;
    if (NuovoRecord) {
        // The counter, the naming FILE row and (below) the rest stand or fall together.
        AvanzaContatore(3);
        const RigaScritta nome = SalvaNota(id, genitore, true, 0, percorso, QStringLiteral("FILE"), true);
        genitore = nome.genitore;
        ImpostaChiaveInScrittura(kFile, ChiaveScritta(nome));
        if (record && ModoOggetto != 2) DopoIlCommit([id, titolo] { AggiungiRigaSelettore(3, titolo, id); });
        return;
    }
    if (ModoOggetto == 2 && ChiaveOggetto == 0) {
        Variante padre = genitore;
        nuovaChiaveOggetto_ = ChiaveScritta(SalvaTag(id, padre, true, QStringLiteral("{&%$~}"), QStringLiteral("OBJE"), 0));
        genitore = Variante(qlonglong(nuovaChiaveOggetto_));
        genitoreScrittura_ = genitore;
    }
    const RigaScritta file = SalvaNota(id, genitore, true, 0, percorso, QStringLiteral("FILE"), false);
    genitore = file.genitore;
    ImpostaChiaveInScrittura(kFile, ChiaveScritta(file));
    if (record && ModoOggetto == 3) DopoIlCommit([id, titolo] { AggiornaRigaSelettore(3, id, titolo, 2); });
}

void fmObje::ScriviAltreParti(Variante& genitore) {
    const QString id = IdInSalvataggio();
    for (int i : {kForm, kTitl}) {
        if (FlagInScrittura(i) == 0) continue;
        Variante g = genitore;
        ScriviCampo(id, g, i, Text1[i]->text(), QString::fromLatin1(kTagCampi[i]));
    }
    if (FlagInScrittura(kTitl) != 0 && ModoOggetto <= 1 && !NuovoRecord) {
        const QString titolo = Text1[kTitl]->text().trimmed();
        DopoIlCommit([id, titolo] { AggiornaRigaSelettore(3, id, titolo, 2); });
    }
    if (FlagInScrittura(kRefn) != 0 || FlagInScrittura(kType) != 0) {
        if (FlagInScrittura(kRefn) != 0) {
            Variante g = genitore;
            ScriviCampo(id, g, kRefn, Text1[kRefn]->text(), QStringLiteral("REFN"));
        }
        const qint64 refn = ChiaveInScrittura(kRefn);
        // TYPE lives under REFN: without a REFN row it has none either (a blanked REFN
        // took its TYPE with it).
        if (refn != 0) {
            Variante g = Variante(qlonglong(refn));
            ScriviCampo(id, g, kType, Text1[kType]->text(), QStringLiteral("TYPE"));
        } else {
            ImpostaChiaveInScrittura(kType, 0);
        }
    }
    if (FlagInScrittura(kRin) != 0) {
        Variante g = genitore;
        ScriviCampo(id, g, kRin, Text1[kRin]->text(), QStringLiteral("RIN"));
    }
}

std::optional<QDateTime> fmObje::TimbroSalvataggio() {
    // An inline object has no change date of its own.
    if (InLinea()) return std::nullopt;
    return EditorCornice::TimbroSalvataggio();
}

void fmObje::DopoSalvataggio() {
    EditorCornice::DopoSalvataggio();
    if (nuovaChiaveOggetto_ != 0) {
        ChiaveOggetto = nuovaChiaveOggetto_;
        ChiaveCollegamento = Variante(qlonglong(ChiaveOggetto));
        nuovaChiaveOggetto_ = 0;
    }
    if (Chiave(kFile) != 0) NuovoRecord = false;
}

void fmObje::ChiudiDopoSalvataggio() {
    const QString id = Label5();
    if (ModoOggetto != 2) AggiornaPulsantiSelettore(3);
    EsitoFinestra& esito = EsitoInCorso();
    esito.aggiorna = CollegatoInContesto;
    const bool cambiato = (id.startsWith(QLatin1Char('O'), Qt::CaseInsensitive) || SopraAltraFinestra() ||
                           (ArchivioCambiato() && SelezioneRecord)) &&
                          QualcheFlag();
    esito.modificato = cambiato ? 1 : 0;
    if (cambiato) esito.aggiorna = true;
    // The caller finds the object's row in the outcome.
    esito.chiave = Variante(qlonglong(ChiaveOggetto));
    accept();
}

// ---- The Nota button ------------------------------------------------------------------------

void fmObje::Command1_Click(int Index) {
    inNota_ = true;
    EditorCornice::Command1_Click(Index);
    inNota_ = false;
}

// ---- File, preview and programs -------------------------------------------------------------

void fmObje::MostraFile(const QString& percorso) {
    WebBrowser1->Mostra(percorso);
    WebBrowser1->ImpostaZoom(VScroll1->value());
}

void fmObje::Command3_Click() {
    FileRequest r;
    r.title = VocStr(295);
    r.folder = CartellaOggettiSessione;
    if (r.folder.isEmpty()) {
        // The data folder's own "Oggetti", made here if the data folders were never laid
        // out: a dialog given a missing folder opens its parent with the name typed in.
        r.folder = CartellaDati + QStringLiteral("/Oggetti/");
        if (!CartellaDati.isEmpty()) QDir().mkpath(r.folder);
    }
    r.filter = VocStr(10781) + QStringLiteral("|*");
    QString scelto;
    if (!presenter().chooseFile(r, &scelto) || scelto.isEmpty()) return;
    const QFileInfo info(scelto);
    if (!info.exists() || info.isDir()) return;
    CartellaOggettiSessione = cartellaFile(scelto);
    Text1[kFile]->setText(scelto);
    const QString nome = nomeFile(scelto);
    const qsizetype p = nome.lastIndexOf(QLatin1Char('.')) + 1;   // 0 without a "."
    if (vuoto(Text1[kTitl]->text()) && p >= 2) Text1[kTitl]->setText(nome.left(p - 1).trimmed());
    if (vuoto(Text1[kForm]->text())) Text1[kForm]->setText(nome.mid(p).trimmed());
    MostraFile(scelto);
}

void fmObje::VScroll1_Change() { WebBrowser1->ImpostaZoom(VScroll1->value()); }

void fmObje::Command4_Click(int Index) {
    if (Index < 0 || Index > 6) return;
    const QString file = Text1[kFile]->text();
    if (Index == 6) {
        // The desktop's handler for the file's type; ApriConProgramma refuses to run a
        // program or a script, and hands an address to the desktop.
        if (BuonFile(file, false, false, false)) ApriConProgramma(file);
        return;
    }
    const Programma& riga = programma(Index);
    if (BuonFile(*riga.variabile, false, false, false)) {
        AvviaProgramma(*riga.variabile, file);
        return;
    }
    const QString scelto = ScegliProgramma(Index);
    if (scelto.isEmpty() || !QFileInfo::exists(scelto)) return;
    *riga.variabile = scelto;
    SalvaImpostazione(SezioneGenerale, QString::fromLatin1(riga.chiave));
    TrovaIconePulsanti(Index, scelto);
}

void fmObje::IconePulsanti() {
    for (int i = 0; i < 6; ++i) {
        const QString percorso = *programma(i).variabile;
        if (!percorso.isEmpty() && QFileInfo(percorso).isFile()) TrovaIconePulsanti(i, percorso);
    }
}

void fmObje::TrovaIconePulsanti(int Index, const QString& Percorso) {
    QPushButton* b = Command4.value(Index);
    if (!b) return;
    const QIcon icona = QFileIconProvider().icon(QFileInfo(Percorso));
    b->setIcon(icona);
    b->setProperty("Programma", Percorso);
}

EsitoFinestra ApriFinestraOggetto(const Apertura& apertura) {
    return ApriModale<fmObje>(apertura);
}

}  // namespace stirpo
