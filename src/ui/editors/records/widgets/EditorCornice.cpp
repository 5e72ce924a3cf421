#include "ui/editors/records/widgets/EditorCornice.h"
#include "store/Finestre.h"

#include "dates/Condivise.h"
#include "dates/Date.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Elimina.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/Transazioni.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/windows/fmOrtografia.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/RigheSelettore.h"
#include "windows/Selezione.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace stirpo {

namespace {

bool vuoto(const QString& t) { return t.trimmed().isEmpty(); }

}  // namespace

EditorCornice::MostraPopBut& EditorCornice::PopBut() {
    static MostraPopBut mostra = [](EditorCornice& editor, QPoint punto) {
        return MostraMenuPopBut(punto, editor);
    };
    return mostra;
}

EditorCornice::EditorCornice(const MembroCornice& membro, QWidget* parent)
    : EditorRecord(membro.tipo, membro.nome, parent), membro_(membro) {
    CambioAggiunto = true;
    cambi_.assign(size_t(qMax(membro.parti, 0)), {0, 0});

    ControlloLabel5 = Nuovo<QLabel>(this, QStringLiteral("Label5"));
    for (int i = 0; i < 4; ++i) {
        auto* b = Nuovo<QPushButton>(this, QStringLiteral("Command2_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        Command2 << b;
    }
    Command2[2]->setEnabled(false);
    Command2[3]->setVisible(membro.controlla);
    Frame1 = Nuovo<QGroupBox>(this, QStringLiteral("Frame1"));
    if (membro.flagData >= 0) {
        Check1 = Nuovo<QCheckBox>(this, QStringLiteral("Check1"));
        connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
        Label1 = Nuovo<EtichettaSegnalata>(this, QStringLiteral("Label1"));
        Label6 = Nuovo<EtichettaSegnalata>(this, QStringLiteral("Label6"));
        connect(Label1, &EtichettaSegnalata::testoImpostato, this, [this] { ImpostaFlag(membro_.flagData, 1); });
        connect(Label6, &EtichettaSegnalata::testoImpostato, this, [this] { ImpostaFlag(membro_.flagOra, 1); });
        RegistraControllo(Label1);
        RegistraControllo(Label6);
    }
    RegistraControllo(ControlloLabel5);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) { SeguiFuocoCornice(ora); });
}

EditorCornice::~EditorCornice() = default;

// ---- The change table -----------------------------------------------------------------

qint32 EditorCornice::Flag(int i) const { return i >= 0 && size_t(i) < cambi_.size() ? qint32(cambi_[size_t(i)][0]) : 0; }
qint64 EditorCornice::Chiave(int i) const { return i >= 0 && size_t(i) < cambi_.size() ? cambi_[size_t(i)][1] : 0; }

void EditorCornice::ImpostaFlag(int i, qint32 valore) {
    if (i >= 0 && size_t(i) < cambi_.size()) cambi_[size_t(i)][0] = valore;
}

bool EditorCornice::QualcheFlag() const {
    for (const auto& c : cambi_)
        if (c[0] != 0) return true;
    return false;
}

bool EditorCornice::ModificheDaSalvare() const {
    if (QualcheFlag()) return true;
    return std::any_of(elenchi_.cbegin(), elenchi_.cend(), [](const Elenco& e) { return SceltaInAttesa(e.lista); });
}

void EditorCornice::AzzeraCambi() {
    for (auto& c : cambi_) c[0] = 0;
}

void EditorCornice::ImpostaChiaveCaricata(int i, qint64 chiave) {
    if (i >= 0 && size_t(i) < cambi_.size()) cambi_[size_t(i)][1] = chiave;
}

qint64 EditorCornice::ChiaveInScrittura(int i) const {
    return i >= 0 && size_t(i) < lavoro_.size() ? lavoro_[size_t(i)][1] : 0;
}

void EditorCornice::ImpostaChiaveInScrittura(int i, qint64 chiave) {
    if (i >= 0 && size_t(i) < lavoro_.size()) lavoro_[size_t(i)][1] = chiave;
}

void EditorCornice::ImpostaFlagInScrittura(int i, qint32 valore) {
    if (i >= 0 && size_t(i) < lavoro_.size()) lavoro_[size_t(i)][0] = valore;
}

qint32 EditorCornice::FlagInScrittura(int i) const {
    return i >= 0 && size_t(i) < lavoro_.size() ? qint32(lavoro_[size_t(i)][0]) : 0;
}

// ---- Controls ---------------------------------------------------------------------------

QLineEdit* EditorCornice::AggiungiCampo(int indice, const QString& tag, int genitore) {
    auto* t = Nuovo<QLineEdit>(Frame1, QStringLiteral("Text1_%1").arg(indice));
    t->setProperty("Tag", tag);
    auto* l = Nuovo<QLabel>(Frame1, QStringLiteral("Label2_%1").arg(indice));
    l->setBuddy(t);
    Text1.insert(indice, t);
    Label2.insert(indice, l);
    campi_.insert(indice, Campo{tag, genitore});
    connect(t, &QLineEdit::textChanged, this, [this, indice] { Text1_Change(indice); });
    RegistraControllo(t);
    return t;
}

ListaCollegamenti* EditorCornice::AggiungiElenco(int indice, const QString& tag, int tipoCollegato, int parte) {
    auto* b = Nuovo<QPushButton>(this, QStringLiteral("Command1_%1").arg(indice));
    b->setProperty("Tag", QString::number(tipoCollegato));
    connect(b, &QPushButton::clicked, this, [this, indice] { Command1_Click(indice); });
    auto* l = Nuovo<ListaCollegamenti>(this, QStringLiteral("List1_%1").arg(indice));
    l->setProperty("Tag", QString::number(tipoCollegato));
    connect(l, &QListWidget::itemDoubleClicked, this, [this, indice] { List1_DblClick(indice); });
    Command1.insert(indice, b);
    elenchi_.insert(indice, Elenco{tag, tipoCollegato, parte, l});
    return l;
}

QLabel* EditorCornice::AggiungiCollegamentoSingolo(int indice, const QString& tag, int tipoCollegato, int parte) {
    auto* l = Nuovo<QLabel>(this, QStringLiteral("Label3_%1").arg(indice));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(80);
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    RegistraControllo(l);
    auto* b = Nuovo<QPushButton>(this, QStringLiteral("Command4_%1").arg(indice));
    b->setProperty("Tag", QString::number(tipoCollegato));
    connect(b, &QPushButton::clicked, this, [this, indice] { Command4_Click(indice); });
    Etichetta3.insert(indice, l);
    Command4.insert(indice, b);
    singoli_.insert(indice, Singolo{tag, parte});
    return l;
}

QString EditorCornice::Label3(int i) const {
    const QLabel* l = Etichetta3.value(i);
    return l ? l->text() : QString();
}

void EditorCornice::ImpostaLabel3(int i, const QString& testo) {
    QLabel* l = Etichetta3.value(i);
    if (!l) return;
    l->setText(testo);
    ImpostaFlag(singoli_.value(i).parte, 1);
}

void EditorCornice::ScriviCollegamentoSingolo(int indice) {
    const auto it = singoli_.constFind(indice);
    if (it == singoli_.cend() || FlagInScrittura(it->parte) == 0) return;
    const QString id = idSalvataggio_;
    Variante g(id);
    ScriviCampo(id, g, it->parte, Label3(indice), it->tag);
}

QListWidget* EditorCornice::List1(int i) {
    const auto it = elenchi_.constFind(i);
    return it == elenchi_.cend() ? nullptr : it->lista;
}

QString EditorCornice::VoceList1(int i) const {
    const auto it = elenchi_.constFind(i);
    if (it == elenchi_.cend()) return {};
    const QListWidgetItem* v = it->lista->currentItem();
    return v ? v->text() : QString();
}

QString EditorCornice::IdInLinea(int) const { return Label5(); }

// ---- Load -------------------------------------------------------------------------------

void EditorCornice::CaricaRecord() {
    if (membro_.regolaChiusura) ChiusuraDaComando = 0;
    for (auto& c : cambi_) c = {0, 0};
    TraduciCornice();
    Traduci();
    if (!AperturaData().Nuovo()) {
        NuovoRecord = false;
        const QString id = AperturaData().id;
        idCarico_ = id;
        if (AperturaData().Intero() || SelezioneSegueLista == 0 || AperturaData().azione == 3) {
            for (const RigaRecord& r : LeggiRigheRecord(id)) Distribuisci(r);
            ControlloLabel5->setText(id);
        }
        if (!Label5().isEmpty()) RegistraCronologia(Label5(), QString());
        AzzeraCambi();
        TestoModificato = 0;
    } else {
        ControlloLabel5->setText(QString(membro_.lettera) + QString::number(LeggiContatore(membro_.tipo)));
        NuovoRecord = true;
    }
    setWindowTitle(NomeTag(membro_.tagRecord) + QLatin1Char(' ') + Label5());
}

void EditorCornice::TraduciCornice() {
    for (auto it = campi_.cbegin(); it != campi_.cend(); ++it) Label2[it.key()]->setText(NomeTag(it->tag));
    for (auto it = elenchi_.cbegin(); it != elenchi_.cend(); ++it)
        Command1[it.key()]->setText(QLatin1Char('&') + NomeTag(it->tag));
    for (auto it = singoli_.cbegin(); it != singoli_.cend(); ++it)
        Command4[it.key()]->setText(QLatin1Char('&') + NomeTag(it->tag));
    if (Check1) Check1->setText(NomeTag(QStringLiteral("CHAN")));
    // Salva, Chiudi, Catalogo and Controlla are the same in every member.
    const int comandi[] = {328, 329, 326, 105};
    for (int i = 0; i < 3 + int(membro_.controlla); ++i) Command2[i]->setText(VocStr(comandi[i]));
    if (didascaliaId_) didascaliaId_->setText(VocStr(327));
    if (didascaliaAlle_) didascaliaAlle_->setText(VocStr(325));
}

void EditorCornice::Traduci() {}

void EditorCornice::Distribuisci(const RigaRecord& r) {
    const QString& id = idCarico_;
    if (DistribuisciCampo(r) || DistribuisciElenco(r) || DistribuisciSingolo(r) || DistribuisciRiga(r)) return;
    if (membro_.flagData < 0) return;
    if (r.tipo.compare(QLatin1String("CHAN"), Qt::CaseInsensitive) == 0 && r.prop.compare(id, Qt::CaseInsensitive) == 0) {
        ChiaveChan = r.chiave;
    } else if (r.tipo.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0 && ChiaveChan != 0 &&
               r.prop == QString::number(ChiaveChan)) {
        Label1->setText(ComponiDate(Variante::DaDb(r.testo), Variante::DaDb(r.data1),
                                    Variante::DaDb(r.data2), Variante::DaDb(r.nota)));
        chiaveDataCambio_ = r.chiave;
        cambi_[size_t(membro_.flagData)][1] = r.chiave;
    } else if (r.tipo.compare(QLatin1String("TIME"), Qt::CaseInsensitive) == 0 && chiaveDataCambio_ != 0 &&
               r.prop == QString::number(chiaveDataCambio_)) {
        Label6->setText(r.testo.toString());
        cambi_[size_t(membro_.flagOra)][1] = r.chiave;
    }
}

bool EditorCornice::DistribuisciCampo(const RigaRecord& r) {
    const QString& id = idCarico_;
    for (auto it = campi_.cbegin(); it != campi_.cend(); ++it) {
        if (r.tipo.compare(it->tag, Qt::CaseInsensitive) != 0) continue;
        const QString padre = it->genitore < 0 ? id : QString::number(Chiave(it->genitore));
        if (r.prop.compare(padre, Qt::CaseInsensitive) != 0) continue;
        const int i = it.key();
        // A second row of a single-valued tag: the later one shows, locked.
        if (Chiave(i) != 0) Text1[i]->setEnabled(false);
        Text1[i]->setText(r.testo.isNull() ? QString() : r.testo.toString());
        cambi_[size_t(i)][1] = r.chiave;
        // Only a sub-field under the row shown now is listed.
        for (auto s = campi_.cbegin(); s != campi_.cend(); ++s) {
            if (s->genitore != i) continue;
            Text1[s.key()]->clear();
            cambi_[size_t(s.key())][1] = 0;
        }
        return true;
    }
    return false;
}

bool EditorCornice::DistribuisciElenco(const RigaRecord& r) {
    const QString& id = idCarico_;
    for (auto it = elenchi_.cbegin(); it != elenchi_.cend(); ++it) {
        if (!ElencoDelRecord(it.key())) continue;
        if (r.tipo.compare(it->tag, Qt::CaseInsensitive) != 0 || r.prop.compare(id, Qt::CaseInsensitive) != 0) continue;
        // A row holding both a pointer and a text is neither kind: it is left alone.
        if (!r.testo.isNull() && !r.nota.isNull()) return true;
        QListWidget* l = it->lista;
        const QString testo = !r.testo.isNull()
                                  ? r.testo.toString()
                                  : QStringLiteral("(%1%2)").arg(it->tag.left(1)).arg(VoceSelezionata(l) + 1);
        const int v = AggiungiVoce(l, testo, r.chiave);
        SelezionaVoce(l, v);
        if (it->parte >= 0 && size_t(it->parte) < cambi_.size()) cambi_[size_t(it->parte)][1] = r.chiave;
        return true;
    }
    return false;
}

bool EditorCornice::DistribuisciSingolo(const RigaRecord& r) {
    if (r.prop.compare(idCarico_, Qt::CaseInsensitive) != 0) return false;
    for (auto it = singoli_.cbegin(); it != singoli_.cend(); ++it) {
        if (r.tipo.compare(it->tag, Qt::CaseInsensitive) != 0) continue;
        if (Chiave(it->parte) != 0) Command4[it.key()]->setEnabled(false);
        ImpostaLabel3(it.key(), r.testo.isNull() ? QString() : r.testo.toString());
        ImpostaChiaveCaricata(it->parte, r.chiave);
        return true;
    }
    return false;
}

// ---- Focus, fields and the change date ---------------------------------------------------

void EditorCornice::SeguiFuocoCornice(QWidget* ora) {
    if (!ora || !isAncestorOf(ora)) return;
    for (auto it = Text1.cbegin(); it != Text1.cend(); ++it)
        if (it.value() == ora) return Text1_GotFocus(it.key());
    if (Check1 && ora == Check1) return Check1_GotFocus();
    for (auto it = Command1.cbegin(); it != Command1.cend(); ++it)
        if (it.value() == ora) return Command1_GotFocus(it.key());
    for (auto it = Command4.cbegin(); it != Command4.cend(); ++it)
        if (it.value() == ora) return Check1_GotFocus();
    AltroFuoco(ora);
}

void EditorCornice::Text1_Change(int Index) {
    ImpostaFlag(Index, 1);
    PrefissoCatalogo = Text1[Index]->text().left(3);
}

void EditorCornice::Text1_GotFocus(int Index) {
    PrefissoCatalogo = Text1[Index]->text().left(3);
    FuocoCatalogo(campi_.value(Index).tag, Index, Command2[2]);
    if (membro_.controlla) Command2[3]->setEnabled(false);
}

void EditorCornice::Check1_GotFocus() {
    Command2[2]->setEnabled(false);
    ImpostaIndiceCatalogo(-1);
    if (membro_.controlla) Command2[3]->setEnabled(false);
}

void EditorCornice::Command1_GotFocus(int) { Check1_GotFocus(); }

void EditorCornice::Check1_Click() {
    if (Check1) SpuntaCambio(Check1->isChecked(), Label1, Label6);
}

std::optional<QDateTime> EditorCornice::TimbroSalvataggio() {
    if (!ScriveTutto() || membro_.flagData < 0 || !Label1) return std::nullopt;
    return MomentoDaTimbrare(Flag(membro_.flagData) != 0, Label1);
}

// ---- Activation and closing ------------------------------------------------------------------

bool EditorCornice::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) PosizionaFinestraRecord();
    return EditorRecord::event(e);
}

void EditorCornice::done(int r) {
    // QueryUnload: a close box (not Salva) of the only window on the stack cancels.
    if (membro_.regolaChiusura && SolaInPila() && ChiusuraDaComando == 0) EsitoInCorso().annullato = 1;
    SalvaDaCollegamento = false;
    CollegatoInContesto = false;
    EditorRecord::done(r);
}

// ---- The buttons ------------------------------------------------------------------------------

void EditorCornice::Command2_Click(int Index) {
    // Command2(3): the spelling check of the box in use.
    if (Index != 3) return ComandoEditore(Index, [this] { SalvaEditor(); });
    if (QWidget* casella = CasellaControllo()) SpellChecker(casella);
}

bool EditorCornice::ControllaRiferimento(int refn, int type) {
    if (!vuoto(Text1[refn]->text()) || vuoto(Text1[type]->text())) return true;
    Chiedi({.testo = 32, .icona = 2, .parametri = {DidascaliaNelTesto(Label2[type]->text()), DidascaliaNelTesto(Label2[refn]->text())}});
    return false;
}

bool EditorCornice::SalvaParziale() {
    const bool prima = SalvaDaCollegamento;
    SalvaDaCollegamento = true;
    const bool fatto = SalvaEditor();
    SalvaDaCollegamento = prima;
    // The save is one step of the action that asked for it, which goes by the value
    // returned: a refusal leaves no cancel behind for the steps and windows after it.
    if (!fatto) PassoConcluso(0);
    return fatto;
}

bool EditorCornice::SalvaCornice() {
    if (!Controlli()) {
        // Refused by the sub-record of a pane alone, the record waits and the next action
        // starts afresh.
        PassoConcluso(RiquadroRifiutato() ? 0 : 1);
        return false;
    }
    Command2[0]->setEnabled(false);
    idSalvataggio_ = Label5();
    const EsitoComandoSalva esito = SalvaDaComando(SalvataggioParzialeRichiesto(), [this] {
        dopo_.clear();
        differiti_.clear();
        lavoro_.clear();
        Command2[0]->setEnabled(true);
    });
    // A partial save that wrote every change leaves none to ask about at closing.
    if (esito == EsitoComandoSalva::Parziale) {
        if (SalvataggioConfermato()) AzzeraCambi();
        else ImpostaFlag(ParteNome(), 0);
    }
    if (esito == EsitoComandoSalva::Intero) ChiudiDopoSalvataggio();
    return esito != EsitoComandoSalva::NonScritto;
}

EditorCornice::EsitoRiquadro EditorCornice::SalvaRiquadro(const std::function<EsitoRiquadro()>& controlla,
                                                          const std::function<void()>& scrivi,
                                                          const std::function<void()>& applica,
                                                          const QString& procedura) {
    const EsitoRiquadro esito = controlla();
    if (esito != EsitoRiquadro::Scrivi) return esito;
    const EsitoPasso scritto = SalvaInTransazione(scrivi, procedura);
    if (scritto == EsitoPasso::Errore) return EsitoRiquadro::Errore;
    if (scritto != EsitoPasso::Fatto) return EsitoRiquadro::Rifiutato;
    applica();
    return EsitoRiquadro::Scrivi;
}

QString EditorCornice::ScriviConRiquadro(bool riquadro, const std::function<void()>& scrivi,
                                         const std::function<bool()>& elimina, bool& eliminati) {
    if (riquadro) scrivi();
    const QString id = EditorCornice::ScriviRecord();
    eliminati = ScriveTutto() && elimina();
    return id;
}

bool EditorCornice::SalvataggioParzialeRichiesto() const { return InContesto || SalvaDaCollegamento; }

QString EditorCornice::IdRecord() const {
    // A new record has nothing in the archive to check before its first save.
    return NuovoRecord && Chiave(ParteNome()) == 0 ? QString() : Label5();
}

QString EditorCornice::ScriviRecord() {
    ScartaModifiche();
    lavoro_ = cambi_;
    dopo_.clear();
    differiti_.clear();
    const QString id = idSalvataggio_;
    Variante genitore(id);
    ScriviNome(genitore);
    if (!ScriveTutto()) return id;
    ScriviAltreParti(genitore);
    for (auto it = elenchi_.cbegin(); it != elenchi_.cend(); ++it) {
        if (!ElencoDelRecord(it.key())) continue;
        Variante padre = GenitoreElenco(it.key(), id);
        const EsitoElencoCollegamenti esito = SalvaElencoCollegamenti(*this, id, it.key(), it->tag, padre, &differiti_[it.key()]);
        FermaSeAnnullato(esito.esito);
        if (it->parte >= 0 && size_t(it->parte) < lavoro_.size()) lavoro_[size_t(it->parte)][0] = esito.scritto;
    }
    return id;
}

void EditorCornice::ScriviNome(Variante& genitore) {
    genitore = Variante(idSalvataggio_);
    const int parte = ParteNome();
    if (FlagInScrittura(parte) != 0) ScriviRigaNome(parte, campi_.value(parte).tag, Text1[parte]->text());
}

void EditorCornice::ScriviAltreParti(Variante&) {
    const QString id = idSalvataggio_;
    // A naming part among the fields was written by ScriviNome in its own step.
    if (campi_.contains(ParteNome())) ImpostaFlagInScrittura(ParteNome(), 0);
    for (auto it = campi_.cbegin(); it != campi_.cend(); ++it) {
        const int i = it.key();
        if (FlagInScrittura(i) == 0) continue;
        // A sub-field goes under its parent's row, also one written by this save.
        Variante padre = it->genitore < 0 ? Variante(id) : Variante(qlonglong(ChiaveInScrittura(it->genitore)));
        if (it->genitore >= 0 && ChiaveInScrittura(it->genitore) == 0) {
            // Its parent has no row: a blank sub-field is just dropped, a filled one was refused.
            if (ChiaveInScrittura(i) == 0) continue;
        }
        ScriviCampo(id, padre, i, Text1[i]->text(), it->tag);
    }
}

void EditorCornice::ScriviCampo(const QString& id, Variante& genitore, int parte, const QString& testo,
                               const QString& tag) {
    ImpostaChiaveInScrittura(parte, ScriviValore(id, genitore, ChiaveInScrittura(parte), testo, tag));
}

qint64 EditorCornice::ScriviValore(const QString& id, Variante& genitore, qint64 chiave, const QString& testo,
                                   const QString& tag) {
    if (vuoto(testo)) {
        if (chiave == 0) return 0;
        // Its parent's deletion may have taken it already.
        if (ChiaveEsistente(id, chiave)) EliminaRiga(id, chiave);
        return 0;
    }
    const qint32 nuova = ChiaveScritta(SalvaTag(id, genitore, true, testo, tag, qint32(chiave)));
    return chiave == 0 ? nuova : chiave;
}

void EditorCornice::ScriviCampoSotto(const QString& id, std::array<qint64, 2>& parte, qint64 padre,
                                     const QString& testo, const QString& tag) {
    if (parte[0] == 0) return;
    // A filled field whose parent has no row was refused by the checks.
    if (padre == 0 && !vuoto(testo)) return;
    Variante genitore{qlonglong(padre)};
    parte[1] = ScriviValore(id, genitore, parte[1], testo, tag);
}

void EditorCornice::ScriviRigaNome(int parte, const QString& tag, const QString& testo) {
    const QString id = idSalvataggio_;
    const int tipo = membro_.tipo;
    const QString titolo = testo.trimmed();
    const qint64 chiave = ChiaveInScrittura(parte);
    if (chiave == 0 && NuovoRecord) {
        AvanzaContatore(tipo);
        ScriviRigaNominante(id, tag, PassoPrincipale, testo);
        ImpostaChiaveInScrittura(parte, PassoPrincipale);
        DopoIlCommit([tipo, id, titolo] { AggiungiRigaSelettore(tipo, titolo, id); });
        return;
    }
    Variante g(id);
    const qint32 nuova = ChiaveScritta(SalvaTag(id, g, true, testo, tag, qint32(chiave)));
    if (chiave == 0) ImpostaChiaveInScrittura(parte, nuova);
    DopoIlCommit([tipo, id, titolo] { AggiornaRigaSelettore(tipo, id, titolo, 2); });
}


void EditorCornice::EliminaRiga(const QString& idRecord, qint64 chiave) {
    if (RigaProtetta(idRecord, chiave)) {
        // The save's transaction is rolled back and the save ends refused.
        Chiedi({.testo = 11, .icona = 2});
        throw Annullamento{};
    }
    EliminaSottoalbero(idRecord, chiave);
    RegistraModifica();
}

EsitoScrittura EditorCornice::RegistraScrittura(EsitoScrittura esito) {
    if (esito.modificato) RegistraModifica();
    return esito;
}

void EditorCornice::DopoSalvataggio() {
    ConfermaModifiche();
    cambi_ = lavoro_;
    for (auto it = differiti_.cbegin(); it != differiti_.cend(); ++it) ApplicaCambiElenco(List1(it.key()), it.value());
    for (const auto& f : dopo_) f();
}

void EditorCornice::ChiudiDopoSalvataggio() {
    AggiornaPulsantiSelettore(membro_.tipo);
    EsitoFinestra& esito = EsitoInCorso();
    esito.aggiorna = CollegatoInContesto;
    const bool fuori = SolaInPila() && FonteSelezione < 5 && ScrittoFuoriRecord();
    // A refresh already due (the archive opened for this window, a window above it
    // changed the archive, or this window's own saves did) or a record picked counts when
    // a field changed.
    const bool dovuto = ArchivioCambiato() || SelezioneRecord || Modificato();
    const bool cambiato = fuori || (dovuto && QualcheFlag());
    esito.modificato = cambiato ? 1 : 0;
    if (cambiato) esito.aggiorna = true;
    else if (!fuori && !dovuto && SopraAltraFinestra()) esito.annullato = 1;
    accept();
}

// ---- Links ----------------------------------------------------------------------------------

bool EditorCornice::NomeVuoto() const {
    const QLineEdit* t = Text1.value(ParteNome());
    return t && vuoto(t->text());
}

bool EditorCornice::Controlli() {
    if (!NomeVuoto()) return true;
    AvvisaNomeVuoto();
    return false;
}

void EditorCornice::AvvisaNomeVuoto() {
    Chiedi({.testo = MessaggioNomeVuoto()});
}

void EditorCornice::AvvisaCampoVuoto(const QString& campo, quint8 icona) {
    Chiedi({.testo = 32, .icona = icona, .parametri = {windowTitle(), campo}});
    PassoConcluso(1);
}

QHBoxLayout* EditorCornice::RigaIdentita(QLabel* didascalia) {
    didascaliaId_ = didascalia;
    auto* riga = new QHBoxLayout;
    riga->addWidget(didascalia);
    riga->addWidget(ControlloLabel5);
    riga->addStretch();
    return riga;
}

QHBoxLayout* EditorCornice::RigaCambio(QLabel* alle) {
    didascaliaAlle_ = alle;
    auto* riga = new QHBoxLayout;
    riga->addWidget(Check1);
    riga->addWidget(Label1);
    riga->addWidget(alle);
    riga->addWidget(Label6);
    riga->addStretch();
    return riga;
}

QGridLayout* EditorCornice::GrigliaCampi(std::initializer_list<int> parti, QWidget* riquadro) {
    auto* g = riquadro ? new QGridLayout(riquadro) : new QGridLayout;
    int riga = 0;
    for (int i : parti) {
        g->addWidget(Label2[i], riga, 0);
        g->addWidget(Text1[i], riga, 1);
        ++riga;
    }
    return g;
}

QVBoxLayout* EditorCornice::ColonnaElenco(int indice, QWidget* riquadro) {
    auto* colonna = riquadro ? new QVBoxLayout(riquadro) : new QVBoxLayout;
    colonna->addWidget(Command1[indice]);
    colonna->addWidget(elenchi_.value(indice).lista);
    return colonna;
}

QHBoxLayout* EditorCornice::RigaComandi() {
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    for (QPushButton* b : Command2) riga->addWidget(b);
    return riga;
}

void EditorCornice::DisponiColonna(QLabel* didascalia, std::initializer_list<PezzoColonna> pezzi) {
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(RigaIdentita(didascalia));
    for (const PezzoColonna& p : pezzi) {
        if (p.riga) tutto->addLayout(p.riga, p.allungamento);
        else tutto->addWidget(p.controllo, p.allungamento);
    }
    tutto->addLayout(RigaComandi());
}

void EditorCornice::Command1_Click(int Index) {
    if (NomeVuoto()) {
        AvvisaNomeVuoto();
        return;
    }
    if (NuovoRecord && !SalvaParziale()) return;
    QPushButton* b = Command1.value(Index);
    if (!b) return;
    const QPoint punto = b->mapToGlobal(QPoint(0, b->height()));
    const quint8 azione = PopBut()(*this, punto);
    if (SoloSottomenu == 1) {
        SoloSottomenu = 0;
        return;
    }
    const Elenco e = elenchi_.value(Index);
    const int v = VoceSelezionata(e.lista);
    const QString voce = v >= 0 ? e.lista->item(v)->text() : QString();
    int tipo;
    // The record that holds the inline row the action works on.
    QString titolare;
    Variante chiave;   // the inline row OPEN works on
    if (azione == 10 || (azione == 3 && voce.startsWith(QLatin1Char('(')))) {
        titolare = IdInLinea(Index);
        tipo = TipoInLinea(Index);
        InContesto = true;
        if (azione == 3) {
            chiave = Variante(qlonglong(ItemData(e.lista, v)));
            CambiaSelezione({.chiave = chiave});
        }
        ChiaveCollegamento = GenitoreInLinea(Index, titolare);
        TagCollegamento = e.tag;
    } else {
        tipo = b->property("Tag").toInt();
    }
    bool salvato = true;
    if (azione == 10) {
        if (!ConfermaAzioneLegame(titolare)) return;
        // The save keeps the window open (the action works in context) and writes what
        // the question said it would; refused, it stops the action.
        if (SalvaPrimaDiInserire(Index)) salvato = SalvaDopoConferma([this] { return SalvaParziale(); });
    }
    if (salvato) {
        const EsitoFinestra esito = Riceve(NuovoCollegatoDaEditor(*this, quint8(tipo), azione, 0, Index, titolare, chiave));
        // The record picked from the archive joins the list, not written yet.
        if (azione == 2) AggiungiScelto(e.lista, esito.scelto);
        if (!CollegatoInContesto) CollegatoInContesto = InContesto;
    }
    InContesto = false;
}

void EditorCornice::Command4_Click(int Index) {
    QPushButton* b = Command4.value(Index);
    if (!b) return;
    if (NomeVuoto()) {
        AvvisaNomeVuoto();
        return;
    }
    if (NuovoRecord) {
        // Whether the opener refreshes is the window's closing's to say: the link's popup
        // starts with no refresh due.
        SalvaDaCollegamento = true;
        const bool salvato = SalvaEditor();
        SalvaDaCollegamento = false;
        if (!salvato) return;
    }
    const quint8 azione = PopBut()(*this, b->mapToGlobal(QPoint(0, b->height())));
    if (SoloSottomenu == 1) {
        SoloSottomenu = 0;
        return;
    }
    const EsitoFinestra esito = Riceve(NuovoCollegatoDaEditor(*this, quint8(b->property("Tag").toInt()), azione, 1, Index));
    // The record picked from the archive is the label's link.
    if (azione == 2 && !esito.scelto.isEmpty()) ImpostaLabel3(Index, esito.scelto);
    if (!CollegatoInContesto) CollegatoInContesto = InContesto;
    InContesto = false;
}

void EditorCornice::List1_DblClick(int Index) { ApriVoceList1(Index); }

void EditorCornice::ApriVoceList1(int Index, quint8 azione) {
    const Elenco e = elenchi_.value(Index);
    ApriVoceElenco(e.lista, {.tipo = e.tipo, .azione = azione, .tagInLinea = e.tag, .tipoInLinea = TipoInLinea(Index),
                             .idInLinea = IdInLinea(Index), .chiamante = Tipo()});
}

}  // namespace stirpo
