#include "lists/InAttesaElenchi.h"

#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "shell/CondivisePrincipale.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/TipiFinestre.h"

#include <QTimer>
#include <array>

namespace stirpo {

namespace {

constexpr int kTestoMancante = 9840;

// The bar as the filling leaves it.
struct Barra {
    bool visibile = false;
    qint64 massimo = 0;
};
Barra gBarra;

QString colonnaContatore(int tipo) {
    static const std::array<const char*, 11> colonne = {
        "NumCollezioni", "NumSorgenti", "NumNote",    "NumOggetti",  "NumAvvenimenti", "NumIntestazioni",
        "NumMittenti",   "NumContenuti", "NumGruppi", "NumIndividui", "NumFamiglie"};
    return tipo >= 0 && tipo < int(colonne.size()) ? QString::fromLatin1(colonne[size_t(tipo)]) : QString();
}

}  // namespace

// pending: the list support's BarraRiempimento shows the main window's ProgressBar1 in
// place of the status bar; this one draws the bar through the presenter's progress.
qint32 BarraRiempimento(int tipo, bool mostra) {
    if (!mostra) {
        if (gBarra.visibile) presenter().progressEnd();
        gBarra = {};
        return 0;
    }
    const QString colonna = colonnaContatore(tipo);
    if (colonna.isEmpty() || !DbArchivio) return 0;
    const qint64 contatore = DbArchivio->Scalar(QStringLiteral("SELECT %1 FROM Principale").arg(colonna)).toLongLong();
    if (contatore > 100) {
        gBarra = {true, contatore};
        presenter().progress(QString(), 0, contatore);
        presenter().yield();
    }
    return vb::CLng(double(contatore) / 17);
}

// pending: ProgressBar1 of the main window (list support).
bool BarraRiempimentoVisibile() { return gBarra.visibile; }

// pending: ProgressBar1 of the main window (list support).
void AvanzaBarraRiempimento(qint64 righe) {
    if (!gBarra.visibile) return;
    if (gBarra.massimo < righe) gBarra.massimo = righe;
    presenter().progress(QString(), righe, gBarra.massimo);
}

// pending: the main window's hover timer Timer1, which the nucleus lists share.
void AvviaInfoRapida() {
    QTimer::singleShot(500, [] { InfoRapidaPronta = true; });
}

// pending: the _MARK toggle of the list support; nothing is marked yet.
void CambiaMarcatura() {}

// pending: the record menu's arrangement (Albero menu issue); only the context is set.
void ArrangiaMenuAlbero() { ContestoMenu = TipoRecordCorrente == 9 ? 1 : 2; }

// pending: the popup menus of the main window (Albero menu issue); nothing is shown, so
// nothing is chosen and SoloSottomenu stays as the caller set it.
void MostraMenuContesto(int) {}

// pending: the record menu's actions (Albero menu issue).
void mnuAlberoFn(int) {}

// pending: the hand-back to a waiting editor or link (hand-back issue); the chosen row
// only leaves the list on top of the stack hidden, and item 3 cancels.
void mnuSelezionaFn(int voce) {
    if (PilaFinestre.empty() || (voce != 1 && voce != 3)) return;
    ElencoRecord* elenco = ElencoCaricato(TipoDaSelettore(PilaFinestre.back().nome));
    if (!elenco || !PilaFinestre.back().elenco) return;
    if (voce == 1) {
        const int riga = elenco->RigaSelezionata();
        if (riga >= 0) {
            NomeCorrente = elenco->Testo(riga, 0) + QLatin1Char('/') + elenco->Testo(riga, 1);
            IdCorrente = elenco->Testo(riga, 2);
        }
    } else {
        EsitoAnnullato = 1;
    }
    elenco->Disattiva();
}

// pending: the chart set-up and production (charts subsystem).
void ComandoGrafico(int) {}

// pending: the current-selection procedures' Esistenza, which also refreshes the caption
// shown for the record; this one checks a person's row only.
void Esistenza(const QString& id, const Variante&, bool& mancante) {
    mancante = false;
    if (!id.startsWith(QLatin1Char('I'), Qt::CaseInsensitive) || !DbArchivio) return;
    const QVariant n = DbArchivio->Scalar(QStringLiteral("SELECT COUNT(*) FROM Individuo WHERE IndiId = ?"), {id});
    if (n.toInt() > 0) return;
    mancante = true;
    Avviso(kTestoMancante, 2, id);
    EsitoAnnullato = 1;
}

// pending: the visit history of the main window (Crono settings).
void RegistraCronologia(const QString&, const QString&) {}

// pending: the person's summary of the reports subsystem; until then the caption.
QString SchedaIndividuo(const QString&, bool, const QString& nome, const QString&, int, int, bool, bool) {
    return nome;
}

// pending: the options dialog fmOpzioni (main window subsystem).
void MostraOpzioni() {}

}  // namespace stirpo
