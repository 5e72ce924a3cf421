#pragma once
// A temporary folder per test, with the settings store pointed inside it, and helpers
// to reach the built module file and the shared GEDCOM samples. While it lives no
// program is started: the desktop starter records what would have been started.

#include "platform/desktop/Processi.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

namespace stirpo::test {

class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    QString dir() const { return tmp_.path(); }
    QString path(const QString& name) const { return tmp_.filePath(name); }
    // Copies the built module file into the folder under the given name.
    QString copyModule(const QString& name = QStringLiteral("Stirpo.mod")) const;

    // Programs the code asked to start (program followed by its arguments).
    QVector<QStringList> started;

private:
    QTemporaryDir tmp_;
    desktop::Starter previousStarter_;
};

QString BuiltModule();                          // the module file made by the build
QString GedcomSample(const QString& fileName);  // a file of the shared samples folder
QString TestData(const QString& fileName);      // a file of tests/data

}  // namespace stirpo::test
