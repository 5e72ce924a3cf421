#include "windows/Finestre.h"

#include "store/Condivise.h"

namespace stirpo {

namespace {

template <typename T>
T* elemento(const std::vector<T*>& v, int i) {
    return i >= 0 && i < int(v.size()) ? v[size_t(i)] : nullptr;
}

}  // namespace

AlberoTag* AlberoAttivo() { return elemento(FormAlbero, IndiceAlbero); }
AlberoTag* AlberoInLavoro() { return elemento(FormAlbero, IndiceLavoro); }
FinestraNucleo* NucleoAttivo() { return elemento(FormPrincipali, IndicePrincipale); }
FinestraRelazione* RelazioneAttiva() { return elemento(FormRelazione, IndiceRelazione); }

ElencoRecord* ElencoCaricato(int tipo) {
    if (tipo < 0 || tipo > 10 || StatoElenchi[size_t(tipo)] == 0) return nullptr;
    if (tipo == 9) return ElencoIndividui;
    if (tipo == 10) return ElencoFamiglie;
    return FormSelHORS[size_t(tipo)];
}

ElencoRecord* ElencoDellArchivio(int tipo) {
    ElencoRecord* e = ElencoCaricato(tipo);
    if (!e || e->Archivio().compare(ArchivioCorrente, Qt::CaseInsensitive) != 0) return nullptr;
    return e;
}

QString NomeFinestraAttiva() { return FinestraAttiva ? FinestraAttiva() : QString(); }

void AzzeraFinestre() {
    FormAlbero.clear();
    IndiceAlbero = 0;
    IndiceLavoro = 0;
    AlberiAperti = 0;
    StatoElenchi.fill(0);
    ElencoIndividui = nullptr;
    ElencoFamiglie = nullptr;
    FormSelHORS.fill(nullptr);
    FormPrincipali.clear();
    IndicePrincipale = 0;
    FormRelazione.clear();
    IndiceRelazione = 0;
    FormEditor.clear();
    SceltaRelPrec = nullptr;
    FinestraNome = nullptr;
    FinestraAttiva = nullptr;
}

}  // namespace stirpo
