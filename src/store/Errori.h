#pragma once
// The error reporter: message 59 with the error's number and description, the place
// it happened, the program version and the system description.

#include <QString>
#include <exception>

namespace stirpo {

// The error the running trap is handling (number and description), as traps set it.
struct ErroreCorrente {
    int numero = 0;
    QString descrizione;
};
inline ErroreCorrente ErroreAttivo;

void ImpostaErrore(int numero, const QString& descrizione);
// Sets the current error from a caught exception (engine errors keep their number).
void ImpostaErrore(const std::exception& e);

// Reports the current error for a procedure and a step (0 = no step counter).
void SegnalaErrore(const QString& procedura, int passo);

}  // namespace stirpo
