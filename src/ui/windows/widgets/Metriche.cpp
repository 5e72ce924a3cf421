#include "ui/windows/widgets/Metriche.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <cmath>

namespace stirpo {

long MetricaSistema(int tipo) {
    if (tipo != 2 && tipo != 4) return 0;
    QStyleOptionTitleBar opzione;
    opzione.titleBarFlags = tipo == 4 ? Qt::Tool : Qt::Window;
    const int pixel = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight, &opzione);
    const QScreen* schermo = QGuiApplication::primaryScreen();
    const double twipPerPixel = schermo ? 1440.0 / schermo->logicalDotsPerInchY() : 15.0;
    return std::lround(pixel * twipPerPixel);
}

}  // namespace stirpo
