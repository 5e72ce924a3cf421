#pragma once
// Quick information: the flags of the hover protocol, the width rule of the summary
// shown in fmInfo and where the focus goes when the popup receives it.

#include <QString>

namespace stirpo {

inline bool InfoCaricato = false;          // fmInfo is loaded
inline bool InfoRapidaPronta = false;      // the pointer rested on a row long enough (or F7)
struct Punto {
    int X = 0, Y = 0;
};
inline Punto PosizioneCursore;             // the pointer in screen pixels when fmInfo loaded

// Puts the flags back to their start values (tests).
void AzzeraInfoRapida();

// The protocol of the lists and trees that show quick information: a left press on a
// row arms the main window's hover timer; the release asks for the popup, which opens
// only when the timer has fired since (InfoRapidaPronta), and clears the request.
void AvviaAttesaInfo();
void RichiestaInfoRapida();

// The width rule: a label of larghezza twips in a font of punti points is measured in
// ems of 20 twips per point, rounded; above 22 ems it wraps at 22 ems, and the result is
// that width in twips; otherwise 0 (no wrap).
int LarghezzaAcapoInfo(double larghezzaTwip, double punti);

// Gives the focus that fmInfo received back to the window FormAttiva names (window
// names compared without regard to case). True when the main window itself should take
// it (the side-panel control it would go to is hidden).
bool RestituisciFuocoInfo();

}  // namespace stirpo
