#include "ui/windows/widgets/ImmaginiProgramma.h"

#include "store/PercorsiCostruzione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace stirpo {

QString FileImmagineGedIL(int n) {
    const QString nome = QStringLiteral("icons/gedIL_%1.svg").arg(n);
    QString file = QDir(QCoreApplication::applicationDirPath()).filePath(nome);
    if (!QFileInfo(file).isFile()) file = (CartellaDatiProgetto() + QStringLiteral("/")) + nome;
    return QFileInfo(file).isFile() ? file : QString();
}

QIcon ImmagineGedIL(int n) {
    const QString file = FileImmagineGedIL(n);
    if (file.isEmpty()) return QIcon();
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter d(&p);
    d.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(file).render(&d);
    return QIcon(p);
}

}  // namespace stirpo
