#pragma once
// The stack of modal windows (editors, list windows, the tag dictionary): each pushes
// itself with its caller's context when it opens and pops itself when it closes, which
// gives the caller its context back.

#include "platform/NonCopiabile.h"
#include "store/TipiFinestre.h"

namespace stirpo {

// Pushes (push true) or pops the window. A pop changes nothing unless the top entry is
// that window. Every call first refreshes LunghezzaTesto from the open archive and
// status panel 4.
void RegistraFinestra(GenereFinestra finestra, bool push, bool elenco = false);

// A window's place on the stack for as long as it is there: Entra pushes, Esci pops,
// and a window destroyed while its entry is still on top pops it.
class PresenzaPila : NonCopiabile {
public:
    PresenzaPila() = default;
    ~PresenzaPila() { Esci(); }
    void Entra(GenereFinestra finestra, bool elenco);
    void Esci();
    bool Presente() const { return presente_; }
    // Where the window entered, which stays so while it is there (the windows above it
    // come and go, those below wait): whether other windows were on the stack under it,
    // and the one right under it (none when it entered first).
    bool SopraAltre() const { return presente_ && sopra_; }
    GenereFinestra Sotto() const { return presente_ ? sotto_ : GenereFinestra(); }

private:
    GenereFinestra finestra_;
    GenereFinestra sotto_;
    bool sopra_ = false;
    bool presente_ = false;
};

}  // namespace stirpo
