#include "support/AmbienteProva.h"

#include "programma/AzzeraTutto.h"

namespace stirpo::test {

namespace {

void azzera() {
    AzzeraTutto();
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
