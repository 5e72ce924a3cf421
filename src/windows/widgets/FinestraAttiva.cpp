#include "windows/widgets/FinestraAttiva.h"

#include "windows/Finestre.h"

#include <QApplication>
#include <QWidget>

namespace stirpo {

QString NomeFinestraApplicazione() {
    QWidget* w = QApplication::activeWindow();
    if (!w) w = QApplication::activeModalWidget();
    return w ? w->objectName() : QString();
}

void CollegaFinestraAttiva() { FinestraAttiva = [] { return NomeFinestraApplicazione(); }; }

}  // namespace stirpo
