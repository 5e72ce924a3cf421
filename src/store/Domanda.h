#pragma once
// A message asked in one call: the text, the icon, the commands and the parameters go in,
// the answer comes out. The shared protocol variables of Messaggi.h are set and read here
// only.

#include "store/Messaggi.h"

#include <QStringList>
#include <vector>

namespace stirpo {

struct Domanda {
    int testo = 0;                 // text number of the message
    quint8 icona = 1;              // 1 notice, 2 error, 3 question, 4 success, 5 failure
    std::vector<int> pulsanti{1};  // command codes in order, at most three (1 OK, 6 yes, 7 no ...)
    QStringList parametri;         // values of "^1^", "^2^" ... in order; a null entry keeps that one
    int predefinito = 0;           // index of the command chosen by Enter
    bool riservata = false;        // true: the caller's codes, parameters and answer stay as they were
};

// Asks a message: sets the command codes and the parameters, shows the box, keeps the
// answer in RispostaMessaggio and returns it; the codes go back to OK alone afterwards.
int Chiedi(const Domanda& d);

}  // namespace stirpo
