#pragma once
// A temporary folder per test, with the settings store pointed inside it, and helpers
// to reach the built module file and the shared GEDCOM samples.

#include <QString>
#include <QTemporaryDir>

namespace stirpo::test {

class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    QString dir() const { return tmp_.path(); }
    QString path(const QString& name) const { return tmp_.filePath(name); }
    // Copies the built module file into the folder under the given name.
    QString copyModule(const QString& name = QStringLiteral("Stirpo.mod")) const;

private:
    QTemporaryDir tmp_;
};

QString BuiltModule();                          // the module file made by the build
QString GedcomSample(const QString& fileName);  // a file of the shared samples folder
QString TestData(const QString& fileName);      // a file of tests/data

}  // namespace stirpo::test
