#include "windows/SceltaInAttesa.h"

namespace stirpo {

namespace {

AttesaScelta attesa_;

}  // namespace

const AttesaScelta& Attesa() { return attesa_; }

void ImpostaAzioneSuScelta(bool attende) { attesa_.azione = attende; }
void ImpostaVoceAzioneSuScelta(quint8 voce) { attesa_.voce = voce; }
void ImpostaTipoSelettore(quint8 tipo) { attesa_.selettore = tipo; }
void ImpostaSelezioneSegueLista(quint8 segue) { attesa_.segueLista = segue; }

void PreparaScelta(const LegameInAttesa& legame) {
    attesa_.selettore = legame.selettore;
    attesa_.segueLista = 0;
}

void AzzeraSceltaInAttesa() { attesa_ = {}; }

}  // namespace stirpo
