#pragma once
// The question asked before a window closes with typing that is not saved, the same
// whatever way the user leaves it (its Chiudi button, Esc, the close box).

#include <QString>

namespace stirpo {

// Yes saves (and the save closes the window), No closes it and drops the typing, Cancel
// (and Esc on the question) keeps the window as it is.
enum class RispostaChiusura { Salva, Scarta, Resta };

// Asks about the typing in the window that shows nome (a record's ID, a window's caption);
// scritto: rows already written from the window stay, which the question says too. A box
// that cannot show keeps the window.
RispostaChiusura ChiediChiusura(const QString& nome, bool scritto = false);

}  // namespace stirpo
