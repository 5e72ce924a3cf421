#pragma once
// The list-window hook as the tests stand it in. A real pick opens the archive first,
// which clears the cancel flag, and hands back what its showing left in the flag; the
// stand-in does the same around the test's scripted showing (the rows shown, the
// toolbar command run), so that the caller reads the outcome a real list would give.

#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/TipiRecord.h"

#include <concepts>
#include <functional>
#include <utility>

namespace stirpo::test {

template <class Scena>
std::function<EsitoFinestra(TipoRecord::Tipo, const Apertura&)> SceltaProva(Scena scena) {
    return [scena = std::move(scena)](TipoRecord::Tipo tipo, const Apertura&) mutable {
        EsitoAnnullato = 0;
        if constexpr (std::invocable<Scena&, int>) scena(tipo);
        else scena();
        return EsitoFinestra{.annullato = EsitoAnnullato};
    };
}

}  // namespace stirpo::test
