#include "windows/Attivazione.h"

#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/OperazioniFile.h"
#include "store/Servizi.h"
#include "store/TipiFinestre.h"
#include "windows/Condivise.h"

namespace stirpo {

namespace {

template <typename Tabella>
void disponi(Tabella& t) {
    if (t.aperta != 1) return;
    for (int r = 0; r < t.Righe(); ++r) {
        if (auto* f = t.Finestra(r)) f->Disponi();
        presenter().yield();
    }
}

// Makes the first row in use of a table the active one; false when none is.
template <typename Tabella>
bool attivaPrima(Tabella& t, quint8 tipo) {
    if (t.aperta != 1) return false;
    TipoFinestraAttiva = tipo;
    const int r = t.PrimaInUso();
    if (r < 0) return false;
    t.indice = r;
    RipristinaFuoco();
    return true;
}

bool fuocoPannello(int pannello) {
    FinestraPrincipale* p = FinestraDomo;
    return p && p->PannelloVisibile(pannello) && p->FuocoPannello(pannello);
}

}  // namespace

void AggiornaFinestreAperte() {
    FinestraInCostruzione = 0;
    presenter().yield();
    disponi(FinestrePrincipali);
    disponi(FinestreAlbero);
    disponi(FinestreRelazione);
    disponi(Anteprime);
}

void AttivaFinestraSuccessiva() {
    if (attivaPrima(FinestrePrincipali, 1) || attivaPrima(FinestreAlbero, 2) || attivaPrima(FinestreRelazione, 3) ||
        attivaPrima(Anteprime, 5))
        return;
    const int scheda = FinestraDomo ? FinestraDomo->SchedaPrincipale() : 0;
    TipoFinestraAttiva = scheda == 1 ? 4 : scheda == 2 ? 7 : 6;
    if (FinestraDomo) {
        FinestraDomo->AbilitaPulsante(18, false);
        FinestraDomo->AbilitaPulsante(19, false);
    }
    RipristinaFuoco();
}

void RipristinaFuoco() {
    switch (TipoFinestraAttiva) {
    case 1:
        if (FinestraNucleo* f = NucleoAttivo(); f && f->Abilitata()) f->DaiFuoco();
        break;
    case 2:
        if (AlberoTag* f = AlberoAttivo()) f->DaiFuoco();
        break;
    case 3:
        if (FinestraRelazione* f = RelazioneAttiva()) f->DaiFuoco();
        break;
    case 4:
        fuocoPannello(4);
        break;
    case 5:
        if (GenereFinestraAttiva() == Vista::Anteprima)
            if (AnteprimaConCursori* f = Anteprime.Attiva()) f->DaiFuoco();
        break;
    case 6:
        if (!FinestraDomo || !FinestraDomo->Visibile() || !FinestraDomo->Abilitata()) break;
        if (BuonFile(ArchivioCorrente, false, true, true) && fuocoPannello(6)) break;
        fuocoPannello(4);
        break;
    case 7:
        if (!AperturaCaricato) fuocoPannello(7);
        break;
    default:
        break;
    }
}

void AbilitaFinestre(bool attesa) {
    // Each window on its own: one that fails leaves the others to be switched.
    for (auto* f : {FinestraImpostaStampa, FinestraInfo}) {
        if (f) f->Abilita(!attesa);
    }
    if (FinestraDomo) FinestraDomo->Abilita(!attesa);
}

void ImpostaAttesa(bool attesa) {
    AbilitaFinestre(attesa);
    if (attesa) return;
    RipristinaFuoco();
    presenter().yield();
}

void DisabilitaPulsantiRecord() {
    if (!FinestraDomo) return;
    using M = FinestraPrincipale::Menu;
    for (M m : {M::Albero, M::Finestra, M::Fuoco, M::StampaItem1}) FinestraDomo->AbilitaMenu(m, false);
    FinestraDomo->AbilitaPulsante(18, false);
    FinestraDomo->AbilitaPulsante(19, false);
    FinestraDomo->ScriviPannello(3, QString());
}

void AggiornaAlberoCorrente() {
    if (TipoFinestraAttiva == 6) {
        if (const auto& riempi = Servizi().AlberoGeneraleRiempi) riempi();
        return;
    }
    AlberoTag* albero = AlberoAttivo();
    // A tree still being filled is not emptied under its filler.
    if (!albero || albero->InRiempimento()) return;
    albero->Svuota();
    const auto& campi = FinestreAlbero.Voce(IndiceAlbero)->campi;
    IndiceLavoro = IndiceAlbero;
    const ServiziProgramma& p = Servizi();
    if (campi.vista == 2 || campi.vista == 3) {
        // A chart is drawn again for the person it was opened for.
        if (p.AlberoLavoro) p.AlberoLavoro(campi.id, 0, campi.vista == 3);
        return;
    }
    // A tag tree is filled again for the record at its root, which becomes current.
    CambiaSelezione({.id = NodoAlberoGenerale});
    const auto& riempi = campi.vista == 41   ? p.AlberoIndividuoRiempi
                         : campi.vista == 42 ? p.AlberoFamigliaRiempi
                         : campi.vista == 43 ? p.AlberoSRNRiempi
                                             : std::function<void(const QString&)>();
    if (riempi) riempi(NodoAlberoGenerale);
}

}  // namespace stirpo
