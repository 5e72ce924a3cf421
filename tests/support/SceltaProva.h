#pragma once
// The list-window hook as the tests stand it in. A real pick opens the archive first,
// which clears the refusal flag, and hands back its showing's outcome; the stand-in does
// the same around the test's scripted showing (the rows shown, the toolbar command run):
// the outcome is what the scripted command returned (the hand-back's, mnuSelezionaFn's),
// done when it returned none, so that the caller reads the outcome a real list would give.

#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/TipiRecord.h"

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace stirpo::test {

template <class Scena>
std::function<EsitoFinestra(TipoRecord::Tipo, const Apertura&)> SceltaProva(Scena scena) {
    return [scena = std::move(scena)](TipoRecord::Tipo tipo, const Apertura&) mutable {
        EsitoAnnullato = 0;
        auto gioca = [&] {
            if constexpr (std::invocable<Scena&, int>) return scena(tipo);
            else return scena();
        };
        if constexpr (std::is_void_v<decltype(gioca())>) {
            gioca();
            return EsitoFinestra{.annullato = 0};
        } else {
            return EsitoFinestra{.annullato = std::optional<quint8>(gioca()).value_or(0)};
        }
    };
}

}  // namespace stirpo::test
