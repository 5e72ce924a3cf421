#pragma once
// Start-up checks: the screen, the shared fonts, and which services the system offers
// (names of other locales, spelling).

#include <QFont>

namespace stirpo {

// Warns with message 231 when the screen is smaller than 800 x 600 pixels and with
// message 230 when the system font is taller than 20 pixels.
void ControllaSchermo();
// The same checks on given measures (pixels); altezzaCarattere 0 = not known.
void ControllaSchermoMisure(int larghezza, int altezza, int altezzaCarattere);

// Builds the three shared fonts: the interface and text fonts from the Unicode option,
// the chart and print font as given (the charts' CarattereGrafico).
void ImpostaCaratteri(const QFont& grafico);

// Month and weekday names of other locales are always at hand (the locale database).
bool ExcelPresente(bool avvisa = false);
// True when a spelling dictionary of the interface language is installed.
bool WordPresente();

}  // namespace stirpo
