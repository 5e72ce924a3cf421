#include "store/Servizi.h"

#include "store/Messaggi.h"
#include "store/TipiFinestre.h"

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
        {&s.ApriFinestraPrincipale, NomeFinestra(Vista::Principale)}, {&s.ApriFinestraAlbero, NomeFinestra(Vista::Albero)},
        {&s.ApriFinestraRelazione, NomeFinestra(Vista::Relazione)},   {&s.MostraSposta, NomeFinestra(Vista::Sposta)},
        {&s.MostraOpzioni, NomeFinestra(Vista::Opzioni)},             {&s.CambiaMarcatura, QStringLiteral("CambiaMarcatura")},
        {&s.mnuSelezionaFn, QStringLiteral("mnuSeleziona")},
        {&s.DialogoNomePersona, NomeFinestra(Editor(TipoRecord::Nome))},
        {&s.SceltaParente, NomeFinestra(Elenco(TipoRecord::Indi))},   {&s.SceltaMembro, NomeFinestra(Elenco(TipoRecord::Indi))},
    };
    for (const auto& [m, nome] : finestre)
        if (m == membro) return nome;
    return QString();
}

}  // namespace stirpo
