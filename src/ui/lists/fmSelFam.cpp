#include "ui/lists/fmSelFam.h"

#include "lists/RiempimentoElenchi.h"
#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/RigheSelettore.h"

#include <QAction>
#include <QPointer>

namespace stirpo {

namespace {

constexpr int kTestoFamiglie = 246;
// The record buttons by index: INFORMAZIONI, NUOVO, APRI, SELEZIONA, ELIMINA, RELAZIONE.
constexpr int kPulsanti[] = {1, 3, 4, 5, 6, 7};

}  // namespace

fmSelFam::fmSelFam(QWidget* parent) : ElencoSenzaScheda(10, parent) {
    CreaPulsanti();
    Buttons[3]->setIcon(ImmagineBarra(11));
    Dimensiona({1700, 1700, 1700, 1700, 900, 900}, 9225);
    // IDs sort by their number (F98 before F980), as in the persons list; the husband's
    // and the wife's surnames show without their slashes.
    Modello()->ImpostaColonnaCodice(colonne::kFamId);
    Modello()->ImpostaColonnaSenzaBarre(1);
    Modello()->ImpostaColonnaSenzaBarre(3);
    StatoElenchi[10] = 1;
}

bool fmSelFam::fmSelFamRiempi() { return RiempiFamiglie(*Modello()); }

void fmSelFam::fmSelFamPulsanti(int& modo) {
    if (NumeroRighe() == 0 && (modo == 0 || modo == 1)) modo = 2;
    if (modo < 0 || modo > 2) return;
    // INFORMAZIONI, NUOVO, APRI, SELEZIONA, ELIMINA, RELAZIONE by mode.
    const bool acceso[3][6] = {
        {true, true, true, FamigliaDaSelettore, true, true},
        {false, true, false, true, false, false},
        {false, true, false, false, false, false},
    };
    for (int i = 0; i < 6; ++i) Buttons[kPulsanti[i]]->setEnabled(acceso[modo][i]);
}

void fmSelFam::ListView1_ItemClick() {
    const int riga = RigaSelezionata();
    if (riga >= 0 && SelezioneSegueLista == 1) CambiaSelezione({.id = IdRiga(riga)});
}

QString fmSelFam::Didascalia() const {
    return QStringLiteral("%1 %2 %3").arg(NumeroRighe()).arg(VocStr(kTestoFamiglie), ArchivioCorrente);
}

void fmSelFam::AnnullaAllaChiusura() {
    // Whoever waits for a family sees the choice cancelled.
    EsitoInCorso().annullato = 1;
}

bool fmSelFam::Toolbar1_ButtonClick(const QString& chiave) {
    const QString indi = QStringLiteral("INDI");
    if (chiave == QLatin1String("INFORMAZIONI")) return mnuAlberoFn(4).annullato;
    if (chiave == QLatin1String("NUOVO"))
        return ApriFinestraRecord(TipoRecord::Fam, {.modo = ModoFinestra::Nuovo, .id = IdCorrente, .tag = indi}).Annullato();
    if (chiave == QLatin1String("APRI")) {
        const QString id = IdEvidenziato();
        Disattiva();
        ImpostaSelezioneSegueLista(1);
        return ApriEditorDaElenco(TipoRecord::Fam, {.id = id, .tag = indi}).Annullato();
    }
    if (chiave == QLatin1String("SELEZIONA")) {
        if (NumeroRighe() == 0) return false;
        return mnuSelezionaFn(Variante(1)).value_or(0) == 1;
    }
    return ComandoComune(chiave, indi);
}

}  // namespace stirpo
