#include "windows/Servizi.h"

#include "store/Messaggi.h"
#include "windows/TipiFinestre.h"

namespace stirpo {

ServiziProgramma& Servizi() {
    static ServiziProgramma s;
    return s;
}

void AzzeraServizi() { Servizi() = ServiziProgramma{}; }

void FinestraNonDisponibile(const QString& nome) { Avviso(9601, 1, nome); }

QString NomeFinestraServizio(const void* membro) {
    const ServiziProgramma& s = Servizi();
    const std::pair<const void*, QString> finestre[] = {
        {&s.ApriFinestraPrincipale, NomeVista(Vista::Principale)}, {&s.ApriFinestraAlbero, NomeVista(Vista::Albero)},
        {&s.ApriFinestraRelazione, NomeVista(Vista::Relazione)},   {&s.MostraSposta, NomeVista(Vista::Sposta)},
        {&s.MostraOpzioni, NomeVista(Vista::Opzioni)},             {&s.CambiaMarcatura, QStringLiteral("CambiaMarcatura")},
        {&s.mnuSelezionaFn, QStringLiteral("mnuSeleziona")},
    };
    for (const auto& [m, nome] : finestre)
        if (m == membro) return nome;
    return QString();
}

}  // namespace stirpo
