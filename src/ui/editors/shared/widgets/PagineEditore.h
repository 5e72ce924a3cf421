#pragma once
// The frame of the person and family editors: the record's code at the top, the tab
// strip, its pages side by side (one shown at a time) and the three commands at the
// bottom right (Salva, Chiudi, Catalogo; Catalogo off until a field asks for it).

#include <QString>

#include <array>
#include <functional>
#include <span>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace stirpo {

// Makes the three commands (each calls click with its index) and lays the editor out.
void DisponiPagineEditore(QDialog* editor, QLabel* didascalia, QLabel* codice, QTabBar* schede,
                          const std::array<QWidget*, 4>& pagine, std::array<QPushButton*, 3>& comandi,
                          const std::function<void(int)>& click);

// The characters a catalogue box (REFN, TYPE, RIN, AFN, RFN) shows whole.
inline constexpr int kCaratteriCatalogo = 20;
// Widens each box to show caratteri characters whole in the font it has now (call it once
// the window's font is set): the page beside it cannot squeeze them.
void AllargaCaselle(std::span<QLineEdit* const> caselle, int caratteri = kCaratteriCatalogo);

}  // namespace stirpo
