#pragma once
// A desktop of the test's own: the XDG data and configuration folders and the spelling
// dictionary path point inside a temporary folder, and a starter records the programs
// the code would start instead of starting them.

#include "platform/desktop/Processi.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

namespace stirpo::test {

class AmbienteDesktop {
public:
    AmbienteDesktop();
    ~AmbienteDesktop();

    QString dataHome() const { return tmp_.filePath(QStringLiteral("data")); }
    QString configHome() const { return tmp_.filePath(QStringLiteral("config")); }
    QString dataDir() const { return tmp_.filePath(QStringLiteral("system")); }  // the one system data folder
    QString dicPath() const { return tmp_.filePath(QStringLiteral("dic")); }

    // Writes a desktop entry into an applications folder (dataHome by default).
    void scriviApplicazione(const QString& id, const QString& corpo, const QString& cartellaDati = {});
    // Declares a MIME type for a glob ("*.eml") in the user's MIME packages.
    void registraTipo(const QString& tipo, const QString& glob);
    // Writes a file relative to the temporary folder.
    void scrivi(const QString& relativo, const QByteArray& testo);

    // Programs started while the environment lives: program followed by its arguments.
    QVector<QStringList> avviati;

private:
    QTemporaryDir tmp_;
    QMap<QByteArray, QByteArray> vecchi_;
    QList<QByteArray> assenti_;
    desktop::Starter precedente_;
};

}  // namespace stirpo::test
