#pragma once
// For the tests of the real main window offscreen: a new archive whose data folder is
// the test's, the list windows registered, a click in a list making its row current,
// and the main window that apri shows (again after a restart).

#include "platform/registry/Registro.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Impostazioni.h"
#include "support/StoreFixture.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/shell/mdiDomo.h"

#include <QApplication>
#include <QtTest/QTest>
#include <functional>
#include <memory>

namespace stirpo::test {

class PrincipaleProva : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, "PathMod", env.dir());
        apriArchivioNuovo();
        RegistraElenchi();
        ImpostaSelezioneSegueLista(1);
    }
    void TearDown() override {
        ScaricaElenchi();
        w.reset();
        QApplication::processEvents();
        StoreFixture::TearDown();
    }
    // A new main window of 1000 x 700 in place of the last one; prepara runs on it before
    // it shows.
    void apri(const std::function<void(mdiDomo&)>& prepara = {}) {
        w = std::make_unique<mdiDomo>();
        w->resize(1000, 700);
        if (prepara) prepara(*w);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    std::unique_ptr<mdiDomo> w;
};

}  // namespace stirpo::test
