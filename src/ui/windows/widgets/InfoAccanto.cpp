#include "ui/windows/widgets/InfoAccanto.h"

#include "store/Finestre.h"

#include <QWidget>

namespace stirpo {

void AffiancaInfo(const QWidget* finestra) {
    auto* info = dynamic_cast<QWidget*>(FinestraInfo);
    if (!info || !finestra || info == finestra || !info->isVisible()) return;
    info->move(finestra->frameGeometry().x() + finestra->frameGeometry().width(), info->y());
}

}  // namespace stirpo
