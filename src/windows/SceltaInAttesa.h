#pragma once
// The program's pending pick: what the menu item or command last run left for the step
// that follows it. It is one value, written only here; every other file reads it
// (Attesa(), or the system's names below, which are read-only) and changes it through
// the calls below. A list window opened for a pick keeps its own copy of the link it
// completes (LegameInAttesa, store/Apertura.h), so that a pick made meanwhile elsewhere
// cannot complete it.

#include "store/Apertura.h"   // LegameInAttesa

#include <QtGlobal>

namespace stirpo {

struct AttesaScelta {
    bool azione = false;       // AzioneSuScelta: a menu action waits for its follow-up (a pick in a list, a window)
    quint8 voce = 0;           // VoceAzioneSuScelta: the Albero item last run
    quint8 selettore = 0;      // TipoSelettore: the kind of record a list window returns or an editor edits
    quint8 segueLista = 0;     // SelezioneSegueLista: 1 while a click in a list also makes the row current (browsing)
};

// The pending pick as it stands.
const AttesaScelta& Attesa();

inline const bool& AzioneSuScelta = Attesa().azione;
inline const quint8& VoceAzioneSuScelta = Attesa().voce;
inline const quint8& TipoSelettore = Attesa().selettore;
inline const quint8& SelezioneSegueLista = Attesa().segueLista;

// Each changes one part of the pending pick.
void ImpostaAzioneSuScelta(bool attende);
void ImpostaVoceAzioneSuScelta(quint8 voce);
void ImpostaTipoSelettore(quint8 tipo);
void ImpostaSelezioneSegueLista(quint8 segue);

// A pick in a list is about to open for legame: its kind becomes the pending one, and a
// click in the list no longer makes its row current. The link itself travels with the
// pick (Apertura::scelta).
void PreparaScelta(const LegameInAttesa& legame);

// Back to the start values (tests; AzzeraCondiviseFinestre).
void AzzeraSceltaInAttesa();

}  // namespace stirpo
