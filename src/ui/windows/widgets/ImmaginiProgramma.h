#pragma once
// The program's image list gedIL (toolbar buttons and window icons), which the main
// window and the views share.

#include <QIcon>
#include <QString>

namespace stirpo {

// Picture n of gedIL: the SVG file under icons ("gedIL_32.svg"), else a tile with the
// initials sigla.
QIcon ImmagineGedIL(int n, const QString& sigla);
QIcon ImmagineGedIL(int n);

}  // namespace stirpo
