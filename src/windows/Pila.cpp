#include "windows/Pila.h"

#include "store/Archivio.h"
#include "windows/Condivise.h"

namespace stirpo {

namespace {

void spingi(GenereFinestra finestra, bool elenco) {
    VocePila t;
    t.genere = finestra;
    t.elenco = elenco;
    VocePila* sotto = PilaFinestre.empty() ? nullptr : &PilaFinestre.back();
    if (elenco) {
        t.tipoRecord = TipoRecordCorrente;
        if (sotto) t.tipoSelettore = sotto->tipoSelettore;
    } else {
        if (sotto) t.tipoRecord = sotto->tipoRecord;
        t.tipoSelettore = TipoSelettore;
    }
    if (sotto) {
        t.chiamante = sotto->genere;
        FormAttiva = sotto->genere;
    } else {
        t.chiamante = FormAttiva;
    }
    // The stack keeps the selection's tag, given back at the pop.
    t.selezione.tag = TagCorrente;
    if (sotto) {
        sotto->inContesto = InContesto;
        sotto->chiaveCollegamento = ChiaveCollegamento;
        sotto->tagCollegamento = TagCollegamento;
    }
    PilaFinestre.push_back(std::move(t));
    EditorInCorso = true;
}

void togli(GenereFinestra finestra) {
    if (PilaFinestre.empty() || PilaFinestre.back().genere != finestra) return;
    StatoChiamante = PilaFinestre.back().elenco;
    const bool ultima = PilaFinestre.size() == 1;
    if (!ultima) PilaFinestre.pop_back();
    // The entry now on top gives its context back; the last one gives back its caller's.
    const VocePila r = PilaFinestre.back();
    FormAttiva = r.chiamante;
    CambiaSelezione(r.selezione);
    if (!ultima) {
        TipoRecordCorrente = r.tipoRecord.value_or(0);
        ImpostaTipoSelettore(r.tipoSelettore && !r.tipoRecord ? *r.tipoSelettore : r.tipoRecord.value_or(0));
        InContesto = r.inContesto;
        ChiaveCollegamento = r.chiaveCollegamento;
        TagCollegamento = r.tagCollegamento;
        return;
    }
    if (!r.tipoSelettore)
        TipoRecordCorrente = r.tipoRecord.value_or(0);
    else
        ImpostaTipoSelettore(*r.tipoSelettore);
    PilaFinestre.clear();
    EditorInCorso = false;
}

}  // namespace

void RegistraFinestra(GenereFinestra finestra, bool push, bool elenco) {
    ScriviPannelloDimensione();
    if (push)
        spingi(finestra, elenco);
    else
        togli(finestra);
}

void PresenzaPila::Entra(GenereFinestra finestra, bool elenco) {
    Esci();
    finestra_ = finestra;
    sopra_ = !PilaFinestre.empty();
    sotto_ = sopra_ ? PilaFinestre.back().genere : GenereFinestra();
    RegistraFinestra(finestra, true, elenco);
    presente_ = true;
}

void PresenzaPila::Esci() {
    if (!presente_) return;
    presente_ = false;
    RegistraFinestra(finestra_, false);
}

}  // namespace stirpo
