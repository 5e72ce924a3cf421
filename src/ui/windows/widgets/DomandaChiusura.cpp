#include "ui/windows/widgets/DomandaChiusura.h"

#include "store/Domanda.h"

namespace stirpo {

namespace {

// Save before closing? With the rows already written that stay, or without.
constexpr int kSalvarePrima = 20603;
constexpr int kSalvarePrimaEResta = 20604;

}  // namespace

RispostaChiusura ChiediChiusura(const QString& nome, bool scritto) {
    switch (Chiedi({.testo = scritto ? kSalvarePrimaEResta : kSalvarePrima, .icona = 3, .pulsanti = {6, 7, 2},
                    .parametri = {nome}, .predefinito = 0})) {
    case 6: return RispostaChiusura::Salva;
    case 7: return RispostaChiusura::Scarta;
    default: return RispostaChiusura::Resta;
    }
}

}  // namespace stirpo
