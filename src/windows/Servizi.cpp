#include "windows/Servizi.h"

#include "store/Condivise.h"
#include "store/Messaggi.h"

namespace stirpo {

ServiziProgramma& Servizi() {
    static ServiziProgramma s;
    return s;
}

void AzzeraServizi() { Servizi() = ServiziProgramma{}; }

void FinestraNonDisponibile(const QString& nome) {
    Avviso(9601, 1, nome);
    EsitoAnnullato = 1;
}

QString NomeFinestraServizio(const void* membro) {
    const ServiziProgramma& s = Servizi();
    const std::pair<const void*, const char*> finestre[] = {
        {&s.ApriFinestraPrincipale, "fmPrincipale"}, {&s.ApriFinestraAlbero, "fmAlbero"},
        {&s.ApriFinestraRelazione, "fmRelazione"},   {&s.MostraSposta, "fmSposta"},
        {&s.MostraOpzioni, "fmOpzioni"},             {&s.CambiaMarcatura, "CambiaMarcatura"},
        {&s.mnuSelezionaFn, "mnuSeleziona"},
    };
    for (const auto& [m, nome] : finestre)
        if (m == membro) return QString::fromLatin1(nome);
    return QString();
}

}  // namespace stirpo
