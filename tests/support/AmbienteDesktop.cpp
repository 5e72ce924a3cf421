#include "support/AmbienteDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace stirpo::test {

namespace {
const char* const kVariabili[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "DICPATH"};
}

AmbienteDesktop::AmbienteDesktop() {
    for (const char* v : kVariabili) {
        if (qEnvironmentVariableIsSet(v)) vecchi_[v] = qgetenv(v);
        else assenti_ << v;
    }
    for (const QString& d : {dataHome(), configHome(), dataDir(), dicPath(), tmp_.filePath(QStringLiteral("etc"))})
        QDir().mkpath(d);
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dataDir()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(tmp_.filePath(QStringLiteral("etc"))));
    qputenv("DICPATH", QFile::encodeName(dicPath()));
    precedente_ = desktop::SetStarter([this](const QString& programma, const QStringList& argomenti) {
        avviati << (QStringList{programma} + argomenti);
        return true;
    });
}

AmbienteDesktop::~AmbienteDesktop() {
    desktop::SetStarter(std::move(precedente_));
    for (auto it = vecchi_.begin(); it != vecchi_.end(); ++it) qputenv(it.key().constData(), it.value());
    for (const QByteArray& v : assenti_) qunsetenv(v.constData());
}

void AmbienteDesktop::scriviApplicazione(const QString& id, const QString& corpo, const QString& cartellaDati) {
    const QString percorso = (cartellaDati.isEmpty() ? dataHome() : cartellaDati) + QStringLiteral("/applications/") + id;
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    if (f.open(QIODevice::WriteOnly)) f.write(corpo.toUtf8());
}

void AmbienteDesktop::registraTipo(const QString& tipo, const QString& glob) {
    QString nome = tipo;
    nome.replace(QLatin1Char('/'), QLatin1Char('-'));
    scrivi(QStringLiteral("data/mime/packages/prova-%1.xml").arg(nome),
           QStringLiteral("<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "<mime-type type=\"%1\"><glob pattern=\"%2\"/></mime-type>\n</mime-info>\n")
               .arg(tipo, glob)
               .toUtf8());
}

void AmbienteDesktop::scrivi(const QString& relativo, const QByteArray& testo) {
    const QString percorso = tmp_.filePath(relativo);
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    if (f.open(QIODevice::WriteOnly)) f.write(testo);
}

}  // namespace stirpo::test
