#include "shell/ServiziSistema.h"

#include <QFile>
#include <QSysInfo>

namespace stirpo {

QString VersioneWindows() {
    QString memoria;
    QFile f(QStringLiteral("/proc/meminfo"));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QStringList righe;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("MemTotal") || l.startsWith("MemAvailable") || l.startsWith("SwapTotal") || l.startsWith("SwapFree"))
                righe << QString::fromLatin1(l.simplified());
        memoria = righe.join(QStringLiteral(", "));
    }
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QLatin1Char(' ') +
           QSysInfo::kernelVersion() + QStringLiteral(")\r\n") + memoria;
}

}  // namespace stirpo
