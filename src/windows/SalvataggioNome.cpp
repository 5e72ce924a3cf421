#include "windows/SalvataggioNome.h"

#include "dates/Condivise.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/TipiRecord.h"
#include "windows/Condivise.h"
#include "windows/SalvataggioEditor.h"

namespace stirpo {

namespace {

bool uguale(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The sex chosen in the name dialog: the first option set of "Non definito", "Maschile",
// "Femminile"; "" without the dialog or with no option set.
QString sessoScelto() {
    static const char* sessi[] = {"", "M", "F"};
    if (FinestraNome)
        for (int i = 0; i < 3; ++i)
            if (FinestraNome->Opzione(i)) return QString::fromLatin1(sessi[i]);
    return {};
}

void chiudiDialogo() {
    if (FinestraNome) FinestraNome->Scarica();
}

void nuovoIndividuo(const QString& nome) {
    QString sesso;
    const GenereFinestra attiva = GenereFinestraAttiva();
    // Where no window answers as the active one, the name dialog, while it is loaded, is
    // the window that saves.
    if (attiva == Editor(TipoRecord::Nome) || (attiva.Nessuna() && FinestraNome)) sesso = sessoScelto();
    else if (attiva == Editor(TipoRecord::Indi) && !FormEditor.empty()) sesso = FormEditor.back()->SessoMostrato();
    const QString id = NuovoIndividuo(nome, sesso);
    if ((FinestraNome && FinestraNome->Abilitato()) || EditorAperto[10]) {
        CambiaSelezione({.id = id, .nome = nome});
    }
    AvvisaRecord(TipoRecord::Indi, id, CambioRecord::Creato);
    ElencoVuoto = 0;
    chiudiDialogo();
}

EsitoNome individuoEsistente(const QString& nome, const PartiNomeDaScrivere& parti) {
    if (TestoModificato != 1) {
        chiudiDialogo();
        return EsitoNome::Lasciato;
    }
    // The person the dialog was loaded with.
    const QString persona = ChiaveRitorno.toString();
    if (!RecordEsistente(persona)) {
        // Another window deleted the person meanwhile: nothing is written, the dialog stays.
        Chiedi({.testo = 9602, .icona = 2, .parametri = {persona}});
        return EsitoNome::Rifiutato;
    }
    TestoModificato = 0;
    if (Rifiutata(RinominaIndividuo(persona, nome, parti))) {
        TestoModificato = 1;
        return EsitoNome::Lasciato;
    }
    if (Rifiutata(InvertiSesso(persona, sessoScelto()))) {
        // The sex stayed: the dialog stays open, and the family rows show the new name.
        AggiornaRigheConiuge(persona);
        return EsitoNome::SessoRimasto;
    }
    chiudiDialogo();
    return EsitoNome::Lasciato;
}

}  // namespace

EsitoNome SalvaNomeIndividuo(bool nuovo, const QString& nome, const PartiNomeDaScrivere& parti) {
    if (nome.trimmed().isEmpty()) {
        // Nothing to save is a failure the caller must see: the dialog stays as it is.
        Avviso(224, 2);
        return EsitoNome::Rifiutato;
    }
    if (!nuovo) return individuoEsistente(nome, parti);
    nuovoIndividuo(nome);
    return EsitoNome::Lasciato;
}

EsitoScrittura InvertiSesso(const QString& persona) { return InvertiSesso(persona, sessoScelto()); }

}  // namespace stirpo
