#pragma once
// Measuring units and the screen's scale: the unit's short name, the preview sliders kept
// in step when the unit changes, and the twips per pixel of the screen.

#include "store/Finestre.h"

#include <QString>

namespace stirpo {

// " cm", " mm", " in" or " in/100" for 567, 56.7, 1440 and 14.4 twips per unit (compared
// as single precision); "" for any other value.
QString NomeUnita(float twipPerUnita);

// Rescales one slider by the factor new twips per unit / old twips per unit.
void ScalaCursore(CursoreAnteprima& c, float fattore);

// Rescales the sliders of every open preview (each holds its row of the previews' table,
// Anteprime) by the factor.
void ScalaScorrimentoAnteprime(float fattore);

// Twips per pixel across of the primary screen (15 without a screen).
float TwipPerPixelSchermo();

}  // namespace stirpo
