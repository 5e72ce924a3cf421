#include "ui/lists/fmSelIndi.h"
#include "charts/Condivise.h"

#include "charts/SchedaIndividuo.h"
#include "dialogs/Opzioni.h"
#include "lists/ElenchiRecord.h"
#include "lists/ModelloElenco.h"
#include "lists/RiempimentoElenchi.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Unita.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "store/TipiRecord.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "windows/Condivise.h"
#include "windows/RigheSelettore.h"

#include <QAction>
#include <QHeaderView>
#include <QTextEdit>
#include <QTreeView>
#include <cmath>
#include <QPointer>

namespace stirpo {

namespace {

constexpr int kTestoSuggerimento = 34;
// The record buttons the modes switch; 6 NUOVO and 15 OPZIONI are always on.
constexpr int kPulsantiRecord[] = {1, 2, 3, 4, 7, 9, 11, 12, 13};

struct Pulsante {
    const char* chiave;       // nullptr for a separator
    int testo;
};
constexpr Pulsante kPulsanti[] = {
    {"ASCENDENTE", 478}, {"DISCENDENTE", 479}, {"INFORMAZIONI", 477}, {"NUCLEO", 119}, {nullptr, 0},
    {"NUOVO", 90},       {"APRI", 92},         {"SELEZIONA", 192},    {"ELIMINA", 125}, {nullptr, 0},
    {"RELAZIONE", 126},  {"IMPOSTAZIONI", 482}, {"ANTEPRIMA", 483},   {nullptr, 0},     {"OPZIONI", 127},
};
constexpr int kLarghezze[] = {2000, 2000, 950, 950, 950};   // twips

}  // namespace

fmSelIndi::fmSelIndi(QWidget* parent) : FinestraElenco(TipoRecord::Indi, parent) {
    for (const Pulsante& p : kPulsanti) {
        if (p.chiave)
            AggiungiPulsante(QString::fromLatin1(p.chiave), p.testo);
        else
            AggiungiSeparatore();
    }
    const float tpp = TwipPerPixelSchermo();
    for (int c = 0; c < kColonneIndividui; ++c) ListView1->setColumnWidth(c, int(std::lround(kLarghezze[c] / tpp)));
    // Wide enough for the columns; as high as the main window allows.
    const int larghezza = int(std::lround((7350 + 400) / tpp));
    if (auto* principale = dynamic_cast<QWidget*>(FinestraDomo))
        resize(larghezza, int(principale->height() / 1.3));
    else
        resize(larghezza, int(std::lround(6000 / tpp)));
    // IDs sort by their number (I2 before I10); the surname shows without its slashes.
    Modello()->ImpostaColonnaCodice(kColonnaId);
    Modello()->ImpostaColonnaSenzaBarre(kColonnaCognome);
    StatoElenchi[9] = 1;
}

bool fmSelIndi::fmSelIndiRiempi() {
    const bool fatto = RiempiIndividui(*Modello());
    Text1->setPlainText(VocStr(kTestoSuggerimento));
    return fatto;
}

bool fmSelIndi::RiempiInizio(int massimo, bool& completo) {
    const bool fatto = RiempiIndividuiInizio(*Modello(), massimo, completo);
    Text1->setPlainText(VocStr(kTestoSuggerimento));
    return fatto;
}

void fmSelIndi::fmSelIndiPulsanti(int& modo) {
    if (StatoElenchi[9] != 0 && modo == 0 && NumeroRighe() == 0) modo = 2;
    if (modo < 0 || modo > 2) return;
    for (int i : kPulsantiRecord) Buttons[i]->setEnabled(modo == 0);
    Buttons[pulsanti::kIndiSeleziona]->setEnabled(modo == 1);
}

void fmSelIndi::prendiRiga(Scelta scelta) {
    // The toolbar's bracket stopped a command without a highlighted row.
    const int riga = RigaSelezionata();
    if (riga < 0) return;
    CambiaSelezione({.nome = Testo(riga, kColonnaNome) + QLatin1Char('/') + Testo(riga, kColonnaCognome)});
    scelta.id = IdRiga(riga);
    CambiaSelezione(scelta);
}

bool fmSelIndi::Toolbar1_ButtonClick(const QString& chiave) {
    const QString indi = QStringLiteral("INDI");
    if (chiave == QLatin1String("ASCENDENTE") || chiave == QLatin1String("DISCENDENTE")) {
        prendiRiga();
        // The tree opens in the main window, which a list shown over it would keep out of
        // reach: the list steps aside for good and the tree is the window in use. Opened
        // again, the list stands where it was, on the same row.
        Disattiva();
        return mnuAlberoFn(chiave == QLatin1String("ASCENDENTE") ? 2 : 3).annullato;
    }
    if (chiave == QLatin1String("INFORMAZIONI") || chiave == QLatin1String("NUCLEO")) {
        prendiRiga();
        return mnuAlberoFn(chiave == QLatin1String("NUCLEO") ? 1 : 4).annullato;
    }
    if (chiave == QLatin1String("NUOVO")) {
        ImpostaTipoSelettore(9);
        CambiaSelezione({.tag = indi});
        // Browsing, the new person's editor takes the list's place as an opened one does,
        // so that its parents and spouses can be chosen in this same list; the list comes
        // back once the editor has closed. Choosing, the list stays below the editor.
        if (PulsanteAbilitato(pulsanti::kIndiSeleziona)) return mnuAlberoFn(9).annullato;
        Disattiva();
        setEnabled(true);
        const QPointer<fmSelIndi> io(this);
        const bool annullato = mnuAlberoFn(9).annullato;
        if (io) io->RiapriDopoEditor();
        return annullato;
    }
    if (chiave == QLatin1String("APRI")) {
        CambiaSelezione({.tag = indi, .nodo = -1});
        // The person of the highlighted row.
        const QString id = IdEvidenziato();
        // A person deleted meanwhile opens no editor; the list stays as it is, and its
        // choice, should it close now, is cancelled.
        if (!Esistenza(id, Variante(), true)) {
            EsitoInCorso().annullato = 1;
            return true;
        }
        Disattiva();
        setEnabled(true);
        return ApriEditorDaElenco(TipoRecord::Indi, {.modo = ModoFinestra::Campo, .id = id, .tag = indi}).Annullato();
    }
    if (chiave == QLatin1String("SELEZIONA")) {
        const bool annullato = NumeroRighe() > 0 && mnuSelezionaFn(1).value_or(0) == 1;
        setEnabled(true);
        return annullato;
    }
    if (chiave == QLatin1String("ELIMINA")) {
        prendiRiga({.tag = indi});
        return mnuAlberoFn(8).annullato;
    }
    if (chiave == QLatin1String("RELAZIONE")) {
        prendiRiga({.fonte = 0});
        const bool annullato = mnuAlberoFn(50).annullato;
        // The report is written from the list's rows; then the list steps aside, as it
        // does for a tree, so that the report can be read at once.
        Disattiva();
        return annullato;
    }
    if (chiave == QLatin1String("IMPOSTAZIONI")) {
        GraficoSuSelezionato = true;
        Disattiva();
        ComandoGrafico(60);
        EsitoInCorso().annullato = 1;
        return true;
    }
    if (chiave == QLatin1String("ANTEPRIMA")) {
        prendiRiga();
        Disattiva();
        ComandoGrafico(61);
        EsitoInCorso().annullato = 1;
        return true;
    }
    if (chiave == QLatin1String("OPZIONI")) {
        MostraOpzioni();
        // The options change no record: nothing follows them.
        return true;
    }
    return false;
}

void fmSelIndi::MostraInfoRapida() {
    // The person of the current row, whichever way it became current.
    const int riga = RigaSelezionata();
    if (riga < 0) return;
    Text1->setPlainText(SchedaIndividuo(IdRiga(riga), false, DidascaliaRiga(riga), QString(), 0, 0, true, false));
}

}  // namespace stirpo
