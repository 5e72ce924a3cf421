#include "shell/TraduzioneQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace stirpo {

namespace {

QTranslator*& traduzioneInstallata() {
    static QTranslator* t = nullptr;
    return t;
}

QString& linguaInstallata() {
    static QString l;
    return l;
}

}  // namespace

QString FileTraduzioneQt(const QString& codiceLingua) {
    const QString c = codiceLingua.trimmed();
    if (c == QLatin1String("1")) return QStringLiteral("qtbase_it");
    if (c == QLatin1String("2")) return QStringLiteral("qtbase_en");
    return {};
}

bool ImpostaTraduzioneQt(const QString& codiceLingua) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    QTranslator*& vecchia = traduzioneInstallata();
    if (vecchia && linguaInstallata() == codiceLingua.trimmed()) return true;
    if (vecchia) {
        QCoreApplication::removeTranslator(vecchia);
        delete vecchia;
        vecchia = nullptr;
        linguaInstallata().clear();
    }
    const QString nome = FileTraduzioneQt(codiceLingua);
    if (nome.isEmpty()) return false;
    auto* nuova = new QTranslator(app);
    if (!nuova->load(nome, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete nuova;
        return false;
    }
    QCoreApplication::installTranslator(nuova);
    vecchia = nuova;
    linguaInstallata() = codiceLingua.trimmed();
    return true;
}

}  // namespace stirpo
