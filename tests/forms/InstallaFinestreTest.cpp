// The one wiring call leaves no window where core reaches it unfilled: every service and
// every kind of the opener table.
#include "platform/presenter/Presenter.h"
#include "store/Apertura.h"
#include "store/Servizi.h"
#include "store/TipiFinestre.h"
#include "support/ScriptedPresenter.h"
#include "ui/shell/InstallaFinestre.h"
#include "ui/shell/mdiDomo.h"
#include "windows/Apertura.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace stirpo {
namespace {

QStringList serviziVuoti(int* nominati) {
    QStringList vuoti;
    *nominati = PerOgniServizio(Servizi(), [&](const char* nome, const auto& membro) {
        if (!membro) vuoti << QString::fromLatin1(nome);
    });
    return vuoti;
}

TEST(InstallaFinestre, LeavesNoServiceEmptyAndEveryKindWithItsOpener) {
    AzzeraServizi();
    AzzeraApritori();
    int nominati = 0;
    // Before it, each service is empty: a caller then takes its own default.
    EXPECT_EQ(serviziVuoti(&nominati).size(), kNumeroServizi);
    EXPECT_EQ(nominati, kNumeroServizi);

    auto prima = installPresenter(std::make_unique<test::ScriptedPresenter>());
    {
        mdiDomo principale;
        InstallaFinestre(principale);
        const QStringList vuoti = serviziVuoti(&nominati);
        EXPECT_EQ(nominati, kNumeroServizi);
        EXPECT_TRUE(vuoti.isEmpty()) << vuoti.join(QStringLiteral(", ")).toStdString();
        for (int tipo = 0; tipo < kTipiFinestra; ++tipo) EXPECT_TRUE(Apritori()[size_t(tipo)]) << tipo;
    }
    installPresenter(std::move(prima));
    // The main window's own services go with it; the rest stay for the tests that follow,
    // as the program's start left them.
    EXPECT_FALSE(Servizi().AlberoGeneraleRiempi);
    InstallaFinestre();
}

}  // namespace
}  // namespace stirpo
