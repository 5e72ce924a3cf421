#include "windows/Finestre.h"

#include "dates/Calendari.h"
#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "windows/Condivise.h"

#include <algorithm>

namespace stirpo {

namespace {

ElencoRecord** postoElenco(int tipo) {
    if (tipo == TipoRecord::Indi) return &ElencoIndividui;
    if (tipo == TipoRecord::Fam) return &ElencoFamiglie;
    if (tipo >= TipoRecord::Repo && tipo <= TipoRecord::Group) return &FormSelHORS[size_t(tipo)];
    return nullptr;
}

}  // namespace

RegistrazioneElenco::RegistrazioneElenco(int tipo, ElencoRecord* elenco) : tipo_(tipo), elenco_(elenco) {
    if (ElencoRecord** p = postoElenco(tipo)) *p = elenco;
}

RegistrazioneElenco::~RegistrazioneElenco() {
    ElencoRecord** p = postoElenco(tipo_);
    if (!p) return;
    if (*p == elenco_) *p = nullptr;
    StatoElenchi[size_t(tipo_)] = 0;
}

RegistrazioneEditor::RegistrazioneEditor(int tipo, FinestraEditor* editor) : tipo_(tipo), editor_(editor) {
    if (tipo_ < TipoRecord::Repo || tipo_ > TipoRecord::Tags) {
        tipo_ = -1;
        return;
    }
    if (tipo_ <= TipoRecord::Fam && editor_) FormEditor.push_back(editor_);
    EditorAperto[size_t(tipo_)] = true;
}

void RegistrazioneEditor::Rilascia() {
    if (tipo_ < 0) return;
    // Normally the last entry; a window that went out of turn is taken out where it is.
    auto it = std::find(FormEditor.rbegin(), FormEditor.rend(), editor_);
    if (it != FormEditor.rend()) FormEditor.erase(std::next(it).base());
    // A new person's editor opened over another person's leaves that one open.
    const int tipo = tipo_;
    EditorAperto[size_t(tipo_)] = tipo_ <= TipoRecord::Fam &&
        std::any_of(FormEditor.begin(), FormEditor.end(), [tipo](FinestraEditor* e) { return e && e->Genere() == Editor(tipo); });
    tipo_ = -1;
}

ElencoRecord* ElencoCaricato(int tipo) {
    if (tipo < TipoRecord::Repo || tipo > TipoRecord::Fam || StatoElenchi[size_t(tipo)] == 0) return nullptr;
    return *postoElenco(tipo);
}

ElencoRecord* ElencoDellArchivio(int tipo) {
    ElencoRecord* e = ElencoCaricato(tipo);
    if (!e || !StessoFile(e->Archivio(), ArchivioCorrente)) return nullptr;
    return e;
}

void AzzeraFinestre() {
    FinestrePrincipali.Azzera();
    FinestreAlbero.Azzera();
    FinestreRelazione.Azzera();
    RelazioneInScrittura = {};
    Anteprime.Azzera();
    IndiceLavoro = 0;
    ElencoIndividui = nullptr;
    ElencoFamiglie = nullptr;
    FormSelHORS.fill(nullptr);
    StatoElenchi.fill(0);
    FormEditor.clear();
    FinestraRelPrec = nullptr;
    FinestraNome = nullptr;
    FinestraDomo = nullptr;
    FinestraImpostaStampa = nullptr;
    ControlliImpostaStampa = nullptr;
    FinestraInfo = nullptr;
    FinestraApertura = nullptr;
    FinestraTags = nullptr;
}

// The day in the display calendar CalendarioCorrente (the Gregorian one in the date
// locale's names); a day that calendar cannot hold reads as Gregorian, without an error
// report per row.
QString TestoDataElenco(std::optional<double> giorno) {
    if (!giorno) return VocStr(236);
    const int calendario = CalendarioCorrente;
    if (calendario == 0 || calendario > 5 || !DataInCalendario(calendario, *giorno).Valida)
        return FormatoGregoriano(*giorno, QString());
    return FormatCal(calendario, *giorno, QString());
}

}  // namespace stirpo
