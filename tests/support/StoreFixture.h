#pragma once
// A fixture for record-store tests: fresh program-wide variables (AmbienteProva), the
// common data folder in a temporary folder holding a copy of the built module file,
// settings inside it, and a scripted presenter. The long jobs run on a clock that moves on by
// one millisecond at each reading, so their progress and turns come at fixed steps.

#include "platform/tempo/Orologio.h"
#include "support/AmbienteProva.h"
#include "support/ScriptedPresenter.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace stirpo::test {

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the module file to an archive of that name in the data folder, marks it as
    // written by this version and makes it the current, open archive (DbArchivio).
    QString apriArchivioNuovo(const QString& name = QStringLiteral("Prova.rdb"));

    TestEnv env;
    AmbienteProva ambiente;
    ScopedPresenter ui;

private:
    Orologio orologioPrima_;
};

}  // namespace stirpo::test
