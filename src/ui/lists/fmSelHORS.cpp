#include "ui/lists/fmSelHORS.h"

#include "platform/presenter/Presenter.h"
#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/Selezione.h"

#include <QAction>
#include <QPointer>

namespace stirpo {

namespace {

constexpr int kNuovo = 3;
// The record buttons by index: INFORMAZIONI, APRI, SELEZIONA, ELIMINA, RELAZIONE.
constexpr int kPulsanti[] = {1, 4, 5, 6, 7};

// The kind's picture on the list's NUOVO button and its name in the caption.
void mostraTipo(FinestraElenco& f, int tipo) {
    const TipoElenco* t = DatiTipoElenco(tipo);
    if (f.Buttons.size() > kNuovo && f.Buttons[kNuovo]) f.Buttons[kNuovo]->setIcon(ImmagineBarra(t->immagine));
    f.setWindowTitle(NomeTipoRecord(tipo));
}

}  // namespace

fmSelHORS::fmSelHORS(int tipo, QWidget* parent) : ElencoSenzaScheda(tipo, parent), reazioni_(tipo) {
    CreaPulsanti();
    // IDs sort by their number, as in the persons and families lists.
    Modello()->ImpostaColonnaCodice(tipo == 4 ? colonne::kEventoId : colonne::kAltroId);
    if (tipo == 4) {
        Modello()->ImpostaColonnaData(colonne::kEventoData);
        Dimensiona({3100, 2750, 900, 900}, 8200);
    } else {
        Dimensiona({4000, 900, 900}, 6400);
    }
    if (tipo >= 0 && tipo <= 8) {
        StatoElenchi[size_t(tipo)] = 1;
        mostraTipo(*this, tipo);
    }
}

bool fmSelHORS::fmSelHORSRiempi() {
    TipoRecordCorrente = quint8(Tipo());
    return RiempiAltri(*Modello(), Tipo());
}

void fmSelHORS::fmSelHORSPulsanti(int& modo) {
    presenter().yield();
    if (NumeroRighe() == 0 && modo == 0) modo = 2;
    if (modo >= 0 && modo <= 2) {
        for (int i : kPulsanti) {
            const bool seleziona = i == 5;
            Buttons[i]->setEnabled(modo == 0 ? !seleziona : modo == 1 && seleziona);
        }
    }
    presenter().yield();
}

void fmSelHORS::ListView1_ItemClick() {
    const int riga = RigaSelezionata();
    if (riga < 0) return;
    const QString id = IdRiga(riga);
    Scelta scelta{.riga = id};
    if (SelezioneSegueLista == 1) scelta.id = id;
    CambiaSelezione(scelta);
    presenter().statusPanel(3, id);
}

void fmSelHORS::ListView1_MouseUp(Qt::MouseButton pulsante) {
    ImpostaSelezioneSegueLista(1);
    ElencoSenzaScheda::ListView1_MouseUp(pulsante);
}

QString fmSelHORS::Didascalia() const {
    return QStringLiteral("%1 %2 %3").arg(NumeroRighe()).arg(NomeTipoRecord(Tipo()), ArchivioCorrente);
}

bool fmSelHORS::Toolbar1_ButtonClick(const QString& chiave) {
    ImpostaSelezioneSegueLista(1);
    ElencoVuoto = NumeroRighe() == 0 ? 1 : 0;
    const QString tag = TagDaTipoRecord(Tipo());
    if (chiave == QLatin1String("INFORMAZIONI")) return mnuAlberoFn(4).annullato;
    if (chiave == QLatin1String("NUOVO")) {
        TagCollegamento.clear();
        return ApriFinestraRecord(TipoRecord::Tipo(Tipo()), {.modo = ModoFinestra::Nuovo, .id = IdCorrente, .tag = tag}).Annullato();
    }
    if (chiave == QLatin1String("APRI")) {
        ImpostaSelezioneSegueLista(0);
        const QString id = IdEvidenziato();
        Disattiva();
        return ApriEditorDaElenco(TipoRecord::Tipo(Tipo()), {.modo = ModoFinestra::Record, .id = id, .tag = tag}).Annullato();
    }
    if (chiave == QLatin1String("SELEZIONA")) {
        if (NumeroRighe() == 0) return false;
        LeggiSelezione();
        return mnuSelezionaFn(Variante(1)).value_or(0) == 1;
    }
    return ComandoComune(chiave, tag);
}

void ImpostaPulsantiTipo(int tipo) {
    if (tipo < 0 || tipo > 8 || StatoElenchi[size_t(tipo)] == 0) return;
    if (FinestraElenco* f = ElencoSelezione(tipo)) mostraTipo(*f, tipo);
}

}  // namespace stirpo
