#include "ui/windows/widgets/ImmaginiProgramma.h"

#include "files/PercorsiCostruzione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace stirpo {

// Pictures of the image list gedIL: those of the SVG files under icons ("gedIL_32.svg"),
// else a tile with the button's initials.
QIcon ImmagineGedIL(int n, const QString& sigla) {
    const QString nome = QStringLiteral("icons/gedIL_%1.svg").arg(n);
    QString file = QDir(QCoreApplication::applicationDirPath()).filePath(nome);
    if (!QFileInfo(file).isFile()) file = (CartellaDatiProgetto() + QStringLiteral("/")) + nome;
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter d(&p);
    d.setRenderHint(QPainter::Antialiasing);
    if (QFileInfo(file).isFile()) {
        QSvgRenderer(file).render(&d);
        return QIcon(p);
    }
    // A colour per button, from its number, so neighbours differ.
    const QColor colore = QColor::fromHsv((n * 47) % 360, 110, 200);
    d.setBrush(colore);
    d.setPen(colore.darker(150));
    d.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    QFont f = d.font();
    f.setBold(true);
    f.setPixelSize(sigla.size() > 1 ? 12 : 16);
    d.setFont(f);
    d.setPen(Qt::black);
    d.drawText(QRect(2, 2, 28, 28), Qt::AlignCenter, sigla);
    return QIcon(p);
}

QIcon ImmagineGedIL(int n) { return ImmagineGedIL(n, QString()); }

}  // namespace stirpo
