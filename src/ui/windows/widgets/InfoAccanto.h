#pragma once
// The quick-information window beside the window the user works in.

class QWidget;

namespace stirpo {

// The quick-information window fmInfo, while loaded, moves its left edge to the right
// edge of the window (the list just activated, the editor just placed); its top stays.
void AffiancaInfo(const QWidget* finestra);

}  // namespace stirpo
