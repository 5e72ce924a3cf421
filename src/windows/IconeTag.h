#pragma once
// The picture of a tag in every tag tree and list, and the event editor's mode that a
// chosen tag implies, kept in step with the tag dictionary's "EVENTO" button.

#include "platform/vb/Variante.h"

#include <QString>

namespace stirpo {

// The picture number of a tag in the shared tag image list (compared without regard to
// case). contesto "famgen": a family's children in a person's tree; "Albero": the tree
// of a record other than persons and families, where a group member (_GPART) takes the
// picture of the record its ID names.
quint8 IconaTag(const QString& tag, const Variante& id = {}, const QString& contesto = {});

// The pictures of the tag dictionary's "EVENTO" button: up, down, and off.
inline constexpr int ImmagineEventoLibero = 38;
inline constexpr int ImmagineEventoPremuto = 39;
inline constexpr int ImmagineEventoSpento = 40;

// Sets ModoEvento for the tag about to be opened or added, and the dictionary's
// "EVENTO" button while the dictionary is shown. daAlbero: the call comes from the
// Albero menu or the event editor's Load; daEditor: the tag is the selected row of an
// editor's tag list, read by its picture. azione is the item that runs meanwhile: with
// daEditor it says which list (10 the catalogue, 3 the record's own list); 13 ("No" of
// "Valida") leaves the mode alone while the dictionary is hidden.
void ImponiEvento(bool daAlbero, bool daEditor, quint8 azione = 0);

}  // namespace stirpo
