#include "windows/Elenchi.h"

#include "store/Condivise.h"
#include "store/Famiglie.h"
#include "store/Testi.h"
#include "windows/Finestre.h"

namespace stirpo {

namespace {

constexpr int kColonnaStato = 5;

}  // namespace

std::pair<QString, QString> DividiNome(const QString& nome) {
    const qsizetype barra = nome.indexOf(QLatin1Char('/'));
    if (barra < 0) return {nome, QString()};
    return {nome.left(barra), nome.mid(barra + 1)};
}

void AggiornafmSelFam(int modo, const QString& famiglia) {
    if (EsitoAnnullato != 0) return;
    ElencoRecord* elenco = ElencoDellArchivio(10);
    if (!elenco) return;
    if ((modo == 1 || modo == 7) && elenco->RigaDaChiave(famiglia) < 0) elenco->AggiungiRiga(famiglia);
    const int riga = elenco->RigaDaChiave(famiglia);
    if (riga >= 0) {
        elenco->SelezionaRiga(riga);
        if (modo == 3) {
            elenco->RimuoviRiga(riga);
        } else {
            if (modo != 6) {
                if (modo == 4)
                    for (int c = 0; c <= 3; ++c) elenco->ImpostaTesto(riga, c, QString());
                for (const Coniuge& c : ConiugiFamiglia(famiglia)) {
                    const auto [prima, dopo] = DividiNome(c.nome);
                    const bool marito = c.sesso.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0;
                    if (!marito && c.sesso.compare(QLatin1String("F"), Qt::CaseInsensitive) != 0) continue;
                    elenco->ImpostaTesto(riga, marito ? 0 : 2, prima);
                    elenco->ImpostaTesto(riga, marito ? 1 : 3, dopo);
                }
            }
            if (modo == 2 || modo == 4 || modo == 5 || modo == 6) elenco->ImpostaTesto(riga, kColonnaStato, VocStr(692));
        }
    }
    elenco->Pulsanti(elenco->NumeroRighe() > 0 ? 0 : 2);
}

}  // namespace stirpo
