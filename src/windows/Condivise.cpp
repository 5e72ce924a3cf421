#include "windows/Condivise.h"

#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"

namespace stirpo {

void AzzeraCondiviseFinestre() {
    GruppoFinestre = {};
    AzzeraCondiviseCatalogo();
    AzzeraCondiviseCollegamenti();
    AzzeraSceltaInAttesa();
}

void CambiaSelezione(const Scelta& s) {
    auto& sel = GruppoFinestre.selezione;
    if (s.id) sel.IdCorrente = *s.id;
    if (s.tag) sel.TagCorrente = *s.tag;
    if (s.chiave) sel.ChiaveCorrente = *s.chiave;
    if (s.nodo) sel.NodoCorrente = *s.nodo;
    if (s.fonte) sel.FonteSelezione = *s.fonte;
    if (s.record) sel.SelezioneRecord = *s.record;
    if (s.riga) sel.SelezioneScelta[0] = *s.riga;
    if (s.didascalia) sel.SelezioneScelta[1] = *s.didascalia;
    if (s.nome) sel.NomeCorrente = *s.nome;
}

}  // namespace stirpo
