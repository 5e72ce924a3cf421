#pragma once
// What the chart tests share: an offscreen application whose font database holds the
// free DejaVu Sans of tests/data (so measured widths are the same on every machine), a
// fixture with a fresh archive and the chart settings at rest, and a double of the
// chart set-up dialog.

#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "shell/Condivise.h"
#include "store/Finestre.h"
#include "support/StoreFixture.h"
#include "support/TestEnv.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace stirpo::test {

// The family name of the test font, loaded once into a QGuiApplication made on first use.
inline QString CarattereProva() {
    static int argc = 1;
    static char nome[] = "stirpo_core_tests";
    static char* argv[] = {nome, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    static const QString famiglia = [] {
        const int id = QFontDatabase::addApplicationFont(TestData(QStringLiteral("fonts/DejaVuSans.ttf")));
        return QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return famiglia;
}

// The chart set-up dialog as the chart code sees it: counts the persons it unticked.
struct ImpostaStampaFinta : FinestraAusiliaria {
    void Abilita(bool) override {}
    void TogliSpuntaPersona() override { ++spunteTolte; }
    int spunteTolte = 0;
};

class GraficaFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    // Every detail of the summary on, in the test font.
    static void TuttoAcceso() {
        for (quint8* m : {&*MostraTitolo, &*MostraProfessione, &*MostraConiuge, &*MostraLuogoNascita, &*MostraDataNascita,
                          &*MostraLuogoMatrimonio, &*MostraDataMatrimonio, &*MostraLuogoMorte, &*MostraDataMorte,
                          &*MostraCausaMorte})
            *m = 1;
        ContenutoCasella = 2;
        AltezzaImmagine = 2000;
        NomeCarattere = CarattereProva();
        DimensioneCarattere = 10;
    }
};

}  // namespace stirpo::test
