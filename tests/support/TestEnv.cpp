#include "support/TestEnv.h"
#include "store/PercorsiCostruzione.h"

#include "platform/registry/Registro.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace stirpo::test {

TestEnv::TestEnv() {
    EXPECT_TRUE(tmp_.isValid());
    QDir().mkpath(tmp_.filePath(QStringLiteral("settings")));
    registry::SetSettingsFolder(tmp_.filePath(QStringLiteral("settings")));
    previousStarter_ = desktop::SetStarter([this](const QString& program, const QStringList& arguments) {
        started << (QStringList{program} + arguments);
        return true;
    });
}

TestEnv::~TestEnv() {
    desktop::SetStarter(std::move(previousStarter_));
    registry::SetSettingsFolder(QString());
}

QString TestEnv::copyModule(const QString& name) const {
    QString target = path(name);
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(BuiltModule(), target)) << "cannot copy the module file";
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

QString BuiltModule() { return ModuloCostruito(); }

QString GedcomSample(const QString& fileName) {
    QString dir = qEnvironmentVariable("STIRPO_GEDCOM_DIR", QStringLiteral(STIRPO_GEDCOM_DIR));
    return QDir(dir).filePath(fileName);
}

QString TestData(const QString& fileName) { return QDir(QStringLiteral(STIRPO_TEST_DATA)).filePath(fileName); }

}  // namespace stirpo::test
