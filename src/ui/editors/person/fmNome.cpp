#include "ui/editors/person/fmNome.h"

#include "dates/Condivise.h"
#include "editors/person/Condivise.h"
#include "editors/records/RigheRecord.h"
#include "platform/jet/ScrittureConfermate.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/Transazioni.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/DomandaChiusura.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Condivise.h"
#include "windows/SalvataggioNome.h"

#include <algorithm>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QPalette>

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A load that cannot go on: message 55 and the cancelled flag.
struct CaricamentoInterrotto {};

// The text shown when a change typed only into the full-name box is not saved.
constexpr int kMessaggioSoloRiga = 10630;
// The name is longer than the archive holds: ^1^ its characters, ^2^ the most.
constexpr int kMessaggioNomeLungo = 10635;
// "Enter the person's name first."
constexpr int kMessaggioNomeVuoto = 224;
// The key of a person's own name, held in Individuo.Nome.
constexpr qint64 kChiaveNome = 10000000;

// Label1 indices follow the boxes' order on screen: NPFX, GIVN, NICK, SPFX, SURN, NSFX.
constexpr int boxDiEtichetta[6] = {kNpfx, kGivn, kNick, kSpfx, kSurn, kNsfx};

// The tags of a tag tree that stand for the person itself.
bool tagDellaPersona(const ContestoNome& c, const QString& t) {
    const QString& k = c.chiaveCorrente;
    if (uguale(t, "NAME")) return k == QLatin1String("10000000");
    if (uguale(t, "SEX")) return k == QLatin1String("20000000");
    if (uguale(t, "INDI")) return !c.selezioneRecord;
    for (const char* p : {"CHIL", "HUSB", "WIFE", "ASSO", "ALIA"})
        if (uguale(t, p)) return true;
    return false;
}

}  // namespace

fmNome::fmNome(QWidget* parent) : QDialog(parent) {
    setObjectName(NomeFinestra(Editor(TipoRecord::Nome)));
    setModal(true);
    for (int i = 0; i < 6; ++i) {
        Text2[i] = Nuovo<QLineEdit>(this, QStringLiteral("Text2_%1").arg(i));
        // The composed line is checked as a whole, at the save.
        Text2[i]->setProperty("Tag", QStringLiteral("NoLimit"));
        connect(Text2[i], &QLineEdit::textChanged, this, [this, i] { Text2_Change(i); });
        connect(Text2[i], &QLineEdit::textEdited, this, [this, i] {
            digitato_ = true;
            Text2_Edited(i);
        });
    }
    // The labels after all the boxes: the nickname's box comes last.
    for (int i = 0; i < 6; ++i) {
        Label1[i] = Nuovo<QLabel>(this, QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setBuddy(Text2[boxDiEtichetta[i]]);
    }
    Label5 = Nuovo<QLineEdit>(this, QStringLiteral("Label5_0"));
    Label5->setProperty("Tag", QStringLiteral("NoLimit"));
    // Capital initials act on what the user types into the line, never on a line composed
    // from the parts.
    connect(Label5, &QLineEdit::textEdited, this, [this] {
        digitato_ = true;
        Label5_Change();
    });
    for (int i = 0; i < 2; ++i) {
        Label6[i] = Nuovo<QLabel>(this, QStringLiteral("Label6_%1").arg(i));
    }
    for (int i = 0; i < 3; ++i) {
        Frame[i] = Nuovo<QGroupBox>(this, QStringLiteral("Frame%1").arg(i + 1));
    }
    for (int i = 0; i < 3; ++i) {
        Option2[i] = Nuovo<QRadioButton>(Frame[2], QStringLiteral("Option2_%1").arg(i));
        connect(Option2[i], &QRadioButton::clicked, this, [this, i] {
            digitato_ = true;
            Option2_Click(i);
        });
    }
    Check1 = Nuovo<QCheckBox>(this, QStringLiteral("Check1"));
    Command1 = Nuovo<QPushButton>(this, QStringLiteral("Command1"));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Command2 = Nuovo<QPushButton>(this, QStringLiteral("Command2"));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    DisponiNome();
    registrazione_.Occupa(this);
}

void fmNome::DisponiNome() {
    // Given names (prefix, given, nickname), surname (prefix, surname), sex.
    auto* dati = new QGridLayout(Frame[0]);
    const int inDati[3] = {0, 1, 2};
    for (int r = 0; r < 3; ++r) {
        dati->addWidget(Label1[inDati[r]], r, 0);
        dati->addWidget(Text2[boxDiEtichetta[inDati[r]]], r, 1);
    }
    auto* cognome = new QGridLayout(Frame[1]);
    for (int r = 0; r < 2; ++r) {
        cognome->addWidget(Label1[3 + r], r, 0);
        cognome->addWidget(Text2[boxDiEtichetta[3 + r]], r, 1);
    }
    auto* sesso = new QVBoxLayout(Frame[2]);
    for (QRadioButton* o : Option2) sesso->addWidget(o);
    sesso->addStretch();

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(Frame[0], 0, 0, 1, 2);
    griglia->addWidget(Frame[2], 0, 2, 2, 1);
    griglia->addWidget(Frame[1], 1, 0, 1, 2);
    auto* suffisso = new QHBoxLayout;
    suffisso->addWidget(Label1[5]);
    suffisso->addWidget(Text2[kNsfx], 1);
    griglia->addLayout(suffisso, 2, 0, 1, 3);
    griglia->addWidget(Label5, 3, 0, 1, 3);
    auto* contesto = new QHBoxLayout;
    contesto->addWidget(Label6[1]);
    contesto->addWidget(Label6[0], 1);
    contesto->addWidget(Check1);
    griglia->addLayout(contesto, 4, 0, 1, 3);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    comandi->addWidget(Command1);
    comandi->addWidget(Command2);
    griglia->addLayout(comandi, 5, 0, 1, 3);
    griglia->setColumnStretch(1, 1);

    setTabOrder(Text2[kNpfx], Text2[kGivn]);
    setTabOrder(Text2[kGivn], Text2[kNick]);
    setTabOrder(Text2[kNick], Text2[kSpfx]);
    setTabOrder(Text2[kSpfx], Text2[kSurn]);
    setTabOrder(Text2[kSurn], Option2[0]);
    setTabOrder(Option2[0], Text2[kNsfx]);
    setTabOrder(Text2[kNsfx], Label5);
    setTabOrder(Label5, Check1);
    setTabOrder(Check1, Command1);
    setTabOrder(Command1, Command2);
}

fmNome::~fmNome() = default;

void fmNome::TraduciNome() {
    const char* const tag[6] = {"NPFX", "GIVN", "NICK", "SPFX", "SURN", "NSFX"};
    for (int i = 0; i < 6; ++i) Label1[i]->setText(QLatin1Char('&') + NomeTag(QString::fromLatin1(tag[i])));
    ImpostaDidascalie({{Command1, 328}, {Command2, 329}, {Label6[1], 327}, {Frame[0], 239}, {Frame[1], 240},
                       {Frame[2], 307}});
    Option2[0]->setText(QLatin1Char('&') + VocStr(236));
    Option2[1]->setText(QLatin1Char('&') + VocStr(237));
    Option2[2]->setText(QLatin1Char('&') + VocStr(244));
    Check1->setText(VocStr(653));
}

void fmNome::Carica() {
    modo_ = apertura_.modo;
    ImpostaSelezioneSegueLista(1);
    ChiusuraDaComando = 0;
    ImpostaCaratteriForm(this);
    TraduciNome();
    // As wide as the names need, as high as the layout with its fonts and captions: a
    // window made without a height showed with one the window system learnt late, and a
    // question centred on it stood far from it.
    resize(560, sizeHint().height());
    caricando_ = true;
    CaricaNome();
    caricando_ = false;
    if (contesto_.finestreInPila) ImpostaSessoFn();
    setWindowTitle(VocStr(311));
    RegistraCronologia(Label6[0]->text(), QStringLiteral("NAME"));
    Check1->setChecked(true);
}

void fmNome::Mostra() {
    Carica();
    if (!scaricata_) exec();
}

bool fmNome::LeggiPersona(const std::optional<PersonaLetta>& persona, qint64 chiaveNome) {
    if (!persona) return false;
    ChiaveRitorno = Variante(persona->id);
    Label6[0]->setText(ChiaveRitorno.toString());
    ImpostaSesso(persona->sesso);
    const QString& nome = persona->nome;
    const NomeDiviso d = DividiNomePersona(nome);
    MostraRiga(nome);
    if (!d.chiuso) {
        Text2[kGivn]->setText(d.parti[kGivn]);
        // The stored line stays in view, unchanged: a save must not cut it.
        MostraRiga(nome);
        throw CaricamentoInterrotto{};
    }
    CaricaParti(d, persona->id, chiaveNome);
    // The line as stored (a blank at its end included) until a part changes.
    MostraRiga(nome);
    SegnalaLunghezza();
    TestoModificato = 0;
    return true;
}

// The boxes from the split line, and from the part rows where the name has them: a part
// row the file gave (a suffix, a prefix the line does not show apart) wins over the split.
void fmNome::CaricaParti(const NomeDiviso& diviso, const QString& idRecord, qint64 chiaveNome) {
    const RighePartiNome righe = LeggiPartiNome(idRecord, chiaveNome);
    PartiDelNome parti = diviso.parti;
    for (int i = 0; i < 6; ++i)
        if (righe.chiave[i] != 0) parti[i] = righe.valore[i];
    // A prefix that has a row of its own is not shown twice.
    auto togliPrefisso = [&](int prefisso, int parte) {
        const QString p = parti[prefisso].trimmed();
        if (righe.chiave[prefisso] == 0 || righe.chiave[parte] != 0 || p.isEmpty()) return;
        if (parti[parte].startsWith(p + QLatin1Char(' '))) parti[parte] = parti[parte].mid(p.size() + 1).trimmed();
    };
    togliPrefisso(kNpfx, kGivn);
    togliPrefisso(kSpfx, kSurn);
    caricandoParti_ = true;
    for (int i = 0; i < 6; ++i)
        if (!parti[i].isEmpty()) Text2[i]->setText(parti[i]);
    caricandoParti_ = false;
    for (int i = 0; i < 6; ++i) {
        partiCaricate_[i] = Text2[i]->text();
        conRiga_[i] = righe.chiave[i] != 0;
    }
    nomeCaricato_ = true;
    chiaveNome_ = chiaveNome;
}

PartiNomeDaScrivere fmNome::PartiCambiate(qint64 chiaveNome) const {
    if (!nomeCaricato_ || chiaveNome != chiaveNome_) return {};
    PartiDelNome attuali;
    for (int i = 0; i < 6; ++i) attuali[i] = Text2[i]->text();
    return PartiDaScrivere(partiCaricate_, attuali, conRiga_);
}

int fmNome::LunghezzaNomeMassima() const { return LunghezzaTesto; }

void fmNome::SegnalaLunghezza() {
    const bool lunga = Label5->text().size() > LunghezzaNomeMassima();
    QPalette p = Label5->palette();
    p.setColor(QPalette::Text, lunga ? QColor(Qt::red) : palette().color(QPalette::Text));
    Label5->setPalette(p);
    Label5->setToolTip(lunga ? VocStr(201) : QString());
}

void fmNome::CaricaNome() {
    if (ArchivioCorrente.isEmpty()) {
        EsitoInCorso().annullato = 1;
        return;
    }
    bool interrotto = false;
    try {
        if (modo_ == ModoFinestra::Nuovo) {
            Label6[0]->setText(QStringLiteral("I%1").arg(LeggiContatore(9)));
            if (contesto_.finestreInPila) {
                const QString cognome = CognomePreimpostato(contesto_);
                if (!cognome.isEmpty()) Text2[kSurn]->setText(cognome);
            }
            return;
        }
        if (modo_ == ModoFinestra::NuovaRiga) {
            const std::optional<PersonaLetta> p = LeggiRigaIndividuo(contesto_.personaScelta);
            if (!p) return;
            ChiaveRitorno = Variante(p->id);
            ImpostaSesso(p->sesso);
            return;
        }
        if (!LeggiPersonaDelNodo()) throw CaricamentoInterrotto{};
    } catch (const CaricamentoInterrotto&) {
        interrotto = true;
    } catch (const std::exception&) {
        interrotto = true;
    }
    if (!interrotto) return;
    Chiedi({.testo = 55, .icona = 2});
    EsitoInCorso().annullato = 1;
    TestoModificato = 0;
}

// The person of the node the dialog was opened on; false when it is not there.
bool fmNome::LeggiPersonaDelNodo() {
    bool trovato = false;
    const ContestoNome& c = contesto_;
    switch (c.nodoCorrente) {
    case -3: {
        const bool rigaNome = uguale(apertura_.tag, "NAME") && !(c.alberoAttivo && c.primoNodoSelezionato);
        const qint64 chiave = c.chiaveCorrente.toLongLong();
        // A further NAME row gives its own text; a pointer row (ASSO, ALIA, HUSB, ...)
        // the name of the person it points to.
        trovato = LeggiPersona(LeggiIndividuoDellaRiga(apertura_.id, apertura_.tag, chiave, rigaNome),
                               rigaNome ? chiave : kChiaveNome);
        break;
    }
    case -2:
        // An explicitly chosen row that is gone leaves the dialog empty, unreported.
        LeggiPersona(LeggiRigaIndividuo(c.personaScelta), kChiaveNome);
        return true;
    case -1:
        trovato = LeggiPersona(LeggiRigaIndividuo(apertura_.id), kChiaveNome);
        break;
    case 0:
        trovato = LeggiPersona(LeggiRigaIndividuo(c.alberoAttivo ? c.recordPrimoNodo : apertura_.id), kChiaveNome);
        break;
    default:
        break;
    }
    return trovato;
}

ContestoNome ContestoNomeDaFinestre(const Apertura& apertura) {
    ContestoNome c;
    // The editors the dialog works among: those of a person or a family on the stack.
    const auto editore = [](int tipo) {
        return std::any_of(FormEditor.begin(), FormEditor.end(),
                           [tipo](const FinestraEditor* e) { return e && e->Genere() == Editor(tipo); });
    };
    c.editorIndividuo = editore(TipoRecord::Indi);
    c.elencoIndividui = StatoElenchi[9] == 1;
    c.editorFamiglia = editore(TipoRecord::Fam);
    if (!PilaFinestre.empty()) c.cima = PilaFinestre.back().genere;
    c.finestreInPila = EditorInCorso;
    // Opened by its kind the dialog serves the editor on the stack, when one stands there.
    c.nomeDellEditore = EditorInCorso;
    c.chiaveCorrente = apertura.chiave.toString();
    c.nodoCorrente = NodoCorrente;
    c.tagScelto = TagScelto;
    c.selezioneRecord = SelezioneRecord;
    c.riquadro = RiquadroFamiglia;
    c.personaScelta = SelezioneScelta[0];
    if (AlberoTag* albero = AlberoAttivo()) {
        c.alberoAttivo = true;
        c.recordPrimoNodo = albero->TestoPrimoNodo();
        c.primoNodoSelezionato = albero->SelezionatoPrimo();
        if (c.primoNodoSelezionato) c.sessoPrimoNodo = SessoIndividuo(albero->TestoPrimoNodo());
    }
    // The family editor keeps its member box itself.
    for (auto it = FormEditor.rbegin(); it != FormEditor.rend(); ++it) {
        FinestraEditor* fam = *it;
        if (fam->Genere() != Editor(TipoRecord::Fam)) continue;
        c.riquadro = fam->RiquadroFamiglia();
        c.membroFamiglia = [fam](int i) { return fam->MembroFamiglia(i); };
        break;
    }
    return c;
}

void fmNome::ImpostaSessoFn() {
    try {
        const SessoImposto s = RegolaSesso(contesto_, apertura_.tag, modo_);
        if (s.messaggio13) {
            Chiedi({.testo = 13});
        }
        if (s.fissa != 0) {
            Scegli(s.fissa);
        }
        if (s.blocca)
            for (QRadioButton* o : Option2) o->setEnabled(false);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("ImpostaSessoFn"), 0);
        EsitoInCorso().annullato = 1;
    }
}

void fmNome::ImpostaSesso(const QString& sesso) {
    Scegli(uguale(sesso, "M") ? 1 : uguale(sesso, "F") ? 2 : 0);
}

void fmNome::Scegli(int opzione) {
    if (Option2[opzione]->isChecked()) return;
    Option2[opzione]->setChecked(true);
    Option2_Click(opzione);
}

void fmNome::MostraRiga(const QString& riga) {
    rigaComposta_ = riga;
    Label5->setText(riga);
    rigaComposta_ = Label5->text();
}

void fmNome::Text2_Change(int Index) {
    if (riscrivendo_) return;
    QLineEdit* box = Text2[Index];
    if (box->text().contains(QLatin1Char('/'))) {
        // Written back once with every "/" made a blank; the change it raises is this one.
        const int cursore = box->cursorPosition();
        riscrivendo_ = true;
        box->setText(SenzaBarre(box->text()));
        box->setCursorPosition(cursore);
        riscrivendo_ = false;
    }
    if (caricandoParti_) return;
    PartiDelNome parti;
    for (int i = 0; i < 6; ++i) parti[i] = Text2[i]->text();
    // Always shown whole: a line too long is marked here and refused at the save, never
    // announced at every key.
    MostraRiga(PartiNome(parti));
    SegnalaLunghezza();
    TestoModificato = 1;
}

void fmNome::Text2_Edited(int Index) {
    // Capital initials act on the part the user types into, in its box: the line and the
    // part's row then hold the same text, and the parts not typed into stay as they were.
    if (!Check1->isChecked()) return;
    QLineEdit* box = Text2[Index];
    QString testo = box->text();
    if (MaiuscoleIniziali(testo) == box->text()) return;
    const int cursore = box->cursorPosition();
    box->setText(testo);
    box->setCursorPosition(cursore);
}

void fmNome::Label5_Change() {
    if (riscrivendo_ || !Check1->isChecked()) return;
    QString testo = Label5->text();
    const QString maiuscole = MaiuscoleIniziali(testo);
    if (maiuscole == Label5->text()) return;
    const int cursore = Label5->cursorPosition();
    const bool composta = Label5->text() == rigaComposta_;
    riscrivendo_ = true;
    Check1->setChecked(false);
    Label5->setText(maiuscole);
    Check1->setChecked(true);
    riscrivendo_ = false;
    Label5->setCursorPosition(cursore);
    if (composta) rigaComposta_ = maiuscole;
}

void fmNome::Option2_Click(int) { TestoModificato = 1; }

void fmNome::Command1_Click() {
    if (TestoModificato != 0 && Label5->text().trimmed().isEmpty()) {
        // A sex chosen or a name emptied, and no name: asked for the name, every box kept.
        Chiedi({.testo = kMessaggioNomeVuoto});
        return;
    }
    if (TestoModificato == 0 || Label5->text().isEmpty()) {
        if (!Label5->text().isEmpty() && Label5->text() != rigaComposta_) {
            // The line is composed from the parts: a line typed only here is not saved.
            Chiedi({.testo = kMessaggioSoloRiga});
            return;
        }
        EsitoInCorso().annullato = 1;
        EsitoInCorso().aggiorna = false;
        Scarica();
        return;
    }
    if (Label5->text().size() > LunghezzaNomeMassima()) {
        // One message; the boxes and the sex stay as they are, nothing is written.
        Chiedi({.testo = kMessaggioNomeLungo, .icona = 2,
                .parametri = {QString::number(Label5->text().size()), QString::number(LunghezzaNomeMassima())}});
        return;
    }
    SalvaNome();
}

void fmNome::SalvaNome() {
    ChiusuraDaComando = 1;
    // The store closes the dialog once it has saved; the outcome goes out when the whole
    // save has decided it.
    const auto consegna = RinviaConsegna();
    // The save decides the outcome anew, cancelled only when nothing was written.
    EsitoFinestra& esito = EsitoInCorso();
    // Whether the save wrote: the archive's committed writes before and after it.
    const jet::DatabasePtr archivio = DbArchivio;
    const quint64 scrittePrima = archivio ? jet::ScrittureConfermate(*archivio) : 0;
    const auto scritte = [&] {
        if (archivio && jet::ScrittureConfermate(*archivio) != scrittePrima) esito.scritto = true;
    };
    TestoComposto = Label5->text();
    // The person renamed with the sex as it was (or a change of sex refused, which the store
    // said): the store leaves the dialog open, and it closes here, saved.
    EsitoNome nome = EsitoNome::Lasciato;
    if (contesto_.nomeDellEditore) {
        nome = SalvaNomeIndividuo(modo_ == ModoFinestra::Nuovo, TestoComposto, PartiCambiate(kChiaveNome));
        const bool rifiutato = nome == EsitoNome::Rifiutato;
        esito.annullato = rifiutato ? 1 : 0;
        if (rifiutato && !scaricata_) {
            // The store refused (the person is gone): nothing written, the dialog stays.
            ChiusuraDaComando = 0;
            scritte();
            return;
        }
        esito.modificato = 0;
        esito.aggiorna = true;
    } else if (modo_ != ModoFinestra::NuovaRiga &&
               (apertura_.azione == 3 || (FonteSelezione == 4 && tagDellaPersona(contesto_, apertura_.tag)))) {
        modo_ = ModoFinestra::Campo;
        nome = SalvaNomeIndividuo(false, TestoComposto, PartiCambiate(kChiaveNome));
        const bool rifiutato = nome == EsitoNome::Rifiutato;
        esito.aggiorna = true;
        // The name of a person pointed to by an association or an alias changes no row of
        // the record in view: its caller takes the dialog as cancelled.
        const bool annullato = rifiutato || uguale(apertura_.tag, "ASSO") || uguale(apertura_.tag, "ALIA");
        esito.annullato = annullato ? 1 : 0;
        esito.modificato = annullato ? 0 : 1;
        if (apertura_.azione != 3) {
            TestoModificato = 0;
            Scarica();
        }
    } else {
        bool numerica = false;
        const qint32 chiave = contesto_.chiaveCorrente.toInt(&numerica);
        Variante genitore = contesto_.chiaveCorrente.isEmpty() ? Variante()
                            : numerica                          ? Variante(qlonglong(chiave))
                                                                : Variante(contesto_.chiaveCorrente);
        const EsitoScrittura scritta = SalvaRigaNome(apertura_.id, genitore, TestoModificato, TestoComposto,
                                                     numerica ? chiave : 0, PartiCambiate(numerica ? chiave : -1));
        esito.annullato = Rifiutata(scritta) ? 1 : 0;
        esito.modificato = Rifiutata(scritta) ? 0 : 1;
        Scarica();
    }
    scritte();
    TestoModificato = 0;
    if (nome == EsitoNome::SessoRimasto && !scaricata_) Scarica();
}

bool fmNome::ConfermaChiusura() {
    // Nothing the user typed (a preset surname or sex is not typing), or nothing left
    // unsaved: nothing to ask.
    if (scaricata_ || !digitato_ || TestoModificato == 0) return true;
    QString nome = windowTitle();
    if (!Label6[0]->text().isEmpty()) nome += QLatin1Char(' ') + Label6[0]->text();
    switch (ChiediChiusura(nome)) {
    case RispostaChiusura::Scarta: return true;
    case RispostaChiusura::Salva: Command1_Click(); return false;
    case RispostaChiusura::Resta: return false;
    }
    return false;
}

void fmNome::reject() {
    if (ConfermaChiusura()) QDialog::reject();
}

void fmNome::Command2_Click() {
    if (scaricata_ || !ConfermaChiusura()) return;
    EsitoInCorso().annullato = 1;
    EsitoInCorso().modificato = 0;
    Scarica();
}

void fmNome::done(int r) {
    if (!scaricata_) {
        scaricata_ = true;
        if (ChiusuraDaComando == 0 && !contesto_.finestreInPila) EsitoInCorso().annullato = 1;
        TestoModificato = 0;
        registrazione_.Rilascia();
    }
    Consegna();
    QDialog::done(r);
}

void fmNome::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("fmNome.htm"));
    QDialog::keyReleaseEvent(e);
}

bool fmNome::Opzione(int indice) const { return indice >= 0 && indice < 3 && Option2[indice]->isChecked(); }
bool fmNome::Abilitato() const { return isEnabled(); }
void fmNome::Scarica() { done(QDialog::Rejected); }

EsitoFinestra ApriNomeNelContesto(const Apertura& apertura, const ContestoNome& contesto) {
    fmNome f;
    f.ImpostaApertura(apertura);
    f.ImpostaContesto(contesto);
    f.Mostra();
    return f.Esito();
}

EsitoFinestra ApriFinestraNome(const Apertura& apertura) {
    return ApriNomeNelContesto(apertura, ContestoNomeDaFinestre(apertura));
}

}  // namespace stirpo
