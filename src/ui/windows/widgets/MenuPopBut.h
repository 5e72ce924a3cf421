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

// Shows mnuPopBut at punto (screen coordinates) and returns once it has closed; its
// item handlers leave the choice in CodiceAzione and SoloSottomenu. prepara, when given,
// arranges the entries first. The main window waits below the modal editor with its
// menu bar off: the popup comes on for the moment it shows. Without the main window, or
// when the popup closes without a choice, SoloSottomenu is 1.
void MostraMenuPopBut(QPoint punto, const std::function<void(FinestraPrincipale&)>& prepara = {});
// The same with the entries the main window arranges for editor (ArrangiaPopBut).
void MostraMenuPopBut(QPoint punto, FinestraEditor& editor);
// The same with the entries set to voci.
void MostraMenuPopBut(QPoint punto, const VociPopBut& voci);

// Answers the popup in place of the user (tests): when set, MostraMenuPopBut arranges the
// entries as usual and calls it instead of showing the menu; it leaves the choice in
// CodiceAzione and SoloSottomenu as the item handlers would.
using RispostaMenuPopBut = std::function<void(QPoint punto)>;
RispostaMenuPopBut& MenuPopButSostituito();

}  // namespace stirpo
