#pragma once
// The calling protocol of the program's message box: commands and parameters in shared
// variables, the message by number, the answer as a command code.

#include <QString>
#include <array>

namespace stirpo {

inline int CodicePulsante1 = 1;                   // command codes of the caller's commands
inline int CodicePulsante2 = 0;
inline int CodicePulsante3 = 0;
inline std::array<QString, 11> ParametroMessaggio;  // "^1^" .. "^10^" (index 0 unused); never cleared
inline int RispostaMessaggio = 0;
inline QString TestoMessaggio;
inline quint8 IconaMessaggio = 1;
inline quint8 UltimoPulsante = 0;
inline std::array<QString, 9> TestiPulsanti;      // captions of codes 1, 6, 7, 2, 10, 11, 12, 13, 14

// The text of message n with its placeholders replaced in index order.
QString ComponiMessaggio(int n);
// Shows message n with an icon (1..5) and the caller's commands 0..last; returns the
// code chosen (low byte), 0 when the box could not be shown.
quint8 MostraMessaggio(int n, quint8 icona, quint8 ultimo);
// Message n with the OK command alone; a non-null parametro becomes "^1^".
void Avviso(int n, quint8 icona, const QString& parametro = QString());
// Question n with yes and no (icon 3); a non-null parametro becomes "^1^". True for yes.
bool ChiediSiNo(int n, const QString& parametro = QString());

// Caption of a command code ("" for codes without one); 0 is the help command.
QString DidascaliaComando(int codice);

// Puts the protocol variables back to their start values (tests).
void AzzeraMessaggi();

}  // namespace stirpo
