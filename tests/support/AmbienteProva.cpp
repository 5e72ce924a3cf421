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

AmbienteProva::~AmbienteProva() { azzera(); }

std::function<void()>& AllestimentoProve() {
    static std::function<void()> allestimento;
    return allestimento;
}

}  // namespace stirpo::test
