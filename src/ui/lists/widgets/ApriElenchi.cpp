#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/windows/widgets/AdattaSchermo.h"
#include "ui/windows/widgets/InfoAccanto.h"
#include "windows/Apertura.h"

#include "lists/ElenchiRecord.h"
#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "shell/Unita.h"
#include "store/Apertura.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "ui/lists/fmSelFam.h"
#include "ui/lists/fmSelHORS.h"
#include "ui/lists/fmSelIndi.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/IconeTag.h"
#include "windows/Marcature.h"
#include "windows/TestoRelazione.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace stirpo {

namespace {

constexpr int kMessaggioGiaAperto = 33;
constexpr int kTestoNonDisponibile = 9601;
constexpr int kTagDizionario = TipoRecord::Tags;

std::array<QPointer<FinestraElenco>, 11>& finestre() {
    static std::array<QPointer<FinestraElenco>, 11> f;
    return f;
}

// The list window of a kind, made when missing; nullptr when the kind has no list yet.
FinestraElenco* caricaElenco(int tipo, bool* nuovo) {
    QPointer<FinestraElenco>& f = finestre()[size_t(tipo)];
    *nuovo = !f;
    if (!f && CreatoriElenchi()[size_t(tipo)]) f = CreatoriElenchi()[size_t(tipo)]();
    return f;
}

// The dictionary's pick is answered by its hand-back (SceltaDizionario), not by its
// showing: it decides nothing here. Cancelled when there is no dictionary to open.
EsitoFinestra apriDizionario(const Apertura& apertura) {
    StatoElenchi[kTagDizionario] = 1;
    if (const Apritore& apri = Apritori()[kTagDizionario]) {
        // The tag chosen for an editor comes back in the value; the flags were set as the
        // dictionary closed.
        return {.scelto = apri(apertura).scelto};
    }
    StatoElenchi[kTagDizionario] = 0;
    return {.annullato = 1};
}

// A list that opened a record editor and hid itself is still inside its first showing
// (the editor runs from the list's own handler). Choosing from the same kind of list in
// that editor shows it again in a loop of its own, which ends when the list hides.
class FineScelta : public QObject {
public:
    explicit FineScelta(QEventLoop& ciclo) : ciclo_(ciclo) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) ciclo_.quit();
        return false;
    }

private:
    QEventLoop& ciclo_;
};

std::vector<FinestraElenco*>& inMostra() {
    static std::vector<FinestraElenco*> v;
    return v;
}

void mostraModale(FinestraElenco* f) {
    auto& aperte = inMostra();
    if (std::find(aperte.begin(), aperte.end(), f) == aperte.end()) {
        aperte.push_back(f);
        f->exec();
        aperte.erase(std::remove(aperte.begin(), aperte.end(), f), aperte.end());
        return;
    }
    QEventLoop ciclo;
    FineScelta fine(ciclo);
    QPointer<FinestraElenco> lista(f);
    f->installEventFilter(&fine);
    QObject::connect(f, &QObject::destroyed, &ciclo, &QEventLoop::quit);
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    f->raise();
    f->activateWindow();
    if (f->isVisible()) ciclo.exec(QEventLoop::DialogExec);
    if (lista) lista->removeEventFilter(&fine);
}

// The pick a list of tipo opens for: the one its opener gives, else, when the list opens
// for a choice, a plain pick of a record, which links nothing by itself; none for
// browsing. The list keeps it for its showings, so a pick made meanwhile elsewhere cannot
// change it.
std::optional<LegameInAttesa> sceltaDellApertura(int tipo, const std::optional<LegameInAttesa>& data) {
    std::optional<LegameInAttesa> scelta = data;
    if (!scelta && SelezioneSegueLista != 1) scelta = LegameInAttesa{.collegato = IdCollegato};
    if (scelta) {
        scelta->selettore = quint8(tipo);
        scelta->elenco = quint8(tipo);
    }
    return scelta;
}

// The list window of tipo, shown until the user leaves it for the pick scelta (none:
// browsing) of the window of kind chiamante; the outcome of its last showing, which hands
// the pick back (cancelled when it cannot open).
EsitoFinestra apriElenco(int tipo, const std::optional<LegameInAttesa>& scelta, int chiamante) {
    if (tipo <= 8) TipoRecordCorrente = quint8(tipo);
    bool nuovo = false;
    QPointer<FinestraElenco> f = caricaElenco(tipo, &nuovo);
    if (!f) {
        // A kind whose list was not registered (RegistraElenchi) cannot open.
        Chiedi({.testo = kTestoNonDisponibile, .parametri = {NomeFinestra(Elenco(tipo))}});
        return {.annullato = 1};
    }
    // A list shown again from inside one of its showings answers the inner pick, then the
    // outer one again.
    struct Ripristina {
        QPointer<FinestraElenco> f;
        std::optional<LegameInAttesa> prima;
        int chiamante;
        ~Ripristina() {
            if (f) f->ImpostaScelta(prima, chiamante);
        }
    } ripristina{f, f->SceltaAperta(), f->Chiamante()};
    f->ImpostaScelta(scelta, chiamante);
    const auto consegna = [&scelta](EsitoFinestra esito) {
        esito.scelta = scelta;
        return esito;
    };
    const auto segue = SelezioneSegueLista;
    // The editor opened from the list's last showing ended cancelled.
    bool editoreAnnullato = false;
    for (bool prima = true;; prima = false) {
        if (nuovo || !StampoCorrente(f->Archivio())) {
            f->ImpostaArchivio(QString());
            // A large list shows its first screen at once and reads the rest once it is drawn,
            // stamping itself then.
            bool completo = true;
            const bool fatto = f->RiempiElencoApertura(completo);
            // Back from an editor opened from it that ended cancelled, a list read anew
            // is not shown again.
            if (editoreAnnullato) return consegna({.annullato = 1});
            // A reading that stopped half-way is read again at the next opening.
            f->ImpostaArchivio(fatto && completo ? ArchivioCorrente : QString());
            nuovo = false;
        }
        if ((tipo == 9 || tipo == 10) && f->NumeroRighe() > 0) ElencoVuoto = 0;
        StatoElenchi[size_t(tipo)] = 1;
        // Back from the editor opened from the list: browsing goes on where it was.
        if (!prima) ImpostaSelezioneSegueLista(segue);
        f->Pulsanti(SelezioneSegueLista == 1 ? 0 : 1);
        mostraModale(f);
        if (!f) return consegna({});
        // A record editor opened from the list hid it; with the editor closed the list
        // shows again, as a new showing with its own outcome.
        if (!f->RiaperturaChiesta() || !StatoElenchi[size_t(tipo)] || ArchivioCorrente.isEmpty()) return consegna(f->PrendiEsito());
        // The showing that ends here is the editor's: its outcome is the action's.
        editoreAnnullato = f->PrendiEsito().Annullato();
    }
}

// ApriElencoSelezione's work once the archive is open: the pick's outcome, cancelled when
// the list was refused or cannot open.
EsitoFinestra apriSelezione(TipoRecord::Tipo tipo, const Apertura& apertura) {
    if (tipo >= 0 && tipo < int(StatoElenchi.size()) && StatoElenchi[size_t(tipo)] == 1) {
        // The list of that kind is already open further down the window stack.
        Chiedi({.testo = kMessaggioGiaAperto});
        return {.annullato = 1};
    }
    ImpostaTipoSelettore(quint8(tipo));
    if (tipo == kTagDizionario) return apriDizionario(apertura);
    if (tipo >= 0 && tipo <= 10) return apriElenco(tipo, sceltaDellApertura(tipo, apertura.scelta), apertura.chiamante);
    return {};
}

}  // namespace

std::array<CreatoreElenco, 11>& CreatoriElenchi() {
    static std::array<CreatoreElenco, 11> c;
    return c;
}

void RegistraElenchi() {
    const auto principale = [] { return FinestraDomo ? FinestraDomo->Finestra() : nullptr; };
    CreatoriElenchi()[TipoRecord::Indi] = [principale] { return new fmSelIndi(principale()); };
    CreatoriElenchi()[TipoRecord::Fam] = [principale] { return new fmSelFam(principale()); };
    for (int tipo = TipoRecord::Repo; tipo <= TipoRecord::Group; ++tipo)
        CreatoriElenchi()[size_t(tipo)] = [tipo, principale] { return new fmSelHORS(tipo, principale()); };
}

void CollegaElenchi() {
    // The record menu and the hand-back sit below the list windows and reach them, and
    // the list support they share, through these hooks.
    ServiziProgramma& s = Servizi();
    s.ApriElencoSelezione = ApriElencoSelezione;
    s.CambiaMarcatura = CambiaMarcatura;
    s.ImponiEvento = [] { ImponiEvento(true, false); };
    s.ListaInTesto = ListaInTesto;
    s.mnuSelezionaFn = [](int voce) { return mnuSelezionaFn(Variante(voce)); };
    s.ComandoAlbero = [](int voce) { return mnuAlberoFn(voce).annullato; };
}

EsitoFinestra ApriElencoSelezione(TipoRecord::Tipo tipo, const Apertura& apertura) {
    // Opening the archive clears the flag, so what an action run in the list leaves in
    // it belongs to this pick alone.
    if (!ApriData(QString())) return {.annullato = 1};
    return RiportaEsito(apriSelezione(tipo, apertura));
}

FinestraElenco* ElencoSelezione(int tipo) {
    return tipo >= 0 && tipo <= 10 ? finestre()[size_t(tipo)].data() : nullptr;
}

void ScaricaElenchi() {
    for (QPointer<FinestraElenco>& f : finestre()) {
        if (!f) continue;
        f->Scarica();
        delete f.data();
    }
}

void PosizionaFinestraRecord() {
    if (!EditorInCorso) return;
    std::vector<GenereFinestra> pila;
    for (const VocePila& v : PilaFinestre) pila.push_back(v.genere);
    const QScreen* schermo = QGuiApplication::primaryScreen();
    if (!schermo) return;
    const double tpp = 1440.0 / schermo->logicalDotsPerInchY();
    const int altezza = int(std::lround(schermo->geometry().height() * tpp));
    const std::vector<int> alti = PosizioniEditori(pila, int(FormEditor.size()), altezza);
    // The cascade steps each editor down from the first one, which stays where the user
    // has it: the editor being worked in does not jump when another opens over it. One
    // taller than the room left under its step (the event editor at 800x600) goes back up
    // so that its OK and Cancel stay on screen.
    const auto* primo = alti.empty() ? nullptr : dynamic_cast<QWidget*>(FormEditor[0]);
    const int scarto = primo ? int(std::lround(primo->y() * tpp)) - alti[0] : 0;
    for (size_t k = 0; k < alti.size(); ++k)
        if (auto* w = dynamic_cast<QWidget*>(FormEditor[k])) {
            if (k > 0) w->move(w->x(), int(std::lround((alti[k] + scarto) / tpp)));
            AdattaAlloSchermo(w);
        }
    // The quick information, while loaded, stands beside the editor on top.
    if (!FormEditor.empty()) AffiancaInfo(dynamic_cast<const QWidget*>(FormEditor.back()));
}

}  // namespace stirpo
