#pragma once
// The outcome a modal window hands back to its opener when it closes: the window fills it
// on its closing paths, its opener returns it to ApriFinestraRecord, which copies it into
// the shared flags.

#include "store/Apertura.h"

#include <QScopeGuard>

#include <functional>
#include <utility>

namespace stirpo {

class EsitoChiusura {
public:
    // The outcome as the window has decided it so far.
    const EsitoFinestra& Esito() const { return esito_; }
    // Called with the outcome each time the window closes; the opener of a window it does
    // not show modally (a test driving it) takes the outcome here.
    std::function<void(const EsitoFinestra&)> AllaChiusura;

protected:
    // The outcome being built: the closing paths fill it.
    EsitoFinestra& EsitoInCorso() { return esito_; }
    // Hands the outcome to AllaChiusura; the window's done() calls it.
    void Consegna() {
        if (rinvii_ > 0) {
            dovuta_ = true;
            return;
        }
        if (AllaChiusura) AllaChiusura(esito_);
    }
    // For a step during which something else may close the window (a store writer that
    // closes it once it is done): a closing meanwhile hands the outcome on when the
    // returned guard ends, with what the step decided after the closing.
    [[nodiscard]] auto RinviaConsegna() {
        ++rinvii_;
        return qScopeGuard([this] {
            if (--rinvii_ == 0 && std::exchange(dovuta_, false)) Consegna();
        });
    }

private:
    EsitoFinestra esito_;
    int rinvii_ = 0;
    bool dovuta_ = false;
};

// The opener of a modal window of class Finestra: shows a new one, given what it is to
// show when it takes that, and once it closed hands back its outcome.
template <class Finestra>
EsitoFinestra ApriModale(const Apertura& apertura = {}) {
    Finestra f;
    if constexpr (requires { f.ImpostaApertura(apertura); }) f.ImpostaApertura(apertura);
    f.Mostra();
    return f.Esito();
}

}  // namespace stirpo
