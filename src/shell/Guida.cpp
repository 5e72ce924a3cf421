#include "shell/Guida.h"
#include "store/Condivise.h"
#include "store/PercorsiCostruzione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace stirpo {

namespace {

QString gCartellaGuida;   // "" = the usual folder

// The file of the page nome in cartella, in any letter case; "" when there is none.
QString paginaIn(const QDir& cartella, const QString& nome) {
    if (nome.isEmpty() || !cartella.exists()) return {};
    for (const QString& pagina : cartella.entryList(QDir::Files))
        if (pagina.compare(nome, Qt::CaseInsensitive) == 0) return cartella.filePath(pagina);
    return {};
}

// The page nome in the language in use, else in Italian; "" when neither has it.
QString paginaNellaLingua(const QString& nome) {
    const QDir italiana(CartellaGuida());
    const QString lingua = CartellaLinguaGuida(CodiceLingua);
    if (!lingua.isEmpty()) {
        const QString propria = paginaIn(QDir(italiana.filePath(lingua)), nome);
        if (!propria.isEmpty()) return propria;
    }
    return paginaIn(italiana, nome);
}

}  // namespace

void ImpostaCartellaGuida(const QString& cartella) { gCartellaGuida = cartella; }

QString CartellaGuida() {
    if (!gCartellaGuida.isEmpty()) return gCartellaGuida;
    if (QCoreApplication::instance()) {
        const QString accanto = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
        if (QFileInfo(accanto).isDir()) return accanto;
    }
    return (CartellaDatiProgetto() + QStringLiteral("/help"));
}

QString CartellaLinguaGuida(const QString& codiceLingua) {
    if (codiceLingua.trimmed() == QLatin1String("2")) return QStringLiteral("en");
    return {};
}

QString PaginaGuida(const QString& argomento) {
    QString nome = argomento.trimmed();
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = nome.section(QLatin1Char('/'), -1);
    if (!nome.isEmpty() && !nome.contains(QLatin1Char('.'))) nome += QStringLiteral(".htm");
    // Only a plain file name inside the help folder, in any letter case: a topic never
    // reaches elsewhere.
    const QString pagina = paginaNellaLingua(nome);
    if (!pagina.isEmpty()) return pagina;
    const QString indice = paginaNellaLingua(PaginaIndiceGuida);
    return indice.isEmpty() ? QDir(CartellaGuida()).filePath(PaginaIndiceGuida) : indice;
}

}  // namespace stirpo
