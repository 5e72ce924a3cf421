#pragma once
// The program's image list gedIL (toolbar buttons and window icons), which the main
// window and the views share.

#include <QIcon>
#include <QString>

namespace stirpo {

// The SVG file of picture n of gedIL ("icons/gedIL_32.svg" beside the program, else in
// the project's data folder), empty when it has none.
QString FileImmagineGedIL(int n);
// Picture n of gedIL drawn from its file; a picture without a file stays empty.
QIcon ImmagineGedIL(int n);

}  // namespace stirpo
