#pragma once
// The main window's link popup mnuPopBut as the record editors show it: its entries set
// for the editor that asks, then shown at a point while the modal editor waits.

#include "shell/PopBut.h"

#include <QPoint>
#include <functional>

namespace stirpo {

class FinestraEditor;
class FinestraPrincipale;

// Puts the enabled and visible states of voci on the popup's entries.
void ApplicaVociPopBut(FinestraPrincipale& domo, const VociPopBut& voci);

// Shows mnuPopBut at punto (screen coordinates) and returns once it has closed, with the
// item chosen (its number: 1 to 7, 10 and 11 under "Nuovo", 12 to 14 under "Valida"), 0
// for none; its item handlers leave SoloSottomenu. prepara, when given, arranges the
// entries first. The main window waits below the modal editor with its menu bar off: the
// popup comes on for the moment it shows. Without the main window, or when the popup
// closes without a choice, SoloSottomenu is 1 and the item 0.
quint8 MostraMenuPopBut(QPoint punto, const std::function<void(FinestraPrincipale&)>& prepara = {});
// The same with the entries the main window arranges for editor (ArrangiaPopBut).
quint8 MostraMenuPopBut(QPoint punto, FinestraEditor& editor);
// The same with the entries set to voci.
quint8 MostraMenuPopBut(QPoint punto, const VociPopBut& voci);

// Answers the popup in place of the user (tests): when set, MostraMenuPopBut arranges the
// entries as usual and calls it instead of showing the menu; it returns the item chosen
// and leaves SoloSottomenu as the item handlers would.
using RispostaMenuPopBut = std::function<quint8(QPoint punto)>;
RispostaMenuPopBut& MenuPopButSostituito();

}  // namespace stirpo
