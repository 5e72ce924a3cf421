#include "shell/InfoRapida.h"

#include "platform/vb/Vb.h"
#include "store/Finestre.h"
#include "store/TipiFinestre.h"
#include "windows/Condivise.h"

namespace stirpo {

void AzzeraInfoRapida() {
    InfoCaricato = false;
    InfoRapidaPronta = false;
    PosizioneCursore = {};
}

void AvviaAttesaInfo() {
    if (FinestraDomo) FinestraDomo->AvviaAttesaInfo();
}

void RichiestaInfoRapida() {
    if (!InfoRapidaPronta) return;
    if (FinestraDomo) FinestraDomo->MostraInfo();
    InfoRapidaPronta = false;
}

int LarghezzaAcapoInfo(double larghezzaTwip, double punti) {
    if (punti <= 0) return 0;
    const qint64 em = vb::CLng(larghezzaTwip / (20.0 * punti));
    return em > 22 ? int(punti * 22 * 20) : 0;
}

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The side-panel control p when it is visible and takes the focus; else the main window.
bool pannelloOPrincipale(int p) {
    FinestraPrincipale* d = FinestraDomo;
    if (!d) return false;
    if (d->PannelloVisibile(p)) {
        d->FuocoPannello(p);
        return false;
    }
    return true;
}

}  // namespace

bool RestituisciFuocoInfo() {
    const GenereFinestra f = FormAttiva;
    if (f == Vista::Albero) {
        if (AlberiAperti == 1 && TipoFinestraAttiva != 6 && FinestreAlbero.InUso(IndiceAlbero)) {
            if (AlberoTag* a = AlberoAttivo()) a->DaiFuoco();
            return false;
        }
        return pannelloOPrincipale(6);
    }
    if (f == Vista::Cerca) return pannelloOPrincipale(4);
    if (f == Vista::Principale) {
        if (FinestraNucleo* n = NucleoAttivo()) n->DaiFuoco();
    } else if (f == Vista::Relazione) {
        if (FinestraRelazione* r = RelazioneAttiva()) r->DaiFuoco();
    } else if (f == Vista::Anteprima) {
        if (AnteprimaConCursori* a = Anteprime.Attiva()) a->DaiFuoco();
    }
    return false;
}

}  // namespace stirpo
