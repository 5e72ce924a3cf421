#include "ui/windows/widgets/FinestraAttiva.h"

#include "store/Finestre.h"
#include "store/Servizi.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace stirpo {

// The window the user works in: the modal one on top, else the active window; of the main
// window, its active child window.
GenereFinestra GenereFinestraApplicazione() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    if (!w) return {};
    if (const auto* area = w->findChild<QMdiArea*>())
        if (const QMdiSubWindow* figlia = area->activeSubWindow(); figlia && figlia->widget())
            return GenereDaNome(figlia->widget()->objectName());
    return GenereDaNome(w->objectName());
}

void CollegaFinestraAttiva() { Servizi().FinestraAttiva = [] { return GenereFinestraApplicazione(); }; }

}  // namespace stirpo
