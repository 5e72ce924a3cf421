#include "ui/editors/person/widgets/PannelloAssociati.h"

#include "editors/records/RigheRecord.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/Transazioni.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Condivise.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <exception>

namespace stirpo {

namespace {

constexpr int kPulsanti[3][2] = {{2, 7}, {1, 8}, {9, 9}};   // the buttons' Tag and index

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Runs a handler of the panel; a database error is reported under its name and the
// window stays as it is.
template <typename F>
void protetto(const char* procedura, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QString::fromLatin1(procedura), 0);
    }
}

// Watches the focus of the three lists (List1_GotFocus).
class FuocoListe : public QObject {
public:
    FuocoListe(PannelloAssociati& p, int indice, QObject* genitore) : QObject(genitore), p_(p), indice_(indice) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) p_.List1_GotFocus(indice_);
        return QObject::eventFilter(o, e);
    }

private:
    PannelloAssociati& p_;
    int indice_;
};

// The save after a Yes to message 217: the person is written whole, every change of the
// window with the association shown, and the window stays open. False when refused.
bool SalvaPersonaAperta(fmIndi& f) {
    f.SalvaSenzaChiudere = true;
    const EsitoPasso esito = f.Command2_Click(0);
    f.SalvaSenzaChiudere = false;
    return esito != EsitoPasso::Rifiutato;
}

}  // namespace

PannelloAssociati::MostraPopBut& PannelloAssociati::PopBut() {
    static MostraPopBut mostra = [](fmIndi& editor, QPoint punto) {
        return MostraMenuPopBut(punto, editor);
    };
    return mostra;
}

PannelloAssociati::PannelloAssociati(fmIndi& editor) : QObject(&editor), f_(editor) {
    for (int k = 0; k < 3; ++k) {
        const int indice = kPulsanti[k][1];
        auto* b = new QPushButton(f_.Frame2[2]);
        b->setObjectName(QStringLiteral("Command1_%1").arg(indice));
        b->setProperty("Tag", QString::number(kPulsanti[k][0]));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, indice] {
            protetto("Command1_Click", [&] { Command1_Click(indice); });
            CaricamentoAssociati = false;
        });
        Command1[size_t(k)] = b;
        QListWidget* l = lista(indice);
        l->installEventFilter(new FuocoListe(*this, indice, this));
        connect(l, &QListWidget::itemDoubleClicked, this,
                [this, indice] { protetto("List1_DblClick", [&] { List1_DblClick(indice); }); });
    }
    QListWidget* associati = lista(9);
    connect(associati, &QListWidget::currentRowChanged, this,
            [this] { protetto("List1_Click", [&] { List1_Click(9); }); });
    connect(associati->model(), &QAbstractItemModel::rowsInserted, this, [this] { AbilitaPulsanti(); });
    connect(associati->model(), &QAbstractItemModel::rowsRemoved, this, [this] { AbilitaPulsanti(); });
    connect(associati->model(), &QAbstractItemModel::modelReset, this, [this] { AbilitaPulsanti(); });
    AbilitaPulsanti();
}

QListWidget* PannelloAssociati::lista(int i) const { return f_.Liste1[size_t(i - 7)]; }

// "&" and the display names of NOTE, SOUR and ASSO.
void PannelloAssociati::ImpostaDidascalie() {
    const char* tag[3] = {"NOTE", "SOUR", "ASSO"};
    for (int k = 0; k < 3; ++k) {
        QString nome = QString::fromLatin1(tag[k]);
        try {
            if (DbArchivio && DbArchivio->isOpen()) nome = NomeTag(nome);
        } catch (const std::exception&) {
        }
        Command1[size_t(k)]->setText(QStringLiteral("&") + nome);
    }
}

void PannelloAssociati::AbilitaPulsanti() {
    const bool associazioni = lista(9)->count() > 0;
    Command1[0]->setEnabled(associazioni);
    Command1[1]->setEnabled(associazioni);
}

// The key of the association selected in List1(9), 0 for none or a new one.
qint64 PannelloAssociati::chiaveAssociazione() const {
    const int v = VoceSelezionata(lista(9));
    return v < 0 ? 0 : ItemData(lista(9), v);
}

// ---- Filling ------------------------------------------------------------------------------

void PannelloAssociati::RiempiAssociati(qint64 chiave) {
    const QString id = f_.Label5();
    auto& cambi = f_.CambiIndi;
    const std::vector<RigaAssociato> righe = RigheAssociati(id, chiave);
    CaricamentoAssociati = true;
    qint64 precedente = 0;
    bool primo = true;
    for (const RigaAssociato& r : righe) {
        if (chiave == 0) {
            if (primo || r.associazione != precedente) {
                primo = false;
                precedente = r.associazione;
                QListWidget* l = lista(9);
                const int v = AggiungiVoce(l, r.nome.isNull() ? QString() : r.nome.toString(), r.associazione);
                SelezionaVoce(l, v);
                PulisciAssociato(0);
                cambi[1][fmIndi::kAsso] = qint32(r.associazione);
                cambi[0][fmIndi::kAsso] = 0;
                ImpostaTagLista(l, r.persona.isNull() ? QString() : r.persona.toString());
            }
        }
        MostraRigaAssociato(r);
    }
    CaricamentoAssociati = false;
    f_.AssociatiRiempiti = true;
    AbilitaPulsanti();
}

// The rows of every association (chiave 0: with the person's name, one group per
// association) or those under the association chiave.
std::vector<RigaAssociato> PannelloAssociati::RigheAssociati(const QString& id, qint64 chiave) {
    if (chiave == 0) return LeggiAssociati(id);
    const std::optional<RigaRecord> associazione = LeggiRigaRecord(id, chiave);
    ImpostaTagLista(lista(9), associazione && !associazione->testo.isNull() ? associazione->testo.toString() : QString());
    std::vector<RigaAssociato> righe;
    for (const RigaRecord& r : LeggiRigheSotto(id, chiave))
        righe.push_back({.associazione = chiave, .tipo = r.tipo, .testo = r.testo, .nota = r.nota, .chiave = r.chiave});
    return righe;
}

// A row under the association: TYPE and RELA fill their boxes, NOTE and SOUR their lists.
void PannelloAssociati::MostraRigaAssociato(const RigaAssociato& riga) {
    auto& cambi = f_.CambiIndi;
    const QString& tipo = riga.tipo;
    const QVariant& testo = riga.testo;
    const QVariant& nota = riga.nota;
    const qint32 chiaveRiga = qint32(riga.chiave);
    const QString valore = testo.isNull() ? QString() : testo.toString();
    if (uguale(tipo, "TYPE") || uguale(tipo, "RELA")) {
        const bool type = uguale(tipo, "TYPE");
        QLineEdit* casella = f_.Text3[type ? 5 : 6];
        const int colonna = type ? fmIndi::kAssoType : fmIndi::kAssoRela;
        if (cambi[1][colonna] != 0) casella->setEnabled(false);
        casella->setText(valore);
        cambi[1][colonna] = chiaveRiga;
        cambi[0][colonna] = 0;
    } else if (uguale(tipo, "NOTE") || uguale(tipo, "SOUR")) {
        const bool note = uguale(tipo, "NOTE");
        QListWidget* l = lista(note ? 7 : 8);
        QString voce;
        if (testo.isNull()) voce = QStringLiteral("(%1%2)").arg(note ? QLatin1Char('N') : QLatin1Char('S')).arg(VoceSelezionata(l) + 1);
        else if (nota.isNull()) voce = valore;
        else return;
        const int v = AggiungiVoce(l, voce, chiaveRiga);
        SelezionaVoce(l, v);
        const int colonna = note ? fmIndi::kAssoNote : fmIndi::kAssoFonti;
        cambi[1][colonna] = chiaveRiga;
        cambi[0][colonna] = 0;
    }
}

void PannelloAssociati::PulisciAssociato(int tutto) {
    auto& cambi = f_.CambiIndi;
    lista(7)->clear();
    lista(8)->clear();
    f_.Text3[5]->clear();
    f_.Text3[6]->clear();
    for (int c : {fmIndi::kAssoNote, fmIndi::kAssoFonti, fmIndi::kAssoType, fmIndi::kAssoRela}) cambi[0][c] = cambi[1][c] = 0;
    if (tutto != 0) {
        const bool prima = CaricamentoAssociati;
        CaricamentoAssociati = true;
        lista(9)->clear();
        CaricamentoAssociati = prima;
        cambi[0][fmIndi::kAsso] = cambi[1][fmIndi::kAsso] = 0;
    }
    f_.Text3[5]->setEnabled(true);
    f_.Text3[6]->setEnabled(true);
}

// ---- Switching associations -------------------------------------------------------------

bool PannelloAssociati::pendente() const {
    const auto& c = f_.CambiIndi[0];
    return c[fmIndi::kAssoNote] != 0 || c[fmIndi::kAssoFonti] != 0 || c[fmIndi::kAsso] != 0 ||
           c[fmIndi::kAssoType] != 0 || c[fmIndi::kAssoRela] != 0;
}

void PannelloAssociati::chiedi217(int* risposta) {
    *risposta = EditorRecord::ChiediConfermaLegame(f_.Label5());
}

bool PannelloAssociati::ConfermaCambiAssociato() {
    auto& c = f_.CambiIndi[0];
    c[fmIndi::kAssoNote] = ListaConSelezione(lista(7)) ? 1 : 0;
    c[fmIndi::kAssoFonti] = ListaConSelezione(lista(8)) ? 1 : 0;
    c[fmIndi::kAsso] = ListaConSelezione(lista(9)) ? 1 : 0;
    if (!pendente()) return true;
    if (EditorInCorso && !PilaFinestre.empty() && PilaFinestre.back().genere == Editor(TipoRecord::Tags) && FinestraTags)
        FinestraTags->Scarica();
    int risposta = 0;
    chiedi217(&risposta);
    if (risposta == 6) return SalvaPersonaAperta(f_);
    const bool prima = CaricamentoAssociati;
    CaricamentoAssociati = true;
    SelezionaVoce(lista(9), AssociatoScelto);
    CaricamentoAssociati = prima;
    return false;
}

bool PannelloAssociati::List1_Click(int Index) {
    if (Index != 9) return true;
    QListWidget* l = lista(9);
    if (l->count() == 0) return true;
    auto& cambi = f_.CambiIndi;
    bool avanti = true;
    if (!CaricamentoAssociati) {
        const bool cambio = pendente() || chiaveAssociazione() != cambi[1][fmIndi::kAsso];
        if (cambio) {
            avanti = ConfermaCambiAssociato();
            if (l->count() == 0) {
                RiempiAssociati(0);
            } else {
                const qint64 chiave = chiaveAssociazione();
                if (!avanti) return false;
                if (chiave == 0) {
                    PulisciAssociato(1);
                    RiempiAssociati(0);
                } else {
                    PulisciAssociato(0);
                    RiempiAssociati(chiave);
                }
                if (VoceSelezionata(l) >= 0) cambi[1][fmIndi::kAsso] = qint32(chiaveAssociazione());
            }
        }
    }
    const int v = VoceSelezionata(l);
    if (v < 0) return avanti;
    if (azioneInCorso_ == 4) {
        cambi[1][fmIndi::kAsso] = qint32(ItemData(l, v));
        cambi[0][fmIndi::kAsso] = 0;
    }
    AssociatoScelto = quint8(v);
    return avanti;
}

void PannelloAssociati::List1_GotFocus(int) { f_.Command2[2]->setEnabled(false); }

void PannelloAssociati::List1_DblClick(int Index) {
    // The notes (7) and sources (8) take inline entries; the other lists name people.
    EditorRecord::ApriVoceElenco(lista(Index), {.tipo = Index == 7 ? 2 : Index == 8 ? 1 : 9,
                                                .tagInLinea = Index == 7   ? QStringLiteral("NOTE")
                                                              : Index == 8 ? QStringLiteral("SOUR")
                                                                           : QString(),
                                                .idInLinea = f_.Label5(),
                                                .chiamante = TipoRecord::Indi});
}

// ---- The link menu ------------------------------------------------------------------------

void PannelloAssociati::Command1_Click(int Index) {
    QPushButton* b = Pulsante(Index);
    InContesto = false;
    int tipo = b->property("Tag").toString().toInt();
    b->setFocus();
    const QPoint punto = b->mapToGlobal(QPoint(0, b->height()));
    const quint8 azione = PopBut()(f_, punto);
    const bool testi = Index == 7 || Index == 8;
    const QString titolare = ScegliDestinazione(Index, testi, tipo, azione);
    if (azione == 10 && !(testi && chiaveAssociazione() == 0 && VoceSelezionata(lista(9)) >= 0) &&
        !ConfermaNuovoCollegamento())
        return;
    // A separate record is no row of this one: the window made for it says itself whether
    // it saved (NuovoCollegatoDaEditor).
    if (azione == 11) InContesto = false;
    if (SoloSottomenu == 1) {
        SoloSottomenu = 0;
        InContesto = false;
        return;
    }
    ImpostaSelezioneSegueLista(0);
    // The association list's own click reads the item while it runs.
    azioneInCorso_ = azione;
    struct Fine {
        quint8& a;
        ~Fine() { a = 0; }
    } fine{azioneInCorso_};
    qint64 collegamento = 0;
    ChiaveDaVariante(ChiaveCollegamento, &collegamento);
    bool avanti = true;
    if (Index == 9 && lista(9)->count() > 0 && (azione == 11 || azione == 2)) {
        avanti = List1_Click(9);
    } else if (testi && InContesto && collegamento == 0) {
        // A new association is confirmed and saved first: the inline row hangs on its key.
        const bool contesto = InContesto;
        avanti = List1_Click(9);
        InContesto = contesto;
        ChiaveCollegamento = Variante(chiaveAssociazione());
    }
    if (!avanti || (testi && InContesto && chiaveAssociazione() == 0)) {
        InContesto = false;
        return;
    }
    CollegaEAggiorna(Index, tipo, titolare, azione);
}

// A NOTE or SOUR entry of the association goes under it (tipo becomes the note editor's);
// the association list hands its person to the panel.
QString PannelloAssociati::ScegliDestinazione(int Index, bool testi, int& tipo, quint8 azione) {
    QListWidget* l = lista(Index);
    const int voce = VoceSelezionata(l);
    const bool inLinea = voce >= 0 && l->item(voce)->text().startsWith(QLatin1Char('('));
    if (testi && (azione == 10 || (azione == 3 && inLinea))) {
        tipo = 12;
        InContesto = true;
        if (azione == 3) CambiaSelezione({.chiave = Variante(ItemData(l, voce))});
        ChiaveCollegamento = Variante(chiaveAssociazione());
        TagCollegamento = Index == 7 ? QStringLiteral("NOTE") : QStringLiteral("SOUR");
        return f_.Label5();
    }
    if (Index == 9) {
        CambiaSelezione({.riga = TagLista(lista(9))});
        if (FinestraDomo) FinestraDomo->ScriviPannello(3, SelezioneScelta[0]);
    }
    return {};
}

// A new link is asked for first; false when the user said no.
bool PannelloAssociati::ConfermaNuovoCollegamento() {
    int risposta = 0;
    chiedi217(&risposta);
    if (risposta != 6 || !SalvaPersonaAperta(f_)) {
        InContesto = false;
        CaricamentoAssociati = false;
        return false;
    }
    return true;
}

void PannelloAssociati::CompletaScelta(int Index, const EsitoFinestra& scelta) {
    if (scelta.scelto.isEmpty()) return;
    if (Index == 9) {
        AggiungiAssociazione(f_, scelta.scelto, scelta.nome);
        return;
    }
    if (AggiungiScelto(lista(Index), scelta.scelto) >= 0 && (Index == 7 || Index == 8)) f_.InformaCambioAsso(Index);
}

// The link itself, then the association shown again when its list changed.
void PannelloAssociati::CollegaEAggiorna(int Index, int tipo, const QString& titolare, quint8 azione) {
    CaricamentoAssociati = true;
    // The link hands back the outcome of the window it opened; ticking and unticking an
    // entry open none and decide none.
    const bool finestra = azione == 2 || azione == 3 || azione == 10 || azione == 11;
    // OPEN on an inline text works on the entry's row, put in context by ScegliDestinazione.
    QListWidget* l = lista(Index);
    const Variante chiave = InContesto && azione == 3 ? Variante(ItemData(l, VoceSelezionata(l))) : Variante();
    EsitoFinestra esito;
    try {
        esito = f_.Riceve(NuovoCollegatoDaEditor(f_, quint8(tipo), azione, 0, Index, titolare, chiave));
        if (azione == 2) CompletaScelta(Index, esito);
    } catch (const std::exception&) {
        CaricamentoAssociati = false;
        InContesto = false;
        throw;
    }
    if (!f_.CreatoInContesto) f_.CreatoInContesto = InContesto;
    InContesto = false;
    if (!(finestra && esito.Annullato()) && Index == 9) {
        PulisciAssociato(0);
        const int v = VoceSelezionata(lista(9));
        if (v >= 0 && ItemData(lista(9), v) == 0) f_.CambiIndi[1][fmIndi::kAsso] = 0;
        else if (v >= 0) RiempiAssociati(ItemData(lista(9), v));
        if (v >= 0) AssociatoScelto = quint8(v);
    }
    CaricamentoAssociati = false;
    AbilitaPulsanti();
}

// ---- Saving -------------------------------------------------------------------------------

void PannelloAssociati::Scrivi() {
    preparato_ = false;
    auto& cambi = f_.CambiIndi;
    cambi[0][fmIndi::kAssoNote] = ListaConSelezione(lista(7)) ? 1 : 0;
    cambi[0][fmIndi::kAssoFonti] = ListaConSelezione(lista(8)) ? 1 : 0;
    cambi[0][fmIndi::kAsso] = ListaConSelezione(lista(9)) ? 1 : 0;
    if (!pendente() || lista(9)->count() == 0) return;
    const QString id = f_.Label5();
    for (auto& c : cambi_) c = {};
    Variante radice(id);
    const EsitoElencoCollegamenti associazioni = SalvaElencoCollegamenti(f_, id, 9, QStringLiteral("ASSO"), radice, &cambi_[2]);
    FermaSeAnnullato(associazioni.esito);
    padre_ = cambi[1][fmIndi::kAsso];
    if (associazioni.scritto != 0 && padre_ == 0) {
        for (const auto& [i, chiave] : cambi_[2].nuove)
            if (i == AssociatoScelto) padre_ = chiave;
    }
    // The association shown goes with its sub-rows when it is ticked.
    const int scelta = AssociatoScelto;
    bool eliminata = false;
    for (int i : cambi_[2].eliminate) eliminata = eliminata || i == scelta;
    chiaveType_ = cambi[1][fmIndi::kAssoType];
    chiaveRela_ = cambi[1][fmIndi::kAssoRela];
    if (padre_ != 0 && !eliminata) {
        Variante genitore{padre_};
        FermaSeAnnullato(SalvaElencoCollegamenti(f_, id, 7, QStringLiteral("NOTE"), genitore, &cambi_[0]).esito);
        genitore = Variante(padre_);
        FermaSeAnnullato(SalvaElencoCollegamenti(f_, id, 8, QStringLiteral("SOUR"), genitore, &cambi_[1]).esito);
        // TYPE and RELA of the association shown; a blank new box writes no row.
        auto scrivi = [&](int colonna, QLineEdit* casella, const char* tag, qint32& chiave) {
            if (cambi[0][colonna] == 0) return;
            const bool vuoto = casella->text().trimmed().isEmpty();
            if (chiave == 0 && vuoto) return;
            Variante g{padre_};
            const qint32 nuova = ChiaveScritta(SalvaTag(id, g, true, casella->text(), QString::fromLatin1(tag), chiave));
            chiave = chiave == 0 ? nuova : (vuoto ? 0 : chiave);
        };
        scrivi(fmIndi::kAssoType, f_.Text3[5], "TYPE", chiaveType_);
        scrivi(fmIndi::kAssoRela, f_.Text3[6], "RELA", chiaveRela_);
    }
    preparato_ = true;
}

void PannelloAssociati::DopoScrittura() {
    if (!preparato_) return;
    preparato_ = false;
    auto& cambi = f_.CambiIndi;
    const bool prima = CaricamentoAssociati;
    CaricamentoAssociati = true;
    ApplicaCambiElenco(lista(7), cambi_[0]);
    ApplicaCambiElenco(lista(8), cambi_[1]);
    ApplicaCambiElenco(lista(9), cambi_[2]);
    CaricamentoAssociati = prima;
    cambi[1][fmIndi::kAsso] = qint32(padre_);
    ChiaveCollegamento = Variante(padre_);
    if (!cambi_[0].nuove.empty() && cambi[1][fmIndi::kAssoNote] == 0) cambi[1][fmIndi::kAssoNote] = qint32(cambi_[0].nuove.back().second);
    if (!cambi_[1].nuove.empty() && cambi[1][fmIndi::kAssoFonti] == 0) cambi[1][fmIndi::kAssoFonti] = qint32(cambi_[1].nuove.back().second);
    cambi[1][fmIndi::kAssoType] = chiaveType_;
    cambi[1][fmIndi::kAssoRela] = chiaveRela_;
    for (int c : {fmIndi::kAssoNote, fmIndi::kAssoFonti, fmIndi::kAsso, fmIndi::kAssoType, fmIndi::kAssoRela})
        cambi[0][c] = 0;
    const int v = VoceSelezionata(lista(9));
    if (v >= 0) AssociatoScelto = quint8(v);
    AbilitaPulsanti();
}

void PannelloAssociati::Scarta() {
    preparato_ = false;
    for (auto& c : cambi_) c = {};
}

bool PannelloAssociati::ScriviSoltanto() {
    bool riuscito = false;
    try {
        riuscito = InTransazioneAnnullabile([this] { Scrivi(); });
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("Command2_Click"), 5);
    }
    if (!riuscito) {
        Scarta();
        return false;
    }
    DopoScrittura();
    return true;
}

}  // namespace stirpo
