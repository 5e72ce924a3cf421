#include "windows/Condivise.h"

#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"

namespace stirpo {

void AzzeraSelezione() {
    IdCorrente.clear();
    TagCorrente.clear();
    ChiaveCorrente = Variante();
    CodiceRelazione = 0;
    AzioneSuScelta = false;
    ModoApertura = 0;
    ModificaRecordIntero = false;
    StatoAttivazione = 0;
    NodoAlberoGenerale.clear();
    NomeCorrente.clear();
    SessoCorrente.clear();
    NodoCorrente = 0;
    SelezioneRecord = false;
    IdCollegato.clear();
    FonteSelezione = 0;
    SelezioneScelta = {};
    NomeNonPersona = 0;
    VoceAzioneSuScelta = 0;
    ArchivioContesto.clear();
}

void AzzeraContestoPila() {
    PilaFinestre.clear();
    EditorInCorso = false;
    TipoRecordCorrente = 0;
    FormAttiva.clear();
    CodiceAzione = 0;
    TipoSelettore = 0;
    CollegamentoInAttesa = false;
    InContesto = false;
    ChiaveCollegamento = Variante();
    TagCollegamento.clear();
    StatoChiamante = false;
    AggiornaChiamante = false;
}

void AzzeraFinestraAttiva() {
    TipoFinestraAttiva = 0;
    FinestraInCostruzione = 0;
    ModoDisposizione = 0;
    DisposizioneInCorso = 0;
    FuoriMenuContesto = 1;
}

void AzzeraStatoTipi() {
    EditorAperto.fill(false);
    StatoElenchi.fill(0);
    ElencoVuoto = 0;
}

void AzzeraRisposteDialoghi() {
    TestoModificato = 0;
    ChiaveRitorno = Variante();
    TagScelto.clear();
    TagCatalogo.clear();
    PrefissoCatalogo.clear();
    EventoSalvato = 0;
    ModoEvento = 0;
    RelPrecFamiglieConiuge = false;
    RelPrecGenitoreSingolo = false;
    TipoNucleo = 0;
}

void AzzeraCondiviseFinestre() {
    AzzeraSelezione();
    AzzeraContestoPila();
    AzzeraFinestraAttiva();
    AzzeraStatoTipi();
    AzzeraRisposteDialoghi();
    AzzeraCondiviseCollegamenti();
}

}  // namespace stirpo
