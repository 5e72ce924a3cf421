#pragma once
// The stack of modal windows (editors, list windows, the tag dictionary): each pushes
// itself with its caller's context when it opens and pops itself when it closes, which
// gives the caller its context back.

#include "platform/NonCopiabile.h"

#include <QString>

namespace stirpo {

// Pushes (push true) or pops the named window. A pop changes nothing unless the top
// entry carries that name (compared without regard to case). Every call first refreshes
// LunghezzaTesto from the open archive and status panel 4.
void RegistraFinestra(const QString& nome, bool push, bool elenco = false);

// A window's place on the stack for as long as it is there: Entra pushes, Esci pops,
// and a window destroyed while its entry is still on top pops it.
class PresenzaPila : NonCopiabile {
public:
    PresenzaPila() = default;
    ~PresenzaPila() { Esci(); }
    void Entra(const QString& nome, bool elenco);
    void Esci();
    bool Presente() const { return presente_; }

private:
    QString nome_;
    bool presente_ = false;
};

}  // namespace stirpo
