#include "ui/editors/records/fmHead.h"

#include "dates/Condivise.h"
#include "dates/Date.h"
#include "dates/MemoriaData.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Elimina.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/Transazioni.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/RigheSelettore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stirpo {

namespace {

MembroCornice membroHead() {
    return {.tipo = 5, .nome = NomeFinestra(Editor(TipoRecord::Head)), .tagRecord = QStringLiteral("HEAD"),
            .lettera = QLatin1Char('H'), .parti = 22, .pagina = QStringLiteral("fmHead.htm")};
}

bool vuoto(const QString& t) { return t.trimmed().isEmpty(); }

// The parent of a part that hangs under the record itself.
constexpr qint64 kRecord = -1;
bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The tag of each part's row (the catalogue's tag of a text field).
const char* const kTag[22] = {"SOUR", "VERS", "NAME", "CORP", "ADDR", "PHON", "DATA", "COPR", "DEST", "FILE", "COPR",
                              "VERS", "FORM", "CHAR", "VERS", "LANG", "FORM", "DATE", "DATE", "SUBM", "SUBN", "NOTE"};
// The tag whose name captions each text part.
const char* const kEtichetta[17] = {"SOUR", "VERS", "NAME", "CORP", "ADDR", "PHON", "DATA", "COPR", "DEST",
                                    "FILE", "COPR", "GEDC", "FORM", "CHAR", "VERS", "LANG", "FORM"};

const QStringList& vociDest() {
    static const QStringList voci = {QStringLiteral("Borsa di Radicario Caffè"), QStringLiteral("Esportazione"),
                                     QStringLiteral("Back up"), QStringLiteral("ANSTFILE"), QStringLiteral("TempleReady")};
    return voci;
}

}  // namespace

fmHead::fmHead(QWidget* parent) : EditorCornice(membroHead(), parent) {
    resize(720, 640);
    for (int i = 0; i <= kPlacForm; ++i)
        if (i != kDest) Campo(i, kTag[i]);
    Combo1 = Nuovo<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    // A destination typed rather than chosen is a change too.
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { ImpostaFlag(kDest, 1); });
    RegistraControllo(Combo1);
    auto* etichettaDest = Nuovo<QLabel>(this, QStringLiteral("Label2_8"));
    etichettaDest->setBuddy(Combo1);
    Label2.insert(kDest, etichettaDest);
    auto* etichettaId = Nuovo<QLabel>(this, QStringLiteral("Label2_17"));
    Label2.insert(17, etichettaId);
    for (int s = 0; s < 2; ++s) {
        Command3[size_t(s)] = Nuovo<QPushButton>(this, QStringLiteral("Command3_%1").arg(s));
        connect(Command3[size_t(s)], &QPushButton::clicked, this, [this, s] { Command3_Click(s); });
        Label4[size_t(s)] = Nuovo<EtichettaSegnalata>(this, QStringLiteral("Label4_%1").arg(s));
        Label4[size_t(s)]->setFrameShape(QFrame::StyledPanel);
        Label4[size_t(s)]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const int parte = s == 0 ? kDataDati : kDataInvio;
        connect(Label4[size_t(s)], &EtichettaSegnalata::testoImpostato, this, [this, parte] { ImpostaFlag(parte, 1); });
        RegistraControllo(Label4[size_t(s)]);
    }
    QLabel* subm = AggiungiCollegamentoSingolo(0, QStringLiteral("SUBM"), 6, kSubm);
    QLabel* subn = AggiungiCollegamentoSingolo(1, QStringLiteral("SUBN"), 7, kSubn);
    AggiungiElenco(0, QStringLiteral("NOTE"), 2, kNote);
    DisponiCampi(subm, subn);
}

void fmHead::DisponiCampi(QLabel* subm, QLabel* subn) {
    // One field per row, the sub-fields of SOUR set to the right; DEST with the notes.
    auto* g = new QGridLayout(Frame1);
    int riga = 0;
    auto fila = [&](int parte, int rientro) {
        g->addWidget(Label2[parte], riga, rientro);
        g->addWidget(Text1[parte], riga, rientro + 1, 1, 4 - rientro);
        ++riga;
    };
    fila(kSour, 0);
    fila(kVers, 1);
    fila(kName, 1);
    fila(kCorp, 1);
    fila(kAddr, 2);
    fila(kPhon, 2);
    fila(kData, 1);
    g->addWidget(Command3[0], riga, 2);
    g->addWidget(Label4[0], riga, 3, 1, 2);
    ++riga;
    fila(kCoprDati, 2);
    g->addWidget(Label2[kDest], riga, 0);
    g->addWidget(Combo1, riga, 1, 1, 2);
    g->addLayout(ColonnaElenco(0), riga, 3, 3, 2);
    ++riga;
    g->addWidget(Command3[1], riga, 0);
    g->addWidget(Label4[1], riga, 1, 1, 2);
    ++riga;
    auto* collegamenti = new QHBoxLayout;
    collegamenti->addWidget(Command4[0]);
    collegamenti->addWidget(subm, 1);
    collegamenti->addWidget(Command4[1]);
    collegamenti->addWidget(subn, 1);
    g->addLayout(collegamenti, riga, 0, 1, 3);
    ++riga;
    fila(kFile, 0);
    fila(kCopr, 0);
    auto coppia = [&](int a, int b) {
        g->addWidget(Label2[a], riga, 0);
        g->addWidget(Text1[a], riga, 1, 1, 1);
        g->addWidget(Label2[b], riga, 2);
        g->addWidget(Text1[b], riga, 3, 1, 2);
        ++riga;
    };
    coppia(kGedcVers, kGedcForm);
    coppia(kChar, kCharVers);
    fila(kLang, 0);
    fila(kPlacForm, 0);

    auto* comandi = new QHBoxLayout;
    comandi->addWidget(Command2[0]);
    comandi->addWidget(Label2[17]);
    comandi->addWidget(ControlloLabel5);
    comandi->addStretch();
    comandi->addWidget(Command2[2]);
    comandi->addWidget(Command2[1]);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(Frame1, 1);
    tutto->addLayout(comandi);
}

QLineEdit* fmHead::Campo(int parte, const char* tag) {
    auto* t = Nuovo<QLineEdit>(Frame1, QStringLiteral("Text1_%1").arg(parte));
    t->setProperty("Tag", QString::fromLatin1(tag));
    auto* l = Nuovo<QLabel>(Frame1, QStringLiteral("Label2_%1").arg(parte));
    l->setBuddy(t);
    Text1.insert(parte, t);
    Label2.insert(parte, l);
    connect(t, &QLineEdit::textChanged, this, [this, parte] { Text1_Change(parte); });
    RegistraControllo(t);
    return t;
}

void fmHead::Traduci() {
    for (int i = 0; i <= kPlacForm; ++i) Label2[i]->setText(NomeTag(QString::fromLatin1(kEtichetta[i])));
    Label2[kPlacForm]->setText(NomeTag(QStringLiteral("FORM")) + QLatin1Char(' ') + NomeTag(QStringLiteral("PLAC")));
    Label2[17]->setText(VocStr(327));
    Command3[0]->setText(QLatin1Char('&') + VocStr(374));
    Command3[1]->setText(QLatin1Char('&') + VocStr(375));
}

// ---- Load ------------------------------------------------------------------------------------

void fmHead::CaricaRecord() {
    ChiaveGedc.clear();
    ChiavePlac.clear();
    DateHead = {};
    ScritteHead = {};
    Combo1->clear();
    Combo1->addItems(vociDest());
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    EditorCornice::CaricaRecord();
    AzzeraCambiHead();
}

void fmHead::MostraParte(int parte, const RigaRecord& r, bool daNota) {
    const QVariant& valore = daNota ? r.nota : r.testo;
    const QString testo = valore.isNull() ? QString() : valore.toString();
    const bool seconda = Chiave(parte) != 0;
    if (parte == kDest) {
        if (seconda) Combo1->setEnabled(false);
        Combo1->setEditText(testo);
    } else {
        if (seconda) Text1[parte]->setEnabled(false);
        Text1[parte]->setText(testo);
    }
    ImpostaChiaveCaricata(parte, r.chiave);
}

void fmHead::MostraData(int slot, const RigaRecord& r) {
    const int parte = slot == 0 ? kDataDati : kDataInvio;
    if (Chiave(parte) != 0) Command3[size_t(slot)]->setEnabled(false);
    DateHead[size_t(slot)] = Variante::DaDb(r.testo);
    DateHead[size_t(slot + 2)] = Variante::DaDb(r.data1);
    DateHead[size_t(slot + 4)] = Variante::DaDb(r.data2);
    ScritteHead[size_t(slot)] = Variante::DaDb(r.nota);
    Label4[size_t(slot)]->setText(ComponiDate(DateHead[size_t(slot)], DateHead[size_t(slot + 2)], DateHead[size_t(slot + 4)],
                                              ScritteHead[size_t(slot)]));
    ImpostaChiaveCaricata(parte, r.chiave);
}

bool fmHead::DistribuisciRiga(const RigaRecord& r) {
    const bool record = r.prop.compare(IdCaricato(), Qt::CaseInsensitive) == 0;
    auto sotto = [&r, this](int parte) { return Chiave(parte) != 0 && r.prop == QString::number(Chiave(parte)); };
    auto sottoChiave = [&r](const QString& chiave) { return !chiave.isEmpty() && r.prop == chiave; };
    const QString& t = r.tipo;
    if (uguale(t, "SOUR") && record) MostraParte(kSour, r, true);
    else if (uguale(t, "VERS") && sotto(kSour)) MostraParte(kVers, r, false);
    else if (uguale(t, "VERS") && sottoChiave(ChiaveGedc)) MostraParte(kGedcVers, r, false);
    else if (uguale(t, "VERS") && sotto(kChar)) MostraParte(kCharVers, r, false);
    else if (uguale(t, "NAME") && sotto(kSour)) MostraParte(kName, r, false);
    else if (uguale(t, "CORP") && sotto(kSour)) MostraParte(kCorp, r, false);
    else if (uguale(t, "ADDR") && sotto(kCorp)) MostraParte(kAddr, r, false);
    else if (uguale(t, "PHON") && sotto(kCorp)) MostraParte(kPhon, r, false);
    else if (uguale(t, "DATA") && sotto(kSour)) MostraParte(kData, r, false);
    else if (uguale(t, "DEST") && record) MostraParte(kDest, r, false);
    else if (uguale(t, "FILE") && record) MostraParte(kFile, r, true);
    else if (uguale(t, "COPR") && record) MostraParte(kCopr, r, false);
    else if (uguale(t, "COPR") && sotto(kData)) MostraParte(kCoprDati, r, false);
    else if (uguale(t, "GEDC")) ChiaveGedc = QString::number(r.chiave);
    else if (uguale(t, "PLAC")) ChiavePlac = QString::number(r.chiave);
    else if (uguale(t, "FORM") && sottoChiave(ChiaveGedc)) MostraParte(kGedcForm, r, false);
    else if (uguale(t, "FORM") && sottoChiave(ChiavePlac)) MostraParte(kPlacForm, r, false);
    else if (uguale(t, "CHAR") && record) MostraParte(kChar, r, false);
    else if (uguale(t, "LANG") && record) MostraParte(kLang, r, false);
    else if (uguale(t, "DATE") && sotto(kData)) MostraData(0, r);
    else if (uguale(t, "DATE") && record) MostraData(1, r);
    else return false;
    return true;
}

// ---- Dates, focus and the catalogue ------------------------------------------------------------

void fmHead::MemoriaDateHead(int Indice, bool Salva) {
    if (Indice < 0 || Indice > 1) return;
    const auto i = size_t(Indice);
    MemoriaData(DateHead[i], DateHead[i + 2], DateHead[i + 4], ScritteHead[i], Salva);
}

void fmHead::ImpostaTestoData(int indice, const QString& testo) {
    if (indice == 0 || indice == 1) Label4[size_t(indice)]->setText(testo);
}

void fmHead::Command3_Click(int Index) {
    // The date dialog takes the date of the button pressed, which the value names.
    Command3[size_t(Index)]->setFocus();
    ApriDataDelRecord(Chiave(Index == 0 ? kDataDati : kDataInvio), Index);
}

void fmHead::Text1_GotFocus(int Index) {
    EditorCornice::Text1_GotFocus(Index);
    TagCatalogo = QString::fromLatin1(kTag[Index]);
}

void fmHead::Combo1_GotFocus() {
    // The catalogue fills the field that has the focus: here the combo (part 8).
    PrefissoCatalogo = Combo1->currentText().left(3);
    FuocoCatalogo(QStringLiteral("DEST"), kDest, Command2[2]);
}

void fmHead::Combo1_Click() { ImpostaFlag(kDest, 1); }

bool fmHead::ImpostaTestoControllo(const QString& nome, const QString& testo) {
    // DEST has no Text1 of its own: its number names the combo.
    if (nome.compare(QLatin1String("Combo1"), Qt::CaseInsensitive) == 0 ||
        nome.compare(QLatin1String("Text1_8"), Qt::CaseInsensitive) == 0) {
        Combo1->setEditText(testo);
        ImpostaFlag(kDest, 1);
        return true;
    }
    return EditorCornice::ImpostaTestoControllo(nome, testo);
}

void fmHead::AltroFuoco(QWidget* ora) {
    if (ora == Combo1 || Combo1->isAncestorOf(ora)) return Combo1_GotFocus();
    if (ora == Command3[0] || ora == Command3[1]) {
        Command2[2]->setEnabled(false);
        ImpostaIndiceCatalogo(-1);
    }
    if (ora == List1(0)) Command2[2]->setEnabled(false);
}

// ---- Buttons ------------------------------------------------------------------------------------

void fmHead::Command2_Click(int Index) {
    if (Index != 1) return EditorCornice::Command2_Click(Index);
    if (!ConfermaChiusura()) return;
    // Chiudi leaves the caller's refresh flag as it is.
    ChiusuraDaComando = 1;
    EsitoInCorso().annullato = 1;
    reject();
}

bool fmHead::NomeVuoto() const { return vuoto(Text1[kSour]->text()) || vuoto(Text1[kChar]->text()); }

void fmHead::AvvisaNomeVuoto() {
    const bool sour = vuoto(Text1[kSour]->text());
    AvvisaCampoVuoto(Label2[sour ? kSour : kChar]->text(), sour ? 1 : 2);
}

// ---- Salva ---------------------------------------------------------------------------------------

bool fmHead::Controlli() {
    struct Regola {
        bool rifiuta;
        QString p1, p2;
    };
    const auto testo = [this](int i) { return Text1[i]->text(); };
    const Regola regole[] = {
        {vuoto(testo(kSour)), windowTitle(), Label2[kSour]->text()},
        {!vuoto(testo(kAddr)) && vuoto(testo(kCorp)), Label2[kAddr]->text(), Label2[kCorp]->text()},
        {!vuoto(testo(kPhon)) && vuoto(testo(kCorp)), Label2[kPhon]->text(), Label2[kCorp]->text()},
        {!vuoto(testo(kCoprDati)) && vuoto(testo(kData)), Label2[kCoprDati]->text(), Label2[kData]->text()},
        {!vuoto(Label4[0]->text()) && vuoto(testo(kData)), Command3[0]->text(), Label2[kData]->text()},
        {vuoto(testo(kChar)), windowTitle(), Label2[kChar]->text()},
    };
    for (const Regola& r : regole) {
        if (!r.rifiuta) continue;
        Chiedi({.testo = 32, .icona = 2, .parametri = {r.p1, r.p2}});
        return false;
    }
    return true;
}

bool fmHead::SalvaEditor() {
    // SalvaCornice leaves the step's outcome afresh.
    protettoRifiutato_ = false;
    gedcScrittura_ = ChiaveGedc;
    placScrittura_ = ChiavePlac;
    return SalvaCornice();
}

void fmHead::ScriviNome(Variante& genitore) {
    const QString id = IdInSalvataggio();
    genitore = Variante(id);
    if (FlagInScrittura(kSour) == 0) return;
    const QString testo = Text1[kSour]->text();
    const QString titolo = Text1[kFile]->text().trimmed();
    const qint64 chiave = ChiaveInScrittura(kSour);
    Variante g(id);
    if (chiave == 0 && NuovoRecord) {
        AvanzaContatore(5);
        ImpostaChiaveInScrittura(kSour, ChiaveScritta(SalvaNota(id, g, true, 0, testo, QStringLiteral("SOUR"), true)));
        DopoIlCommit([id, titolo] { AggiungiRigaSelettore(5, titolo, id); });
    } else {
        const qint32 nuova = ChiaveScritta(SalvaNota(id, g, true, qint32(chiave), testo, QStringLiteral("SOUR"), false));
        if (chiave == 0) ImpostaChiaveInScrittura(kSour, nuova);
        DopoIlCommit([id, titolo] { AggiornaRigaSelettore(5, id, titolo, 2); });
    }
    ImpostaFlagInScrittura(kSour, 0);
}

void fmHead::ScriviParte(int parte, qint64 padre, const QString& testo) {
    if (FlagInScrittura(parte) == 0) return;
    const QString id = IdInSalvataggio();
    const qint64 chiave = ChiaveInScrittura(parte);
    if (vuoto(testo) && chiave != 0 && RigaProtetta(id, chiave)) {
        // A refusal of this row alone: the rest of the save goes on.
        Chiedi({.testo = 11, .icona = 2});
        protettoRifiutato_ = true;
        return;
    }
    // A filled sub-field whose parent has no row was refused by the checks.
    if (padre == 0 && !vuoto(testo)) return;
    Variante g = padre <= 0 ? Variante(id) : Variante(qlonglong(padre));
    ImpostaChiaveInScrittura(parte, ScriviValore(id, g, chiave, testo, QString::fromLatin1(kTag[parte])));
}

void fmHead::ScriviData(int slot, qint64 padre) {
    const int parte = slot == 0 ? kDataDati : kDataInvio;
    if (FlagInScrittura(parte) == 0) return;
    const QString id = IdInSalvataggio();
    const qint64 chiave = ChiaveInScrittura(parte);
    const bool senzaData = vuoto(Label4[size_t(slot)]->text()) || DateHead[size_t(slot)].toString().isEmpty();
    if (senzaData && chiave == 0) return;
    if (senzaData && RigaProtetta(id, chiave)) {
        Chiedi({.testo = 11, .icona = 2});
        protettoRifiutato_ = true;
        return;
    }
    Variante g = padre <= 0 ? Variante(id) : Variante(qlonglong(padre));
    const qint32 nuova = ChiaveScritta(SalvaData(id, g, 1, senzaData ? Variante() : DateHead[size_t(slot)],
                                                 DateHead[size_t(slot + 2)], DateHead[size_t(slot + 4)], qint32(chiave),
                                                 ScritteHead[size_t(slot)]));
    ImpostaChiaveInScrittura(parte, senzaData ? 0 : (chiave == 0 ? nuova : chiave));
}

// The row without value that holds GEDC's or PLAC's sub-rows: made when they are filled
// and missing, removed with them when they are emptied. Returns its key, 0 when none.
qint64 fmHead::Contenitore(const QString& chiave, const char* tag, bool pieno) {
    const QString id = IdInSalvataggio();
    if (pieno) {
        if (!chiave.isEmpty()) return chiave.toLongLong();
        Variante g(id);
        return ChiaveScritta(SalvaTag(id, g, true, MarcatoreSenzaValore, QString::fromLatin1(tag), 0));
    }
    if (chiave.isEmpty() || !ChiaveEsistente(id, chiave.toLongLong())) return 0;
    if (RigaProtetta(id, chiave.toLongLong())) {
        Chiedi({.testo = 11, .icona = 2});
        protettoRifiutato_ = true;
        return chiave.toLongLong();
    }
    EliminaRiga(id, chiave.toLongLong());
    return 0;
}

void fmHead::ScriviAltreParti(Variante&) {
    const QString id = IdInSalvataggio();
    auto testo = [this](int i) { return Text1[i]->text(); };
    const qint64 sour = ChiaveInScrittura(kSour);
    ScriviParte(kVers, sour, testo(kVers));
    ScriviParte(kName, sour, testo(kName));
    ScriviParte(kCorp, sour, testo(kCorp));
    if (!vuoto(testo(kCorp))) {
        ScriviParte(kAddr, ChiaveInScrittura(kCorp), testo(kAddr));
        ScriviParte(kPhon, ChiaveInScrittura(kCorp), testo(kPhon));
    }
    ScriviParte(kData, sour, testo(kData));
    if (!vuoto(testo(kData))) {
        ScriviData(0, ChiaveInScrittura(kData));
        ScriviParte(kCoprDati, ChiaveInScrittura(kData), testo(kCoprDati));
    }
    ScriviParte(kDest, kRecord, Combo1->currentText());
    ScriviData(1, kRecord);
    ScriviCollegamentoSingolo(0);
    ScriviCollegamentoSingolo(1);
    if (FlagInScrittura(kFile) != 0) {
        const qint64 chiave = ChiaveInScrittura(kFile);
        const QString file = testo(kFile);
        if (!(chiave == 0 && vuoto(file))) {
            Variante g(id);
            const qint32 nuova = ChiaveScritta(SalvaNota(id, g, true, qint32(chiave), file, QStringLiteral("FILE"), false));
            ImpostaChiaveInScrittura(kFile, vuoto(file) ? 0 : (chiave == 0 ? nuova : chiave));
        }
        const QString titolo = file.trimmed();
        DopoIlCommit([id, titolo] { AggiornaRigaSelettore(5, id, titolo, 2); });
    }
    ScriviParte(kCopr, kRecord, testo(kCopr));
    const bool gedc = !vuoto(testo(kGedcVers)) || !vuoto(testo(kGedcForm));
    const qint64 g = Contenitore(gedcScrittura_, "GEDC", gedc);
    gedcScrittura_ = g == 0 ? QString() : QString::number(g);
    if (gedc) {
        ScriviParte(kGedcVers, g, testo(kGedcVers));
        ScriviParte(kGedcForm, g, testo(kGedcForm));
    }
    ScriviParte(kChar, kRecord, testo(kChar));
    ScriviParte(kCharVers, ChiaveInScrittura(kChar), testo(kCharVers));
    ScriviParte(kLang, kRecord, testo(kLang));
    const bool plac = !vuoto(testo(kPlacForm));
    const qint64 p = Contenitore(placScrittura_, "PLAC", plac);
    placScrittura_ = p == 0 ? QString() : QString::number(p);
    if (plac) ScriviParte(kPlacForm, p, testo(kPlacForm));
}

void fmHead::DopoSalvataggio() {
    EditorCornice::DopoSalvataggio();
    ChiaveGedc = gedcScrittura_;
    ChiavePlac = placScrittura_;
    // Only a full save refuses a row of its own, and the window closes after it: the
    // refusal is its outcome.
    if (protettoRifiutato_) EsitoInCorso().annullato = 1;
}

EsitoFinestra ApriFinestraIntestazione(const Apertura& apertura) {
    return ApriModale<fmHead>(apertura);
}

}  // namespace stirpo
