#include "shell/Guida.h"
#include "files/PercorsiCostruzione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace stirpo {

QString CartellaGuida() {
    if (QCoreApplication::instance()) {
        const QString accanto = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
        if (QFileInfo(accanto).isDir()) return accanto;
    }
    return (CartellaDatiProgetto() + QStringLiteral("/help"));
}

QString PaginaGuida(const QString& argomento) {
    QString nome = argomento.trimmed();
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = nome.section(QLatin1Char('/'), -1);
    if (!nome.isEmpty() && !nome.contains(QLatin1Char('.'))) nome += QStringLiteral(".htm");
    const QDir cartella(CartellaGuida());
    // Only a plain file name inside the help folder, in any letter case: a topic never
    // reaches elsewhere.
    for (const QString& pagina : cartella.entryList(QDir::Files))
        if (pagina.compare(nome, Qt::CaseInsensitive) == 0) return cartella.filePath(pagina);
    return cartella.filePath(PaginaIndiceGuida);
}

}  // namespace stirpo
