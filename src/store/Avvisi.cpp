#include "store/Avvisi.h"

#include "store/Condivise.h"

#include <algorithm>
#include <vector>

namespace stirpo {

namespace {

std::vector<OsservatoreAvvisi*>& osservatori() {
    static std::vector<OsservatoreAvvisi*> v;
    return v;
}

// The window core's reactions, registered at start-up; they hear first, so a window
// subscribed later finds the shared lists already in step.
OsservatoreAvvisi*& reazioni() {
    static OsservatoreAvvisi* r = nullptr;
    return r;
}

struct Sospensione {
    int livello = 0;
    QString archivio;       // the last archive a gathered notice named
    bool cambiato = false;  // a gathered notice said the archive changed
};
Sospensione gSospensione;

// Every observer subscribed now, also when one unsubscribes another while it hears.
template <typename F>
void avvisa(F&& f) {
    if (OsservatoreAvvisi* r = reazioni()) f(*r);
    const std::vector<OsservatoreAvvisi*> ora = osservatori();
    for (OsservatoreAvvisi* o : ora) {
        const auto& v = osservatori();
        if (std::find(v.begin(), v.end(), o) != v.end()) f(*o);
    }
}

}  // namespace

void AvvisaFamiglia(int modo, const QString& famiglia) {
    if (AvvisiSospesi()) return;
    avvisa([&](OsservatoreAvvisi& o) { o.FamigliaCambiata(modo, famiglia); });
}

void AvvisaRecord(int tipo, const QString& id, CambioRecord cambio) {
    if (AvvisiSospesi()) return;
    avvisa([&](OsservatoreAvvisi& o) { o.RecordCambiato(tipo, id, cambio); });
}

void AvvisaLegame(FaseLegame fase) {
    if (AvvisiSospesi()) return;
    avvisa([&](OsservatoreAvvisi& o) { o.LegameInCorso(fase); });
}

void AvvisaArchivio(const QString& archivio, bool cambiato) {
    if (AvvisiSospesi()) {
        gSospensione.archivio = archivio;
        gSospensione.cambiato = gSospensione.cambiato || cambiato;
        return;
    }
    avvisa([&](OsservatoreAvvisi& o) { o.ArchivioRicaricato(archivio, cambiato); });
}

void AvvisaFormaDate() {
    avvisa([](OsservatoreAvvisi& o) { o.FormaDateCambiata(); });
}

bool AvvisiSospesi() { return gSospensione.livello > 0; }

void RegistraReazioniFinestre(OsservatoreAvvisi* osservatore) { reazioni() = osservatore; }

IscrizioneAvvisi::IscrizioneAvvisi(OsservatoreAvvisi& osservatore) : osservatore_(&osservatore) {
    osservatori().push_back(osservatore_);
}

IscrizioneAvvisi::~IscrizioneAvvisi() {
    auto& v = osservatori();
    v.erase(std::remove(v.begin(), v.end(), osservatore_), v.end());
}

SospensioneAvvisi::SospensioneAvvisi() : esterna_(gSospensione.livello == 0) {
    if (esterna_) gSospensione = {};
    ++gSospensione.livello;
}

void SospensioneAvvisi::concludi(const QString& archivio, bool cambiato) {
    archivio_ = archivio;
    cambiato_ = cambiato;
    if (!esterna_) {
        // The outer job sends: it learns what this one did.
        gSospensione.archivio = archivio;
        gSospensione.cambiato = gSospensione.cambiato || cambiato;
    }
}

SospensioneAvvisi::~SospensioneAvvisi() {
    --gSospensione.livello;
    if (!esterna_) return;
    QString archivio = !archivio_.isEmpty() ? archivio_ : !gSospensione.archivio.isEmpty() ? gSospensione.archivio : ArchivioCorrente;
    const bool cambiato = cambiato_ || gSospensione.cambiato;
    gSospensione = {};
    avvisa([&](OsservatoreAvvisi& o) { o.ArchivioRicaricato(archivio, cambiato); });
}

}  // namespace stirpo
