#include "support/AmbienteProva.h"

#include "programma/AzzeraTutto.h"
#include "programma/PianiSuperiori.h"

namespace stirpo::test {

namespace {

void azzera() {
    AzzeraTutto();
    // What the upper floors lend the store, as the program registers it at start-up.
    RegistraPianiSuperiori();
    if (const auto& allestimento = AllestimentoProve()) allestimento();
}

}  // namespace

AmbienteProva::AmbienteProva() { azzera(); }

AmbienteProva::~AmbienteProva() {
    if (const auto& controllo = ControlloFineProva()) controllo();
    azzera();
}

std::function<void()>& ControlloFineProva() {
    static std::function<void()> controllo;
    return controllo;
}

std::function<void()>& AllestimentoProve() {
    static std::function<void()> allestimento;
    return allestimento;
}

}  // namespace stirpo::test
